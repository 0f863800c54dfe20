#pragma once

#include <QWidget>

#include "Trainer.h"
#include "ui_MistakesPage.h"

// The Advisor's page of mistakes: every hand of the run whose hold was not the best, newest
// first. Selecting one asks for that hand to be shown again.
class TMistakesPage : public QWidget, public Ui::TMistakesPage {
    Q_OBJECT

public:
    explicit TMistakesPage(QWidget *parent = nullptr);

    // A new mistake, on top.
    void Add(const trainer::JudgedHand &mistake);
    // No row selected, so that selecting any row asks again.
    void Unselect();

signals:
    // The mistake selected, counted from the oldest (0).
    void Chosen(int oldestFirst);
};
