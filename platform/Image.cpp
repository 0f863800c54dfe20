#include "Image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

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

// The named picture read afresh and checked: its size, and its bytes unless it is larger than
// a card's picture (then it is checked from the file, and read again if it must be shown).
struct CheckedPicture {
    QSize size;
    std::optional<QByteArray> bytes;
};

// Bytes that passed the check before are the same picture and pass again without being decoded
// a second time: in play each card comes back again and again, and the check would cost half as
// much again as the twin shown. Only files of a card's size are remembered, and only so many
// names.
CheckedPicture Check(const QString &fileName)
{
    constexpr std::size_t MaxRememberedBytes = 64 * 1024;
    constexpr qsizetype MaxRememberedNames = 128;
    static QHash<QString, std::pair<QByteArray, QSize>> passed;

    std::optional<QByteArray> bytes = Jpeg::ReadSmallFile(fileName, MaxRememberedBytes);
    if (!bytes)
        return {Jpeg::CheckFile(fileName), std::nullopt};
    if (const auto known = passed.constFind(fileName); known != passed.cend() && known->first == *bytes)
        return {known->second, std::move(bytes)};
    const QSize size = Jpeg::Check(reinterpret_cast<const unsigned char *>(bytes->constData()), std::size_t(bytes->size()));
    if (passed.size() >= MaxRememberedNames)
        passed.clear();
    passed.insert(fileName, {*bytes, size});
    return {size, std::move(bytes)};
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

    const CheckedPicture picture = Check(fileName);
    try {
        QImage twin = Jpeg::LoadFile(TwinFileName(fileName));
        if (twin.size() == picture.size * 2) {
            twin.setDevicePixelRatio(2);
            return twin;
        }
    } catch (const Exception &) {
        // A twin only sharpens the picture; without a good one the picture itself will do.
    }
    // The picture's own bytes, already read and known to decode.
    if (picture.bytes)
        return Jpeg::Decode(reinterpret_cast<const unsigned char *>(picture.bytes->constData()),
                            std::size_t(picture.bytes->size()));
    return Jpeg::LoadFile(fileName);
}
