#pragma once

#include <QMainWindow>
#include <QObject>
#include <QString>

#include <cstdint>

#include "Card.h"
#include "HandJudge.h"
#include "Record.h"
#include "Trump.h"
#include "ui_Unit1.h"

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

    void FormCreate();
    void G_EXITClick();
    void G_RESULTClick();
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

private:
    void HoldClick(int position);
    void LoadRecord();
    void SaveRecord();
};

// Program-wide state of the table, GUI thread only.
constexpr int HandSize = 5;
constexpr int Categories = 8;

extern Trump Deck;
extern TCard Hand[HandSize];
extern int Bet;
extern bool FirstDeal;
extern std::int32_t Score;
extern std::int32_t WinCount;
extern std::int32_t LoseCount;
extern std::int32_t HandCount[Categories];
extern const int Payout[Categories];
extern const QString PromptText[4];
extern const QString ResultText[Categories + 1];

extern TForm1 *Form1;

// Every picture the table reads: the card back first, then the 52 faces in deck order.
QStringList PictureFileNames();

// The record as the save file holds it: Score, WinCount, LoseCount, then HandCount.
RecordData CurrentRecord();
