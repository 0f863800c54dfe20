#include "PracticeCards.h"

#include <QStringList>

#include "Words.h"

TPracticeCards::TPracticeCards(QWidget *parent) : TCardStrip(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Practice deal"));
    // Cards as dealt at the table, a pick marked as the table marks a hold: the game's own word.
    SetDealtLook(QStringLiteral("Hold"));
}

void TPracticeCards::Show(const odds::Hand &hand, unsigned held, bool open)
{
    HeldNow = held;
    Open = open;
    SetHand(hand, held);
    QStringList cards;
    for (int i = 0; i < 5; ++i)
        cards << tr("Card %1: %2%3")
                     .arg(i + 1)
                     .arg(words::Card(hand[std::size_t(i)]),
                          held & (1u << i) ? tr(", held") : QString());
    setAccessibleName(cards.join(QStringLiteral(". ")));
}

void TPracticeCards::mousePressEvent(QMouseEvent *event)
{
    const int position = CardAt(event->position().toPoint());
    if (Open && event->button() == Qt::LeftButton && position >= 0)
        emit Toggled(position);
    TCardStrip::mousePressEvent(event);
}

void TPracticeCards::keyPressEvent(QKeyEvent *event)
{
    if (Open && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit CheckAsked();
        return;
    }
    TCardStrip::keyPressEvent(event);
}
