#include "PlainJpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

extern "C" void PlainErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

extern "C" void PlainDropMessage(j_common_ptr, int) {}

// Nothing with a destructor lives in this frame: the decoder may jump out of it.
bool Decode(void (*setSource)(j_decompress_ptr, void *), void *source)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    unsigned char *volatile pixels = nullptr;

    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = PlainErrorExit;
    err.pub.emit_message = PlainDropMessage;
    if (setjmp(err.jump)) {
        std::free(pixels);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    setSource(&cinfo, source);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = std::size_t(cinfo.output_width) * cinfo.output_components;
    pixels = static_cast<unsigned char *>(std::malloc(stride * cinfo.output_height));
    if (!pixels)
        std::longjmp(err.jump, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::free(pixels);
    return true;
}

void SetFileSource(j_decompress_ptr cinfo, void *source)
{
    jpeg_stdio_src(cinfo, static_cast<std::FILE *>(source));
}

} // namespace

namespace PlainJpeg {

bool DecodeFile(const char *path)
{
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return false;
    const bool ok = Decode(SetFileSource, file);
    std::fclose(file);
    return ok;
}

} // namespace PlainJpeg
