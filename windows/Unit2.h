#pragma once

#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "HandJudge.h"
#include "ModalForm.h"
#include "ui_Unit2.h"

// The results window: the record as it was handed over when the window opened, with the
// win ratio, and the button that starts a fresh record. It never touches the save file.
class TForm2 : public TModalForm, public Ui::TForm2 {
    Q_OBJECT

public:
    // `clearRecord` starts a fresh record wherever the game keeps it; Clear calls it first, and
    // an error it raises ends Clear there and reaches the error box.
    explicit TForm2(std::function<void()> clearRecord, QWidget *parent = nullptr);

    std::int32_t Wins = 0;
    std::int32_t Losses = 0;
    float Ratio = 0;
    std::int32_t HandCounts[Categories] = {};

    void SetWin(int wins);
    // Shows the ratio too, from the wins set before.
    void SetLose(int losses);
    void SetHandCount(int category, int count);
    void ShowHandCounts();

    void Button1Click();
    void Button2Click();

    // The count label of a category, 0..7.
    QLabel *CountLabel(int category) const;

private:
    std::function<void()> ClearRecord;
};

extern TForm2 *Form2;
