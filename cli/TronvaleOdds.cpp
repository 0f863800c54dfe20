// tronvale-odds: the exact worth of every hold of a hand, or a machine's return with best play.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Changes.h"
#include "Forecast.h"
#include "Odds.h"
#include "OddsInput.h"
#include "TronvaleChart.h"

namespace {

// Printed on standard error after the message for a bad argument, and on standard output ahead of
// Help for --help.
constexpr char Usage[] =
    "Usage: tronvale-odds [--game tronvale|jacks] [--pays LIST] [--draws] CARD CARD CARD CARD CARD\n"
    "       tronvale-odds [--game tronvale|jacks] [--pays LIST] --return\n"
    "       tronvale-odds [--game tronvale|jacks] [--pays LIST] [--lines N] --strategy [CARD x5 | -]\n"
    "       tronvale-odds [--game tronvale|jacks] [--pays LIST] [--bet B] --forecast N\n"
    "                     [--stop-loss L [--goal W]]\n"
    "       tronvale-odds [--game tronvale|jacks] [--pays LIST] --changes HELD CARD CARD CARD CARD CARD\n"
    "       tronvale-odds --help | --version\n";

// Opens with an empty line to stand apart from Usage, which is printed just before it. It goes out
// through a %s, so the percent signs in it are plain text.
constexpr char Help[] =
    "\n"
    "With five cards, prints the 32 ways to hold them, best first: the expectation per unit\n"
    "of bet, the cards held, and the same expectation as an exact fraction. A hold worth\n"
    "exactly what the one above it is worth has = before its figure (=+0.185939), since six\n"
    "places cannot tell a tie from a near one; of equal holds, the one keeping more cards\n"
    "comes first, then the one whose cards come first in the hand. With --draws, each hold\n"
    "is followed by an indented line of how its draws end: every final hand some draw makes,\n"
    "best first and named as --return names it, with the number of draws making it, then\n"
    "all the draws the hold has, as in \"Straight 4, ドボン 43 (47 draws)\".\n"
    "\n"
    "With --return, prints what the machine returns per unit staked when every deal is held\n"
    "the best way, the variance and standard deviation of one hand's result, then how often\n"
    "each final hand comes up. Every figure counts every possible draw.\n"
    "\n"
    "With --strategy, makes the machine's strategy chart: hold patterns a player can spot,\n"
    "best first, where the first line that fits the deal decides it. It prints each line\n"
    "with the share of deals it decides, what it gives away against best play per 1,000\n"
    "hands and an example deal, then the chart's exact return and best play's. With five\n"
    "cards after --strategy, prints the line that decides that deal and the cards it holds.\n"
    "With - after it, reads deals from standard input, five cards a line in any order, and\n"
    "writes for each the held cards as the line wrote them, in its order, or - to draw five.\n"
    "\n"
    "With --forecast N, prints what N hands held the best way at bet B bring, every draw\n"
    "counted: the mean and standard deviation of the score's change, its 10th, 50th and 90th\n"
    "percentiles (the least whole change that so many sessions in a hundred end at or below),\n"
    "and the share of sessions ending below their start. A hand changes the score by pay x B\n"
    "for a win and -B for a loss (pay x B - B on jacks). With --stop-loss L, play stops once\n"
    "the score is L or more below its start, and \"stake lost first\" is the share of sessions\n"
    "that stop so within the N hands; with --goal W, it stops at W or more above its start\n"
    "too, \"goal first\" is that share and \"neither\" the rest, the three adding up to 100 %.\n"
    "\n"
    "With --changes HELD, where HELD is some of the five cards separated by commas (QH,KH)\n"
    "or none, prints every change of one thrown-away card to a card not in the deal under\n"
    "which HELD is a best hold: the thrown card, ->, the new card, then how much HELD is\n"
    "worth more than the best other hold of the changed deal per unit of bet, = before a\n"
    "tie (2S -> 9H +0.012345, 5C -> 5D =+0.000000). The largest margin comes first, then\n"
    "the deal's order, then the new card's (suits S H C D, ranks A 2 ... K). Nothing is\n"
    "printed where no change makes HELD a best hold.\n"
    "\n"
    "A card is its rank (A, 2-10 or T for ten, J, Q, K) and suit (S, H, C, D), in any case:\n"
    "AS 10h Td qd.\n"
    "\n"
    "  --game tronvale   Tronvale's machine (the default): pays 99, 50, 30, 20, 10, 8, 5, 2\n"
    "                    for Royal Straight Flash down to Two Pair; straights go round the\n"
    "                    corner (J-Q-K-A-2); a win adds pay x bet, anything else loses the bet\n"
    "  --game jacks      a casino's Jacks or Better machine: plain straights, a pair of\n"
    "                    jacks or better pays, a result returns its pay for the unit staked\n"
    "  --pays LIST       the paytable, best hand first, separated by commas: 8 pays for\n"
    "                    tronvale, 9 for jacks (default 800,50,25,9,6,4,3,2,1)\n"
    "  --draws           with five cards: under each hold, the final hands its draws make\n"
    "  --return          the machine's return with best play, instead of a hand\n"
    "  --strategy        the strategy chart, or the line that decides the cards after it,\n"
    "                    or (with -) the holds of the deals on standard input\n"
    "  --lines N         the best chart of at most N lines, 1 to 100 (default 40)\n"
    "  --forecast N      N hands played the best way, 1 to 10,000\n"
    "  --bet B           with --forecast: the bet, 1 to 10 (default 1)\n"
    "  --stop-loss L     with --forecast: stop L points below the start, 1 to 100,000\n"
    "  --goal W          with --stop-loss: stop W points above the start, 1 to 100,000\n"
    "  --changes HELD    the one-card changes of the deal that make HELD a best hold\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "--draws, --return, --strategy, --forecast and --changes go one at a time; --lines only\n"
    "with --strategy.\n"
    "\n"
    "A penalty card is a card thrown away that would have helped the held cards: of their\n"
    "one suit, or of a rank that fills one of their straights. Ways are the straights the held\n"
    "cards can still make; a card alone has its straights clear when no thrown card's rank\n"
    "is in them.\n"
    "\n"
    "Exit status: 0 done, 1 output not written, 2 bad arguments or a bad line on input.\n";

using BadArguments = odds::input::BadInput;
using odds::input::ParseCard;
using odds::input::ParseLines;
using odds::input::ParsePays;

// What the command line asked for. Once Parse has returned it, at most one of --return,
// --strategy, --draws, --forecast and --changes is set, and the hand holds the user's cards only
// if dealt is true.
struct Request {
    odds::Rules rules;
    bool tronvale = false; // this game's own paytable
    bool machine = false;
    bool strategy = false;
    bool draws = false; // each hold's final hands under it
    bool fromInput = false; // --strategy -
    // The same number as the shipped chart has lines, so a plain --strategy for this game needs no
    // chart made.
    int lines = 40;
    std::optional<std::string> changes; // --changes HELD, read once the five cards are known
    bool dealt = false; // five cards given
    odds::Hand hand;
    std::optional<int> forecast; // hands
    std::optional<int> bet;
    // Parse lets a goal through only with a stop loss, and a stop loss only with a forecast.
    std::optional<std::int64_t> stopLoss, goal;
};

// Reads the words from left to right and leaves the checks between options until the end, so the
// order of options hardly matters; only "-" has to come after --strategy. Anything wrong is thrown
// as BadArguments, which main prints with the usage text.
Request Parse(int argc, char **argv)
{
    std::string game = "tronvale";
    std::optional<std::vector<std::int64_t>> pays;
    std::vector<odds::Card> cards;
    Request request;
    bool linesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Steps i on to the next word, so the loop does not read the value again as an option. The
        // value is taken whatever it looks like: in "--lines --draws" the word "--draws" goes to
        // ParseLines, which refuses it.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc)
                throw BadArguments(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--game") {
            game = value();
            if (game != "tronvale" && game != "jacks")
                throw BadArguments("unknown game '" + game + "' (tronvale or jacks)");
        } else if (arg == "--pays") {
            pays = ParsePays(value());
        } else if (arg == "--return") {
            request.machine = true;
        } else if (arg == "--strategy") {
            request.strategy = true;
        } else if (arg == "--draws") {
            request.draws = true;
        } else if (arg == "--changes") {
            // Options with a value, such as --bet or --pays, let the last one given count; this
            // one refuses a second.
            if (request.changes)
                throw BadArguments("--changes given twice");
            request.changes = std::string(value());
        } else if (arg == "--lines") {
            request.lines = ParseLines(value());
            linesGiven = true;
        } else if (arg == "--forecast") {
            // The range is checked on the 64-bit value before it is narrowed to int.
            request.forecast = int(odds::input::ParseWhole(arg, value(), 1, odds::MostForecastHands));
        } else if (arg == "--bet") {
            request.bet = int(odds::input::ParseWhole(arg, value(), 1, 10));
        } else if (arg == "--stop-loss") {
            request.stopLoss = odds::input::ParseWhole(arg, value(), 1, 100000);
        } else if (arg == "--goal") {
            request.goal = odds::input::ParseWhole(arg, value(), 1, 100000);
        } else if (arg == "-" && request.strategy) {
            // A "-" that comes before --strategy does not reach this branch. It is too short for
            // the unknown-option test below, so ParseCard gets it and refuses it as a card.
            request.fromInput = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw BadArguments("unknown option '" + std::string(arg) + "'");
        } else {
            // Any other word must be a card. Cards past the fifth are still collected, so that the
            // message further down can say how many were given.
            const odds::Card card = ParseCard(arg);
            for (const odds::Card &other : cards)
                if (other == card)
                    throw BadArguments("the same card twice: " + odds::CardName(card));
            cards.push_back(card);
        }
    }

    // Waits for the end of the loop because --pays may come before --game, and the game decides
    // whether the list needs 8 pays or 9.
    const odds::input::Machine machine = odds::input::MachineFor(game, pays);
    request.rules = machine.rules;
    request.tronvale = machine.tronvale;

    // Gathers the chosen modes in this fixed order, not the user's: "--strategy --return" is
    // answered with "--return and --strategy go one at a time".
    std::vector<std::string_view> modes;
    for (const auto &[chosen, name] : {std::pair{request.machine, "--return"}, std::pair{request.strategy, "--strategy"},
                                       std::pair{request.draws, "--draws"}, std::pair{request.forecast.has_value(), "--forecast"},
                                       std::pair{request.changes.has_value(), "--changes"}})
        if (chosen)
            modes.push_back(name);
    if (modes.size() > 1)
        throw BadArguments(std::string(modes[0]) + " and " + std::string(modes[1]) + " go one at a time");
    if (linesGiven && !request.strategy)
        throw BadArguments("--lines goes with --strategy");
    for (const auto &[given, name] : {std::pair{request.bet.has_value(), "--bet"}, std::pair{request.stopLoss.has_value(), "--stop-loss"}})
        if (given && !request.forecast)
            throw BadArguments(std::string(name) + " goes with --forecast");
    if (request.goal && !request.stopLoss)
        throw BadArguments("--goal goes with --stop-loss");
    // Sorts out who takes cards: a forecast and --return take none, --strategy takes none or five,
    // and a plain hand, --draws and --changes need five. "--strategy AS KS" falls through to the
    // count test and is told that 2 were given.
    if (request.forecast) {
        if (!cards.empty())
            throw BadArguments("--forecast takes no cards");
    } else if (request.machine) {
        if (!cards.empty())
            throw BadArguments("--return takes no cards");
    } else if (request.strategy && (request.fromInput || cards.empty())) {
        if (!cards.empty())
            throw BadArguments("--strategy - takes no cards");
    } else if (cards.size() != 5) {
        throw BadArguments(cards.empty() ? std::string("no cards given")
                                         : "five cards needed, " + std::to_string(cards.size()) + " given");
    } else {
        // Keeps the cards in the order typed. Bit i of a held mask means card i of this order, and
        // the names printed for a hold rest on that.
        std::copy(cards.begin(), cards.end(), request.hand.begin());
        request.dealt = true;
    }
    return request;
}

// Progress for a person watching a terminal, on standard error.
class Progress {
public:
    // Keeps the pointer and not a copy of the text, so the text must outlive the object; the
    // callers pass literals. Where standard error is not a terminal, nothing is written at all.
    explicit Progress(const char *what) : what(what), terminal(isatty(STDERR_FILENO)) {}
    ~Progress()
    {
        // Blanks the progress line with 40 spaces, more than the longest text needs, and puts the
        // cursor back at its start. It also runs when an exception ends the work, so an error
        // message starts on a clean line.
        if (terminal && shown >= 0)
            std::fprintf(stderr, "\r%*s\r", 40, "");
    }
    void operator()(double done)
    {
        // Cuts to a whole percent and writes only when that changes, however often it is called:
        // 0.421 and 0.429 both show 42%.
        const int percent = int(done * 100);
        if (terminal && percent != shown) {
            shown = percent;
            std::fprintf(stderr, "\r%s: %3d%%", what, percent);
        }
    }

private:
    const char *what;
    bool terminal;
    // No percentage is -1, so the first call always writes, even at 0%, and the destructor can
    // tell that there is nothing to blank.
    int shown = -1;
};

// "Straight 4, ドボン 43 (47 draws)": the final hands some draw makes, best first.
std::string DrawsLine(const odds::Rules &rules, const odds::HoldOdds &hold)
{
    std::string line;
    for (int c = 0; c < odds::CategoryCount; ++c)
        if (hold.counts[c] != 0)
            line += (line.empty() ? "" : ", ") + rules.names[c] + ' ' + std::to_string(hold.counts[c]);
    // Holding all five cards leaves exactly one draw, hence the singular.
    return line + " (" + std::to_string(hold.draws) + (hold.draws == 1 ? " draw)" : " draws)");
}

// A hold worth exactly what the one above is worth is marked "=": their order is only the
// tie rule's, and six places cannot tell a tie from a near one.
void PrintHand(const Request &request)
{
    const std::vector<odds::HoldOdds> holds = odds::AnalyseHand(request.hand, request.rules);
    for (std::size_t i = 0; i < holds.size(); ++i) {
        const odds::HoldOdds &hold = holds[i];
        const odds::Fraction e = hold.Expectation();
        // Compares the exact fractions, not the printed decimals, and only with the hold just
        // above. That is enough because equal holds stand together: of three equal ones, the
        // second and third are marked.
        const bool tied = i > 0 && e == holds[i - 1].Expectation();
        std::printf("%s%s  %s  (%s)\n", tied ? "=" : "", e.Decimal(6, true).c_str(),
                    odds::HoldName(request.hand, hold.held).c_str(), e.Text().c_str());
        if (request.draws)
            std::printf("    %s\n", DrawsLine(request.rules, hold).c_str());
    }
}

// "2S -> 9H +0.012345": each change of a thrown card under which the hold is a best one. A
// HELD that is not a hold of these cards is one line and status 2.
int PrintChanges(const Request &request)
{
    // Bit i stands for card i of the hand. With KH first and QH third, "QH,KH" sets bit 2 and then
    // bit 0, giving 5. The word "none" leaves 0, the hold that draws five.
    unsigned held = 0;
    if (*request.changes != "none") {
        std::string_view list = *request.changes;
        while (true) {
            const std::size_t comma = list.find(',');
            const std::string_view word = list.substr(0, comma);
            const auto at = [&]() -> std::size_t {
                const odds::Card card = ParseCard(word);
                // Gives 5, one past the last card, when the card is not in the hand.
                return std::size_t(std::find(request.hand.begin(), request.hand.end(), card) - request.hand.begin());
            };
            std::size_t position;
            // Caught here and not in main, so that a bad HELD gets its one line without the usage
            // text after it.
            try {
                position = at();
            } catch (const BadArguments &e) {
                std::fprintf(stderr, "tronvale-odds: --changes: %s\n", e.what());
                return 2;
            }
            // A view into the list has no ending zero, which %s needs, so the word is copied.
            const std::string named(word);
            if (position == 5 || held & (1u << position)) {
                std::fprintf(stderr, "tronvale-odds: --changes: %s %s\n", named.c_str(),
                             position == 5 ? "is not among the five cards" : "is held twice");
                return 2;
            }
            held |= 1u << position;
            // The word without a comma after it is the last. A trailing comma, as in "QH,", leaves
            // an empty word that ParseCard refuses.
            if (comma == std::string_view::npos)
                break;
            list.remove_prefix(comma + 1);
        }
    }
    // The position picks the thrown card out of the hand as dealt, while the change carries the
    // new card. With no changes the loop prints nothing and the status is still 0.
    for (const odds::CardChange &change : odds::ChangesMakingBest(request.hand, held, request.rules))
        std::printf("%s -> %s %s%s\n", odds::input::CardCode(request.hand[std::size_t(change.position)]).c_str(),
                    odds::input::CardCode(change.card).c_str(), change.margin.num == 0 ? "=" : "",
                    change.margin.Decimal(6, true).c_str());
    return 0;
}

void PrintMachine(const Request &request)
{
    // The lambda limits the life of the progress line: it is blanked when the lambda returns,
    // before the first result is printed. Otherwise it would still be on the terminal among the
    // figures.
    const odds::MachineOdds odds = [&] {
        Progress progress("counting every deal");
        // std::ref passes this one object on. A copy would keep its own last percentage and blank
        // the line in its own destructor.
        return odds::AnalyseMachine(request.rules, 0, std::ref(progress));
    }();

    std::printf("return %s%%\n", (odds.returned * 100).Decimal(6).c_str());
    std::printf("variance %s\n", odds.variance.Decimal(6).c_str());
    std::printf("standard deviation %s\n", odds.variance.RootDecimal(6).c_str());
    for (int c = 0; c < odds::CategoryCount; ++c) {
        // A category without a name under these rules gets no line.
        if (request.rules.names[c].empty())
            continue;
        const odds::Fraction p = odds.categories[c];
        // The percentage is multiplied out as a fraction and rounded only when printed; the
        // fraction in brackets is the plain share, not the percentage.
        std::printf("%11s%%  %s  (%s)\n", (p * 100).Decimal(6).c_str(),
                    request.rules.names[c].c_str(), p.Text().c_str());
    }
}

// A probability in percent to two places.
std::string Percent(double p)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", p * 100);
    return text;
}

void PrintForecast(const Request &request)
{
    // A forecast starts from the spread of a single best-play hand, which takes the whole
    // machine's analysis first. The same spread then serves the forecast and the stop chances.
    const odds::HandSpread hand = odds::BestPlayHand(request.rules, odds::AnalyseMachine(request.rules));
    const int bet = request.bet.value_or(1);
    const odds::Forecast forecast(hand, *request.forecast, bet);
    std::printf("mean %s\n", forecast.Mean().Decimal(2, true).c_str());
    std::printf("standard deviation %s\n", forecast.Variance().RootDecimal(2).c_str());
    std::printf("percentiles");
    for (const int q : {10, 50, 90}) {
        // Divides by 100.0 because whole-number division would turn 10, 50 and 90 into 0.
        const std::int64_t x = forecast.Quantile(q / 100.0);
        // Only a gain needs its sign added: a loss brings its own minus and 0 stays bare. The cast
        // is there because the type behind int64_t differs between platforms, while %lld wants
        // long long.
        std::printf(" %d %s%lld", q, x > 0 ? "+" : "", static_cast<long long>(x));
    }
    // The leading newline ends the percentiles line, which the loop left open.
    std::printf("\nbelow start %s\n", Percent(forecast.Below(0)).c_str());
    if (!request.stopLoss)
        return;
    // Takes the same hands and bet as the forecast above, so both speak of the same sessions. The
    // goal is passed on even when absent, and then only the lost share is printed.
    const odds::StopChances stop = odds::StopFirst(hand, *request.forecast, bet, *request.stopLoss, request.goal);
    std::printf("stake lost first %s\n", Percent(stop.lost).c_str());
    if (!request.goal)
        return;
    std::printf("goal first %s\n", Percent(stop.goal).c_str());
    // Three shares rounded one by one can miss 100: 33.336, 33.336 and 33.328 would print as
    // 33.34, 33.34 and 33.33, together 100.01. The help text promises a sum of 100 %, so this
    // figure comes from NeitherShown.
    std::printf("neither %s\n", Percent(odds::NeitherShown(stop)).c_str());
}

// This game's chart of 40 lines is shipped ready; any other is made now.
odds::Chart MakeChart(const Request &request)
{
    if (request.tronvale && request.lines == 40)
        return TronvaleChart().chart;
    Progress progress("making the chart");
    return odds::MakeChart(request.rules, request.lines, 0, std::ref(progress));
}

// The chart with its measure: the shipped one measured, any other measured as it is made.
odds::MeasuredChart MakeMeasuredChart(const Request &request)
{
    // Must stay the same test as in MakeChart. If the two differed, the chart printed by
    // --strategy might not be the one that decides a deal given after it.
    if (request.tronvale && request.lines == 40) {
        const odds::Chart &chart = TronvaleChart().chart;
        return {chart, odds::MeasureChart(chart)};
    }
    Progress progress("making the chart");
    return odds::MakeMeasuredChart(request.rules, request.lines, 0, std::ref(progress));
}

void PrintChart(const Request &request)
{
    // The two lists run side by side: measure.lines[i] belongs to chart.lines[i].
    const auto [chart, measure] = MakeMeasuredChart(request);
    std::printf("line  deals     given away  example deal       pattern\n");
    std::printf("      decided   per 1,000\n");
    for (std::size_t i = 0; i < chart.lines.size(); ++i) {
        const odds::LineMeasure &line = measure.lines[i];
        std::string example;
        // A line that decides no deal has no example to show, so its column gets a dash.
        if (line.share.num != 0) {
            // Sorts a copy, leaving the measure as it was.
            odds::Hand hand = line.example;
            // Highest first, the ace above the king, as a player sorts a hand.
            auto height = [](const odds::Card &c) { return c.number == 1 ? 14 : c.number; };
            // Equal ranks go by suit number, spades first, so the order is fixed: 2S AH KD AS is
            // printed as AS AH KD 2S.
            std::sort(hand.begin(), hand.end(), [&](const odds::Card &a, const odds::Card &b) {
                return height(a) != height(b) ? height(a) > height(b) : a.suit < b.suit;
            });
            for (const odds::Card &card : hand)
                example += (example.empty() ? "" : " ") + odds::input::CardCode(card);
        } else {
            example = "-";
        }
        // The measure counts per hand and the column per 1,000 hands: 0.0002 given away a hand is
        // shown as 0.2000.
        std::printf("%3zu.  %7s%%  %9s  %-17s  %s\n", i + 1, (line.share * 100).Decimal(4).c_str(),
                    (line.givenAway * 1000).Decimal(4).c_str(), example.c_str(), chart.lines[i].words.c_str());
    }
    std::printf("%s\n", odds::TieBySuits);
    std::printf("strategy returns %s%%\n", (measure.returned * 100).Decimal(6).c_str());
    std::printf("best play returns %s%%\n", (measure.best * 100).Decimal(6).c_str());
}

void PrintDecision(const Request &request)
{
    // Unless the shipped chart fits the request, a whole chart is made even for this one deal.
    const odds::Chart chart = MakeChart(request);
    const odds::Decision decision = odds::Decide(chart, request.hand);
    std::printf("%d. %s\n", decision.line + 1, chart.lines[std::size_t(decision.line)].words.c_str());
    std::printf("hold %s\n", odds::HoldName(request.hand, decision.held).c_str());
}

// One deal a line from standard input, the held cards as the line wrote them. A bad line stops
// everything with its number named.
int DecideInput(const Request &request)
{
    const odds::Chart chart = MakeChart(request);
    // Built once before the reading starts and then used for each deal, where PrintDecision calls
    // Decide for its single one.
    const odds::Decider decide(chart);
    // Collects the answers so that they are written in large pieces. It is emptied when it reaches
    // 65536 bytes, and written out at the end or before a bad line is reported.
    std::string out;
    long number = 0;
    char buffer[4096];
    // Bytes read but not yet ended by a newline. A read can stop in the middle of a card, so the
    // tail waits here for the next one: "AS KS Q" and then "S JS 10S".
    std::string pending;
    std::vector<std::string_view> words;
    bool more = true;
    while (more) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stdin);
        if (got == 0) {
            more = false;
            if (pending.empty())
                break;
            // The last line may lack its newline. One is added so that the loop below handles it
            // like the others; more is already false, so this is the last pass.
            pending += '\n';
        } else {
            pending.append(buffer, got);
        }
        std::size_t start = 0;
        // Handles only complete lines, and start moves past each newline. An empty line is not
        // skipped: it counts as a deal with 0 cards and stops the program.
        for (std::size_t eol; (eol = pending.find('\n', start)) != std::string::npos; start = eol + 1) {
            ++number;
            odds::Hand hand;
            try {
                // The words are views into pending, so they must be used before pending is
                // changed; the erase comes only after this loop.
                hand = odds::input::ParseDealLine(std::string_view(pending.data() + start, eol - start), words);
            } catch (const BadArguments &e) {
                // The answers to the lines before the bad one are written and flushed first, so
                // that they come out ahead of the message.
                std::fwrite(out.data(), 1, out.size(), stdout);
                std::fflush(stdout);
                std::fprintf(stderr, "tronvale-odds: standard input, line %ld: %s\n", number, e.what());
                return 2;
            }
            const unsigned held = decide(hand).held;
            std::size_t put = 0;
            // Bits follow the order of the line, and the words go out as typed: held 5 on "as KD
            // qs 2c 3h" writes "as qs". The count put sets a space before every word but the
            // first.
            for (std::size_t i = 0; i < 5; ++i)
                if (held & (1u << i)) {
                    if (put++)
                        out += ' ';
                    out += words[i];
                }
            if (!held)
                out += '-';
            out += '\n';
        }
        // Drops the finished lines in one go after each read, not one by one, and keeps the
        // unfinished tail.
        pending.erase(0, start);
        if (out.size() >= 65536) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    // Writes what is left below the limit. The result is not looked at here because main asks the
    // stream for errors at the end.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Looks for these two before anything is parsed, so they work anywhere on the line, even
    // beside arguments that Parse would refuse.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s%s", Usage, Help);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tronvale-odds %s\n", TRONVALE_VERSION);
            return 0;
        }
    }
    try {
        const Request request = Parse(argc, argv);
        int status = 0;
        // Parse allows one mode at most, so the order matters only among the --strategy branches:
        // standard input first, then no cards for the chart, then a dealt hand. --draws has no
        // branch of its own, since PrintHand looks at it.
        if (request.forecast)
            PrintForecast(request);
        else if (request.machine)
            PrintMachine(request);
        else if (request.strategy && request.fromInput)
            status = DecideInput(request);
        else if (request.strategy && !request.dealt)
            PrintChart(request);
        else if (request.strategy)
            PrintDecision(request);
        else if (request.changes)
            status = PrintChanges(request);
        else
            PrintHand(request);
        // Only DecideInput and PrintChanges give a status other than 0, and both have printed
        // their own message by then.
        if (status != 0)
            return status;
    } catch (const BadArguments &e) {
        // Must stand before the handler for std::exception, from which BadInput derives; the other
        // way round, bad arguments would end with status 1 and no usage text.
        std::fprintf(stderr, "tronvale-odds: %s\n%s", e.what(), Usage);
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tronvale-odds: %s\n", e.what());
        return 1;
    }
    // Output is buffered, so a full disk may show only when the rest is flushed. ferror also finds
    // a write that failed earlier, and either one turns the status into 1.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tronvale-odds: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
