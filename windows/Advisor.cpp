#include "Advisor.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "CardStrip.h"
#include "Fonts.h"
#include "Help.h"
#include "Progress.h"
#include "SingleInstance.h"
#include "TronvaleChart.h"

namespace {

// The width the window opens with, where the screen has room for it: the practice record's
// longest line of words reads whole in three lines of its column.
constexpr int Width = 600;

// What the hand line says while there is no hand to show, said in the windows' language.
const char *const WaitingText = QT_TRANSLATE_NOOP("TAdvisor", "Waiting for the deal.");
const char *const HoldingText = QT_TRANSLATE_NOOP("TAdvisor", "Choose your hold, then draw.");
const char *const UnseenText = QT_TRANSLATE_NOOP("TAdvisor", "Dealt or drawn while the Advisor was closed: not followed.");

// Your hold and the best one drawn above the question's words; the words stay the box's text.
void ShowHoldsAbove(QMessageBox &box, const trainer::Deal &deal, unsigned held)
{
    auto *words = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!words || !grid || grid->indexOf(words) < 0)
        return; // a message box laid out otherwise: the words alone, as before
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(words), &row, &column, &rows, &columns);
    grid->removeWidget(words);

    // A layout, not a widget of its own, so that the box's sizing sees the words' changes.
    auto *strips = new QHBoxLayout;
    strips->setSpacing(2 * box.fontMetrics().height());
    const std::pair<QString, unsigned> shown[] = {{TAdvisor::tr("Your hold"), held},
                                                  {TAdvisor::tr("Best hold"), deal.Best().held}};
    for (const auto &[caption, hold] : shown) {
        auto *strip = new TCardStrip(&box);
        strip->SetCaption(caption);
        strip->SetHand(deal.hand, hold);
        strip->setAccessibleName(caption + QStringLiteral(": ") + trainer::HoldPhrase(deal.hand, hold));
        strips->addWidget(strip);
    }
    strips->addStretch();
    auto *above = new QVBoxLayout;
    above->addLayout(strips);
    above->addWidget(words);
    grid->addLayout(above, row, column, rows, columns);
}

} // namespace

TAdvisor::TAdvisor(QWidget *table) : QDialog(table, Qt::Window), Table(table)
{
    setFont(FormFont());
    setupUi(this);
    Holds->Clear(tr(WaitingText));
    Holds->ShowTally(Session);

    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages wherever the focus is in the window.
    auto *next = new QShortcut(QKeySequence::NextChild, this);
    connect(next, &QShortcut::activated, this, [this] { TurnPage(1); });
    auto *previous = new QShortcut(QKeySequence::PreviousChild, this);
    connect(previous, &QShortcut::activated, this, [this] { TurnPage(-1); });
    connect(Mistakes, &TMistakesPage::Chosen, this, &TAdvisor::ShowMistake);
    connect(Holds, &THoldsPage::BackToDeal, this, &TAdvisor::ShowCurrent);
    connect(Practice, &TPracticePage::OpenInHolds, this, [this](const odds::Hand &hand) {
        Holds->ShowAsked(trainer::Analyse(hand), tr("Practice deal: %1").arg(trainer::HandName(hand)));
        Mistakes->Unselect();
        tabPages->setCurrentWidget(Holds);
        Holds->setFocus();
    });

    // The table's keys 1 to 5 work here too. A text field takes its digits first (it overrides
    // shortcuts for what it types), and Practice keeps them for its drill.
    for (int i = 0; i < HandSize; ++i) {
        auto *key = new QShortcut(QKeySequence(Qt::Key_1 + i), this);
        connect(key, &QShortcut::activated, this, [this, i] { emit TableKey(i); });
        TableKeys.push_back(key);
    }
    connect(tabPages, &QTabWidget::currentChanged, this, &TAdvisor::UpdateTableKeys);
    UpdateTableKeys();

    // The handbook at the page in view; on Strategy at the words of the selected line. F1 here
    // comes through the table, which owns the key for every window of the game.
    connect(btnHelp, &QPushButton::clicked, this, &TAdvisor::ShowHelp);

    // The settings file read once: the warning, the window as it was left, whether it can be kept.
    const trainer::AdvisorSettings settings = trainer::ReadAdvisorSettings(trainer::SettingsFileName);
    Warning = settings.warning;
    Left = WindowNow = settings.window;
    ShowSettingsKeeping(settings.trouble);
    chkWarn->setChecked(Warning.on);
    spnWarn->setValue(Warning.hundredths / 100.0);
    chkBestAfterDraw->setChecked(Warning.bestAfterDraw);
    connect(chkWarn, &QCheckBox::toggled, this, &TAdvisor::KeepWarning);
    connect(chkBestAfterDraw, &QCheckBox::toggled, this, [this] {
        KeepWarning();
        // The deal on the page kept back or shown at once; a hand asked or past stays as it is.
        if (Current && !Judged && !Holds->ShowingPast() && !Holds->ShowingAsked())
            ShowCurrent();
        if (Current && !Judged) {
            if (HiddenNow())
                Strategy->Unmark();
            else
                Strategy->Mark(Current->hand);
        }
    });
    connect(spnWarn, &QDoubleSpinBox::valueChanged, this, &TAdvisor::KeepWarning);

    KeepPlace.setSingleShot(true);
    KeepPlace.setInterval(300);
    connect(&KeepPlace, &QTimer::timeout, this, [this] {
        if (isVisible())
            KeepWindow(true);
    });
    // The run, as far as the history knows it, starts when the Advisor is first made.
    RunStarted = QDateTime::currentMSecsSinceEpoch();
    history::LoadedHistory loaded = history::ReadHistory(history::HistoryFileName, RunStarted);
    History = std::move(loaded.history);
    HistoryKeeping = loaded.keeping;
    Progress->ShowKeeping(loaded.keeping, loaded.keptAside, loaded.trouble);
    ShowHistory();
    connect(tabPages, &QTabWidget::currentChanged, this, [this] {
        if (tabPages->currentWidget() == Progress)
            ShowHistory(); // practice may have moved the lines' costs
    });

    tabPages->setCurrentIndex(std::clamp(Left.page, 0, tabPages->count() - 1));
    connect(tabPages, &QTabWidget::currentChanged, this, [this] {
        if (isVisible())
            KeepWindow(true);
    });
}

void TAdvisor::Open(const odds::Hand &hand, unsigned held, TableMoment moment)
{
    if (!isVisible()) {
        switch (moment) {
        case TableMoment::BetweenHands:
            Forget(tr(WaitingText));
            break;
        case TableMoment::Holding:
            Follow(hand, held);
            break;
        case TableMoment::Judged:
            Forget(tr(UnseenText));
            break;
        }
        if (!PlacedOnce && Left.place)
            PlaceAsLeft();
        else
            PlaceBesideTable();
        PlacedOnce = true;
        // Shown beside the table, which keeps the keyboard: the keys 1 to 5 and the buttons'
        // focus stay where the player is playing. A click or Alt+Tab brings the keys here.
        setAttribute(Qt::WA_ShowWithoutActivating);
        show();
        KeepWindow(true);
    }
    raise();
    tabPages->currentWidget()->setFocus();
    if (Table->isVisible())
        Table->activateWindow();
}

void TAdvisor::HandDealt(const odds::Hand &hand, unsigned held)
{
    if (!isVisible())
        return;
    Follow(hand, held);
}

void TAdvisor::HoldChanged(unsigned held)
{
    if (!isVisible() || !Current)
        return;
    Held = held;
    if (Holds->ShowingAsked())
        return; // the hand asked stays up until the player goes back to the deal
    if (Holds->ShowingPast())
        ShowCurrent(); // the hand on the table comes back with the player's first move in it
    else
        Holds->ShowYourHold(*Current, Held);
}

void TAdvisor::HandJudged(const odds::Hand &final, unsigned held, int bet)
{
    if (!isVisible() || !Current)
        return;
    Held = held;
    Strategy->Unmark();

    const trainer::JudgedHand judged = trainer::Played(*Current, Held, bet, final);
    Judged = judged;
    Session.Add(judged);
    // A hand asked stays up; the judged deal is a press of "Back to the deal" away.
    if (!Holds->ShowingAsked())
        ShowJudged();
    Holds->ShowTally(Session);
    SessionCourse->ShowCourse(Session);
    SessionCourse->BetPlaced(bet);
    // On the pages at once; in the file when the table keeps it, at OK, so that a hand left
    // before OK is in neither record.
    Remember(judged);
    Unkept = judged;
}

void TAdvisor::HandClosed()
{
    if (Unkept) {
        if (!Unkept->PlayedBest())
            Practice->MissedAtTable(Unkept->deal);
        KeepHistory();
        Unkept.reset();
    }
    if (!isVisible())
        return;
    // A past hand chosen from the mistakes stays up until the next deal.
    if (Holds->ShowingPast() || Holds->ShowingAsked()) {
        Current.reset();
        Judged.reset();
        Strategy->Unmark();
        UpdateTableKeys();
    } else {
        Forget(tr(WaitingText));
    }
}

bool TAdvisor::DrawAnyway(const odds::Hand &hand, unsigned held, int bet)
{
    if (!isVisible() || !Warning.on || !Current || hand != Current->hand)
        return true;
    if (!trainer::Costly(*Current, held, Warning.hundredths))
        return true;

    QMessageBox question(QMessageBox::Question, tr("Advisor"), trainer::DrawQuestion(*Current, held, bet),
                         QMessageBox::NoButton, Table);
    ShowHoldsAbove(question, *Current, held);
    QPushButton *draw = question.addButton(tr("Draw"), QMessageBox::AcceptRole);
    QPushButton *change = question.addButton(tr("Change hold"), QMessageBox::RejectRole);
    question.setDefaultButton(change);
    question.setEscapeButton(change);
    question.exec();
    // Either way the player goes on at the table: its keys 1 to 5 work in its window only.
    Table->activateWindow();
    return question.clickedButton() == draw;
}

void TAdvisor::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Gone with the table, it was left open; closed, it was not. Minimised, nothing changes.
    if (!event->spontaneous())
        KeepWindow(!Table->isVisible());
    // Closed (not minimised, and not gone with the table): the focus goes back to the table.
    if (event->spontaneous() || !Table->isVisible())
        return;
    Forget(tr(WaitingText));
    Table->activateWindow();
}

void TAdvisor::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    if (isVisible())
        KeepPlace.start();
}

void TAdvisor::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isVisible())
        KeepPlace.start();
}

void TAdvisor::PlaceBesideTable()
{
    // The window's frame is not known before it is first shown; the table's is a fair guess.
    const QRect table = Table->frameGeometry();
    const QRect inside = Table->geometry();
    const QMargins frame(inside.left() - table.left(), inside.top() - table.top(), table.right() - inside.right(),
                         table.bottom() - inside.bottom());
    const QScreen *screen = Table->screen() ? Table->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();

    // As tall as the table, or as the pages need where that is more (the holds' list and the
    // selected hold's draws), within the screen.
    const int height = std::min(std::max(Table->height(), sizeHint().height()), room.height() - frame.top() - frame.bottom());
    const QRect mine = trainer::BesideTable(table, room, QSize(Width, height).grownBy(frame),
                                            minimumSizeHint().width() + frame.left() + frame.right());
    resize(mine.size().shrunkBy(frame));
    move(mine.topLeft());
}

void TAdvisor::Remember(const trainer::JudgedHand &judged)
{
    const odds::Chart &chart = TronvaleChart().chart;
    const int line = odds::Decide(chart, judged.deal).line;
    History.Add(judged, chart.lines[std::size_t(line)].words, RunStarted, QDateTime::currentMSecsSinceEpoch());
    ShowHistory();
}

void TAdvisor::KeepHistory()
{
    // Written whole with every hand kept; where it cannot be, it lasts this run only.
    if (HistoryKeeping == history::Keeping::Unwritable)
        return;
    const kept::Trouble trouble = history::WriteHistory(history::HistoryFileName, History);
    if (trouble != kept::Trouble::None) {
        HistoryKeeping = history::Keeping::Unwritable;
        Progress->ShowKeeping(HistoryKeeping, {}, trouble);
    }
}

void TAdvisor::ShowHistory()
{
    Mistakes->ShowMistakes(History.mistakes, RunStarted);
    Progress->ShowHistory(History, Practice->Kept());
}

void TAdvisor::PlaceAsLeft()
{
    std::vector<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.push_back(screen->availableGeometry());
    // No smaller than the pages need, so that the size it gets is the one brought on screen.
    const QRect left(Left.place->topLeft(), Left.place->size().expandedTo(minimumSizeHint()));
    // A size past every screen was never a place the player left: it would cover the table.
    if (std::none_of(screens.begin(), screens.end(), [&](const QRect &screen) { return left.width() <= screen.width() && left.height() <= screen.height(); })) {
        PlaceBesideTable();
        return;
    }
    const QRect place = trainer::OntoNearestScreen(left, screens);
    resize(place.size());
    move(place.topLeft());
}

void TAdvisor::KeepWindow(bool open)
{
    WindowNow = {open, tabPages->currentIndex(), QRect(pos(), size())};
    if (SettingsKept)
        ShowSettingsKeeping(trainer::WriteAdvisorSettings(trainer::SettingsFileName, Warning, WindowNow));
}

void TAdvisor::ShowSettingsKeeping(kept::Trouble trouble)
{
    SettingsKept = trouble == kept::Trouble::None;
    lblSettingsKeeping->setVisible(!SettingsKept);
    if (!SettingsKept)
        //: %1 the file's name, %2 why it cannot be kept ("read-only", "no space left on the disk" …)
        lblSettingsKeeping->setText(tr("The warning and the window's place cannot be kept in %1 (%2): they last this "
                                       "run only.")
                                        .arg(trainer::SettingsFileName, kept::TroubleWords(trouble)));
}

void TAdvisor::Follow(const odds::Hand &hand, unsigned held)
{
    Current = trainer::Analyse(hand);
    Judged.reset();
    Held = held;
    ShowCurrent();
    if (HiddenNow())
        Strategy->Unmark();
    else
        Strategy->Mark(Current->hand);
    UpdateTableKeys();
}

void TAdvisor::Forget(const QString &handText)
{
    Current.reset();
    Judged.reset();
    Holds->Clear(handText);
    Strategy->Unmark();
    Mistakes->Unselect();
    UpdateTableKeys();
}

void TAdvisor::ShowCurrent()
{
    Mistakes->Unselect();
    if (!Current) {
        Holds->Clear(tr(WaitingText));
        return;
    }
    if (Judged) {
        ShowJudged();
        return;
    }
    Holds->ShowDeal(*Current, Held, HiddenNow());
    Holds->ShowHandText(tr(HoldingText));
}

// The deal drawn: every hold in full, the one played selected, its cost, and where it was not
// the best, the one-card changes that would have made it so.
void TAdvisor::ShowJudged()
{
    Holds->ShowDeal(*Current, Held);
    Holds->ShowHand(Current->hand, Held, trainer::PlayedText(*Judged));
    Holds->SelectHold(Held);
    if (!Judged->PlayedBest())
        Holds->ShowOneCard(Current->hand, Held);
}

bool TAdvisor::HiddenNow() const
{
    return Warning.bestAfterDraw && Current && !Judged;
}

void TAdvisor::UpdateTableKeys()
{
    const bool on = Current && !Judged && tabPages->currentWidget() != Practice;
    for (QShortcut *key : TableKeys)
        key->setEnabled(on);
}

void TAdvisor::ShowMistake(int oldestFirst)
{
    const std::optional<trainer::JudgedHand> mistake = history::MistakeHand(History.mistakes.at(std::size_t(oldestFirst)));
    if (mistake)
        Holds->ShowPastDeal(trainer::Analyse(mistake->deal), mistake->held, trainer::MistakeText(*mistake));
}

void TAdvisor::ShowHelp()
{
    if (tabPages->currentWidget() == Strategy) {
        OpenHelp(this, QStringLiteral("chart.md"), Strategy->HelpAnchor());
        return;
    }
    static const char *const Anchors[] = {"holds", "strategy", "mistakes", "session", "progress", "practice"};
    const int page = tabPages->currentIndex();
    OpenHelp(this, QStringLiteral("advisor.md"), page >= 0 && page < 6 ? QString::fromLatin1(Anchors[page]) : QString());
}

void TAdvisor::TurnPage(int step)
{
    const int count = tabPages->count();
    tabPages->setCurrentIndex((tabPages->currentIndex() + step + count) % count);
    tabPages->currentWidget()->setFocus();
}

void TAdvisor::KeepWarning()
{
    Warning = {chkWarn->isChecked(), int(std::lround(spnWarn->value() * 100)), chkBestAfterDraw->isChecked()};
    if (SettingsKept)
        ShowSettingsKeeping(trainer::WriteAdvisorSettings(trainer::SettingsFileName, Warning, WindowNow));
}
