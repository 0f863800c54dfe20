#include "Projection.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "Words.h"

namespace history {

namespace {

constexpr double Z90 = 1.2815515655446004; // the 90th percentile of the standard normal

double Value(const odds::Fraction &f)
{
    return double(f.num) / double(f.den);
}

QString Percent(double share)
{
    return QString::number(share * 100, 'f', 2);
}

// A line of the chart as met at the table.
struct Met {
    double share = 0; // of deals
    double cost = 0;  // points given away per unit bet
    std::int64_t met = 0, missed = 0;
};

} // namespace

Projection Project(const History &history, const odds::Chart &chart, const std::vector<odds::Fraction> &shares,
                   const odds::Fraction &best)
{
    Projection p;
    p.best = Value(best);
    p.lines = int(chart.lines.size());
    std::vector<std::pair<int, Met>> met;
    for (std::size_t l = 0; l < chart.lines.size() && l < shares.size(); ++l) {
        const auto entry = std::find_if(history.lines.begin(), history.lines.end(),
                                        [&](const LineEntry &e) { return e.words == chart.lines[l].words; });
        if (entry == history.lines.end() || !entry->unitsBet || !entry->givenAway || !entry->missed)
            continue;
        met.push_back({int(l), {Value(shares[l]), Value(*entry->givenAway) / double(*entry->unitsBet), entry->met,
                                *entry->missed}});
    }
    p.linesMet = int(met.size());

    // What a miss costs per unit on average, for the lines never missed.
    double given = 0, misses = 0;
    for (const auto &[line, m] : met) {
        given += m.cost * double(m.met);
        misses += double(m.missed);
    }
    const double perMiss = misses > 0 ? given / misses : 0;

    double lost = 0, variance = 0;
    for (const auto &[line, m] : met) {
        const double adds = m.share * m.cost;
        lost += adds;
        if (adds > p.mendAdds) {
            p.mendAdds = adds;
            p.mend = line;
        }
        const double a = double(m.missed) + 0.5, b = double(m.met - m.missed) + 0.5;
        const double missVariance = a * b / ((a + b) * (a + b) * (a + b + 1));
        const double missCost = m.missed > 0 ? m.cost * double(m.met) / double(m.missed) : perMiss;
        variance += m.share * m.share * missCost * missCost * missVariance;
    }
    p.returned = p.best - lost;
    const double spread = Z90 * std::sqrt(variance);
    p.low = p.returned - spread;
    p.high = std::min(p.best, p.returned + spread);
    return p;
}

QString ProjectionText(const Projection &p, const odds::Chart &chart)
{
    if (p.linesMet == 0)
        //: %1 best play's return in percent, two places.
        return QCoreApplication::translate("History", "Once the Advisor has followed hands at the table, this says what "
                                                      "the machine returns played as you play; best play returns %1 %.")
            .arg(Percent(p.best));
    //: %1 the return played as the player plays, %2 and %3 its band (the 10th and 90th
    //: percentiles), %4 best play's return, all in percent; %5 of %6 chart lines met.
    QString text = QCoreApplication::translate("History", "Played as you play, this machine returns about %1 % (8 in 10 "
                                                          "between %2 % and %3 %); best play returns %4 %. From the %5 "
                                                          "of %6 chart lines you have met at the table; a line not met "
                                                          "counts as played the best way.")
                       .arg(Percent(p.returned), Percent(p.low), Percent(p.high), Percent(p.best))
                       .arg(p.linesMet)
                       .arg(p.lines);
    if (p.mend)
        //: %1 the chart line's number, %2 its words, %3 what mending it adds to the return in percent.
        text += QLatin1Char(' ') + QCoreApplication::translate("History", "Mending line %1, %2, would add +%3 %.")
                                       .arg(*p.mend + 1)
                                       .arg(words::ChartLine(chart.rules, chart.lines[std::size_t(*p.mend)]))
                                       .arg(Percent(p.mendAdds));
    else
        text += QLatin1Char(' ') + QCoreApplication::translate("History", "Every line you have met was played the best way.");
    return text;
}

} // namespace history
