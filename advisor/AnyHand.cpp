/*
 * Turns a typed line into a hand and puts what the Advisor says of a hand into words. ReadHand
 * splits the text, has its words parsed one by one and stops at the first thing wrong, so its
 * result holds either a hand or one line of trouble. The caption and the one-card text word
 * results already worked out by the odds code, and OneCardChanges asks for those changes under
 * this machine's rules.
 */
#include "AnyHand.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "OddsInput.h"
#include "Trainer.h"
#include "Words.h"

namespace trainer {

AskedHand ReadHand(const QString &text)
{
    const QStringList words = text.split(QRegularExpression(QStringLiteral("[ \\t,]+")), Qt::SkipEmptyParts);
    AskedHand asked;
    // Runs of separators count as one, so "AS, 10H" is two words; blank text has none and gives
    // "Five cards needed, 0 given".
    if (words.size() != 5) {
        //: A hand typed with too few or too many cards; %1 how many were typed.
        asked.trouble = QCoreApplication::translate("AnyHand", "Five cards needed, %1 given").arg(words.size());
        return asked;
    }
    odds::Hand hand;
    for (int i = 0; i < 5; ++i) {
        try {
            hand[std::size_t(i)] = odds::input::ParseCard(words[i].toStdString());
        } catch (const odds::input::BadInput &) {
            //: %1 the word typed that is no card.
            asked.trouble = QCoreApplication::translate("AnyHand", "Unknown card: %1 (a rank A, 2-10 or T, J, Q, K and a suit S, H, C, D)").arg(words[i]);
            return asked;
        }
        // Compared with the cards before it as soon as it is read, so the leftmost trouble is
        // told: "AS AS ZZ 2D 3D" reports the ace twice, not ZZ.
        for (int k = 0; k < i; ++k)
            if (hand[std::size_t(k)] == hand[std::size_t(i)]) {
                asked.trouble = QCoreApplication::translate("AnyHand", "The same card twice: %1").arg(words::Card(hand[std::size_t(i)]));
                return asked;
            }
    }
    asked.hand = hand;
    return asked;
}

QString CardCode(const odds::Card &card)
{
    return QString::fromStdString(odds::input::CardCode(card));
}

QString ShortCard(const odds::Card &card)
{
    // Spades, hearts, clubs, diamonds.
    static const QString Signs = QString::fromUtf8("\u2660\u2665\u2663\u2666");
    // The code ends in one suit letter, so "10H" keeps "10" and gains the sign at index 1; Signs
    // must stay in the order of the suit numbers.
    return CardCode(card).chopped(1) + Signs.at(card.suit);
}

QString ChartLineCaption(const odds::Chart &chart, int line)
{
    //: %1 the line's number, %2 its words.
    return QCoreApplication::translate("AnyHand", "Chart line %1: %2").arg(line + 1).arg(words::ChartLine(chart.rules, chart.lines[std::size_t(line)]));
}

namespace {

QString Named(const odds::Card &card, bool spoken)
{
    return spoken ? words::Card(card) : ShortCard(card);
}

} // namespace

QString OneCardText(const odds::Hand &hand, const std::vector<odds::CardChange> &changes, bool spoken)
{
    if (changes.empty())
        return QCoreApplication::translate("AnyHand", "No single card changes this: your hold is never the best one card away");
    QStringList named;
    for (std::size_t i = 0; i < changes.size() && i < 3; ++i)
        //: %1 the card that would stand in the deal, %2 the card it replaces.
        named << QCoreApplication::translate("AnyHand", "%1 in place of %2").arg(Named(changes[i].card, spoken), Named(hand[std::size_t(changes[i].position)], spoken));
    QString text = QCoreApplication::translate("AnyHand", "Your hold would be the best with %1").arg(named.join(QCoreApplication::translate("AnyHand", ", ")));
    // With 8 changes the first three are named and "and 5 more" follows.
    if (changes.size() > 3)
        //: After the three changes named: how many more there are.
        text += QCoreApplication::translate("AnyHand", ", and %1 more").arg(changes.size() - 3);
    return text;
}

std::vector<odds::CardChange> OneCardChanges(const odds::Hand &hand, unsigned held)
{
    return odds::ChangesMakingBest(hand, held, Rules());
}

} // namespace trainer
