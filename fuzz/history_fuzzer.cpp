// Any bytes as the Advisor's "History.txt": the reader gives a history within its bounds or
// none, what it gives writes and reads back as itself, and a hand added to it leaves a file
// that still reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "History.h"
#include "Trainer.h"

namespace {

constexpr std::int64_t Now = 1'700'000'000'000;

// A hand played the worst way at bet 10: a mistake, every figure moving.
const trainer::JudgedHand &Mistake()
{
    static const trainer::JudgedHand hand = [] {
        const odds::Hand deal{{{0, 1}, {0, 13}, {0, 12}, {0, 11}, {2, 3}}};
        const trainer::Deal analysed = trainer::Analyse(deal);
        return trainer::Played(analysed, analysed.holds.back().held, 10, deal);
    }();
    return hand;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::optional<history::History> read = history::ParseHistory(bytes, Now);
    if (!read)
        return 0;
    Check(read->sessions.size() <= history::MostSessions && read->mistakes.size() <= history::MostMistakes
              && read->lines.size() <= history::MostLines,
          "history_fuzzer", "a history beyond its bounds");
    const std::string text = history::FormatHistory(*read);
    Check(history::ParseHistory(text, Now) == read, "history_fuzzer", "a history written does not read back the same");

    // The page's figures from whatever was read.
    Check(history::Progress(*read).size() == read->sessions.size(), "history_fuzzer", "a point not for each run");
    Check(!history::ProgressText(*read).isEmpty(), "history_fuzzer", "no words for the progress");
    Check(history::CostlyLines(*read, 10).size() <= 10, "history_fuzzer", "more costly lines than asked");
    (void)read->AllRuns();

    // Sums with what was read never throw, and what they leave reads.
    read->Add(Mistake(), "Four to a Royal Straight Flash", Now, Now);
    read->Add(Mistake(), "Four to a Royal Straight Flash", Now, Now);
    Check(history::ParseHistory(history::FormatHistory(*read), Now).has_value(), "history_fuzzer",
          "a history after a hand does not read");
    return 0;
}
