#include "History.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "KeptFile.h"

namespace history {

namespace {

const std::string_view Header = "Tronvale history 1";

constexpr std::int64_t Day = 24 * 60 * 60 * 1000;
constexpr int LeastBet = 1;
constexpr int MostBet = 10;
// Far beyond any player's count, and low enough that a thousand and one of them still add up
// within 64 bits.
constexpr std::int64_t MostCount = 1'000'000'000'000'000;
// Words longer than any chart line's are not a line's.
constexpr std::size_t MostWords = 1000;

const char Ranks[] = "A23456789TJQK";
const char Suits[] = "SHCD";

// The most a hand can win per unit of bet on this machine.
std::int64_t MostPayPerUnit()
{
    static const std::int64_t most = *std::max_element(trainer::Rules().pays.begin(), trainer::Rules().pays.end());
    return most;
}

// Sums that leave 64 bits make the figure unknown rather than wrong.
void AddTo(std::optional<std::int64_t> &sum, std::optional<std::int64_t> add)
{
    std::int64_t result = 0;
    if (sum && add && !__builtin_add_overflow(*sum, *add, &result))
        sum = result;
    else
        sum.reset();
}

void AddTo(std::optional<odds::Fraction> &sum, const std::optional<odds::Fraction> &add)
{
    try {
        if (sum && add) {
            sum = *sum + *add;
            return;
        }
    } catch (const std::overflow_error &) {
    }
    sum.reset();
}

std::optional<std::int64_t> EarliestKnown(std::optional<std::int64_t> a, std::optional<std::int64_t> b)
{
    if (a && b)
        return std::min(*a, *b);
    return a ? a : b;
}

void Fold(SessionEntry &into, const SessionEntry &add)
{
    into.runs += add.runs;
    into.started = EarliestKnown(into.started, add.started);
    into.hands += add.hands;
    AddTo(into.playedBest, add.playedBest);
    AddTo(into.unitsBet, add.unitsBet);
    AddTo(into.givenAway, add.givenAway);
    AddTo(into.luck, add.luck);
    AddTo(into.scoreChange, add.scoreChange);
}

// a < b for fractions whose denominators are positive.
bool Less(const odds::Fraction &a, const odds::Fraction &b)
{
    return __int128(a.num) * b.den < __int128(b.num) * a.den;
}

// Chart words go into one line of the file: no control characters.
std::string OneLine(std::string words)
{
    for (char &c : words)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    if (words.size() > MostWords)
        words.resize(MostWords);
    return words;
}

// Reading ------------------------------------------------------------------------------------

std::optional<std::int64_t> Integer(std::string_view field, std::int64_t least, std::int64_t most)
{
    std::int64_t value = 0;
    const char *end = field.data() + field.size();
    const auto [at, error] = std::from_chars(field.data(), end, value);
    if (field.empty() || error != std::errc() || at != end || value < least || value > most)
        return std::nullopt;
    return value;
}

// "num/den", both within 64 bits and the denominator positive; kept in lowest terms.
std::optional<odds::Fraction> ReadFraction(std::string_view field, bool negativeToo)
{
    const std::size_t slash = field.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    const std::optional<std::int64_t> num = Integer(field.substr(0, slash), negativeToo ? -most : 0, most);
    const std::optional<std::int64_t> den = Integer(field.substr(slash + 1), 1, most);
    if (!num || !den)
        return std::nullopt;
    return odds::Fraction{*num, *den}.Reduced();
}

std::optional<odds::Hand> ReadDeal(std::string_view field)
{
    odds::Hand deal{};
    if (field.size() != 2 * deal.size())
        return std::nullopt;
    for (std::size_t i = 0; i < deal.size(); ++i) {
        const char *rank = std::char_traits<char>::find(Ranks, 13, field[2 * i]);
        const char *suit = std::char_traits<char>::find(Suits, 4, field[2 * i + 1]);
        if (!rank || !suit)
            return std::nullopt;
        deal[i] = odds::Card{int(suit - Suits), int(rank - Ranks) + 1};
        for (std::size_t j = 0; j < i; ++j)
            if (deal[j] == deal[i])
                return std::nullopt;
    }
    return deal;
}

// The fields of one line, split at single spaces; the last takes the rest of the line.
std::vector<std::string_view> Fields(std::string_view line, std::size_t count)
{
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < count) {
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos)
            break;
        fields.push_back(line.substr(0, space));
        line.remove_prefix(space + 1);
    }
    fields.push_back(line);
    return fields;
}

struct Reader {
    std::int64_t latest; // a date after this is refused

    std::optional<std::int64_t> Date(std::string_view field) const { return Integer(field, 0, latest); }

    // The figures after `runs`/`started`: hands played best units given-away luck score.
    std::optional<SessionEntry> Session(std::int64_t runs, std::string_view started,
                                        const std::vector<std::string_view> &f) const
    {
        SessionEntry entry;
        const std::optional<std::int64_t> hands = Integer(f[0], 1, MostCount);
        if (!hands || runs > *hands)
            return std::nullopt;
        entry.runs = runs;
        entry.started = Date(started);
        entry.hands = *hands;
        entry.playedBest = Integer(f[1], 0, *hands);
        entry.unitsBet = Integer(f[2], *hands * LeastBet, *hands * MostBet);
        entry.givenAway = ReadFraction(f[3], false);
        entry.luck = ReadFraction(f[4], true);
        entry.scoreChange = Integer(f[5], -*hands * MostBet, *hands * MostBet * MostPayPerUnit());
        return entry;
    }

    std::optional<MistakeEntry> Mistake(const std::vector<std::string_view> &f) const
    {
        const std::optional<odds::Hand> deal = ReadDeal(f[2]);
        if (!deal)
            return std::nullopt;
        MistakeEntry entry;
        entry.deal = *deal;
        entry.run = Date(f[0]);
        entry.when = Date(f[1]);
        entry.held = Integer(f[3], 0, 31);
        entry.bestHeld = Integer(f[4], 0, 31);
        // The best hold is no mistake.
        if (entry.held && entry.held == entry.bestHeld)
            entry.held.reset();
        entry.bet = Integer(f[5], LeastBet, MostBet);
        entry.cost = ReadFraction(f[6], false);
        if (entry.cost && entry.cost->num == 0)
            entry.cost.reset();
        return entry;
    }

    // "L met missed given-away words", as earlier versions kept a line, or "C met missed
    // given-away units-bet words".
    std::optional<LineEntry> Line(const std::vector<std::string_view> &f, bool withUnits) const
    {
        const std::string_view words = f.back();
        const std::optional<std::int64_t> met = Integer(f[0], 1, MostCount);
        if (!met || words.empty() || words.size() > MostWords)
            return std::nullopt;
        LineEntry entry;
        entry.words = std::string(words);
        entry.met = *met;
        entry.missed = Integer(f[1], 0, *met);
        entry.givenAway = ReadFraction(f[2], false);
        if (withUnits)
            entry.unitsBet = Integer(f[3], *met * LeastBet, *met * MostBet);
        return entry;
    }
};

// Text: UTF-8 without control characters but the line ends (LF or CR LF; a lone CR would
// end up in a line's words).
bool IsText(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool lineEnd = c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] == '\n'));
        if ((static_cast<unsigned char>(c) < 0x20 && !lineEnd) || c == 0x7f)
            return false;
    }
    // Stateless: a sequence cut off at the end is an error too, not one waiting for more.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

// Writing ------------------------------------------------------------------------------------

void Put(std::string &out, std::int64_t value)
{
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

void Put(std::string &out, const odds::Fraction &value)
{
    const odds::Fraction lowest = value.Reduced();
    Put(out, lowest.num);
    out += '/';
    Put(out, lowest.den);
}

template <typename T> void Put(std::string &out, const std::optional<T> &value)
{
    if (value)
        Put(out, *value);
    else
        out += '-';
}

void Put(std::string &out, const odds::Hand &deal)
{
    for (const odds::Card &card : deal) {
        out += Ranks[card.number - 1];
        out += Suits[card.suit];
    }
}

void Put(std::string &out, const std::string &words)
{
    out += OneLine(words);
}

// One line of the file: its kind and its fields, each after a space.
template <typename... Fields> void PutLine(std::string &out, char kind, const Fields &...fields)
{
    out += kind;
    ((out += ' ', Put(out, fields)), ...);
    out += '\n';
}

// Figures for the page ------------------------------------------------------------------------

// a / k, or nothing beyond 64 bits.
std::optional<odds::Fraction> Over(const odds::Fraction &a, std::int64_t k)
{
    std::int64_t den = 0;
    if (k <= 0 || __builtin_mul_overflow(a.den, k, &den))
        return std::nullopt;
    return odds::Fraction{a.num, den}.Reduced();
}

std::optional<odds::Fraction> Per100(const std::optional<odds::Fraction> &givenAway, std::optional<std::int64_t> units)
{
    try {
        if (givenAway && units)
            return Over(*givenAway * 100, *units);
    } catch (const std::overflow_error &) {
    }
    return std::nullopt;
}

std::optional<odds::Fraction> Share(std::optional<std::int64_t> part, std::int64_t whole)
{
    if (!part || whole <= 0)
        return std::nullopt;
    return odds::Fraction{*part, whole}.Reduced();
}

// A group of runs summed over the runs whose figure is known.
struct Group {
    std::optional<odds::Fraction> given{odds::Fraction{0, 1}};
    std::optional<std::int64_t> units{0};
    std::optional<std::int64_t> best{0};
    std::optional<std::int64_t> hands{0};
    bool anyGiven = false, anyBest = false;

    void Take(const SessionEntry &entry)
    {
        if (entry.givenAway && entry.unitsBet) {
            AddTo(given, entry.givenAway);
            AddTo(units, entry.unitsBet);
            anyGiven = true;
        }
        if (entry.playedBest) {
            AddTo(best, entry.playedBest);
            AddTo(hands, entry.hands);
            anyBest = true;
        }
    }
    QString GivenText() const
    {
        const std::optional<odds::Fraction> per100 = anyGiven ? Per100(given, units) : std::nullopt;
        return per100 ? QString::fromStdString(per100->Decimal(2)) : QCoreApplication::translate("History", "unknown");
    }
    QString BestText() const
    {
        const std::optional<odds::Fraction> share = anyBest && hands ? Share(best, *hands) : std::nullopt;
        return share ? QString::fromStdString((*share * 100).Decimal(0)) : QCoreApplication::translate("History", "unknown");
    }
};

} // namespace

const QString HistoryFileName = QStringLiteral("History.txt");

void History::Add(const trainer::JudgedHand &hand, const std::string &lineWords, std::int64_t runStarted,
                  std::int64_t now)
{
    if (sessions.empty() || sessions.back().started != runStarted) {
        sessions.push_back({1, runStarted, 0, 0, 0, odds::Fraction{0, 1}, odds::Fraction{0, 1}, 0});
        if (sessions.size() > MostSessions) {
            if (older)
                Fold(*older, sessions.front());
            else
                older = sessions.front();
            sessions.erase(sessions.begin());
        }
    }
    const odds::Fraction paid = hand.paid.Reduced();
    const bool best = hand.PlayedBest();
    SessionEntry &session = sessions.back();
    ++session.hands;
    AddTo(session.playedBest, best ? 1 : 0);
    AddTo(session.unitsBet, hand.bet);
    AddTo(session.givenAway, hand.cost);
    try {
        AddTo(session.luck, paid - hand.worth * hand.bet);
    } catch (const std::overflow_error &) {
        session.luck.reset();
    }
    AddTo(session.scoreChange, paid.num / paid.den);

    if (!best) {
        mistakes.push_back({hand.deal, hand.held, hand.bestHeld, hand.bet, hand.cost, now, runStarted});
        if (mistakes.size() > MostMistakes)
            mistakes.erase(mistakes.begin());
    }

    // The line met last goes to the end, so the one met longest ago gives way first.
    const std::string words = OneLine(lineWords);
    if (words.empty())
        return;
    const auto kept = std::find_if(lines.begin(), lines.end(), [&](const LineEntry &l) { return l.words == words; });
    LineEntry line = kept != lines.end() ? *kept : LineEntry{words, 0, 0, odds::Fraction{0, 1}, 0};
    if (kept != lines.end())
        lines.erase(kept);
    ++line.met;
    AddTo(line.missed, best ? 0 : 1);
    AddTo(line.givenAway, hand.cost);
    AddTo(line.unitsBet, hand.bet);
    lines.push_back(std::move(line));
    if (lines.size() > MostLines)
        lines.erase(lines.begin());
}

SessionEntry History::AllRuns() const
{
    SessionEntry all{0, std::nullopt, 0, 0, 0, odds::Fraction{0, 1}, odds::Fraction{0, 1}, 0};
    if (older)
        Fold(all, *older);
    for (const SessionEntry &session : sessions)
        Fold(all, session);
    return all;
}

std::optional<History> ParseHistory(std::string_view bytes, std::int64_t now)
{
    if (bytes.size() > std::size_t(MostFileBytes) || !IsText(bytes))
        return std::nullopt;
    std::int64_t latest = 0;
    if (__builtin_add_overflow(now, Day, &latest))
        latest = std::numeric_limits<std::int64_t>::max();
    const Reader read{latest};

    History history;
    bool headed = false, rolledUp = false;
    std::size_t sessionLines = 0, mistakeLines = 0, lineLines = 0;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!headed) {
            if (line != Header)
                return std::nullopt;
            headed = true;
            continue;
        }
        if (line.empty())
            continue;
        // Each kind of line within its bound, and of its own number of fields.
        const char kind = line[0];
        const bool chartLine = kind == 'L' || kind == 'C';
        const std::size_t count = kind == 'R' ? 9 : kind == 'S' ? 8 : kind == 'M' ? 8 : kind == 'L' ? 5 : kind == 'C' ? 6 : 0;
        const std::vector<std::string_view> f = Fields(line, count);
        if (count == 0 || f.size() != count || f[0].size() != 1 || (!chartLine && f.back().find(' ') != f.back().npos))
            return std::nullopt;
        const std::vector<std::string_view> rest(f.begin() + 1, f.end());
        if (kind == 'R') {
            if (rolledUp)
                return std::nullopt;
            rolledUp = true;
            // Runs are counted whole or the entry is not known at all.
            if (const std::optional<std::int64_t> runs = Integer(rest[0], 1, MostCount))
                history.older = read.Session(*runs, rest[1], {rest.begin() + 2, rest.end()});
        } else if (kind == 'S') {
            if (++sessionLines > MostSessions)
                return std::nullopt;
            if (std::optional<SessionEntry> entry = read.Session(1, rest[0], {rest.begin() + 1, rest.end()}))
                history.sessions.push_back(*entry);
        } else if (kind == 'M') {
            if (++mistakeLines > MostMistakes)
                return std::nullopt;
            if (std::optional<MistakeEntry> entry = read.Mistake(rest))
                history.mistakes.push_back(*entry);
        } else {
            if (++lineLines > MostLines)
                return std::nullopt;
            std::optional<LineEntry> entry = read.Line(rest, kind == 'C');
            // A line's words twice: the first is kept.
            if (entry && std::none_of(history.lines.begin(), history.lines.end(),
                                      [&](const LineEntry &l) { return l.words == entry->words; }))
                history.lines.push_back(std::move(*entry));
        }
    }
    if (!headed)
        return std::nullopt;
    return history;
}

std::string FormatHistory(const History &history)
{
    std::string out;
    out.reserve(64 * (history.sessions.size() + history.mistakes.size() + history.lines.size() + 2));
    out += Header;
    out += '\n';
    if (const std::optional<SessionEntry> &o = history.older)
        PutLine(out, 'R', o->runs, o->started, o->hands, o->playedBest, o->unitsBet, o->givenAway, o->luck,
                o->scoreChange);
    for (const SessionEntry &s : history.sessions)
        PutLine(out, 'S', s.started, s.hands, s.playedBest, s.unitsBet, s.givenAway, s.luck, s.scoreChange);
    for (const MistakeEntry &m : history.mistakes)
        PutLine(out, 'M', m.run, m.when, m.deal, m.held, m.bestHeld, m.bet, m.cost);
    for (const LineEntry &l : history.lines)
        PutLine(out, 'C', l.met, l.missed, l.givenAway, l.unitsBet, l.words);
    return out;
}

LoadedHistory ReadHistory(const QString &fileName, std::int64_t now)
{
    LoadedHistory loaded;
    const kept::Trouble writable = kept::Writable(fileName);
    const auto unwritable = [&](kept::Trouble trouble) {
        loaded.keeping = Keeping::Unwritable;
        loaded.trouble = trouble;
        return loaded;
    };
    const kept::ReadResult read = kept::Read(fileName, MostFileBytes);
    // Not there: a new one, where one can be written.
    if (!read.exists)
        return writable == kept::Trouble::None ? loaded : unwritable(writable);
    // No plain file (a link, a pipe, a folder), or one that cannot be read: unread, so never
    // written over.
    if (read.trouble != kept::Trouble::None && read.trouble != kept::Trouble::TooLarge)
        return unwritable(read.trouble);
    std::optional<History> parsed;
    if (read.Read())
        parsed = ParseHistory(std::string_view(read.bytes.constData(), std::size_t(read.bytes.size())), now);
    if (parsed) {
        loaded.history = std::move(*parsed);
        return writable == kept::Trouble::None ? loaded : unwritable(writable);
    }
    // Damaged (or larger than any history grows): moved aside under a name not yet taken, so an
    // earlier damaged file stays too. Where nothing may be written, it is left as it is.
    if (writable != kept::Trouble::None)
        return unwritable(writable);
    if (const std::optional<QString> aside = kept::MoveAside(fileName, QStringLiteral(".damaged"))) {
        loaded.keeping = Keeping::Damaged;
        loaded.keptAside = *aside;
        return loaded;
    }
    return unwritable(kept::Trouble::Failed);
}

kept::Trouble WriteHistory(const QString &fileName, const History &history)
{
    const std::string text = FormatHistory(history);
    return kept::Write(fileName, QByteArrayView(text.data(), qsizetype(text.size())));
}

std::vector<ProgressPoint> Progress(const History &history)
{
    std::vector<ProgressPoint> points;
    points.reserve(history.sessions.size());
    for (const SessionEntry &session : history.sessions)
        points.push_back({session.started, Per100(session.givenAway, session.unitsBet),
                          Share(session.playedBest, session.hands)});
    return points;
}

QString ProgressText(const History &history)
{
    const std::vector<SessionEntry> &sessions = history.sessions;
    const std::size_t count = sessions.size();
    if (count == 0)
        return QCoreApplication::translate("History", "No sessions kept yet.");
    constexpr std::size_t Step = 5;
    Group last, before;
    const std::size_t lastFrom = count > Step ? count - Step : 0;
    const std::size_t beforeFrom = lastFrom > Step ? lastFrom - Step : 0;
    for (std::size_t i = beforeFrom; i < count; ++i)
        (i >= lastFrom ? last : before).Take(sessions[i]);
    const std::size_t lastCount = count - lastFrom, beforeCount = lastFrom - beforeFrom;

    //: %1 points given away per 100 units bet, %2 the share of hands played the best way.
    QString text = lastCount == 1
                       ? QCoreApplication::translate("History", "Last session: %1 points given away per 100 units bet, "
                                                                "%2 % of hands played the best way")
                             .arg(last.GivenText(), last.BestText())
                       : QCoreApplication::translate("History", "Last %1 sessions: %2 points given away per 100 units "
                                                                "bet, %3 % of hands played the best way")
                             .arg(QString::number(lastCount), last.GivenText(), last.BestText());
    if (beforeCount == 1)
        text += QCoreApplication::translate("History", "; the session before: %1, %2 %")
                    .arg(before.GivenText(), before.BestText());
    else if (beforeCount > 1)
        text += QCoreApplication::translate("History", "; the %1 before: %2, %3 %")
                    .arg(QString::number(beforeCount), before.GivenText(), before.BestText());
    return text + QLatin1Char('.');
}

std::vector<LineEntry> CostlyLines(const History &history, std::size_t most)
{
    std::vector<LineEntry> costly;
    for (const LineEntry &line : history.lines)
        if (line.givenAway && line.givenAway->num > 0)
            costly.push_back(line);
    std::stable_sort(costly.begin(), costly.end(),
                     [](const LineEntry &a, const LineEntry &b) { return Less(*b.givenAway, *a.givenAway); });
    if (costly.size() > most)
        costly.resize(most);
    return costly;
}

} // namespace history
