#include "MistakesPage.h"

#include <QSignalBlocker>

#include "CardStrip.h"

TMistakesPage::TMistakesPage(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFocusProxy(lstMistakes);
    lstMistakes->setItemDelegate(new TStripDelegate(lstMistakes));
    connect(lstMistakes, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = lstMistakes->selectedItems();
        if (selected.size() == 1)
            emit Chosen(lstMistakes->count() - 1 - lstMistakes->row(selected.front()));
    });
}

void TMistakesPage::Add(const trainer::JudgedHand &mistake)
{
    const QSignalBlocker quiet(lstMistakes);
    // Read out as one sentence; drawn as the deal with your hold, with the best, and the cost.
    auto *item = new QListWidgetItem(trainer::MistakeText(mistake));
    strip::SetRow(item, {mistake.deal, {mistake.held, mistake.bestHeld}, {}, QString::fromStdString(mistake.cost.Decimal(2))});
    lstMistakes->insertItem(0, item);
}

void TMistakesPage::Unselect()
{
    const QSignalBlocker quiet(lstMistakes);
    lstMistakes->setCurrentRow(-1);
    lstMistakes->clearSelection();
}
