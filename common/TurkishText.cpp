#include "TurkishText.h"

namespace TurkishText {

namespace {
constexpr char16_t capitalDotlessI = u'I';
constexpr char16_t capitalDottedI = u'\u0130';
constexpr char16_t smallDotlessI = u'\u0131';
constexpr char16_t combiningDotAbove = u'\u0307';
} // namespace

QString fold(const QString &text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Example: "IĞDIR" folds to "ığdır", so "ığd" matches it, while plain lower-casing would
        // give "iğdir".
        if (c == capitalDotlessI) {
            // A capital I written with a separate combining dot is the dotted İ.
            if (i + 1 < text.size() && text.at(i + 1).unicode() == combiningDotAbove) {
                folded.append(u'i');
                // Skips the combining dot so it is not copied after the i.
                ++i;
            } else {
                folded.append(QChar(smallDotlessI));
            }
        } else if (c == capitalDottedI) {
            folded.append(u'i');
        } else {
            folded.append(text.at(i));
        }
    }
    return folded.toLower();
}

bool startsWithIgnoringCase(const QString &text, const QString &prefix)
{
    // Both sides are folded, so "ist" matches "İSTANBUL" as well as "istanbul".
    return fold(text).startsWith(fold(prefix));
}

QString plain(const QString &folded)
{
    QString plainText = folded;
    // Each letter is replaced in place by a single one, so plainText keeps the length of folded
    // and its positions match the folded text.
    for (QChar &c : plainText) {
        switch (c.unicode()) {
        case u'\u00e7': // ç
            c = u'c';
            break;
        case u'\u011f': // ğ
            c = u'g';
            break;
        // The dotless ı joins the dotted i, so "INEGOL" (folded "ınegol") and "İnegöl" (folded
        // "inegöl") both become "inegol".
        case smallDotlessI: c = u'i'; break;
        case u'\u00f6': // ö
            c = u'o';
            break;
        case u'\u015f': // ş
            c = u's';
            break;
        case u'\u00fc': // ü
        case u'\u00fb': // û
            c = u'u';
            break;
        case u'\u00e2': // â
            c = u'a';
            break;
        case u'\u00ee': // î
            c = u'i';
            break;
        default: break;
        }
    }
    return plainText;
}

} // namespace TurkishText
