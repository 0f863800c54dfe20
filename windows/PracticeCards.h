#pragma once

#include <QKeyEvent>
#include <QMouseEvent>

#include "CardStrip.h"

// The five cards of a practice deal, large: a click on a card, or its key 1 to 5 while the
// page has the focus, holds it or lets it go; Enter asks for the verdict. Its accessible name
// names each card in the Advisor's words ("Card 1: Queen of Hearts, held").
class TPracticeCards : public TCardStrip {
    Q_OBJECT

public:
    explicit TPracticeCards(QWidget *parent = nullptr);

    // The deal with its hold; `open` while it can still be changed.
    void Show(const odds::Hand &hand, unsigned held, bool open);
    unsigned Held() const { return HeldNow; }

signals:
    void Toggled(int position);
    void CheckAsked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    unsigned HeldNow = 0;
    bool Open = false;
};
