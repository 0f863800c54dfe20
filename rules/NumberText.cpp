/*
 * Turns numbers into display text. The general format takes the value's decimal digits in
 * scientific form, rounds them as characters, and lets the resulting exponent choose between
 * exponent form, a leading zero and plain notation.
 */
#include "NumberText.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

QString IntToStr(int value)
{
    return QString::number(value);
}

// The precision must be 1 to 30: the mantissa has 31 digits, and the one after the kept digits
// decides the rounding.
QString FloatToStrGeneral(double value, int precision, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Also true for negative zero, which therefore shows no sign.
    if (value == 0)
        return QStringLiteral("0");

    // Enough digits that the exact value of any float decides the rounding digit.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 30);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, 1) + text.substr(2, e - 2);
    int exponent = std::stoi(text.substr(e + 1));

    std::string digits = mantissa.substr(0, precision);
    // A carry runs left through the nines. 999.5 at precision 3 becomes "000", then "100" with the
    // exponent raised from 2 to 3, giving "1E3".
    if (mantissa[precision] >= '5') {
        int i = precision - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (exponent < -4 || exponent >= precision) {
        out += QChar(digits[0]);
        if (digits.size() > 1)
            out += decimalSeparator + QString::fromLatin1(digits.substr(1));
        out += QStringLiteral("E%1").arg(exponent);
    } else if (exponent < 0) {
        // For 0.05 the exponent is -2, so one zero goes between separator and "5".
        out += QStringLiteral("0") + decimalSeparator + QString(-exponent - 1, u'0') + QString::fromLatin1(digits);
    } else {
        const std::size_t intDigits = std::size_t(exponent) + 1;
        // 120 was trimmed to "12"; its integer part needs three digits, so the zero is put back.
        if (digits.size() <= intDigits) {
            out += QString::fromLatin1(digits) + QString(int(intDigits - digits.size()), u'0');
        } else {
            out += QString::fromLatin1(digits.substr(0, intDigits)) + decimalSeparator +
                   QString::fromLatin1(digits.substr(intDigits));
        }
    }
    return out;
}

QChar LocaleDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}
