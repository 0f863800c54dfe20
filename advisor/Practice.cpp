#include "Practice.h"
#include "Words.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <limits>
#include <type_traits>
#include <stdexcept>

namespace practice {

namespace {

// Deals a wrong answer waits before it comes again, and the first wait after a right answer,
// doubling with each right answer in a row (up to MostDoublings).
constexpr std::int64_t AfterWrong = 2;
constexpr std::int64_t FirstWait = 6;
constexpr int MostDoublings = 10;
// The made hands and drawing five are rare: first due at these deals, and waiting longer.
constexpr std::int64_t MadeHandsFrom = 30;
constexpr std::int64_t DrawFiveFrom = 60;
constexpr std::int64_t RareWait = 4;
// Right this many times in a row, a line is no longer one the player gets wrong.
constexpr int Learnt = 3;

bool Rare(int line, int lines)
{
    return line == 0 || line == lines - 1;
}

// The deal a line is due from; 0 where it is not due at all.
std::int64_t DueFrom(const LineRecord &line, int index, int lines)
{
    if (line.due > 0 || line.tries > 0)
        return line.due;
    if (index == 0)
        return MadeHandsFrom;
    return index == lines - 1 ? DrawFiveFrom : 0;
}

const QString DealsKey = QStringLiteral("Drill/Deals");

QString Group(int line)
{
    return QStringLiteral("Line%1").arg(line + 1);
}

// "num/den", the form a sum given away is kept in.
std::optional<odds::Fraction> ReadFraction(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    bool numOk = false, denOk = false;
    if (parts.size() != 2)
        return std::nullopt;
    const qint64 num = parts[0].toLongLong(&numOk);
    const qint64 den = parts[1].toLongLong(&denOk);
    if (!numOk || !denOk || num < 0 || den <= 0)
        return std::nullopt;
    return odds::Fraction{num, den};
}

// One line's values, or nothing where any cannot be read.
std::optional<LineRecord> ReadLine(QSettings &settings)
{
    LineRecord line;
    const auto number = [&settings](const char *key, auto &value) {
        bool ok = false;
        const qint64 read = settings.value(QLatin1String(key)).toString().toLongLong(&ok);
        if (ok && read >= 0 && read <= std::numeric_limits<std::decay_t<decltype(value)>>::max())
            value = std::decay_t<decltype(value)>(read);
        return ok && read >= 0;
    };
    const std::optional<odds::Fraction> givenAway = ReadFraction(settings.value(QStringLiteral("GivenAway")).toString());
    const bool ok = number("Tries", line.tries) && number("Right", line.right) && number("InARow", line.inARow)
                    && number("MissedAtTable", line.missedAtTable) && number("LastTried", line.lastTried)
                    && number("LastDeal", line.lastDeal) && number("Due", line.due) && givenAway;
    if (!ok || line.right > line.tries || line.inARow > line.right)
        return std::nullopt;
    line.givenAway = *givenAway;
    return line;
}

} // namespace

const QString PracticeFileName = QStringLiteral("Practice.ini");

bool WrongNow(const LineRecord &line)
{
    return line.EverWrong() && line.inARow < Learnt;
}

int NextLine(const Record &record, const std::vector<std::int64_t> &counts, const Focus &focus)
{
    const int lines = int(counts.size());
    if (focus.kind == Focus::OneLine)
        return focus.line;
    std::vector<int> candidates;
    for (int line = 0; line < lines; ++line)
        if (counts[std::size_t(line)] > 0
            && (focus.kind == Focus::AllLines || WrongNow(record.lines[std::size_t(line)])))
            candidates.push_back(line);
    if (candidates.empty())
        return NextLine(record, counts, Focus{});

    const std::int64_t deal = record.deals + 1;
    const auto due = [&](int line) { return DueFrom(record.lines[std::size_t(line)], line, lines); };
    // Due, a line last got wrong before any other, each the one due longest; then lines never
    // tried, the most often met first; then due soonest.
    std::optional<int> pick;
    const auto before = [&](int line, int other) {
        const bool wrong = record.lines[std::size_t(line)].EverWrong() && record.lines[std::size_t(line)].inARow == 0;
        const bool otherWrong = record.lines[std::size_t(other)].EverWrong() && record.lines[std::size_t(other)].inARow == 0;
        return wrong != otherWrong ? wrong : due(line) < due(other);
    };
    for (int line : candidates)
        if (due(line) > 0 && due(line) <= deal && (!pick || before(line, *pick)))
            pick = line;
    if (!pick)
        for (int line : candidates) {
            const LineRecord &kept = record.lines[std::size_t(line)];
            if (kept.tries == 0 && kept.due == 0 && !Rare(line, lines)
                && (!pick || counts[std::size_t(line)] > counts[std::size_t(*pick)]))
                pick = line;
        }
    // Nothing due and everything tried: a line waiting twice as long comes half as often.
    const auto through = [&](int line) {
        const std::int64_t since = record.lines[std::size_t(line)].lastDeal;
        return odds::Fraction{deal - since, std::max<std::int64_t>(1, due(line) - since)};
    };
    if (!pick)
        for (int line : candidates)
            if (!pick || due(*pick) == 0 || (due(line) > 0 && (through(*pick) - through(line)).num < 0))
                pick = line;
    return *pick;
}

void Answered(Record &record, int line, const odds::Fraction &givenAway, std::int64_t now)
{
    LineRecord &kept = record.lines.at(std::size_t(line));
    ++kept.tries;
    kept.lastTried = now;
    kept.lastDeal = record.deals;
    if (givenAway.num == 0) {
        ++kept.right;
        ++kept.inARow;
        const std::int64_t wait = FirstWait << std::min(kept.inARow - 1, MostDoublings);
        kept.due = record.deals + wait * (Rare(line, int(record.lines.size())) ? RareWait : 1);
    } else {
        kept.inARow = 0;
        kept.givenAway = kept.givenAway + givenAway;
        kept.due = record.deals + AfterWrong;
    }
}

void MissedAtTable(Record &record, int line)
{
    LineRecord &kept = record.lines.at(std::size_t(line));
    ++kept.missedAtTable;
    kept.inARow = 0;
    kept.due = record.deals + 1;
}

LoadedRecord ReadRecord(const QString &fileName, const odds::Chart &chart)
{
    LoadedRecord loaded;
    loaded.record.lines.resize(chart.lines.size());
    QSettings settings(fileName, QSettings::IniFormat);
    // Every record written has its count of deals: a file without one is not a record.
    bool counted = false;
    const qint64 deals = settings.value(DealsKey).toString().toLongLong(&counted);
    if (QFileInfo::exists(fileName) && (settings.status() != QSettings::NoError || !counted || deals < 0)) {
        loaded.keeping = Keeping::Damaged;
        return loaded;
    }
    if (!settings.isWritable())
        loaded.keeping = Keeping::Unwritable;

    loaded.record.deals = deals;
    for (int line = 0; line < int(chart.lines.size()); ++line) {
        settings.beginGroup(Group(line));
        if (settings.value(QStringLiteral("Words")).toString() == QString::fromStdString(chart.lines[std::size_t(line)].words))
            if (const std::optional<LineRecord> kept = ReadLine(settings))
                loaded.record.lines[std::size_t(line)] = *kept;
        settings.endGroup();
    }
    return loaded;
}

bool WriteRecord(const QString &fileName, const Record &record, const odds::Chart &chart)
{
    const auto write = [&] {
        // QSettings writes through a temporary file renamed over the old one.
        QSettings settings(fileName, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError)
            return settings.status();
        settings.clear();
        settings.setValue(DealsKey, QString::number(record.deals));
        for (int line = 0; line < int(record.lines.size()); ++line) {
            const LineRecord &kept = record.lines[std::size_t(line)];
            if (kept.tries == 0 && kept.missedAtTable == 0)
                continue;
            settings.beginGroup(Group(line));
            settings.setValue(QStringLiteral("Words"), QString::fromStdString(chart.lines[std::size_t(line)].words));
            settings.setValue(QStringLiteral("Tries"), kept.tries);
            settings.setValue(QStringLiteral("Right"), kept.right);
            settings.setValue(QStringLiteral("InARow"), kept.inARow);
            settings.setValue(QStringLiteral("MissedAtTable"), kept.missedAtTable);
            const odds::Fraction sum = kept.givenAway.Reduced();
            settings.setValue(QStringLiteral("GivenAway"), QStringLiteral("%1/%2").arg(sum.num).arg(sum.den));
            settings.setValue(QStringLiteral("LastTried"), QString::number(kept.lastTried));
            settings.setValue(QStringLiteral("LastDeal"), QString::number(kept.lastDeal));
            settings.setValue(QStringLiteral("Due"), QString::number(kept.due));
            settings.endGroup();
        }
        settings.sync();
        return settings.status();
    };
    QSettings::Status status = write();
    // A damaged file is left as it is by QSettings: replaced.
    if (status == QSettings::FormatError && QFile::remove(fileName))
        status = write();
    return status == QSettings::NoError;
}

Drill::Drill(const LineDeals &deals, Record record, std::optional<std::uint64_t> seed)
    : Deals(deals), Lines(std::move(record)), Random(seed ? *seed : std::random_device{}())
{
    for (int line = 0; line < deals.Lines(); ++line)
        Counts.push_back(deals.Count(line));
    Lines.lines.resize(Counts.size());
}

void Drill::Reset()
{
    Lines = Record{};
    Lines.lines.resize(Counts.size());
    Dealt.reset();
    Judged = false;
}

const PracticeDeal &Drill::Next()
{
    const int line = NextLine(Lines, Counts, Chosen);
    ++Lines.deals;
    Dealt = PracticeDeal{line, Deals.Draw(line, Random)};
    Judged = false;
    return *Dealt;
}

Verdict Assess(const PracticeDeal &deal, unsigned held)
{
    Verdict verdict{deal.line, trainer::Analyse(deal.hand), held, {}};
    verdict.givenAway = verdict.deal.GivenAway(held);
    return verdict;
}

Verdict Drill::Check(unsigned held, std::int64_t now)
{
    if (!Dealt || Judged)
        throw std::logic_error("a practice deal is answered once");
    Judged = true;
    const Verdict verdict = Assess(*Dealt, held);
    practice::Answered(Lines, Dealt->line, verdict.givenAway, now);
    return verdict;
}

void Drill::MissedAtTable(int line)
{
    practice::MissedAtTable(Lines, line);
}

QString VerdictText(const odds::Chart &chart, const Verdict &verdict)
{
    const QString words = words::ChartLine(chart.rules, chart.lines.at(std::size_t(verdict.line)));
    if (verdict.Right())
        return QCoreApplication::translate("Practice", "Right: line %1, %2").arg(verdict.line + 1).arg(words);
    return QCoreApplication::translate("Practice", "Line %1 decides: %2. Yours gives away %3 per unit.")
        .arg(verdict.line + 1)
        .arg(words, QString::fromStdString(verdict.givenAway.Decimal(4)));
}

} // namespace practice
