// The SOAP writer and reader over the message types, without a network: what a request looks
// like, and how replies of every shape are read.

#include "SoapReader.h"
#include "SoapWriter.h"
#include "korvaesya.h"

#include <QFile>
#include <QtTest>

using namespace korvaesya;
using namespace korvaesya::soap;

namespace {

// Wraps returnContent in a full SOAP 1.1 envelope as the reply to the wrapper element, with the
// return element in the service namespace. Each reading test can then supply only the fields it
// checks.
QByteArray reply(const QByteArray &wrapper, const QByteArray &returnContent)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
           "<ns2:" +
           wrapper + " xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>" + returnContent +
           "</return></ns2:" + wrapper + "></S:Body></S:Envelope>";
}

// Reads a reply into result type T without naming an operation. Any failure propagates as a
// SoapCallError.
template <typename T> std::unique_ptr<T> read(QByteArray body)
{
    return readReply<T>(body);
}

// Returns the message of the SoapCallError that reading throws, or an empty string when the body
// reads cleanly. The operation name is passed on so that messages which mention the call can name
// it.
template <typename T> QString failureReading(QByteArray body, std::string_view operation = {})
{
    try {
        readReply<T>(body, operation);
    } catch (const SoapCallError &error) {
        return error.message();
    }
    return {};
}

// The body of the operation element: what lies between its start and end tags.
QByteArray operationContent(const QByteArray &request, const QByteArray &operation)
{
    // The start tag is matched literally, prefix k and namespace declaration included. If the
    // writer names the operation element differently, comparisons see the fallback text instead of
    // the content.
    const QByteArray start = "<k:" + operation + " xmlns:k=\"http://esya.korva.gov.tr/\">";
    const qsizetype from = request.indexOf(start);
    const qsizetype to = request.indexOf("</k:" + operation + ">");
    // A marker rather than an empty array keeps a failed match distinct from an operation element
    // that really is empty.
    if (from < 0 || to < 0)
        return "(no operation element)";
    // For example, a start tag at offset 100 that is 50 bytes long, with the end tag at offset
    // 400, yields the 250 bytes beginning at 150.
    return request.mid(from + start.size(), to - from - start.size());
}

// Builds a load with every field given, with the optional ones set through their setters. Several
// of those setters receive empty text, so they count as set but stay empty. aliciUnvan holds '&',
// '<' and '>', so the writer's escaping shows in the golden file.
wsKorvaEsyaYukBilgileriInput load(const QString &firmaYukNo)
{
    wsKorvaEsyaYukBilgileriInput l;
    l.setFirmaYukNo(firmaYukNo);
    l.setGonderenVergiNo(QStringLiteral("1234567890"));
    l.gonderenUnvan = QStringLiteral("Örnek Gönderici A.Ş.");
    l.setAliciVergiNo(QString());
    l.aliciUnvan = QStringLiteral("Alıcı & Ortakları <Ltd.>");
    l.yuklemeUlkeKodu = QStringLiteral("TR");
    l.yuklemeIlMernisKodu = QStringLiteral("34");
    l.yuklemeIlceMernisKodu = QStringLiteral("1823");
    l.bosaltmaUlkeKodu = QStringLiteral("TR");
    l.bosaltmaIlMernisKodu = QStringLiteral("6");
    l.bosaltmaIlceMernisKodu = QStringLiteral("1231");
    l.yuklemeTarihi = QStringLiteral("05/01/2020");
    l.yuklemeSaati = QStringLiteral("09:05");
    l.bosaltmaTarihi = QStringLiteral("06/01/2020");
    l.bosaltmaSaati = QStringLiteral("18:30");
    l.yukCinsId = QStringLiteral("1001");
    l.setYukDigerAciklama(QString());
    l.yukBirimi = QStringLiteral("KG");
    l.yukMiktari = QStringLiteral("12.5");
    l.tasimaBedeli = QStringLiteral("1500");
    l.setUnNumarasi(QString());
    l.setTehlikeliMaddeTasimaSekli(QString());
    return l;
}

// A vehicle whose plaka1 is assigned directly and whose other fields go through setters;
// setSofor2TcNo receives empty text.
wsKorvaEsyaAracBilgileriInput vehicle()
{
    wsKorvaEsyaAracBilgileriInput v;
    v.plaka1 = QStringLiteral("34ABC123");
    v.setPlaka2(QStringLiteral("34DEF456"));
    v.setSofor1TcNo(QStringLiteral("12345678901"));
    v.setSofor2TcNo(QString());
    v.setTasimaTuruKodu(QStringLiteral("2"));
    v.setFirmaSeferNo(QStringLiteral("S-2020-1"));
    return v;
}

// Compares the written bytes with the named golden file under the test data folder. With
// KORVA_UPDATE_GOLDEN set, it first overwrites that file, so the comparison then passes by
// construction. A failing QVERIFY or QCOMPARE returns only from this helper, but the calling test
// is still marked failed.
void compareWithGolden(const QByteArray &written, const QString &name)
{
    const QString path = QStringLiteral(KORVA_TEST_DATA_DIR "/golden/") + name;
    if (qEnvironmentVariableIsSet("KORVA_UPDATE_GOLDEN")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(written);
    }
    QFile golden(path);
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(path));
    // The comparison is byte for byte, so a change in whitespace, attribute order or escaping
    // fails it.
    QCOMPARE(written, golden.readAll());
}

} // namespace

// QtTest runs these slots in declaration order, first the request writer and then reading replies
// of each shape. No test depends on another's state.
class BindingTest : public QObject {
    Q_OBJECT

private slots:
    void writesAnOptionalElementOnlyOnceSetEvenWhenEmpty();
    void writesLoadsUnwrappedDirectlyInTheOperation_data();
    void writesLoadsUnwrappedDirectlyInTheOperation();
    void writesServisTestWithoutCredentials();
    void writesGoldenServisTestRequest();
    void writesGoldenNewNotificationRequestWithTwoLoads();
    void masksOnlyThePasswordForTheLog();
    void namesEveryOperationAndItsAction();

    void readsListItemsInReplyOrder();
    void readsAMissingListAsEmpty();
    void readsElementsInAnyOrderAndDropsUndeclaredOnesWhole();
    void readsANilItemAsAnItemWithEmptyMembers();
    void readsTheCancellationTypesWhereverTheListStands();
    void readsTextListsAndLongs();
    void decodesThePdfBytes();
    void handsThePdfOnInTheRepliesOwnBuffer();
    void failsWhenTheReplyLacksWhatItsOperationReads_data();
    void failsWhenTheReplyLacksWhatItsOperationReads();
    void readsARefusalWithoutWhatOnlySuccessCarries();
    void setsTheFlagOfEveryElementRead();
    void failsOnAFaultWithItsString();
    void failsOnRepliesThatAreNotUsable_data();
    void failsOnRepliesThatAreNotUsable();
};

// An optional element left unset is not written at all. Once its setter runs, even with empty
// text, its _Specified flag is raised and it appears as an empty pair of tags. With an empty load
// list, nothing follows the vehicle element.
void BindingTest::writesAnOptionalElementOnlyOnceSetEvenWhenEmpty()
{
    wsKorvaEsyaAracBilgileriInput v;
    v.plaka1 = QStringLiteral("34ABC123");
    const korvaYtsUser user{"u", "p"};
    const std::vector<wsKorvaEsyaYukBilgileriInput> none;
    QCOMPARE(
        operationContent(writeRequest(Operation::yeniYukKaydiBildir, {arg(user), arg(v), arg(none)}).body,
                         "yeniYukKaydiBildir"),
        QByteArray("<wsuser><kullaniciAdi>u</kullaniciAdi><sifre>p</sifre></wsuser>"
                   "<aracBilgileriInput><plaka1>34ABC123</plaka1></aracBilgileriInput>"));
    v.setPlaka2(QString());
    QVERIFY(v.plaka2_Specified);
    QCOMPARE(
        operationContent(writeRequest(Operation::yeniYukKaydiBildir, {arg(user), arg(v), arg(none)}).body,
                         "yeniYukKaydiBildir"),
        QByteArray("<wsuser><kullaniciAdi>u</kullaniciAdi><sifre>p</sifre></wsuser>"
                   "<aracBilgileriInput><plaka1>34ABC123</plaka1><plaka2></plaka2></aracBilgileriInput>"));
}

void BindingTest::writesLoadsUnwrappedDirectlyInTheOperation_data()
{
    QTest::addColumn<int>("loads");
    QTest::newRow("three") << 3;
    QTest::newRow("none") << 0;
}

// Loads must follow the vehicle element directly, in list order, each opening with its firmaYukNo,
// and the operation must end right after the last one. With zero loads, the cursor stays at the
// vehicle's end, which must then already be the end of the content.
void BindingTest::writesLoadsUnwrappedDirectlyInTheOperation()
{
    QFETCH(int, loads);
    std::vector<wsKorvaEsyaYukBilgileriInput> list;
    for (int i = 0; i < loads; ++i)
        list.push_back(load(QString::number(i + 1)));
    const QByteArray content = operationContent(
        writeRequest(Operation::yeniYukKaydiBildir, {arg(korvaYtsUser{}), arg(vehicle()), arg(list)}).body,
        "yeniYukKaydiBildir");
    QCOMPARE(content.count("<yukBilgileriListInput>"), loads);
    QCOMPARE(content.count("</yukBilgileriListInput>"), loads);
    // Each load follows the vehicle directly, in list order, with no wrapper around them.
    qsizetype at = content.indexOf("</aracBilgileriInput>") + qsizetype(strlen("</aracBilgileriInput>"));
    // The cursor moves from each load's start to just past its closing tag. Searching from the
    // cursor skips the closing tags of earlier loads.
    for (int i = 0; i < loads; ++i) {
        const QByteArray expected =
            "<yukBilgileriListInput><firmaYukNo>" + QByteArray::number(i + 1) + "</firmaYukNo>";
        QCOMPARE(content.mid(at, expected.size()), expected);
        at = content.indexOf("</yukBilgileriListInput>", at) + qsizetype(strlen("</yukBilgileriListInput>"));
    }
    // Reaching exactly the content's end shows that nothing is written after the last load.
    QCOMPARE(at, content.size());
}

// servisTest carries only its message, with no wsuser element, and its SOAPAction header is an
// empty quoted string.
void BindingTest::writesServisTestWithoutCredentials()
{
    const QString message = QStringLiteral("Deneme...");
    const QByteArray body = writeRequest(Operation::servisTest, {arg(message)}).body;
    QCOMPARE(operationContent(body, "servisTest"), QByteArray("<testMsj>Deneme...</testMsj>"));
    QCOMPARE(soapActionHeader(Operation::servisTest), QByteArray("\"\""));
}

void BindingTest::writesGoldenServisTestRequest()
{
    const QString message = QStringLiteral("Deneme...");
    compareWithGolden(writeRequest(Operation::servisTest, {arg(message)}).body,
                      QStringLiteral("servisTest.xml"));
}

// The second load changes its unit and gives values to unNumarasi and tehlikeliMaddeTasimaSekli,
// which the first load sets as empty. The golden file therefore holds both an empty set element
// and a filled one.
void BindingTest::writesGoldenNewNotificationRequestWithTwoLoads()
{
    const korvaYtsUser user{QStringLiteral("demo"), QStringLiteral("demo123")};
    wsKorvaEsyaYukBilgileriInput second = load(QStringLiteral("Y-2"));
    second.yukBirimi = QStringLiteral("LT");
    second.unNumarasi = QStringLiteral("1203");
    second.tehlikeliMaddeTasimaSekli = QStringLiteral("T");
    const std::vector<wsKorvaEsyaYukBilgileriInput> loads{load(QStringLiteral("Y-1")), second};
    compareWithGolden(
        writeRequest(Operation::yeniYukKaydiBildir, {arg(user), arg(vehicle()), arg(loads)}).body,
        QStringLiteral("yeniYukKaydiBildir.xml"));
    QCOMPARE(soapActionHeader(Operation::yeniYukKaydiBildir),
             QByteArray("\"http://esya.korva.gov.tr/korvaesya/yeniYukKaydiBildir\""));
}

// The user name and the plate are both the same text as the password element's name. Masking
// therefore has to go by element, not by matching text. The password also needs escaping, and in
// the masked copy it becomes eight stars.
void BindingTest::masksOnlyThePasswordForTheLog()
{
    const korvaYtsUser user{QStringLiteral("sifre"), QStringLiteral("çok<gizli>")};
    const QString plate = QStringLiteral("sifre");
    const WrittenRequest request = writeRequest(Operation::aracMuayeneSorgula, {arg(user), arg(plate)});
    QCOMPARE(operationContent(request.body, "aracMuayeneSorgula"),
             QByteArray("<wsuser><kullaniciAdi>sifre</kullaniciAdi><sifre>çok&lt;gizli&gt;</sifre></wsuser>"
                        "<plaka>sifre</plaka>"));
    QCOMPARE(operationContent(maskedForLog(request), "aracMuayeneSorgula"),
             QByteArray("<wsuser><kullaniciAdi>sifre</kullaniciAdi><sifre>********</sifre></wsuser>"
                        "<plaka>sifre</plaka>"));
}

// The loop reaches every operation only if the enumerators run from zero to yeniYukKaydiBildir
// without gaps. The expected header is built from the name that describe returns, and servisTest
// alone expects the empty quoted string.
void BindingTest::namesEveryOperationAndItsAction()
{
    for (int i = 0; i <= int(Operation::yeniYukKaydiBildir); ++i) {
        const auto &op = describe(Operation(i));
        const QByteArray name(op.name.data(), qsizetype(op.name.size()));
        const QByteArray expected =
            name == "servisTest" ? QByteArray("\"\"") : "\"http://esya.korva.gov.tr/korvaesya/" + name + '"';
        QCOMPARE(soapActionHeader(Operation(i)), expected);
    }
}

// Items keep their reply order rather than being sorted by reference number, so they read 30, 10,
// 20.
void BindingTest::readsListItemsInReplyOrder()
{
    const auto result = read<korvaEsyaWsBildirimListesiSonuc>(reply(
        "yukBildirimiListesiResponse", "<sonucKodu>0</sonucKodu><sonucMesaji>İşlem başarılı</sonucMesaji>"
                                       "<bildirimListesi><durum>AKTIF</durum><korvaBildirimReferansNo>30</"
                                       "korvaBildirimReferansNo></bildirimListesi>"
                                       "<bildirimListesi><durum>IPTAL</durum><korvaBildirimReferansNo>10</"
                                       "korvaBildirimReferansNo></bildirimListesi>"
                                       "<bildirimListesi><durum>AKTIF</durum><korvaBildirimReferansNo>20</"
                                       "korvaBildirimReferansNo></bildirimListesi>"));
    QCOMPARE(result->bildirimListesi.size(), std::size_t(3));
    QCOMPARE(result->bildirimListesi[0].korvaBildirimReferansNo, 30);
    QCOMPARE(result->bildirimListesi[1].durum, QStringLiteral("IPTAL"));
    QCOMPARE(result->bildirimListesi[1].korvaBildirimReferansNo, 10);
    QCOMPARE(result->bildirimListesi[2].korvaBildirimReferansNo, 20);
    QCOMPARE(result->sonucMesaji, QStringLiteral("İşlem başarılı"));
}

// An absent list reads as empty, and an absent sonucMesaji leaves its _Specified flag clear, while
// sonucKodu is still read.
void BindingTest::readsAMissingListAsEmpty()
{
    const auto result = read<korvaEsyaWsBildirimListesiSonuc>(
        reply("yukBildirimiListesiResponse", "<sonucKodu>0</sonucKodu>"));
    QVERIFY(result->bildirimListesi.empty());
    QCOMPARE(result->sonucKodu, 0);
    QVERIFY(!result->sonucMesaji_Specified);
}

// Members may arrive in any order. The unknown ekBilgi is skipped together with its children, so
// its nested plaka1 and durum must neither overwrite nor flag the real fields. Unknown elements
// inside or beside bildirimDetayi are ignored, and the reference number needs 64 bits.
void BindingTest::readsElementsInAnyOrderAndDropsUndeclaredOnesWhole()
{
    const auto result = read<korvaEsyaWsYukBildirimDetayiSonuc>(reply(
        "yukBildirimiDetayiResponse", "<bildirimDetayi>"
                                      "<yuklemeUlkeKodu>TR</yuklemeUlkeKodu>"
                                      "<ekBilgi><plaka1>SAHTE</plaka1><ic><durum>SAHTE</durum></ic></ekBilgi>"
                                      "<plaka1>34ABC123</plaka1>"
                                      "<korvaBildirimReferansNo>987654321012</korvaBildirimReferansNo>"
                                      "<aliciUnvan>Alıcı</aliciUnvan>"
                                      "<yeniAlan/>"
                                      "</bildirimDetayi>"
                                      "<sunucuSurumu>2.1</sunucuSurumu>"
                                      "<sonucMesaji>tamam</sonucMesaji><sonucKodu>0</sonucKodu>"));
    QVERIFY(result->bildirimDetayi);
    QCOMPARE(result->bildirimDetayi->plaka1, QStringLiteral("34ABC123"));
    QCOMPARE(result->bildirimDetayi->yuklemeUlkeKodu, QStringLiteral("TR"));
    QCOMPARE(result->bildirimDetayi->aliciUnvan, QStringLiteral("Alıcı"));
    QCOMPARE(result->bildirimDetayi->korvaBildirimReferansNo, Q_INT64_C(987654321012));
    QVERIFY(!result->bildirimDetayi->durum_Specified);
    QCOMPARE(result->sonucMesaji, QStringLiteral("tamam"));
}

// An item marked xsi:nil still takes its place in the list, with empty members. Later items
// therefore keep their reply positions.
void BindingTest::readsANilItemAsAnItemWithEmptyMembers()
{
    const auto result = read<korvaEsyaParamYukBirimiSonuc>(reply(
        "paramYukBirimiResponse",
        "<sonucKodu>0</sonucKodu>"
        "<paramYukBirimiListesi><aciklama>Kilogram</aciklama><kodu>KG</kodu></paramYukBirimiListesi>"
        "<paramYukBirimiListesi xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\"/>"
        "<paramYukBirimiListesi><aciklama>Litre</aciklama><kodu>LT</kodu></paramYukBirimiListesi>"));
    QCOMPARE(result->paramYukBirimiListesi.size(), std::size_t(3));
    QCOMPARE(result->paramYukBirimiListesi[1].aciklama, QString());
    QCOMPARE(result->paramYukBirimiListesi[1].kodu, QString());
    QCOMPARE(result->paramYukBirimiListesi[2].kodu, QStringLiteral("LT"));
}

// The list is read the same way whether it stands before or after the result code and message.
void BindingTest::readsTheCancellationTypesWhereverTheListStands()
{
    const QByteArray items =
        "<iptalTuruListesi><aciklama>Hatalı giriş</aciklama><kodu>1</kodu></iptalTuruListesi>"
        "<iptalTuruListesi><aciklama>Sefer iptal</aciklama><kodu>2</kodu></iptalTuruListesi>";
    const QByteArray codes = "<sonucKodu>0</sonucKodu><sonucMesaji>tamam</sonucMesaji>";
    for (const QByteArray &content : {items + codes, codes + items}) {
        const auto result = read<korvaEsyaParamIptalTuruSonuc>(reply("iptalTurleriResponse", content));
        QCOMPARE(result->iptalTuruListesi.size(), std::size_t(2));
        QCOMPARE(result->iptalTuruListesi[0].aciklama, QStringLiteral("Hatalı giriş"));
        QCOMPARE(result->iptalTuruListesi[1].kodu, QStringLiteral("2"));
        QCOMPARE(result->sonucMesaji, QStringLiteral("tamam"));
    }
}

// Repeated text elements become a QStringList, even with sonucKodu between them. Entities are
// decoded and an empty element becomes an empty string. unetNo takes the full range of qint64.
void BindingTest::readsTextListsAndLongs()
{
    const auto result = read<korvaMesSorguSonuc>(
        reply("meslekiYeterlilikSorgulaResponse",
              "<belgeListesi>SRC-2 Uluslararası</belgeListesi><sonucKodu>0</sonucKodu>"
              "<belgeListesi>SRC-4 &amp; ADR</belgeListesi><belgeListesi/>"));
    QCOMPARE(result->belgeListesi, QStringList({"SRC-2 Uluslararası", "SRC-4 & ADR", ""}));

    const auto firm = read<korvaFirmaSonuc>(
        reply("yetkiBelgesiKontrolResponse",
              "<sonucKodu>0</sonucKodu><unetNo>9223372036854775807</unetNo><belgeNo>K1-123</belgeNo>"
              "<belgeGecerlilikTarihi>1/2/2025</belgeGecerlilikTarihi>"));
    QCOMPARE(firm->unetNo, std::numeric_limits<qint64>::max());
    QCOMPARE(firm->belgeNo, QStringLiteral("K1-123"));
}

// After the header, char(i * 7) runs through every byte value, since 7 and 256 share no factor.
// The base64 is then broken with CRLF after every 76 characters, and the reader must skip those
// breaks when decoding.
void BindingTest::decodesThePdfBytes()
{
    QByteArray pdf("%PDF-1.4\n");
    for (int i = 0; i < 1000; ++i)
        pdf.append(char(i * 7));
    QByteArray base64 = pdf.toBase64();
    for (qsizetype at = 76; at < base64.size(); at += 78)
        base64.insert(at, "\r\n"); // line-wrapped, as some servers send it
    const auto result = read<korvaGenelPdfSonuc>(
        reply("yukBildirimRaporuResponse", "<sonucKodu>0</sonucKodu><sonucPdf>" + base64 + "</sonucPdf>"));
    QCOMPARE(result->sonucPdf, pdf);
    QVERIFY(result->sonucPdf_Specified);

    // Text in pieces around a comment is decoded whole as well.
    const auto pieces = read<korvaGenelPdfSonuc>(
        reply("yukBildirimRaporuResponse", "<sonucKodu>0</sonucKodu><sonucPdf>" + base64.left(40) +
                                               "<!-- ara -->" + base64.mid(40) + "</sonucPdf>"));
    QCOMPARE(pieces->sonucPdf, pdf);
}

// The 300000 bytes make a large base64 body. The test checks that the decoded PDF lies inside the
// memory that held the reply, and that the body is left empty, meaning the reader takes over the
// buffer rather than copying into a new one.
void BindingTest::handsThePdfOnInTheRepliesOwnBuffer()
{
    QByteArray pdf(300000, Qt::Uninitialized);
    for (qsizetype i = 0; i < pdf.size(); ++i)
        pdf[i] = char(i * 31 + i / 251);
    QByteArray body =
        reply("yukBildirimRaporuResponse", "<sonucKodu>0</sonucKodu><sonucPdf>" + pdf.toBase64() +
                                               "</sonucPdf><sonucMesaji>tamam</sonucMesaji>");
    // The pointer and size are taken before reading, because reading empties body.
    const char *buffer = body.constData();
    const qsizetype replySize = body.size();
    const auto result = readReply<korvaGenelPdfSonuc>(body);
    QCOMPARE(result->sonucPdf, pdf);
    QCOMPARE(result->sonucMesaji, QStringLiteral("tamam"));
    // No second copy: the bytes lie inside the block that held the reply.
    QVERIFY(result->sonucPdf.constData() >= buffer && result->sonucPdf.constData() < buffer + replySize);
    QVERIFY(body.isEmpty());
}

// Each row gives an operation, the return element its reply carries, and the element the failure
// message must name. The cases are a nil return, a missing or nil sonucKodu, and, with success
// code 0, a missing field that the operation needs on success.
void BindingTest::failsWhenTheReplyLacksWhatItsOperationReads_data()
{
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<QByteArray>("returnElement");
    QTest::addColumn<QString>("element");
    const QByteArray nil =
        "<return xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\"/>";
    QTest::newRow("nil result of a cancellation") << QByteArray("yukBildirimiIptalEt") << nil << "sonucKodu";
    QTest::newRow("nil result of a list") << QByteArray("iptalTurleri") << nil << "sonucKodu";
    QTest::newRow("nil result of an inspection") << QByteArray("aracMuayeneSorgula") << nil << "sonucKodu";
    QTest::newRow("no result code") << QByteArray("yukBildirimiIptalEt")
                                    << QByteArray("<return><sonucMesaji>tamam</sonucMesaji></return>")
                                    << "sonucKodu";
    QTest::newRow("nil result code")
        << QByteArray("yukBildirimiIptalEt")
        << QByteArray("<return><sonucKodu xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xsi:nil=\"1\"/></return>")
        << "sonucKodu";
    QTest::newRow("report without its PDF")
        << QByteArray("yukBildirimRaporu") << QByteArray("<return><sonucKodu>0</sonucKodu></return>")
        << "sonucPdf";
    QTest::newRow("report with a nil PDF")
        << QByteArray("yukBildirimRaporu")
        << QByteArray("<return><sonucKodu>0</sonucKodu><sonucPdf "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xsi:nil=\"true\"/></return>")
        << "sonucPdf";
    QTest::newRow("inspection without its date")
        << QByteArray("aracMuayeneSorgula") << QByteArray("<return><sonucKodu>0</sonucKodu></return>")
        << "muayeneGecerlilikTarihi";
    QTest::newRow("authorisation without its date")
        << QByteArray("yetkiBelgesiKontrol")
        << QByteArray("<return><sonucKodu>0</sonucKodu><belgeNo>K1</belgeNo></return>")
        << "belgeGecerlilikTarihi";
    // Inside a list item, the missing element is named by its path from the item.
    QTest::newRow("a load's result without its code")
        << QByteArray("yeniYukKaydiBildir")
        << QByteArray("<return><sonucKodu>0</sonucKodu><korvaEsyaSonuc><sira>1</sira><sonucKodu>0</"
                      "sonucKodu></korvaEsyaSonuc>"
                      "<korvaEsyaSonuc><sira>2</sira></korvaEsyaSonuc></return>")
        << "korvaEsyaSonuc/sonucKodu";
    QTest::newRow("a load's result without its position")
        << QByteArray("yeniYukKaydiBildir")
        << QByteArray("<return><sonucKodu>0</sonucKodu><korvaEsyaSonuc><sonucKodu>0</sonucKodu></"
                      "korvaEsyaSonuc></return>")
        << "korvaEsyaSonuc/sira";
}

void BindingTest::failsWhenTheReplyLacksWhatItsOperationReads()
{
    QFETCH(QByteArray, operation);
    QFETCH(QByteArray, returnElement);
    QFETCH(QString, element);
    // The envelope is assembled here rather than through reply, because each row supplies its
    // whole return element, nil ones included.
    const QByteArray body =
        "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:" + operation +
        "Response xmlns:ns2=\"http://esya.korva.gov.tr/\">" + returnElement + "</ns2:" + operation +
        "Response></S:Body></S:Envelope>";
    const std::string name = operation.toStdString();
    using Reader = QString (*)(QByteArray, std::string_view);
    const QHash<QByteArray, Reader> readers{
        {"yukBildirimiIptalEt", &failureReading<korvaGenelIslemSonuc>},
        {"iptalTurleri", &failureReading<korvaEsyaParamIptalTuruSonuc>},
        {"aracMuayeneSorgula", &failureReading<korvaMuayeneSorguSonuc>},
        {"yukBildirimRaporu", &failureReading<korvaGenelPdfSonuc>},
        {"yetkiBelgesiKontrol", &failureReading<korvaFirmaSonuc>},
        {"yeniYukKaydiBildir", &failureReading<korvaEsyaYeniYukKaydiBildirSonuc>},
    };
    // The expected text names both the operation and the missing element in the program's Turkish
    // message.
    QCOMPARE(readers.value(operation)(body, name), QStringLiteral("Servisin '%1' yanıtında '%2' öğesi yok")
                                                       .arg(QString::fromLatin1(operation), element));
}

// With a nonzero sonucKodu, a missing sonucPdf or missing item fields are not errors. The refusal
// is read with its code and message.
void BindingTest::readsARefusalWithoutWhatOnlySuccessCarries()
{
    const auto report = read<korvaGenelPdfSonuc>(reply(
        "yukBildirimRaporuResponse", "<sonucKodu>7</sonucKodu><sonucMesaji>Plaka boş olamaz.</sonucMesaji>"));
    QCOMPARE(report->sonucKodu, 7);
    QCOMPARE(report->sonucMesaji, QStringLiteral("Plaka boş olamaz."));
    // The service's verdict comes first, whatever else its refusal lacks.
    const auto notification = read<korvaEsyaYeniYukKaydiBildirSonuc>(
        reply("yeniYukKaydiBildirResponse",
              "<korvaEsyaSonuc><sira>1</sira></korvaEsyaSonuc><sonucKodu>3</sonucKodu>"));
    QCOMPARE(notification->sonucKodu, 3);
    // A nil item stays an item with empty members.
    const auto nilItem = read<korvaEsyaYeniYukKaydiBildirSonuc>(
        reply("yeniYukKaydiBildirResponse",
              "<sonucKodu>0</sonucKodu><korvaEsyaSonuc "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\"/>"));
    QCOMPARE(nilItem->korvaEsyaSonuc.size(), std::size_t(1));
}

// An element that is present but empty still raises its flag, as the empty sonucMesaji does here.
// Elements absent from an item leave that item's flags clear.
void BindingTest::setsTheFlagOfEveryElementRead()
{
    const auto result = read<korvaEsyaYeniYukKaydiBildirSonuc>(
        reply("yeniYukKaydiBildirResponse",
              "<sonucKodu>0</sonucKodu><sonucMesaji></sonucMesaji>"
              "<korvaEsyaSonuc><sira>1</sira><sonucKodu>0</sonucKodu><korvaBildirimReferansNo>5</"
              "korvaBildirimReferansNo>"
              "</korvaEsyaSonuc>"
              "<korvaEsyaSonuc><sira>2</sira><sonucKodu>12</sonucKodu><sonucMesaji>Plaka hatalı</sonucMesaji>"
              "</korvaEsyaSonuc>"));
    QVERIFY(result->sonucMesaji_Specified);
    QCOMPARE(result->korvaEsyaSonuc.size(), std::size_t(2));
    QVERIFY(result->korvaEsyaSonuc[0].korvaBildirimReferansNo_Specified);
    QVERIFY(!result->korvaEsyaSonuc[0].sonucMesaji_Specified);
    QVERIFY(!result->korvaEsyaSonuc[1].korvaBildirimReferansNo_Specified);
    QCOMPARE(result->korvaEsyaSonuc[1].sonucKodu, 12);
    QCOMPARE(result->korvaEsyaSonuc[1].sonucMesaji, QStringLiteral("Plaka hatalı"));
}

// A SOAP Fault becomes a SoapCallError whose message is exactly the faultstring.
void BindingTest::failsOnAFaultWithItsString()
{
    const QByteArray fault =
        "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
        "<soapenv:Fault><faultcode>soapenv:Server</faultcode>"
        "<faultstring>Yetkisiz erişim</faultstring></soapenv:Fault>"
        "</soapenv:Body></soapenv:Envelope>";
    QCOMPARE(failureReading<korvaGenelIslemSonuc>(fault), QStringLiteral("Yetkisiz erişim"));
}

// Each row needs only a fragment of the failure text. The cases are a response without return, a
// document that is not SOAP, XML that cannot be parsed, an empty body, a non-numeric sonucKodu,
// and documents carrying a DTD, which must fail naming DTD.
void BindingTest::failsOnRepliesThatAreNotUsable_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no return")
        << QByteArray(
               "<S:Envelope "
               "xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:iptalTurleriResponse "
               "xmlns:ns2=\"http://esya.korva.gov.tr/\"/></S:Body></S:Envelope>")
        << "'return'";
    QTest::newRow("not an envelope") << QByteArray("<html><body>Bakımdayız</body></html>") << "SOAP";
    QTest::newRow("not well-formed")
        << QByteArray("<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                      "<S:Body><a></b></S:Body></S:Envelope>")
        << "okunamadı";
    QTest::newRow("empty") << QByteArray() << "okunamadı";
    QTest::newRow("a number that is not one")
        << reply("iptalTurleriResponse", "<sonucKodu>sıfır</sonucKodu>") << "sonucKodu";
    QTest::newRow("entity bomb")
        << QByteArray(
               "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
               "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
               "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
               "<S:Envelope "
               "xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:iptalTurleriResponse "
               "xmlns:ns2=\"http://esya.korva.gov.tr/\"><return><sonucKodu>0</sonucKodu><sonucMesaji>&lol3;</"
               "sonucMesaji>"
               "</return></ns2:iptalTurleriResponse></S:Body></S:Envelope>")
        << "DTD";
    QTest::newRow("external entity")
        << QByteArray(
               "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>"
               "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body/></S:Envelope>")
        << "DTD";
}

void BindingTest::failsOnRepliesThatAreNotUsable()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    // Every row is read as an iptalTurleri reply. Only the failure's wording tells the cases
    // apart.
    const QString failure = failureReading<korvaEsyaParamIptalTuruSonuc>(body);
    QVERIFY2(failure.contains(expected), qPrintable(failure));
}

QTEST_MAIN(BindingTest)
#include "tst_binding.moc"
