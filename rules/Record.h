#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "HandJudge.h"

// The player's record as stored in the save file: the score, wins, losses and the counts of
// the winning categories, one decimal number per line, in this order.
enum RecordField : int { RecordScore, RecordWins, RecordLosses, RecordCounts };
constexpr int RecordValues = RecordCounts + Categories;
using RecordData = std::array<std::int32_t, RecordValues>;

// A fresh record: the starting score, no hands won or lost.
constexpr std::int32_t StartingScore = 30;
constexpr RecordData FreshRecord() { return RecordData{StartingScore}; }

// The file's bytes: each value as "%d" followed by CR LF.
QByteArray RecordText(const RecordData &record);

// Reads the eleven values the way a C text stream with "%d" does: every CR is dropped, a
// Ctrl-Z ends the data, white space before a number is skipped, a number is an optional sign
// and digits. A value that cannot be read leaves the previous one in place, and the offending
// character stays where it is, so every later value repeats it. A number beyond 32 bits is
// held at the nearest end of the range.
//
// No value at all (an empty file, no number first) gives no record: the caller starts afresh,
// and so does a file that cannot be opened or is no regular file (a folder, a pipe, a device).
//
// The file is read through a link to a plain file; a file past MostRecordBytes (eleven numbers
// take at most 143) is no record either.
inline constexpr qsizetype MostRecordBytes = 1 << 20;
std::optional<RecordData> ReadRecord(QByteArrayView bytes);
std::optional<RecordData> ReadRecordFile(const QString &fileName);

// Replaces the file whole through a temporary file in the same folder, so a crash or a full
// disk leaves the old record intact. A file or folder without any write permission bit is
// left alone, for root too, and so is anything that is no regular file and a symbolic link
// that does not lead to a file in the same folder. Returns whether the record reached the disk.
bool WriteRecordFile(const QString &fileName, const RecordData &record);
