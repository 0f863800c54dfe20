#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>

#include <jerror.h>
#include <jpeglib.h>

#include <sys/inotify.h>
#include <unistd.h>

#include "Application.h"
#include "Image.h"
#include "Jpeg.h"
#include "SingleInstance.h"
#include "TestSupport.h"
#include "Game.h"

namespace {

QString LoadError(const QString &name)
{
    try {
        Jpeg::LoadFile(name);
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("(loaded)");
}

// A baseline header that declares a huge picture and then ends.
QByteArray HugeHeader(int width, int height)
{
    QByteArray good;
    QFile cover(QStringLiteral(PICTURES_DIR "/Cover.jpg"));
    EXPECT_TRUE(cover.open(QIODevice::ReadOnly));
    good = cover.readAll();
    const qsizetype sof = good.indexOf(QByteArray("\xFF\xC0", 2));
    EXPECT_GT(sof, 0);
    QByteArray bytes = good.left(sof + 5 + 4);
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xFF);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    return bytes + good.mid(sof + 9);
}

} // namespace

TEST(PictureLoader, GoodPicturesDecodeToCardSize)
{
    TableFolder folder;
    for (const QString &name : PictureFileNames()) {
        const QImage image = Jpeg::LoadFile(name);
        EXPECT_EQ(image.size(), QSize(71, 96)) << name.toStdString();
    }
}

TEST(PictureLoader, FailuresGiveTheirMessages)
{
    TableFolder folder(false);
    QDir(folder.Path(".")).mkdir(QStringLiteral("Folder.jpg"));
    folder.Write(QStringLiteral("Text.jpg"), "this is not a picture\n");
    folder.Write(QStringLiteral("Empty.jpg"), "");
    folder.Write(QStringLiteral("Huge.jpg"), HugeHeader(60000, 60000));

    const struct {
        const char *name;
        QString expected;
    } cases[] = {
        {"Missing.jpg", QStringLiteral("ファイル Missing.jpg は開けません")},
        {"Folder.jpg", QStringLiteral("ファイル Folder.jpg は開けません")},
        {"", QStringLiteral("ファイル  は開けません")},
        {"Text.jpg", QStringLiteral("JPEG エラー #%1").arg(JERR_NO_SOI)},
        {"Empty.jpg", QStringLiteral("JPEG エラー #%1").arg(JERR_INPUT_EMPTY)},
        {"Huge.jpg", QStringLiteral("JPEG エラー #%1").arg(JERR_IMAGE_TOO_BIG)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LoadError(QString::fromUtf8(c.name)), c.expected) << c.name;
}

TEST(PictureLoader, TruncatedPictureStillGivesAPicture)
{
    QFile file(QStringLiteral(PICTURES_DIR "/SK.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray cut = bytes.left(bytes.size() * 2 / 3);
    const QImage image = Jpeg::Decode(reinterpret_cast<const unsigned char *>(cut.constData()), cut.size());
    EXPECT_EQ(image.size(), QSize(71, 96));
}

// The loader reads files through its own source; libjpeg's memory source over the same bytes
// is the reference. The long comment is skipped across several reads of the file.
TEST(PictureLoader, FileGivesTheSamePixelsAsItsBytes)
{
    TableFolder folder;
    const QByteArray card = folder.Read(QStringLiteral("SK.jpg"));
    const QByteArray comment = QByteArray("\xFF\xFE\x9C\x40", 4) + QByteArray(0x9C40 - 2, 'c');
    const QByteArray commented = card.left(2) + comment + card.mid(2);

    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"Card.jpg", card},
        {"Cut.jpg", card.left(card.size() * 2 / 3)},
        {"Commented.jpg", commented},
        {"CommentedCut.jpg", commented.left(comment.size() + card.size() / 2)},
    };
    for (const auto &c : cases) {
        folder.Write(QString::fromUtf8(c.name), c.bytes);
        const QImage expected =
            Jpeg::Decode(reinterpret_cast<const unsigned char *>(c.bytes.constData()), std::size_t(c.bytes.size()));
        EXPECT_EQ(Jpeg::LoadFile(QString::fromUtf8(c.name)), expected) << c.name;
    }
}

// The check that stands in for the full decode of a picture whose twin is shown must meet the
// errors the full decode meets: every input of the fuzz corpus, one for each decoder error
// reached, gives both the same error or both a picture of the same size.
TEST(PictureLoader, CheckMeetsTheErrorsOfTheFullDecode)
{
    const QDir corpus(QStringLiteral(JPEG_CORPUS_DIR));
    const QStringList files = corpus.entryList(QDir::Files);
    int errors = 0;
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = corpus.filePath(name);
        const QString full = LoadError(path);
        QString checked = QStringLiteral("(loaded)");
        QSize size;
        try {
            size = Jpeg::CheckFile(path);
        } catch (const Exception &e) {
            checked = e.Message();
        }
        EXPECT_EQ(checked, full);
        // The same bytes checked in memory, as the image control checks a card it has read.
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        QString inMemory = QStringLiteral("(loaded)");
        try {
            Jpeg::Check(reinterpret_cast<const unsigned char *>(bytes.constData()), std::size_t(bytes.size()));
        } catch (const Exception &e) {
            inMemory = e.Message();
        }
        EXPECT_EQ(inMemory, full);
        if (full == QStringLiteral("(loaded)"))
            EXPECT_EQ(size, Jpeg::LoadFile(path).size());
        else
            ++errors;
    }
    // Both outcomes must be there for the comparison to mean anything.
    EXPECT_GT(errors, 0);
    EXPECT_LT(errors, files.size());
}

TEST(PictureLoader, ImageControlKeepsItsPictureWhenALoadFails)
{
    TableFolder folder;
    TImage image;
    image.LoadFromFile(QStringLiteral("Cover.jpg"));
    const QImage before = image.Picture();
    EXPECT_THROW(image.LoadFromFile(QStringLiteral("Nothing.jpg")), Exception);
    EXPECT_EQ(image.Picture(), before);
}

// Below a device pixel ratio of 1.5 the twin is not even opened; from 1.5 on it is shown in
// the picture's place at the picture's size.
TEST(PictureLoader, TwinIsOpenedFromARatioOfOneAndAHalf)
{
    TableFolder folder;
    const QString cover = QStringLiteral("Cover.jpg");
    const QString twin = TwinFileName(cover);
    folder.CopyPicture(twin);
    const QImage picture = Jpeg::LoadFile(cover);
    const QImage twinPicture = Jpeg::LoadFile(twin);

    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder.Path(twin)).constData(), IN_OPEN), 0);
    const struct {
        qreal ratio;
        bool twin;
    } cases[] = {{1.0, false}, {1.25, false}, {1.49, false}, {1.5, true}, {2.0, true}, {3.0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ratio);
        const QImage shown = LoadPicture(cover, c.ratio);
        char events[1024];
        EXPECT_EQ(::read(watch, events, sizeof events) > 0, c.twin);
        EXPECT_EQ(shown, c.twin ? twinPicture : picture);
        EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(71, 96));
    }
    ::close(watch);
}

TEST(PictureLoader, TwinNames)
{
    const struct {
        const char *name;
        const char *twin;
    } cases[] = {
        {"S1.jpg", "S1@2x.jpg"},
        {"Cover.jpg", "Cover@2x.jpg"},
        {"cards.d/Cover", "cards.d/Cover@2x"},
        {"a.b.jpg", "a.b@2x.jpg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TwinFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.twin)) << c.name;
}

TEST(ErrorBox, DotRule)
{
    const struct {
        QString message;
        QString shown;
    } cases[] = {
        {QStringLiteral("ファイル Cover.jpg は開けません"), QStringLiteral("ファイル Cover.jpg は開けません.")},
        {QStringLiteral("JPEG エラー #53"), QStringLiteral("JPEG エラー #53.")},
        {QStringLiteral("done."), QStringLiteral("done.")},
        {QStringLiteral("a-"), QStringLiteral("a-")},
        {QStringLiteral("ok!"), QStringLiteral("ok!")},
        {QStringLiteral("A/"), QStringLiteral("A/.")},
        {QStringLiteral("x "), QStringLiteral("x ")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TApplication::ErrorBoxText(c.message), c.shown) << c.message.toStdString();
}

TEST(ErrorBox, AHandlerErrorKeepsItsChangesAndTheProgramGoesOn)
{
    struct Form : QWidget {
        QLabel *label = new QLabel(QStringLiteral("before"), this);
        QPushButton *button = new QPushButton(this);
        int after = 0;
        void Click()
        {
            label->setText(QStringLiteral("changed"));
            throw Exception(QStringLiteral("ファイル S1.jpg は開けません"));
            ++after;
        }
    } form;
    OnClick(form.button, &form, &Form::Click);

    const ErrorBoxSeen seen = WatchErrorBoxes([&] { form.button->click(); });
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.title, QStringLiteral("Tronvale"));
    EXPECT_EQ(seen.text, QStringLiteral("ファイル S1.jpg は開けません."));
    EXPECT_TRUE(seen.stopIcon);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(form.label->text(), QStringLiteral("changed"));
    EXPECT_EQ(form.after, 0);

    // The next press runs again: nothing was left broken.
    EXPECT_EQ(WatchErrorBoxes([&] { form.button->click(); }).count, 1);
}

// Where the socket's path is too long for a socket address, a shortened path could be another
// folder's: each copy runs unguarded rather than meet a game of another folder.
TEST(OneGamePerFolder, PathTooLongForASocketRunsUnguarded)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString longTemp = base.filePath(QString(120, u't'));
    ASSERT_TRUE(QDir().mkpath(longTemp));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray temp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(longTemp));

    int raised = 0;
    {
        const SingleInstance first(base.filePath(QStringLiteral("one")), [&] { ++raised; });
        const SingleInstance second(base.filePath(QStringLiteral("two")), [&] { ++raised; });
        EXPECT_FALSE(first.AnotherCopyRaised());
        EXPECT_FALSE(second.AnotherCopyRaised());
    }
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(QDir(longTemp).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList());

    qputenv("TMPDIR", temp);
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
    if (temp.isNull())
        qunsetenv("TMPDIR");
}
