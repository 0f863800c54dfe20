#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The Advisor's settings files, in the INI form Qt's own settings write: "[Group]" lines and
// "Key=value" lines beneath them. Read by us rather than by QSettings, so that the bytes come
// through the kept-file room (bounded, no link, no pipe) and a caller takes only the keys it
// knows, each value checked by that caller.
namespace kept {

class Ini {
public:
    // Every "Group/Key" and its value, in the file's order; a key given twice keeps its first
    // value. Lines that are neither are passed over, as are keys outside any group.
    static Ini Parse(QByteArrayView text);

    std::optional<QString> Value(const QString &key) const;
    // Replaces or adds "Group/Key".
    void Set(const QString &key, const QString &value);

    // The text: groups in the order first set, a blank line between them; values that need it
    // quoted and escaped the way Qt's settings do, so either can read what the other wrote.
    QByteArray Text() const;

private:
    std::vector<std::pair<QString, QString>> Entries;
};

} // namespace kept
