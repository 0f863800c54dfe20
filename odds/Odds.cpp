#include "Odds.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "Card.h"
#include "Engine.h"

namespace odds {

std::int64_t Rules::Value(Category category) const
{
    const std::int64_t pay = pays[category];
    if (counting == Counting::Casino)
        return pay;
    return pay > 0 ? pay : -1;
}

void engine::CheckRules(const Rules &rules)
{
    for (std::int64_t pay : rules.pays)
        if (pay < 0 || pay > MostPay)
            throw std::invalid_argument("a pay must be from 0 to " + std::to_string(MostPay));
}

Rules JacksOrBetter(const std::array<std::int64_t, 9> &pays)
{
    Rules rules;
    for (int c = 0; c < 9; ++c)
        rules.pays[c] = pays[c];
    rules.straights = Straights::Plain;
    rules.highPairs = true;
    rules.counting = Counting::Casino;
    rules.names = {"Royal Flush", "Straight Flush", "Four of a Kind", "Full House",     "Flush",
                   "Straight",    "Three of a Kind", "Two Pair",      "Jacks or Better", "Nothing"};
    return rules;
}

std::string CardName(const Card &card)
{
    return FaceName(card.suit, card.number);
}

std::string HoldName(const Hand &hand, unsigned held)
{
    std::string text;
    for (int i = 0; i < 5; ++i)
        if (held & (1u << i)) {
            if (!text.empty())
                text += ", ";
            text += CardName(hand[i]);
        }
    return text.empty() ? "draw five" : text;
}

Category Judge(const Rules &rules, const Hand &hand)
{
    int count[engine::Ranks] = {};
    unsigned suits = 0;
    for (const Card &card : hand) {
        ++count[card.number - 1];
        suits |= 1u << card.suit;
    }
    return engine::FromCounts(rules, count, (suits & (suits - 1)) == 0);
}

Fraction Fraction::Reduced() const
{
    std::int64_t g = std::gcd(num, den);
    if (g == 0)
        return {0, 1};
    if (den < 0)
        g = -g;
    return {num / g, den / g};
}

namespace {

// The decimal digits of v.
std::string Digits(unsigned __int128 v)
{
    std::string s;
    do {
        s.insert(s.begin(), char('0' + int(v % 10)));
        v /= 10;
    } while (v);
    return s;
}

// q / 10^places, written with that many places.
std::string PlacesText(unsigned __int128 q, int places)
{
    unsigned __int128 scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    std::string text = Digits(q / scale);
    if (places > 0) {
        const std::string fraction = Digits(q % scale);
        text += '.';
        text.append(std::size_t(places) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

} // namespace

std::string Fraction::Decimal(int places, bool sign) const
{
    if (den == 0)
        throw std::domain_error("fraction with a zero denominator");
    const bool negative = (num < 0) != (den < 0) && num != 0;
    unsigned __int128 n = num < 0 ? -__int128(num) : __int128(num);
    const unsigned __int128 d = den < 0 ? -__int128(den) : __int128(den);
    unsigned __int128 scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    n *= scale;
    unsigned __int128 q = n / d;
    if (2 * (n % d) >= d)
        ++q;
    return (negative ? "-" : sign ? "+" : "") + PlacesText(q, places);
}

namespace {

// num/den in lowest terms, the denominator positive, computed in 128 bits.
Fraction Lowest(__int128 num, __int128 den)
{
    if (den == 0)
        throw std::domain_error("fraction with a zero denominator");
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 a = num < 0 ? -num : num;
    __int128 b = den;
    while (b != 0) {
        const __int128 r = a % b;
        a = b;
        b = r;
    }
    if (a > 1) {
        num /= a;
        den /= a;
    }
    const __int128 most = std::numeric_limits<std::int64_t>::max();
    if (num > most || -num > most || den > most)
        throw std::overflow_error("fraction beyond 64 bits");
    return {std::int64_t(num), std::int64_t(den)};
}

} // namespace

Fraction operator+(const Fraction &a, const Fraction &b)
{
    return Lowest(__int128(a.num) * b.den + __int128(b.num) * a.den, __int128(a.den) * b.den);
}

Fraction operator-(const Fraction &a, const Fraction &b)
{
    return Lowest(__int128(a.num) * b.den - __int128(b.num) * a.den, __int128(a.den) * b.den);
}

Fraction operator*(const Fraction &a, std::int64_t k)
{
    return Lowest(__int128(a.num) * k, a.den);
}

std::string Fraction::Text() const
{
    const Fraction r = Reduced();
    return std::to_string(r.num) + "/" + std::to_string(r.den);
}

WideFraction WideFraction::Reduced() const
{
    if (den == 0)
        throw std::domain_error("fraction with a zero denominator");
    __int128 a = num < 0 ? -num : num;
    __int128 b = den < 0 ? -den : den;
    while (b != 0) {
        const __int128 r = a % b;
        a = b;
        b = r;
    }
    const __int128 g = den < 0 ? -a : a;
    return a == 0 ? WideFraction{0, 1} : WideFraction{num / g, den / g};
}

std::string WideFraction::Decimal(int places) const
{
    const WideFraction r = Reduced();
    const bool negative = r.num < 0;
    const unsigned __int128 n = negative ? -r.num : r.num;
    const unsigned __int128 d = r.den;
    // Long division one place at a time: the remainder times ten stays within 128 bits while
    // the denominator is below 2^124.
    if (d >> 124)
        throw std::overflow_error("fraction too wide to show");
    unsigned __int128 whole = n / d;
    unsigned __int128 rest = n % d;
    std::string fraction;
    for (int i = 0; i < places; ++i) {
        rest *= 10;
        fraction += char('0' + int(rest / d));
        rest %= d;
    }
    if (2 * rest >= d) {
        int i = places - 1;
        for (; i >= 0 && fraction[std::size_t(i)] == '9'; --i)
            fraction[std::size_t(i)] = '0';
        if (i >= 0)
            ++fraction[std::size_t(i)];
        else
            ++whole;
    }
    std::string text = negative ? "-" : "";
    text += Digits(whole);
    if (places > 0)
        text += "." + fraction;
    return text;
}

std::string WideFraction::RootDecimal(int places) const
{
    const WideFraction r = Reduced();
    if (r.num < 0)
        throw std::domain_error("the square root of a negative number");
    const long double root = std::sqrt(static_cast<long double>(r.num) / static_cast<long double>(r.den));
    long double scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    return PlacesText(static_cast<unsigned __int128>(std::floor(root * scale + 0.5L)), places);
}

int HoldOdds::Kept() const
{
    return __builtin_popcount(held);
}

bool Better(const HoldOdds &a, const HoldOdds &b)
{
    const __int128 left = __int128(a.total) * b.draws;
    const __int128 right = __int128(b.total) * a.draws;
    if (left != right)
        return left > right;
    if (a.Kept() != b.Kept())
        return a.Kept() > b.Kept();
    // The first position held by one and not the other decides.
    const unsigned differ = a.held ^ b.held;
    return differ && (a.held & differ & -differ);
}

} // namespace odds
