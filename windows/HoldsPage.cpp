/*
 * Fills the page from a deal and keeps the hold list, the draws and the labels in step. ShowDeal
 * stores the deal in Shown, adds one row per hold in the same order and selects the best; a change
 * of current row then runs ShowDrawsAt, which takes the row number as an index into Shown->holds.
 * Rows and Shown must therefore change together. ShowPastDeal goes through ShowDeal as well, then
 * replaces the selection and the titles.
 */
#include "HoldsPage.h"

#include <QSignalBlocker>

THoldsPage::THoldsPage(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFocusProxy(lstHolds);
    // A view does not own its delegate, so the list is made its parent and deletes it.
    lstHolds->setItemDelegate(new TStripDelegate(lstHolds));
    lstHolds->setToolTip(tr("Each hold as the cards it keeps, raised and framed, and its worth per unit of bet. "
                            "The best hold has a gold mark; yours a dashed frame."));
    stripYours->hide();
    stripHand->hide();
    connect(lstHolds, &QListWidget::currentRowChanged, this, &THoldsPage::ShowDrawsAt);
    // Best play's return ships with this machine's chart, worked out exactly when it was made.
    lblReturn->setText(tr("Best play returns %1 % of the stake")
                           .arg(QString::fromStdString((TronvaleChart().best * 100).Decimal(2))));
}

void THoldsPage::ShowDeal(const trainer::Deal &deal, unsigned held)
{
    MarkPast(false);
    Shown = deal;
    {
        // The list is silent while its rows are replaced, so that ShowDrawsAt never runs on a
        // half-filled list. The block ends before SelectHold, whose row change has to get through.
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

// `deal` must be the one listed, since rows are matched by their hold bits alone.
void THoldsPage::ShowYourHold(const trainer::Deal &deal, unsigned held)
{
    const QString text = trainer::HoldText(deal.hand, deal.Odds(held));
    lblYourHold->setText(text);
    ShowStrip(stripYours, deal.hand, held, text);
    for (int i = 0; i < lstHolds->count(); ++i) {
        QListWidgetItem *item = lstHolds->item(i);
        auto row = item->data(strip::RowRole).value<strip::Row>();
        // Only rows whose mark changes are written again: going from hold 3 to hold 7 unmarks one
        // row and marks another.
        if (row.yours != (row.holds.front() == held)) {
            row.yours = !row.yours;
            strip::SetRow(item, row);
        }
    }
}

// ShowDeal has to come first: it selects the best hold and sets the titles of a current hand, and
// the calls after it override both.
void THoldsPage::ShowPastDeal(const trainer::Deal &deal, unsigned held, const QString &mistake)
{
    ShowDeal(deal, held);
    SelectHold(held);
    MarkPast(true);
    ShowHand(deal.hand, held, tr("Past hand: %1").arg(mistake));
}

void THoldsPage::Clear(const QString &handText)
{
    MarkPast(false);
    // Emptied before the list, so that a row change signalled during clearing stops at
    // ShowDrawsAt's first check.
    Shown.reset();
    lstHolds->clear();
    lstDraws->Clear();
    lblDrawsSum->setText(QStringLiteral("-"));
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
