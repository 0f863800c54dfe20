#include "MistakesPage.h"
#include "Strategy.h"
#include "TronvaleChart.h"

#include <QDateTime>
#include <QLocale>
#include <QSignalBlocker>

#include "CardStrip.h"
#include "Progress.h"

namespace {

// Where a mistake's row keeps its place among those kept; headings have none.
constexpr int KeptRole = Qt::UserRole + 42;

} // namespace

TMistakesPage::TMistakesPage(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFocusProxy(lstMistakes);
    lstMistakes->setItemDelegate(new TStripDelegate(lstMistakes));
    connect(lstMistakes, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = lstMistakes->selectedItems();
        if (selected.size() == 1 && selected.front()->data(KeptRole).isValid())
            emit Chosen(selected.front()->data(KeptRole).toInt());
    });
    connect(chkThisRun, &QCheckBox::toggled, this, &TMistakesPage::Fill);
}

void TMistakesPage::ShowMistakes(const std::vector<history::MistakeEntry> &mistakes, std::int64_t thisRun)
{
    Kept = mistakes;
    ThisRun = thisRun;
    Fill();
}

void TMistakesPage::Fill()
{
    const QSignalBlocker quiet(lstMistakes);
    lstMistakes->clear();
    std::optional<std::int64_t> run; // the run whose heading was put last
    bool first = true;
    for (int k = int(Kept.size()) - 1; k >= 0; --k) {
        const history::MistakeEntry &mistake = Kept[std::size_t(k)];
        const std::optional<trainer::JudgedHand> hand = history::MistakeHand(mistake);
        const bool mine = mistake.run == ThisRun;
        if (!hand || (chkThisRun->isChecked() && !mine))
            continue;
        if (first || mistake.run != run) {
            // A heading for each run, read out too: the day and time it started.
            const QString started =
                mistake.run ? QLocale().toString(QDateTime::fromMSecsSinceEpoch(*mistake.run), QLocale::ShortFormat)
                            : tr("an unknown day");
            auto *heading = new QListWidgetItem(mine ? tr("This run, started %1").arg(started)
                                                     : tr("Run started %1").arg(started),
                                                lstMistakes);
            heading->setFlags(Qt::ItemIsEnabled);
            QFont bold = lstMistakes->font();
            bold.setBold(true);
            heading->setFont(bold);
            run = mistake.run;
            first = false;
        }
        // Read out as one sentence; drawn as the deal with your hold, with the best, and the cost.
        auto *item = new QListWidgetItem(trainer::MistakeText(*hand), lstMistakes);
        item->setData(KeptRole, k);
        // Which strip is which, the bet and the chart line that decides the deal, beside them.
        const odds::Chart &chart = TronvaleChart().chart;
        const int line = odds::Decide(chart, hand->deal).line;
        //: Beside a mistake's two strips of cards: %1 the bet, %2 the chart line's number.
        const QString words = tr("Yours, then the best; bet %1; line %2").arg(hand->bet).arg(line + 1);
        strip::SetRow(item, {hand->deal, {hand->held, hand->bestHeld}, words, QString::fromStdString(hand->cost.Decimal(2))});
    }
    // An empty list says what will come in it.
    if (lstMistakes->count() == 0) {
        auto *none = new QListWidgetItem(
            tr("No mistakes yet: each hand not played the best way while the Advisor follows it comes here, "
               "newest first."),
            lstMistakes);
        none->setFlags(Qt::NoItemFlags);
    }
}

void TMistakesPage::Unselect()
{
    const QSignalBlocker quiet(lstMistakes);
    lstMistakes->setCurrentRow(-1);
    lstMistakes->clearSelection();
}
