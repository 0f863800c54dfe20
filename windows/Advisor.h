#pragma once

#include <QDialog>
#include <QHideEvent>
#include <QShortcut>
#include <QTimer>

#include <optional>

#include "History.h"
#include "Trainer.h"
#include "ui_Advisor.h"

// Where the hand on the table stands.
enum class TableMoment {
    BetweenHands, // no cards out: waiting for a bet or the deal
    Holding,      // dealt, the player choosing what to hold
    Judged        // drawn and judged, OK waiting
};

// The Advisor: a window beside the table with five pages. Holds: the exact worth of every
// hold of the dealt hand, best first, the player's own hold among them, what the hold played
// cost once the hand is judged, the tally of the session, and the machine's return with best
// play. Strategy: this machine's chart, the line deciding the hand marked. Mistakes: the hands
// of the run not played the best way, each to be shown again on the Holds page. Session: the
// run's course, the score against what the holds played and the best holds were worth.
// Practice: deals of the chart's lines to answer, with their record. Below the pages, the warning before a costly draw, remembered in a settings file of its own.
//
// The table tells it what happens through the calls below and never waits for it; it never
// calls the table back. The one question it may ask is before a draw, when the table asks it.
// While it is closed the calls do nothing at all, and it forgets the hand on the table: a hand
// is followed from a deal, or an opening, seen with the window up.
//
// Whether it is open, its page, its place and size are kept in the settings file as it is
// shown, turned and closed, and met again at the next run: the first opening takes the place
// it was left in (brought onto a screen), and the game opens it at start where it was left open.
//
// A modeless dialog, so that assistive technology meets it as a window of its own; Escape
// closes it as the title bar's close box does.
class TAdvisor : public QDialog, public Ui::TAdvisor {
    Q_OBJECT

public:
    // The help at the entry for what the window shows (F1, the Help button).
    void ShowHelp();
    // `table` is the window it stands beside and hands the focus back to when closed.
    explicit TAdvisor(QWidget *table);

    // Opened from the table's menu: shown beside the table with the hand as it stands (its
    // cards, bit i of `held` set where the card in position i is held), or raised if it is up
    // already; either way it takes the focus.
    void Open(const odds::Hand &hand, unsigned held, TableMoment moment);

    // The table's calls, each once its step is done and shown.
    void HandDealt(const odds::Hand &hand, unsigned held);
    void HoldChanged(unsigned held);
    // The hand judged: `final` the cards after the draw, `held` the positions kept.
    void HandJudged(const odds::Hand &final, unsigned held, int bet);
    void HandClosed();

    // Asked by the table when 配る is pressed to draw, before anything is done: whether to go
    // on. Open, with the warning on, and the hold giving away more than the threshold, it asks
    // the player first (Draw, or Change hold); otherwise it goes on without a word.
    bool DrawAnyway(const odds::Hand &hand, unsigned held, int bet);

signals:
    // Key 1 to 5 pressed in this window while cards are out (but on Practice, whose drill they
    // answer, and in a text field): the table's hold of that position, 0..4, pressed.
    void TableKey(int position);

protected:
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceBesideTable();
    void Follow(const odds::Hand &hand, unsigned held);
    void Forget(const QString &handText);
    void ShowCurrent();
    void ShowMistake(int oldestFirst);
    void TurnPage(int step);
    void KeepWarning();
    void KeepWindow(bool open);
    void ShowSettingsKeeping(kept::Trouble trouble);
    void Remember(const trainer::JudgedHand &judged);
    void KeepHistory();
    void ShowHistory();
    void PlaceAsLeft();
    bool HiddenNow() const;
    void ShowJudged();
    void UpdateTableKeys();

    QWidget *Table;
    std::optional<trainer::Deal> Current; // the hand followed, from its deal to OK
    unsigned Held = 0;
    std::optional<trainer::JudgedHand> Judged; // the hand followed, once drawn
    std::vector<QShortcut *> TableKeys;
    trainer::Session Session;
    // Kept across runs: each run's figures, the last mistakes, each chart line's cost.
    history::History History;
    history::Keeping HistoryKeeping = history::Keeping::Kept;
    std::optional<trainer::JudgedHand> Unkept; // judged and on the pages, waiting for the table's OK
    bool SettingsKept = true; // Advisor.ini can be written; else the settings last this run only
    std::int64_t RunStarted = 0;
    trainer::Warning Warning;
    trainer::WindowState Left;      // as the window was left at the last run's end
    trainer::WindowState WindowNow; // as last kept in the file, written with the warning
    bool PlacedOnce = false;       // the place it was left in is taken at the first opening only
    QTimer KeepPlace;              // a move or a resize kept once it has come to rest
};
