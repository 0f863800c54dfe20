/*
 * Checks a record of eleven 32-bit numbers, first as text and then as a file on disk. The text
 * tests pass bytes straight to ReadRecord and fix its rules for input looser than what RecordText
 * writes. The file tests take RecordText as the measure of what WriteRecordFile must leave behind.
 * Each of them makes its own TableFolder first, and a bare file name then means the file inside
 * that folder.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "Record.h"
#include "TestFolder.h"

namespace {

RecordData Values(std::initializer_list<std::int32_t> v)
{
    // Numbers not given stay 0. The list must not be longer than the record, as std::copy does not
    // check the room.
    RecordData r{};
    std::copy(v.begin(), v.end(), r.begin());
    return r;
}

const RecordData Written = Values({-5, 3, 9, 0, 1, 0, 2, 0, 0, 0, 1});

} // namespace

TEST(Record, TextIsElevenCrLfLines)
{
    EXPECT_EQ(RecordText(FreshRecord()), QByteArray("30\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"));
    // The line "30" takes 4 bytes with its CR LF and the ten lines of "0" take 3 each: 4 + 30 =
    // 34.
    EXPECT_EQ(RecordText(FreshRecord()).size(), 34);
    EXPECT_EQ(RecordText(Values({29, 0, 1})).left(10), QByteArray("29\r\n0\r\n1\r\n"));
    const RecordData extremes = Values({INT32_MIN, INT32_MAX, -1});
    EXPECT_TRUE(RecordText(extremes).startsWith("-2147483648\r\n2147483647\r\n-1\r\n"));
    EXPECT_EQ(ReadRecord(RecordText(extremes)), extremes);
    EXPECT_EQ(ReadRecord(RecordText(Written)), Written);
}

TEST(Record, ReadingVariants)
{
    // Reading stops at the end, at Ctrl-Z or at a character no number can start with, and the last
    // value fills the places left: 7, 2, 4, x gives 4 from the third place on. A lone sign costs
    // one place, which repeats the value before it, and reading goes on. CR is dropped wherever it
    // stands, even between digits.
    const struct {
        const char *name;
        QByteArray bytes;
        RecordData expected;
    } cases[] = {
        {"bare LF", "-5\n3\n9\n0\n1\n0\n2\n0\n0\n0\n1\n", Written},
        {"one line", "-5 3 9 0 1 0 2 0 0 0 1", Written},
        {"plus signs, tabs, blank lines", "\n\n-5\t+3\v+9\f0 1\n\n0 2 0 0 0 +1", Written},
        {"no final line end", "-5\r\n3\r\n9\r\n0\r\n1\r\n0\r\n2\r\n0\r\n0\r\n0\r\n1", Written},
        {"more than eleven", "-5 3 9 0 1 0 2 0 0 0 1 77 88 x", Written},
        {"CR inside a number", "-\r5\r\n3\r\r\n9 0 1 0 2 0 0 0 1", Written},
        {"bare CR line ends join", "1\r2\r3\r", Values({123, 123, 123, 123, 123, 123, 123, 123, 123, 123, 123})},
        {"45 alone", "45\r\n", Values({45, 45, 45, 45, 45, 45, 45, 45, 45, 45, 45})},
        {"x as fourth value", "7\r\n2\r\n4\r\nx\r\n5\r\n", Values({7, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4})},
        {"Ctrl-Z after line 3", "7\r\n2\r\n4\r\n\x1a" "5\r\n6\r\n", Values({7, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4})},
        {"a lone sign is used up", "7 - 3", Values({7, 7, 3, 3, 3, 3, 3, 3, 3, 3, 3})},
        {"beyond 32 bits held at the ends", "99999999999999999999 -2147483649 2147483648 -2147483648",
         Values({INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN,
                 INT32_MIN, INT32_MIN, INT32_MIN})},
        {"leading zeros", "007 -0 00", Values({7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadRecord(c.bytes), std::optional(c.expected));
    }
}

TEST(Record, NoFirstValueGivesNoRecord)
{
    // With no first value there is nothing to repeat, so the result is empty instead of zeros. The
    // last entry starts with a zero byte and therefore needs its length given.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("x\r\n5\r\n"), QByteArray("\x1a" "30\r\n"),
                                    QByteArray(" \r\n\t"), QByteArray("-"), QByteArray("\0 5", 3)})
        EXPECT_FALSE(ReadRecord(bytes).has_value()) << bytes.toHex().constData();
}

TEST(RecordFile, WriteReplacesWholeAndReadsBack)
{
    TableFolder folder(false);
    EXPECT_FALSE(ReadRecordFile(QStringLiteral("Poker.sav")).has_value());
    // The old file is far longer than the 34 bytes that replace it, so any remains of it would
    // show.
    folder.Write(QStringLiteral("Poker.sav"), QByteArray(4000, '7'));
    ASSERT_TRUE(WriteRecordFile(QStringLiteral("Poker.sav"), Written));
    EXPECT_EQ(folder.Read(QStringLiteral("Poker.sav")), RecordText(Written));
    EXPECT_EQ(ReadRecordFile(QStringLiteral("Poker.sav")), Written);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(folder.Path(".")).entryList(QDir::Files), QStringList{"Poker.sav"});
}

TEST(RecordFile, ReadOnlyFileAndFolderAreLeftAlone)
{
    TableFolder folder(false);
    const QString name = QStringLiteral("Poker.sav");
    folder.Write(name, "45\r\n");
    QFile::setPermissions(folder.Path(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Root passes every permission check; the game still honours the missing write bits.
    EXPECT_FALSE(WriteRecordFile(name, Written));
    EXPECT_EQ(folder.Read(name), QByteArray("45\r\n"));
    // Place 10 is the last of the eleven, filled by repeating the single 45.
    EXPECT_EQ(ReadRecordFile(name)->at(10), 45);

    QDir(folder.Path(".")).mkdir(QStringLiteral("locked"));
    const QString locked = folder.Path(QStringLiteral("locked"));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(WriteRecordFile(QStringLiteral("locked/Poker.sav"), Written));
    EXPECT_FALSE(QFile::exists(locked + QStringLiteral("/Poker.sav")));
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(RecordFile, FolderInPlaceOfTheFile)
{
    TableFolder folder(false);
    QDir(folder.Path(".")).mkdir(QStringLiteral("Poker.sav"));
    EXPECT_FALSE(ReadRecordFile(QStringLiteral("Poker.sav")).has_value());
    EXPECT_FALSE(WriteRecordFile(QStringLiteral("Poker.sav"), Written));
    // A failed write must leave the folder standing and not put a file in its place.
    EXPECT_TRUE(QFileInfo(folder.Path(QStringLiteral("Poker.sav"))).isDir());
    EXPECT_FALSE(WriteRecordFile(QString(), Written));
}
