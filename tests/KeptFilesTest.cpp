// The files the game keeps, each through its own reader and writer, against what a hostile
// user or a failing disk puts in their place: a link out of the folder, a dangling link, a pipe,
// a folder, a file far past its bound, read-only files and folders, a full disk. Whatever is
// there, nothing outside the folder changes or appears, nothing blocks, memory stays bounded,
// and a file either keeps its old bytes or gets the new ones.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "History.h"
#include "IniFile.h"
#include "KeptFile.h"
#include "Practice.h"
#include "Record.h"
#include "TestFolder.h"
#include "Trainer.h"

namespace {

const odds::Chart &Chart()
{
    return TronvaleChart().chart;
}

history::History SomeHistory()
{
    history::History h;
    h.sessions.push_back({1, 1765850000000, 12, 9, 40, odds::Fraction{7, 47}, odds::Fraction{-3, 1081}, 5});
    return h;
}

practice::Record SomePractice()
{
    practice::Record r;
    r.lines.resize(Chart().lines.size());
    r.deals = 9;
    practice::Answered(r, 4, {3, 47}, 1765850001000);
    return r;
}

// One kept file with the game's own reader and writer for it.
struct Kept {
    const char *name;
    QString file;
    std::function<void(const QString &)> read;
    std::function<bool(const QString &)> write; // whether it was written
};

// Made on first use: the names are other files' globals.
const std::vector<Kept> &Files()
{
    static const std::vector<Kept> files = {
    {"Poker.sav", QStringLiteral("Poker.sav"), [](const QString &f) { ReadRecordFile(f); },
     [](const QString &f) { return WriteRecordFile(f, RecordData{41, 2, 3}); }},
    {"History.txt", history::HistoryFileName, [](const QString &f) { history::ReadHistory(f, 1765850000000); },
     [](const QString &f) { return history::WriteHistory(f, SomeHistory()) == kept::Trouble::None; }},
    {"Advisor.ini", trainer::SettingsFileName,
     [](const QString &f) {
         trainer::ReadWarning(f);
         trainer::ReadWindowState(f);
     },
     [](const QString &f) { return trainer::WriteWarning(f, {true, 12}) == kept::Trouble::None; }},
    {"Practice.ini", practice::PracticeFileName, [](const QString &f) { practice::ReadRecord(f, Chart()); },
     [](const QString &f) { return practice::WriteRecord(f, SomePractice(), Chart()) == kept::Trouble::None; }},
    };
    return files;
}

// A plain file's bytes; nothing else is opened (a pipe would block, a device never end).
QByteArray Bytes(const QString &path)
{
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// What a name is, not followed: its type, mode and, for a link, where it leads.
std::string Kind(const QString &path)
{
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "nothing";
    return std::to_string(st.st_mode) + " " + QFileInfo(path).symLinkTarget().toStdString();
}

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Hostile {
    const char *name;
    // Puts the thing in place of `path`; `outside` is a folder out of the game's.
    std::function<void(const QString &path, const QString &outside)> make;
};

const QByteArray OutsideBytes = "root:x:0:0:root:/root:/bin/bash\n";

const Hostile Things[] = {
    {"a link to a file in another folder",
     [](const QString &path, const QString &outside) {
         Put(outside + QStringLiteral("/passwd"), OutsideBytes);
         ASSERT_TRUE(QFile::link(outside + QStringLiteral("/passwd"), path));
     }},
    {"a dangling link", [](const QString &path, const QString &outside) {
         ASSERT_TRUE(QFile::link(outside + QStringLiteral("/made"), path));
     }},
    {"a link to a device", [](const QString &path, const QString &) {
         ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
     }},
    {"a pipe", [](const QString &path, const QString &) {
         ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0) << std::strerror(errno);
     }},
    {"a folder", [](const QString &path, const QString &) { ASSERT_TRUE(QDir().mkdir(path)); }},
    {"a read-only file", [](const QString &path, const QString &) {
         Put(path, "[Drill]\nDeals=1\n");
         ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
     }},
};

} // namespace

TEST(KeptFiles, HostileThingsInPlaceOfEveryFileAreLeftAlone)
{
    for (const Kept &kept : Files())
        for (const Hostile &thing : Things) {
            SCOPED_TRACE(std::string(kept.name) + " as " + thing.name);
            QTemporaryDir folder, outside;
            const QString path = folder.filePath(kept.file);
            thing.make(path, outside.path());
            const std::string before = Kind(path);
            const QByteArray bytesBefore = Bytes(path);
            // Killed rather than waiting on a pipe for ever.
            alarm(60);
            kept.read(path);
            // (The record follows a link to a file beside it alone: see the fault tests.)
            EXPECT_FALSE(kept.write(path)) << "written through or over it";
            alarm(0);
            EXPECT_EQ(Kind(path), before);
            EXPECT_EQ(Bytes(path), bytesBefore);
            EXPECT_EQ(Bytes(outside.filePath(QStringLiteral("passwd"))),
                      QFileInfo::exists(outside.filePath(QStringLiteral("passwd"))) ? OutsideBytes : QByteArray());
            EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("made")))) << "a file made outside";
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                      QStringList(kept.file))
                << "nothing beside it: no temporary file, nothing moved aside";
        }
}

TEST(KeptFiles, AReadOnlyFolderIsReadOnlyForRootToo)
{
    for (const Kept &kept : Files()) {
        SCOPED_TRACE(kept.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(kept.file);
        ASSERT_TRUE(kept.write(path));
        const QByteArray old = Bytes(path);
        ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        kept.read(path);
        EXPECT_FALSE(kept.write(path));
        EXPECT_EQ(kept::Writable(path), kept::Trouble::ReadOnly);
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(Bytes(path), old);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList(kept.file));
    }
}

TEST(KeptFiles, AFileFarPastItsBoundIsNeverReadWhole)
{
    // Sparse: a gigabyte that takes no room on the disk, and would take a gigabyte to hold.
    for (const Kept &kept : Files()) {
        SCOPED_TRACE(kept.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(kept.file);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(1) << 30));
        file.close();
        EXPECT_EQ(kept::Read(path, 1 << 20).trouble, kept::Trouble::TooLarge);
        const long before = PeakKiB();
        kept.read(path);
        EXPECT_LT(PeakKiB() - before, 64 * 1024) << "KiB more at the peak";
    }
}

TEST(KeptFiles, AFullDiskLeavesEachFileItsOldBytes)
{
    const SmallDisk disk("64k");
    if (!disk.Unavailable.isEmpty())
        GTEST_SKIP() << disk.Unavailable.toStdString();
    for (const Kept &kept : Files()) {
        SCOPED_TRACE(kept.name);
        const QString path = disk.Path(kept.file);
        ASSERT_TRUE(kept.write(path));
        const QByteArray old = Bytes(path);
        // Filled to the last block; what the writer needs beyond it is not there.
        disk.Fill();
        EXPECT_FALSE(kept.write(path));
        EXPECT_EQ(Bytes(path), old);
        EXPECT_EQ(kept::Write(path, QByteArray(8192, 'x')), kept::Trouble::NoSpace);
        EXPECT_EQ(Bytes(path), old);
        disk.Empty();
        EXPECT_EQ(QDir(disk.Folder()).entryList(QDir::Files | QDir::Hidden), QStringList(kept.file))
            << "a temporary file was left";
        QFile::remove(path);
    }
}

TEST(KeptFiles, DamagedFilesAreMovedAsideNeverOverAnything)
{
    QTemporaryDir folder, outside;
    const QString path = folder.filePath(history::HistoryFileName);
    // The first name aside is taken by a dangling link out of the folder: passed by.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("copied")), path + QStringLiteral(".damaged")));
    Put(path, "not a history");
    const history::LoadedHistory loaded = history::ReadHistory(path, 1765850000000);
    EXPECT_EQ(loaded.keeping, history::Keeping::Damaged);
    EXPECT_EQ(loaded.keptAside, path + QStringLiteral(".damaged-2"));
    EXPECT_EQ(Bytes(path + QStringLiteral(".damaged-2")), QByteArray("not a history"));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral(".damaged")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("copied"))));
    // A link is never moved, whatever it leads to.
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("copied")), path));
    EXPECT_EQ(kept::MoveAside(path, QStringLiteral(".damaged")), std::nullopt);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

TEST(KeptFiles, SettingsKeepOnlyTheirKeysAndValuesInRange)
{
    QTemporaryDir folder;
    const QString advisor = folder.filePath(trainer::SettingsFileName);
    const QString practiceFile = folder.filePath(practice::PracticeFileName);
    const QByteArray words = QByteArray::fromStdString(Chart().lines[6].words);
    const QByteArray junk = QByteArray("[Junk]\n") + QByteArray(4000, 'j') + "=1\n";
    Put(advisor, "[Warning]\nOn=true\nThreshold=0.25\nExtra=1\n" + junk
                     + "[Holds]\nBestAfterDraw=maybe\n[Window]\nOpen=true\nPage=2\n");
    // Counts past any player's reach, a sum that cannot arise and contradicting counts.
    Put(practiceFile, "[Drill]\nDeals=9223372036854775807\n[Line7]\nWords=" + words
                          + "\nTries=9223372036854775807\nRight=4\nInARow=9\nMissedAtTable=2\nGivenAway=1/7\n"
                            "LastTried=1765850001000\nLastDeal=3\nDue=-5\n");

    EXPECT_TRUE(trainer::ReadWarning(advisor).on);
    EXPECT_EQ(trainer::ReadWarning(advisor).hundredths, 25);
    EXPECT_FALSE(trainer::ReadWarning(advisor).bestAfterDraw) << "a value not true or false is its default";
    EXPECT_EQ(trainer::ReadWindowState(advisor).page, 2);
    ASSERT_EQ(trainer::WriteWindowState(advisor, {false, 3, QRect(10, 20, 300, 200)}), kept::Trouble::None);
    EXPECT_EQ(Bytes(advisor), QByteArray("[Warning]\nOn=true\nThreshold=0.25\n\n[Holds]\nBestAfterDraw=false\n\n"
                                         "[Window]\nOpen=false\nPage=3\nPlace=10 20 300 200\n"))
        << "the junk is dropped, the file small";

    const practice::LoadedRecord loaded = practice::ReadRecord(practiceFile, Chart());
    EXPECT_EQ(loaded.keeping, practice::Keeping::Kept);
    EXPECT_EQ(loaded.record.deals, 0);
    const practice::LineRecord &seven = loaded.record.lines[6];
    EXPECT_EQ(seven.tries, 0);
    EXPECT_EQ(seven.right, 0) << "no more right than tried";
    EXPECT_EQ(seven.missedAtTable, 2);
    EXPECT_EQ(seven.givenAway, (odds::Fraction{0, 1}));
    EXPECT_EQ(seven.lastTried, 1765850001000);
    EXPECT_EQ(seven.due, 0);
    // What is kept goes on without leaving its range.
    practice::Record record = loaded.record;
    practice::Answered(record, 6, {5, 1081}, 1765850002000);
    EXPECT_EQ(record.lines[6].tries, 1);
}

TEST(KeptFiles, IniValuesReadAsQtWritesThem)
{
    const kept::Ini ini = kept::Ini::Parse("; a comment\r\n[Line1]\r\nWords=\"Pair, then a kicker\"\r\n"
                                           "Quote=\"a \\\"b\\\" c\"\r\nSpaced=  x y  \r\nSecond=1\nSecond=2\n"
                                           "outside\n[Broken\nKey=3\n");
    EXPECT_EQ(ini.Value(QStringLiteral("Line1/Words")), QStringLiteral("Pair, then a kicker"));
    EXPECT_EQ(ini.Value(QStringLiteral("Line1/Quote")), QStringLiteral("a \"b\" c"));
    EXPECT_EQ(ini.Value(QStringLiteral("Line1/Spaced")), QStringLiteral("x y"));
    EXPECT_EQ(ini.Value(QStringLiteral("Line1/Second")), QStringLiteral("1"));
    EXPECT_EQ(ini.Value(QStringLiteral("Broken/Key")), std::nullopt);

    kept::Ini written;
    for (const QString &value : {QStringLiteral("Pair, then a kicker"), QStringLiteral(" edge "),
                                 QStringLiteral("back\\slash \"q\""), QStringLiteral("line\nbreak9"),
                                 QStringLiteral("日本語")})
    {
        written.Set(QStringLiteral("G/K"), value);
        EXPECT_EQ(kept::Ini::Parse(written.Text()).Value(QStringLiteral("G/K")), value) << written.Text().toStdString();
    }
}
