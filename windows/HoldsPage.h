#pragma once

#include <QWidget>

#include <optional>

#include "CardStrip.h"
#include "Trainer.h"
#include "ui_HoldsPage.h"

// The Advisor's first page: every hold of a deal with its exact worth, best first (holds worth
// exactly the same marked so), the draws of the selected hold by final hand, the hold chosen,
// what the hand played cost, the session's tally and the machine's return with best play. It
// shows the hand on the table, or a hand of the mistakes again, marked as past, or any hand the
// player types or picks, in full. While the table's deal is kept back until the draw, its
// holds, worth, draws and chart line are not shown at all, so nothing read out gives them away.
class THoldsPage : public QWidget, public Ui::THoldsPage {
    Q_OBJECT

public:
    explicit THoldsPage(QWidget *parent = nullptr);

    // The deal's holds, best first, and the hold chosen now; `hidden`: none of it but the hold
    // chosen, and that without its worth.
    void ShowDeal(const trainer::Deal &deal, unsigned held, bool hidden = false);
    void ShowYourHold(const trainer::Deal &deal, unsigned held);
    // The draws of `held` shown, its row selected: the best hold's when a deal is shown, the
    // hold played once the hand is judged, or any row the player selects.
    void SelectHold(unsigned held);
    // A hand of the mistakes shown again: its holds, the hold played (selected), and what it
    // gave away.
    void ShowPastDeal(const trainer::Deal &deal, unsigned held, const QString &mistake);
    bool ShowingPast() const { return Past; }
    // A hand asked about (or a bad entry) is up instead of the table's.
    bool ShowingAsked() const { return Asked; }
    // Any hand shown in full with `text` under it: a hand typed or picked, the practice deal.
    void ShowAsked(const trainer::Deal &deal, const QString &text);
    // Reads the field and shows its hand, or says in one line what is wrong with it.
    void AskFromField();
    // The one-card changes that would have made `held` a best hold of `hand`, under This hand.
    void ShowOneCard(const odds::Hand &hand, unsigned held);
    // No hand: the list empty, `handText` in its place.
    void Clear(const QString &handText);
    void ShowHandText(const QString &text);
    // The hand played, drawn with its hold beside `text`.
    void ShowHand(const odds::Hand &hand, unsigned held, const QString &text);
    void ShowTally(const trainer::Session &session);

signals:
    // "Back to the deal" pressed: the table's hand wanted again.
    void BackToDeal();

private:
    void PickCard(const odds::Card &card);
    void ShowPicked();
    void SetAsked(bool asked);
    std::vector<odds::Card> CardsInField() const;
    void MarkPast(bool past);
    void ShowStrip(TCardStrip *shown, const odds::Hand &hand, unsigned held, const QString &name);
    void ShowDrawsAt(int row);

    bool Past = false;
    bool Asked = false;
    bool Hidden = false; // the deal's answer kept back
    std::optional<trainer::Deal> Shown; // the deal whose holds are listed
};
