#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The language the game's own windows speak: the desktop's (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG) where the game has it, Japanese under ja*, English otherwise. The table's own texts
// are the game's and speak as they always have.
bool SpeaksJapanese(const QLocale &locale);

// Installs the translations for `locale`: the game's own, the first "tronvale_ja.qm" found
// in `folders`, and Qt's for its dialogs' standard texts. For English nothing is installed.
// Returns whether the game's own were found.
bool UseLanguage(const QLocale &locale, const QStringList &folders);
