#include "Forecast.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace odds {

// Apart from the engine's other files, which share one batch in a unity build.
namespace forecasting {
namespace {

constexpr double Unit = std::numeric_limits<double>::epsilon() / 2; // u, the rounding of one step

// The relative error of a sum of m products of non-negative doubles: gamma_m = m u / (1 - m u).
double Gamma(double m)
{
    return m * Unit / (1 - m * Unit);
}

// Chances over whole units from `lowest` on, with their error so far.
struct Spread {
    std::int64_t lowest = 0;
    std::vector<double> chances{1.0};
    double relative = 0;
    double lost = 0;
};

// The tails of at most TailMass each cut off; what they held, at most, added to the lost mass.
void Trim(Spread &s)
{
    std::size_t first = 0;
    double below = 0;
    while (first + 1 < s.chances.size() && below + s.chances[first] <= TailMass)
        below += s.chances[first++];
    std::size_t end = s.chances.size();
    double above = 0;
    while (end > first + 1 && above + s.chances[end - 1] <= TailMass)
        above += s.chances[--end];
    // The computed tails are at least (1 - relative) times the exact ones, and their own sums
    // round too.
    s.lost += (below + above) * (1 + Gamma(double(s.chances.size()))) / (1 - s.relative);
    s.lowest += std::int64_t(first);
    s.chances.erase(s.chances.begin() + std::ptrdiff_t(end), s.chances.end());
    s.chances.erase(s.chances.begin(), s.chances.begin() + std::ptrdiff_t(first));
}

Spread Convolve(const Spread &a, const Spread &b)
{
    const Spread &small = a.chances.size() <= b.chances.size() ? a : b;
    const Spread &large = &small == &a ? b : a;
    Spread out;
    out.lowest = a.lowest + b.lowest;
    out.chances.assign(a.chances.size() + b.chances.size() - 1, 0.0);
    const std::size_t count = large.chances.size();
    const double *from = large.chances.data();
    std::size_t products = 0;
    for (std::size_t i = 0; i < small.chances.size(); ++i) {
        const double x = small.chances[i];
        if (x == 0)
            continue;
        ++products;
        double *to = out.chances.data() + i;
        for (std::size_t j = 0; j < count; ++j)
            to[j] += x * from[j];
    }
    // Each chance is a sum of at most `products` products that are not 0 (a product with a 0
    // adds nothing, exactly). A product that underflows is off by at most the least double
    // instead, counted with the lost mass.
    out.relative = (1 + a.relative) * (1 + b.relative) * (1 + Gamma(double(products))) - 1;
    out.lost = a.lost + b.lost +
               double(products) * double(out.chances.size()) * std::numeric_limits<double>::denorm_min();
    Trim(out);
    return out;
}

Spread OneHand(const HandSpread &hand)
{
    Spread s;
    s.lowest = hand.results.front().units;
    s.chances.assign(std::size_t(hand.results.back().units - s.lowest + 1), 0.0);
    for (const HandResult &r : hand.results)
        s.chances[std::size_t(r.units - s.lowest)] = double(r.chance.num) / double(r.chance.den);
    s.relative = Unit; // one division each; numerators and denominators are exact as doubles
    return s;
}

// floor(a / b) for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}

void CheckHand(const HandSpread &hand, int hands, int bet)
{
    if (hand.results.empty())
        throw std::invalid_argument("no results for a hand");
    if (hands < 0 || hands > MostForecastHands)
        throw std::invalid_argument("hands out of range");
    if (bet < 1)
        throw std::invalid_argument("a bet below 1");
}

} // namespace
} // namespace forecasting

HandSpread BestPlayHand(const Rules &rules, const MachineOdds &machine)
{
    using namespace forecasting;
    const std::int64_t stake = rules.counting == Counting::Casino ? 1 : 0;
    HandSpread hand;
    for (int c = 0; c < CategoryCount; ++c) {
        if (rules.names[c].empty() || machine.categories[c].num == 0)
            continue;
        const std::int64_t units = rules.Value(Category(c)) - stake;
        const auto same = std::find_if(hand.results.begin(), hand.results.end(),
                                       [&](const HandResult &r) { return r.units == units; });
        if (same == hand.results.end())
            hand.results.push_back({units, machine.categories[c]});
        else
            same->chance = same->chance + machine.categories[c];
    }
    std::sort(hand.results.begin(), hand.results.end(),
              [](const HandResult &a, const HandResult &b) { return a.units < b.units; });
    hand.mean = machine.expectation - Fraction{stake, 1};
    hand.variance = machine.variance;
    return hand;
}

Forecast::Forecast(const HandSpread &hand, int hands, int bet) : hand_(hand), hands_(hands), bet_(bet)
{
    using namespace forecasting;
    CheckHand(hand, hands, bet);
    // By squaring: a convolution of two spreads costs the product of their widths, which
    // grow like the square root of the hands, where adding hands one at a time would cost the
    // hands times the width.
    Spread result;
    Spread power = OneHand(hand);
    // Both spreads and the one being made are held at once.
    const auto convolve = [&](const Spread &a, const Spread &b) {
        const std::size_t held = result.chances.size() + power.chances.size() + a.chances.size() + b.chances.size() - 1;
        peakBytes_ = std::max(peakBytes_, held * sizeof(double));
        return Convolve(a, b);
    };
    for (int left = hands; left > 0; left >>= 1) {
        if (left & 1)
            result = convolve(result, power);
        if (left > 1)
            power = convolve(power, power);
    }
    lowest_ = result.lowest;
    chances_ = std::move(result.chances);
    relative_ = result.relative;
    lost_ = result.lost;
}

Fraction Forecast::Mean() const
{
    return hand_.mean * (std::int64_t(hands_) * bet_);
}

WideFraction Forecast::Variance() const
{
    return WideFraction{hand_.variance.num * hands_ * bet_ * bet_, hand_.variance.den}.Reduced();
}

double Forecast::Below(std::int64_t points) const
{
    using namespace forecasting;
    // change < points: units <= floor((points - 1) / bet).
    const std::int64_t last = FloorDiv(points - 1, bet_);
    const std::int64_t count = std::clamp<std::int64_t>(last - lowest_ + 1, 0, std::int64_t(chances_.size()));
    double sum = 0;
    for (std::int64_t i = 0; i < count; ++i)
        sum += chances_[std::size_t(i)];
    return sum;
}

double Forecast::At(std::int64_t points) const
{
    if (points % bet_ != 0)
        return 0;
    const std::int64_t i = points / bet_ - lowest_;
    return i >= 0 && i < std::int64_t(chances_.size()) ? chances_[std::size_t(i)] : 0;
}

std::int64_t Forecast::Quantile(double q) const
{
    double sum = 0;
    for (std::size_t i = 0; i < chances_.size(); ++i) {
        sum += chances_[i];
        if (sum >= q)
            return Lowest() + std::int64_t(i) * bet_;
    }
    return Highest();
}

double Forecast::ErrorBound() const
{
    using namespace forecasting;
    return relative_ + lost_ + Gamma(double(chances_.size()));
}

StopChances StopFirst(const HandSpread &hand, int hands, int bet, std::int64_t loss, std::optional<std::int64_t> goal)
{
    using namespace forecasting;
    CheckHand(hand, hands, bet);
    if (loss < 1 || (goal && *goal < 1))
        throw std::invalid_argument("a stop below 1");
    // In units: the stake is lost at -ceil(loss / bet) or below, the goal met at ceil(goal / bet)
    // or above.
    const std::int64_t lossAt = -((loss + bet - 1) / bet);
    const std::int64_t goalAt = goal ? (*goal + bet - 1) / bet : std::numeric_limits<std::int64_t>::max();
    const std::int64_t least = hand.results.front().units;
    const std::int64_t width = hand.results.back().units - least;
    std::vector<std::pair<std::size_t, double>> steps;
    for (const HandResult &r : hand.results)
        steps.push_back({std::size_t(r.units - least), double(r.chance.num) / double(r.chance.den)});

    // Play still going, hand by hand: the stops are absorbing, so each hand's spread is the
    // last one's moved by each result, then what lies at or past a stop is taken out.
    Spread live;
    live.relative = Unit;
    std::vector<double> next;
    StopChances stop;
    double absorbedTerms = 0;
    for (int h = 0; h < hands && !live.chances.empty(); ++h) {
        next.assign(live.chances.size() + std::size_t(width), 0.0);
        const double *from = live.chances.data();
        const std::size_t count = live.chances.size();
        for (const auto &[offset, chance] : steps) {
            double *to = next.data() + offset;
            for (std::size_t i = 0; i < count; ++i)
                to[i] += chance * from[i];
        }
        live.relative = (1 + live.relative) * (1 + Gamma(double(steps.size()))) - 1;
        live.lost += double(steps.size()) * double(next.size()) * std::numeric_limits<double>::denorm_min();
        const std::int64_t lowest = live.lowest + least;
        std::size_t first = 0, end = next.size();
        while (first < end && lowest + std::int64_t(first) <= lossAt)
            stop.lost += next[first++];
        while (end > first && lowest + std::int64_t(end) - 1 >= goalAt)
            stop.goal += next[--end];
        absorbedTerms += double(first + next.size() - end);
        live.lowest = lowest + std::int64_t(first);
        live.chances.assign(next.begin() + std::ptrdiff_t(first), next.begin() + std::ptrdiff_t(end));
        if (!live.chances.empty())
            Trim(live);
    }
    for (double chance : live.chances)
        stop.neither += chance;
    stop.error = live.relative + live.lost + Gamma(absorbedTerms + double(live.chances.size()));
    return stop;
}

double NeitherShown(const StopChances &stop)
{
    const long long rest = 10000 - std::llround(stop.lost * 10000) - std::llround(stop.goal * 10000);
    return double(std::max(0LL, rest)) / 10000;
}

} // namespace odds
