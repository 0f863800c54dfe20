// Faults around the two things the game reads and the one file it writes: a full disk, a
// writer killed mid-save, odd things in place of "Poker.sav", missing and damaged pictures.
// Each case checks that no record is lost and that play goes on.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Card.h"
#include "Jpeg.h"
#include "Random.h"
#include "Record.h"
#include "TableTest.h"
#include "TestSupport.h"
#include "Trump.h"
#include "Unit1.h"

namespace {

const QString Save = QStringLiteral("Poker.sav");

// Record number k: every value differs from record to record, in length too, so a file
// mixed from two saves can never pass for either.
RecordData Numbered(std::int32_t k)
{
    RecordData r{k};
    for (int i = 1; i < RecordValues; ++i)
        r[i] = std::int32_t(std::uint32_t(k) * 2654435761u * std::uint32_t(i) >> (i % 7));
    return r;
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The record the table holds.

class Fault : public TableTest {
protected:
    // The table as the player starts it; `seen` gets the error boxes of start-up.
    std::unique_ptr<TForm1> Open(ErrorBoxSeen *seen = nullptr)
    {
        std::unique_ptr<TForm1> form;
        const ErrorBoxSeen boxes = WatchErrorBoxes([&] { form = TableTest::Open(); });
        if (seen)
            *seen = boxes;
        else
            EXPECT_EQ(boxes.count, 0) << boxes.text.toStdString();
        return form;
    }

    // Bet 1, deal, draw, OK: no error box on the way, and the table waits for the next bet.
    static void PlayHand(TForm1 &f)
    {
        const ErrorBoxSeen seen = WatchErrorBoxes([&] {
            f.btnBet->click();
            f.btnDraw->click();
            f.btnDraw->click();
            f.btnOK->click();
        });
        EXPECT_EQ(seen.count, 0) << seen.text.toStdString();
        EXPECT_TRUE(f.btnBet->isEnabled());
        EXPECT_FALSE(f.btnOK->isEnabled());
        EXPECT_TRUE(f.G_RESULT->isEnabled());
        EXPECT_EQ(Bet, 0);
    }
};

// ---- The save on a full disk, or cut short part way --------------------------------------

// A folder whose writes fail: a 16 KiB tmpfs filled to the last byte (root and mount(2)
// needed), or a file size limit that cuts every write after a few bytes.
class FailingFolder {
public:
    enum Kind { DiskFull, WriteCutShort };

    explicit FailingFolder(Kind kind) : How(kind)
    {
        if (kind == DiskFull) {
            if (geteuid() != 0)
                Unavailable = "mounting a tmpfs needs root";
            else if (mount("tmpfs", QFile::encodeName(Dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=16k") != 0)
                Unavailable = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            else
                Mounted = true;
        }
    }
    ~FailingFolder()
    {
        Lift();
        if (Mounted)
            umount2(QFile::encodeName(Dir.path()).constData(), MNT_DETACH);
    }

    std::string Unavailable;
    QString Path(const QString &name) const { return Dir.filePath(name); }

    void Break()
    {
        if (How == DiskFull) {
            QFile filler(Path(QStringLiteral("filler")));
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(512, 'f');
            while (filler.write(block) > 0) {
            }
            ASSERT_EQ(filler.error(), QFileDevice::ResourceError) << "the disk should be full";
        } else {
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &Saved);
            const rlimit cut{20, Saved.rlim_max};
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
            Limited = true;
        }
    }
    void Lift()
    {
        QFile::remove(Path(QStringLiteral("filler")));
        if (Limited) {
            setrlimit(RLIMIT_FSIZE, &Saved);
            std::signal(SIGXFSZ, SIG_DFL);
            Limited = false;
        }
    }

private:
    Kind How;
    QTemporaryDir Dir;
    bool Mounted = false;
    bool Limited = false;
    rlimit Saved{};
};

class SaveOnFailingDisk : public Fault, public ::testing::WithParamInterface<FailingFolder::Kind> {};

TEST_P(SaveOnFailingDisk, KeepsTheOldRecordWholeAndPlayGoesOn)
{
    FailingFolder disk(GetParam());
    if (!disk.Unavailable.empty())
        GTEST_SKIP() << disk.Unavailable;
    const QString save = disk.Path(Save);
    const RecordData old = Numbered(7);
    ASSERT_TRUE(WriteRecordFile(save, old));

    disk.Break();
    EXPECT_FALSE(WriteRecordFile(save, Numbered(8)));
    EXPECT_EQ(Contents(save), RecordText(old));
    EXPECT_EQ(FilesIn(disk.Path(".")).filter(Save), QStringList{Save}) << "a temporary file was left";

    // The table saving there: OK reports nothing, the file keeps the old record, play goes on.
    auto f = Open();
    f->SaveDialog1->FileName = save;
    PlayHand(*f);
    EXPECT_EQ(ReadRecordFile(save), old);
    PlayHand(*f);
    EXPECT_EQ(Contents(save), RecordText(old));

    // Once the disk has room again, the next OK saves the record the table holds.
    disk.Lift();
    PlayHand(*f);
    EXPECT_EQ(Contents(save), RecordText(CurrentRecord()));
    EXPECT_EQ(WinCount + LoseCount, 3);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveOnFailingDisk,
                         ::testing::Values(FailingFolder::DiskFull, FailingFolder::WriteCutShort),
                         [](const auto &info) {
                             return info.param == FailingFolder::DiskFull ? "DiskFull" : "WriteCutShort";
                         });

// ---- The writer killed at random moments --------------------------------------------------

TEST(KilledWriter, EveryFileLeftIsAWholeSavedRecord)
{
    // In memory where the machine offers it: the save's temporary file and rename are what is
    // tested, and without a disk to sync to, a round takes a few milliseconds.
    const QString shm = QStringLiteral("/dev/shm");
    QTemporaryDir dir(QFileInfo(shm).isWritable() ? shm + QStringLiteral("/tronvale-XXXXXX")
                                                 : QDir::tempPath() + QStringLiteral("/tronvale-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString save = dir.filePath(Save);
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delayUs(0, 5000);
    // 150 kills, and more until a few have come in the middle of a save (one in 10 to 25 does).
    const int fewestRounds = 150, mostRounds = 1500, fewestMidSave = 3;
    int saves = 0;
    int killedMidSave = 0;

    int round = 0;
    for (; round < mostRounds && (round < fewestRounds || killedMidSave < fewestMidSave); ++round) {
        SCOPED_TRACE(round);
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const std::int32_t first = round * 100000;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves records first, first+1, ... and tells the parent after each one.
            close(reports[0]);
            for (std::int32_t k = first;; ++k) {
                if (!WriteRecordFile(save, Numbered(k)))
                    _exit(3);
                if (write(reports[1], &k, sizeof k) != sizeof k)
                    _exit(4);
            }
        }
        close(reports[1]);
        // The kill comes at a random moment after the round's first save, whatever a save costs.
        std::int32_t k;
        std::optional<std::int32_t> lastReported;
        if (read(reports[0], &k, sizeof k) == sizeof k) {
            lastReported = k;
            ++saves;
        }
        usleep(useconds_t(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
        while (read(reports[0], &k, sizeof k) == sizeof k) {
            lastReported = k;
            ++saves;
        }
        close(reports[0]);
        ASSERT_TRUE(lastReported.has_value());

        // The file is one whole record: the last one reported, or the next if its rename had
        // finished when the kill came.
        const QByteArray bytes = Contents(save);
        const std::optional<RecordData> read = ReadRecord(bytes);
        ASSERT_TRUE(read.has_value()) << bytes.toStdString();
        const std::int32_t number = (*read)[0];
        ASSERT_EQ(bytes, RecordText(Numbered(number))) << "not a whole saved record";
        EXPECT_TRUE(number == *lastReported || number == *lastReported + 1) << number << " after " << *lastReported;

        // A temporary file left over means the kill came between its creation and the rename.
        const QStringList leftovers = FilesIn(dir.path()).filter(QStringLiteral("Poker.sav."));
        if (!leftovers.isEmpty())
            ++killedMidSave;
        for (const QString &name : leftovers)
            QFile::remove(dir.filePath(name));
    }
    ::testing::Test::RecordProperty("saves", saves);
    ::testing::Test::RecordProperty("killed_mid_save", killedMidSave);
    EXPECT_GE(killedMidSave, fewestMidSave) << "of " << round << " kills, across " << saves << " saves";
}

// ---- Odd things in place of the record file -----------------------------------------------

struct InPlace {
    const char *name;
    // Puts the thing in place; returns the score start-up should show.
    std::function<std::int32_t(const TableFolder &, const QString &elsewhere)> make;
    // Checks what is there after a hand closed with OK.
    std::function<void(const TableFolder &, const QString &elsewhere)> check;
};

void MakeLink(const QString &target, const QString &link)
{
    ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

const InPlace OddThings[] = {
    {"a folder",
     [](const TableFolder &f, const QString &) {
         QDir(f.Path(".")).mkdir(Save);
         f.Write(Save + QStringLiteral("/inside"), "kept");
         return 30;
     },
     [](const TableFolder &f, const QString &) {
         EXPECT_TRUE(QFileInfo(f.Path(Save)).isDir());
         EXPECT_EQ(f.Read(Save + QStringLiteral("/inside")), QByteArray("kept"));
     }},
    {"a link to a missing file",
     [](const TableFolder &f, const QString &elsewhere) {
         MakeLink(elsewhere + QStringLiteral("/Poker.sav"), f.Path(Save));
         return 30;
     },
     [](const TableFolder &f, const QString &elsewhere) {
         EXPECT_EQ(QFileInfo(f.Path(Save)).symLinkTarget(), elsewhere + QStringLiteral("/Poker.sav"));
         EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/Poker.sav"))) << "the save created a file elsewhere";
         EXPECT_EQ(FilesIn(elsewhere), QStringList());
     }},
    {"a link to a record in another folder",
     [](const TableFolder &f, const QString &elsewhere) {
         QFile other(elsewhere + QStringLiteral("/other.sav"));
         EXPECT_TRUE(other.open(QIODevice::WriteOnly));
         other.write(RecordText(Numbered(55)));
         other.close();
         MakeLink(other.fileName(), f.Path(Save));
         return 55;
     },
     [](const TableFolder &f, const QString &elsewhere) {
         EXPECT_TRUE(QFileInfo(f.Path(Save)).isSymLink());
         EXPECT_EQ(Contents(elsewhere + QStringLiteral("/other.sav")), RecordText(Numbered(55)));
     }},
    {"a link to a record beside it",
     [](const TableFolder &f, const QString &) {
         f.Write(QStringLiteral("Alice.sav"), RecordText(Numbered(66)));
         MakeLink(QStringLiteral("Alice.sav"), f.Path(Save));
         return 66;
     },
     [](const TableFolder &f, const QString &) {
         // Followed like the player meant it: the linked record is replaced, the link stays.
         EXPECT_TRUE(QFileInfo(f.Path(Save)).isSymLink());
         EXPECT_EQ(ReadRecordFile(f.Path(QStringLiteral("Alice.sav"))), CurrentRecord());
     }},
    {"a file without read permission",
     [](const TableFolder &f, const QString &) {
         f.Write(Save, RecordText(Numbered(77)));
         QFile::setPermissions(f.Path(Save), QFile::Permissions());
         // Root reads past the missing bits, and the game lets it: reading does no harm, and
         // a fresh record here would be a record lost. Anyone else gets a fresh one.
         return geteuid() == 0 ? 77 : 30;
     },
     [](const TableFolder &f, const QString &) {
         // No write bit either, so the file is left alone, for root too.
         struct stat st {};
         ASSERT_EQ(stat(QFile::encodeName(f.Path(Save)).constData(), &st), 0);
         EXPECT_EQ(st.st_mode & 07777, 0u);
         QFile::setPermissions(f.Path(Save), QFile::ReadOwner | QFile::WriteOwner);
         EXPECT_EQ(f.Read(Save), RecordText(Numbered(77)));
     }},
};

TEST_F(Fault, OddThingsInPlaceOfTheRecordFile)
{
    for (const InPlace &odd : OddThings) {
        SCOPED_TRACE(odd.name);
        TableFolder here(false);
        for (const QString &name : PictureFileNames())
            here.CopyPicture(name);
        QTemporaryDir elsewhere;
        const std::int32_t score = odd.make(here, elsewhere.path());
        {
            auto f = Open();
            EXPECT_EQ(f->lblScore->text(), QString::number(score));
            PlayHand(*f);
            PlayHand(*f);
        }
        odd.check(here, elsewhere.path());
        const QStringList left = FilesIn(here.Path(".")).filter(QStringLiteral("Poker.sav."));
        EXPECT_EQ(left, QStringList()) << "a temporary file was left";
    }
}

// ---- Special files in place of the record or the card back -------------------------------

// Ends the whole test program if a case runs past its time: a read that waits on a pipe
// blocks the only thread, so nothing inside the test could notice, and ctest would wait
// for its own time limit instead.
class Watchdog {
public:
    Watchdog(std::string what, std::chrono::seconds limit)
        : Thread([this, what = std::move(what), limit] {
              std::unique_lock lock(Mutex);
              if (!Wake.wait_for(lock, limit, [this] { return Finished; })) {
                  std::fprintf(stderr, "\nHUNG: %s did not finish within %lld s\n", what.c_str(),
                               static_cast<long long>(limit.count()));
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(Mutex);
            Finished = true;
        }
        Wake.notify_one();
        Thread.join();
    }

private:
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Finished = false;
    std::thread Thread; // last: starts once the others exist
};

// What a name is on disk without following it: the file type and, for a link, its target.
std::pair<unsigned, QString> Kind(const QString &path)
{
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {0, QString()};
    return {unsigned(st.st_mode & S_IFMT), QFileInfo(path).symLinkTarget()};
}

struct SpecialFile {
    const char *name;
    QString file;
    // Puts the thing in place of `path`; `elsewhere` is a folder for what a link leads to.
    void (*make)(const QString &path, const QString &elsewhere);
    bool readable; // a regular file once links are followed
};

void PrintTo(const SpecialFile &special, std::ostream *out)
{
    *out << special.name;
}

void MakePipe(const QString &path, const QString &)
{
    QFile::remove(path);
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0) << std::strerror(errno);
}

void MakeSocketThroughLink(const QString &path, const QString &elsewhere)
{
    const QByteArray socketPath = QFile::encodeName(elsewhere + QStringLiteral("/socket"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), qsizetype(sizeof address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Left bound and closed: the socket's file stays, and nothing answers on it.
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0) << std::strerror(errno);
    close(fd);
    QFile::remove(path);
    MakeLink(QFile::decodeName(socketPath), path);
}

void MakeDeviceThroughLink(const QString &path, const QString &)
{
    QFile::remove(path);
    MakeLink(QStringLiteral("/dev/zero"), path);
}

void MakeLinkToTheRealFile(const QString &path, const QString &elsewhere)
{
    const QString real = elsewhere + u'/' + QFileInfo(path).fileName();
    ASSERT_TRUE(QFile::rename(path, real));
    MakeLink(real, path);
}

const QString CardBack = QString::fromLatin1(CardBackFileName);

const SpecialFile SpecialFiles[] = {
    {"PipeAsRecord", Save, MakePipe, false},
    {"PipeAsCardBack", CardBack, MakePipe, false},
    {"SocketThroughLinkAsRecord", Save, MakeSocketThroughLink, false},
    {"SocketThroughLinkAsCardBack", CardBack, MakeSocketThroughLink, false},
    {"DeviceThroughLinkAsRecord", Save, MakeDeviceThroughLink, false},
    {"DeviceThroughLinkAsCardBack", CardBack, MakeDeviceThroughLink, false},
    // The check is on what the link leads to, so a link to a good picture still shows it.
    {"LinkToTheRealCardBack", CardBack, MakeLinkToTheRealFile, true},
};

class SpecialFileInPlace : public Fault, public ::testing::WithParamInterface<SpecialFile> {};

TEST_P(SpecialFileInPlace, TheTableShowsAndTheThingIsLeftAlone)
{
    const SpecialFile &special = GetParam();
    const QString path = folder.Path(special.file);
    QTemporaryDir elsewhere;
    special.make(path, elsewhere.path());
    const auto before = Kind(path);
    Watchdog watchdog(special.name, std::chrono::seconds(60));

    ErrorBoxSeen start;
    auto f = Open(&start);
    EXPECT_EQ(f->lblScore->text(), QStringLiteral("30"));
    EXPECT_TRUE(f->btnBet->isEnabled());
    if (special.file == Save || special.readable) {
        // As a missing record: a fresh one, no box; the save leaves the thing where it is.
        EXPECT_EQ(start.count, 0) << start.text.toStdString();
        PlayHand(*f);
        PlayHand(*f);
    } else {
        // The card back cannot be opened: the box names it, at start-up and at every OK,
        // and the faces in between are dealt and judged as usual.
        const std::string cannotOpen = QStringLiteral("ファイル %1 は開けません.").arg(special.file).toStdString();
        EXPECT_EQ(start.count, 1);
        EXPECT_EQ(start.text.toStdString(), cannotOpen);
        f->btnBet->click();
        EXPECT_EQ(WatchErrorBoxes([&] { f->btnDraw->click(); }).count, 0);
        EXPECT_TRUE(f->HoldButton(0)->isEnabled());
        EXPECT_EQ(WatchErrorBoxes([&] { f->btnDraw->click(); }).count, 0);
        EXPECT_EQ(WinCount + LoseCount, 1);
        const ErrorBoxSeen ok = WatchErrorBoxes([&] { f->btnOK->click(); });
        EXPECT_EQ(ok.count, 1);
        EXPECT_EQ(ok.text.toStdString(), cannotOpen);
    }
    EXPECT_EQ(Kind(path), before) << "what was in place was replaced";
    EXPECT_EQ(FilesIn(folder.Path(".")).filter(QStringLiteral("Poker.sav.")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Faults, SpecialFileInPlace, ::testing::ValuesIn(SpecialFiles),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Missing and damaged pictures ---------------------------------------------------------

QByteArray GoodPicture(const QString &name)
{
    return Contents(QStringLiteral(PICTURES_DIR "/") + name);
}

// A seed whose first deal shows the face.
std::uint32_t SeedDealing(const QString &face)
{
    for (std::uint32_t seed = 0;; ++seed) {
        Trump deck;
        deck.ClearDealt();
        TCard hand[HandSize];
        SeedRandom(seed);
        for (TCard &card : hand) {
            DrawCard(card, deck);
            if (QString::fromStdString(card.GetFileName()) == face)
                return seed;
        }
    }
}

TEST_F(Fault, EveryPictureMissing)
{
    for (const QString &name : PictureFileNames())
        folder.Remove(name);
    ErrorBoxSeen start;
    auto f = Open(&start);
    EXPECT_EQ(start.count, 1);
    EXPECT_EQ(start.text, QStringLiteral("ファイル Cover.jpg は開けません."));

    f->btnBet->click();
    for (int press = 0; press < 3; ++press) {
        const ErrorBoxSeen seen = WatchErrorBoxes([&] { f->btnDraw->click(); });
        EXPECT_EQ(seen.count, 1);
        EXPECT_TRUE(seen.text.startsWith(QStringLiteral("ファイル "))) << seen.text.toStdString();
        EXPECT_TRUE(f->btnDraw->isEnabled());
    }

    for (const QString &name : PictureFileNames())
        folder.CopyPicture(name);
    PlayHand(*f);
    EXPECT_EQ(ReadRecordFile(Save), CurrentRecord());
}

struct Damage {
    const char *name;
    QByteArray (*make)(const QByteArray &good);
    bool errorBox; // false: the decoder steps over it and a picture still shows
};

const Damage Damages[] = {
    {"cut to 10 bytes", [](const QByteArray &good) { return good.left(10); }, true},
    {"garbage of the same length",
     [](const QByteArray &good) {
         QByteArray bytes(good.size(), 0);
         std::minstd_rand noise(good.size());
         for (char &c : bytes)
             c = char(noise());
         return bytes;
     },
     true},
    {"cut in the middle of its image data", [](const QByteArray &good) { return good.left(good.size() * 3 / 4); },
     false},
};

TEST_F(Fault, EachPictureDamagedInTurn)
{
    auto f = Open();
    for (const Damage &damage : Damages) {
        for (const QString &name : PictureFileNames()) {
            SCOPED_TRACE(std::string(damage.name) + ": " + name.toStdString());
            const bool back = name == QStringLiteral("Cover.jpg");
            const std::uint32_t seed = back ? 0 : SeedDealing(name);
            const QByteArray saved = folder.Read(Save);

            // The press that shows the picture: the first deal for a face, OK for the back.
            f->btnBet->click();
            if (back) {
                f->btnDraw->click();
                f->btnDraw->click();
            } else {
                SeedRandom(seed);
            }
            folder.Write(name, damage.make(GoodPicture(name)));
            QPushButton *const press = back ? f->btnOK : f->btnDraw;
            const ErrorBoxSeen seen = WatchErrorBoxes([&] { press->click(); });
            if (!damage.errorBox) {
                EXPECT_EQ(seen.count, 0) << seen.text.toStdString();
                folder.CopyPicture(name);
                if (!back) {
                    f->btnDraw->click();
                    f->btnOK->click();
                }
                EXPECT_TRUE(f->btnBet->isEnabled());
                continue;
            }
            EXPECT_EQ(seen.count, 1);
            EXPECT_TRUE(seen.text.startsWith(QStringLiteral("JPEG エラー #"))) << seen.text.toStdString();
            EXPECT_TRUE(seen.text.endsWith(u'.'));
            EXPECT_TRUE(press->isEnabled()) << "the same press must be possible again";
            EXPECT_EQ(folder.Read(Save), saved) << "a failed press wrote the record";

            // With the picture back, the same press goes through and the hand ends normally.
            folder.CopyPicture(name);
            if (!back)
                SeedRandom(seed);
            EXPECT_EQ(WatchErrorBoxes([&] { press->click(); }).count, 0);
            if (!back) {
                EXPECT_TRUE(f->HoldButton(0)->isEnabled());
                bool shown = false;
                for (int i = 0; i < HandSize; ++i)
                    if (QString::fromStdString(Hand[i].GetFileName()) == name)
                        shown = f->CardImage(i)->Picture() == Jpeg::LoadFile(name);
                EXPECT_TRUE(shown);
                f->btnDraw->click();
                f->btnOK->click();
            }
            EXPECT_FALSE(f->btnOK->isEnabled());
            EXPECT_TRUE(f->btnBet->isEnabled());
            EXPECT_EQ(ReadRecordFile(Save), CurrentRecord());
        }
    }
}

} // namespace
