/*
 * Builds the display text for cards, held cards and strategy chart lines, in the language Qt's
 * installed translations give. A chart line goes from its pattern codes through the pattern
 * describer, which unpacks each code and appends optional qualifiers, and is then joined with the
 * rule for choosing between several holds. Fixed words are looked up under one translation
 * context, while category names come unchanged from the rules passed in. Nothing here keeps state
 * beyond constant tables of source texts, so each call translates afresh.
 */
#include "Words.h"

#include <QCoreApplication>

#include <algorithm>

#include "Card.h"
#include "Pattern.h"

namespace words {

namespace {

// The context of the words below for Qt's translations.
class Words {
    // The class name must stay equal to the context string in Say and in the QT_TRANSLATE_NOOP
    // marks, so that tr() and the tables share one set of translations.
    Q_DECLARE_TR_FUNCTIONS(Words)
};

// Takes a source text from one of the tables. It must be marked with QT_TRANSLATE_NOOP there,
// since Qt's extraction tool cannot see a text passed as a variable; without a translation the
// source text comes back.
QString Say(const char *noop)
{
    return QCoreApplication::translate("Words", noop);
}

// Held ranks, highest first, the ace above the king: "A K Q".
QString RankText(unsigned mask)
{
    return QString::fromStdString(RankLetters(mask));
}

// "Two" of "Two unsuited high cards".
QString Counted(int held)
{
    static const char *const Texts[] = {"", QT_TRANSLATE_NOOP("Words", "One"), QT_TRANSLATE_NOOP("Words", "Two"),
                                        QT_TRANSLATE_NOOP("Words", "Three"), QT_TRANSLATE_NOOP("Words", "Four")};
    // Apart from AnyCount, the count must be 0 to 4, as it indexes the table unchecked.
    return held == odds::AnyCount ? QString() : Say(Texts[held]);
}

QString Name(const odds::Rules &rules, int category)
{
    return QString::fromStdString(rules.names[std::size_t(category)]);
}

// "Four to a Flash": the cards held toward a hand. Where the count is left open, a royal
// draw is "Cards to a ...", any other draw has no count word.
QString Toward(int held, const QString &hand, bool royal = false)
{
    // Whole phrases rather than a count word plus an ending, so a translation can reorder them.
    // Entry 0 serves the open count.
    static const char *const Texts[] = {
        QT_TRANSLATE_NOOP("Words", " to a %1"), QT_TRANSLATE_NOOP("Words", "One to a %1"),
        QT_TRANSLATE_NOOP("Words", "Two to a %1"), QT_TRANSLATE_NOOP("Words", "Three to a %1"),
        QT_TRANSLATE_NOOP("Words", "Four to a %1")};
    if (held == odds::AnyCount)
        return royal ? Words::tr("Cards to a %1").arg(hand) : Say(Texts[0]).arg(hand);
    return Say(Texts[held]).arg(hand);
}

// Words one pattern code. A part equal to AnyCount is left open by the pattern and adds no words,
// so a broader pattern reads shorter.
QString Pattern(const odds::Rules &rules, std::int64_t code)
{
    using enum odds::PatternKind;
    const odds::PatternParts k = odds::DescribePattern(code);
    const auto highs = [&](QString text) {
        // High cards are mentioned only where the rules have high pairs.
        if (k.highs == odds::AnyCount || !rules.highPairs)
            return text;
        return text + (k.highs == 0 ? Words::tr(", no high card")
                                    : (k.highs == 1 ? Words::tr(", 1 high card") : Words::tr(", %1 high cards").arg(k.highs)));
    };
    const auto penalty = [&](QString text) {
        if (k.pen == odds::AnyCount)
            return text;
        // Indexed by the penalty count, with 3 as the last entry, covering three or more.
        static const char *const Texts[] = {
            QT_TRANSLATE_NOOP("Words", ", no penalty card"), QT_TRANSLATE_NOOP("Words", ", 1 penalty card"),
            QT_TRANSLATE_NOOP("Words", ", 2 penalty cards"), QT_TRANSLATE_NOOP("Words", ", 3 or more penalty cards")};
        return text + Say(Texts[k.pen]);
    };
    const auto ways = [&](QString text) {
        if (k.ways == odds::AnyCount)
            return text;
        // With four held, the ways are worded as open (2 or more) or inside; with fewer held, the
        // number itself is given.
        if (k.held == 4)
            return text + (k.ways >= 2 ? Words::tr(", open") : Words::tr(", inside"));
        return text + (k.ways == 1 ? Words::tr(", 1 way") : Words::tr(", %1 ways").arg(k.ways));
    };
    switch (k.kind) {
    case DrawFive: return Words::tr("Draw five");
    case Made: return Name(rules, k.cat);
    case Quads: return Name(rules, odds::FourOfAKind);
    case Trips: return Name(rules, odds::ThreeOfAKind);
    case TwoPairs: return Name(rules, odds::TwoPair);
    case HighPairKind: return Words::tr("High pair (%1)").arg(Name(rules, odds::HighPair).toLower());
    case PairKind: return rules.highPairs ? Words::tr("Low pair") : Words::tr("Pair");
    case RoyalDraw: {
        QString text = Toward(k.held, Name(rules, odds::RoyalFlush), true);
        if (k.mode == odds::MaskMode::Exact)
            text = Words::tr("%1: %2").arg(text, RankText(k.mask));
        else if (k.mode == odds::MaskMode::WithTen)
            text += Words::tr(" with the 10");
        else if (k.mode == odds::MaskMode::WithoutTen)
            text += Words::tr(" without the 10");
        return penalty(text);
    }
    // The innermost call appends first, so the qualifiers read ways, high cards, penalties: three
    // held with 2 ways, 1 high card and no penalty gives "Three to a ..., 2 ways, 1 high card, no
    // penalty card".
    case FlushStraightDraw: return penalty(highs(ways(Toward(k.held, Name(rules, odds::StraightFlush)))));
    case FlushDraw: return penalty(highs(Toward(k.held, Name(rules, odds::Flush))));
    case StraightDraw: return penalty(highs(ways(Toward(k.held, Name(rules, odds::Straight)))));
    case HighCards:
        if (k.mode == odds::MaskMode::Exact)
            return penalty(k.held == 1 ? Words::tr("One high card: %1").arg(RankText(k.mask))
                                       : Words::tr("Unsuited %1").arg(RankText(k.mask)));
        return penalty(k.held == 1 ? Words::tr("One high card")
                                   : Words::tr("%1 unsuited high cards").arg(Counted(k.held)));
    case OneCard: {
        QString text = Words::tr("One card");
        if (k.ways != odds::AnyCount)
            text += (k.ways == 1 ? Words::tr(", 1 straight clear") : Words::tr(", %1 straights clear").arg(k.ways));
        if (k.pen != odds::AnyCount)
            text += k.pen == 0 ? Words::tr(", none of its suit thrown")
                               : Words::tr(", %1 of its suit thrown").arg(k.pen);
        return text;
    }
    default: return QStringLiteral("?");
    }
}

} // namespace

QString Card(const odds::Card &card)
{
    static const char *const Suits[] = {QT_TRANSLATE_NOOP("Words", "Spades"), QT_TRANSLATE_NOOP("Words", "Hearts"),
                                        QT_TRANSLATE_NOOP("Words", "Clubs"), QT_TRANSLATE_NOOP("Words", "Diamonds")};
    static const char *const Faces[] = {QT_TRANSLATE_NOOP("Words", "Ace"), QT_TRANSLATE_NOOP("Words", "Jack"),
                                        QT_TRANSLATE_NOOP("Words", "Queen"), QT_TRANSLATE_NOOP("Words", "King")};
    // Number 1 is the ace; 11, 12 and 13 less 10 give entries 1 to 3, so 12 is the Queen. Numbers
    // 2 to 10 are written as digits.
    const QString rank = card.number == 1  ? Say(Faces[0])
                         : card.number > 10 ? Say(Faces[card.number - 10])
                                            : QString::number(card.number);
    //: A card: %1 its rank, %2 its suit.
    return Words::tr("%1 of %2").arg(rank, Say(Suits[card.suit]));
}

QString Held(const odds::Hand &hand, unsigned held)
{
    QString text;
    // Bit i stands for position i, so held = 5 (bits 0 and 2) lists the first and third cards.
    for (int i = 0; i < 5; ++i)
        if (held & (1u << i)) {
            if (!text.isEmpty())
                //: Between the cards of a list.
                text += Words::tr(", ");
            text += Card(hand[std::size_t(i)]);
        }
    return text.isEmpty() ? Words::tr("draw five") : text;
}

QString ChartLine(const odds::Rules &rules, const odds::ChartLine &line)
{
    QString text;
    for (std::size_t i = 0; i < line.patterns.size(); ++i) {
        // The last pattern is joined with "or", earlier ones with commas: three patterns read "A,
        // B or C".
        if (i > 0)
            text += i + 1 == line.patterns.size() ? Words::tr(" or ") : Words::tr(", ");
        text += Pattern(rules, line.patterns[i]);
    }
    if (!line.several)
        return text;
    // Single-card patterns count straights clear and suit cards thrown, so the rule uses those
    // words only when every pattern on the line is of that kind; a mixed line gets the general
    // ones.
    const bool alone = std::all_of(line.patterns.begin(), line.patterns.end(), [](std::int64_t p) {
        return odds::DescribePattern(p).kind == odds::PatternKind::OneCard;
    });
    const QString ways = alone ? Words::tr("the most straights clear") : Words::tr("the most ways");
    const QString penalties = alone ? Words::tr("the fewest of its suit thrown") : Words::tr("the fewest penalty cards");
    switch (line.choice) {
    case odds::Choice::Highest: return text + Words::tr(" (if several: the highest)");
    case odds::Choice::Lowest: return text + Words::tr(" (if several: the lowest)");
    // Both phrases go in through one arg() call, which lets a translation swap their order. The
    // next case passes the same two reversed.
    case odds::Choice::MostWays: return text + Words::tr(" (if several: %1, then %2, then the highest)").arg(ways, penalties);
    case odds::Choice::FewestPenalties:
        return text + Words::tr(" (if several: %1, then %2, then the highest)").arg(penalties, ways);
    }
    return text;
}

QString TieBySuits()
{
    // For example, King of Spades with Queen of Hearts is kept over King of Hearts with Queen of
    // Spades, because the kings are compared first.
    return Words::tr("Where a line fits two holds of the same ranks, keep the one whose cards, highest first, come "
                     "first in the order spades, hearts, clubs, diamonds.");
}

} // namespace words
