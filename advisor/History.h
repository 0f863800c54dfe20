#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KeptFile.h"
#include "Odds.h"
#include "Trainer.h"

// What the Advisor keeps across runs: each run's figures, the last mistakes and what each chart
// line cost at the table. A text file of its own in the game's folder, written whole; a damaged
// one is moved aside, never dropped, and a value that cannot be right is refused alone.
// Figures are points at the bet, exact; times are milliseconds since 1970 (UTC).
namespace history {

// The figures of one run in which the Advisor followed at least one hand, or of several
// older runs summed into one. A figure read from a damaged line is unknown (empty), and a
// sum with an unknown part stays unknown.
struct SessionEntry {
    std::int64_t runs = 1;               // runs summed here: 1 for one run
    std::optional<std::int64_t> started; // the (first) run's start
    std::int64_t hands = 0;              // hands followed, at least 1
    std::optional<std::int64_t> playedBest;
    std::optional<std::int64_t> unitsBet;
    std::optional<odds::Fraction> givenAway; // best - yours, each at its bet
    std::optional<odds::Fraction> luck;      // score - yours
    std::optional<std::int64_t> scoreChange;

    friend bool operator==(const SessionEntry &, const SessionEntry &) = default;
};

// A hand not played the best way.
struct MistakeEntry {
    odds::Hand deal{};
    std::optional<unsigned> held;
    std::optional<unsigned> bestHeld;
    std::optional<int> bet;
    std::optional<odds::Fraction> cost; // points given away at the bet
    std::optional<std::int64_t> when;
    std::optional<std::int64_t> run; // the start of the run it was played in

    friend bool operator==(const MistakeEntry &, const MistakeEntry &) = default;
};

// A chart line at the table, across all runs, known by its words so that another chart's
// lines never mix with it.
struct LineEntry {
    std::string words;
    std::int64_t met = 0; // hands followed whose deal the line decides
    std::optional<std::int64_t> missed;
    std::optional<odds::Fraction> givenAway;
    // Units bet on those hands: unknown on a line kept by an earlier version, which kept none.
    std::optional<std::int64_t> unitsBet;

    friend bool operator==(const LineEntry &, const LineEntry &) = default;
};

inline constexpr std::size_t MostSessions = 1000;
inline constexpr std::size_t MostMistakes = 200;
inline constexpr std::size_t MostLines = 200;

struct History {
    // Runs beyond the last MostSessions, summed into one entry so that the figures of all
    // runs stay whole.
    std::optional<SessionEntry> older;
    std::vector<SessionEntry> sessions; // oldest first
    std::vector<MistakeEntry> mistakes; // oldest first
    std::vector<LineEntry> lines;       // the line met longest ago first

    // A hand the Advisor followed in the run started at `runStarted`, decided by the chart
    // line of `lineWords`; the oldest entries give way beyond the bounds above.
    void Add(const trainer::JudgedHand &hand, const std::string &lineWords, std::int64_t runStarted,
             std::int64_t now);
    // Every run, the older ones included.
    SessionEntry AllRuns() const;

    friend bool operator==(const History &, const History &) = default;
};

// The file's text and back. Parse gives nothing for bytes that are not a history (another
// header, not UTF-8 text, a line of no known form, more lines than the bounds allow); a value
// that cannot be right (a count past its total, a date after `now` + a day, a bet outside
// 1..10, a card out of range or repeated, a number beyond its range) is dropped alone, or
// its entry where nothing is left to show.
std::optional<History> ParseHistory(std::string_view bytes, std::int64_t now);
std::string FormatHistory(const History &history);

extern const QString HistoryFileName;        // "History.txt"
inline constexpr qsizetype MostFileBytes = 16 << 20; // a larger file is taken as damaged, unread

enum class Keeping {
    Kept,      // read (or there was none) and can be written
    Damaged,   // not a history: moved aside to `keptAside`; a fresh history replaces it
    Unwritable // cannot be written (or moved aside): the history lasts this run only
};
struct LoadedHistory {
    History history;
    Keeping keeping = Keeping::Kept;
    QString keptAside; // the damaged file's new name ("History.txt.damaged", "...damaged-2", ...)
    kept::Trouble trouble = kept::Trouble::None; // why it is Unwritable
};
LoadedHistory ReadHistory(const QString &fileName, std::int64_t now);
// Written whole, so that a crash or a full disk leaves the old file or the new one; why not
// where it cannot be.
kept::Trouble WriteHistory(const QString &fileName, const History &history);

// One kept run for the plot: points given away per 100 units bet and the share of hands played
// the best way, each empty where a figure it needs is unknown.
struct ProgressPoint {
    std::optional<std::int64_t> started;
    std::optional<odds::Fraction> givenAwayPer100;
    std::optional<odds::Fraction> playedBestShare; // 0..1
};
std::vector<ProgressPoint> Progress(const History &history); // oldest first
// The plot in words: "Last 5 sessions: 1.20 points given away per 100 units bet, 86 % of hands
// played the best way; the 5 before: 3.40, 71 %."
QString ProgressText(const History &history);

// The lines that gave away most at the table, most first, those that gave nothing away left out.
std::vector<LineEntry> CostlyLines(const History &history, std::size_t most);

} // namespace history
