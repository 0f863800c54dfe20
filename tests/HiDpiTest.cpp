// The table on a screen of twice the density (run with QT_SCALE_FACTOR=2): cards come from
// their @2x twins, while the pictures the game names still decide every error.

#include <gtest/gtest.h>

#include <QPixmap>

#include <optional>

#include <jerror.h>

#include "Image.h"
#include "Jpeg.h"
#include "TableTest.h"

namespace {

const QString Cover = QStringLiteral("Cover.jpg");
const QString CoverTwin = QStringLiteral("Cover@2x.jpg");

class HiDpi : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        for (const QString &name : PictureFileNames())
            folder.CopyPicture(TwinFileName(name));
    }
};

// What the control holds and what it paints are both the twin's pixels, at the card's size.
void ExpectTwin(TImage &image, const QString &name)
{
    SCOPED_TRACE(name.toStdString());
    const QImage twin = Jpeg::LoadFile(TwinFileName(name));
    ASSERT_EQ(twin.size(), QSize(142, 192));
    EXPECT_EQ(image.Picture(), twin);
    EXPECT_EQ(image.Picture().deviceIndependentSize(), QSizeF(71, 96));
    EXPECT_EQ(image.grab().toImage().convertToFormat(QImage::Format_RGB32), twin);
}

QStringList Faces()
{
    QStringList names;
    for (const TCard &card : Hand)
        names << QString::fromStdString(card.GetFileName());
    return names;
}

// A picture whose header reads well and whose data breaks later: a second scan header after
// the only scan of a baseline file.
QByteArray BrokenAfterItsHeader(const QByteArray &picture)
{
    const qsizetype sos = picture.indexOf(QByteArray("\xFF\xDA", 2));
    const int length = (uchar(picture[sos + 2]) << 8) | uchar(picture[sos + 3]);
    QByteArray broken = picture;
    broken.insert(broken.size() - 2, picture.mid(sos, 2 + length));
    return broken;
}

} // namespace

TEST_F(HiDpi, CardsAreDrawnFromTheirTwins)
{
    auto f = Open();
    ASSERT_GE(f->CardImage(0)->devicePixelRatioF(), 1.5) << "run with QT_SCALE_FACTOR=2";
    for (int i = 0; i < HandSize; ++i)
        ExpectTwin(*f->CardImage(i), Cover);

    f->btnBet->click();
    f->btnDraw->click();
    const QStringList faces = Faces();
    for (int i = 0; i < HandSize; ++i)
        ExpectTwin(*f->CardImage(i), faces[i]);
}

// OK shows the five backs; each row spoils the back or its twin before it.
TEST_F(HiDpi, ThePictureDecidesAndABadTwinIsPassedOver)
{
    const QByteArray picture = folder.Read(Cover);
    const QByteArray twin = folder.Read(CoverTwin);
    enum Shows { Twin, Picture, FacesKept };
    const struct {
        const char *name;
        std::optional<QByteArray> picture; // nullopt: no such file
        std::optional<QByteArray> twin;
        Shows shows;
        QString box;
    } rows[] = {
        {"both good", picture, twin, Twin, {}},
        {"twin missing", picture, std::nullopt, Picture, {}},
        {"twin no JPEG", picture, QByteArray("not a picture"), Picture, {}},
        {"twin not twice the size", picture, picture, Picture, {}},
        {"picture missing", std::nullopt, twin, FacesKept, QStringLiteral("ファイル Cover.jpg は開けません.")},
        {"picture no JPEG", QByteArray("not a picture"), twin, FacesKept,
         QStringLiteral("JPEG エラー #%1.").arg(JERR_NO_SOI)},
        {"picture broken after its header", BrokenAfterItsHeader(picture), twin, FacesKept,
         QStringLiteral("JPEG エラー #%1.").arg(JERR_EOI_EXPECTED)},
    };

    auto f = Open();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        folder.Write(Cover, picture);
        folder.Write(CoverTwin, twin);
        if (!f->btnOK->isEnabled()) { // a failed OK leaves the hand settled
            f->btnBet->click();
            f->btnDraw->click();
            f->btnDraw->click();
        }
        std::vector<QImage> before;
        for (int i = 0; i < HandSize; ++i)
            before.push_back(f->CardImage(i)->Picture());
        if (row.picture)
            folder.Write(Cover, *row.picture);
        else
            folder.Remove(Cover);
        if (row.twin)
            folder.Write(CoverTwin, *row.twin);
        else
            folder.Remove(CoverTwin);

        const ErrorBoxSeen seen = WatchErrorBoxes([&] { f->btnOK->click(); });
        EXPECT_EQ(seen.count, row.box.isEmpty() ? 0 : 1);
        EXPECT_EQ(seen.text, row.box);
        for (int i = 0; i < HandSize; ++i) {
            const QImage shown = f->CardImage(i)->Picture();
            switch (row.shows) {
            case Twin: ExpectTwin(*f->CardImage(i), Cover); break;
            case Picture:
                EXPECT_EQ(shown, Jpeg::LoadFile(Cover)) << i;
                EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(71, 96)) << i;
                break;
            case FacesKept: EXPECT_EQ(shown, before[size_t(i)]) << i; break;
            }
        }
    }
}
