// Any bytes as a card picture: the loader gives a picture within the size guard or raises
// the decoder's error, never anything else. Crashes, hangs and oversized allocations are
// caught by the sanitizers and libFuzzer's -timeout and -rss_limit_mb.
//
// libjpeg is the system's library and carries no coverage instrumentation, so libFuzzer
// would see only our small wrapper. Each outcome (the error code, or the picture's size
// class) is handed to it as an extra counter, so an input that reaches a new one is kept.

#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

#include "Exception.h"
#include "Jpeg.h"

namespace {

[[noreturn]] void Fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "jpeg_fuzzer: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

// libFuzzer reads every counter in this section as one more feature.
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t Outcomes[JMSG_LASTMSGCODE + 32 * 32];

void Count(std::size_t outcome)
{
    if (Outcomes[outcome] < 255)
        ++Outcomes[outcome];
}

int SizeClass(int n)
{
    return n <= 0 ? 0 : 32 - __builtin_clz(unsigned(n)); // 1..15 within the pixel guard
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QImage picture;
    try {
        picture = Jpeg::Decode(data, size);
    } catch (const Exception &e) {
        const QString prefix = QStringLiteral("JPEG エラー #");
        if (!e.Message().startsWith(prefix))
            Fail("unexpected error text:", e.Message());
        bool number = false;
        const int code = e.Message().mid(prefix.size()).toInt(&number);
        if (!number || code <= 0 || code >= JMSG_LASTMSGCODE)
            Fail("not a decoder message code:", e.Message());
        Count(std::size_t(code));
        return 0;
    }

    if (picture.isNull() || picture.format() != QImage::Format_RGB32)
        Fail("a picture that is no 32-bit RGB image");
    if (static_cast<long long>(picture.width()) * picture.height() > Jpeg::MaxPixels)
        Fail("a picture beyond the size guard");
    Count(JMSG_LASTMSGCODE + std::size_t(SizeClass(picture.width()) * 32 + SizeClass(picture.height())));
    // Touch every row the image claims, so a buffer smaller than its rows shows up.
    unsigned sum = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *row = picture.constScanLine(y);
        sum += row[0] + row[picture.bytesPerLine() - 1];
    }
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
