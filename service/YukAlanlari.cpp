/*
 * Converts values typed into a load's fields to the form each field keeps, reads a field back as
 * request text, and finds fields by name, all by indexing the Alanlar table with a field's place.
 * convert picks a converter by the field's kind. Each converter turns a blank value into an
 * invalid QVariant and throws the ConversionError built by notA for text that does not parse.
 * yukOf runs convert over every field in table order with the editor's labels and stores each
 * result through that field's set function.
 */
#include "YukAlanlari.h"

#include "Errors.h"
#include "WireFormat.h"

#include <QLocale>

namespace YukAlanlari {

namespace {

// The message quotes the rejected value, then the field's name as the given place shows it, then
// the expected kind.
ConversionError notA(const char *what, const QVariant &value, int alan, Shown shown)
{
    return ConversionError(QStringLiteral("'%1', '%2' alanı için geçerli bir %3 değil.")
                               .arg(value.toString(), shownName(alan, shown), QString::fromUtf8(what)));
}

// Empty text and invalid values stand for a field without a value.
bool isBlank(const QVariant &value)
{
    // A text of only spaces counts as blank too, so "   " typed into a date field leaves it
    // without a value instead of throwing.
    return !value.isValid() || value.isNull() ||
           (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

QVariant toDate(const QVariant &value, int alan, Shown shown)
{
    if (isBlank(value))
        return QVariant();
    // A QDateTime gives its date part. An invalid date gives no value rather than an error.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate().isValid() ? QVariant(value.toDate()) : QVariant();
    // Any other type goes through its text form, so an integer or other non-date variant must also
    // read as a short date of the default locale or throw.
    if (const QDate date = QLocale().toDate(value.toString().trimmed(), QLocale::ShortFormat); date.isValid())
        return date;
    throw notA("tarih", value, alan, shown);
}

QVariant toTime(const QVariant &value, int alan, Shown shown)
{
    if (isBlank(value))
        return QVariant();
    QTime time;
    if (value.typeId() == QMetaType::QTime || value.typeId() == QMetaType::QDateTime) {
        time = value.toTime();
    } else {
        const QString text = value.toString().trimmed();
        // The first valid result of three attempts wins: the locale's long time, then the fixed
        // "H:mm:ss" pattern, then the locale's short time.
        time = QLocale().toTime(text, QLocale::LongFormat);
        if (!time.isValid())
            time = QTime::fromString(text, QStringLiteral("H:mm:ss"));
        if (!time.isValid())
            time = QLocale().toTime(text, QLocale::ShortFormat);
        if (!time.isValid())
            throw notA("saat", value, alan, shown);
    }
    // Only a QTime or QDateTime input can get here invalid; it gives no value instead of throwing.
    if (!time.isValid())
        return QVariant();
    // Rebuilding the time drops the milliseconds, so 09:05:30.250 is kept as 09:05:30.
    return QTime(time.hour(), time.minute(), time.second());
}

QVariant toReal(const QVariant &value, int alan, Shown shown)
{
    if (isBlank(value))
        return QVariant();
    bool ok = false;
    double number = 0;
    if (value.typeId() == QMetaType::QString) {
        QLocale locale;
        // With this option, a text holding the locale's group separator does not convert and
        // throws instead of being read as a larger number.
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        number = locale.toDouble(value.toString().trimmed(), &ok);
    } else {
        number = value.toDouble(&ok);
    }
    if (!ok)
        throw notA("sayı", value, alan, shown);
    return number;
}

QVariant toAmount(const QVariant &value, int alan, Shown shown)
{
    if (isBlank(value))
        return QVariant();
    // An Amount already in the variant passes through unchanged.
    if (value.typeId() == QMetaType::fromType<Amount>().id())
        return value;
    if (value.typeId() == QMetaType::QString) {
        // An empty result from fromLocale means the text did not parse as an amount in the default
        // locale.
        const auto amount = Amount::fromLocale(value.toString(), QLocale());
        if (!amount)
            throw notA("sayı", value, alan, shown);
        return QVariant::fromValue(*amount);
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw notA("sayı", value, alan, shown);
    return QVariant::fromValue(Amount::fromDouble(number));
}

} // namespace

int bul(const QString &name)
{
    for (int i = 0; i < Count; ++i) {
        // The match is exact and case-sensitive against the table's Latin-1 names.
        if (name == QLatin1String(Alanlar[i].name.data(), qsizetype(Alanlar[i].name.size())))
            return i;
    }
    return -1;
}

QString adi(int alan)
{
    // alan must be a place in the table, 0 to Count-1.
    const std::string_view name = Alanlar[alan].name;
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString shownName(int alan, Shown shown)
{
    return QString::fromUtf8(shown == Shown::InEditor ? Alanlar[alan].label : Alanlar[alan].title);
}

QVariant convert(int alan, const QVariant &value, Shown shown)
{
    switch (Alanlar[alan].kind) {
    // Text is never rejected, only cut: a 12-character tax number in an 11-wide field keeps its
    // first 11 characters.
    case Kind::Text: return value.toString().left(Alanlar[alan].width);
    case Kind::Date: return toDate(value, alan, shown);
    case Kind::Time: return toTime(value, alan, shown);
    case Kind::Real: return toReal(value, alan, shown);
    case Kind::Amount: return toAmount(value, alan, shown);
    }
    // Reached only for a kind value outside the enum.
    return QVariant();
}

QString wireText(int alan, const TYuk &yuk)
{
    const QVariant value = Alanlar[alan].get(yuk);
    switch (Alanlar[alan].kind) {
    case Kind::Text: return value.toString();
    case Kind::Date: return uKorva::WireFormat::requestDate(value.toDate());
    case Kind::Time: return uKorva::WireFormat::requestTime(value.toTime());
    // A quantity without a value is sent as 0 rather than left out.
    case Kind::Real: return uKorva::WireFormat::requestQuantity(value.isValid() ? value.toDouble() : 0.0);
    case Kind::Amount:
        return uKorva::WireFormat::requestAmount(value.isValid() ? value.value<Amount>() : Amount());
    }
    return QString();
}

TYuk yukOf(const std::array<QVariant, Count> &values)
{
    TYuk yuk;
    for (int i = 0; i < Count; ++i)
        Alanlar[i].set(yuk, convert(i, values[i], Shown::InEditor));
    return yuk;
}

} // namespace YukAlanlari
