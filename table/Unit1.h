#pragma once

#include <QMainWindow>
#include <QObject>
#include <QString>

#include "Game.h"
#include "ui_Unit1.h"

class TAdvisor;

// A file dialog that is never opened: it only holds the save file's name.
class TFileNameHolder : public QObject {
public:
    TFileNameHolder(QObject *owner, const char *name, QString fileName) : QObject(owner), FileName(std::move(fileName))
    {
        setObjectName(QString::fromLatin1(name));
    }
    QString FileName;
};
using TOpenDialog = TFileNameHolder;
using TSaveDialog = TFileNameHolder;

// The main window: the table with its payout column, five cards, the bet and the score.
class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    TOpenDialog *OpenDialog1;
    TSaveDialog *SaveDialog1;
    // Made when the player first opens it; told of every step of a hand from then on.
    TAdvisor *Advisor = nullptr;

    void FormCreate();
    void G_EXITClick();
    void G_RESULTClick();
    void G_ADVISORClick();
    void M_ABOUTClick();
    void btnBetClick();
    void btnMaxBetClick();
    void btnCancelClick();
    void btnDrawClick();
    void btnHeld1Click() { HoldClick(0); }
    void btnHeld2Click() { HoldClick(1); }
    void btnHeld3Click() { HoldClick(2); }
    void btnHeld4Click() { HoldClick(3); }
    void btnHeld5Click() { HoldClick(4); }
    void btnOKClick();

    void ShowPayouts(int bet);
    void ShowCards(bool back);
    void SetHoldControls(bool lock);
    void JudgeHand();
    void ClearRecord();

    // The controls of one hand position, by position 0..4.
    TImage *CardImage(int position) const;
    QLabel *CardLabel(int position) const;
    QPushButton *HoldButton(int position) const;
    QLabel *PayoutLabel(int category) const;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    // Runs the handler of a button press through the application's runner, then passes the
    // focus on if the press disabled the control that had it.
    void Press(void (TForm1::*handler)());
    // The control the player needs next in the present phase of the hand.
    QWidget *NextControl() const;
    void HoldClick(int position);
    // The status line; OK describes itself with it, so the judged hand is read out with OK.
    void ShowStatus(const QString &text);
    // The stake, the payout column and the buttons that change the stake.
    void ShowBet();
    // One position's hold: the label under the card and the caption of its button.
    void ShowHold(int position, bool held);
    // A hold button's description for assistive technology: the position, the card shown there
    // and whether it is held, and the key that presses the button.
    void DescribeHold(int position, bool held);
    void LoadRecord();
    void SaveRecord();

    bool Pressing = false;
    bool FocusLost = false;
};

extern TForm1 *Form1;
