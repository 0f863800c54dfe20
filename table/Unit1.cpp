#include "Unit1.h"

#include <QFont>
#include <QLayout>
#include <QShortcut>

#include <ctime>

#include "Application.h"
#include "Controls.h"
#include "Fonts.h"
#include "NumberText.h"
#include "Random.h"
#include "Record.h"
#include "Unit2.h"
#include "Ver.h"

Trump Deck;
TCard Hand[HandSize];
int Bet = 0;
bool FirstDeal = false;
std::int32_t Score = 30;
std::int32_t WinCount = 0;
std::int32_t LoseCount = 0;
std::int32_t HandCount[Categories] = {};
const int Payout[Categories] = {99, 50, 30, 20, 10, 8, 5, 2};

const QString PromptText[4] = {
    QStringLiteral("ベットして下さい"),
    QStringLiteral("さらにベットまたは配るを押してください"),
    QStringLiteral("配るを押してください"),
    QStringLiteral("change/hold を選び、配るを押してください"),
};

const QString ResultText[Categories + 1] = {
    QStringLiteral("Royal Straight Flash. OK を押してください"),
    QStringLiteral("Straight Flash. OK を押してください"),
    QStringLiteral("Four Card. OK を押してください"),
    QStringLiteral("Full House. OK を押してください"),
    QStringLiteral("Flash. OK を押してください"),
    QStringLiteral("Straight. OK を押してください"),
    QStringLiteral("Three Card. OK を押してください"),
    QStringLiteral("Two Pair. OK を押してください"),
    QStringLiteral("ドボン. OK を押してください"),
};

TForm1 *Form1 = nullptr;

namespace {

const QString RecordFileName = QStringLiteral("Poker.sav");
const QString CardBack = QStringLiteral("Cover.jpg");
const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

// Counts only an edited save file can push past the 32-bit range; they wrap like the
// machine's own arithmetic instead of overflowing.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b)
{
    return std::int32_t(std::uint32_t(a) + std::uint32_t(b));
}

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

    OnClick(btnBet, this, &TForm1::btnBetClick);
    OnClick(btnMaxBet, this, &TForm1::btnMaxBetClick);
    OnClick(btnCancel, this, &TForm1::btnCancelClick);
    OnClick(btnDraw, this, &TForm1::btnDrawClick);
    OnClick(btnHeld1, this, &TForm1::btnHeld1Click);
    OnClick(btnHeld2, this, &TForm1::btnHeld2Click);
    OnClick(btnHeld3, this, &TForm1::btnHeld3Click);
    OnClick(btnHeld4, this, &TForm1::btnHeld4Click);
    OnClick(btnHeld5, this, &TForm1::btnHeld5Click);
    OnClick(btnOK, this, &TForm1::btnOKClick);
    OnClick(G_RESULT, this, &TForm1::G_RESULTClick);
    OnClick(G_EXIT, this, &TForm1::G_EXITClick);
    OnClick(M_ABOUT, this, &TForm1::M_ABOUTClick);

    // A click on a card, or its key 1 to 5, presses that position's hold button; while the
    // button is disabled that does nothing, so both work only in the holding phase.
    for (int i = 0; i < HandSize; ++i) {
        QPushButton *hold = HoldButton(i);
        connect(CardImage(i), &TImage::clicked, hold, &QAbstractButton::click);
        auto *key = new QShortcut(QKeySequence(Qt::Key_1 + i), this);
        connect(key, &QShortcut::activated, hold, &QAbstractButton::click);
        hold->setToolTip(QStringLiteral("Key %1").arg(i + 1));
    }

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
    lblStatus->setText(PromptText[0]);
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
    for (int i = 0; i < HandSize; ++i)
        CardImage(i)->LoadFromFile(back ? CardBack : QString::fromStdString(Hand[i].GetFileName()));
}

void TForm1::SetHoldControls(bool lock)
{
    for (int i = 0; i < HandSize; ++i) {
        HoldButton(i)->setEnabled(!lock);
        if (lock)
            HoldButton(i)->setText(QStringLiteral("Hold"));
    }
    for (int i = 0; i < HandSize; ++i) {
        CardLabel(i)->setEnabled(!lock);
        if (lock) {
            CardLabel(i)->setText(QStringLiteral("Change"));
            SetFontColor(CardLabel(i), Black);
        }
    }
}

void TForm1::btnBetClick()
{
    ++Bet;
    lblBet->setText(IntToStr(Bet));
    btnDraw->setEnabled(true);
    btnCancel->setEnabled(true);
    if (Bet == 10) {
        btnBet->setEnabled(false);
        btnMaxBet->setEnabled(false);
    }
    ShowPayouts(Bet);
    lblStatus->setText(PromptText[1]);
}

void TForm1::btnMaxBetClick()
{
    Bet = 10;
    lblBet->setText(IntToStr(Bet));
    btnDraw->setEnabled(true);
    btnCancel->setEnabled(true);
    btnBet->setEnabled(false);
    btnMaxBet->setEnabled(false);
    ShowPayouts(10);
    lblStatus->setText(PromptText[2]);
}

void TForm1::btnCancelClick()
{
    Bet = 0;
    lblBet->setText(IntToStr(Bet));
    btnDraw->setEnabled(false);
    btnCancel->setEnabled(false);
    btnBet->setEnabled(true);
    btnMaxBet->setEnabled(true);
    ShowPayouts(0);
    lblStatus->setText(PromptText[0]);
}

void TForm1::btnDrawClick()
{
    if (FirstDeal) {
        for (TCard &card : Hand)
            card.ResetHold();
        btnCancel->setEnabled(false);
        btnBet->setEnabled(false);
        btnMaxBet->setEnabled(false);
        SetHoldControls(false);
        lblStatus->setText(PromptText[3]);
        G_RESULT->setEnabled(false);
        // A new hand draws from the full deck, also after a deal whose pictures failed to show.
        Deck.ClearDealt();
    }

    // Each draw whose pictures failed to show leaves its cards out; before the deck could
    // run dry, only the cards now on the table stay out.
    int wanted = 0;
    for (const TCard &card : Hand)
        wanted += card.IsHold() ? 0 : 1;
    if (FreeCards(Deck) < wanted) {
        Deck.ClearDealt();
        for (const TCard &card : Hand)
            Deck.SetDealt(card.GetSuit(), card.GetNumber() - 1);
    }

    for (TCard &card : Hand)
        if (!card.IsHold())
            DrawCard(card, Deck);
    ShowCards(false);

    if (FirstDeal) {
        FirstDeal = false;
    } else {
        SetHoldControls(true);
        FirstDeal = true;
        Deck.ClearDealt();
        btnDraw->setEnabled(false);
        JudgeHand();
        btnOK->setEnabled(true);
    }
}

void TForm1::HoldClick(int position)
{
    TCard &card = Hand[position];
    if (card.IsHold()) {
        SetFontColor(CardLabel(position), Black);
        CardLabel(position)->setText(QStringLiteral("Change"));
        HoldButton(position)->setText(QStringLiteral("Hold"));
        card.ResetHold();
    } else {
        SetFontColor(CardLabel(position), Red);
        CardLabel(position)->setText(QStringLiteral("Hold"));
        HoldButton(position)->setText(QStringLiteral("Change"));
        card.SetHold();
    }
}

void TForm1::btnOKClick()
{
    btnBet->setEnabled(true);
    btnMaxBet->setEnabled(true);
    ShowCards(true);
    Bet = 0;
    lblBet->setText(IntToStr(Bet));
    btnOK->setEnabled(false);
    lblStatus->setText(PromptText[0]);
    ShowPayouts(0);
    SaveRecord();
    G_RESULT->setEnabled(true);
}

void TForm1::JudgeHand()
{
    std::array<CardFace, HandSize> faces;
    for (int i = 0; i < HandSize; ++i)
        faces[i] = {Hand[i].GetSuit(), Hand[i].GetNumber()};
    const HandCategory category = JudgeCards(faces);

    lblStatus->setText(ResultText[category]);
    if (category != Loss) {
        Score = WrapAdd(Score, Payout[category] * Bet);
        HandCount[category] = WrapAdd(HandCount[category], 1);
        WinCount = WrapAdd(WinCount, 1);
    } else {
        Score = WrapAdd(Score, -Bet);
        LoseCount = WrapAdd(LoseCount, 1);
    }
    lblScore->setText(IntToStr(Score));
}

void TForm1::ClearRecord()
{
    Score = 30;
    WinCount = 0;
    LoseCount = 0;
    for (std::int32_t &count : HandCount)
        count = 0;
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
        Score = (*record)[0];
        WinCount = (*record)[1];
        LoseCount = (*record)[2];
        for (int k = 0; k < Categories; ++k)
            HandCount[k] = (*record)[3 + k];
        lblScore->setText(IntToStr(Score));
    } catch (const std::exception &) {
        ClearRecord();
    }
}

void TForm1::SaveRecord()
{
    WriteRecordFile(SaveDialog1->FileName, CurrentRecord());
}

QStringList PictureFileNames()
{
    QStringList names{CardBack};
    const Trump deck;
    for (int s = 0; s < Trump::Suits; ++s)
        for (int i = 0; i < Trump::Ranks; ++i)
            names << QString::fromStdString(deck.GetFileName(s, i));
    return names;
}

RecordData CurrentRecord()
{
    RecordData record{Score, WinCount, LoseCount};
    std::copy(std::begin(HandCount), std::end(HandCount), record.begin() + 3);
    return record;
}
