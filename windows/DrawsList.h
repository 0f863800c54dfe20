#pragma once

#include <QListWidget>

#include "Odds.h"

// Why a hold is worth what it is, as a compact table: each final hand some of its draws reach,
// best first, with the draws ending in it, their share and what they add to the hold's worth
// per unit of bet, under a row of column titles; or two holds' shares and additions side by side. A list whose items keep a sentence each, so a
// screen reader reads a row as one; the columns are painted from the same figures.
class TDrawsList : public QListWidget {
    Q_OBJECT

public:
    explicit TDrawsList(QWidget *parent = nullptr);

    void ShowHold(const odds::HoldOdds &hold);
    // Two holds side by side: each final hand either reaches, with each hold's share of its
    // draws and what they add per unit.
    void ShowHolds(const odds::HoldOdds &best, const odds::HoldOdds &yours);
    void Clear();

    // As tall as the column titles and a row for every final hand, whichever hold is shown,
    // so that the page does not move as the selection does.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void ShowTitles(const QStringList &titles);
};
