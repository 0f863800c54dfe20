#include "Jpeg.h"

#include <QFileInfo>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

#include "Exception.h"

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

extern "C" void ErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

extern "C" void DropMessage(j_common_ptr, int) {}

extern "C" void CountScans(j_common_ptr cinfo)
{
    auto *d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > Jpeg::MaxScans)
        ERREXIT1(cinfo, JERR_IMAGE_TOO_BIG, Jpeg::MaxScans);
}

// Plain pixel buffer that outlives the decoder; handed to QImage afterwards.
struct Pixels {
    unsigned char *data = nullptr;
    int width = 0;
    int height = 0;
    int errorCode = 0;
};

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE NativeRgb32 = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE NativeRgb32 = JCS_EXT_XRGB;
#endif

// The only place that can longjmp: nothing with a destructor lives in this frame.
// The source is set up by the caller through setSource; the result or the decoder's
// error code lands in out.
void DecodeRaw(void (*setSource)(j_decompress_ptr, void *), void *source, Pixels *out)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;

    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.emit_message = DropMessage;
    out->data = nullptr;

    if (setjmp(err.jump)) {
        out->errorCode = err.pub.msg_code;
        std::free(out->data);
        out->data = nullptr;
        jpeg_destroy_decompress(&cinfo);
        return;
    }

    jpeg_create_decompress(&cinfo);
    progress.progress_monitor = CountScans;
    cinfo.progress = &progress;
    setSource(&cinfo, source);
    jpeg_read_header(&cinfo, TRUE);
    if (static_cast<long long>(cinfo.image_width) * cinfo.image_height > Jpeg::MaxPixels)
        ERREXIT1(&cinfo, JERR_IMAGE_TOO_BIG, cinfo.image_width);
    cinfo.out_color_space = NativeRgb32;
    jpeg_start_decompress(&cinfo);

    const std::size_t stride = std::size_t(cinfo.output_width) * 4;
    out->data = static_cast<unsigned char *>(std::malloc(stride * cinfo.output_height));
    if (!out->data)
        ERREXIT1(&cinfo, JERR_OUT_OF_MEMORY, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->data + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    out->width = int(cinfo.output_width);
    out->height = int(cinfo.output_height);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

struct Memory {
    const unsigned char *data;
    std::size_t size;
};

void SetMemorySource(j_decompress_ptr cinfo, void *source)
{
    auto *m = static_cast<Memory *>(source);
    jpeg_mem_src(cinfo, m->data, static_cast<unsigned long>(m->size));
}

void SetFileSource(j_decompress_ptr cinfo, void *source)
{
    jpeg_stdio_src(cinfo, static_cast<std::FILE *>(source));
}

QImage ToImage(const Pixels &p)
{
    if (!p.data)
        throw Exception(Jpeg::DecoderErrorText(p.errorCode));
    return QImage(p.data, p.width, p.height, p.width * 4, QImage::Format_RGB32, std::free, p.data);
}

} // namespace

namespace Jpeg {

QString CannotOpenText(const QString &fileName)
{
    return QStringLiteral("ファイル %1 は開けません").arg(fileName);
}

QString DecoderErrorText(int code)
{
    return QStringLiteral("JPEG エラー #%1").arg(code);
}

QImage Decode(const unsigned char *data, std::size_t size)
{
    Memory memory{data, size};
    Pixels pixels;
    DecodeRaw(SetMemorySource, &memory, &pixels);
    return ToImage(pixels);
}

QImage LoadFile(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    std::FILE *file = path.isEmpty() ? nullptr : std::fopen(path.constData(), "rb");
    if (file && QFileInfo(fileName).isDir()) {
        std::fclose(file);
        file = nullptr;
    }
    if (!file)
        throw Exception(CannotOpenText(fileName));
    Pixels pixels;
    DecodeRaw(SetFileSource, file, &pixels);
    std::fclose(file);
    return ToImage(pixels);
}

} // namespace Jpeg
