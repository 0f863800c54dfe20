#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A working folder laid out as a player's: the 53 card pictures, their @2x twins and a save file. The process
// works in it while the object lives, so a benchmark never writes into the source tree.
class BenchFolder {
public:
    BenchFolder();
    ~BenchFolder();

    // Whether the folder could be laid out; if not, the benchmark is skipped with the reason.
    bool ReadyFor(benchmark::State &state) const;
    QString Path(const QString &name) const { return Dir.filePath(name); }

private:
    QTemporaryDir Dir;
    QString Previous;
    bool Ready = false;
};

// A record as the game writes it after five hands at bet 1 (three won, two lost): 34 bytes.
extern const char SavedRecord[];
