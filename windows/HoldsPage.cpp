#include "HoldsPage.h"


THoldsPage::THoldsPage(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFocusProxy(lstHolds);
    lstHolds->setItemDelegate(new TStripDelegate(lstHolds));
    lstHolds->setToolTip(tr("Each hold as the cards it keeps, raised and framed, and its worth per unit of bet. "
                            "The best hold has a gold mark; yours a dashed frame."));
    stripYours->hide();
    stripHand->hide();
    // Best play's return ships with this machine's chart, worked out exactly when it was made.
    lblReturn->setText(tr("Best play returns %1 % of the stake")
                           .arg(QString::fromStdString((TronvaleChart().best * 100).Decimal(2))));
}

void THoldsPage::ShowDeal(const trainer::Deal &deal, unsigned held)
{
    MarkPast(false);
    lstHolds->clear();
    for (const odds::HoldOdds &hold : deal.holds) {
        // The item's text is what a screen reader reads; the row draws it as cards.
        auto *item = new QListWidgetItem(trainer::HoldText(deal.hand, hold), lstHolds);
        strip::SetRow(item, {deal.hand, {hold.held}, {}, QString::fromStdString(hold.Expectation().Decimal(4, true)),
                             &hold == &deal.Best(), hold.held == held});
    }
    ShowYourHold(deal, held);
}

void THoldsPage::ShowYourHold(const trainer::Deal &deal, unsigned held)
{
    const QString text = trainer::HoldText(deal.hand, deal.Odds(held));
    lblYourHold->setText(text);
    ShowStrip(stripYours, deal.hand, held, text);
    for (int i = 0; i < lstHolds->count(); ++i) {
        QListWidgetItem *item = lstHolds->item(i);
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
    MarkPast(true);
    ShowHand(deal.hand, held, tr("Past hand: %1").arg(mistake));
}

void THoldsPage::Clear(const QString &handText)
{
    MarkPast(false);
    lstHolds->clear();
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
