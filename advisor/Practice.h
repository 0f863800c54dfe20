#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "KeptFile.h"
#include "PracticeDeals.h"
#include "Trainer.h"

// The practice drill without a window: which chart line comes next, the record of each line
// kept between runs, and the verdict on a hold. It has a random source of its own and never
// reads or moves the table's, its score or its record.
namespace practice {

// What is known of one chart line.
struct LineRecord {
    int tries = 0;
    int right = 0;
    int inARow = 0;          // answered right in a row, the last answers
    int missedAtTable = 0;   // hands at the table, followed by the Advisor, not played the best way
    odds::Fraction givenAway{0, 1}; // by wrong answers in practice, per unit of bet, exact
    std::int64_t lastTried = 0;     // milliseconds since 1970 (UTC); 0: never tried
    std::int64_t lastDeal = 0;      // the practice deal it was last tried at
    std::int64_t due = 0;           // the practice deal it is due from; 0: not due at all

    bool EverWrong() const { return tries > right || missedAtTable > 0; }
};

struct Record {
    std::int64_t deals = 0; // practice deals dealt so far
    std::vector<LineRecord> lines;
};

// Which lines a deal may come from.
struct Focus {
    enum Kind { AllLines, WrongLines, OneLine } kind = AllLines;
    int line = 0; // for OneLine
};

// The rule of the next line, for the chart whose lines decide `counts[line]` deals each (see
// the README): a line due comes first, one last got wrong before others, the one due longest
// first; else the line deciding most deals not yet tried; else the line furthest through its
// wait. Line 1 (made hands) and the last (drawing five)
// are due from the 30th and the 60th deal on until tried, and wait four times as long after a
// right answer. WrongLines falls back to every line where no line is wrong now.
int NextLine(const Record &record, const std::vector<std::int64_t> &counts, const Focus &focus);
// Lines WrongLines takes: answered wrong, here or at the table, and not since right 3 times in a row.
bool WrongNow(const LineRecord &line);

// The record after an answer to the deal just dealt (number record.deals).
void Answered(Record &record, int line, const odds::Fraction &givenAway, std::int64_t now);
// A hand at the table not played the best way: its line is due at the next practice deal.
void MissedAtTable(Record &record, int line);

// The record's file in the game's folder, an INI file of its own.
extern const QString PracticeFileName;
enum class Keeping {
    Kept,       // read (or there was none) and can be written
    Damaged,    // could not be read: the record starts empty and replaces it
    Unwritable  // cannot be written: the record lasts this run only
};
struct LoadedRecord {
    Record record;
    Keeping keeping = Keeping::Kept;
    kept::Trouble trouble = kept::Trouble::None; // why it is Unwritable
};
// A record for the chart's lines; a line kept under other words (another chart) starts empty.
LoadedRecord ReadRecord(const QString &fileName, const odds::Chart &chart);
// Written whole, so that a crash or a full disk leaves the old file or the new one; why not
// where it cannot be.
kept::Trouble WriteRecord(const QString &fileName, const Record &record, const odds::Chart &chart);

// A practice deal and its line.
struct PracticeDeal {
    int line = 0;
    odds::Hand hand{};
};

// A hold of a practice deal judged: right where its exact worth is the best worth, whichever
// hold the chart would keep.
struct Verdict {
    int line = 0;
    trainer::Deal deal;
    unsigned held = 0;
    odds::Fraction givenAway{0, 1};
    bool Right() const { return givenAway.num == 0; }
};
Verdict Assess(const PracticeDeal &deal, unsigned held);

// The drill: deals from its own random source, answers judged by exact worth.
class Drill {
public:
    // `seed`: from std::random_device where not given, for tests.
    Drill(const LineDeals &deals, Record record, std::optional<std::uint64_t> seed = std::nullopt);

    void SetFocus(const Focus &focus) { Chosen = focus; }
    const Record &Kept() const { return Lines; }
    void Reset();

    // The next deal: its line chosen by NextLine, the deal drawn from that line's.
    const PracticeDeal &Next();
    const std::optional<PracticeDeal> &Current() const { return Dealt; }

    // Judges the hold of the current deal and records it; once per deal (std::logic_error
    // for a second answer or none dealt). `now` as LineRecord::lastTried.
    Verdict Check(unsigned held, std::int64_t now);
    bool Answered() const { return Judged; }
    void MissedAtTable(int line);

private:
    const LineDeals &Deals;
    std::vector<std::int64_t> Counts;
    Record Lines;
    Focus Chosen;
    std::mt19937_64 Random;
    std::optional<PracticeDeal> Dealt;
    bool Judged = false;
};

// "Right: line 7, Three to a Royal Straight Flash" or "Line 7 decides: Three to a Royal
// Straight Flash. Yours gives away 0.2133 per unit."
QString VerdictText(const odds::Chart &chart, const Verdict &verdict);

} // namespace practice
