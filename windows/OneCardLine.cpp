#include "OneCardLine.h"

#include <exception>

#include "AnyHand.h"

TOneCardLine::TOneCardLine(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hide();
    Worker.setMaxThreadCount(1);
}

// A count still running is waited for (it ends within a fraction of a second); those not
// started are dropped.
TOneCardLine::~TOneCardLine()
{
    Worker.clear();
    Worker.waitForDone();
}

void TOneCardLine::ShowFor(const odds::Hand &hand, unsigned held)
{
    const int asked = ++Asked;
    // Counts asked for before this one are no longer wanted: one not started is dropped, one
    // running ends on its own and its result is not shown.
    Worker.clear();
    Worker.start([this, asked, hand, held] {
        std::vector<odds::CardChange> changes;
        try {
            changes = trainer::OneCardChanges(hand, held);
        } catch (const std::exception &) {
            return; // a deal the window showed is always one the count takes
        }
        // Back on the window's thread; the line waits for this thread before it goes.
        QMetaObject::invokeMethod(this, [this, asked, hand, changes] { Show(asked, hand, changes); },
                                  Qt::QueuedConnection);
    });
    setText(tr("Looking one card away…"));
    setAccessibleName(text());
    show();
}

void TOneCardLine::Clear()
{
    ++Asked;
    Worker.clear();
    clear();
    setAccessibleName(QString());
    hide();
}

void TOneCardLine::Show(int asked, const odds::Hand &hand, const std::vector<odds::CardChange> &changes)
{
    if (asked != Asked)
        return;
    setText(trainer::OneCardText(hand, changes, false));
    setAccessibleName(trainer::OneCardText(hand, changes, true));
}
