#include "HoldsPage.h"

#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>

#include "AnyHand.h"
#include "Controls.h"
#include "OddsInput.h"
#include "Strategy.h"
#include "TronvaleChart.h"

THoldsPage::THoldsPage(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFocusProxy(lstHolds);
    lstHolds->setItemDelegate(new TStripDelegate(lstHolds));
    lstHolds->setToolTip(tr("Each hold as the cards it keeps, raised and framed, and its worth per unit of bet. "
                            "The best hold has a gold mark; yours a dashed frame."));
    stripYours->hide();
    stripHand->hide();
    pickCards->hide();
    SetAsked(false);
    lblChartLine->hide();
    // The page holds still as hands come and go: what shows only now and then keeps its room
    // when hidden, and the lines of words keep room for two lines, so the lists never change
    // height between a deal, its draw and the next.
    KeepRoomWhenHidden({lblAnyHandTrouble, lblChartLine, lblOneCard});
    for (QLabel *words : {lblAnyHandTrouble, lblChartLine, lblDrawsSum})
        words->setMinimumHeight(words->fontMetrics().lineSpacing());
    // The cards beside "Your hold" and "This hand" come and go; their rows are always as tall
    // as the cards.
    for (QLabel *words : {lblYourHold, lblHand})
        words->setMinimumHeight(std::max(2 * words->fontMetrics().lineSpacing(), stripHand->sizeHint().height()));
    lblOneCard->setMinimumHeight(2 * lblOneCard->fontMetrics().lineSpacing());
    // Room for six of the draws' rows at the least (it scrolls for more), so the page fits a
    // small screen.
    lstDraws->setMinimumHeight(6 * (fontMetrics().height() + 2) + 2 * lstDraws->frameWidth());
    btnPick->setAccessibleDescription(tr("Shows the 52 cards: a click sets the next card of the hand"));
    connect(btnShow, &QPushButton::clicked, this, &THoldsPage::AskFromField);
    connect(edtAnyHand, &QLineEdit::returnPressed, this, &THoldsPage::AskFromField);
    connect(edtAnyHand, &QLineEdit::textEdited, this, &THoldsPage::ShowPicked);
    connect(btnPick, &QPushButton::toggled, pickCards, &QWidget::setVisible);
    connect(pickCards, &TCardPicker::Clicked, this, &THoldsPage::PickCard);
    connect(btnBack, &QPushButton::clicked, this, [this] {
        // The button goes off once the deal is back: the focus goes to the list first.
        lstHolds->setFocus();
        emit BackToDeal();
    });
    connect(lstHolds, &QListWidget::currentRowChanged, this, &THoldsPage::ShowDrawsAt);
    // Best play's return ships with this machine's chart, worked out exactly when it was made.
    lblReturn->setText(tr("Best play returns %1 % of the stake")
                           .arg(QString::fromStdString((TronvaleChart().best * 100).Decimal(2))));
}

void THoldsPage::ShowDeal(const trainer::Deal &deal, unsigned held, bool hidden)
{
    MarkPast(false);
    SetAsked(false);
    lblOneCard->Clear();
    Hidden = hidden;
    if (hidden) {
        // Not even the holds' order: the list, the draws and the chart line say only when.
        Shown.reset();
        {
            const QSignalBlocker quiet(lstHolds);
            lstHolds->clear();
            auto *item = new QListWidgetItem(tr("Shown after the draw"), lstHolds);
            item->setFlags(Qt::ItemIsEnabled);
        }
        lstDraws->Clear();
        lblDrawsSum->setText(tr("Shown after the draw"));
        lblChartLine->setText(tr("Chart line: shown after the draw"));
        lblChartLine->show();
        ShowYourHold(deal, held);
        return;
    }
    Shown = deal;
    const odds::Chart &chart = TronvaleChart().chart;
    lblChartLine->setText(trainer::ChartLineCaption(chart, odds::Decide(chart, deal.hand).line));
    lblChartLine->show();
    {
        const QSignalBlocker quiet(lstHolds);
        lstHolds->clear();
        const std::vector<bool> equal = trainer::EqualToAbove(deal.holds);
        for (std::size_t i = 0; i < deal.holds.size(); ++i) {
            const odds::HoldOdds &hold = deal.holds[i];
            // The item's text is what a screen reader reads; the row draws it as cards. Every
            // hold worth the best hold's worth has the best's mark; "=" says a row is worth
            // exactly what the row above is.
            auto *item = new QListWidgetItem(trainer::HoldText(deal.hand, hold, equal[i]), lstHolds);
            const QString figure = QString::fromStdString(hold.Expectation().Decimal(4, true));
            strip::SetRow(item, {deal.hand, {hold.held}, {}, equal[i] ? QStringLiteral("= ") + figure : figure,
                                 hold.Expectation() == deal.Best().Expectation(), hold.held == held});
        }
    }
    SelectHold(deal.Best().held);
    ShowYourHold(deal, held);
}

void THoldsPage::SelectHold(unsigned held)
{
    if (!Shown)
        return;
    for (int i = 0; i < lstHolds->count(); ++i)
        if (lstHolds->item(i)->data(strip::RowRole).value<strip::Row>().holds.front() == held) {
            // Setting the row that is already current emits no signal, so the draws are then
            // refreshed by a direct call.
            if (lstHolds->currentRow() == i)
                ShowDrawsAt(i);
            else
                lstHolds->setCurrentRow(i);
            return;
        }
}

void THoldsPage::ShowDrawsAt(int row)
{
    if (!Shown || row < 0 || row >= int(Shown->holds.size()))
        return;
    const odds::HoldOdds &hold = Shown->holds[std::size_t(row)];
    lstDraws->ShowHold(hold);
    lblDrawsSum->setText(trainer::DrawsSumText(hold));
}

void THoldsPage::ShowYourHold(const trainer::Deal &deal, unsigned held)
{
    const QString text = Hidden ? trainer::HoldPhrase(deal.hand, held) : trainer::HoldText(deal.hand, deal.Odds(held));
    lblYourHold->setText(text);
    ShowStrip(stripYours, deal.hand, held, text);
    for (int i = 0; i < lstHolds->count(); ++i) {
        QListWidgetItem *item = lstHolds->item(i);
        if (!item->data(strip::RowRole).isValid())
            continue; // the line saying the holds come after the draw
        auto row = item->data(strip::RowRole).value<strip::Row>();
        if (row.yours != (row.holds.front() == held)) {
            row.yours = !row.yours;
            strip::SetRow(item, row);
        }
    }
}

void THoldsPage::ShowPastDeal(const trainer::Deal &deal, unsigned held, const QString &mistake)
{
    ShowDeal(deal, held);
    SelectHold(held);
    MarkPast(true);
    ShowHand(deal.hand, held, tr("Past hand: %1").arg(mistake));
    SetAsked(false);
    btnBack->setEnabled(true);
    ShowOneCard(deal.hand, held);
}

void THoldsPage::ShowAsked(const trainer::Deal &deal, const QString &text)
{
    ShowDeal(deal, deal.Best().held);
    SetAsked(true);
    lblHoldsTitle->setText(tr("Best holds of the hand asked:"));
    lstHolds->setAccessibleName(tr("Best holds of the hand asked"));
    lblYourHold->setText(QStringLiteral("-"));
    stripYours->hide();
    ShowHand(deal.hand, deal.Best().held, text);
}

void THoldsPage::AskFromField()
{
    const trainer::AskedHand asked = trainer::ReadHand(edtAnyHand->text());
    ShowPicked();
    if (!asked.hand) {
        // Nothing of an earlier hand stays up beside the complaint.
        Clear(QStringLiteral("-"));
        SetAsked(true);
        lblAnyHandTrouble->setText(asked.trouble);
        lblAnyHandTrouble->show();
        edtAnyHand->setAccessibleDescription(asked.trouble);
        return;
    }
    ShowAsked(trainer::Analyse(*asked.hand), tr("Asked: %1").arg(trainer::HandName(*asked.hand)));
}

void THoldsPage::ShowOneCard(const odds::Hand &hand, unsigned held)
{
    lblOneCard->ShowFor(hand, held);
}

std::vector<odds::Card> THoldsPage::CardsInField() const
{
    std::vector<odds::Card> cards;
    for (const QString &word : edtAnyHand->text().split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        try {
            const odds::Card card = odds::input::ParseCard(word.toStdString());
            if (std::find(cards.begin(), cards.end(), card) == cards.end())
                cards.push_back(card);
        } catch (const odds::input::BadInput &) {
        }
    }
    return cards;
}

void THoldsPage::PickCard(const odds::Card &card)
{
    std::vector<odds::Card> cards = CardsInField();
    const auto at = std::find(cards.begin(), cards.end(), card);
    if (at != cards.end())
        cards.erase(at);
    else if (cards.size() >= 5)
        cards = {card}; // a sixth starts a new hand
    else
        cards.push_back(card);
    QStringList codes;
    for (const odds::Card &c : cards)
        codes << trainer::CardCode(c);
    edtAnyHand->setText(codes.join(QLatin1Char(' ')));
    ShowPicked();
    if (cards.size() == 5)
        AskFromField();
}

void THoldsPage::ShowPicked()
{
    pickCards->SetChosen(CardsInField());
}

void THoldsPage::SetAsked(bool asked)
{
    Asked = asked;
    if (!asked) {
        lblAnyHandTrouble->hide();
        lblAnyHandTrouble->clear();
        edtAnyHand->setAccessibleDescription(tr("Five cards, such as AS 10h qd 5C 5s; Enter shows them"));
    }
    if (btnBack->hasFocus() && !(asked || Past))
        lstHolds->setFocus();
    btnBack->setEnabled(asked || Past);
}

void THoldsPage::Clear(const QString &handText)
{
    MarkPast(false);
    SetAsked(false);
    Hidden = false;
    lblOneCard->Clear();
    lblChartLine->hide();
    Shown.reset();
    lstHolds->clear();
    // An empty list says what will come in it.
    auto *waiting = new QListWidgetItem(tr("Every hold of the next deal comes here, best first."), lstHolds);
    waiting->setFlags(Qt::NoItemFlags);
    lstDraws->Clear();
    lblDrawsSum->setText(tr("The selected hold's draws come above, by final hand."));
    ShowHandText(handText);
    lblYourHold->setText(QStringLiteral("-"));
    stripYours->hide();
}

void THoldsPage::ShowHandText(const QString &text)
{
    lblHand->setText(text);
    stripHand->hide();
}

void THoldsPage::ShowHand(const odds::Hand &hand, unsigned held, const QString &text)
{
    lblHand->setText(text);
    ShowStrip(stripHand, hand, held, trainer::HoldPhrase(hand, held));
}

void THoldsPage::ShowTally(const trainer::Session &session)
{
    lblTally->setText(trainer::TallyText(session));
}

void THoldsPage::ShowStrip(TCardStrip *shown, const odds::Hand &hand, unsigned held, const QString &name)
{
    shown->SetHand(hand, held);
    shown->setAccessibleName(name);
    shown->show();
}

void THoldsPage::MarkPast(bool past)
{
    Past = past;
    lblHoldsTitle->setText(past ? tr("Best holds of a past hand:") : tr("Best holds:"));
    lstHolds->setAccessibleName(past ? tr("Best holds of a past hand") : tr("Best holds"));
    lblYourHoldTitle->setText(past ? tr("Held:") : tr("Your hold:"));
}
