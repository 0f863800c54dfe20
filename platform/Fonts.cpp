#include "Fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

QFont PixelFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont FormFont()
{
    return PixelFont(QStringLiteral("ＭＳ Ｐゴシック"), 12);
}

void InstallFontSubstitutes()
{
    const QStringList cjkFallbacks{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Droid Sans Fallback")};
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")} + cjkFallbacks);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"),
                               QStringList{QStringLiteral("IPAMincho"), QStringLiteral("IPAPMincho"),
                                           QStringLiteral("Noto Serif CJK JP")} + cjkFallbacks);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman"),
                                QStringLiteral("DejaVu Serif")});

    // The fonts' own hinting instead of FreeType's auto-hinter: to fit a CJK font of thousands
    // of glyphs the auto-hinter first loads dozens of sample glyphs scattered through it, which
    // kept 4.6 MB of the two IPA font files resident, against 1.6 MB now. Every form font
    // inherits this.
    QFont font = QGuiApplication::font();
    font.setHintingPreference(QFont::PreferFullHinting);
    QGuiApplication::setFont(font);
}
