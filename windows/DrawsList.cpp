#include "DrawsList.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "CardStrip.h"
#include "Trainer.h"

namespace {

constexpr int DrawCellsRole = Qt::UserRole + 41;

// The widest cell of each column over every row, the titles' row (the first) in bold.
std::vector<int> CellWidths(const QAbstractItemModel &model, const QFont &font)
{
    QFont bold = font;
    bold.setBold(true);
    std::vector<int> widths;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QFontMetrics metrics(r == 0 ? bold : font);
        const QStringList cells = model.index(r, 0).data(DrawCellsRole).toStringList();
        widths.resize(std::max(widths.size(), std::size_t(cells.size())), 0);
        for (int c = 0; c < cells.size(); ++c)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], metrics.horizontalAdvance(cells[c]));
    }
    return widths;
}

// Paints a row's cells in columns: the final hand's name at the left, the figures right-aligned,
// the titles' row in bold.
class DrawsDelegate : public TPanelDelegate {
public:
    using TPanelDelegate::TPanelDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QStringList cells = index.data(DrawCellsRole).toStringList();
        if (cells.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QStyleOptionViewItem panel = PaintPanel(painter, option, index);

        const bool titles = index.row() == 0;
        QFont font = panel.font;
        font.setBold(titles);
        const std::vector<int> widths = CellWidths(*index.model(), panel.font);
        const int line = QFontMetrics(panel.font).height();
        const QRect area = option.rect.adjusted(line / 3, 0, -line / 3, 0);
        // A line's height between the columns, less where the row is narrower than the cells
        // need, so that columns never run into each other.
        int filled = 0;
        for (int w : widths)
            filled += w;
        const int gaps = std::max(1, int(widths.size()) - 1);
        const int space = std::clamp((area.width() - filled) / gaps, line / 4, line);
        painter->save();
        painter->setFont(font);
        const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        painter->setPen(panel.palette.color(
            group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, cells[0]);
        // The figures' columns from the right edge, each as wide as its widest cell.
        int right = area.right() + 1;
        for (int c = int(cells.size()) - 1; c >= 1; --c) {
            const QRect cell(right - widths[std::size_t(c)], area.top(), widths[std::size_t(c)], area.height());
            painter->drawText(cell, Qt::AlignRight | Qt::AlignVCenter, cells[c]);
            right -= widths[std::size_t(c)] + space;
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QStringList cells = index.data(DrawCellsRole).toStringList();
        if (cells.isEmpty())
            return QStyledItemDelegate::sizeHint(option, index);
        const std::vector<int> widths = CellWidths(*index.model(), option.font);
        const int space = QFontMetrics(option.font).height();
        int width = 2 * (space / 3) + (int(widths.size()) - 1) * space;
        for (int w : widths)
            width += w;
        return {width, QFontMetrics(option.font).height() + 2};
    }
};

QListWidgetItem *DrawsRow(const QString &sentence, const QStringList &cells)
{
    auto *item = new QListWidgetItem(sentence);
    item->setData(DrawCellsRole, cells);
    return item;
}

} // namespace

TDrawsList::TDrawsList(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new DrawsDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TDrawsList::ShowTitles(const QStringList &titles)
{
    clear();
    QListWidgetItem *head = DrawsRow(titles.join(QStringLiteral(", ")), titles);
    head->setFlags(Qt::ItemIsEnabled);
    addItem(head);
}

void TDrawsList::ShowHold(const odds::HoldOdds &hold)
{
    ShowTitles({tr("Final hand"), tr("Draws"), tr("Share"), tr("Per unit")});
    for (const trainer::DrawLine &line : trainer::DrawLines(hold))
        addItem(DrawsRow(trainer::DrawLineText(line, hold.draws),
                    {trainer::CategoryName(line.category), QString::number(line.count),
                     trainer::ShareText(line.count, hold.draws), QString::fromStdString(line.adds.Decimal(4, true))}));
}

void TDrawsList::ShowHolds(const odds::HoldOdds &best, const odds::HoldOdds &yours)
{
    //: The short title of a column of what a final hand adds per unit of bet, two holds side by side.
    const QString adds = tr("Per unit", "side by side");
    ShowTitles({tr("Final hand"), tr("Best"), adds, tr("Yours"), adds});
    // A final hand one of the two never reaches shows a dash on its side, as a hand neither
    // reaches has no row.
    const auto side = [](const trainer::DrawLine &line, std::int64_t draws) -> QStringList {
        if (line.count == 0)
            return {QStringLiteral("–"), QStringLiteral("–")};
        return {trainer::ShareText(line.count, draws), QString::fromStdString(line.adds.Decimal(4, true))};
    };
    for (const trainer::DrawPair &pair : trainer::DrawPairs(best, yours))
        addItem(DrawsRow(trainer::DrawPairText(pair, best.draws, yours.draws),
                         QStringList{trainer::CategoryName(pair.best.category)} + side(pair.best, best.draws) +
                             side(pair.yours, yours.draws)));
}

void TDrawsList::Clear()
{
    clear();
}

QSize TDrawsList::sizeHint() const
{
    // The titles and one row for each category this machine names.
    int categories = 0;
    for (const std::string &name : trainer::Rules().names)
        categories += name.empty() ? 0 : 1;
    const int frame = 2 * frameWidth();
    return {QListWidget::sizeHint().width(), (categories + 1) * (fontMetrics().height() + 2) + frame};
}

QSize TDrawsList::minimumSizeHint() const
{
    return {QListWidget::minimumSizeHint().width(), sizeHint().height()};
}
