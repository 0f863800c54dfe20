#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Every file the game keeps in its folder ("Poker.sav", "History.txt", "Advisor.ini",
// "Practice.ini") is read and written here, one way for all of them:
// - read without following a link and without blocking: a link, a pipe, a socket, a device or
//   a folder in a file's place is a file that cannot be read, and is never opened for writing;
// - read up to a bound that no real file reaches, anything larger being damaged;
// - written whole to a temporary file in the same folder, flushed and synced, then renamed over
//   the old one, so that a crash, a full disk or a quota leaves the old bytes or the new ones;
// - written only where the file (if there is one) and the folder carry a write permission bit,
//   for root too: a player who made a file read-only meant it.
namespace kept {

// Why a file cannot be read or written.
enum class Trouble {
    None,
    NotPlain,   // a link, a pipe, a socket, a device or a folder in the file's place
    TooLarge,   // past the file's bound
    Unreadable, // a plain file that cannot be opened or read (no permission, an I/O error)
    ReadOnly,   // the file or its folder is read-only (mode bits, or a read-only file system)
    NoSpace,    // the disk or the user's quota is full
    Failed      // any other failure to write
};

struct ReadResult {
    bool exists = false; // something is there by that name, of whatever kind
    Trouble trouble = Trouble::None;
    QByteArray bytes; // the whole file, where trouble is None
    bool Read() const { return exists && trouble == Trouble::None; }
};

// How a link in the file's place is taken. Only the record ("Poker.sav") follows links, as it
// always has: it may be read through any link to a plain file, and is written through a link
// that leads to a plain file in the same folder. The other files follow none.
enum class Links { Refused, RecordLinks };

// The whole file, or why not. A missing file is no trouble: `exists` is false.
ReadResult Read(const QString &fileName, qsizetype most, Links links = Links::Refused);

// Whether the file may be written, without writing it: None, NotPlain or ReadOnly.
Trouble Writable(const QString &fileName, Links links = Links::Refused);

// Replaces the file whole with `bytes` (see above); None where the new bytes are on the disk,
// else why not, the old file (or none) left exactly as it was and no temporary file left.
Trouble Write(const QString &fileName, QByteArrayView bytes, Links links = Links::Refused);

// Renames a damaged file aside as `fileName` + `suffix`, then with "-2", "-3" … up to "-100",
// under the first name not taken by anything (a dangling link takes a name too). A link in the
// file's place is never moved. The name it was kept under, or nothing.
std::optional<QString> MoveAside(const QString &fileName, const QString &suffix);

// A few words for the player on why a file cannot be kept: "no space left on the disk",
// "read-only", "not a plain file" …, translated (context "KeptFile").
QString TroubleWords(Trouble trouble);

} // namespace kept
