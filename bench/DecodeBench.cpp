#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchFolder.h"
#include "Image.h"
#include "Jpeg.h"
#include "PlainJpeg.h"
#include "Game.h"

namespace {

// The 52 faces: one iteration decodes each of them once, so the figure is the mean over the
// deck and no single picture, small or large, decides it.
QStringList Faces()
{
    QStringList faces = PictureFileNames();
    faces.removeAll(QStringLiteral("Cover.jpg"));
    return faces;
}

template <typename Load> void LoadFaces(benchmark::State &state, Load load)
{
    BenchFolder folder;
    if (!folder.ReadyFor(state))
        return;
    const QStringList faces = Faces();
    for (auto _ : state)
        for (const QString &name : faces) {
            QImage image = load(name);
            benchmark::DoNotOptimize(image);
        }
    state.SetItemsProcessed(state.iterations() * faces.size());
}

// One card picture through the game's loader: open, read, decode, hand over as an image.
void Decode_Card(benchmark::State &state)
{
    LoadFaces(state, [](const QString &name) { return Jpeg::LoadFile(name); });
}

// The same card on a screen of twice the density: the picture read and checked, its twin
// shown.
void Decode_CardAtRatio2(benchmark::State &state)
{
    LoadFaces(state, [](const QString &name) { return LoadPicture(name, 2.0); });
}

// Floor: libjpeg alone on the same files, each read from its file as the game must read it;
// for a screen of twice the density the twins, the least a sharp card could cost.
void DecodeFloor(benchmark::State &state, bool twins)
{
    BenchFolder folder;
    if (!folder.ReadyFor(state))
        return;
    std::vector<QByteArray> paths;
    for (const QString &face : Faces())
        paths.push_back(QFile::encodeName(twins ? TwinFileName(face) : face));
    for (auto _ : state)
        for (const QByteArray &path : paths)
            if (!PlainJpeg::DecodeFile(path.constData())) {
                state.SkipWithError("the decoder gave up");
                return;
            }
    state.SetItemsProcessed(state.iterations() * qsizetype(paths.size()));
}

void Decode_CardFloor(benchmark::State &state) { DecodeFloor(state, false); }
void Decode_TwinFloor(benchmark::State &state) { DecodeFloor(state, true); }

} // namespace

BENCHMARK(Decode_Card)->Unit(benchmark::kMillisecond);
BENCHMARK(Decode_CardFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(Decode_CardAtRatio2)->Unit(benchmark::kMillisecond);
BENCHMARK(Decode_TwinFloor)->Unit(benchmark::kMillisecond);
