#include "SessionPage.h"

TSessionPage::TSessionPage(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFocusProxy(lblCourse);
    ShowCourse({});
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
