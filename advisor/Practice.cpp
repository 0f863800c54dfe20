#include "Practice.h"
#include "Words.h"
#include "IniFile.h"
#include "KeptFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <numeric>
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

// Bounds no player reaches, so that no count, sum or increment can leave its type. Each wrong
// answer gives away well under a unit; a deal a second for a century is 3.2e9 deals.
constexpr std::int64_t MostCount = 1000000000;
constexpr std::int64_t MostDeals = std::int64_t(1) << 40;
constexpr std::int64_t MostTime = std::int64_t(1) << 50; // milliseconds: past the year 30000
constexpr std::int64_t MostGivenAway = 1000000;          // units, on one line
// Every exact worth of a hold is a count of draws over C(47, k) for the k cards drawn, so a
// sum given away has a denominator dividing their least common multiple.
constexpr std::int64_t DrawsMultiple = [] {
    std::int64_t multiple = 1, ways = 1;
    for (std::int64_t k = 1; k <= 5; ++k) {
        ways = ways * (48 - k) / k;
        multiple = std::lcm(multiple, ways);
    }
    return multiple;
}();
// A record of the 40-odd lines of a chart takes about 8 KB; a larger file is damaged.
constexpr qsizetype MostRecordBytes = 1 << 20;

std::optional<std::int64_t> Number(const std::optional<QString> &text, std::int64_t most)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->trimmed().toLongLong(&ok);
    if (!ok || value < 0 || value > most)
        return std::nullopt;
    return value;
}

// "num/den", the form a sum given away is kept in.
std::optional<odds::Fraction> ReadFraction(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QStringList parts = text->trimmed().split(QLatin1Char('/'));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<std::int64_t> den = Number(parts[1], DrawsMultiple);
    if (!den || *den == 0 || DrawsMultiple % *den != 0)
        return std::nullopt;
    const std::optional<std::int64_t> num = Number(parts[0], MostGivenAway * *den);
    if (!num)
        return std::nullopt;
    return odds::Fraction{*num, *den};
}

// One line's values; a value out of range is refused alone and left at nothing.
LineRecord ReadLine(const kept::Ini &settings, const QString &group)
{
    LineRecord line;
    const auto value = [&](const char *key) { return settings.Value(group + u'/' + QLatin1String(key)); };
    const auto count = [&](const char *key, int &to) {
        if (const std::optional<std::int64_t> read = Number(value(key), MostCount))
            to = int(*read);
    };
    const auto large = [&](const char *key, std::int64_t &to, std::int64_t most) {
        if (const std::optional<std::int64_t> read = Number(value(key), most))
            to = *read;
    };
    count("Tries", line.tries);
    count("Right", line.right);
    count("InARow", line.inARow);
    count("MissedAtTable", line.missedAtTable);
    large("LastTried", line.lastTried, MostTime);
    large("LastDeal", line.lastDeal, MostDeals);
    large("Due", line.due, MostDeals);
    if (const std::optional<odds::Fraction> givenAway = ReadFraction(value("GivenAway")))
        line.givenAway = *givenAway;
    // Counts that contradict each other are held to what the others allow.
    line.right = std::min(line.right, line.tries);
    line.inARow = std::min(line.inARow, line.right);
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
    const kept::Trouble writable = kept::Writable(fileName);
    const kept::ReadResult read = kept::Read(fileName, MostRecordBytes);
    if (read.exists && read.trouble != kept::Trouble::None && read.trouble != kept::Trouble::TooLarge) {
        // No plain file, or one that cannot be read: left as it is.
        loaded.keeping = Keeping::Unwritable;
        loaded.trouble = read.trouble;
        return loaded;
    }
    const kept::Ini settings = kept::Ini::Parse(read.bytes);
    // Every record written has its count of deals: a file without one is not a record.
    const std::optional<QString> deals = settings.Value(DealsKey);
    if (read.exists && (!read.Read() || !deals)) {
        loaded.keeping = writable == kept::Trouble::None ? Keeping::Damaged : Keeping::Unwritable;
        loaded.trouble = writable;
        return loaded;
    }
    if (writable != kept::Trouble::None) {
        loaded.keeping = Keeping::Unwritable;
        loaded.trouble = writable;
    }
    loaded.record.deals = Number(deals, MostDeals).value_or(0);
    for (int line = 0; line < int(chart.lines.size()); ++line) {
        const QString group = Group(line);
        if (settings.Value(group + QStringLiteral("/Words")) == QString::fromStdString(chart.lines[std::size_t(line)].words))
            loaded.record.lines[std::size_t(line)] = ReadLine(settings, group);
    }
    return loaded;
}

kept::Trouble WriteRecord(const QString &fileName, const Record &record, const odds::Chart &chart)
{
    kept::Ini settings;
    settings.Set(DealsKey, QString::number(record.deals));
    for (int line = 0; line < int(record.lines.size()) && line < int(chart.lines.size()); ++line) {
        const LineRecord &kept = record.lines[std::size_t(line)];
        if (kept.tries == 0 && kept.missedAtTable == 0)
            continue;
        const QString group = Group(line) + u'/';
        settings.Set(group + QStringLiteral("Words"), QString::fromStdString(chart.lines[std::size_t(line)].words));
        settings.Set(group + QStringLiteral("Tries"), QString::number(kept.tries));
        settings.Set(group + QStringLiteral("Right"), QString::number(kept.right));
        settings.Set(group + QStringLiteral("InARow"), QString::number(kept.inARow));
        settings.Set(group + QStringLiteral("MissedAtTable"), QString::number(kept.missedAtTable));
        const odds::Fraction sum = kept.givenAway.Reduced();
        settings.Set(group + QStringLiteral("GivenAway"), QStringLiteral("%1/%2").arg(sum.num).arg(sum.den));
        settings.Set(group + QStringLiteral("LastTried"), QString::number(kept.lastTried));
        settings.Set(group + QStringLiteral("LastDeal"), QString::number(kept.lastDeal));
        settings.Set(group + QStringLiteral("Due"), QString::number(kept.due));
    }
    return kept::Write(fileName, settings.Text());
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
