// The trip's load list: kilogram figures by unit, column widths, the order that stays in force
// for rows added later, the walk that returns to its row, and cells edited in place.

#include "Errors.h"
#include "KorvaApplication.h"
#include "MessageBoxes.h"
#include "YukAlanlari.h"
#include "YukListesi.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

namespace {

using uKorva::WS::TYuk;

TYuk load(const QString &birim, std::optional<double> miktar, QDate date = QDate(2026, 3, 2),
          QTime time = QTime(8, 0))
{
    TYuk row;
    row.YukBirimi = birim;
    row.YukMiktari = miktar;
    row.YuklemeTarihi = date;
    row.YuklemeSaati = time;
    return row;
}

// A load from values by field name as the editor's controls give them; a field not named has none.
TYuk typed(const QVariantMap &values)
{
    // One slot per field in YukAlanlari order; a slot no key fills stays an invalid QVariant,
    // which yukOf reads as a field without a value.
    std::array<QVariant, YukAlanlari::Count> inOrder;
    // bul turns each field name into the slot index used directly here, so each key must be a
    // field name bul knows.
    for (auto it = values.begin(); it != values.end(); ++it)
        inOrder[YukAlanlari::bul(it.key())] = it.value();
    return YukAlanlari::yukOf(inOrder);
}

// Reads a cell's display text by column name, not by position. For example, cell(list, 0, "KILO")
// is the kilogram figure as the grid shows it, in the Turkish format set in initTestCase.
QString cell(const YukListesi &list, int row, const char *column)
{
    return list.data(list.index(row, YukListesi::columnIndex(QLatin1String(column)))).toString();
}

// Message boxes that add every text to the test's list; each yes/no question is answered yes, so
// nothing waits for a click.
class RecordingBoxes : public MessageBoxes {
public:
    // Points at LoadListTest::m_shown, which stays alive while the boxes are installed;
    // cleanupTestCase uninstalls them.
    QStringList *shown;
    explicit RecordingBoxes(QStringList *target) : shown(target) {}
    void showMessage(const QString &text) override { shown->append(text); }
    bool askYesNo(const QString &text, const QString &, Icon) override
    {
        shown->append(text);
        return true;
    }
};

} // namespace

class LoadListTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Turkish settings make the comma the decimal separator. Every expected text below assumes
        // this, such as "2,5" being read and "12.5" being rejected.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Installed once for the whole run; init empties the record before each test, so message
        // counts start at zero.
        MessageBoxes::install(std::make_unique<RecordingBoxes>(&m_shown));
    }
    void init() { m_shown.clear(); }
    void cleanupTestCase() { MessageBoxes::install(nullptr); }

    void kilogramFigureFollowsTheUnit_data()
    {
        // Each row gives a unit and a quantity and expects a kilogram text and whether a figure
        // exists. TON multiplies by 1000; KG, PK, L and AD pass the quantity through; MG divides
        // by a million. Unit codes match case sensitively, so "kg" gives no figure.
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QVariant>("miktar"); // invalid: no quantity entered
        QTest::addColumn<QString>("kilo");    // empty: no kilogram figure
        QTest::addColumn<bool>("hasKilo");
        QTest::newRow("15 TON") << "TON" << QVariant(15.0) << "15000" << true;
        QTest::newRow("5000 KG") << "KG" << QVariant(5000.0) << "5000" << true;
        QTest::newRow("two and a half million MG") << "MG" << QVariant(2500000.0) << "2,5" << true;
        QTest::newRow("40 MG rounds to nothing") << "MG" << QVariant(40.0) << "0" << true;
        // 150 MG is 0,00015 kg, one and a half ten-thousandths, which rounds to the even 2 and
        // shows as 0,0002. The next row's 50 MG is half a ten-thousandth and rounds down to the
        // even 0.
        QTest::newRow("150 MG rounds half to even") << "MG" << QVariant(150.0) << "0,0002" << true;
        QTest::newRow("50 MG rounds half to even, down") << "MG" << QVariant(50.0) << "0" << true;
        QTest::newRow("3 PK") << "PK" << QVariant(3.0) << "3" << true;
        QTest::newRow("2 L") << "L" << QVariant(2.0) << "2" << true;
        QTest::newRow("7 AD") << "AD" << QVariant(7.0) << "7" << true;
        // 1/32 and 3/32 are exact in binary, so their fifth decimal is a true half.
        QTest::newRow("quantity to four decimals first, half down to even")
            << "TON" << QVariant(0.03125) << "31,2" << true;
        // Rounding comes before multiplying. 0.03125 TON first becomes 0,0312 (312.5
        // ten-thousandths rounded to the even 312), then 31,2 kg. Likewise 0.09375 becomes 0,0938,
        // then 93,8 kg.
        QTest::newRow("quantity to four decimals first, half up to even")
            << "TON" << QVariant(0.09375) << "93,8" << true;
        QTest::newRow("kg in lower case matches nothing") << "kg" << QVariant(10.0) << "" << false;
        QTest::newRow("unknown unit") << "M3" << QVariant(10.0) << "" << false;
        // A missing quantity in a known unit still has a figure, 0, unlike an unknown unit, which
        // has none.
        QTest::newRow("no quantity in KG") << "KG" << QVariant() << "0" << true;
        // At the limits of an amount (922337203685477,5807): what fits is exact, what does not has
        // no kilogram figure rather than a wrapped one.
        QTest::newRow("largest whole KG") << "KG" << QVariant(922337203685477.0) << "922337203685477" << true;
        // 922337203685 TON is 922337203685000 kg, below the limit. One ton more is 922337203686000
        // kg, above it, so that row has no figure.
        QTest::newRow("largest TON that fits")
            << "TON" << QVariant(922337203685.0) << "922337203685000" << true;
        QTest::newRow("one TON more overflows") << "TON" << QVariant(922337203686.0) << "" << false;
        QTest::newRow("negative TON that fits")
            << "TON" << QVariant(-922337203685.0) << "-922337203685000" << true;
        QTest::newRow("negative TON past the limit") << "TON" << QVariant(-922337203686.0) << "" << false;
        // 922337203685477 MG is 922337203,685477 kg, rounded to four decimals as 922337203,6855;
        // dividing keeps it well inside the limit.
        QTest::newRow("largest whole MG, remainder rounded")
            << "MG" << QVariant(922337203685477.0) << "922337203,6855" << true;
        QTest::newRow("negative MG rounds half to even") << "MG" << QVariant(-150.0) << "-0,0002" << true;
    }
    void kilogramFigureFollowsTheUnit()
    {
        QFETCH(QString, birim);
        QFETCH(QVariant, miktar);
        QFETCH(QString, kilo);
        QFETCH(bool, hasKilo);
        YukListesi list;
        list.appendRow(
            load(birim, miktar.isValid() ? std::optional<double>(miktar.toDouble()) : std::nullopt));
        // The accessor, the grid text and the field read by name must all agree on whether a
        // figure exists.
        QCOMPARE(list.kilo(0).has_value(), hasKilo);
        QCOMPARE(cell(list, 0, "KILO"), kilo);
        QCOMPARE(list.fieldByName(0, QStringLiteral("KILO")).isValid(), hasKilo);
    }

    void kilogramFigureIsExactDecimalArithmetic()
    {
        // 0.1 + 0.2 as doubles is not 0.3; as four-decimal amounts it is.
        YukListesi list;
        list.appendRow(load(QStringLiteral("KG"), 0.1));
        list.appendRow(load(QStringLiteral("KG"), 0.2));
        // 0.1 kg and 0.2 kg become 1000 and 2000 ten-thousandths, whose sum is exactly 3000, that
        // is 0,3 kg.
        QCOMPARE(*list.kilo(0) + *list.kilo(1), Amount::fromTenThousandths(3000));
    }

    void longTextsAreCutToTheirColumnWidth()
    {
        YukListesi list;
        TYuk row = load(QStringLiteral("KG"), 1);
        row.GonderenUnvan = QString(60, QLatin1Char('A'));
        row.FirmaYukNo = QStringLiteral("123456789012");
        row.YukBirimi = QStringLiteral("KG");
        row.UnNumarasi = QString(25, QLatin1Char('9'));
        row.GonderenVergiNo = QStringLiteral("10000000146"); // an identity number as tax number
        row.AliciVergiNo = QStringLiteral("123456789012");
        list.appendRow(row);
        // Tax numbers keep at most 11 characters. The 11-digit identity number passes whole, while
        // the 12-digit number loses its last digit.
        QCOMPARE(list.row(0).GonderenVergiNo, QStringLiteral("10000000146"));
        QCOMPARE(list.row(0).AliciVergiNo, QStringLiteral("12345678901"));
        // Each text keeps its leading characters up to its column width: titles 50, the firm's
        // load number 10, the UN number 20.
        QCOMPARE(list.row(0).GonderenUnvan, QString(50, QLatin1Char('A')));
        QCOMPARE(list.row(0).FirmaYukNo, QStringLiteral("1234567890"));
        QCOMPARE(list.row(0).UnNumarasi, QString(20, QLatin1Char('9')));
    }

    void columnsStandInTheGridsOrderWithTheirTitles()
    {
        YukListesi list;
        // The tester turns any breach of the item model rules into a test failure for as long as
        // it lives.
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // 23 columns in the grid's order, from "Yük No" at 0 to "Tehlikeli Madde Taşıma Şekli" at
        // 22. The computed "Net Kilo" column sits right after the quantity.
        QCOMPARE(list.columnCount(), 23);
        QCOMPARE(list.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Yük No"));
        QCOMPARE(list.headerData(YukListesi::columnIndex(QStringLiteral("KILO")), Qt::Horizontal).toString(),
                 QStringLiteral("Net Kilo"));
        QCOMPARE(YukListesi::columnIndex(QStringLiteral("KILO")),
                 YukListesi::columnIndex(QStringLiteral("YukMiktari")) + 1);
        QCOMPARE(list.headerData(22, Qt::Horizontal).toString(),
                 QStringLiteral("Tehlikeli Madde Taşıma Şekli"));
        list.appendRow(load(QStringLiteral("KG"), 1));
        // The kilogram figure is derived, so its cell is read-only, while the first column stays
        // editable.
        QVERIFY(!(list.flags(list.index(0, YukListesi::columnIndex(QStringLiteral("KILO")))) &
                  Qt::ItemIsEditable));
        QVERIFY(list.flags(list.index(0, 0)) & Qt::ItemIsEditable);
    }

    void valuesWithoutAValueStayEmpty()
    {
        YukListesi list;
        // Empty texts from the editor mean no value. The quantity and price come back as invalid
        // field values and an empty price cell, not as zero.
        list.appendRow(typed({{QStringLiteral("YukBirimi"), QStringLiteral("KG")},
                              {QStringLiteral("YukMiktari"), QString()},
                              {QStringLiteral("TasimaBedeli"), QString()}}));
        QVERIFY(!list.fieldByName(0, QStringLiteral("YukMiktari")).isValid());
        QVERIFY(!list.fieldByName(0, QStringLiteral("TasimaBedeli")).isValid());
        QVERIFY(!list.row(0).TasimaBedeli.has_value());
        QCOMPARE(cell(list, 0, "TasimaBedeli"), QString());
    }

    void numbersAreReadInTheLocalesFormat()
    {
        YukListesi list;
        // "12,5" TON is read as 12.5 and gives 12500 kg. "1500,25" becomes 15002500
        // ten-thousandths.
        list.appendRow(typed({{QStringLiteral("YukBirimi"), QStringLiteral("TON")},
                              {QStringLiteral("YukMiktari"), QStringLiteral("12,5")},
                              {QStringLiteral("TasimaBedeli"), QStringLiteral("1500,25")}}));
        QCOMPARE(list.row(0).YukMiktari, std::optional<double>(12.5));
        QCOMPARE(list.row(0).TasimaBedeli, std::optional<Amount>(Amount::fromTenThousandths(15002500)));
        QCOMPARE(cell(list, 0, "KILO"), QStringLiteral("12500"));
        QCOMPARE(cell(list, 0, "YukMiktari"), QStringLiteral("12,5"));
    }

    void aNumberInTheWrongFormatNamesTextAndColumnAndAddsNothing()
    {
        YukListesi list;
        // appendRow converts the values before it adds the row. A text it cannot read throws
        // ConversionError, and the list stays empty.
        try {
            list.appendRow(typed({{QStringLiteral("YukBirimi"), QStringLiteral("KG")},
                                  {QStringLiteral("TasimaBedeli"), QStringLiteral("12.5")}}));
            QFAIL("12.5 is not a number under Turkish settings");
        } catch (const ConversionError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("12.5")), qPrintable(error.message()));
            // Named as the editor shows the field, not by its record name.
            QVERIFY2(error.message().contains(QStringLiteral("'Taşıma Bedeli'")),
                     qPrintable(error.message()));
        }
        QCOMPARE(list.count(), 0);
        // A field name the list doesn't know throws DatabaseError instead of being ignored, and
        // the list still holds nothing.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, list.setFieldByName(0, QStringLiteral("Yok"), 1));
        QCOMPARE(list.count(), 0);
    }

    void orderStaysInForceForRowsAddedLater()
    {
        YukListesi list;
        list.appendRow(load(QStringLiteral("KG"), 1, QDate(2026, 3, 2), QTime(8, 0)));
        list.appendRow(load(QStringLiteral("KG"), 2, QDate(2026, 3, 2), QTime(10, 0)));
        list.appendRow(load(QStringLiteral("KG"), 3, QDate(2026, 3, 1), QTime(23, 0)));
        QCOMPARE(list.row(0).YukMiktari, std::optional<double>(1)); // the order they were added
        // Each pair is a field and a flag. With both flags true the rows come out latest first: 2
        // March 10:00, then 2 March 8:00, then 1 March 23:00.
        list.setOrder({{QStringLiteral("YuklemeTarihi"), true}, {QStringLiteral("YuklemeSaati"), true}});
        QCOMPARE(list.row(0).YukMiktari, std::optional<double>(2));
        QCOMPARE(list.row(1).YukMiktari, std::optional<double>(1));
        QCOMPARE(list.row(2).YukMiktari, std::optional<double>(3));

        list.clear(); // the clear step keeps the order
        list.appendRow(load(QStringLiteral("KG"), 4, QDate(2026, 3, 2), QTime(9, 0)));
        list.appendRow(load(QStringLiteral("KG"), 5, QDate(2026, 3, 3), QTime(7, 0)));
        // The row of 2 March 12:00 falls between 3 March 7:00 and 2 March 9:00. appendRow
        // therefore returns its sorted place, 1, and makes it the current row.
        const int place = list.appendRow(load(QStringLiteral("KG"), 6, QDate(2026, 3, 2), QTime(12, 0)));
        QCOMPARE(place, 1);
        QCOMPARE(list.currentRow(), 1);
        QCOMPARE(list.row(0).YukMiktari, std::optional<double>(5));
        QCOMPARE(list.row(1).YukMiktari, std::optional<double>(6));
        QCOMPARE(list.row(2).YukMiktari, std::optional<double>(4));

        list.close();
        list.open(); // closing and opening the window does not reset it either
        list.appendRow(load(QStringLiteral("KG"), 7, QDate(2026, 3, 2), QTime(9, 0)));
        // Load 8, of 4 March, is the latest here, so it leads the list after reopening.
        list.appendRow(load(QStringLiteral("KG"), 8, QDate(2026, 3, 4), QTime(9, 0)));
        QCOMPARE(list.row(0).YukMiktari, std::optional<double>(8));
    }

    void walkFromFirstToLastReturnsToTheRememberedRow()
    {
        YukListesi list;
        for (double miktar : {1.0, 2.0, 3.0})
            list.appendRow(load(QStringLiteral("KG"), miktar));
        list.setCurrentRow(1);
        // The bookmark is taken at row 1, before the walk moves the current row.
        const auto mark = list.bookmark();
        QSignalSpy moves(&list, &YukListesi::currentRowChanged);
        // While controls are disabled, first, next and gotoBookmark move the current row without
        // emitting currentRowChanged. enableControls then announces the final row once.
        list.disableControls();
        QList<int> seen;
        // eof turns true once next passes the last row, so the loop visits rows 0, 1 and 2.
        for (list.first(); !list.eof(); list.next())
            seen.append(list.currentRow());
        list.gotoBookmark(mark);
        QCOMPARE(moves.count(), 0); // the bound grid does not follow the walk
        list.enableControls();
        QCOMPARE(seen, (QList<int>{0, 1, 2}));
        QCOMPARE(list.currentRow(), 1);
        QCOMPARE(moves.count(), 1);
    }

    void deletingTheCurrentRowKeepsACurrentRow()
    {
        YukListesi list;
        for (double miktar : {1.0, 2.0, 3.0})
            list.appendRow(load(QStringLiteral("KG"), miktar));
        list.setCurrentRow(2);
        // Deleting the last of three rows makes the new last row, 1, current. Deleting the first
        // row keeps 0 current, now holding the next load.
        list.deleteCurrent();
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.currentRow(), 1);
        list.setCurrentRow(0);
        list.deleteCurrent();
        QCOMPARE(list.row(0).YukMiktari, std::optional<double>(2));
        QCOMPARE(list.currentRow(), 0);
        list.deleteCurrent();
        // With the list empty the current row is -1, and a further delete changes nothing.
        QCOMPARE(list.currentRow(), -1);
        list.deleteCurrent(); // nothing left: nothing happens
        QVERIFY(list.isEmpty());
    }

    void cellsEditedInPlaceAndKiloFollows()
    {
        YukListesi list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.appendRow(load(QStringLiteral("KG"), 15));
        const int birim = YukListesi::columnIndex(QStringLiteral("YukBirimi"));
        const int miktar = YukListesi::columnIndex(QStringLiteral("YukMiktari"));
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        // Changing the unit of 15 from KG to TON recomputes the figure to 15000. A quantity of
        // "2,5" tons then gives 2500.
        QVERIFY(list.setData(list.index(0, birim), QStringLiteral("TON")));
        QCOMPARE(cell(list, 0, "KILO"), QStringLiteral("15000"));
        QVERIFY(list.setData(list.index(0, miktar), QStringLiteral("2,5")));
        QCOMPARE(cell(list, 0, "KILO"), QStringLiteral("2500"));
        const int kilo = YukListesi::columnIndex(QStringLiteral("KILO"));
        bool kiloAnnounced = false;
        // Some dataChanged range must cover the KILO column, so bound views redraw the derived
        // figure and not only the edited cell.
        for (const auto &args : changed)
            kiloAnnounced |=
                args.at(0).toModelIndex().column() <= kilo && args.at(1).toModelIndex().column() >= kilo;
        QVERIFY(kiloAnnounced);
        // Writing into the derived column is refused.
        QVERIFY(!list.setData(list.index(0, kilo), QStringLiteral("1")));
    }

    void aBadNumberTypedInACellIsShownAndTheCellKeepsItsValue()
    {
        YukListesi list;
        list.appendRow(load(QStringLiteral("KG"), 15));
        const int miktar = YukListesi::columnIndex(QStringLiteral("YukMiktari"));
        // setData reports the failed conversion through the installed boxes and returns false
        // instead of throwing. The old quantity, 15, stays.
        QVERIFY(!list.setData(list.index(0, miktar), QStringLiteral("12.5")));
        QCOMPARE(list.row(0).YukMiktari, std::optional<double>(15));
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(m_shown.first().contains(QStringLiteral("12.5")), qPrintable(m_shown.first()));
    }

    void anEditedLoadingTimeMovesTheRowToItsPlace()
    {
        YukListesi list;
        list.setOrder({{QStringLiteral("YuklemeTarihi"), true}, {QStringLiteral("YuklemeSaati"), true}});
        list.appendRow(load(QStringLiteral("KG"), 1, QDate(2026, 3, 2), QTime(8, 0)));
        list.appendRow(load(QStringLiteral("KG"), 2, QDate(2026, 3, 2), QTime(9, 0)));
        // Latest first, so the 9:00 load is on top before the edit.
        QCOMPARE(list.row(0).YukMiktari, std::optional<double>(2));
        // Row 1 is the 8:00 load. At 11:30 it moves ahead of 9:00 and becomes row 0, and its
        // milliseconds are dropped.
        list.setFieldByName(1, QStringLiteral("YuklemeSaati"), QTime(11, 30, 15, 500));
        QCOMPARE(list.row(0).YukMiktari, std::optional<double>(1));
        QCOMPARE(list.row(0).YuklemeSaati, QTime(11, 30, 15)); // whole seconds
    }

private:
    // Texts recorded by RecordingBoxes during the current test.
    QStringList m_shown;
};

int main(int argc, char **argv)
{
    // The application object is built before the tests run and lives until qExec returns.
    KorvaApplication app(argc, argv);
    LoadListTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loadlist.moc"
