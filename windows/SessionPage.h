#pragma once

#include <QThreadPool>
#include <QWidget>

#include "ForecastPlot.h"
#include "SessionPlot.h"
#include "Trainer.h"
#include "ui_SessionPage.h"

// The Advisor's page of the session: the plot and one line of words with its exact figures;
// under them what to expect of the next hands played the best way, worked out on a thread of
// its own so that the window never waits for it.
class TSessionPage : public QWidget, public Ui::TSessionPage {
    Q_OBJECT

public:
    explicit TSessionPage(QWidget *parent = nullptr);
    ~TSessionPage() override;

    void ShowCourse(const trainer::Session &session);
    // The bet of the hand just played: the forecast's bet follows it until the player sets one.
    void BetPlaced(int bet);

signals:
    // The forecast for the controls as they stand is shown.
    void Expected();

private:
    void Expect();

    QThreadPool Worker;
    int Asked = 0;         // forecasts asked for; only the last one asked is shown
    bool BetChosen = false; // the player set the bet on this page
    bool SettingBet = false;
};
