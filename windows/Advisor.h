#pragma once

#include <QDialog>
#include <QHideEvent>
#include <QThread>

#include <optional>
#include <vector>

#include "Game.h"
#include "Odds.h"
#include "ui_Advisor.h"

// Where the hand on the table stands.
enum class TableMoment {
    BetweenHands, // no cards out: waiting for a bet or the deal
    Holding,      // dealt, the player choosing what to hold
    Judged        // drawn and judged, OK waiting
};

// The Advisor: a window beside the table with the exact worth of every hold of the dealt hand,
// best first, the player's own hold among them, what the hold played cost once the hand is
// judged, the tally of the session, and the machine's return with best play.
//
// The table tells it what happens through the calls below and never waits for it; it never
// calls the table back. While it is closed the calls do nothing at all, and it forgets the
// hand on the table: a hand is followed from a deal, or an opening, seen with the window up.
//
// A modeless dialog, so that assistive technology meets it as a window of its own; Escape
// closes it as the title bar's close box does.
class TAdvisor : public QDialog, public Ui::TAdvisor {
    Q_OBJECT

public:
    // `table` is the window it stands beside and hands the focus back to when closed.
    explicit TAdvisor(QWidget *table);
    ~TAdvisor() override;

    // Opened from the table's menu: shown beside the table with the hand as it stands, or
    // raised if it is up already; either way it takes the focus.
    void Open(const TCard (&hand)[HandSize], TableMoment moment);

    // The table's calls, each once its step is done and shown.
    void HandDealt(const TCard (&hand)[HandSize]);
    void HoldChanged(const TCard (&hand)[HandSize]);
    // The hand judged: `hand` holds the final cards, flagged held where they were kept.
    void HandJudged(const TCard (&hand)[HandSize], int bet);
    void HandClosed();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    // The dealt hand and what each of its holds is worth, best first.
    struct Analysis {
        odds::Hand hand;
        std::vector<odds::HoldOdds> holds;
        unsigned held = 0;
    };

    void PlaceBesideTable();
    void Analyse(const TCard (&hand)[HandSize]);
    void Forget(const QString &handText);
    void ShowYourHold();
    void ShowTally();
    void ShowMachine();
    void WorkOutMachine();
    const odds::HoldOdds &Odds(unsigned held) const;

    QWidget *Table;
    std::optional<Analysis> Current;

    // The session since the window was first opened.
    int HandsSeen = 0;
    int HandsPlayedBest = 0;
    odds::Fraction GivenAway{0, 1}; // expected points, exact

    QThread *Machine = nullptr; // working out the machine's return, while it runs
};
