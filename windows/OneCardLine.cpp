#include "OneCardLine.h"

#include "AnyHand.h"

TOneCardLine::TOneCardLine(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hide();
    Poll.setInterval(10);
    connect(&Poll, &QTimer::timeout, this, &TOneCardLine::Collect);
}

// A count still running is waited for: it ends within a fraction of a second.
TOneCardLine::~TOneCardLine() = default;

void TOneCardLine::ShowFor(const odds::Hand &hand, unsigned held)
{
    Hand = hand;
    // A count for an earlier hand is left to end on its own; its result is dropped with it.
    Pending = std::async(std::launch::async, [hand, held] { return trainer::OneCardChanges(hand, held); });
    setText(tr("Looking one card away…"));
    setAccessibleName(text());
    show();
    Poll.start();
}

void TOneCardLine::Clear()
{
    Pending = {};
    Poll.stop();
    clear();
    setAccessibleName(QString());
    hide();
}

void TOneCardLine::Collect()
{
    if (!Pending.valid() || Pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    Poll.stop();
    const std::vector<odds::CardChange> changes = Pending.get();
    setText(trainer::OneCardText(Hand, changes, false));
    setAccessibleName(trainer::OneCardText(Hand, changes, true));
}
