#include "ProgressPage.h"

#include <QHeaderView>

#include "Expectation.h"
#include "Progress.h"
#include "Projection.h"
#include "TronvaleChart.h"
#include "Words.h"

namespace {

enum CostColumn { CostLine, CostWords, CostMet, CostMissed, CostGivenAway, CostColumns };

// The lines listed: the costliest ten.
constexpr std::size_t Listed = 10;

QTableWidgetItem *CostCell(const QVariant &value, bool number = true)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    // Figures line up by their last digit, as in any table of numbers.
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TProgressPage::TProgressPage(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFocusProxy(lblProgress);
    tblCostly->setColumnCount(CostColumns);
    tblCostly->setHorizontalHeaderLabels({tr("Line"), tr("Words"), tr("Met"), tr("Missed"), tr("Given away")});
    for (int column : {CostLine, CostMet, CostMissed, CostGivenAway})
        tblCostly->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tblCostly->verticalHeader()->hide();
    tblCostly->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblCostly->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblCostly->horizontalHeader()->setSectionResizeMode(CostWords, QHeaderView::Stretch);
    tblCostly->setToolTip(tr("Met: hands at the table the line decided. Missed: of those not played the best way, "
                             "and wrong answers in practice. Given away: points at the table at each bet, and per "
                             "unit of bet in practice."));
    lblKeeping->hide();
    ShowHistory({}, {});
    Worker.setMaxThreadCount(1);
    Worker.start([this] {
        trainer::ChartShares();
        QMetaObject::invokeMethod(this, [this] {
            SharesMeasured = true;
            ShowProjection();
        }, Qt::QueuedConnection);
    });
}

TProgressPage::~TProgressPage()
{
    Worker.waitForDone();
}

void TProgressPage::ShowProjection()
{
    if (!SharesMeasured) {
        lblProjection->setText(tr("Working out what your play returns…"));
        return;
    }
    const ShippedChart &shipped = TronvaleChart();
    lblProjection->setText(history::ProjectionText(
        history::Project(Lines, shipped.chart, trainer::ChartShares(), shipped.best), shipped.chart));
    emit Projected();
}

void TProgressPage::ShowHistory(const history::History &kept, const practice::Record &practice)
{
    const std::vector<history::ProgressPoint> points = history::Progress(kept);
    plotProgress->setVisible(!points.empty());
    plotProgress->ShowProgress(points);
    lblProgress->setText(points.empty() ? tr("No run kept yet. Play with the Advisor open: each run in which it "
                                             "follows a hand is kept, and this page shows how the points you give "
                                             "away per 100 units bet and the share of hands you play the best way "
                                             "change from run to run.")
                                        : history::ProgressText(kept));

    Lines.lines = kept.lines;
    ShowProjection();

    const odds::Chart &chart = TronvaleChart().chart;
    const std::vector<history::LineCost> costs = history::CostliestLines(kept, practice, chart, Listed);
    tblCostly->clearSpans();
    tblCostly->setRowCount(int(costs.size()));
    // An empty table says what will come in it.
    if (costs.empty()) {
        tblCostly->setRowCount(1);
        auto *none = new QTableWidgetItem(tr("No chart line has cost you yet: each one you miss at the table or in "
                                             "practice comes here, the costliest first."));
        none->setFlags(Qt::NoItemFlags);
        tblCostly->setItem(0, 0, none);
        tblCostly->setSpan(0, 0, 1, tblCostly->columnCount());
    }
    for (int r = 0; r < int(costs.size()); ++r) {
        const history::LineCost &cost = costs[std::size_t(r)];
        tblCostly->setItem(r, CostLine, CostCell(cost.line + 1));
        tblCostly->setItem(r, CostWords, CostCell(words::ChartLine(chart.rules, chart.lines[std::size_t(cost.line)]), false));
        tblCostly->setItem(r, CostMet, CostCell(qint64(cost.met)));
        tblCostly->setItem(r, CostMissed, CostCell(qint64(cost.missed)));
        tblCostly->setItem(r, CostGivenAway, CostCell(QString::fromStdString(cost.givenAway.Decimal(2))));
    }
}

void TProgressPage::ShowKeeping(history::Keeping keeping, const QString &keptAside, kept::Trouble trouble)
{
    switch (keeping) {
    case history::Keeping::Kept:
        lblKeeping->hide();
        return;
    case history::Keeping::Damaged:
        lblKeeping->setText(tr("The history in %1 could not be read: it is kept as %2, and a new one starts.")
                                .arg(history::HistoryFileName, keptAside));
        break;
    case history::Keeping::Unwritable:
        //: %1 the file's name, %2 why it cannot be kept ("read-only", "no space left on the disk" …)
        lblKeeping->setText(tr("The history cannot be kept in %1 (%2): it lasts this run only.")
                                .arg(history::HistoryFileName, kept::TroubleWords(trouble)));
        break;
    }
    lblKeeping->show();
}
