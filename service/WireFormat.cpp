/*
 * Converts values to the text the service expects in requests, and parses the text of its replies,
 * throwing ConversionError with the offending text when that fails. Dates travel as dd/mm/yyyy.
 * Times are sent with the separator of the locale's short time format and read with that separator
 * or ':'. Quantities are written with at most fifteen significant digits, rounded through
 * std::to_chars, with a correction for exact halves.
 */
#include "WireFormat.h"

#include "Errors.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace uKorva::WireFormat {

namespace {

[[noreturn]] void refuse(const QString &text, const char *what)
{
    throw ConversionError(QStringLiteral("'%1' geçerli bir %2 değil").arg(text, QString::fromUtf8(what)));
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

std::optional<QDate> matchDate(const QString &text)
{
    // Day and month take one or two digits, the year exactly four. QDate rejects impossible dates
    // such as 31/02/2024, which gives nullopt.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// Hours and minutes, optional seconds, separated by any one of the given characters.
std::optional<QTime> matchTime(const QString &text, const QString &separators)
{
    // The separators go inside a character class, escaped. The pattern is built on every call
    // because the separators differ between callers.
    const QString sep = QStringLiteral("[%1]").arg(QRegularExpression::escape(separators));
    const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})%1(\\d{1,2})(?:%1(\\d{1,2}))?$").arg(sep));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // When the seconds are absent, the empty capture converts to 0.
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return time.isValid() ? std::optional(time) : std::nullopt;
}

// Reads "d.ddde±x" into its digits and returns the exponent.
int scientificDigits(const char *text, const char *end, char *digits, int &digitCount)
{
    // Skips the point at text[1]. Example: "1.25e-03" gives the digits "125" and returns -3. The
    // '+' is skipped because from_chars does not accept it.
    const char *e = std::find(text, end, 'e');
    digitCount = 0;
    digits[digitCount++] = text[0];
    for (const char *p = text + 2; p < e; ++p)
        digits[digitCount++] = *p;
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    return exponent;
}

// Whether the value lies exactly halfway between two numbers of fifteen digits. The library
// rounds such a half to even, Qt's own formatting away from zero, and so do we; then the
// fifteen digits become those below the half. Only a value whose shortest text has sixteen
// digits ending in 5 can be one, so the long exact text is rarely written.
bool isHalfAtSixteenthDigit(double magnitude, char *buffer, char *digits, int &digitCount, int &exponent)
{
    // A 'e' at index 17 means sixteen digits plus the point, so the sixteenth digit sits at
    // buffer[16].
    char *shortestEnd = std::to_chars(buffer, buffer + 32, magnitude, std::chars_format::scientific).ptr;
    if (std::find(buffer, shortestEnd, 'e') - buffer != 17 || buffer[16] != '5')
        return false;
    char exact[800]; // the exact decimal text of a double has at most 767 significant digits
    char *exactEnd =
        std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific, 780).ptr;
    char *exactE = std::find(exact, exactEnd, 'e');
    // Only when the digits after that 5 are all zero is the value exactly halfway between two
    // fifteen-digit numbers.
    if (exact[16] != '5' || !std::all_of(exact + 17, exactE, [](char c) { return c == '0'; }))
        return false;
    // Keeps the first fifteen digits of the shortest text, which lie below the half; the caller's
    // roundUp then moves them away from zero.
    exponent = scientificDigits(buffer, shortestEnd, digits, digitCount);
    digitCount = 15;
    return true;
}

// Adds one at the last digit and carries. If all digits are nines, for example 9.99e2, they become
// 1.00 and the exponent rises, giving 1.00e3.
void roundUp(char *digits, int digitCount, int &exponent)
{
    for (int i = digitCount - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits[0] = '1';
    ++exponent;
}

} // namespace

QChar timeSeparator()
{
    // Takes the first character outside quotes that is neither a letter nor a space. Example:
    // "HH:mm" gives ':'. A format without one falls back to ':'.
    const QString format = QLocale().timeFormat(QLocale::ShortFormat);
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter() && !c.isSpace())
            return c;
    }
    return u':';
}

QString requestDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    if (date.year() < 0 || date.year() > 9999)
        return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' +
               QString::number(date.year()).rightJustified(4, u'0');
    const int day = date.day(), month = date.month(), year = date.year();
    // Fast path for four-digit years. Example: 5 March 2024 gives "05/03/2024".
    const char text[10] = {char('0' + day / 10),    char('0' + day % 10),        '/',
                           char('0' + month / 10),  char('0' + month % 10),      '/',
                           char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                           char('0' + year % 10)};
    return QString::fromLatin1(text, 10);
}

QString requestTime(const QTime &time)
{
    if (!time.isValid())
        return {};
    // Seconds are never sent.
    return twoDigits(time.hour()) + timeSeparator() + twoDigits(time.minute());
}

QString requestQuantity(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // -0.0 compares equal to 0 and so is also written as "0".
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits, correctly rounded: "d.dddddddddddddde±x". Built in a char
    // buffer: a trip of a hundred loads formats its quantities on every send.
    char scientific[32];
    const double magnitude = std::fabs(value);
    // A precision of 14 after the point gives fifteen significant digits.
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                                       std::chars_format::scientific, 14);
    char digits[16];
    int digitCount = 0;
    int exponent = scientificDigits(scientific, written.ptr, digits, digitCount);
    if (isHalfAtSixteenthDigit(magnitude, scientific, digits, digitCount, exponent))
        roundUp(digits, digitCount, exponent);
    // Trailing zeros are trimmed, but one digit always stays.
    while (digitCount > 1 && digits[digitCount - 1] == '0')
        --digitCount;

    char text[48];
    int length = 0;
    auto put = [&](char c) { text[length++] = c; };
    if (value < 0)
        put('-');
    // Exponents from -5 to 14 are written in fixed notation. Example: 1.5e20 gives "1.5E20" and
    // 1e-6 gives "1E-6", while 0.00001234 stays "0.00001234".
    if (exponent >= 15 || exponent < -5) {
        put(digits[0]);
        if (digitCount > 1) {
            put('.');
            for (int i = 1; i < digitCount; ++i)
                put(digits[i]);
        }
        put('E');
        length = int(std::to_chars(text + length, text + sizeof text, exponent).ptr - text);
    } else if (exponent >= 0) {
        // Pads with zeros when there are fewer digits than places. Example: digits "1" with
        // exponent 3 give "1000"; "12345" with exponent 3 gives "1234.5".
        for (int i = 0; i <= exponent; ++i)
            put(i < digitCount ? digits[i] : '0');
        if (digitCount > exponent + 1) {
            put('.');
            for (int i = exponent + 1; i < digitCount; ++i)
                put(digits[i]);
        }
    } else {
        put('0');
        put('.');
        for (int i = 0; i < -exponent - 1; ++i)
            put('0');
        for (int i = 0; i < digitCount; ++i)
            put(digits[i]);
    }
    return QString::fromLatin1(text, length);
}

QString requestAmount(const Amount &amount)
{
    return amount.toWire();
}

QDate replyDate(const QString &text)
{
    if (const auto date = matchDate(text.trimmed()))
        return *date;
    refuse(text, "tarih");
}

QDateTime replyDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    // A date alone means midnight. A date with a time accepts only ':' between the time's parts.
    const auto date = matchDate(blank < 0 ? trimmed : trimmed.left(blank));
    if (date && blank < 0)
        return QDateTime(*date, QTime(0, 0));
    if (date) {
        if (const auto time = matchTime(trimmed.mid(blank + 1).trimmed(), QStringLiteral(":")))
            return QDateTime(*date, *time);
    }
    refuse(text, "tarih ve saat");
}

QTime replyTime(const QString &text)
{
    // Accepts either the locale's separator or ':'.
    if (const auto time = matchTime(text.trimmed(), QString(timeSeparator()) + u':'))
        return *time;
    refuse(text, "saat");
}

double replyNumber(const QString &text)
{
    // Allows only an optional sign, digits with an optional point, and an optional exponent, such
    // as ".5", "3." or "1e-3". A value that is not finite is refused as well.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString trimmed = text.trimmed();
    if (pattern.match(trimmed).hasMatch()) {
        bool ok = false;
        const double value = trimmed.toDouble(&ok);
        if (ok && std::isfinite(value))
            return value;
    }
    refuse(text, "sayı");
}

Amount replyAmount(const QString &text)
{
    // Parsing of amounts is left entirely to Amount::fromWire.
    if (const auto amount = Amount::fromWire(text.trimmed()))
        return *amount;
    refuse(text, "tutar");
}

} // namespace uKorva::WireFormat
