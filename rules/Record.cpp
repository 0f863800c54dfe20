#include "Record.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One-character push-back over a byte source, with the text-mode rules applied on the fly.
template <class Source>
class TextStream {
public:
    explicit TextStream(Source source) : Next(std::move(source)) {}

    int Get()
    {
        if (Pushed >= 0)
            return std::exchange(Pushed, -1);
        if (Ended)
            return -1;
        for (;;) {
            const int c = Next();
            if (c == '\r')
                continue;
            if (c == 0x1A || c < 0) {
                Ended = true;
                return -1;
            }
            return c;
        }
    }
    void Unget(int c) { Pushed = c; }

private:
    Source Next;
    int Pushed = -1;
    bool Ended = false;
};

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// One "%d": false when no number is there.
template <class Stream>
bool ReadInt(Stream &in, std::int32_t &value)
{
    int c = in.Get();
    while (IsSpace(c))
        c = in.Get();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = in.Get();
    }
    if (!IsDigit(c)) {
        if (c >= 0)
            in.Unget(c);
        return false;
    }
    constexpr std::int64_t Limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    while (IsDigit(c)) {
        if (magnitude <= Limit)
            magnitude = magnitude * 10 + (c - '0');
        c = in.Get();
    }
    if (c >= 0)
        in.Unget(c);
    if (negative)
        value = std::int32_t(-std::min(magnitude, Limit));
    else
        value = std::int32_t(std::min(magnitude, Limit - 1));
    return true;
}

template <class Source>
std::optional<RecordData> Parse(Source source)
{
    TextStream<Source> in(std::move(source));
    RecordData record{};
    std::int32_t holding = 0;
    if (!ReadInt(in, holding))
        return std::nullopt;
    record[0] = holding;
    for (int i = 1; i < RecordValues; ++i) {
        ReadInt(in, holding);
        record[i] = holding;
    }
    return record;
}

} // namespace

QByteArray RecordText(const RecordData &record)
{
    QByteArray text;
    for (std::int32_t value : record)
        text += QByteArray::number(value) + "\r\n";
    return text;
}

std::optional<RecordData> ReadRecord(QByteArrayView bytes)
{
    qsizetype at = 0;
    return Parse([bytes, at]() mutable { return at < bytes.size() ? int(uchar(bytes[at++])) : -1; });
}

namespace {

// Only a regular file, once links are followed, is a record. O_NONBLOCK keeps a pipe without
// a writer from holding up the start; the type comes from the opened descriptor, so nothing
// can be put in between the check and the reading. -1 for anything else.
int OpenRegularFile(const QString &fileName)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::optional<RecordData> ReadRecordFile(const QString &fileName)
{
    const int fd = fileName.isEmpty() ? -1 : OpenRegularFile(fileName);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return std::nullopt;
    // Streamed through QFile's buffer: however large the file, only what is read is held.
    return Parse([&file]() {
        char c;
        return file.getChar(&c) ? int(uchar(c)) : -1;
    });
}

namespace {
constexpr QFile::Permissions AnyWrite =
    QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther; // not WriteUser: root always has that
}

bool WriteRecordFile(const QString &fileName, const RecordData &record)
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo target(fileName);
    // QSaveFile follows a link: a dangling one, or one leading to another folder, would have
    // the save create or replace a file elsewhere. Only a link to a file beside it is followed.
    if (target.isSymLink()) {
        const QFileInfo resolved(target.canonicalFilePath());
        if (!resolved.isFile() || resolved.absolutePath() != QFileInfo(target.absolutePath()).canonicalFilePath())
            return false;
    }
    // A pipe, a socket, a device or a folder in the record's place is left as it is, like a
    // read-only record: the save would replace it, or block on it.
    if (target.exists() && !target.isFile())
        return false;
    if (target.exists() && !(target.permissions() & AnyWrite))
        return false;
    if (!(QFileInfo(target.absolutePath()).permissions() & AnyWrite))
        return false;
    // Unbuffered, and the count checked: Qt 6.4's commit() misses an error that comes only
    // when its buffer is flushed (a full disk) and a write cut short, and would put an empty or
    // short file in place of the record. Not committed, the temporary file is discarded.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray text = RecordText(record);
    if (file.write(text) != text.size())
        return false;
    return file.commit();
}
