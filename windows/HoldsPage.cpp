#include "HoldsPage.h"

THoldsPage::THoldsPage(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFocusProxy(lstHolds);
    // Best play's return ships with this machine's chart, worked out exactly when it was made.
    lblReturn->setText(tr("Best play returns %1 % of the stake")
                           .arg(QString::fromStdString((TronvaleChart().best * 100).Decimal(2))));
}

void THoldsPage::ShowDeal(const trainer::Deal &deal, unsigned held)
{
    MarkPast(false);
    lstHolds->clear();
    for (const odds::HoldOdds &hold : deal.holds)
        lstHolds->addItem(trainer::HoldText(deal.hand, hold));
    ShowYourHold(deal, held);
}

void THoldsPage::ShowYourHold(const trainer::Deal &deal, unsigned held)
{
    lblYourHold->setText(trainer::HoldText(deal.hand, deal.Odds(held)));
}

void THoldsPage::ShowPastDeal(const trainer::Deal &deal, unsigned held, const QString &mistake)
{
    ShowDeal(deal, held);
    MarkPast(true);
    lblHand->setText(tr("Past hand: %1").arg(mistake));
}

void THoldsPage::Clear(const QString &handText)
{
    MarkPast(false);
    lstHolds->clear();
    lblHand->setText(handText);
    lblYourHold->setText(QStringLiteral("-"));
}

void THoldsPage::ShowHandText(const QString &text)
{
    lblHand->setText(text);
}

void THoldsPage::ShowTally(const trainer::Session &session)
{
    lblTally->setText(trainer::TallyText(session));
}

void THoldsPage::MarkPast(bool past)
{
    Past = past;
    Label1->setText(past ? tr("Best holds of a past hand:") : tr("Best holds:"));
    lstHolds->setAccessibleName(past ? tr("Best holds of a past hand") : tr("Best holds"));
    Label2->setText(past ? tr("Held:") : tr("Your hold:"));
}
