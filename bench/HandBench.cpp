#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchFolder.h"
#include "PlainJpeg.h"
#include "Random.h"
#include "Unit1.h"

namespace {

// The same hand every time: a fixed seed and a fresh record, so the save is always 34 bytes.
constexpr std::uint32_t Seed = 7;

void FreshStart()
{
    SetRecord(FreshRecord());
    SeedRandom(Seed);
}

QStringList ShownFaces()
{
    QStringList names;
    for (const TCard &card : Hand)
        names << QString::fromStdString(card.GetFileName());
    return names;
}

// One hand as the player plays it, press by press through the buttons' handlers: Bet, 配る,
// two holds, 配る, OK. Returns the fifteen pictures it showed, in order.
QStringList PlayHand(TForm1 &form)
{
    QStringList shown;
    form.btnBet->click();
    form.btnDraw->click();
    shown << ShownFaces();
    form.btnHeld1->click();
    form.btnHeld3->click();
    form.btnDraw->click();
    shown << ShownFaces();
    form.btnOK->click();
    for (int i = 0; i < HandSize; ++i)
        shown << QStringLiteral("Cover.jpg");
    return shown;
}

struct Table {
    BenchFolder folder;
    std::unique_ptr<TForm1> form;

    // The table ready for a hand, shown, with one hand played to find its pictures.
    bool Open(benchmark::State &state, QStringList *pictures)
    {
        if (!folder.ReadyFor(state))
            return false;
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        QApplication::processEvents();
        FreshStart();
        *pictures = PlayHand(*form);
        QApplication::processEvents();
        if (QFile(QStringLiteral("Poker.sav")).size() != 34 || !form->btnBet->isEnabled()) {
            state.SkipWithError("the hand did not end with a 34-byte save");
            return false;
        }
        return true;
    }

    ~Table() { Form1 = nullptr; }
};

// The handlers alone are timed; the window paints between hands, untimed.
void Hand_Play(benchmark::State &state)
{
    Table table;
    QStringList pictures;
    if (!table.Open(state, &pictures))
        return;
    state.SetLabel(pictures.join(QLatin1Char(' ')).toStdString());
    for (auto _ : state) {
        FreshStart();
        PlayHand(*table.form);

        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// Floor: the same fifteen picture files decoded by libjpeg alone, and a 34-byte record saved
// through QSaveFile.
void Hand_PlayFloor(benchmark::State &state)
{
    Table table;
    QStringList pictures;
    if (!table.Open(state, &pictures))
        return;
    std::vector<QByteArray> paths;
    for (const QString &name : pictures)
        paths.push_back(QFile::encodeName(name));
    const QString saveName = QStringLiteral("Poker.sav");
    for (auto _ : state) {
        bool decoded = true;
        for (const QByteArray &path : paths)
            decoded = PlainJpeg::DecodeFile(path.constData()) && decoded;
        QSaveFile save(saveName);
        const bool saved = save.open(QIODevice::WriteOnly) && save.write(SavedRecord, 34) == 34 && save.commit();
        if (!decoded || !saved) {
            state.SkipWithError(decoded ? "cannot save" : "the decoder gave up");
            break;
        }
    }
}

} // namespace

BENCHMARK(Hand_Play)->Unit(benchmark::kMicrosecond);
BENCHMARK(Hand_PlayFloor)->Unit(benchmark::kMicrosecond);
