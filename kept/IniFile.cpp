/*
 * Turns INI bytes into an ordered list of "Group/Key" and value pairs, and turns that list back
 * into bytes. Parse carries the current group from line to line and passes each raw value through
 * Unescaped; Text collects the groups and sends each value through its counterpart, Escaped. The
 * two meet only in Entries, where the first slash of a key divides the group from the name.
 * Malformed lines are skipped without any report.
 */
#include "IniFile.h"

#include <QStringList>

#include <algorithm>

namespace kept {

namespace {

// The -1 for anything else is what ends the digit loop of "\x" in Unescaped.
int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// A value as Qt's settings write one: quoted parts kept as they are, escapes undone.
QString Unescaped(const QString &raw)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        // A backslash that ends the value has nothing to escape and stays as itself; the test also
        // keeps the read of the next character in bounds.
        if (c != u'\\' || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        const QChar e = raw[++i];
        switch (e.unicode()) {
        case 'a': out += QChar(7); break;
        case 'b': out += QChar(8); break;
        case 'f': out += QChar(12); break;
        case 'n': out += QChar(10); break;
        case 'r': out += QChar(13); break;
        case 't': out += QChar(9); break;
        case 'v': out += QChar(11); break;
        case 'x': {
            char16_t code = 0;
            int digits = 0;
            // Stops after four digits, so the code fits 16 bits: "\x00412" gives 0x41 and then a
            // plain "2".
            while (digits < 4 && i + 1 < raw.size() && HexDigit(raw[i + 1]) >= 0) {
                code = char16_t(code * 16 + HexDigit(raw[++i]));
                ++digits;
            }
            out += QChar(code);
            break;
        }
        default:
            if (e >= u'0' && e <= u'7') {
                char16_t code = char16_t(e.unicode() - u'0');
                // Octal takes three digits at most: "\101" is 1*64 + 0*8 + 1 = 65, an "A".
                for (int digits = 1; digits < 3 && i + 1 < raw.size() && raw[i + 1] >= u'0' && raw[i + 1] <= u'7'; ++digits)
                    code = char16_t(code * 8 + (raw[++i].unicode() - u'0'));
                out += QChar(code);
            } else {
                out += e; // \" \' \\ \? and anything else: the character itself
            }
        }
    }
    return out;
}

QString Escaped(const QString &value)
{
    // Space at either end would be lost to the trimming in Parse unless quoted. Emptiness is
    // tested first because front() and back() need a character.
    bool quote = value.isEmpty() ? false : value.front().isSpace() || value.back().isSpace();
    QString out;
    for (const QChar c : value) {
        if (c == u'\\' || c == u'"') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            // Four digits, so that a digit after it is not taken into it.
            out += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            quote = quote || c == u',' || c == u';' || c == u'=' || c == u'#';
            out += c;
        }
    }
    return quote ? u'"' + out + u'"' : out;
}

QString GroupOf(const QString &key)
{
    return key.section(u'/', 0, 0);
}

} // namespace

Ini Ini::Parse(QByteArrayView text)
{
    Ini ini;
    QString group;
    const QString all = QString::fromUtf8(text);
    for (QStringView line : QStringView(all).split(u'\n')) {
        // Trimming also removes the CR of a CR LF line end.
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#')
            continue;
        if (line.front() == u'[') {
            // A header without its closing bracket clears the group, so the keys below it are
            // dropped rather than added to the group before.
            group = line.endsWith(u']') ? line.mid(1, line.size() - 2).trimmed().toString() : QString();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0 || group.isEmpty() || group.contains(u'/'))
            continue;
        const QString key = group + u'/' + line.left(equals).trimmed().toString();
        if (!ini.Value(key))
            ini.Entries.emplace_back(key, Unescaped(line.mid(equals + 1).trimmed().toString()));
    }
    return ini;
}

std::optional<QString> Ini::Value(const QString &key) const
{
    const auto found = std::find_if(Entries.begin(), Entries.end(), [&](const auto &e) { return e.first == key; });
    if (found == Entries.end())
        return std::nullopt;
    return found->second;
}

void Ini::Set(const QString &key, const QString &value)
{
    const auto found = std::find_if(Entries.begin(), Entries.end(), [&](const auto &e) { return e.first == key; });
    if (found != Entries.end())
        found->second = value;
    else
        Entries.emplace_back(key, value);
}

QByteArray Ini::Text() const
{
    QStringList groups;
    for (const auto &e : Entries)
        if (!groups.contains(GroupOf(e.first)))
            groups += GroupOf(e.first);
    QString out;
    for (const QString &group : groups) {
        if (!out.isEmpty())
            out += u'\n';
        out += u'[' + group + QStringLiteral("]\n");
        // Going through all entries for each group brings together keys that were added far apart,
        // so each header is written once.
        for (const auto &e : Entries)
            if (GroupOf(e.first) == group)
                out += e.first.section(u'/', 1) + u'=' + Escaped(e.second) + u'\n';
    }
    return out.toUtf8();
}

} // namespace kept
