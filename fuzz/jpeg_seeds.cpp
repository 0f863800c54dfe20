// Writes the JPEG seed corpus: small pictures in each coding the decoder knows, plus a few
// damaged or hostile ones that reach the error paths and the size guards.
//   jpeg_seeds <folder>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using Bytes = std::vector<unsigned char>;

struct Variant {
    const char *name;
    int width, height;
    int components; // 1 grey, 3 RGB, 4 CMYK
    int hSampling;  // of the first component: 1 (4:4:4), 2 (4:2:2 or 4:2:0)
    int vSampling;
    bool progressive;
    bool arithmetic;
    int restartRows;
    bool optimize;
};

Bytes Encode(const Variant &v)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);

    cinfo.image_width = JDIMENSION(v.width);
    cinfo.image_height = JDIMENSION(v.height);
    cinfo.input_components = v.components;
    cinfo.in_color_space = v.components == 1 ? JCS_GRAYSCALE : v.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 60, TRUE);
    cinfo.comp_info[0].h_samp_factor = v.hSampling;
    cinfo.comp_info[0].v_samp_factor = v.vSampling;
    cinfo.arith_code = v.arithmetic ? TRUE : FALSE;
    cinfo.optimize_coding = v.optimize ? TRUE : FALSE;
    cinfo.restart_in_rows = v.restartRows;
    if (v.progressive)
        jpeg_simple_progression(&cinfo);

    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(std::size_t(v.width) * v.components);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < v.width; ++x)
            for (int c = 0; c < v.components; ++c)
                row[std::size_t(x * v.components + c)] = (unsigned char)((x * 37 + y * 11 + c * 80) ^ (x * y));
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes bytes(out, out + outSize);
    std::free(out);
    return bytes;
}

// Offset of the first marker 0xFF kind, or 0.
std::size_t Find(const Bytes &b, unsigned char kind)
{
    for (std::size_t i = 2; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == kind)
            return i;
    return 0;
}

// A frame header that declares width x height pixels over the same small data.
Bytes Resized(Bytes b, unsigned char sof, int width, int height)
{
    const std::size_t at = Find(b, sof);
    b[at + 5] = (unsigned char)(height >> 8);
    b[at + 6] = (unsigned char)height;
    b[at + 7] = (unsigned char)(width >> 8);
    b[at + 8] = (unsigned char)width;
    return b;
}

// A progressive picture whose last scan comes back `times` more times.
Bytes RepeatedLastScan(const Bytes &b, int times)
{
    std::size_t last = 0;
    for (std::size_t i = 2; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xDA)
            last = i;
    const std::size_t end = b.size() - 2; // the EOI marker
    Bytes out(b.begin(), b.begin() + long(end));
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), b.begin() + long(last), b.begin() + long(end));
    out.insert(out.end(), b.begin() + long(end), b.end());
    return out;
}

void Save(const std::string &folder, const std::string &name, const Bytes &b)
{
    const std::string path = folder + "/" + name;
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(b.data(), 1, b.size(), f) != b.size() || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: jpeg_seeds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const Variant variants[] = {
        {"baseline-420", 16, 16, 3, 2, 2, false, false, 0, false},
        {"baseline-444-odd", 9, 7, 3, 1, 1, false, false, 0, false},
        {"baseline-422-optimized", 24, 8, 3, 2, 1, false, false, 0, true},
        {"grey", 8, 8, 1, 1, 1, false, false, 0, false},
        {"cmyk", 8, 8, 4, 1, 1, false, false, 0, false},
        {"restarts", 32, 24, 3, 2, 2, false, false, 1, false},
        {"progressive", 17, 13, 3, 2, 2, true, false, 0, false},
        {"progressive-grey", 16, 16, 1, 1, 1, true, false, 0, false},
        {"arithmetic", 16, 8, 3, 2, 2, false, true, 0, false},
        {"arithmetic-progressive", 16, 16, 3, 1, 1, true, true, 1, false},
    };
    for (const Variant &v : variants)
        Save(folder, std::string(v.name) + ".jpg", Encode(v));

    const Bytes baseline = Encode(variants[0]);
    const Bytes progressive = Encode(variants[6]);
    const std::size_t scan = Find(baseline, 0xDA);
    Save(folder, "truncated.jpg", Bytes(baseline.begin(), baseline.begin() + long(scan + (baseline.size() - scan) / 2)));
    Save(folder, "header-only.jpg", Bytes(baseline.begin(), baseline.begin() + long(scan)));
    Save(folder, "ten-bytes.jpg", Bytes(baseline.begin(), baseline.begin() + 10));
    Save(folder, "too-big.jpg", Resized(baseline, 0xC0, 20000, 20000));
    Save(folder, "zero-width.jpg", Resized(baseline, 0xC0, 0, 16));
    Save(folder, "big-progressive.jpg", Resized(progressive, 0xC2, 4000, 4000));
    Save(folder, "many-scans.jpg", RepeatedLastScan(Encode({"", 8, 8, 1, 1, 1, true, false, 0, false}), 1000));
    return 0;
}
