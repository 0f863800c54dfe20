#include "Image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include "Jpeg.h"

namespace {

// To assistive technology an image control is a picture, named by whoever shows something in
// it (setAccessibleName), instead of an unnamed filler.
QAccessibleInterface *ImageAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(TImage::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(ImageAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void TImage::LoadFromFile(const QString &fileName)
{
    Shown = Jpeg::LoadFile(fileName);
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (Shown.isNull())
        return;
    QPainter painter(this);
    // On a scaled screen the picture grows with the window; keep it smooth there.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), Shown);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}
