#include "SessionPage.h"

#include <QCheckBox>
#include <QSpinBox>

#include "Expectation.h"

#include <exception>
#include <memory>

TSessionPage::TSessionPage(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFocusProxy(lblCourse);
    ShowCourse({});
    Worker.setMaxThreadCount(1);

    for (QSpinBox *box : {spnHands, spnLoss, spnGoal})
        connect(box, &QSpinBox::valueChanged, this, &TSessionPage::Expect);
    connect(spnBet, &QSpinBox::valueChanged, this, [this] {
        BetChosen |= !SettingBet;
        Expect();
    });
    connect(chkLoss, &QCheckBox::toggled, this, [this](bool on) {
        spnLoss->setEnabled(on);
        // A goal only stops play beside a stop-loss.
        chkGoal->setEnabled(on);
        spnGoal->setEnabled(on && chkGoal->isChecked());
        Expect();
    });
    connect(chkGoal, &QCheckBox::toggled, this, [this](bool on) {
        spnGoal->setEnabled(on && chkLoss->isChecked());
        Expect();
    });
    Expect();
}

TSessionPage::~TSessionPage()
{
    Worker.clear();
    Worker.waitForDone();
}

void TSessionPage::ShowCourse(const trainer::Session &session)
{
    // Nothing to plot yet: the page says so instead of drawing empty axes.
    plotCourse->setVisible(!session.after.empty());
    plotCourse->ShowCourse(session);
    lblCourse->setText(session.after.empty()
                           ? tr("No hand followed yet. Deal with the Advisor open: each hand judged adds to the plot "
                                "of the score, of what your holds were worth on average, and of what the best holds "
                                "were worth.")
                           : trainer::CourseText(session));
}

void TSessionPage::BetPlaced(int bet)
{
    if (BetChosen || bet == spnBet->value())
        return;
    SettingBet = true;
    spnBet->setValue(bet);
    SettingBet = false;
}

void TSessionPage::Expect()
{
    const int asked = ++Asked;
    const int hands = spnHands->value(), bet = spnBet->value();
    const std::optional<std::int64_t> loss = chkLoss->isChecked() ? std::optional<std::int64_t>(spnLoss->value()) : std::nullopt;
    const std::optional<std::int64_t> goal = chkGoal->isChecked() ? std::optional<std::int64_t>(spnGoal->value()) : std::nullopt;
    // Forecasts asked for before this one are no longer wanted.
    Worker.clear();
    Worker.start([this, asked, hands, bet, loss, goal] {
        std::shared_ptr<const trainer::Expectation> expectation;
        try {
            expectation = std::make_shared<const trainer::Expectation>(trainer::Expect(hands, bet, loss, goal));
        } catch (const std::exception &) {
            return; // the controls' ranges are the forecast's own: nothing to show otherwise
        }
        // Back on the window's thread; the page waits for this thread before it goes.
        QMetaObject::invokeMethod(this, [this, asked, expectation] {
            if (asked != Asked)
                return;
            plotExpect->ShowExpectation(*expectation);
            lblExpect->setText(trainer::ExpectationText(*expectation));
            emit Expected();
        }, Qt::QueuedConnection);
    });
}
