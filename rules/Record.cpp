/*
 * Turns the player's record into text and back, in memory or through a file. Reading runs bytes
 * through a filter that drops carriage returns and stops at Ctrl-Z, then a number scanner, then a
 * loop filling the record in field order. The scanner looks one character ahead, so the filter can
 * take one back.
 */
#include "Record.h"

#include <limits>

#include "KeptFile.h"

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
            // Dropped even between digits: "1", CR, "2" reads as 12.
            if (c == '\r')
                continue;
            if (c == 0x1A || c < 0) {
                // Remembered because the source may still have bytes after a Ctrl-Z.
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
        // Only this character goes back; a sign before it stays consumed.
        if (c >= 0)
            in.Unget(c);
        return false;
    }
    constexpr std::int64_t Limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    while (IsDigit(c)) {
        // Past Limit, digits are consumed but no longer added, so 64 bits suffice: 99999999999
        // stops at 9999999999 and is stored as 2147483647.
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
    // A failed read leaves `holding` alone: "50 3 x" gives 50, then 3 in every later field.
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
    // Through uchar, byte 0xFF arrives as 255, not as the -1 that means the end.
    return Parse([bytes, at]() mutable { return at < bytes.size() ? int(uchar(bytes[at++])) : -1; });
}

std::optional<RecordData> ReadRecordFile(const QString &fileName)
{
    const kept::ReadResult read = kept::Read(fileName, MostRecordBytes, kept::Links::RecordLinks);
    if (!read.Read())
        return std::nullopt;
    return ReadRecord(read.bytes);
}

bool WriteRecordFile(const QString &fileName, const RecordData &record)
{
    return kept::Write(fileName, RecordText(record), kept::Links::RecordLinks) == kept::Trouble::None;
}
