#pragma once

#include <QToolButton>
#include <QWidget>

#include <vector>

#include "Odds.h"

// The 52 cards to pick a hand with the mouse: a row for each suit, the ace to the king; a
// click on a card sets the next card of the hand, a click on a card already in it takes it out.
class TCardPicker : public QWidget {
    Q_OBJECT

public:
    explicit TCardPicker(QWidget *parent = nullptr);

    // The cards now in the hand, checked.
    void SetChosen(const std::vector<odds::Card> &cards);
    QToolButton *Button(const odds::Card &card) const { return Buttons[std::size_t(card.suit * 13 + card.number - 1)]; }

signals:
    void Clicked(odds::Card card);

private:
    std::vector<QToolButton *> Buttons;
};
