#include "Unit1.h"

#include <QApplication>
#include <QFont>
#include <QLayout>
#include <QShortcut>

#include <ctime>

#include "Advisor.h"
#include "Application.h"
#include "Controls.h"
#include "Fonts.h"
#include "Help.h"
#include "NumberText.h"
#include "Random.h"
#include "Unit2.h"
#include "Ver.h"

TForm1 *Form1 = nullptr;

namespace {

const QString RecordFileName = QStringLiteral("Poker.sav");
const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setFont(FormFont());
    setupUi(this);
    OpenDialog1 = new TOpenDialog(this, "OpenDialog1", RecordFileName);
    SaveDialog1 = new TSaveDialog(this, "SaveDialog1", RecordFileName);

    for (int i = 0; i < HandSize; ++i) {
        CardLabel(i)->setFont(FormFont());
        SetFontColor(CardLabel(i), Black);
    }
    lblStatus->setFont(PixelFont(QStringLiteral("ＭＳ 明朝"), 12));
    SetFontColor(lblStatus, Red);
    btnOK->setFont(PixelFont(QStringLiteral("Times New Roman"), 15, true));
    SetFontColor(btnOK, Red);

    // The labels that size themselves to their text keep their top-left corner.
    for (QLabel *label : {Label9, Label10, Label11, Label12, Label13, Label14, Label15, Label16, Label17,
                          Label18, Label19})
        label->adjustSize();
    FitLabelHeights(this);

    // The client area is the table's fixed size; the frame cannot resize it.
    centralWidget()->setFixedSize(632, 434);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    const auto onPress = [this](QAbstractButton *button, void (TForm1::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] { Press(handler); });
    };
    onPress(btnBet, &TForm1::btnBetClick);
    onPress(btnMaxBet, &TForm1::btnMaxBetClick);
    onPress(btnCancel, &TForm1::btnCancelClick);
    onPress(btnDraw, &TForm1::btnDrawClick);
    onPress(btnOK, &TForm1::btnOKClick);

    OnClick(G_RESULT, this, &TForm1::G_RESULTClick);
    OnClick(G_ADVISOR, this, &TForm1::G_ADVISORClick);
    OnClick(G_EXIT, this, &TForm1::G_EXITClick);
    OnClick(M_ABOUT, this, &TForm1::M_ABOUTClick);

    // A click on a card, or its key 1 to 5, presses that position's hold button; while the
    // button is disabled that does nothing, so both work only in the holding phase.
    void (TForm1::*const holdClicks[HandSize])() = {&TForm1::btnHeld1Click, &TForm1::btnHeld2Click,
                                                    &TForm1::btnHeld3Click, &TForm1::btnHeld4Click,
                                                    &TForm1::btnHeld5Click};
    for (int i = 0; i < HandSize; ++i) {
        QPushButton *hold = HoldButton(i);
        onPress(hold, holdClicks[i]);
        connect(CardImage(i), &TImage::clicked, hold, &QAbstractButton::click);
        auto *key = new QShortcut(QKeySequence(Qt::Key_1 + i), this);
        connect(key, &QShortcut::activated, hold, &QAbstractButton::click);
        hold->setToolTip(QStringLiteral("Key %1").arg(i + 1));
    }
    // The handbook: a key of the table's, not a menu item, so the menus stay the game's own.
    // One key for every window of the game: in the Advisor it opens the entry for its page.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this, nullptr, nullptr, Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, [this] {
        QWidget *active = QApplication::activeWindow();
        if (QApplication::activeModalWidget() || qobject_cast<THelp *>(active))
            return;
        if (Advisor && active == Advisor)
            Advisor->ShowHelp();
        else
            OpenHelp(this);
    });

    FormCreate();
}

TImage *TForm1::CardImage(int position) const
{
    TImage *const images[HandSize] = {Image1, Image2, Image3, Image4, Image5};
    return images[position];
}

QLabel *TForm1::CardLabel(int position) const
{
    QLabel *const labels[HandSize] = {lblCard1, lblCard2, lblCard3, lblCard4, lblCard5};
    return labels[position];
}

QPushButton *TForm1::HoldButton(int position) const
{
    QPushButton *const buttons[HandSize] = {btnHeld1, btnHeld2, btnHeld3, btnHeld4, btnHeld5};
    return buttons[position];
}

QLabel *TForm1::PayoutLabel(int category) const
{
    QLabel *const labels[Categories] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8};
    return labels[category];
}

void TForm1::FormCreate()
{
    for (TCard &card : Hand)
        card = TCard();
    // A missing card back is reported, but the table still gets ready and the record is
    // still read: otherwise the next OK would overwrite the saved record with a fresh one.
    Application.Run([this] { ShowCards(true); });
    SeedRandom(std::uint32_t(std::time(nullptr)));
    ShowStatus(PromptText[PromptBet]);
    FirstDeal = true;
    ShowPayouts(0);
    LoadRecord();
}

void TForm1::G_EXITClick()
{
    close();
}

void TForm1::G_RESULTClick()
{
    Form2->SetWin(WinCount);
    Form2->SetLose(LoseCount);
    for (int k = 0; k < Categories; ++k)
        Form2->SetHandCount(k, HandCount[k]);
    Form2->ShowHandCounts();
    Form2->exec();
}

void TForm1::G_ADVISORClick()
{
    if (!Advisor) {
        Advisor = new TAdvisor(this);
        // Its keys 1 to 5 press this table's hold buttons, as the keys do here.
        connect(Advisor, &TAdvisor::TableKey, this, [this](int position) { HoldButton(position)->click(); });
    }
    Advisor->Open(trainer::OddsHand(Hand), trainer::HeldPositions(Hand), btnOK->isEnabled() ? TableMoment::Judged
                        : FirstDeal        ? TableMoment::BetweenHands
                                           : TableMoment::Holding);
}

void TForm1::M_ABOUTClick()
{
    AboutBox->exec();
}

void TForm1::ShowPayouts(int bet)
{
    for (int k = 0; k < Categories; ++k)
        PayoutLabel(k)->setText(bet <= 0 ? QStringLiteral("-") : IntToStr(bet * Payout[k]));
}

void TForm1::ShowCards(bool back)
{
    for (int i = 0; i < HandSize; ++i) {
        CardImage(i)->LoadFromFile(back ? QString::fromLatin1(CardBackFileName)
                                        : QString::fromStdString(Hand[i].GetFileName()));
        // Named only once the picture shows, so a picture that fails keeps its old name too.
        CardImage(i)->setAccessibleName(back ? CardBackName : CardName(Hand[i]));
        DescribeHold(i, !back && Hand[i].IsHold());
    }
}

void TForm1::SetHoldControls(bool lock)
{
    for (int i = 0; i < HandSize; ++i) {
        HoldButton(i)->setEnabled(!lock);
        CardLabel(i)->setEnabled(!lock);
        if (lock)
            ShowHold(i, false);
    }
}

void TForm1::ShowHold(int position, bool held)
{
    SetFontColor(CardLabel(position), held ? Red : Black);
    CardLabel(position)->setText(held ? QStringLiteral("Hold") : QStringLiteral("Change"));
    HoldButton(position)->setText(held ? QStringLiteral("Change") : QStringLiteral("Hold"));
    DescribeHold(position, held);
}

void TForm1::DescribeHold(int position, bool held)
{
    HoldButton(position)->setAccessibleDescription(QStringLiteral("Card %1: %2%3. Key %1")
                                                       .arg(position + 1)
                                                       .arg(CardImage(position)->accessibleName(),
                                                            held ? QStringLiteral(", held") : QString()));
}

void TForm1::ShowStatus(const QString &text)
{
    lblStatus->setText(text);
    btnOK->setAccessibleDescription(text);
}

void TForm1::Press(void (TForm1::*handler)())
{
    Pressing = true;
    Application.Run([&] { (this->*handler)(); });
    Pressing = false;
    if (std::exchange(FocusLost, false))
        NextControl()->setFocus();
}

bool TForm1::focusNextPrevChild(bool next)
{
    // Qt hands the focus of a control being disabled to whatever comes next in the tab
    // order. The press that disabled it knows better: the focus waits until the press is
    // done, then goes to the control the player needs next.
    if (const QWidget *focused = focusWidget(); focused && !focused->isEnabled()) {
        if (Pressing)
            FocusLost = true;
        else
            NextControl()->setFocus();
        return true;
    }
    return QMainWindow::focusNextPrevChild(next);
}

QWidget *TForm1::NextControl() const
{
    if (btnOK->isEnabled())
        return btnOK; // a judged hand waits for OK
    if (btnDraw->isEnabled() && !btnBet->isEnabled())
        return btnDraw; // a full bet waits for the deal, dealt cards for the draw
    return btnBet;
}

void TForm1::ShowBet()
{
    lblBet->setText(IntToStr(Bet));
    btnBet->setEnabled(Bet < BetLimit);
    btnMaxBet->setEnabled(Bet < BetLimit);
    btnDraw->setEnabled(Bet > 0);
    btnCancel->setEnabled(Bet > 0);
    ShowPayouts(Bet);
}

void TForm1::btnBetClick()
{
    RaiseBet();
    ShowBet();
    ShowStatus(PromptText[PromptRaise]);
}

void TForm1::btnMaxBetClick()
{
    SetMaxBet();
    ShowBet();
    ShowStatus(PromptText[PromptDeal]);
}

void TForm1::btnCancelClick()
{
    CancelBet();
    ShowBet();
    ShowStatus(PromptText[PromptBet]);
}

void TForm1::btnDrawClick()
{
    // The Advisor may ask first about a costly hold; declined, the press ends with nothing done.
    if (!FirstDeal && Advisor && !Advisor->DrawAnyway(trainer::OddsHand(Hand), trainer::HeldPositions(Hand), Bet))
        return;
    if (FirstDeal) {
        StartHand();
        btnCancel->setEnabled(false);
        btnBet->setEnabled(false);
        btnMaxBet->setEnabled(false);
        SetHoldControls(false);
        ShowStatus(PromptText[PromptHold]);
        G_RESULT->setEnabled(false);
    }

    // A picture that fails to show ends the press here: the hand stays where it was.
    DrawCards();
    ShowCards(false);

    if (FirstDeal) {
        FirstDeal = false;
        if (Advisor)
            Advisor->HandDealt(trainer::OddsHand(Hand), trainer::HeldPositions(Hand));
    } else {
        SetHoldControls(true);
        EndHand();
        btnDraw->setEnabled(false);
        JudgeHand();
        btnOK->setEnabled(true);
        if (Advisor)
            Advisor->HandJudged(trainer::OddsHand(Hand), trainer::HeldPositions(Hand), Bet);
    }
}

void TForm1::HoldClick(int position)
{
    ShowHold(position, ToggleHold(position));
    if (Advisor)
        Advisor->HoldChanged(trainer::HeldPositions(Hand));
}

void TForm1::btnOKClick()
{
    btnBet->setEnabled(true);
    btnMaxBet->setEnabled(true);
    ShowCards(true);
    CancelBet();
    ShowBet();
    btnOK->setEnabled(false);
    ShowStatus(PromptText[PromptBet]);
    SaveRecord();
    G_RESULT->setEnabled(true);
    if (Advisor)
        Advisor->HandClosed();
}

void TForm1::JudgeHand()
{
    ShowStatus(ResultText[SettleHand()]);
    lblScore->setText(IntToStr(Score));
}

void TForm1::ClearRecord()
{
    SetRecord(FreshRecord());
    lblScore->setText(IntToStr(Score));
}

void TForm1::LoadRecord()
{
    try {
        const std::optional<RecordData> record = ReadRecordFile(OpenDialog1->FileName);
        if (!record) {
            ClearRecord();
            return;
        }
        SetRecord(*record);
        lblScore->setText(IntToStr(Score));
    } catch (const std::exception &) {
        ClearRecord();
    }
}

void TForm1::SaveRecord()
{
    WriteRecordFile(SaveDialog1->FileName, CurrentRecord());
}
