/*
 * Lays out 52 checkable buttons, reports a click with its card, and checks the cards SetChosen is
 * given. A click flips its own button first, so SetChosen has to follow if the hand does not
 * change to match.
 */
#include "CardPicker.h"

#include <QGridLayout>

#include "AnyHand.h"
#include "Words.h"

TCardPicker::TCardPicker(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(tr("Cards to pick"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 1; number <= 13; ++number) {
            const odds::Card card{suit, number};
            auto *button = new QToolButton(this);
            button->setText(trainer::ShortCard(card));
            button->setAccessibleName(words::Card(card));
            button->setCheckable(true);
            button->setAutoRaise(true);
            // Hearts and diamonds red, as on the cards.
            if (suit == 1 || suit == 3)
                button->setStyleSheet(QStringLiteral("QToolButton { color: #c00000; }"));
            connect(button, &QToolButton::clicked, this, [this, card] { emit Clicked(card); });
            grid->addWidget(button, suit, number - 1);
            Buttons.push_back(button);
        }
}

void TCardPicker::SetChosen(const std::vector<odds::Card> &cards)
{
    // Buttons were added suit by suit, the order Button() counts on too: k = 27 is suit 2, number
    // 2. setChecked does not emit clicked, so this never comes back as a pick.
    for (int k = 0; k < 52; ++k) {
        const odds::Card card{k / 13, k % 13 + 1};
        Buttons[std::size_t(k)]->setChecked(std::find(cards.begin(), cards.end(), card) != cards.end());
    }
}
