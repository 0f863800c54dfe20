/*
 * Works out what a session of best play should bring and says it in a paragraph. Expect builds a
 * forecast from the spread of one best-played hand, reads the mean, percentiles and chances off
 * it, and adds stop chances where a stop-loss is given; ExpectationText then puts that result into
 * words. The spread and the chart's shares are computed at the first call and kept for the rest of
 * the run.
 */
#include "Expectation.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

#include "TronvaleChart.h"

namespace trainer {

namespace {

QString Points(std::int64_t points)
{
    // A negative number brings its own sign and 0 gets none: 490 gives "+490", -50 gives "-50".
    return (points > 0 ? QStringLiteral("+") : QString()) + QString::number(points);
}

QString Percent(double chance)
{
    return QString::number(chance * 100, 'f', 2);
}

} // namespace

const odds::HandSpread &BestPlayHand()
{
    // A function's static is set up once even when several threads ask at the same time; the
    // others wait for the first.
    static const odds::HandSpread hand = odds::BestPlayHand(TronvaleRules(), odds::AnalyseMachine(TronvaleRules()));
    return hand;
}

const std::vector<odds::Fraction> &ChartShares()
{
    static const std::vector<odds::Fraction> shares = [] {
        std::vector<odds::Fraction> all;
        for (const odds::LineMeasure &line : odds::MeasureChart(TronvaleChart().chart).lines)
            all.push_back(line.share);
        return all;
    }();
    return shares;
}

Expectation Expect(int hands, int bet, std::optional<std::int64_t> loss, std::optional<std::int64_t> goal)
{
    const odds::Forecast forecast(BestPlayHand(), hands, bet);
    Expectation e;
    e.hands = hands;
    e.bet = bet;
    e.mean = forecast.Mean();
    // Between the 10th and the 90th percentile lie the "8 in 10" sessions of the text.
    e.low = forecast.Quantile(0.1);
    e.high = forecast.Quantile(0.9);
    e.below = forecast.Below(0);
    e.lowest = forecast.Lowest();
    e.chances = forecast.Chances();
    e.loss = loss;
    // A goal counts only beside a stop-loss: without one it is dropped here and `stop` stays
    // empty, so the text ends after its first sentence.
    e.goal = loss ? goal : std::nullopt;
    if (loss)
        e.stop = odds::StopFirst(BestPlayHand(), hands, bet, *loss, e.goal);
    return e;
}

QString ExpectationText(const Expectation &e)
{
    //: %1 hands at bet %2, %3 the mean change of the score in whole points ("+490"), %4 and %5
    //: its 10th and 90th percentiles, %6 the share in percent ending below the start.
    QString text = QCoreApplication::translate("Trainer", "Played the best way, %1 hands at bet %2 end %3 points on "
                                                          "average; 8 in 10 such sessions end between %4 and %5; %6 % "
                                                          "end below where they began.")
                       .arg(e.hands)
                       .arg(e.bet)
                       .arg(QString::fromStdString(e.mean.Decimal(0, true)), Points(e.low), Points(e.high),
                            Percent(e.below));
    if (!e.stop)
        return text;
    if (e.goal)
        //: %1 the stop-loss and %2 the goal in points; %3, %4 and %5 in percent, adding up to 100.
        text += QLatin1Char(' ') +
                QCoreApplication::translate("Trainer", "Stopping at %1 points down or %2 up: %3 % lose the stake "
                                                       "first, %4 % reach the goal first, %5 % neither.")
                    .arg(*e.loss)
                    .arg(*e.goal)
                    .arg(Percent(e.stop->lost), Percent(e.stop->goal), Percent(odds::NeitherShown(*e.stop)));
    else
        //: %1 the stop-loss in points, %2 in percent.
        text += QLatin1Char(' ') + QCoreApplication::translate("Trainer", "Stopping at %1 points down: %2 % lose the "
                                                                          "stake before the hands are played.")
                                       .arg(*e.loss)
                                       .arg(Percent(e.stop->lost));
    return text;
}

} // namespace trainer
