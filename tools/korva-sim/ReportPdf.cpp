/*
 * Builds the notification report as a hand-written PDF. notificationReportLines turns stored
 * notifications into text lines. textPdf splits the lines into A4 pages and serialises a catalog,
 * a page tree, two Helvetica fonts, and one page-plus-content pair per page, followed by an xref
 * table of byte offsets. Each character goes through pdfString, which maps it to one byte of a
 * WinAnsi encoding patched for the Turkish letters. Both fonts share FontEncoding, so
 * turkishLetters and its Differences array must name the same codes.
 */
#include "ReportPdf.h"

#include "ReferenceData.h"

#include <QHash>

namespace {

// A4 in points. LinesPerPage is (842 - 100) / 14 = 53. On a title page the last of 53 lines sits
// at 792 - 20 - 14 * 51 = 58, still above the 50-point margin.
constexpr int PageWidth = 595;
constexpr int PageHeight = 842;
constexpr int Margin = 50;
constexpr int LineHeight = 14;
constexpr int LinesPerPage = (PageHeight - 2 * Margin) / LineHeight;

// The six letters where ISO 8859-9 differs from Latin-1, and so from the base encoding.
const QHash<char16_t, char> &turkishLetters()
{
    static const QHash<char16_t, char> letters = {
        {u'Ğ', char(0xD0)}, {u'İ', char(0xDD)}, {u'Ş', char(0xDE)},
        {u'ğ', char(0xF0)}, {u'ı', char(0xFD)}, {u'ş', char(0xFE)},
    };
    return letters;
}

// True when a Latin-1 code point's byte is taken by a Turkish letter. Such a character cannot be
// printed as itself, because the font would show the Turkish letter.
bool isReplacedByTurkish(char16_t latin1)
{
    for (const char byte : turkishLetters())
        if (latin1 == char16_t(uchar(byte)))
            return true;
    return false;
}

// Its Differences array must assign the same codes and glyphs as turkishLetters. Both fonts
// reference it.
constexpr char FontEncoding[] =
    "<< /Type /Encoding /BaseEncoding /WinAnsiEncoding "
    "/Differences [208 /Gbreve 221 /Idotaccent /Scedilla 240 /gbreve 253 /dotlessi /scedilla] >>";

// A PDF string literal in the font's encoding.
QByteArray pdfString(const QString &text)
{
    QByteArray out = "(";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Turkish letters are checked first. Any other character is kept only if it is printable
        // ASCII or a Latin-1 character not displaced by a Turkish letter; otherwise it becomes
        // '?'. So 'é' passes unchanged, while '€' and a tab both become '?'.
        const auto turkish = turkishLetters().constFind(u);
        char byte = '?';
        if (turkish != turkishLetters().constEnd())
            byte = *turkish;
        else if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF && !isReplacedByTurkish(u)))
            byte = char(u);
        // Parentheses and backslash are escaped so that an unbalanced ')' in a field cannot end
        // the string literal early.
        if (byte == '(' || byte == ')' || byte == '\\')
            out += '\\';
        out += byte;
    }
    return out + ')';
}

QByteArray pageContent(const QStringList &lines, bool withTitle)
{
    // Each line gets an absolute text matrix at the left margin, so lines do not depend on earlier
    // cursor moves. The title line uses F2 at 14 points and takes 6 extra points of spacing.
    QByteArray content = "BT\n";
    int y = PageHeight - Margin;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool title = withTitle && i == 0;
        content += title ? "/F2 14 Tf\n" : "/F1 10 Tf\n";
        content += "1 0 0 1 " + QByteArray::number(Margin) + ' ' + QByteArray::number(y) + " Tm\n";
        content += pdfString(lines[i]) + " Tj\n";
        y -= title ? LineHeight + 6 : LineHeight;
    }
    return content + "ET\n";
}

// For TR the result reads "province / district / country"; for other countries it is the country
// alone. An unknown province name falls back to the raw field, an unknown district is left out,
// and an unknown country name falls back to its code.
QString placeText(const WireFields &f, const char *country, const char *province, const char *district)
{
    const QString countryCode = f.value(QLatin1String(country));
    QStringList parts;
    if (countryCode == QLatin1String("TR")) {
        const int provinceCode = f.value(QLatin1String(province)).toInt();
        parts << ReferenceData::provinceName(provinceCode).value_or(f.value(QLatin1String(province)));
        const QString districtName =
            ReferenceData::districtName(provinceCode, f.value(QLatin1String(district))).value_or(QString());
        if (!districtName.isEmpty())
            parts << districtName;
    }
    parts << ReferenceData::countryName(countryCode).value_or(countryCode);
    return parts.join(QStringLiteral(" / "));
}

} // namespace

QByteArray textPdf(const QStringList &lines)
{
    QList<QStringList> pages;
    // The pages.isEmpty() test makes an empty line list still produce one blank page. For example,
    // 60 lines give pages of 53 and 7.
    for (qsizetype i = 0; i < lines.size() || pages.isEmpty(); i += LinesPerPage)
        pages.append(lines.mid(i, LinesPerPage));

    // Objects: 1 catalog, 2 page tree, 3 and 4 the fonts, then a page and its content per page.
    QList<QByteArray> objects;
    QByteArray kids;
    // Page p is object 5 + 2p and its content is 6 + 2p, matching the append order below. With two
    // pages the kids are "5 0 R 7 0 R".
    for (qsizetype p = 0; p < pages.size(); ++p)
        kids += QByteArray::number(5 + 2 * p) + " 0 R ";
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(pages.size()) +
                   " >>";
    objects << QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding ") + FontEncoding +
                   " >>";
    objects << QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding ") +
                   FontEncoding + " >>";
    for (qsizetype p = 0; p < pages.size(); ++p) {
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(PageWidth) + ' ' +
                       QByteArray::number(PageHeight) +
                       "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " +
                       QByteArray::number(6 + 2 * p) + " 0 R >>";
        // Only the first line of the first page is set as a title.
        const QByteArray content = pageContent(pages[p], p == 0);
        // Length counts only the content bytes. pageContent ends with a newline, so "endstream"
        // starts on its own line.
        objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                       "endstream";
    }

    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    // Each offset is taken before its object is appended, so entry i points at "i+1 0 obj". Object
    // numbers follow list position.
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the free-list head, hence objects.size() + 1 entries. Every entry is exactly 20
    // bytes: a ten-digit offset, a space, a five-digit generation, a space, a type letter, a space
    // and a newline.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // startxref gives the byte offset of "xref", so a reader can find the table from the end of
    // the file.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QStringList notificationReportLines(const QString &plate, const QDateTime &asOf,
                                    const QList<StoredNotification> &notifications, const QDateTime &now)
{
    QStringList lines = {
        QStringLiteral("KORVA Yük Bildirim Raporu"),
        QStringLiteral("Araç plakası: %1").arg(plate),
        QStringLiteral("Rapor tarihi ve saati: %1").arg(asOf.toString(QStringLiteral("dd/MM/yyyy HH:mm"))),
        QStringLiteral("Oluşturulma zamanı: %1").arg(now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))),
        QString(),
    };
    // An empty list still yields the header, this notice and a total of 0.
    if (notifications.isEmpty())
        lines << QStringLiteral("Bu araç için bu tarihte yük bildirimi bulunmamaktadır.");
    int number = 0;
    for (const StoredNotification &n : notifications) {
        const WireFields &f = n.fields;
        const auto v = [&f](const char *name) { return f.value(QLatin1String(name)); };
        // Notifications are numbered from 1 in list order.
        lines << QStringLiteral("%1. Referans No: %2   Durum: %3")
                     .arg(++number)
                     .arg(n.referenceNumber)
                     .arg(v("durum"));
        lines << QStringLiteral("   Taşıma türü: %1   Sefer No: %2   Dorse: %3")
                     .arg(ReferenceData::transportTypeDescription(v("tasimaTuruKodu")), v("firmaSeferNo"),
                          v("plaka2"));
        lines << QStringLiteral("   Yükleme: %1 %2, %3")
                     .arg(v("yuklemeTarihi"), v("yuklemeSaati"),
                          placeText(f, "yuklemeUlkeKodu", "yuklemeIlMernisKodu", "yuklemeIlceMernisKodu"));
        lines << QStringLiteral("   Boşaltma: %1 %2, %3")
                     .arg(v("bosaltmaTarihi"), v("bosaltmaSaati"),
                          placeText(f, "bosaltmaUlkeKodu", "bosaltmaIlMernisKodu", "bosaltmaIlceMernisKodu"));
        lines << QStringLiteral("   Gönderen: %1").arg(v("gonderenUnvan"));
        lines << QStringLiteral("   Alıcı: %1").arg(v("aliciUnvan"));
        lines << QStringLiteral("   Yük: %1 %2, taşıma bedeli %3")
                     .arg(v("yukMiktari"), v("yukBirimi"), v("tasimaBedeli"));
        // The cancellation line appears only when a cancellation type code is present, and it
        // prints the description rather than the code.
        if (!v("iptalTurKodu").isEmpty())
            lines << QStringLiteral("   İptal: %1").arg(v("iptalAciklama"));
        lines << QString();
    }
    lines << QStringLiteral("Toplam %1 yük bildirimi.").arg(notifications.size());
    return lines;
}

QByteArray notificationReportPdf(const QString &plate, const QDateTime &asOf,
                                 const QList<StoredNotification> &notifications, const QDateTime &now)
{
    return textPdf(notificationReportLines(plate, asOf, notifications, now));
}
