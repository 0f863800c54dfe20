#pragma once

#include <QThreadPool>
#include <QWidget>

#include <vector>

#include "History.h"
#include "Practice.h"
#include "ui_ProgressPage.h"

// The Advisor's page of progress across runs: a plot of the points given away per 100 units
// bet and of the share of hands played the best way, run by run, the same in a line of words,
// and the chart lines that have cost the player most at the table and in practice. Before any
// run is kept it says so; where the history cannot be kept, or was damaged, it says that too.
// Under the plot, the machine's return played as the player plays, once the chart's shares of
// deals are measured (on a thread of their own, at the page's making).
class TProgressPage : public QWidget, public Ui::TProgressPage {
    Q_OBJECT

public:
    explicit TProgressPage(QWidget *parent = nullptr);
    ~TProgressPage() override;

    void ShowHistory(const history::History &kept, const practice::Record &practice);
    // One line on how the history is kept: nothing where all is well.
    void ShowKeeping(history::Keeping keeping, const QString &keptAside, kept::Trouble trouble = kept::Trouble::None);

signals:
    // The projection is shown for the history last handed over.
    void Projected();

private:
    void ShowProjection();

    QThreadPool Worker;
    bool SharesMeasured = false;
    history::History Lines; // the history's chart lines, for the projection
};
