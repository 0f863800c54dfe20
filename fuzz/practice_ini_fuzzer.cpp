// Any bytes as the Advisor's "Practice.ini": every value read is in its range, the drill goes
// on from it without leaving any type's range, and what is written reads back as itself.

#include <cstdint>

#include "FuzzCheck.h"
#include "FuzzFolder.h"
#include "Practice.h"

namespace {

bool Same(const practice::LineRecord &a, const practice::LineRecord &b)
{
    return a.tries == b.tries && a.right == b.right && a.inARow == b.inARow && a.missedAtTable == b.missedAtTable
           && a.givenAway == b.givenAway && a.lastTried == b.lastTried && a.lastDeal == b.lastDeal && a.due == b.due;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const odds::Chart &chart = TronvaleChart().chart;
    const QString path = PutInput("practice_ini_fuzzer", practice::PracticeFileName, data, size);
    practice::LoadedRecord loaded = practice::ReadRecord(path, chart);
    practice::Record &record = loaded.record;
    Check(record.lines.size() == chart.lines.size(), "practice_ini_fuzzer", "not a line for each chart line");
    Check(record.deals >= 0, "practice_ini_fuzzer", "a negative count of deals");
    for (const practice::LineRecord &line : record.lines)
        Check(line.tries >= 0 && line.right >= 0 && line.right <= line.tries && line.inARow <= line.right
                  && line.missedAtTable >= 0 && line.givenAway.num >= 0 && line.givenAway.den > 0
                  && line.lastTried >= 0 && line.lastDeal >= 0 && line.due >= 0,
              "practice_ini_fuzzer", "a line's value out of range");

    // The drill goes on from what was read: UBSan stops the run at any overflow.
    std::vector<std::int64_t> counts(chart.lines.size(), 1);
    const int next = practice::NextLine(record, counts, {});
    ++record.deals;
    practice::Answered(record, next, {5, 1081}, 1'700'000'000'000);
    practice::Answered(record, next, {0, 1}, 1'700'000'000'000);
    practice::MissedAtTable(record, int(chart.lines.size()) - 1);

    Check(practice::WriteRecord(path, record, chart) == kept::Trouble::None, "practice_ini_fuzzer", "not written");
    const practice::LoadedRecord again = practice::ReadRecord(path, chart);
    Check(again.keeping == practice::Keeping::Kept && again.record.deals == record.deals, "practice_ini_fuzzer",
          "a record written does not read back");
    for (std::size_t i = 0; i < record.lines.size(); ++i) {
        const practice::LineRecord &line = record.lines[i];
        const bool kept = line.tries > 0 || line.missedAtTable > 0;
        Check(Same(again.record.lines[i], kept ? line : practice::LineRecord{}), "practice_ini_fuzzer",
              "a line written does not read back");
    }
    return 0;
}
