// The fields of one load: the one function that builds a load from the editor's values, and the
// table of fields that the load list, the editor and the wire share.

#include "Errors.h"
#include "KorvaApplication.h"
#include "SoapDescription.h"
#include "YukAlanlari.h"
#include "YukListesi.h"
#include "YukWire.h"
#include "korvaesya.h"

#include <QLocale>
#include <QTest>

#include <algorithm>

using uKorva::WS::TYuk;

namespace {

// Each element's text of the wire object of a load, in the wire's order.
QList<QPair<QString, QString>> wireElements(const TYuk &yuk)
{
    // loadOf turns the load into its wire object, and the description lists that object's elements
    // in wire order; each element's member is read as a QString through the pointer the
    // description gives into that object, so every pair is the element's name and its text.
    const auto load = uKorva::WS::loadOf(yuk);
    QList<QPair<QString, QString>> elements;
    for (const auto &element : korvaesya::soap::describe<korvaesya::wsKorvaEsyaYukBilgileriInput>().elements)
        elements.append({QString::fromLatin1(element.name.data(), qsizetype(element.name.size())),
                         *static_cast<const QString *>(element.constMember(&load))});
    return elements;
}

// A value of the field's kind that no empty load has.
QVariant markerFor(YukAlanlari::Kind kind)
{
    // Each marker differs from what an empty load holds: text "X", a valid date or time, 7.5, and
    // 25000 ten-thousandths (2.5). A changed element on the wire can then only come from the field
    // that was set.
    switch (kind) {
    case YukAlanlari::Kind::Text: return QStringLiteral("X");
    case YukAlanlari::Kind::Date: return QDate(2026, 1, 2);
    case YukAlanlari::Kind::Time: return QTime(3, 4, 5);
    case YukAlanlari::Kind::Real: return 7.5;
    case YukAlanlari::Kind::Amount: return QVariant::fromValue(Amount::fromTenThousandths(25000));
    }
    // A kind outside the switch gets an invalid QVariant, which the caller's set receives as no
    // value.
    return {};
}

} // namespace

class LoadFieldsTest : public QObject {
    Q_OBJECT
private slots:
    // The Turkish locale makes the comma the decimal sign and the full stop the group sign, so
    // "12,5" reads as 12.5 while "1.500" and "12.5" are refused. It also makes "11.12.2026" the
    // short date of 11 December.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void aLoadIsBuiltFromTheEditorsValues_data()
    {
        // Each row sets one field to the entered value and expects either the kept value or the
        // whole refusal message, never both.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("entered");
        QTest::addColumn<QVariant>("kept"); // invalid: the field has no value
        QTest::addColumn<QString>("error"); // the whole message, when the value is refused

        // An invalid QVariant stands for a field the built load leaves without a value.
        const QVariant none;
        QTest::newRow("text as typed")
            << "GonderenUnvan" << QVariant("Örnek Lojistik") << QVariant("Örnek Lojistik") << QString();
        // Only the first 10 characters are kept: "123456789012" becomes "1234567890".
        QTest::newRow("waybill number cut to 10")
            << "FirmaYukNo" << QVariant("123456789012") << QVariant("1234567890") << QString();
        QTest::newRow("sender's 11-digit tax number kept whole")
            << "GonderenVergiNo" << QVariant("10000000146") << QVariant("10000000146") << QString();
        QTest::newRow("receiver's 11-digit tax number kept whole")
            << "AliciVergiNo" << QVariant("10000000146") << QVariant("10000000146") << QString();
        QTest::newRow("10-digit tax number as typed")
            << "AliciVergiNo" << QVariant("1234567890") << QVariant("1234567890") << QString();
        QTest::newRow("tax number cut to 11")
            << "GonderenVergiNo" << QVariant("123456789012") << QVariant("12345678901") << QString();
        // Sixty letters go in and the first fifty come out.
        QTest::newRow("title cut to 50")
            << "AliciUnvan" << QVariant(QString(60, 'A')) << QVariant(QString(50, 'A')) << QString();
        QTest::newRow("UN number cut to 20")
            << "UnNumarasi" << QVariant(QString(25, '9')) << QVariant(QString(20, '9')) << QString();
        QTest::newRow("empty text stays empty")
            << "YukDigerAciklama" << QVariant("") << QVariant("") << QString();
        QTest::newRow("quantity with a decimal comma")
            << "YukMiktari" << QVariant("12,5") << QVariant(12.5) << QString();
        QTest::newRow("empty quantity has no value") << "YukMiktari" << QVariant("") << none << QString();
        QTest::newRow("blank quantity has no value") << "YukMiktari" << QVariant("  ") << none << QString();
        QTest::newRow("quantity that is not a number")
            << "YukMiktari" << QVariant("on iki") << none
            << "'on iki', 'Yük Miktarı' alanı için geçerli bir sayı değil.";
        QTest::newRow("grouped quantity is not a number")
            << "YukMiktari" << QVariant("1.500") << none
            << "'1.500', 'Yük Miktarı' alanı için geçerli bir sayı değil.";
        // Amounts are held in ten-thousandths: 1500,25 × 10000 = 15002500.
        QTest::newRow("price with a decimal comma")
            << "TasimaBedeli" << QVariant("1500,25")
            << QVariant::fromValue(Amount::fromTenThousandths(15002500)) << QString();
        QTest::newRow("empty price has no value") << "TasimaBedeli" << QVariant("") << none << QString();
        QTest::newRow("price with a full stop is not a number")
            << "TasimaBedeli" << QVariant("12.5") << none
            << "'12.5', 'Taşıma Bedeli' alanı için geçerli bir sayı değil.";
        QTest::newRow("date from the picker")
            << "YuklemeTarihi" << QVariant(QDate(2026, 12, 11)) << QVariant(QDate(2026, 12, 11)) << QString();
        QTest::newRow("no date") << "BosaltmaTarihi" << QVariant(QDate()) << none << QString();
        QTest::newRow("date typed in the short format")
            << "YuklemeTarihi" << QVariant("11.12.2026") << QVariant(QDate(2026, 12, 11)) << QString();
        QTest::newRow("date that is not one")
            << "YuklemeTarihi" << QVariant("32.13.2026") << none
            << "'32.13.2026', 'Yükleme Tarihi' alanı için geçerli bir tarih değil.";
        // The milliseconds are dropped: 08:15:30.999 is kept as 08:15:30.
        QTest::newRow("time to the whole second")
            << "YuklemeSaati" << QVariant(QTime(8, 15, 30, 999)) << QVariant(QTime(8, 15, 30)) << QString();
        QTest::newRow("time typed") << "BosaltmaSaati" << QVariant("17:00:05") << QVariant(QTime(17, 0, 5))
                                    << QString();
        QTest::newRow("time that is not one")
            << "BosaltmaSaati" << QVariant("25:61") << none
            << "'25:61', 'Boşaltma Saati' alanı için geçerli bir saat değil.";
    }
    void aLoadIsBuiltFromTheEditorsValues()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, entered);
        QFETCH(QVariant, kept);
        QFETCH(QString, error);
        // bul gives the field's index in the table, or a negative number for an unknown name.
        const int alan = YukAlanlari::bul(field);
        QVERIFY(alan >= 0);
        // Every other value stays an invalid QVariant, so only the field under test is filled and
        // the rest of the load is built from nothing.
        std::array<QVariant, YukAlanlari::Count> values;
        values[alan] = entered;
        // A value is either taken, and then the row must expect no error and the field must read
        // back as kept, or refused with a ConversionError whose message must match in full.
        try {
            const TYuk yuk = YukAlanlari::yukOf(values);
            QVERIFY2(error.isEmpty(), "the value was taken");
            QCOMPARE(YukAlanlari::Alanlar[alan].get(yuk), kept);
        } catch (const ConversionError &refused) {
            QCOMPARE(refused.message(), error);
        }
    }

    void aValueTypedInTheListIsRefusedUnderItsColumnTitle()
    {
        // The list is opened and given one empty load, so row 0 exists for setFieldByName.
        YukListesi list;
        list.open();
        list.appendRow(TYuk());
        try {
            // The refusal names the list's column title "Bedeli", not the editor's "Taşıma Bedeli"
            // seen in the row data above.
            list.setFieldByName(0, QStringLiteral("TasimaBedeli"), QStringLiteral("12.5"));
            QFAIL("the value was taken");
        } catch (const ConversionError &refused) {
            QCOMPARE(refused.message(),
                     QStringLiteral("'12.5', 'Bedeli' alanı için geçerli bir sayı değil."));
        }
        // A refused value leaves the row's price without a value.
        QVERIFY(!list.row(0).TasimaBedeli);
    }

    void theFieldsAreTheWiresElementsInTheirOrder()
    {
        // The table has 22 fields, and an empty load must send exactly that many elements.
        QCOMPARE(YukAlanlari::Count, 22);
        const auto empty = wireElements(TYuk());
        QCOMPARE(empty.size(), YukAlanlari::Count);
        for (int alan = 0; alan < YukAlanlari::Count; ++alan) {
            const YukAlanlari::Alan &field = YukAlanlari::Alanlar[alan];
            QString name = YukAlanlari::adi(alan);
            // An element's name is the field's name with its first letter lowercased, e.g.
            // "GonderenUnvan" becomes "gonderenUnvan".
            name[0] = name[0].toLower();
            QCOMPARE(empty[alan].first, name);

            // The field's own value reaches its own element and no other.
            TYuk marked;
            // Marking one field at a time and comparing every element with the empty load checks
            // both the order and that no two fields share an element.
            field.set(marked, markerFor(field.kind));
            const auto sent = wireElements(marked);
            for (int element = 0; element < sent.size(); ++element)
                QVERIFY2((sent[element].second != empty[element].second) == (element == alan),
                         qPrintable(name + QStringLiteral(" -> ") + sent[element].first));
        }
    }

    // The table's wire element of a field is the element of the field's name, optional exactly
    // when the wire object has a flag for it.
    void eachFieldNamesItsOwnWireElement()
    {
        // A default wire object is only used for addresses: an element is matched by its member
        // pointer being the field's text member, not by its name.
        const auto &elements = korvaesya::soap::describe<korvaesya::wsKorvaEsyaYukBilgileriInput>().elements;
        korvaesya::wsKorvaEsyaYukBilgileriInput load;
        for (int alan = 0; alan < YukAlanlari::Count; ++alan) {
            const YukAlanlari::WireElement &wire = YukAlanlari::Alanlar[alan].wire;
            QString name = YukAlanlari::adi(alan);
            name[0] = name[0].toLower();
            const auto element = std::find_if(elements.begin(), elements.end(), [&](const auto &e) {
                return e.constMember(&load) == &(load.*wire.text);
            });
            QVERIFY2(element != elements.end(), qPrintable(name));
            QCOMPARE(QString::fromLatin1(element->name.data(), qsizetype(element->name.size())), name);
            // An element is required exactly when the table gives no sent flag; otherwise the
            // element's flag must be the very member the table names.
            QCOMPARE(element->required, wire.sent == nullptr);
            if (wire.sent)
                QCOMPARE(element->flag(&load), &(load.*wire.sent));
        }
    }

    void titlesAreTheGridsWithKiloAfterTheQuantity()
    {
        // There are 23 titles for 22 fields: "Net Kilo" follows "Miktarı" and is the one column
        // with no field in the table.
        const QStringList titles = {"Yük No",
                                    "Gönderen V.No.",
                                    "Gönderen Ünvanı",
                                    "Alıcı V.No",
                                    "Alıcı Ünvan",
                                    "Y-ÜlkeKodu",
                                    "Y-İl MernisKodu",
                                    "Y-İlçe MernisKodu",
                                    "B-ÜlkeKodu",
                                    "B-İl MernisKodu",
                                    "B-İlçe MernisKodu",
                                    "Y-Tarihi",
                                    "Y-Saati",
                                    "B-Tarihi",
                                    "B-Saati",
                                    "Yük Cins ID",
                                    "Açıklama",
                                    "Birimi",
                                    "Miktarı",
                                    "Net Kilo",
                                    "Bedeli",
                                    "Un Numarası",
                                    "Tehlikeli Madde Taşıma Şekli"};
        YukListesi list;
        // The list's column count is the 23 titles, one more than the fields.
        QCOMPARE(list.columnCount(), titles.size());
        for (int column = 0; column < titles.size(); ++column)
            QCOMPARE(list.headerData(column, Qt::Horizontal).toString(), titles[column]);
        // Looked up by name, each field's column must carry the title the table gives that field.
        for (int alan = 0; alan < YukAlanlari::Count; ++alan)
            QCOMPARE(
                list.headerData(YukListesi::columnIndex(YukAlanlari::adi(alan)), Qt::Horizontal).toString(),
                QString::fromUtf8(YukAlanlari::Alanlar[alan].title));
    }
};

int main(int argc, char **argv)
{
    // The test runs under KorvaApplication rather than a plain test application, and qExec gets
    // the arguments for its own options.
    KorvaApplication app(argc, argv);
    LoadFieldsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loadfields.moc"
