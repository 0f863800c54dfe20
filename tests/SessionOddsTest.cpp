// The session's luck in its exact odds: for a few hands of real deals, the chances of every
// score against every way their draws can fall, counted in integers; for a long session, that
// no chance goes missing and the kept scores stay few.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SessionOdds.h"
#include "Trainer.h"

namespace {

// "QD" the queen of diamonds, "10H" the ten of hearts.
odds::Hand Cards(const std::vector<std::string> &names)
{
    odds::Hand hand;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const std::string &name = names[i];
        const std::string number = name.substr(0, name.size() - 1);
        const int suit = int(std::string("SHCD").find(name.back()));
        const std::string numbers[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        hand[i] = {suit, int(std::find(std::begin(numbers), std::end(numbers), number) - std::begin(numbers)) + 1};
    }
    return hand;
}

// How a hand is held: 'b' the best hold, 'w' the worst, a digit string the held positions.
struct HandPlayed {
    std::vector<std::string> cards;
    std::string hold; // "b", "w" or bits, position 0 first: "11110"
    int bet;
};

const odds::HoldOdds &HoldOf(const trainer::Deal &deal, const std::string &hold)
{
    if (hold == "b")
        return deal.Best();
    if (hold == "w")
        return deal.holds.back();
    unsigned held = 0;
    for (std::size_t i = 0; i < hold.size(); ++i)
        held |= hold[i] == '1' ? 1u << i : 0u;
    return deal.Odds(held);
}

// Every way the draws of the hands can fall: each score's count out of `draws`, exactly.
struct Enumerated {
    std::map<std::int64_t, __int128> counts;
    __int128 draws = 1;

    explicit Enumerated(const std::vector<std::pair<odds::HoldOdds, int>> &hands)
    {
        counts[0] = 1;
        for (const auto &[hold, bet] : hands) {
            std::map<std::int64_t, __int128> next;
            for (const auto &[score, count] : counts)
                for (int c = 0; c < odds::CategoryCount; ++c)
                    if (hold.counts[c] > 0)
                        next[score + trainer::Rules().Value(odds::Category(c)) * bet] += count * hold.counts[c];
            counts = std::move(next);
            draws *= hold.draws;
        }
    }
    double Chance(__int128 count) const { return double(static_cast<long double>(count) / static_cast<long double>(draws)); }
    __int128 CountBelow(std::int64_t score) const
    {
        __int128 sum = 0;
        for (auto it = counts.begin(); it != counts.end() && it->first < score; ++it)
            sum += it->second;
        return sum;
    }
    // The smallest score whose cumulative count reaches perMille / 1000 of the draws.
    std::int64_t Quantile(int perMille) const
    {
        __int128 sum = 0;
        for (const auto &[score, count] : counts) {
            sum += count;
            if (sum * 1000 >= draws * perMille)
                return score;
        }
        return counts.rbegin()->first;
    }
    std::int64_t Lowest() const { return counts.begin()->first; }
    std::int64_t Highest() const { return counts.rbegin()->first; }
};

struct Followed {
    trainer::SessionOdds odds;
    trainer::Session session;
    std::vector<std::pair<odds::HoldOdds, int>> hands;
};

// `each` sees the odds after every hand.
Followed Follow(const std::vector<HandPlayed> &played, int hands,
                const std::function<void(const trainer::SessionOdds &)> &each = {})
{
    Followed f;
    std::vector<trainer::Deal> deals; // each worked out once: a long session cycles them
    for (const HandPlayed &p : played)
        deals.push_back(trainer::Analyse(Cards(p.cards)));
    for (int h = 0; h < hands; ++h) {
        const HandPlayed &p = played[std::size_t(h) % played.size()];
        const trainer::Deal &deal = deals[std::size_t(h) % played.size()];
        const odds::HoldOdds &hold = HoldOf(deal, p.hold);
        f.odds.Add(hold, p.bet);
        if (each)
            each(f.odds);
        // The final hand only moves the score, not what the hold was worth.
        f.session.Add(trainer::Played(deal, hold.held, p.bet, deal.hand));
        f.hands.emplace_back(hold, p.bet);
    }
    return f;
}

double Decimal(const odds::Fraction &f)
{
    return double(f.num) / double(f.den);
}

TEST(SessionOdds, AFewHandsMatchEveryWayTheirDrawsFall)
{
    const std::vector<std::vector<HandPlayed>> sessions = {
        // Five drawn at the most bet, four to a royal flush, a pair thrown away for the worst hold.
        {{{"9C", "QD", "2D", "8H", "10H"}, "00000", 10},
         {{"10S", "JS", "QS", "KS", "3H"}, "b", 3},
         {{"7D", "7C", "KH", "4S", "2C"}, "w", 1}},
        // A full house kept pat (no draw: one outcome), then three of a kind, then two pair.
        {{{"JH", "JC", "JD", "5S", "5D"}, "11111", 2},
         {{"4H", "4S", "4C", "9D", "AS"}, "b", 10},
         {{"KC", "KH", "6S", "6D", "2H"}, "11110", 7}},
    };
    for (const std::vector<HandPlayed> &played : sessions) {
        SCOPED_TRACE(played.front().cards.front());
        const Followed f = Follow(played, int(played.size()));
        const trainer::SessionOdds &odds = f.odds;
        const Enumerated all(f.hands);

        for (std::int64_t s = std::min(all.Lowest(), odds.Lowest()) - 2; s <= std::max(all.Highest(), odds.Highest()) + 2; ++s) {
            const auto it = all.counts.find(s);
            EXPECT_NEAR(odds.At(s), it == all.counts.end() ? 0.0 : all.Chance(it->second), 1e-12) << "score " << s;
        }
        const double yours = Decimal(f.session.Now().yours);
        EXPECT_NEAR(odds.Mean(), yours, 1e-12 * std::max(1.0, std::abs(yours)));

        // The actual score against the odds, down to the lowest and past the highest possible.
        const std::int64_t actuals[] = {all.Lowest() - 1, all.Lowest(), all.Lowest() + 1, 0,
                                        all.Quantile(500), all.Highest(), all.Highest() + 1};
        for (std::int64_t actual : actuals) {
            SCOPED_TRACE(actual);
            const __int128 below = all.CountBelow(actual);
            EXPECT_NEAR(odds.Below(actual), all.Chance(below), 1e-12);
            // Whole percent, half away from zero.
            const auto percent = std::int64_t((below * 200 + all.draws) / (all.draws * 2));
            EXPECT_EQ(trainer::LowerShareText(odds, actual),
                      QStringLiteral("%1 % of sessions played with these holds end lower.").arg(percent));
        }
        for (int perMille : {1, 100, 250, 500, 750, 900, 999})
            EXPECT_EQ(odds.Quantile(perMille / 1000.0), all.Quantile(perMille)) << perMille << " per mille";

        // The plot's band after each hand: the percentiles of the hands so far.
        ASSERT_EQ(odds.Bands().size(), played.size() + 1);
        EXPECT_EQ(odds.Bands().front(), (trainer::SessionOdds::Band{0, 0}));
        for (std::size_t h = 1; h <= played.size(); ++h) {
            const Enumerated sofar({f.hands.begin(), f.hands.begin() + std::ptrdiff_t(h)});
            EXPECT_EQ(odds.Bands()[h], (trainer::SessionOdds::Band{sofar.Quantile(100), sofar.Quantile(900)})) << "hand " << h;
        }
    }
}

TEST(SessionOdds, ALongSessionKeepsEveryChanceInFewScores)
{
    // Deals cycled against bets cycled, the lengths coprime, so each deal meets every bet.
    const std::vector<HandPlayed> deals = {
        {{"9C", "QD", "2D", "8H", "10H"}, "b", 0},
        {{"10S", "JS", "QS", "KS", "3H"}, "b", 0},
        {{"7D", "7C", "KH", "4S", "2C"}, "b", 0},
        {{"2H", "5H", "9H", "JH", "4C"}, "b", 0},
        {{"3S", "8D", "JC", "6H", "KS"}, "00000", 0},
        {{"AS", "AD", "AH", "AC", "9S"}, "b", 0},
    };
    const int bets[] = {1, 10, 3, 5, 2, 10, 7};
    std::vector<HandPlayed> played;
    for (std::size_t i = 0; i < deals.size() * std::size(bets); ++i) {
        played.push_back(deals[i % deals.size()]);
        played.back().bet = bets[i % std::size(bets)];
    }
    constexpr int Hands = 10000;
    // Each hand drops a tail only where its mass is at most TailMass, and the longest such one.
    int wrongTails = 0;
    double below = 0, above = 0;
    const auto tails = [&](const trainer::SessionOdds &odds) {
        const double newBelow = odds.DroppedBelow() - below, newAbove = odds.DroppedAbove() - above;
        const double most = trainer::SessionOdds::TailMass * (1 + 1e-9);
        if (newBelow > most || newAbove > most || newBelow + odds.At(odds.Lowest()) <= trainer::SessionOdds::TailMass ||
            newAbove + odds.At(odds.Highest()) <= trainer::SessionOdds::TailMass)
            ++wrongTails;
        below = odds.DroppedBelow();
        above = odds.DroppedAbove();
    };
    const Followed f = Follow(played, Hands, tails);
    EXPECT_EQ(wrongTails, 0);
    const trainer::SessionOdds &odds = f.odds;

    EXPECT_EQ(odds.Hands(), Hands);
    EXPECT_NEAR(odds.Kept() + odds.DroppedBelow() + odds.DroppedAbove(), 1.0, 1e-9);
    EXPECT_LE(odds.DroppedBelow() + odds.DroppedAbove(), 2 * trainer::SessionOdds::TailMass * Hands);
    const double yours = Decimal(f.session.Now().yours);
    EXPECT_NEAR(odds.Mean(), yours, 1e-9 * std::abs(yours));

    // Nothing kept lies further from the mean than Hoeffding's bound for TailMass, each hand
    // moving the score by at most 100 x its bet; and as the score's spread is far smaller than
    // that, the kept scores span about as many standard deviations as a normal distribution's
    // do down to TailMass (eight either side), not what the bets could reach.
    double squares = 0;
    double variance = 0;
    for (const auto &[hold, bet] : f.hands) {
        squares += 100.0 * bet * 100.0 * bet;
        double mean = 0, square = 0;
        for (int c = 0; c < odds::CategoryCount; ++c) {
            const double points = double(trainer::Rules().Value(odds::Category(c)) * bet);
            const double chance = double(hold.counts[c]) / double(hold.draws);
            mean += points * chance;
            square += points * points * chance;
        }
        variance += square - mean * mean;
    }
    const double most = std::sqrt(std::log(1 / trainer::SessionOdds::TailMass) / 2 * squares);
    EXPECT_GE(double(odds.Lowest()), yours - most);
    EXPECT_LE(double(odds.Highest()), yours + most);
    EXPECT_LE(double(odds.Highest() - odds.Lowest()), 20 * std::sqrt(variance));

    // After so many hands the score is spread about evenly round its mean.
    ASSERT_EQ(odds.Bands().size(), std::size_t(Hands) + 1);
    EXPECT_LT(double(odds.Bands().back().low), yours);
    EXPECT_GT(double(odds.Bands().back().high), yours);
}

} // namespace
