#include "Image.h"

#include <QMouseEvent>
#include <QPainter>

#include "Jpeg.h"

TImage::TImage(QWidget *parent) : QWidget(parent)
{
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
