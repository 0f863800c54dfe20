// tronvale-odds: the exact worth of every hold of a hand, or a machine's return with best play.

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Odds.h"
#include "TronvaleRules.h"

namespace {

constexpr char Usage[] =
    "Usage: tronvale-odds [--game tronvale|jacks] [--pays LIST] CARD CARD CARD CARD CARD\n"
    "       tronvale-odds [--game tronvale|jacks] [--pays LIST] --return\n"
    "       tronvale-odds --help | --version\n";

constexpr char Help[] =
    "\n"
    "With five cards, prints the 32 ways to hold them, best first: the expectation per unit\n"
    "of bet, the cards held, and the same expectation as an exact fraction. With --return,\n"
    "prints what the machine returns per unit staked when every deal is held the best way,\n"
    "then how often each final hand comes up. Every figure counts every possible draw.\n"
    "\n"
    "A card is its rank (A, 2-10, J, Q, K) and suit (S, H, C, D), in any case: AS 10h qd.\n"
    "\n"
    "  --game tronvale   Tronvale's machine (the default): pays 99, 50, 30, 20, 10, 8, 5, 2\n"
    "                    for Royal Straight Flash down to Two Pair; straights go round the\n"
    "                    corner (J-Q-K-A-2); a win adds pay x bet, anything else loses the bet\n"
    "  --game jacks      a casino's Jacks or Better machine: plain straights, a pair of\n"
    "                    jacks or better pays, a result returns its pay for the unit staked\n"
    "  --pays LIST       the paytable, best hand first, separated by commas: 8 pays for\n"
    "                    tronvale, 9 for jacks (default 800,50,25,9,6,4,3,2,1)\n"
    "  --return          the machine's return with best play, instead of a hand\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "Exit status: 0 done, 2 bad arguments.\n";

struct BadArguments : std::runtime_error {
    using std::runtime_error::runtime_error;
};

odds::Card ParseCard(std::string_view word)
{
    std::string text;
    for (char c : word)
        text += char(std::toupper(static_cast<unsigned char>(c)));
    const std::string suits = "SHCD";
    if (text.size() < 2 || suits.find(text.back()) == std::string::npos)
        throw BadArguments("unknown card '" + std::string(word) + "'");
    const std::string rank = text.substr(0, text.size() - 1);
    static const char *const Ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    for (int n = 0; n < 13; ++n)
        if (rank == Ranks[n])
            return {int(suits.find(text.back())), n + 1};
    throw BadArguments("unknown card '" + std::string(word) + "'");
}

std::vector<std::int64_t> ParsePays(std::string_view list)
{
    std::vector<std::int64_t> pays;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        std::int64_t pay = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), pay);
        if (item.empty() || error != std::errc() || end != item.data() + item.size())
            throw BadArguments("--pays: '" + std::string(item) + "' is not a whole number");
        if (pay < 0)
            throw BadArguments("--pays: a pay cannot be negative (" + std::string(item) + ")");
        if (pay > odds::MostPay)
            throw BadArguments("--pays: a pay above " + std::to_string(odds::MostPay) + " (" + std::string(item) + ")");
        pays.push_back(pay);
        if (comma == std::string_view::npos)
            return pays;
        list.remove_prefix(comma + 1);
    }
}

struct Request {
    odds::Rules rules;
    bool machine = false;
    odds::Hand hand;
};

Request Parse(int argc, char **argv)
{
    std::string game = "tronvale";
    std::optional<std::vector<std::int64_t>> pays;
    std::vector<odds::Card> cards;
    Request request;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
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
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw BadArguments("unknown option '" + std::string(arg) + "'");
        } else {
            const odds::Card card = ParseCard(arg);
            for (const odds::Card &other : cards)
                if (other == card)
                    throw BadArguments("the same card twice: " + odds::CardName(card));
            cards.push_back(card);
        }
    }

    if (game == "jacks") {
        std::array<std::int64_t, 9> table{800, 50, 25, 9, 6, 4, 3, 2, 1};
        if (pays) {
            if (pays->size() != table.size())
                throw BadArguments("--pays: jacks has 9 pays, royal flush to jacks or better; " +
                                   std::to_string(pays->size()) + " given");
            std::copy(pays->begin(), pays->end(), table.begin());
        }
        request.rules = odds::JacksOrBetter(table);
    } else {
        request.rules = TronvaleRules();
        if (pays) {
            if (pays->size() != 8)
                throw BadArguments("--pays: tronvale has 8 pays, Royal Straight Flash to Two Pair; " +
                                   std::to_string(pays->size()) + " given");
            std::copy(pays->begin(), pays->end(), request.rules.pays.begin());
        }
    }

    if (request.machine) {
        if (!cards.empty())
            throw BadArguments("--return takes no cards");
    } else if (cards.size() != 5) {
        throw BadArguments(cards.empty() ? std::string("no cards given")
                                         : "five cards needed, " + std::to_string(cards.size()) + " given");
    } else {
        std::copy(cards.begin(), cards.end(), request.hand.begin());
    }
    return request;
}

void PrintHand(const Request &request)
{
    for (const odds::HoldOdds &hold : odds::AnalyseHand(request.hand, request.rules)) {
        const odds::Fraction e = hold.Expectation();
        std::printf("%s  %s  (%s)\n", e.Decimal(6, true).c_str(), odds::HoldName(request.hand, hold.held).c_str(),
                    e.Text().c_str());
    }
}

void PrintMachine(const Request &request)
{
    // Progress only for a person watching a terminal.
    const bool terminal = isatty(STDERR_FILENO);
    int shown = -1;
    const odds::MachineOdds odds = odds::AnalyseMachine(request.rules, 0, [&](double done) {
        const int percent = int(done * 100);
        if (terminal && percent != shown) {
            shown = percent;
            std::fprintf(stderr, "\rcounting every deal: %3d%%", percent);
        }
    });
    if (terminal)
        std::fprintf(stderr, "\r%*s\r", 30, "");

    std::printf("return %s%%\n", (odds.returned * 100).Decimal(6).c_str());
    for (int c = 0; c < odds::CategoryCount; ++c) {
        if (request.rules.names[c].empty())
            continue;
        const odds::Fraction p = odds.categories[c];
        std::printf("%11s%%  %s  (%s)\n", (p * 100).Decimal(6).c_str(),
                    request.rules.names[c].c_str(), p.Text().c_str());
    }
}

} // namespace

int main(int argc, char **argv)
{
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
        if (request.machine)
            PrintMachine(request);
        else
            PrintHand(request);
    } catch (const BadArguments &e) {
        std::fprintf(stderr, "tronvale-odds: %s\n%s", e.what(), Usage);
        return 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tronvale-odds: %s\n", e.what());
        return 1;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tronvale-odds: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
