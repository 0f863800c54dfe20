// Any bytes as "Poker.sav": the reader must give eleven 32-bit values (or nothing, which the
// table turns into a fresh record) and agree with a plain second reading of the same rules,
// and what the game writes from those values must read back as the same values.

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "Record.h"

namespace {

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "record_fuzzer: %s\n", what);
    std::abort();
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The same rules read the simple way: the text-mode pass first (CRs dropped, Ctrl-Z ends the
// data), then "%d" conversions over a plain string with an index.
std::optional<RecordData> Reference(const std::uint8_t *data, std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; i < size && data[i] != 0x1A; ++i)
        if (data[i] != '\r')
            text += char(data[i]);

    std::size_t at = 0;
    auto readInt = [&](std::int32_t &value) {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negative = text[at++] == '-';
        const std::size_t digits = at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        if (at == digits)
            return false;
        std::uint64_t magnitude = 0;
        const std::errc error = std::from_chars(text.data() + digits, text.data() + at, magnitude).ec;
        const std::uint64_t most = negative ? 2147483648u : 2147483647u;
        if (error == std::errc::result_out_of_range || magnitude > most)
            magnitude = most;
        value = negative ? std::int32_t(-std::int64_t(magnitude)) : std::int32_t(magnitude);
        return true;
    };

    RecordData record{};
    std::int32_t holding = 0;
    if (!readInt(holding))
        return std::nullopt;
    record[0] = holding;
    for (int i = 1; i < RecordValues; ++i) {
        readInt(holding);
        record[i] = holding;
    }
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const std::optional<RecordData> read = ReadRecord(bytes);
    if (read != Reference(data, size))
        Fail("the reader and the plain reading disagree");

    const RecordData record = read.value_or(FreshRecord());
    const QByteArray text = RecordText(record);
    QByteArray expected;
    for (std::int32_t value : record)
        expected += std::to_string(value).c_str() + QByteArray("\r\n");
    if (text != expected)
        Fail("the written text is not eleven \"%d\" lines with CR LF");
    if (ReadRecord(text) != record)
        Fail("the written record does not read back the same");
    return 0;
}
