#include "Jpeg.h"

#include <QFile>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Plain pixel buffer that outlives the decoder; handed to QImage afterwards. The picture's
// own size is kept beside the decoded one, which is smaller when decoded scaled down.
struct Pixels {
    unsigned char *data = nullptr;
    int width = 0;
    int height = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int errorCode = 0;
};

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE NativeRgb32 = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE NativeRgb32 = JCS_EXT_XRGB;
#endif

// The only place that can longjmp: nothing with a destructor lives in this frame.
// The source is set up by the caller through setSource; the result or the decoder's
// error code lands in out. At an eighth of the size (CheckScaleDenom) libjpeg still reads
// and entropy-decodes every coefficient of every scan, so it meets the same errors; only the
// inverse DCT, the upsampling and the colour conversion shrink with the output.
constexpr unsigned CheckScaleDenom = 8;

void DecodeRaw(void (*setSource)(j_decompress_ptr, void *), void *source, unsigned scaleDenom, Pixels *out)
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
    cinfo.scale_num = 1;
    cinfo.scale_denom = scaleDenom;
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
    out->pictureWidth = int(cinfo.image_width);
    out->pictureHeight = int(cinfo.image_height);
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

// A file read in one go into a buffer that holds a whole card picture: four system calls
// (open, fstat, read, close). fopen, a folder check by name and libjpeg's stdio source took
// seven, and on a card as small as ours those cost about a quarter of the decode itself.
// Larger files are read on in buffer-sized pieces. Behaves as libjpeg's stdio source: an empty
// file is the decoder's "input empty" error, a file that ends early gets a warning and an end
// marker.
struct FileSource {
    jpeg_source_mgr pub;
    int fd;
    boolean startOfFile;
    JOCTET buffer[16384];
};

ssize_t ReadSome(int fd, JOCTET *buffer, std::size_t size)
{
    ssize_t n;
    do
        n = ::read(fd, buffer, size);
    while (n < 0 && errno == EINTR);
    return n;
}

// Only a regular file, once links are followed, is a picture: a pipe, a socket, a device or a
// folder cannot be opened. O_NONBLOCK keeps a pipe without a writer from holding the table;
// the type comes from the opened descriptor, so nothing can be put in between. -1 otherwise.
int OpenRegularFile(const char *path, off_t *size = nullptr)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    if (fd >= 0 && size)
        *size = st.st_size;
    return fd;
}

void InitFileSource(j_decompress_ptr) {}
void TermFileSource(j_decompress_ptr) {}

boolean FillFileBuffer(j_decompress_ptr cinfo)
{
    auto *src = reinterpret_cast<FileSource *>(cinfo->src);
    ssize_t n = ReadSome(src->fd, src->buffer, sizeof src->buffer);
    if (n <= 0) {
        if (src->startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = JOCTET(0xFF);
        src->buffer[1] = JOCTET(JPEG_EOI);
        n = 2;
    }
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = std::size_t(n);
    src->startOfFile = FALSE;
    return TRUE;
}

void SkipFileData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr *src = cinfo->src;
    while (count > long(src->bytes_in_buffer)) {
        count -= long(src->bytes_in_buffer);
        FillFileBuffer(cinfo);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= std::size_t(count);
}

// The first piece is already read by the caller.
void SetFileSource(j_decompress_ptr cinfo, void *source)
{
    auto *src = static_cast<FileSource *>(source);
    src->pub.init_source = InitFileSource;
    src->pub.fill_input_buffer = FillFileBuffer;
    src->pub.skip_input_data = SkipFileData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = TermFileSource;
    cinfo->src = &src->pub;
}

// Opens, reads and decodes a file; a file that cannot be opened raises its error here, a
// decoder error is left in the result.
Pixels DecodeFile(const QString &fileName, unsigned scaleDenom)
{
    const QByteArray path = QFile::encodeName(fileName);
    FileSource source;
    source.fd = path.isEmpty() ? -1 : OpenRegularFile(path.constData());
    if (source.fd < 0)
        throw Exception(Jpeg::CannotOpenText(fileName));
    const ssize_t first = ReadSome(source.fd, source.buffer, sizeof source.buffer);
    source.pub.next_input_byte = source.buffer;
    source.pub.bytes_in_buffer = first > 0 ? std::size_t(first) : 0;
    source.startOfFile = first > 0 ? FALSE : TRUE;
    Pixels pixels;
    DecodeRaw(SetFileSource, &source, scaleDenom, &pixels);
    ::close(source.fd);
    return pixels;
}

QImage ToImage(const Pixels &p)
{
    if (!p.data)
        throw Exception(Jpeg::DecoderErrorText(p.errorCode));
    return QImage(p.data, p.width, p.height, p.width * 4, QImage::Format_RGB32, std::free, p.data);
}

QSize ToSize(const Pixels &p)
{
    if (!p.data)
        throw Exception(Jpeg::DecoderErrorText(p.errorCode));
    std::free(p.data);
    return QSize(p.pictureWidth, p.pictureHeight);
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
    DecodeRaw(SetMemorySource, &memory, 1, &pixels);
    return ToImage(pixels);
}

std::optional<QByteArray> ReadSmallFile(const QString &fileName, std::size_t limit)
{
    const QByteArray path = QFile::encodeName(fileName);
    off_t size = 0;
    const int fd = path.isEmpty() ? -1 : OpenRegularFile(path.constData(), &size);
    if (fd < 0)
        throw Exception(CannotOpenText(fileName));
    if (size < 0 || std::uint64_t(size) > limit) {
        ::close(fd);
        return std::nullopt;
    }
    // A regular file gives what its size says; a read that comes short means it just shrank.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qsizetype got = 0;
    ssize_t n;
    while (got < bytes.size() &&
           (n = ReadSome(fd, reinterpret_cast<JOCTET *>(bytes.data()) + got, std::size_t(bytes.size() - got))) > 0)
        got += n;
    ::close(fd);
    bytes.truncate(got);
    return bytes;
}

QSize Check(const unsigned char *data, std::size_t size)
{
    Memory memory{data, size};
    Pixels pixels;
    DecodeRaw(SetMemorySource, &memory, CheckScaleDenom, &pixels);
    return ToSize(pixels);
}

QImage LoadFile(const QString &fileName)
{
    return ToImage(DecodeFile(fileName, 1));
}

QSize CheckFile(const QString &fileName)
{
    return ToSize(DecodeFile(fileName, CheckScaleDenom));
}

} // namespace Jpeg
