#include "Controls.h"

#include <QLabel>
#include <QPalette>

void SetFontColor(QWidget *control, const QColor &colour)
{
    QPalette palette = control->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
    }
    control->setPalette(palette);
}

QColor FontColor(const QWidget *control)
{
    return control->palette().color(QPalette::Active, control->foregroundRole());
}

void FitLabelHeights(QWidget *form)
{
    for (QLabel *label : form->findChildren<QLabel *>()) {
        const int needed = label->fontMetrics().height();
        if (label->height() < needed)
            label->resize(label->width(), needed);
    }
}

void KeepRoomWhenHidden(std::initializer_list<QWidget *> controls)
{
    for (QWidget *control : controls) {
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }
}
