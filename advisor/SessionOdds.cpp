#include "SessionOdds.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Trainer.h"

namespace trainer {

namespace {

// One way a hand can change the score, and its chance.
struct ScoreStep {
    std::int64_t points = 0;
    double chance = 0;
};

// The hand's changes of the score, each once: categories that pay alike (the losing ones)
// are one change, and one pass of the sum.
std::vector<ScoreStep> ScoreSteps(const odds::HoldOdds &hold, int bet)
{
    std::vector<ScoreStep> steps;
    for (int c = 0; c < odds::CategoryCount; ++c) {
        if (hold.counts[c] == 0)
            continue;
        const std::int64_t points = Rules().Value(odds::Category(c)) * bet;
        const double chance = double(hold.counts[c]) / double(hold.draws);
        const auto same = std::find_if(steps.begin(), steps.end(), [&](const ScoreStep &s) { return s.points == points; });
        if (same == steps.end())
            steps.push_back({points, chance});
        else
            same->chance += chance;
    }
    return steps;
}

} // namespace

void SessionOdds::Add(const odds::HoldOdds &hold, int bet)
{
    const std::vector<ScoreStep> steps = ScoreSteps(hold, bet);
    const auto [least, most] = std::minmax_element(steps.begin(), steps.end(),
                                                   [](const ScoreStep &a, const ScoreStep &b) { return a.points < b.points; });
    const std::int64_t lowest = lowest_ + least->points;
    const std::size_t width = std::size_t(most->points - least->points);

    spare_.assign(chances_.size() + width, 0.0);
    const double *from = chances_.data();
    const std::size_t count = chances_.size();
    for (const ScoreStep &step : steps) {
        double *to = spare_.data() + (step.points - least->points);
        for (std::size_t i = 0; i < count; ++i)
            to[i] += step.chance * from[i];
    }

    // Dropping the tails keeps the memory bounded: on this machine a hand moves the score by at
    // most r = 100 x bet (a royal flush's 99 to a loss's -1), so by Hoeffding's inequality the chance of ending more than t from the
    // mean is at most exp(-2 t^2 / sum r^2) on either side. What is kept never holds more than
    // the exact chances, so both tails beyond t = sqrt(ln(1 / TailMass) / 2 x sum r^2) are
    // dropped: 10,000 hands at bet 10 keep at most 2 x 416,000 scores (6.7 MB a vector), and in
    // practice, the score's spread being far smaller than r, a few tens of thousands. One score
    // is kept at the least.
    std::size_t first = 0;
    double below = 0;
    while (first + 1 < spare_.size() && below + spare_[first] <= TailMass)
        below += spare_[first++];
    std::size_t end = spare_.size();
    double above = 0;
    while (end > first + 1 && above + spare_[end - 1] <= TailMass)
        above += spare_[--end];

    droppedBelow_ += below;
    droppedAbove_ += above;
    lowest_ = lowest + std::int64_t(first);
    chances_.assign(spare_.begin() + std::ptrdiff_t(first), spare_.begin() + std::ptrdiff_t(end));
    bands_.push_back({Quantile(0.1), Quantile(0.9)});
}

double SessionOdds::Below(std::int64_t score) const
{
    if (score <= lowest_)
        return droppedBelow_;
    const std::size_t count = std::size_t(std::min<std::int64_t>(score - lowest_, std::int64_t(chances_.size())));
    double sum = droppedBelow_;
    for (std::size_t i = 0; i < count; ++i)
        sum += chances_[i];
    if (score > Highest())
        sum += droppedAbove_;
    return sum;
}

double SessionOdds::At(std::int64_t score) const
{
    if (score < lowest_ || score > Highest())
        return 0;
    return chances_[std::size_t(score - lowest_)];
}

std::int64_t SessionOdds::Quantile(double p) const
{
    double sum = droppedBelow_;
    for (std::size_t i = 0; i < chances_.size(); ++i) {
        sum += chances_[i];
        if (sum >= p)
            return lowest_ + std::int64_t(i);
    }
    return Highest();
}

double SessionOdds::Mean() const
{
    // Scores from the lowest kept one, so the products stay small beside the mean.
    double weighted = 0;
    for (std::size_t i = 0; i < chances_.size(); ++i)
        weighted += double(i) * chances_[i];
    return double(lowest_) + weighted / Kept();
}

double SessionOdds::Kept() const
{
    double sum = 0;
    for (double chance : chances_)
        sum += chance;
    return sum;
}

std::size_t SessionOdds::Bytes() const
{
    return (chances_.capacity() + spare_.capacity()) * sizeof(double) + bands_.capacity() * sizeof(Band);
}

QString LowerShareText(const SessionOdds &odds, std::int64_t score)
{
    // A chance is never negative, so half away from zero is half up.
    const long percent = std::lround(odds.Below(score) * 100);
    //: The luck of the session's score: %1 a whole percent of the sessions that, with every
    //: draw at random, would have ended with a lower score.
    return QCoreApplication::translate("Trainer", "%1 % of sessions played with these holds end lower.").arg(percent);
}

} // namespace trainer
