// The national register's district table, as published in tools/korva-db/data, and as the
// library reads it.

#include "NationalDistricts.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QtTest/QtTest>

namespace {

// The path leads from the test data directory into the tools tree, so the test reads the published
// file itself.
const QString RegisterFile = QStringLiteral(KORVA_TEST_DATA_DIR "/../../tools/korva-db/data/ilce-mernis.tsv");

// Cells are kept as raw text. Later the library's numeric province code is turned back into text
// and compared with the cell, so a leading zero in the file would show up as a mismatch.
struct FileRow {
    QString ilKod, ilAdi, kodu, ad;
};

} // namespace

class TestDistricts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fileHasEveryDistrictOfTheRegisterOnce();
    void turkishLettersSurvive_data();
    void turkishLettersSurvive();
    void libraryReadsTheFileRowForRow();
    void findsADistrictOnlyInItsOwnProvince();

private:
    // The raw bytes are kept so that the carriage-return and BOM checks see exactly what is on
    // disk.
    QByteArray m_bytes;
    QList<FileRow> m_rows;
};

void TestDistricts::initTestCase()
{
    QFile file(RegisterFile);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(RegisterFile));
    m_bytes = file.readAll();
    // A stateful decoder is used because it reports invalid sequences through hasError, whereas
    // QString::fromUtf8 silently replaces them.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(m_bytes);
    QVERIFY2(!utf8.hasError(), "the table is not valid UTF-8");
    // Splitting on a bare newline would leave any carriage return inside the last cell; the
    // raw-byte check rejects such files separately.
    QStringList lines = text.split(QLatin1Char('\n'));
    // A trailing newline leaves an empty last piece, which is dropped so it is not read as a row.
    if (lines.last().isEmpty())
        lines.removeLast();
    // The header must match exactly, which also fixes the column order the rows are read in.
    QCOMPARE(lines.takeFirst(), QStringLiteral("IL_KOD\tIL_ADI\tKODU\tAD"));
    for (const QString &line : std::as_const(lines)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        // A missing cell or a tab inside a name fails here, and the offending line is printed.
        QVERIFY2(cells.size() == 4, qPrintable(line));
        m_rows.append({cells[0], cells[1], cells[2], cells[3]});
    }
}

void TestDistricts::fileHasEveryDistrictOfTheRegisterOnce()
{
    QCOMPARE(m_rows.size(), 973);
    QVERIFY(!m_bytes.contains('\r'));
    QVERIFY(!m_bytes.startsWith("\xEF\xBB\xBF"));
    // UTF-8 once read as Latin-1 and written again shows up as "Ã" or "Ä" pairs.
    QVERIFY(!QString::fromUtf8(m_bytes).contains(QRegularExpression(QStringLiteral("[ÃÄÅ]"))));

    QSet<QString> codes;
    QHash<int, QString> provinces;
    // Codes must be positive integers without leading zeros: 34 passes, while 034 and 0 fail.
    const QRegularExpression digits(QStringLiteral("^[1-9][0-9]*$"));
    for (const FileRow &row : std::as_const(m_rows)) {
        QVERIFY2(digits.match(row.kodu).hasMatch() && digits.match(row.ilKod).hasMatch(),
                 qPrintable(row.ilKod + QLatin1Char('/') + row.kodu));
        QVERIFY2(!row.ad.isEmpty() && row.ad == row.ad.trimmed(), qPrintable(row.ad));
        QVERIFY2(!codes.contains(row.kodu), qPrintable(row.kodu));
        codes.insert(row.kodu);
        // A province has one name, the same on every row of its districts.
        const int ilKod = row.ilKod.toInt();
        // For a province not seen yet, value falls back to this row's own name, so the first row
        // of each province passes and sets the name that its later rows must equal.
        QVERIFY2(provinces.value(ilKod, row.ilAdi) == row.ilAdi, qPrintable(row.ilAdi));
        provinces.insert(ilKod, row.ilAdi);
    }
    // All codes from 1 through 81 must be present, and the 81 names must be distinct, so no two
    // provinces share a name.
    QCOMPARE(provinces.size(), 81);
    for (int ilKod = 1; ilKod <= 81; ++ilKod)
        QVERIFY2(provinces.contains(ilKod), qPrintable(QString::number(ilKod)));
    QCOMPARE(QSet<QString>(provinces.begin(), provinces.end()).size(), 81);
}

void TestDistricts::turkishLettersSurvive_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("ilAdi");
    QTest::addColumn<QString>("kodu");
    QTest::addColumn<QString>("ilKod");
    QTest::newRow("Çankaya") << "Çankaya"
                             << "Ankara"
                             << "1231"
                             << "6";
    QTest::newRow("Şişli") << "Şişli"
                           << "İstanbul"
                           << "1663"
                           << "34";
    QTest::newRow("Kadıköy") << "Kadıköy"
                             << "İstanbul"
                             << "1421"
                             << "34";
    QTest::newRow("Iğdır") << "Merkez"
                           << "Iğdır"
                           << "1398"
                           << "76";
    QTest::newRow("Ağrı") << "Merkez"
                          << "Ağrı"
                          << "1111"
                          << "4";
    QTest::newRow("Nilüfer") << "Nilüfer"
                             << "Bursa"
                             << "1829"
                             << "16";
}

void TestDistricts::turkishLettersSurvive()
{
    QFETCH(QString, ad);
    QFETCH(QString, ilAdi);
    QFETCH(QString, kodu);
    QFETCH(QString, ilKod);
    const auto found =
        std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const FileRow &row) { return row.kodu == kodu; });
    QVERIFY(found != m_rows.cend());
    QCOMPARE(found->ad, ad);
    QCOMPARE(found->ilAdi, ilAdi);
    QCOMPARE(found->ilKod, ilKod);
}

void TestDistricts::libraryReadsTheFileRowForRow()
{
    // The library must return the rows in file order, so index i names the same district on both
    // sides.
    const QList<NationalDistrict> &districts = nationalDistricts();
    QCOMPARE(districts.size(), m_rows.size());
    for (qsizetype i = 0; i < districts.size(); ++i) {
        const NationalDistrict &d = districts[i];
        const FileRow &row = m_rows[i];
        // ilKod is numeric in the library; turning it back into text is what lets it be compared
        // with the file's cell.
        QVERIFY2(QString::number(d.ilKod) == row.ilKod && d.ilAdi == row.ilAdi && d.kodu == row.kodu &&
                     d.ad == row.ad,
                 qPrintable(QString::number(i)));
    }
}

void TestDistricts::findsADistrictOnlyInItsOwnProvince()
{
    // The lookup takes the province code and the district code; a code under another province, or
    // one that is absent, gives nullptr.
    const NationalDistrict *kadikoy = findNationalDistrict(34, QStringLiteral("1421"));
    QVERIFY(kadikoy);
    QCOMPARE(kadikoy->ad, QStringLiteral("Kadıköy"));
    QCOMPARE(findNationalDistrict(6, QStringLiteral("1421")), nullptr);
    QCOMPARE(findNationalDistrict(34, QStringLiteral("3423")), nullptr);
}

QTEST_GUILESS_MAIN(TestDistricts)
#include "tst_districts.moc"
