#include "YukKilosu.h"

#include "Errors.h"

#include <QLatin1String>
#include <algorithm>
#include <iterator>
#include <limits>

namespace YukKilosu {

namespace {

struct UnitFactor {
    const char *code;
    qint64 numerator;
    qint64 denominator;
};

// Kilograms per unit of quantity, as an exact fraction: "MG" is a millionth of a kilogram,
// which four decimals cannot hold as a factor of its own.
constexpr UnitFactor UnitFactors[] = {
    {"KG", 1, 1}, {"TON", 1000, 1}, {"MG", 1, 1000000}, {"L", 1, 1}, {"AD", 1, 1}, {"PK", 1, 1},
};

// |units| * numerator / denominator in 64 bits, as whole * numerator + rest * numerator / denominator
// with whole and rest the quotient and remainder of |units| by the denominator; halves go to the
// even neighbour and the sign is put back after. No value when the kilograms do not fit an amount.
// rest * numerator stays below denominator * numerator, which the factors of the table keep far
// below 2^64; a factor pair past that has no value rather than a wrong one.
std::optional<Amount> scaledHalfEven(qint64 units, qint64 numerator, qint64 denominator)
{
    constexpr quint64 Largest = quint64(std::numeric_limits<qint64>::max());
    const bool negative = units < 0;
    const quint64 magnitude = negative ? 0 - quint64(units) : quint64(units);
    const quint64 factor = quint64(numerator), divisor = quint64(denominator);
    const quint64 whole = magnitude / divisor, rest = magnitude % divisor;
    if (whole != 0 && factor > Largest / whole)
        return std::nullopt;
    if (rest != 0 && factor > std::numeric_limits<quint64>::max() / rest)
        return std::nullopt;
    const quint64 part = rest * factor;
    quint64 quotient = whole * factor;
    if (part / divisor > Largest - quotient)
        return std::nullopt;
    quotient += part / divisor;
    const quint64 remainder = part % divisor; // below divisor, so twice it still fits
    if (2 * remainder > divisor || (2 * remainder == divisor && quotient % 2 != 0))
        ++quotient;
    if (quotient > Largest)
        return std::nullopt;
    return Amount::fromTenThousandths(negative ? -qint64(quotient) : qint64(quotient));
}

} // namespace

std::optional<Amount> kiloFor(std::optional<double> miktar, const QString &birim)
{
    const auto factor = std::find_if(std::begin(UnitFactors), std::end(UnitFactors),
                                     [&](const UnitFactor &f) { return birim == QLatin1String(f.code); });
    if (factor == std::end(UnitFactors))
        return std::nullopt;
    Amount quantity;
    try {
        quantity = miktar ? Amount::fromDouble(*miktar) : Amount();
    } catch (const ConversionError &) {
        return std::nullopt; // a quantity past the range of an amount has no kilogram figure
    }
    return scaledHalfEven(quantity.tenThousandths(), factor->numerator, factor->denominator);
}

} // namespace YukKilosu
