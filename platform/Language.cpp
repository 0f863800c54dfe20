/*
 * Chooses the language from the first one the locale prefers; for Japanese, Qt's translator and
 * then the game's own are handed to the application.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool SpeaksJapanese(const QLocale &locale)
{
    return locale.uiLanguages().value(0).startsWith(QLatin1String("ja"));
}

bool UseLanguage(const QLocale &locale, const QStringList &folders)
{
    if (!SpeaksJapanese(locale))
        return false;
    // Alive as long as the application, which only borrows them.
    static QTranslator qt;
    if (qt.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    // Installed after Qt's, so this one is searched first for any text.
    static QTranslator own;
    for (const QString &folder : folders)
        if (own.load(QStringLiteral("tronvale_ja"), folder))
            return QCoreApplication::installTranslator(&own);
    return false;
}
