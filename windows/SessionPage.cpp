#include "SessionPage.h"

TSessionPage::TSessionPage(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFocusProxy(lblCourse);
    ShowCourse({});
}

void TSessionPage::ShowCourse(const trainer::Course &course)
{
    // Nothing to plot yet: the page says so instead of drawing empty axes.
    plotCourse->setVisible(!course.after.empty());
    plotCourse->ShowCourse(course);
    lblCourse->setText(course.after.empty()
                           ? tr("No hand followed yet. Deal with the Advisor open: each hand judged adds to the plot "
                                "of the score, of what your holds were worth on average, and of what the best holds "
                                "were worth.")
                           : trainer::CourseText(course));
}
