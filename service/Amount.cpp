#include "Amount.h"

#include "Errors.h"

#include <QLocale>
#include <QtNumeric>
#include <cmath>
#include <limits>

namespace {

constexpr quint64 Largest = quint64(std::numeric_limits<qint64>::max());

// A magnitude of at most the largest qint64, with its sign; nullopt beyond.
std::optional<Amount> signedAmount(bool negative, quint64 magnitude)
{
    if (magnitude > Largest)
        return std::nullopt;
    const qint64 units = qint64(magnitude);
    return Amount::fromTenThousandths(negative ? -units : units);
}

// Adds one to a quotient whose dropped part is above half, or exactly half with an odd quotient.
bool roundHalfToEven(quint64 &quotient, bool aboveHalf, bool exactlyHalf)
{
    if (aboveHalf || (exactlyHalf && (quotient & 1) != 0))
        return !qAddOverflow(quotient, quint64(1), &quotient);
    return true;
}

// Reads [sign] digits [point digits] with the given point and sign characters; at least one
// digit, nothing else. Decimals past the fourth round half to even.
std::optional<Amount> parse(const QString &text, QChar point, QChar minus, QChar plus)
{
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == minus || text[pos] == plus)) {
        negative = text[pos] == minus;
        ++pos;
    }
    quint64 integer = 0;
    quint64 decimals = 0; // the first four decimals, as ten-thousandths once padded
    int keptDecimals = 0;
    int fifthDecimal = 0;
    bool sticky = false; // a non-zero decimal past the fifth
    int fractionDigits = 0;
    int digits = 0;
    bool inFraction = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c == point && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ++digits;
        const int digit = c.unicode() - u'0';
        if (!inFraction) {
            if (integer > (Largest - quint64(digit)) / 10)
                return std::nullopt;
            integer = integer * 10 + quint64(digit);
        } else if (keptDecimals < 4) {
            decimals = decimals * 10 + quint64(digit);
            ++keptDecimals;
        } else if (fractionDigits == 4) {
            fifthDecimal = digit;
        } else if (digit != 0) {
            sticky = true;
        }
        if (inFraction)
            ++fractionDigits;
    }
    if (digits == 0)
        return std::nullopt;
    for (; keptDecimals < 4; ++keptDecimals)
        decimals *= 10;
    quint64 units = 0;
    if (qMulOverflow(integer, quint64(Amount::Scale), &units) || qAddOverflow(units, decimals, &units))
        return std::nullopt;
    if (!roundHalfToEven(units, fifthDecimal > 5 || (fifthDecimal == 5 && sticky),
                         fifthDecimal == 5 && !sticky))
        return std::nullopt;
    return signedAmount(negative, units);
}

QString render(qint64 units, QChar point, const QString &minus)
{
    const bool negative = units < 0;
    // Through unsigned so that the smallest qint64 has a magnitude too.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    QString text = QString::number(magnitude / Amount::Scale);
    quint64 decimals = magnitude % Amount::Scale;
    if (decimals != 0) {
        QString fraction = QString::number(decimals).rightJustified(4, u'0');
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        text += point + fraction;
    }
    return negative ? minus + text : text;
}

} // namespace

std::optional<Amount> Amount::fromWire(const QString &text)
{
    return parse(text, u'.', u'-', u'+');
}

std::optional<Amount> Amount::fromLocale(const QString &text, const QLocale &locale)
{
    const QString negative = locale.negativeSign();
    const QString positive = locale.positiveSign();
    return parse(text.trimmed(), locale.decimalPoint().at(0),
                 negative.size() == 1 ? negative.at(0) : QChar(u'-'),
                 positive.size() == 1 ? positive.at(0) : QChar(u'+'));
}

Amount Amount::fromDouble(double value)
{
    const auto refuse = [value] {
        return ConversionError(QStringLiteral("'%1' geçerli bir tutar değil").arg(value));
    };
    if (!std::isfinite(value))
        throw refuse();
    if (value == 0)
        return {};
    // value is mantissa / 2^shift exactly, with a mantissa of 53 bits, so the units are
    // mantissa * 625 / 2^(shift - 4): that product stays below 2^63 and the rounding is exact.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const quint64 mantissa = quint64(std::ldexp(fraction, 53));
    const int shift = 53 - exponent - 4;
    if (shift < -3) // 2^52 and more: far past the largest amount
        throw refuse();
    const quint64 scaled = mantissa * 625;
    quint64 units = 0;
    if (shift <= 0) {
        if (scaled > (Largest >> -shift))
            throw refuse();
        units = scaled << -shift;
    } else if (shift < 64) {
        units = scaled >> shift;
        const quint64 dropped = scaled & ((quint64(1) << shift) - 1);
        const quint64 half = quint64(1) << (shift - 1);
        roundHalfToEven(units, dropped > half, dropped == half);
    } // smaller values are below half a ten-thousandth: zero
    const auto amount = signedAmount(value < 0, units);
    if (!amount)
        throw refuse();
    return *amount;
}

QString Amount::toWire() const
{
    return render(m_units, u'.', QStringLiteral("-"));
}

QString Amount::toLocale(const QLocale &locale) const
{
    return render(m_units, locale.decimalPoint().at(0), locale.negativeSign());
}

Amount Amount::multipliedBy(const Amount &other) const
{
    // a * b / 10000 in parts that fit 64 bits: with b = bq * 10000 + br and a = aq * 10000 + ar,
    // it is a * bq + aq * br + ar * br / 10000, and only the last part has a remainder.
    const auto magnitude = [](qint64 units) {
        return units < 0 ? quint64(0) - quint64(units) : quint64(units);
    };
    const quint64 a = magnitude(m_units);
    const quint64 b = magnitude(other.m_units);
    const quint64 scale = quint64(Scale);
    const quint64 small = (a % scale) * (b % scale);
    quint64 whole = 0;
    quint64 cross = 0;
    const bool overflow = qMulOverflow(a, b / scale, &whole) || qMulOverflow(a / scale, b % scale, &cross) ||
                          qAddOverflow(whole, cross, &whole) || qAddOverflow(whole, small / scale, &whole) ||
                          !roundHalfToEven(whole, 2 * (small % scale) > scale, 2 * (small % scale) == scale);
    const auto amount = overflow ? std::nullopt : signedAmount((m_units < 0) != (other.m_units < 0), whole);
    if (!amount)
        throw ConversionError(
            QStringLiteral("'%1' ile '%2' çarpımı tutar sınırlarını aşıyor").arg(toWire(), other.toWire()));
    return *amount;
}
