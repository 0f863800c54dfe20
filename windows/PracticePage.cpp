#include "PracticePage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <QTableWidgetItem>

#include <cmath>

#include "Controls.h"
#include "TronvaleChart.h"
#include "Words.h"

namespace {

const odds::Chart &Chart()
{
    return TronvaleChart().chart;
}

// The deals of every line, worked out once for the whole run.
std::shared_future<std::shared_ptr<const practice::LineDeals>> LineDealsOnce()
{
    static const std::shared_future<std::shared_ptr<const practice::LineDeals>> deals =
        std::async(std::launch::async, [] { return std::make_shared<const practice::LineDeals>(Chart()); }).share();
    return deals;
}

enum Column { LineColumn, WordsColumn, TriesColumn, RightColumn, GivenAwayColumn, Columns };

QTableWidgetItem *Cell(const QVariant &value, bool number = true)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    // Figures line up by their last digit.
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TPracticePage::TPracticePage(QWidget *parent) : QWidget(parent), Deals(LineDealsOnce())
{
    setupUi(this);
    setFocusProxy(Cards);
    Cards->SetCardHeight(3 * fontMetrics().height() + 8);
    for (TCardStrip *hold : {BestHold, YourHold})
        hold->hide();
    lstVerdictDraws->hide();
    // The verdict's parts keep their room while hidden, so the record below stays where it is,
    // as many of its rows in view before a verdict as after.
    KeepRoomWhenHidden({BestHold, YourHold, lstVerdictDraws, lblVerdictOneCard});
    lblVerdict->setMinimumHeight(2 * lblVerdict->fontMetrics().lineSpacing());
    // Room kept for the titles and four of the draws' rows at the least (it scrolls for more),
    // so that the page still fits a small screen with the record in view.
    lstVerdictDraws->setMinimumHeight(5 * (fontMetrics().height() + 2) + 2 * lstVerdictDraws->frameWidth());
    // A right and a wrong verdict told apart by a mark as well as by words and colour: a tick
    // or a cross before the verdict.
    VerdictMark = new QLabel(this);
    VerdictMark->setObjectName(QStringLiteral("lblVerdictMark"));
    QFont mark = VerdictMark->font();
    mark.setBold(true);
    mark.setPixelSize(fontMetrics().height() * 3 / 2);
    VerdictMark->setFont(mark);
    VerdictMark->setFixedWidth(QFontMetrics(mark).horizontalAdvance(QStringLiteral("✗")) + 6);
    // No taller than the verdict's two lines, so the record below never moves for it.
    VerdictMark->setFixedHeight(lblVerdict->minimumHeight());
    VerdictMark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (auto *column = qobject_cast<QBoxLayout *>(layout())) {
        const int at = column->indexOf(lblVerdict);
        column->removeWidget(lblVerdict);
        auto *row = new QHBoxLayout;
        row->addWidget(VerdictMark);
        row->addWidget(lblVerdict, 1);
        column->insertLayout(at, row);
    }
    lblVerdictOneCard->setMinimumHeight(2 * lblVerdictOneCard->fontMetrics().lineSpacing());
    BestHold->SetCaption(tr("Best"));
    YourHold->SetCaption(tr("Yours"));

    cmbFocus->addItem(tr("All lines"));
    cmbFocus->addItem(tr("Only lines I get wrong"));
    for (int line = 0; line < int(Chart().lines.size()); ++line)
        cmbFocus->addItem(trainer::ChartLineText(Chart(), line), line);

    tblRecord->setColumnCount(Columns);
    tblRecord->setHorizontalHeaderLabels({tr("Line"), tr("Words"), tr("Tries"), tr("Right %"), tr("Given away")});
    for (int column : {LineColumn, TriesColumn, RightColumn, GivenAwayColumn})
        tblRecord->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tblRecord->verticalHeader()->hide();
    // A line's words wrap in their column, each row as tall as its words, so the longest line
    // of the chart reads whole at the window's width.
    tblRecord->verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 6);
    tblRecord->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblRecord->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblRecord->horizontalHeader()->setSectionResizeMode(WordsColumn, QHeaderView::Stretch);
    tblRecord->sortByColumn(LineColumn, Qt::AscendingOrder);

    const practice::LoadedRecord loaded = practice::ReadRecord(practice::PracticeFileName, Chart());
    Pending = loaded.record;
    ShowKeeping(loaded.keeping, loaded.trouble);
    ShowRecord();

    // The keys 1 to 5 hold cards wherever the focus is on the page.
    for (int i = 0; i < 5; ++i) {
        auto *key = new QShortcut(QKeySequence(Qt::Key_1 + i), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [this, i] { Toggle(i); });
    }
    lblVerdict->installEventFilter(this);
    connect(Cards, &TPracticeCards::Toggled, this, &TPracticePage::Toggle);
    connect(Cards, &TPracticeCards::CheckAsked, this, &TPracticePage::Check);
    connect(btnCheck, &QPushButton::clicked, this, &TPracticePage::Check);
    connect(btnNext, &QPushButton::clicked, this, &TPracticePage::Next);
    connect(btnReset, &QPushButton::clicked, this, &TPracticePage::Reset);
    connect(btnOpenInHolds, &QPushButton::clicked, this, [this] {
        if (Drill && Drill->Current() && Drill->Answered())
            emit OpenInHolds(Drill->Current()->hand);
    });
    connect(cmbFocus, &QComboBox::activated, this, &TPracticePage::ChooseFocus);
    btnCheck->setEnabled(false);
}

TPracticePage::~TPracticePage() = default;

void TPracticePage::MissedAtTable(const odds::Hand &hand)
{
    const int line = odds::Decide(Chart(), hand).line;
    if (Drill)
        Drill->MissedAtTable(line);
    else
        practice::MissedAtTable(Pending, line);
    Keep();
}

void TPracticePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!Drill)
        Next();
}

bool TPracticePage::eventFilter(QObject *watched, QEvent *event)
{
    // On the verdict, Enter or Space brings the next deal.
    if (watched == lblVerdict && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            Next();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

practice::Drill &TPracticePage::Started()
{
    if (!Drill)
        Drill = std::make_unique<practice::Drill>(*Deals.get(), Pending);
    return *Drill;
}

const practice::Record &TPracticePage::Kept() const
{
    return Drill ? Drill->Kept() : Pending;
}

void TPracticePage::Next()
{
    bool focused = isVisible() && (lblVerdict->hasFocus() || btnNext->hasFocus());
    const practice::PracticeDeal &deal = Started().Next();
    Cards->Show(deal.hand, 0, true);
    lblVerdict->clear();
    VerdictMark->clear();
    lblVerdict->setFocusPolicy(Qt::NoFocus);
    lblVerdictOneCard->Clear();
    if (btnOpenInHolds->hasFocus())
        focused = true;
    btnOpenInHolds->setEnabled(false);
    for (TCardStrip *hold : {BestHold, YourHold})
        hold->hide();
    lstVerdictDraws->hide();
    btnCheck->setEnabled(true);
    if (focused)
        Cards->setFocus();
}

void TPracticePage::Toggle(int position)
{
    if (!Drill || !Drill->Current() || Drill->Answered())
        return;
    Cards->Show(Drill->Current()->hand, Cards->Held() ^ (1u << position), true);
}

void TPracticePage::Check()
{
    if (!Drill || !Drill->Current() || Drill->Answered())
        return;
    const practice::Verdict verdict = Drill->Check(Cards->Held(), QDateTime::currentMSecsSinceEpoch());
    const odds::Hand &hand = verdict.deal.hand;
    Cards->Show(hand, verdict.held, false);
    lblVerdict->setText(practice::VerdictText(Chart(), verdict));
    VerdictMark->setText(verdict.Right() ? QStringLiteral("✓") : QStringLiteral("✗"));
    VerdictMark->setStyleSheet(verdict.Right() ? QStringLiteral("color: #1a7f37") : QStringLiteral("color: #c62828"));
    VerdictMark->setAccessibleName(verdict.Right() ? tr("Right") : tr("Not the best hold"));
    if (!verdict.Right()) {
        BestHold->SetHand(hand, verdict.deal.Best().held);
        BestHold->setAccessibleName(tr("Best: %1").arg(trainer::HoldPhrase(hand, verdict.deal.Best().held)));
        YourHold->SetHand(hand, verdict.held);
        YourHold->setAccessibleName(tr("Yours: %1").arg(trainer::HoldPhrase(hand, verdict.held)));
        BestHold->show();
        YourHold->show();
        // Where the worth went: the two holds' draws by final hand, side by side.
        lstVerdictDraws->ShowHolds(verdict.deal.Best(), verdict.deal.Odds(verdict.held));
        lstVerdictDraws->show();
        lblVerdictOneCard->ShowFor(hand, verdict.held);
    }
    // The verdict takes the focus, so that a screen reader reads it; Enter goes on from there.
    lblVerdict->setFocusPolicy(Qt::StrongFocus);
    lblVerdict->setAccessibleDescription(lblVerdict->text());
    lblVerdict->setFocus();
    btnCheck->setEnabled(false);
    btnOpenInHolds->setEnabled(true);
    Keep();
}

void TPracticePage::Reset()
{
    const auto answer = QMessageBox::question(this, tr("Practice"), tr("Forget the practice record of every line?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    if (Drill)
        Drill->Reset();
    Pending = practice::Record{};
    Pending.lines.resize(Chart().lines.size());
    Keep();
    if (Drill)
        Next();
}

void TPracticePage::ChooseFocus()
{
    const QVariant line = cmbFocus->currentData();
    practice::Focus focus;
    if (line.isValid())
        focus = {practice::Focus::OneLine, line.toInt()};
    else if (cmbFocus->currentIndex() == 1)
        focus = {practice::Focus::WrongLines};
    Started().SetFocus(focus);
    // A line that decides no deal at the table has none to practise.
    if (focus.kind == practice::Focus::OneLine && Deals.get()->Count(focus.line) == 0) {
        Started().SetFocus({});
        lblPrompt->setText(tr("Line %1 decides no deal on this machine: all lines instead.").arg(focus.line + 1));
    }
    Next();
}

void TPracticePage::Keep()
{
    const practice::Record &record = Kept();
    // Where it cannot be written, the record lasts this run only, and the page says why.
    if (!Unkept) {
        const kept::Trouble trouble = practice::WriteRecord(practice::PracticeFileName, record, Chart());
        if (trouble != kept::Trouble::None)
            ShowKeeping(practice::Keeping::Unwritable, trouble);
    }
    ShowRecord();
}

void TPracticePage::ShowKeeping(practice::Keeping keeping, kept::Trouble trouble)
{
    Unkept = keeping == practice::Keeping::Unwritable;
    switch (keeping) {
    case practice::Keeping::Kept:
        lblKeeping->hide();
        return;
    case practice::Keeping::Damaged:
        lblKeeping->setText(tr("The practice record in %1 could not be read: it starts again empty.")
                                .arg(practice::PracticeFileName));
        break;
    case practice::Keeping::Unwritable:
        //: %1 the file's name, %2 why it cannot be kept ("read-only", "no space left on the disk" …)
        lblKeeping->setText(tr("The practice record cannot be kept in %1 (%2): it lasts this run only.")
                                .arg(practice::PracticeFileName, kept::TroubleWords(trouble)));
        break;
    }
    lblKeeping->show();
}

void TPracticePage::ShowRecord()
{
    const practice::Record &record = Kept();
    tblRecord->setSortingEnabled(false);
    tblRecord->setRowCount(int(record.lines.size()));
    for (int line = 0; line < int(record.lines.size()); ++line) {
        const practice::LineRecord &kept = record.lines[std::size_t(line)];
        tblRecord->setItem(line, LineColumn, Cell(line + 1));
        QTableWidgetItem *words = Cell(words::ChartLine(Chart().rules, Chart().lines[std::size_t(line)]), false);
        words->setToolTip(words->text());
        tblRecord->setItem(line, WordsColumn, words);
        tblRecord->setItem(line, TriesColumn, Cell(kept.tries));
        tblRecord->setItem(line, RightColumn,
                           Cell(kept.tries ? QVariant(std::round(1000.0 * kept.right / kept.tries) / 10) : QVariant()));
        tblRecord->setItem(line, GivenAwayColumn, Cell(QString::fromStdString(kept.givenAway.Decimal(4)).toDouble()));
    }
    tblRecord->setSortingEnabled(true);
}
