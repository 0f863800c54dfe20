#pragma once

// The floors for picture loading: libjpeg and nothing else. Each call decodes a whole picture
// to libjpeg's own RGB output in a fresh buffer, row by row, and frees it again; no Qt, no
// error texts, no guards. Returns false where the decoder gives up.
namespace PlainJpeg {
bool DecodeFile(const char *path);
} // namespace PlainJpeg
