// The thirteen operations end to end against a scripted server: what they send, what they make
// of the replies, and how LastError and the outputs behave.

#include "Errors.h"
#include "ScriptedHttpServer.h"
#include "uKorva_WS.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace uKorva;

namespace {

// The content is placed in a return element inside an operationResponse element in the service's
// ns2 namespace, and the whole is wrapped in the envelope built by ScriptedHttpServer::envelope.
QByteArray response(const QByteArray &operation, const QByteArray &returnContent)
{
    return ScriptedHttpServer::envelope("<ns2:" + operation +
                                        "Response xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>" +
                                        returnContent + "</return></ns2:" + operation + "Response>");
}

// A detail reply with every element filled; `replace` swaps one element's text.
QByteArray detailContent(const QByteArray &element = {}, const QByteArray &text = {})
{
    // When element names one of these entries, its text is replaced by text; otherwise every entry
    // keeps its default. The conversion-error test expects fields listed before
    // sonGuncellemeTarihi to be filled and those listed after it to stay empty.
    const QList<QPair<QByteArray, QByteArray>> elements{
        {"aliciUnvan", "Alıcı Ltd."},
        {"aliciVergiNo", "111"},
        {"bildirimTarihi", "25/01/2020 14:30"},
        {"bosaltmaIlAdi", "ANKARA"},
        {"bosaltmaIlMernisKodu", "6"},
        {"bosaltmaIlceAdi", "ÇANKAYA"},
        {"bosaltmaIlceKodu", "1231"},
        {"bosaltmaSaati", "18:45"},
        {"bosaltmaTarihi", "26/01/2020"},
        {"bosaltmaUlkeAdi", "TÜRKİYE"},
        {"bosaltmaUlkeKodu", "TR"},
        {"durum", "AKTIF"},
        {"firmaSeferNo", "S-1"},
        {"firmaYukNo", "Y-1"},
        {"gonderenUnvan", "Gönderen A.Ş."},
        {"gonderenVergiNo", "222"},
        {"iptalAciklama", ""},
        {"iptalTurKodu", ""},
        {"plaka1", "34ABC123"},
        {"plaka2", "34DEF456"},
        {"sofor1TCNo", "12345678901"},
        {"sofor2TCNo", "10987654321"},
        {"sonGuncellemeTarihi", "25/01/2020 15:00:30"},
        {"tasimaBedeli", "1500.25"},
        {"tasimaTuruAciklama", "Tehlikesiz Madde"},
        {"tasimaTuruKodu", "2"},
        {"tehlikeliMaddeTasimaSekliAciklama", ""},
        {"tehlikeliMaddeTasimaSekliKodu", ""},
        {"korvaBildirimReferansNo", "900000000001"},
        {"unNumarasi", ""},
        {"yukBirimi", "KG"},
        {"yukBirimiAciklama", "Kilogram"},
        {"yukCinsAdi", "Tekstil"},
        {"yukCinsId", "1001"},
        {"yukDigerAciklama", ""},
        {"yukMiktari", "12.5"},
        {"yuklemeIlAdi", "İSTANBUL"},
        {"yuklemeIlMernisKodu", "34"},
        {"yuklemeIlceAdi", "ŞİŞLİ"},
        {"yuklemeIlceMernisKodu", "1823"},
        {"yuklemeSaati", "09:05"},
        {"yuklemeTarihi", "25/01/2020"},
        {"yuklemeUlkeAdi", "TÜRKİYE"},
        {"yuklemeUlkeKodu", "TR"},
    };
    // Result code 0 comes before the detail element.
    QByteArray out = "<sonucKodu>0</sonucKodu><bildirimDetayi>";
    for (const auto &[name, value] : elements)
        out += '<' + name + '>' + (name == element ? text : value) + "</" + name + '>';
    return out + "</bildirimDetayi>";
}

// The one-digit day and hour and the whole amount let the request tests check zero padding and the
// absence of decimals.
WS::TYuk sampleLoad()
{
    WS::TYuk yuk;
    yuk.FirmaYukNo = QStringLiteral("Y-1");
    yuk.GonderenUnvan = QStringLiteral("Gönderen A.Ş.");
    yuk.AliciUnvan = QStringLiteral("Alıcı Ltd.");
    yuk.YuklemeUlkeKodu = QStringLiteral("TR");
    yuk.YuklemeTarihi = QDate(2020, 1, 5);
    yuk.YuklemeSaati = QTime(9, 5);
    yuk.BosaltmaTarihi = QDate(2020, 1, 6);
    yuk.BosaltmaSaati = QTime(18, 0);
    yuk.YukCinsId = QStringLiteral("1001");
    yuk.YukBirimi = QStringLiteral("KG");
    yuk.YukMiktari = 12.5;
    yuk.TasimaBedeli = *Amount::fromWire(QStringLiteral("1500"));
    return yuk;
}

} // namespace

class OperationsTest : public QObject {
    Q_OBJECT

private:
    // A server for one test, its address in URL.
    std::unique_ptr<ScriptedHttpServer> serve(const QByteArray &operation, const QByteArray &returnContent)
    {
        auto server = std::make_unique<ScriptedHttpServer>();
        server->enqueue(ScriptedHttpServer::soap(response(operation, returnContent)));
        WS::URL = server->url();
        // The server lives only as long as the returned pointer, so each caller holds on to it
        // while the request is served.
        return server;
    }
    // The 404 reply leaves a transport error in WS::LastError, which later tests use to check that
    // it is neither cleared nor overwritten. WS::URL still points at this server after it is
    // destroyed.
    void failOnce()
    {
        ScriptedHttpServer server;
        server.enqueue(ScriptedHttpServer::status(404));
        WS::URL = server.url();
        QList<WS::TYukBirimi> list;
        QVERIFY(!WS::IptalTurleri(list));
    }

private slots:
    void init();
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void servisTestSendsTheTextAndReturnsTheAnswer();
    void servisTestWithoutAServerKeepsTheTransportText();
    void sendsTheLoadInFixedFormatsUnderTurkishSettings();
    void sendsEveryOptionalElementOfTheTripEvenWhenEmpty();
    void sendsNoLoadElementForATripWithoutLoads();
    void acceptsANotificationWhateverThePerLoadCodes();
    void refusalGivesFalseWithTheMessageAndEmptiedOutputs();
    void failureKeepsTheNumberAndDateOutputs();
    void keepsLastErrorAfterALaterSuccess();
    void readsEachListInReplyOrder();
    void readsTheDetailConvertingDatesTimesAndNumbers();
    void emptyLastChangeDateRaisesAConversionErrorWithEarlierFieldsFilled();
    void detailReplyWithoutTheDetailFails();
    void aReplyWithoutWhatTheOperationReadsFailsNamingIt();
    void reportSendsPlateDateTimeAndReturnsThePdfBytes();
    void cancellationSendsReferenceAndTypeCode();
    void registryChecksConvertTheirDates();
    void writesTheExchangeLogIntoXMLLogDir();
};

void OperationsTest::init()
{
    // Turkish settings use a decimal comma, so the requests are checked for fixed forms under a
    // locale that would produce different ones.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    WS::Username = QStringLiteral("kullanici");
    WS::Password = QStringLiteral("gizli");
    WS::XMLLog = false;
    WS::Proxy.clear();
}

void OperationsTest::servisTestSendsTheTextAndReturnsTheAnswer()
{
    const auto server = serve("servisTest", "Merhaba Deneme...");
    // The reply starts as "eski" so the test can show that it gets overwritten.
    QString reply = QStringLiteral("eski");
    QVERIFY2(WS::ServisTest(QStringLiteral("Deneme..."), reply), qPrintable(WS::LastError));
    QCOMPARE(reply, QStringLiteral("Merhaba Deneme..."));

    QCOMPARE(server->requests().size(), 1);
    const ScriptedHttpServer::Request &request = server->requests().first();
    // servisTest sends an empty quoted SOAPAction, unlike the other operations, and its body
    // carries no wsuser credentials.
    QCOMPARE(request.header("SOAPAction"), QByteArray("\"\""));
    QVERIFY(request.body.contains("<testMsj>Deneme...</testMsj>"));
    QVERIFY(!request.body.contains("wsuser"));
}

void OperationsTest::servisTestWithoutAServerKeepsTheTransportText()
{
    // Listening and then closing leaves a local port where nothing answers, so the connection is
    // refused.
    QTcpServer placeholder;
    QVERIFY(placeholder.listen(QHostAddress::LocalHost));
    WS::URL =
        QStringLiteral("http://127.0.0.1:%1/services/g2g/kdgm/korvaesya?wsdl").arg(placeholder.serverPort());
    placeholder.close();
    QString reply = QStringLiteral("eski");
    QVERIFY(!WS::ServisTest(QStringLiteral("Deneme..."), reply));
    // On a transport failure the reply output is emptied.
    QCOMPARE(reply, QString());
    // LastError holds the transport's own text followed by the URL and an empty SOAPAction.
    QCOMPARE(WS::LastError, QStringLiteral("Connection refused - URL:%1 - SOAPAction:").arg(WS::URL));
}

void OperationsTest::sendsTheLoadInFixedFormatsUnderTurkishSettings()
{
    const auto server = serve("yeniYukKaydiBildir", "<sonucKodu>0</sonucKodu>");
    WS::TYukBilgisi trip;
    trip.Plaka1 = QStringLiteral("34ABC123");
    trip.Yukler = {sampleLoad()};
    WS::TYukKaydiSonuc result;
    QVERIFY2(WS::YeniYukKaydiBildir(trip, result), qPrintable(WS::LastError));

    const ScriptedHttpServer::Request &request = server->requests().first();
    QCOMPARE(request.header("SOAPAction"),
             QByteArray("\"http://esya.korva.gov.tr/korvaesya/yeniYukKaydiBildir\""));
    // The fixed forms are the credentials inside wsuser, day-first dates, hours and minutes, a
    // point-decimal quantity and an amount with no decimals.
    for (const QByteArray &expected :
         {QByteArray("<wsuser><kullaniciAdi>kullanici</kullaniciAdi><sifre>gizli</sifre></wsuser>"),
          QByteArray("<yuklemeTarihi>05/01/2020</yuklemeTarihi><yuklemeSaati>09:05</yuklemeSaati>"),
          QByteArray("<bosaltmaTarihi>06/01/2020</bosaltmaTarihi><bosaltmaSaati>18:00</bosaltmaSaati>"),
          QByteArray("<yukMiktari>12.5</yukMiktari><tasimaBedeli>1500</tasimaBedeli>")})
        QVERIFY2(request.body.contains(expected), expected.constData());
}

void OperationsTest::sendsEveryOptionalElementOfTheTripEvenWhenEmpty()
{
    const auto server = serve("yeniYukKaydiBildir", "<sonucKodu>0</sonucKodu>");
    WS::TYukBilgisi trip;
    trip.Plaka1 = QStringLiteral("34ABC123");
    trip.Sofor1TCNo = QStringLiteral("12345678901");
    trip.TasimaTuruKodu = QStringLiteral("2");
    trip.Yukler = {sampleLoad()};
    WS::TYukKaydiSonuc result;
    QVERIFY(WS::YeniYukKaydiBildir(trip, result));
    const QByteArray body = server->requests().first().body;
    // Vehicle fields that were left unset are still sent, as empty elements in this fixed order.
    QVERIFY(body.contains(
        "<aracBilgileriInput><plaka1>34ABC123</plaka1><plaka2></plaka2>"
        "<sofor1TcNo>12345678901</sofor1TcNo><sofor2TcNo></sofor2TcNo>"
        "<tasimaTuruKodu>2</tasimaTuruKodu><firmaSeferNo></firmaSeferNo></aracBilgileriInput>"));
    for (const char *optional :
         {"<firmaYukNo>Y-1</firmaYukNo>", "<gonderenVergiNo></gonderenVergiNo>",
          "<aliciVergiNo></aliciVergiNo>", "<yukDigerAciklama></yukDigerAciklama>",
          "<unNumarasi></unNumarasi>", "<tehlikeliMaddeTasimaSekli></tehlikeliMaddeTasimaSekli>"})
        QVERIFY2(body.contains(optional), optional);
}

void OperationsTest::sendsNoLoadElementForATripWithoutLoads()
{
    const auto server = serve("yeniYukKaydiBildir", "<sonucKodu>0</sonucKodu>");
    WS::TYukBilgisi trip;
    trip.Plaka1 = QStringLiteral("34ABC123");
    WS::TYukKaydiSonuc result;
    QVERIFY(WS::YeniYukKaydiBildir(trip, result));
    // A trip without loads gets no load list element at all.
    QVERIFY(!server->requests().first().body.contains("yukBilgileriListInput"));
}

void OperationsTest::acceptsANotificationWhateverThePerLoadCodes()
{
    const auto server =
        serve("yeniYukKaydiBildir",
              "<sonucKodu>0</sonucKodu><sonucMesaji>Bildirim alındı</sonucMesaji>"
              "<korvaEsyaSonuc><sira>1</sira><sonucKodu>0</sonucKodu><sonucMesaji>Kaydedildi</sonucMesaji>"
              "<korvaBildirimReferansNo>900000000001</korvaBildirimReferansNo></korvaEsyaSonuc>"
              "<korvaEsyaSonuc><sira>2</sira><sonucKodu>17</sonucKodu>"
              "<sonucMesaji>Yükleme ili hatalı</sonucMesaji></korvaEsyaSonuc>");
    WS::TYukBilgisi trip;
    trip.Plaka1 = QStringLiteral("34ABC123");
    trip.Yukler = {sampleLoad(), sampleLoad()};
    WS::TYukKaydiSonuc result;
    // The output is pre-filled with a stale entry; the expected size of 2 shows it is replaced
    // rather than appended to.
    result.YukSonuclari.append(WS::TYukSonuc{9, 9, QStringLiteral("eski"), 9});
    QVERIFY(WS::YeniYukKaydiBildir(trip, result));
    QCOMPARE(result.SonucKodu, 0);
    QCOMPARE(result.SonucMesaji, QStringLiteral("Bildirim alındı"));
    QCOMPARE(result.YukSonuclari.size(), 2);
    QCOMPARE(result.YukSonuclari[0].Sira, 1);
    QCOMPARE(result.YukSonuclari[0].KorvaBildirimReferansNo, Q_INT64_C(900000000001));
    QCOMPARE(result.YukSonuclari[0].SonucMesaji, QStringLiteral("Kaydedildi"));
    QCOMPARE(result.YukSonuclari[1].Sira, 2);
    QCOMPARE(result.YukSonuclari[1].SonucKodu, 17);
    QCOMPARE(result.YukSonuclari[1].SonucMesaji, QStringLiteral("Yükleme ili hatalı"));
    // The second load was refused with code 17, yet the call succeeds because the top-level code
    // is 0. A load with no reference in the reply reads as 0.
    QCOMPARE(result.YukSonuclari[1].KorvaBildirimReferansNo, 0);
}

void OperationsTest::refusalGivesFalseWithTheMessageAndEmptiedOutputs()
{
    {
        const auto server =
            serve("yeniYukKaydiBildir",
                  "<sonucKodu>1</sonucKodu><sonucMesaji>Araç plakası sistemde kayıtlı değil</sonucMesaji>"
                  "<korvaEsyaSonuc><sira>1</sira><sonucKodu>1</sonucKodu></korvaEsyaSonuc>");
        WS::TYukBilgisi trip;
        trip.Plaka1 = QStringLiteral("34ABC123");
        WS::TYukKaydiSonuc result;
        result.SonucMesaji = QStringLiteral("eski");
        result.YukSonuclari.append(WS::TYukSonuc{});
        QVERIFY(!WS::YeniYukKaydiBildir(trip, result));
        // The service's top-level message becomes LastError, and the outputs are emptied even
        // though the reply contained a per-load result.
        QCOMPARE(WS::LastError, QStringLiteral("Araç plakası sistemde kayıtlı değil"));
        QCOMPARE(result.SonucMesaji, QString());
        QVERIFY(result.YukSonuclari.isEmpty());
    }
    {
        const auto server =
            serve("iptalTurleri", "<iptalTuruListesi><aciklama>A</aciklama><kodu>1</kodu></iptalTuruListesi>"
                                  "<sonucKodu>1</sonucKodu>");
        QList<WS::TYukBirimi> list{WS::TYukBirimi{QStringLiteral("eski"), QStringLiteral("0")}};
        QVERIFY(!WS::IptalTurleri(list));
        QVERIFY(list.isEmpty());
        // The reply has no sonucMesaji, so LastError ends up empty; the list is emptied even
        // though the reply contained an item.
        QCOMPARE(WS::LastError, QString()); // the service's empty message, unchanged
    }
}

void OperationsTest::failureKeepsTheNumberAndDateOutputs()
{
    const auto server =
        serve("aracMuayeneSorgula", "<sonucKodu>3</sonucKodu><sonucMesaji>Araç bulunamadı</sonucMesaji>");
    QDate valid(2000, 1, 1);
    QVERIFY(!WS::AracMuayeneSorgula(QStringLiteral("34ABC123"), valid));
    // Unlike list and text outputs, a date output is left untouched when the call fails.
    QCOMPARE(valid, QDate(2000, 1, 1));
    QCOMPARE(WS::LastError, QStringLiteral("Araç bulunamadı"));
}

void OperationsTest::keepsLastErrorAfterALaterSuccess()
{
    failOnce();
    const QString first = WS::LastError;
    QVERIFY(first.contains(QStringLiteral("(404)")));
    const auto server = serve("servisTest", "tamam");
    QString reply;
    QVERIFY(WS::ServisTest(QStringLiteral("Deneme..."), reply));
    // A success does not clear LastError; it still holds the 404 text.
    QCOMPARE(WS::LastError, first);
}

void OperationsTest::readsEachListInReplyOrder()
{
    struct Row {
        QByteArray operation;
        QByteArray content;
        std::function<QStringList()> call; // the output as "first|second" texts
        QStringList expected;
    };
    // The result has no outer angle brackets, which the caller adds: pairs("x", "A", "1") gives
    // x><aciklama>A</aciklama><kodu>1</kodu></x, which becomes <x>…</x>.
    const auto pairs = [](const QByteArray &element, const QByteArray &a, const QByteArray &b) {
        return element + "><aciklama>" + a + "</aciklama><kodu>" + b + "</kodu></" + element;
    };
    const auto join = [](const QList<WS::TYukBirimi> &list) {
        QStringList out;
        for (const auto &item : list)
            out << item.Aciklama + u'|' + item.Kodu;
        return out;
    };
    const QList<Row> rows{
        {"iptalTurleri",
         "<sonucKodu>0</sonucKodu><" + pairs("iptalTuruListesi", "Sefer iptal", "2") + "><" +
             pairs("iptalTuruListesi", "Hatalı giriş", "1") + ">",
         [&] {
             QList<WS::TYukBirimi> list;
             // On failure the call returns LastError as its only item, so a mismatch shows the
             // error in the comparison.
             return WS::IptalTurleri(list) ? join(list) : QStringList{WS::LastError};
         },
         {"Sefer iptal|2", "Hatalı giriş|1"}},
        {"paramYukBirimi",
         "<sonucKodu>0</sonucKodu><" + pairs("paramYukBirimiListesi", "Ton", "TON") + "><" +
             pairs("paramYukBirimiListesi", "Kilogram", "KG") + ">",
         [&] {
             QList<WS::TYukBirimi> list;
             return WS::ParamYukBirimi(QStringLiteral("2"), list) ? join(list) : QStringList{WS::LastError};
         },
         {"Ton|TON", "Kilogram|KG"}},
        {"paramTehlikeliMaddeTasimaSekli",
         "<sonucKodu>0</sonucKodu><" + pairs("tehlikeliMaddeTasimaSekliListesi", "Tanker", "T") + "><" +
             pairs("tehlikeliMaddeTasimaSekliListesi", "Ambalajlı", "A") + ">",
         [&] {
             QList<WS::TYukBirimi> list;
             return WS::ParamTehlikeliMaddeTasimaSekli(list) ? join(list) : QStringList{WS::LastError};
         },
         {"Tanker|T", "Ambalajlı|A"}},
        {"paramYukTuru",
         "<sonucKodu>0</sonucKodu><yukTurListesi><adi>Tekstil</adi><id>1001</id></yukTurListesi>"
         "<yukTurListesi><adi>Gıda</adi><id>17</id></yukTurListesi>",
         [&] {
             QList<WS::TYukTuru> list;
             if (!WS::ParamYukTuru(QStringLiteral("2"), list))
                 return QStringList{WS::LastError};
             QStringList out;
             for (const auto &item : list)
                 out << item.Adi + u'|' + QString::number(item.Id);
             return out;
         },
         {"Tekstil|1001", "Gıda|17"}},
        {"yukBildirimiListesi",
         "<sonucKodu>0</sonucKodu><bildirimListesi><durum>IPTAL</durum><korvaBildirimReferansNo>2</"
         "korvaBildirimReferansNo>"
         "</bildirimListesi><bildirimListesi><durum>AKTIF</durum><korvaBildirimReferansNo>1</"
         "korvaBildirimReferansNo>"
         "</bildirimListesi>",
         [&] {
             QList<WS::TYukBildirimi> list;
             if (!WS::YukBirimListesi(QStringLiteral("34ABC123"), QDate(2020, 1, 25), list))
                 return QStringList{WS::LastError};
             QStringList out;
             for (const auto &item : list)
                 out << item.Durum + u'|' + QString::number(item.KorvaBildirimReferansNo);
             return out;
         },
         {"IPTAL|2", "AKTIF|1"}},
        {"meslekiYeterlilikSorgula",
         "<sonucKodu>0</sonucKodu><belgeListesi>SRC-4</belgeListesi><belgeListesi>SRC-2</belgeListesi>",
         [&] {
             QStringList list;
             return WS::MeslekiYeterlilikSorgula(QStringLiteral("12345678901"), list)
                        ? list
                        : QStringList{WS::LastError};
         },
         {"SRC-4", "SRC-2"}},
    };
    for (const Row &row : rows) {
        // Each row gets a fresh server, and the previous one is destroyed at the end of the
        // iteration.
        const auto server = serve(row.operation, row.content);
        QCOMPARE(row.call(), row.expected);
        // Every list operation's SOAPAction is the service namespace path plus the operation name,
        // in quotes.
        QCOMPARE(server->requests().first().header("SOAPAction"),
                 "\"http://esya.korva.gov.tr/korvaesya/" + row.operation + '"');
    }
}

void OperationsTest::readsTheDetailConvertingDatesTimesAndNumbers()
{
    const auto server = serve("yukBildirimiDetayi", detailContent());
    WS::TYukBildirimiDetayi detail;
    QVERIFY2(WS::YukBildirimiDetayi(900000000001, detail), qPrintable(WS::LastError));
    // The reference number is sent as bildirimId.
    QVERIFY(server->requests().first().body.contains("<bildirimId>900000000001</bildirimId>"));
    // A date and time without seconds reads as zero seconds.
    QCOMPARE(detail.BildirimTarihi, QDateTime(QDate(2020, 1, 25), QTime(14, 30)));
    QCOMPARE(detail.SonGuncellemeTarihi, QDateTime(QDate(2020, 1, 25), QTime(15, 0, 30)));
    QCOMPARE(detail.BosaltmaSaati, QTime(18, 45));
    QCOMPARE(detail.BosaltmaTarihi, QDate(2020, 1, 26));
    QCOMPARE(detail.YuklemeSaati, QTime(9, 5));
    QCOMPARE(detail.YuklemeTarihi, QDate(2020, 1, 25));
    QCOMPARE(detail.TasimaBedeli, *Amount::fromWire(QStringLiteral("1500.25")));
    QCOMPARE(detail.YukMiktari, 12.5);
    QCOMPARE(detail.KorvaBildirimReferansNo, Q_INT64_C(900000000001));
    QCOMPARE(detail.Sofor2TCNo, QStringLiteral("10987654321"));
    QCOMPARE(detail.BosaltmaIlceKodu, QStringLiteral("1231"));
    QCOMPARE(detail.YuklemeIlceAdi, QStringLiteral("ŞİŞLİ"));
    QCOMPARE(detail.YuklemeUlkeKodu, QStringLiteral("TR"));
}

// An unreadable value throws ConversionError instead of returning false, and LastError keeps the
// 404 text set by failOnce.
void OperationsTest::emptyLastChangeDateRaisesAConversionErrorWithEarlierFieldsFilled()
{
    failOnce();
    const QString before = WS::LastError;
    const auto server = serve("yukBildirimiDetayi", detailContent("sonGuncellemeTarihi", ""));
    WS::TYukBildirimiDetayi detail;
    // The preset amount survives because tasimaBedeli is listed after sonGuncellemeTarihi and is
    // therefore never reached.
    detail.TasimaBedeli = *Amount::fromWire(QStringLiteral("7"));
    try {
        WS::YukBildirimiDetayi(900000000001, detail);
        QFAIL("no conversion error");
    } catch (const ConversionError &error) {
        QCOMPARE(error.message(), QStringLiteral("'' geçerli bir tarih ve saat değil"));
    }
    QCOMPARE(detail.BildirimTarihi, QDateTime(QDate(2020, 1, 25), QTime(14, 30)));
    QCOMPARE(detail.Sofor2TCNo, QStringLiteral("10987654321"));
    QVERIFY(!detail.SonGuncellemeTarihi.isValid());
    QCOMPARE(detail.TasimaBedeli, *Amount::fromWire(QStringLiteral("7")));
    QCOMPARE(detail.TasimaTuruAciklama, QString());
    QCOMPARE(detail.YuklemeUlkeKodu, QString());
    QCOMPARE(WS::LastError, before);
}

void OperationsTest::detailReplyWithoutTheDetailFails()
{
    const auto server = serve("yukBildirimiDetayi", "<sonucKodu>0</sonucKodu>");
    WS::TYukBildirimiDetayi detail;
    QVERIFY(!WS::YukBildirimiDetayi(1, detail));
    QVERIFY(!WS::LastError.isEmpty());
}

void OperationsTest::aReplyWithoutWhatTheOperationReadsFailsNamingIt()
{
    // The return element is explicitly nil, so neither sonucKodu nor anything else is in it.
    const QByteArray nil =
        "<return xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\"/>";
    const auto serveReturn = [](const QByteArray &operation, const QByteArray &returnElement) {
        auto server = std::make_unique<ScriptedHttpServer>();
        WS::URL = server->url();
        server->enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
            "<ns2:" + operation + "Response xmlns:ns2=\"http://esya.korva.gov.tr/\">" + returnElement +
            "</ns2:" + operation + "Response>")));
        return server;
    };
    const auto missing = [](const char *operation, const char *element) {
        return QStringLiteral("Servisin '%1' yanıtında '%2' öğesi yok")
            .arg(QLatin1String(operation), QLatin1String(element));
    };
    {
        // Read as code 0, a cancellation that the service never confirmed would show as done.
        const auto server = serveReturn("yukBildirimiIptalEt", nil);
        QVERIFY(!WS::YukBildirimiIptalEt(900000000001, QStringLiteral("2")));
        QCOMPARE(WS::LastError, missing("yukBildirimiIptalEt", "sonucKodu"));
    }
    {
        const auto server = serveReturn("yukBildirimRaporu", "<return><sonucKodu>0</sonucKodu></return>");
        QByteArray pdf = "eski";
        QVERIFY(!WS::YukBirimRaporu(QStringLiteral("34ABC123"), QDate(2020, 1, 25), QTime(8, 3), pdf));
        QCOMPARE(WS::LastError, missing("yukBildirimRaporu", "sonucPdf"));
        // A failure caused by a missing element still empties the byte output.
        QVERIFY(pdf.isEmpty());
    }
    {
        const auto server = serveReturn("aracMuayeneSorgula", nil);
        QDate valid(2000, 1, 1);
        QVERIFY(!WS::AracMuayeneSorgula(QStringLiteral("34ABC123"), valid));
        QCOMPARE(WS::LastError, missing("aracMuayeneSorgula", "sonucKodu"));
        // The date output is left untouched here too.
        QCOMPARE(valid, QDate(2000, 1, 1));
    }
}

void OperationsTest::reportSendsPlateDateTimeAndReturnsThePdfBytes()
{
    // The bytes include values outside ASCII and a long run of 0x01 bytes; they travel
    // base64-encoded and must come back identical.
    const QByteArray pdf = QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n") + QByteArray(3000, '\x01') + "%%EOF\n";
    const auto server =
        serve("yukBildirimRaporu", "<sonucKodu>0</sonucKodu><sonucPdf>" + pdf.toBase64() + "</sonucPdf>");
    QByteArray bytes = "eski";
    // The 59 seconds are dropped, so the request carries 08:03.
    QVERIFY2(WS::YukBirimRaporu(QStringLiteral("34ABC123"), QDate(2020, 1, 25), QTime(8, 3, 59), bytes),
             qPrintable(WS::LastError));
    QCOMPARE(bytes, pdf);
    QVERIFY(server->requests().first().body.contains(
        "<plaka>34ABC123</plaka><sorgulamaTarihi>25/01/2020</sorgulamaTarihi>"
        "<sorgulamaSaati>08:03</sorgulamaSaati>"));
}

void OperationsTest::cancellationSendsReferenceAndTypeCode()
{
    const auto server = serve("yukBildirimiIptalEt", "<sonucKodu>0</sonucKodu>");
    QVERIFY(WS::YukBildirimiIptalEt(900000000001, QStringLiteral("2")));
    // bildirimId must come straight after the closing wsuser tag, followed by iptalTurKodu.
    QVERIFY(server->requests().first().body.contains(
        "</wsuser><bildirimId>900000000001</bildirimId><iptalTurKodu>2</iptalTurKodu>"));
}

void OperationsTest::registryChecksConvertTheirDates()
{
    {
        const auto server =
            serve("aracMuayeneSorgula",
                  "<muayeneGecerlilikTarihi>31/12/2021</muayeneGecerlilikTarihi><sonucKodu>0</sonucKodu>");
        QDate valid;
        QVERIFY(WS::AracMuayeneSorgula(QStringLiteral("34ABC123"), valid));
        // The reply's day-first date converts to 31 December 2021.
        QCOMPARE(valid, QDate(2021, 12, 31));
    }
    {
        const auto server =
            serve("yetkiBelgesiKontrol",
                  "<belgeGecerlilikTarihi>1/2/2025</belgeGecerlilikTarihi><belgeNo>K1-1</belgeNo>"
                  "<belgeTuru>K1</belgeTuru><firmaUnvan>Nakliyat A.Ş.</firmaUnvan><sonucKodu>0</sonucKodu>"
                  "<sonucMesaji>Geçerli</sonucMesaji><unetNo>4711</unetNo>");
        WS::TYetkiBelgesi document;
        QVERIFY(WS::YetkiBelgesiKontrol(QStringLiteral("34ABC123"), document));
        // One-digit parts are read day first: "1/2/2025" is 1 February 2025.
        QCOMPARE(document.BelgeGecerlilikTarihi, QDate(2025, 2, 1));
        QCOMPARE(document.BelgeNo, QStringLiteral("K1-1"));
        QCOMPARE(document.BelgeTuru, QStringLiteral("K1"));
        QCOMPARE(document.FirmaUnvan, QStringLiteral("Nakliyat A.Ş."));
        QCOMPARE(document.SonucMesaji, QStringLiteral("Geçerli"));
        QCOMPARE(document.UnetNo, 4711);
    }
}

void OperationsTest::writesTheExchangeLogIntoXMLLogDir()
{
    QTemporaryDir root;
    WS::XMLLog = true;
    // The XMLLog subfolder does not exist beforehand; the check below shows that the call creates
    // it.
    WS::XMLLogDir = root.filePath(QStringLiteral("XMLLog"));
    const auto server = serve("iptalTurleri", "<sonucKodu>0</sonucKodu>");
    QList<WS::TYukBirimi> list;
    QVERIFY(WS::IptalTurleri(list));
    WS::XMLLog = false;
    // Exactly one request file and one response file are written, each named after the operation.
    QCOMPARE(QDir(WS::XMLLogDir).entryList(QDir::Files),
             QStringList({"request_iptalTurleri.xml", "response_iptalTurleri.xml"}));
}

QTEST_MAIN(OperationsTest)
#include "tst_operations.moc"
