#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <optional>

// The picture loader. Decodes a whole JPEG into a 32-bit RGB image at once, so a damaged
// picture is reported where it is loaded and never while painting.
//
// Errors (as Exception):
//   "ファイル %s は開けません"  the file cannot be opened (missing, no permission) or is no
//                               regular file (a folder, a pipe, a socket, a device)
//   "JPEG エラー #%d"           the decoder's message code for data it cannot decode
// Decoder warnings are dropped, so a truncated file still gives a picture.
//
// Guards against decompression bombs: a header declaring more than MaxPixels pixels, or a
// progressive file of more than MaxScans scans, is refused with the decoder's own
// "image too big" code.
namespace Jpeg {
constexpr long long MaxPixels = 16'000'000;
constexpr int MaxScans = 1000;

QImage LoadFile(const QString &fileName);
QImage Decode(const unsigned char *data, std::size_t size);

// Read a picture as LoadFile and Decode do, with the same errors, and give only its size.
// The data is decoded at an eighth of the size: every coefficient is still entropy-decoded,
// so damage anywhere in the file is met as in a full decode, at a fraction of its cost.
QSize CheckFile(const QString &fileName);
QSize Check(const unsigned char *data, std::size_t size);

// The bytes of a picture file, opened as LoadFile opens it (with its "cannot open" error);
// nothing for a file of more than `limit` bytes.
std::optional<QByteArray> ReadSmallFile(const QString &fileName, std::size_t limit);

QString CannotOpenText(const QString &fileName);
QString DecoderErrorText(int code);
} // namespace Jpeg
