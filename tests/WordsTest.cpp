// The Advisor words the engine's cards and chart lines itself, so that they can be translated;
// in English its words are the engine's, which tronvale-odds prints.
#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "Pattern.h"
#include "Strategy.h"
#include "Trainer.h"
#include "TronvaleChart.h"
#include "Words.h"

namespace {

odds::Rules NineSix()
{
    return odds::JacksOrBetter({800, 50, 25, 9, 6, 4, 3, 2, 1});
}

// Every line of `chart` worded as the engine words it.
void ExpectEnginesWords(const odds::Chart &chart)
{
    for (const odds::ChartLine &line : chart.lines)
        EXPECT_EQ(words::ChartLine(chart.rules, line).toStdString(), line.words);
}

// A chart of every pattern the engine reads, among them many no generated chart holds: each
// count open or set, masks of the royal and high cards, each made category; each pattern alone
// under each rule for several, and in lists of two and three. Patterns it refuses are passed
// over; the chart ends in Draw five, as a chart must.
odds::Chart EveryPattern(const odds::Rules &rules)
{
    static const char *const Rules[] = {" highest several\n", " lowest several\n", " ways several\n",
                                        " penalties several\n", " highest one\n"};
    std::string text;
    std::vector<std::int64_t> read;
    int rule = 0;
    for (int kind = int(odds::PatternKind::DrawFive); kind < int(odds::PatternKind::End); ++kind) {
        const bool masked = kind == int(odds::PatternKind::RoyalDraw) || kind == int(odds::PatternKind::HighCards);
        const std::vector<unsigned> masks = masked ? std::vector<unsigned>{0x0, 0x1C01, 0x1201, 0x1800, 0x0200, 0x1E01}
                                                   : std::vector<unsigned>{0};
        const int modes = masked ? 4 : 1;
        const int cats = kind == int(odds::PatternKind::Made) ? 8 : 1;
        for (int held : {1, 2, 3, 4, odds::AnyCount})
            for (int ways : {0, 1, 2, 3, odds::AnyCount})
                for (int highs : {0, 1, 2, odds::AnyCount})
                    for (int pen : {0, 1, 3, odds::AnyCount})
                        for (int mode = 0; mode < modes; ++mode)
                            for (unsigned mask : masks)
                                for (int cat = 0; cat < cats; ++cat) {
                                    const odds::PatternParts parts{odds::PatternKind(kind), held, ways, highs, mask,
                                                                   odds::MaskMode(mode), cat, pen};
                                    const std::string code = std::to_string(parts.Code());
                                    try {
                                        odds::ReadChart(code + " highest one\n1 highest one\n", rules);
                                    } catch (const std::invalid_argument &) {
                                        continue;
                                    }
                                    text += code + Rules[rule++ % 5];
                                    read.push_back(parts.Code());
                                }
    }
    for (std::size_t i = 0; i + 2 < read.size(); i += 97) {
        text += std::to_string(read[i]) + "+" + std::to_string(read[i + 1]) + Rules[i % 5];
        text += std::to_string(read[i]) + "+" + std::to_string(read[i + 1]) + "+" + std::to_string(read[i + 2]) +
                Rules[(i + 1) % 5];
    }
    return odds::ReadChart(text + "1 highest one\n", rules);
}

TEST(Words, ChartLinesAreTheEnginesWordsInEnglish)
{
    ExpectEnginesWords(TronvaleChart().chart);
    for (const odds::Rules &rules : {TronvaleRules(), NineSix()}) {
        const odds::Chart chart = EveryPattern(rules);
        ASSERT_GT(chart.lines.size(), 1000u);
        ExpectEnginesWords(chart);
    }
    EXPECT_EQ(words::TieBySuits().toStdString(), odds::TieBySuits);
}

TEST(Words, CardsAndHoldsAreTheEnginesWordsInEnglish)
{
    odds::Hand hand{};
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 1; number <= 13; ++number) {
            const odds::Card card{suit, number};
            EXPECT_EQ(words::Card(card).toStdString(), odds::CardName(card));
            hand[std::size_t(number % 5)] = card;
            for (unsigned held = 0; held < 32; ++held)
                EXPECT_EQ(words::Held(hand, held).toStdString(), odds::HoldName(hand, held));
        }
}

} // namespace

TEST(Words, SharesBelowOneHundredthOfAPercentAreSaidSoNotRoundedToNothing)
{
    const struct {
        std::int64_t count, draws;
        const char *shown, *spoken;
    } rows[] = {
        {45, 16215, "0.28 %", "0.28 %"},
        {1, 178365, "< 0.01 %", "less than 0.01 %"},
        {17, 178365, "< 0.01 %", "less than 0.01 %"}, // 0.0095 %, which would round up to 0.01
        {18, 178365, "0.01 %", "0.01 %"},             // 0.0101 %
        {47, 47, "100.00 %", "100.00 %"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.count);
        EXPECT_EQ(trainer::ShareText(row.count, row.draws), QString::fromUtf8(row.shown));
        EXPECT_EQ(trainer::ShareText(row.count, row.draws, true), QString::fromUtf8(row.spoken));
    }
    // The sentence a screen reader reads of a draws row says it in words.
    const trainer::DrawLine line{odds::Category(0), 1, odds::Fraction{99, 178365}};
    EXPECT_TRUE(trainer::DrawLineText(line, 178365).contains(QStringLiteral(", less than 0.01 %, ")))
        << trainer::DrawLineText(line, 178365).toStdString();
}
