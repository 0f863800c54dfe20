#include "Unit2.h"

#include "Application.h"
#include "Controls.h"
#include "Fonts.h"
#include "NumberText.h"
#include "RatioText.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2(std::function<void()> clearRecord, QWidget *parent)
    : TModalForm(parent), ClearRecord(std::move(clearRecord))
{
    setFont(FormFont());
    setupUi(this);
    // The ordinary sizeable frame, as the main window's child dialog. The client keeps the
    // form's 530 x 311: a 538 x 338 window in the classic sizeable frame (4-pixel borders,
    // 19-pixel caption). Frames here belong to the window manager and are known only once
    // the window is mapped, so the client size is the one we can hold to.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    // The labels that size themselves to their text keep their top-left corner.
    for (QLabel *label : {Label9, Label10, Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18,
                          Label19, Label20})
        label->adjustSize();
    FitLabelHeights(this);

    OnClick(Button1, this, &TForm2::Button1Click);
    OnClick(Button2, this, &TForm2::Button2Click);
}

QLabel *TForm2::CountLabel(int category) const
{
    QLabel *const labels[Categories] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8};
    return labels[category];
}

void TForm2::SetWin(int wins)
{
    Wins = wins;
    lblWin->setText(IntToStr(Wins));
}

void TForm2::SetLose(int losses)
{
    Losses = losses;
    lblLost->setText(IntToStr(Losses));
    lblRatio->setText(RatioText(Wins, Losses, LocaleDecimalSeparator(), Ratio));
}

void TForm2::SetHandCount(int category, int count)
{
    HandCounts[category] = count;
}

void TForm2::ShowHandCounts()
{
    for (int k = 0; k < Categories; ++k)
        CountLabel(k)->setText(IntToStr(HandCounts[k]));
}

void TForm2::Button1Click()
{
    close();
}

void TForm2::Button2Click()
{
    ClearRecord();
    SetWin(0);
    SetLose(0);
    for (std::int32_t &count : HandCounts)
        count = 0;
    ShowHandCounts();
}
