#include "StrategyPage.h"

#include <QBrush>
#include <QFont>

#include "CardStrip.h"
#include "Strategy.h"
#include "Trainer.h"
#include "TronvaleChart.h"
#include "Words.h"

namespace {

const QColor MarkColour(255, 236, 150);

} // namespace

TStrategyPage::TStrategyPage(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFocusProxy(lstChart);
    lstChart->setItemDelegate(new TStripDelegate(lstChart));
    const ShippedChart &shipped = TronvaleChart();
    const auto examples = trainer::ChartExamples(shipped.chart);
    for (int line = 0; line < int(shipped.chart.lines.size()); ++line) {
        const QString words = trainer::ChartLineText(shipped.chart, line);
        auto *item = new QListWidgetItem(words, lstChart);
        // Each line beside a deal it decides, with the cards it keeps.
        if (const auto &example = examples[std::size_t(line)])
            strip::SetRow(item, {*example, {odds::Decide(shipped.chart, *example).held}, words, {}});
    }
    lblChartReturn->setText(trainer::ChartReturnText(shipped));
    lblTies->setText(words::TieBySuits());
}

void TStrategyPage::Mark(const odds::Hand &hand)
{
    Unmark();
    const odds::Chart &chart = TronvaleChart().chart;
    MarkedLine = odds::Decide(chart, hand).line;
    QListWidgetItem *item = lstChart->item(MarkedLine);
    QFont bold = lstChart->font();
    bold.setBold(true);
    item->setFont(bold);
    // A colour of its own, so the mark stays in sight when the selection moves on.
    item->setBackground(MarkColour);
    item->setForeground(QColor(Qt::black));
    item->setData(Qt::AccessibleTextRole, trainer::DecidingLineName(chart, MarkedLine));
    lstChart->setCurrentItem(item);
    ShowMarked();
}

void TStrategyPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ShowMarked();
}

void TStrategyPage::ShowMarked()
{
    if (MarkedLine >= 0)
        lstChart->scrollToItem(lstChart->item(MarkedLine), QAbstractItemView::PositionAtCenter);
}

void TStrategyPage::Unmark()
{
    if (MarkedLine < 0)
        return;
    QListWidgetItem *item = lstChart->item(MarkedLine);
    item->setFont(lstChart->font());
    item->setData(Qt::BackgroundRole, QVariant());
    item->setData(Qt::ForegroundRole, QVariant());
    item->setData(Qt::AccessibleTextRole, QVariant());
    lstChart->clearSelection();
    MarkedLine = -1;
}

QString TStrategyPage::HelpAnchor() const
{
    const odds::Chart &chart = TronvaleChart().chart;
    int line = lstChart->currentRow();
    if (line < 0 || line >= int(chart.lines.size()))
        line = MarkedLine;
    if (line < 0 || line >= int(chart.lines.size()))
        return QString();
    // The line's own words, in the engine's English whatever the windows speak: the most
    // telling term first.
    const std::string &words = chart.lines[std::size_t(line)].words;
    static const std::pair<const char *, const char *> Terms[] = {
        {"straights clear", "straights-clear"}, {"of its suit thrown", "suit-thrown"}, {", open", "open"},
        {", inside", "inside"}, {" ways", "ways"}, {" way,", "ways"}, {"penalty card", "penalty-card"},
        {"Royal Straight Flash: ", "royal-ranks"}, {"Draw five", "draw-five"}, {" to a ", "to-a"},
        {"Pair", "pair"}};
    if (line == 0)
        return QStringLiteral("made");
    for (const auto &[term, anchor] : Terms)
        if (words.find(term) != std::string::npos)
            return QString::fromLatin1(anchor);
    return QString();
}
