#include "Image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include "Exception.h"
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
    Shown = LoadPicture(fileName, devicePixelRatioF());
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (Shown.isNull())
        return;
    QPainter painter(this);
    // On a scaled screen without a twin the picture grows with the window; keep it smooth there.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), Shown);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

QString TwinFileName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    QString twin = fileName;
    if (dot > fileName.lastIndexOf(QLatin1Char('/')))
        return twin.insert(dot, QStringLiteral("@2x"));
    return twin + QStringLiteral("@2x");
}

QImage LoadPicture(const QString &fileName, qreal devicePixelRatio)
{
    if (devicePixelRatio < 1.5)
        return Jpeg::LoadFile(fileName);

    // The check decodes only an eighth of the pixels, so picture and twin together cost
    // little more than the twin alone.
    const QSize size = Jpeg::CheckFile(fileName);
    try {
        QImage twin = Jpeg::LoadFile(TwinFileName(fileName));
        if (twin.size() == size * 2) {
            twin.setDevicePixelRatio(2);
            return twin;
        }
    } catch (const Exception &) {
        // A twin only sharpens the picture; without a good one the picture itself will do.
    }
    return Jpeg::LoadFile(fileName);
}
