#pragma once

#include <QShowEvent>
#include <QWidget>

#include "Odds.h"
#include "ui_StrategyPage.h"

// The Advisor's chart page: this machine's strategy chart, numbered, with what it returns
// played literally. While a hand is held, the line that decides it is marked and in view.
class TStrategyPage : public QWidget, public Ui::TStrategyPage {
    Q_OBJECT

public:
    explicit TStrategyPage(QWidget *parent = nullptr);

    // Marks the line that decides the deal (the mark before it goes).
    void Mark(const odds::Hand &hand);
    void Unmark();
    // The marked line counted from 0, or -1.
    int Marked() const { return MarkedLine; }
    // The help's entry for the words of the selected line (else the marked one): "open",
    // "penalty-card" … (anchors of the help's page on the chart's words).
    QString HelpAnchor() const;

protected:
    // A list scrolled while its page was hidden has no height to centre in: again when shown.
    void showEvent(QShowEvent *event) override;

private:
    void ShowMarked();

    int MarkedLine = -1;
};
