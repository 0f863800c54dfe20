#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

#include "History.h"
#include "ui_MistakesPage.h"

// The Advisor's page of mistakes: the hands whose hold was not the best, the last ones of every
// run kept, newest first, under a heading for each run with the day and time it started; or
// this run's only. Selecting one asks for that hand to be shown again.
class TMistakesPage : public QWidget, public Ui::TMistakesPage {
    Q_OBJECT

public:
    explicit TMistakesPage(QWidget *parent = nullptr);

    // The mistakes kept (oldest first) and the start of this run.
    void ShowMistakes(const std::vector<history::MistakeEntry> &mistakes, std::int64_t thisRun);
    // No row selected, so that selecting any row asks again.
    void Unselect();

signals:
    // The mistake selected, by its place among those kept (oldest first).
    void Chosen(int kept);

private:
    void Fill();

    std::vector<history::MistakeEntry> Kept;
    std::int64_t ThisRun = 0;
};
