// korva-sim on the wire: raw SOAP requests to the in-process simulator, so that every answer is
// seen as the client would receive it (status, headers, envelope).

#include "SimulatorFixture.h"
#include "korva-sim/ReportPdf.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cstring>
#include <optional>

#include <pugixml.hpp>

namespace {

// Target namespace used for the operation element, as the prefix of each SOAPAction, and as the
// expected targetNamespace of the served WSDL.
const QByteArray Namespace = "http://esya.korva.gov.tr/";

// Everything a client gets back from one HTTP exchange. If the body is not XML, load_buffer leaves
// document empty, so find returns a null node, text is empty and code() is -1.
struct WireReply {
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    pugi::xml_document document;

    // Header names are matched case-insensitively, as HTTP allows any case. An absent header gives
    // an empty QByteArray.
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
    // The first element of that local name anywhere in the reply.
    pugi::xml_node find(const char *localName) const
    {
        return document.find_node([localName](pugi::xml_node n) {
            const char *name = n.name();
            const char *colon = std::strchr(name, ':');
            return n.type() == pugi::node_element && std::strcmp(colon ? colon + 1 : name, localName) == 0;
        });
    }
    QString text(const char *localName) const { return QString::fromUtf8(find(localName).text().get()); }
    // Reads sonucKodu under the first return element. If either is absent the result is -1, so
    // QCOMPARE(code(), 0) and code() > 0 both fail on a reply without a result.
    int code() const { return find("return").child("sonucKodu").text().as_int(-1); }
    QString message() const { return QString::fromUtf8(find("return").child("sonucMesaji").text().get()); }
};

// By default the simulator's demo account. call puts the same pair into both wsuser and the Basic
// header.
struct Credentials {
    QString user = SimulatorFixture::DemoUser;
    QString password = SimulatorFixture::DemoPassword;
};

// Builds a SOAP 1.1 envelope with the operation bound to prefix k. inner goes in unescaped, so
// tests can place raw XML. ns lets a test put the operation outside Namespace.
QByteArray envelope(const QByteArray &operation, const QByteArray &inner, const QByteArray &ns = Namespace)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><k:" +
           operation + " xmlns:k=\"" + ns + "\">" + inner + "</k:" + operation + "></s:Body></s:Envelope>";
}

// The user name and password are pasted in unescaped. The wsuser element and its children carry no
// prefix, which the "qualified parameter" fault row relies on.
QByteArray wsuser(const Credentials &c = {})
{
    return "<wsuser><kullaniciAdi>" + c.user.toUtf8() + "</kullaniciAdi><sifre>" + c.password.toUtf8() +
           "</sifre></wsuser>";
}

// The value is escaped with toHtmlEscaped, so "&" becomes "&amp;". That is why the
// control-character test swaps its raw bytes in after building the body.
QByteArray element(const QByteArray &name, const QString &value)
{
    return "<" + name + ">" + value.toHtmlEscaped().toUtf8() + "</" + name + ">";
}

// servisTest gets an empty SOAPAction. Every other operation gets Namespace followed by
// "korvaesya/" and its name, the same value the WSDL test expects in soapAction.
QByteArray actionOf(const QByteArray &operation)
{
    return operation == "servisTest" ? QByteArray() : Namespace + "korvaesya/" + operation;
}

// Sends one request synchronously and parses the reply. An empty contentType omits the header, and
// std::nullopt omits Authorization. SOAPAction is always sent in quotes, so an empty action still
// goes out as two quote marks.
WireReply send(const QString &url, const QByteArray &body, const QByteArray &action,
               const std::optional<Credentials> &credentials = Credentials{},
               const QByteArray &contentType = "text/xml; charset=utf-8", const QByteArray &method = "POST")
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    if (!contentType.isEmpty())
        request.setRawHeader("Content-Type", contentType);
    request.setRawHeader("SOAPAction", "\"" + action + "\"");
    if (credentials)
        request.setRawHeader(
            "Authorization",
            "Basic " + (credentials->user + QLatin1Char(':') + credentials->password).toUtf8().toBase64());
    // Only the exact method "GET" uses get, which sends no body. Anything else is posted with
    // body.
    QNetworkReply *reply = method == "GET" ? manager.get(request) : manager.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Spins a local event loop until the reply finishes. There is no timeout, so a server that
    // never answers blocks the test.
    loop.exec();
    WireReply result;
    // A reply with no HTTP response, such as a refused connection, leaves the status attribute
    // empty, and toInt gives 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.headers = reply->rawHeaderPairs();
    // The parse result is not checked. Tests that need XML rely on find returning null nodes when
    // parsing fails.
    result.document.load_buffer(result.body.constData(), size_t(result.body.size()));
    reply->deleteLater();
    return result;
}

// Wraps parameters after a wsuser built from the same credentials sent in the Basic header. The
// usual call therefore passes both login checks.
WireReply call(const SimulatorFixture &sim, const QByteArray &operation, const QByteArray &parameters,
               const Credentials &credentials = {})
{
    return send(sim.url(), envelope(operation, wsuser(credentials) + parameters), actionOf(operation),
                credentials);
}

// pugixml reads what XML 1.0 forbids; Qt's reader does not, so it judges what a strict client sees.
bool isWellFormed(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// The dd/MM/yyyy form the simulator takes for dates and returns in its detail replies.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

using Fields = QList<QPair<QByteArray, QString>>;

// A load that passes every test of a "2" (not dangerous) trip: İstanbul Esenyurt to Ankara Çankaya.
Fields goodLoad()
{
    return {{"firmaYukNo", "Y-1"},
            {"gonderenVergiNo", "3456789012"},
            {"gonderenUnvan", "Ege Tekstil İhracat A.Ş."},
            {"aliciVergiNo", "2345678901"},
            {"aliciUnvan", "Anadolu Gıda Sanayi ve Ticaret Ltd. Şti."},
            {"yuklemeUlkeKodu", "TR"},
            {"yuklemeIlMernisKodu", "34"},
            {"yuklemeIlceMernisKodu", "2053"},
            {"bosaltmaUlkeKodu", "TR"},
            {"bosaltmaIlMernisKodu", "6"},
            {"bosaltmaIlceMernisKodu", "1231"},
            {"yuklemeTarihi", today()},
            {"yuklemeSaati", "10:00"},
            {"bosaltmaTarihi", QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"))},
            {"bosaltmaSaati", "08:30"},
            {"yukCinsId", "2"},
            {"yukDigerAciklama", ""},
            {"yukBirimi", "TON"},
            {"yukMiktari", "12.5"},
            {"tasimaBedeli", "1500"},
            {"unNumarasi", ""},
            {"tehlikeliMaddeTasimaSekli", ""}};
}

// Replaces the value of every field with that name and keeps their order. A name not in the list
// changes nothing rather than adding a field.
Fields with(Fields fields, const QByteArray &name, const QString &value)
{
    for (auto &field : fields)
        if (field.first == name)
            field.second = value;
    return fields;
}

Fields goodTrip()
{
    return {{"plaka1", "34ABC123"}, {"plaka2", ""},          {"sofor1TcNo", "34567891238"},
            {"sofor2TcNo", ""},     {"tasimaTuruKodu", "2"}, {"firmaSeferNo", "S-42"}};
}

// Writes the fields as child elements in list order, each value escaped by element.
QByteArray structure(const QByteArray &name, const Fields &fields)
{
    QByteArray xml = "<" + name + ">";
    for (const auto &[element_, value] : fields)
        xml += element(element_, value);
    return xml + "</" + name + ">";
}

// One trip structure followed by one yukBilgileriListInput per load, in the order given. Result
// items are matched to that order through sira.
QByteArray notification(const Fields &trip, const QList<Fields> &loads)
{
    QByteArray xml = structure("aracBilgileriInput", trip);
    for (const Fields &load : loads)
        xml += structure("yukBilgileriListInput", load);
    return xml;
}

// One number per result item, in reply order. A refused load has no reference element, and
// as_llong turns that into 0.
QList<qint64> referenceNumbers(const WireReply &reply)
{
    QList<qint64> numbers;
    for (pugi::xml_node n : reply.find("return").children("korvaEsyaSonuc"))
        numbers << n.child("korvaBildirimReferansNo").text().as_llong();
    return numbers;
}

} // namespace

// init runs before every test function and data row and builds a fresh simulator. That is why the
// first accepted load in each test is numbered 4300000001.
class tst_KorvaSim : public QObject {
    Q_OBJECT
private slots:
    void init();
    void answersServisTestWithItsText();
    void acceptsGoodLoadsAndRefusesTheBadOneInRequestOrder();
    void refusesATripAsAWhole_data();
    void refusesATripAsAWhole();
    void refusesALoadWithItsOwnCodeAndMessage_data();
    void refusesALoadWithItsOwnCodeAndMessage();
    void acceptsADangerousLoadWithUnNumberAndMode();
    void checksDistrictsAgainstTheNationalRegister_data();
    void checksDistrictsAgainstTheNationalRegister();
    void storesNothingOfACallWhoseStoreFails();
    void refusesControlCharactersNamingTheElement_data();
    void refusesControlCharactersNamingTheElement();
    void echoesTheCharactersXmlAllows_data();
    void echoesTheCharactersXmlAllows();
    void answersAnOversizedHeaderWith431_data();
    void answersAnOversizedHeaderWith431();
    void listsThePlatesNotificationsOfThatDay();
    void detailNamesPlacesAndUsesReplyFormats();
    void cancelsOnceThenRefuses();
    void refusesCancellationOfUnknownNumberOrType();
    void refusesUpdate();
    void answersReferenceLists();
    void answersRegistryChecksAndRefusesUnknownEntries();
    void asksForBasicCredentialsWithTheRealm_data();
    void asksForBasicCredentialsWithTheRealm();
    void refusesWsuserOfAnotherAccount();
    void faultsOnRequestsItCannotRead_data();
    void faultsOnRequestsItCannotRead();
    void faultsOnOversizedBody();
    void keepsTheTwoPathsApart();
    void keepsNotificationsInTheDataFileAcrossRuns();
    void reportIsAPdfOfThatDaysNotifications();
    void reportBreaksLongListsIntoPages();
    void servesAWsdlNamingEachOperation();
    void answersUnknownPathWith404();
    void logsOneLinePerCall();
    void runsAsAProgramThatPrintsItsAddressAndOneLinePerCall();

private:
    std::unique_ptr<SimulatorFixture> sim_;
    // Sends yeniYukKaydiBildir to this test's own simulator, with the demo credentials unless
    // others are given.
    WireReply sendTrip(const Fields &trip, const QList<Fields> &loads, const Credentials &credentials = {});
};

void tst_KorvaSim::init()
{
    // The previous test's simulator is destroyed here, when sim_ takes the new one.
    sim_ = std::make_unique<SimulatorFixture>();
    QVERIFY2(sim_->isValid(), qPrintable(sim_->errorText()));
}

WireReply tst_KorvaSim::sendTrip(const Fields &trip, const QList<Fields> &loads,
                                 const Credentials &credentials)
{
    return call(*sim_, "yeniYukKaydiBildir", notification(trip, loads), credentials);
}

void tst_KorvaSim::answersServisTestWithItsText()
{
    // servisTest is sent with an empty SOAPAction and the default credentials, and the test
    // message must come back unchanged in return.
    const WireReply reply = send(sim_->url(), envelope("servisTest", element("testMsj", "Deneme...")), "");
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
    QCOMPARE(reply.text("return"), QStringLiteral("Deneme..."));
    QVERIFY(reply.find("servisTestResponse"));
}

void tst_KorvaSim::acceptsGoodLoadsAndRefusesTheBadOneInRequestOrder()
{
    // The middle load uses a unit the other transport type owns, so only it is refused. The call's
    // own result code stays 0.
    const WireReply reply =
        sendTrip(goodTrip(), {goodLoad(), with(goodLoad(), "yukBirimi", "MG"), goodLoad()});
    QVERIFY2(reply.status == 200, reply.body.constData());
    QCOMPARE(reply.code(), 0);
    QVERIFY(!reply.message().isEmpty());
    const auto results = reply.find("return").children("korvaEsyaSonuc");
    QList<pugi::xml_node> items(results.begin(), results.end());
    QCOMPARE(items.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(items[i].child("sira").text().as_int(), i + 1);
    QCOMPARE(items[0].child("sonucKodu").text().as_int(-1), 0);
    QCOMPARE(items[0].child("korvaBildirimReferansNo").text().as_llong(), 4300000001LL);
    // The refused load takes no reference number, so the third load gets 4300000002. Numbering
    // skips refused loads instead of leaving a gap.
    QVERIFY(items[1].child("sonucKodu").text().as_int() != 0);
    QVERIFY(
        QString::fromUtf8(items[1].child("sonucMesaji").text().get()).contains(QStringLiteral("Yük birimi")));
    QVERIFY(!items[1].child("korvaBildirimReferansNo"));
    QCOMPARE(items[2].child("sonucKodu").text().as_int(-1), 0);
    QCOMPARE(items[2].child("korvaBildirimReferansNo").text().as_llong(), 4300000002LL);
    // Only the two accepted loads are stored, and a new notification starts with the status Aktif.
    QCOMPARE(sim_->notifications().size(), 2);
    QCOMPARE(sim_->notifications().first().fields.value("durum"), QStringLiteral("Aktif"));
}

void tst_KorvaSim::refusesATripAsAWhole_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("loads");
    QTest::newRow("empty plate") << QByteArray("plaka1") << QString() << 1;
    QTest::newRow("unknown transport type") << QByteArray("tasimaTuruKodu") << QStringLiteral("3") << 1;
    QTest::newRow("identity number failing its checksum")
        << QByteArray("sofor1TcNo") << QStringLiteral("34567891239") << 1;
    QTest::newRow("no driver") << QByteArray("sofor1TcNo") << QString() << 1;
    // This row changes a harmless trip field and sends zero loads, so the empty load list alone
    // makes the refusal.
    QTest::newRow("no load") << QByteArray("firmaSeferNo") << QStringLiteral("S-1") << 0;
}

void tst_KorvaSim::refusesATripAsAWhole()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, value);
    QFETCH(int, loads);
    // QList<Fields>(loads, goodLoad()) makes that many copies of the good load, zero for the "no
    // load" row.
    const WireReply reply = sendTrip(with(goodTrip(), element, value), QList<Fields>(loads, goodLoad()));
    QCOMPARE(reply.status, 200);
    // A whole-trip refusal shows as a positive top-level code with no per-load results, and
    // nothing is stored.
    QVERIFY(reply.code() > 0);
    QVERIFY(!reply.message().isEmpty());
    QVERIFY(!reply.find("korvaEsyaSonuc"));
    QVERIFY(sim_->notifications().isEmpty());
}

void tst_KorvaSim::refusesALoadWithItsOwnCodeAndMessage_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("messagePart");
    // Each row breaks one load field. The messagePart column is the wording the per-load message
    // must contain.
    QTest::newRow("date not dd/mm/yyyy")
        << QByteArray("yuklemeTarihi") << QStringLiteral("2026-12-11") << QStringLiteral("Yükleme tarihi");
    QTest::newRow("date that does not exist")
        << QByteArray("yuklemeTarihi") << QStringLiteral("31/02/2026") << QStringLiteral("Yükleme tarihi");
    QTest::newRow("time without leading zero")
        << QByteArray("yuklemeSaati") << QStringLiteral("9:05") << QStringLiteral("Yükleme saati");
    QTest::newRow("hour 24") << QByteArray("bosaltmaSaati") << QStringLiteral("24:00")
                             << QStringLiteral("Boşaltma saati");
    QTest::newRow("unit of the other transport type")
        << QByteArray("yukBirimi") << QStringLiteral("MG") << QStringLiteral("Yük birimi");
    QTest::newRow("unknown goods type")
        << QByteArray("yukCinsId") << QStringLiteral("101") << QStringLiteral("Yük cinsi");
    QTest::newRow("other goods without description")
        << QByteArray("yukCinsId") << QStringLiteral("99") << QStringLiteral("açıklaması");
    QTest::newRow("unknown country") << QByteArray("bosaltmaUlkeKodu") << QStringLiteral("XX")
                                     << QStringLiteral("Boşaltma ülke");
    QTest::newRow("district of another province")
        << QByteArray("yuklemeIlceMernisKodu") << QStringLiteral("1231") << QStringLiteral("ilçe");
    QTest::newRow("decimal comma in quantity")
        << QByteArray("yukMiktari") << QStringLiteral("12,5") << QStringLiteral("Yük miktarı");
    QTest::newRow("grouped price") << QByteArray("tasimaBedeli") << QStringLiteral("1,500")
                                   << QStringLiteral("Taşıma bedeli");
    QTest::newRow("five decimals in price")
        << QByteArray("tasimaBedeli") << QStringLiteral("1.23456") << QStringLiteral("Taşıma bedeli");
    QTest::newRow("empty sender") << QByteArray("gonderenUnvan") << QString() << QStringLiteral("Gönderen");
}

void tst_KorvaSim::refusesALoadWithItsOwnCodeAndMessage()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, value);
    QFETCH(QString, messagePart);
    const WireReply reply = sendTrip(goodTrip(), {with(goodLoad(), element, value)});
    // A load-level refusal still leaves the call's own code at 0. The refusal sits in the load's
    // own result item.
    QCOMPARE(reply.code(), 0);
    const pugi::xml_node result = reply.find("korvaEsyaSonuc");
    QVERIFY(result.child("sonucKodu").text().as_int() > 0);
    const QString message = QString::fromUtf8(result.child("sonucMesaji").text().get());
    QVERIFY2(message.contains(messagePart), qPrintable(message));
    QVERIFY(!result.child("korvaBildirimReferansNo"));
    QVERIFY(sim_->notifications().isEmpty());
}

void tst_KorvaSim::acceptsADangerousLoadWithUnNumberAndMode()
{
    // A dangerous trip (transport type 1) with goods type 103 in litres. The second load drops the
    // UN number and the third sets transport mode 7. Only the first is accepted, and the others
    // are refused with messages about the missing or wrong field.
    const Fields trip = with(goodTrip(), "tasimaTuruKodu", "1");
    const Fields load =
        with(with(with(with(goodLoad(), "yukCinsId", "103"), "yukBirimi", "L"), "unNumarasi", "1203"),
             "tehlikeliMaddeTasimaSekli", "3");
    WireReply reply =
        sendTrip(trip, {load, with(load, "unNumarasi", ""), with(load, "tehlikeliMaddeTasimaSekli", "7")});
    const auto results = reply.find("return").children("korvaEsyaSonuc");
    QList<pugi::xml_node> items(results.begin(), results.end());
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].child("sonucKodu").text().as_int(-1), 0);
    QVERIFY(QString::fromUtf8(items[1].child("sonucMesaji").text().get())
                .contains(QStringLiteral("UN numarası")));
    QVERIFY(QString::fromUtf8(items[2].child("sonucMesaji").text().get())
                .contains(QStringLiteral("taşıma şekli")));
}

void tst_KorvaSim::checksDistrictsAgainstTheNationalRegister_data()
{
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("districtName"); // empty: refused
    // What the report shows of the name: its font writes Turkish letters in bytes of its own.
    QTest::addColumn<QByteArray>("nameInPdf");
    QTest::newRow("Adalar in İstanbul")
        << QStringLiteral("34") << QStringLiteral("1103") << QStringLiteral("Adalar") << QByteArray("Adalar");
    QTest::newRow("Çankaya in Ankara")
        << QStringLiteral("6") << QStringLiteral("1231") << QStringLiteral("Çankaya") << QByteArray("ankaya");
    // A leading zero on the province code is accepted and gives the same district as "6".
    QTest::newRow("province with a leading zero") << QStringLiteral("06") << QStringLiteral("1231")
                                                  << QStringLiteral("Çankaya") << QByteArray("ankaya");
    QTest::newRow("Çankaya's code in İstanbul")
        << QStringLiteral("34") << QStringLiteral("1231") << QString() << QByteArray();
    QTest::newRow("code the register does not hold")
        << QStringLiteral("34") << QStringLiteral("9999") << QString() << QByteArray();
    QTest::newRow("province code and a sequence")
        << QStringLiteral("34") << QStringLiteral("3418") << QString() << QByteArray();
    QTest::newRow("province 82") << QStringLiteral("82") << QStringLiteral("1103") << QString()
                                 << QByteArray();
}

void tst_KorvaSim::checksDistrictsAgainstTheNationalRegister()
{
    QFETCH(QString, province);
    QFETCH(QString, district);
    QFETCH(QString, districtName);
    QFETCH(QByteArray, nameInPdf);
    const Fields load =
        with(with(goodLoad(), "yuklemeIlMernisKodu", province), "yuklemeIlceMernisKodu", district);
    const WireReply reply = sendTrip(goodTrip(), {load});
    QCOMPARE(reply.code(), 0);
    const pugi::xml_node result = reply.find("korvaEsyaSonuc");
    // Rows with an empty name expect the load refused with a message about the loading place, and
    // nothing stored.
    if (districtName.isEmpty()) {
        QVERIFY(result.child("sonucKodu").text().as_int() > 0);
        QVERIFY(QString::fromUtf8(result.child("sonucMesaji").text().get())
                    .contains(QStringLiteral("Yükleme il")));
        QVERIFY(sim_->notifications().isEmpty());
        return;
    }
    QCOMPARE(result.child("sonucKodu").text().as_int(-1), 0);
    const qint64 number = result.child("korvaBildirimReferansNo").text().as_llong();
    const WireReply detail =
        call(*sim_, "yukBildirimiDetayi", element("bildirimId", QString::number(number)));
    // The detail reply names the district and echoes the code that was sent.
    QCOMPARE(detail.text("yuklemeIlceAdi"), districtName);
    QCOMPARE(detail.text("yuklemeIlceMernisKodu"), district);
    const WireReply report =
        call(*sim_, "yukBildirimRaporu",
             element("plaka", "34ABC123") + element("sorgulamaTarihi", today()) +
                 element("sorgulamaSaati", QTime::currentTime().toString(QStringLiteral("HH:mm"))));
    // The report's PDF arrives base64-encoded in sonucPdf and must contain the district name in
    // the font's bytes.
    QVERIFY(QByteArray::fromBase64(report.find("sonucPdf").text().get()).contains(nameInPdf));
}

void tst_KorvaSim::storesNothingOfACallWhoseStoreFails()
{
    // The simulator must be built before the trigger is added, so that its data file and the
    // BILDIRIMLER table already exist.
    QTemporaryDir dir;
    SimulatorFixture::Options options;
    options.dataFile = dir.filePath(QStringLiteral("sim.sqlite"));
    SimulatorFixture sim(options);
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    {
        // The store fails on the third load, as a full disk would half-way through the call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trigger"));
        db.setDatabaseName(options.dataFile);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(QStringLiteral(
                     "CREATE TRIGGER diskDolu BEFORE INSERT ON BILDIRIMLER "
                     "WHEN NEW.firmaYukNo = 'Y-3' BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")),
                 qPrintable(query.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("trigger"));

    const QList<Fields> loads = {goodLoad(), with(goodLoad(), "firmaYukNo", "Y-2"),
                                 with(goodLoad(), "firmaYukNo", "Y-3"),
                                 with(goodLoad(), "firmaYukNo", "Y-4")};
    // Four loads, with the third one failing in the store. The call answers with a 500 server
    // fault carrying the store's error and stores none of the four, not even the two written
    // before it.
    const WireReply reply = call(sim, "yeniYukKaydiBildir", notification(goodTrip(), loads));
    QCOMPARE(reply.status, 500);
    QCOMPARE(reply.text("faultcode"), QStringLiteral("soap:Server"));
    QVERIFY2(reply.text("faultstring").contains(QStringLiteral("disk dolu")), reply.body.constData());
    QVERIFY(!reply.find("korvaEsyaSonuc"));
    QVERIFY(sim.notifications().isEmpty());

    // Nothing half-done blocks the next call, and nothing of the failed one shows up in it.
    const WireReply next =
        call(sim, "yeniYukKaydiBildir", notification(goodTrip(), {goodLoad(), goodLoad()}));
    QCOMPARE(next.code(), 0);
    // The failed call consumed no numbers, so the next call's loads again get 4300000001 and
    // 4300000002.
    QCOMPARE(referenceNumbers(next), QList<qint64>({4300000001LL, 4300000002LL}));
    QCOMPARE(sim.notifications().size(), 2);
    const WireReply list =
        call(sim, "yukBildirimiListesi", element("plaka", "34ABC123") + element("tarih", today()));
    // The day's list for the plate shows exactly the two loads of the second call.
    QCOMPARE(std::distance(list.find("return").children("bildirimListesi").begin(),
                           list.find("return").children("bildirimListesi").end()),
             2);
}

void tst_KorvaSim::refusesControlCharactersNamingTheElement_data()
{
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<QByteArray>("text"); // raw XML in place of "@@"
    QTest::addColumn<QString>("element");
    // The path the fault must name for the second load's sender field; servisTest rows name
    // servisTest/testMsj.
    const QByteArray load = "yukBilgileriListInput/gonderenUnvan";
    // "@@" is replaced after the body is built, so these raw bytes bypass element's escaping and
    // reach the wire as written.
    QTest::newRow("vertical tab") << QByteArray("yeniYukKaydiBildir") << QByteArray("Ege\x0BTekstil")
                                  << QString::fromLatin1(load);
    QTest::newRow("form feed") << QByteArray("yeniYukKaydiBildir") << QByteArray("Ege\x0C")
                               << QString::fromLatin1(load);
    QTest::newRow("escape") << QByteArray("yeniYukKaydiBildir") << QByteArray("\x1B[31mEge")
                            << QString::fromLatin1(load);
    QTest::newRow("U+0001 in CDATA") << QByteArray("yeniYukKaydiBildir") << QByteArray("<![CDATA[Ege\x01]]>")
                                     << QString::fromLatin1(load);
    QTest::newRow("reference &#11;") << QByteArray("yeniYukKaydiBildir") << QByteArray("Ege&#11;")
                                     << QString::fromLatin1(load);
    QTest::newRow("reference &#x1F;")
        << QByteArray("yeniYukKaydiBildir") << QByteArray("&#x1F;Ege") << QString::fromLatin1(load);
    QTest::newRow("reference &#0;, which would cut the text")
        << QByteArray("yeniYukKaydiBildir") << QByteArray("Ege&#0;Tekstil") << QString::fromLatin1(load);
    // 4294967307 is 2^32 + 11. A reader that keeps only 32 bits gets 11, which is U+000B, so the
    // simulator must refuse it as a control character.
    QTest::newRow("reference past 32 bits, read as U+000B")
        << QByteArray("yeniYukKaydiBildir") << QByteArray("&#4294967307;") << QString::fromLatin1(load);
    // The explicit length 7 keeps the NUL byte, which a plain C string would end at.
    QTest::newRow("raw NUL") << QByteArray("servisTest") << QByteArray("Dene\0me", 7)
                             << QStringLiteral("servisTest/testMsj");
    QTest::newRow("U+0008 in servisTest")
        << QByteArray("servisTest") << QByteArray("&#8;") << QStringLiteral("servisTest/testMsj");
}

void tst_KorvaSim::refusesControlCharactersNamingTheElement()
{
    QFETCH(QByteArray, operation);
    QFETCH(QByteArray, text);
    QFETCH(QString, element);
    // For yeniYukKaydiBildir the bad text sits in the second load's sender field. The first load
    // is good, so the test also shows that a good load is not stored when the call faults.
    QByteArray body =
        operation == "servisTest"
            ? envelope(operation, ::element("testMsj", QStringLiteral("@@")))
            : envelope(operation,
                       wsuser() +
                           notification(goodTrip(), {goodLoad(), with(goodLoad(), "gonderenUnvan", "@@")}));
    body.replace("@@", text);
    const WireReply reply = send(sim_->url(), body, actionOf(operation));
    QCOMPARE(reply.status, 500);
    // The fault that reports the bad character must itself be well-formed. Raw input must not be
    // echoed into it.
    QVERIFY2(isWellFormed(reply.body), reply.body.constData());
    QCOMPARE(reply.text("faultcode"), QStringLiteral("soap:Client"));
    // The fault text starts with the element path, then names the character as a control
    // character.
    QVERIFY2(reply.text("faultstring").startsWith(element + QStringLiteral(" elemanı")),
             qPrintable(reply.text("faultstring")));
    QVERIFY(reply.text("faultstring").contains(QStringLiteral("kontrol karakteri")));
    QVERIFY(sim_->notifications().isEmpty());
}

void tst_KorvaSim::echoesTheCharactersXmlAllows_data()
{
    QTest::addColumn<QByteArray>("text"); // raw XML inside testMsj
    QTest::addColumn<QString>("echoed");
    // Tab and line feed are sent raw and must come back as they were.
    QTest::newRow("tab and line feed") << QByteArray("a\tb\nc") << QStringLiteral("a\tb\nc");
    QTest::newRow("carriage return as a reference") << QByteArray("a&#13;b") << QStringLiteral("a\rb");
    // "&amp;#11;" is the literal text "&#11;", not a reference, so it is echoed as those
    // characters and not refused.
    QTest::newRow("escaped ampersand before #11;") << QByteArray("a&amp;#11;b") << QStringLiteral("a&#11;b");
    // U+007F and the C1 control U+0085 are allowed by XML 1.0, unlike C0 controls other than tab,
    // line feed and carriage return.
    QTest::newRow("delete and a C1 control")
        << QByteArray("a&#127;&#x85;b") << QStringLiteral("a\x7F\u0085b");
    // XML numeric references use a lower-case x. The text is sent escaped, so "&#X0B;" comes back
    // as literal characters.
    QTest::newRow("capital X is no reference") << QByteArray("&amp;#X0B;") << QStringLiteral("&#X0B;");
    QTest::newRow("Turkish letters") << QByteArray("Çığ Şöğüt İ") << QStringLiteral("Çığ Şöğüt İ");
}

void tst_KorvaSim::echoesTheCharactersXmlAllows()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, echoed);
    // The raw text is placed in testMsj without escaping, so the references in the data rows reach
    // the simulator as written.
    const WireReply reply = send(sim_->url(), envelope("servisTest", "<testMsj>" + text + "</testMsj>"), "");
    QCOMPARE(reply.status, 200);
    QVERIFY2(isWellFormed(reply.body), reply.body.constData());
    QCOMPARE(reply.text("return"), echoed);
}

void tst_KorvaSim::answersAnOversizedHeaderWith431_data()
{
    QTest::addColumn<bool>("headerEnds");
    QTest::newRow("header that never ends") << false;
    QTest::newRow("whole header at once") << true;
}

void tst_KorvaSim::answersAnOversizedHeaderWith431()
{
    QFETCH(bool, headerEnds);
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), sim_->port());
    // A header value of 70 KiB is sent over a raw socket, bypassing QNetworkAccessManager. Without
    // the ending added below the header never finishes, and the simulator must refuse before
    // waiting for the rest.
    QByteArray request = "POST /services/g2g/kdgm/test/korvaesya HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Uzun: " +
                         QByteArray(70 * 1024, 'a') + "\r\n";
    if (headerEnds)
        request += "Content-Length: 0\r\n\r\n";
    socket.write(request);
    QByteArray answer;
    // Keeps reading for up to 10 seconds until the status line and headers are complete or the
    // simulator closes the socket.
    QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll()).contains("\r\n\r\n") ||
                                 socket.state() == QAbstractSocket::UnconnectedState,
                             10000);
    QCOMPARE(answer.left(answer.indexOf("\r\n")), QByteArray("HTTP/1.1 431 Request Header Fields Too Large"));
    // The simulator announces that it closes the connection after the 431.
    QVERIFY(answer.contains("\r\nConnection: close\r\n"));
}

void tst_KorvaSim::listsThePlatesNotificationsOfThatDay()
{
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString later = QDate::currentDate().addDays(2).toString(QStringLiteral("dd/MM/yyyy"));
    // Three loads for 34ABC123, the third loading tomorrow, then one load for another plate.
    // Today's list must hold only the first two.
    sendTrip(goodTrip(), {goodLoad(), goodLoad(),
                          with(with(goodLoad(), "yuklemeTarihi", tomorrow), "bosaltmaTarihi", later)});
    sendTrip(with(goodTrip(), "plaka1", "06DEF456"), {goodLoad()});

    const WireReply reply =
        call(*sim_, "yukBildirimiListesi", element("plaka", "34 abc 123") + element("tarih", today()));
    QCOMPARE(reply.code(), 0);
    const auto entries = reply.find("return").children("bildirimListesi");
    QList<pugi::xml_node> items(entries.begin(), entries.end());
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].child("korvaBildirimReferansNo").text().as_llong(), 4300000001LL);
    QCOMPARE(items[1].child("korvaBildirimReferansNo").text().as_llong(), 4300000002LL);
    QCOMPARE(QString::fromUtf8(items[0].child("durum").text().get()), QStringLiteral("Aktif"));

    const WireReply none =
        call(*sim_, "yukBildirimiListesi", element("plaka", "35GHJ789") + element("tarih", today()));
    QCOMPARE(none.code(), 0);
    QVERIFY(!none.find("bildirimListesi"));
    // A date not in dd/MM/yyyy form makes the list call itself fail with a positive code.
    const WireReply badDay =
        call(*sim_, "yukBildirimiListesi", element("plaka", "34ABC123") + element("tarih", "2026-12-11"));
    QVERIFY(badDay.code() > 0);
}

void tst_KorvaSim::detailNamesPlacesAndUsesReplyFormats()
{
    // The quantity is sent as 12.50 and must come back as 12.5. The unloading country is set to
    // DE, whose name the detail must give.
    const Fields load = with(with(goodLoad(), "yukMiktari", "12.50"), "bosaltmaUlkeKodu", "DE");
    const qint64 number = referenceNumbers(sendTrip(goodTrip(), {load})).value(0);
    QVERIFY(number > 0);
    const WireReply reply = call(*sim_, "yukBildirimiDetayi", element("bildirimId", QString::number(number)));
    QCOMPARE(reply.code(), 0);
    const pugi::xml_node detail = reply.find("bildirimDetayi");
    QVERIFY(detail);
    QStringList names;
    for (pugi::xml_node n : detail.children())
        names << QString::fromUtf8(n.name());
    // The detail holds 44 child elements. The test pins their count, the first and last names, and
    // the one at index 20.
    QCOMPARE(names.size(), 44);
    QCOMPARE(names.first(), QStringLiteral("aliciUnvan"));
    // The reply spells it sofor1TCNo, while the request element is sofor1TcNo.
    QCOMPARE(names.at(20), QStringLiteral("sofor1TCNo"));
    QCOMPARE(names.last(), QStringLiteral("yuklemeUlkeKodu"));
    const auto text = [&detail](const char *name) {
        return QString::fromUtf8(detail.child(name).text().get());
    };
    QCOMPARE(text("yuklemeIlAdi"), QStringLiteral("İstanbul"));
    QCOMPARE(text("yuklemeIlceAdi"), QStringLiteral("Esenyurt"));
    QCOMPARE(text("yuklemeUlkeAdi"), QStringLiteral("Türkiye"));
    QCOMPARE(text("bosaltmaUlkeAdi"), QStringLiteral("Almanya"));
    // The reply's element is bosaltmaIlceKodu, while the request's is bosaltmaIlceMernisKodu.
    QCOMPARE(text("bosaltmaIlceKodu"), QStringLiteral("1231"));
    QCOMPARE(text("yukCinsAdi"), QStringLiteral("Tekstil ve Konfeksiyon Ürünleri"));
    QCOMPARE(text("yukBirimiAciklama"), QStringLiteral("Ton"));
    QCOMPARE(text("tasimaTuruAciklama"), QStringLiteral("Tehlikesiz Madde"));
    QCOMPARE(text("sofor1TCNo"), QStringLiteral("34567891238"));
    QCOMPARE(text("yukMiktari"), QStringLiteral("12.5"));
    QCOMPARE(text("tasimaBedeli"), QStringLiteral("1500"));
    QCOMPARE(text("yuklemeTarihi"), today());
    QCOMPARE(text("yuklemeSaati"), QStringLiteral("10:00"));
    QCOMPARE(text("korvaBildirimReferansNo"), QString::number(number));
    // bildirimTarihi is in dd/MM/yyyy HH:mm. It must equal sonGuncellemeTarihi because the
    // notification was never changed.
    QVERIFY(QDateTime::fromString(text("bildirimTarihi"), QStringLiteral("dd/MM/yyyy HH:mm")).isValid());
    QCOMPARE(text("sonGuncellemeTarihi"), text("bildirimTarihi"));
    QCOMPARE(text("durum"), QStringLiteral("Aktif"));

    // A number never issued gives a positive code and no detail element.
    const WireReply unknown = call(*sim_, "yukBildirimiDetayi", element("bildirimId", "4399999999"));
    QVERIFY(unknown.code() > 0);
    QVERIFY(!unknown.find("bildirimDetayi"));
}

void tst_KorvaSim::cancelsOnceThenRefuses()
{
    const qint64 number = referenceNumbers(sendTrip(goodTrip(), {goodLoad()})).value(0);
    // Both cancellation calls send the same parameters, so the second differs only in coming after
    // the first.
    const QByteArray parameters =
        element("bildirimId", QString::number(number)) + element("iptalTurKodu", "2");
    const WireReply first = call(*sim_, "yukBildirimiIptalEt", parameters);
    QCOMPARE(first.code(), 0);

    const WireReply detail =
        call(*sim_, "yukBildirimiDetayi", element("bildirimId", QString::number(number)));
    QCOMPARE(detail.text("iptalTurKodu"), QStringLiteral("2"));
    QCOMPARE(detail.text("iptalAciklama"), QStringLiteral("Hatalı Bildirim"));
    QCOMPARE(detail.text("durum"), QStringLiteral("İptal Edildi"));
    // The cancellation shows both in the detail reply and in the notification the fixture stores;
    // notification(number) gives access to the stored one.
    QCOMPARE(sim_->notification(number)->fields.value("durum"), QStringLiteral("İptal Edildi"));

    // Cancelling the same notification again is refused, with a message saying it was already
    // cancelled.
    const WireReply second = call(*sim_, "yukBildirimiIptalEt", parameters);
    QVERIFY(second.code() > 0);
    QVERIFY(second.message().contains(QStringLiteral("daha önce iptal")));
}

void tst_KorvaSim::refusesCancellationOfUnknownNumberOrType()
{
    // Type 8 is not among the cancellation types listed in answersReferenceLists, so the
    // notification keeps Aktif. Number 12 was never issued.
    const qint64 number = referenceNumbers(sendTrip(goodTrip(), {goodLoad()})).value(0);
    const WireReply unknownType =
        call(*sim_, "yukBildirimiIptalEt",
             element("bildirimId", QString::number(number)) + element("iptalTurKodu", "8"));
    QVERIFY(unknownType.code() > 0);
    QCOMPARE(sim_->notification(number)->fields.value("durum"), QStringLiteral("Aktif"));
    const WireReply unknownNumber =
        call(*sim_, "yukBildirimiIptalEt", element("bildirimId", "12") + element("iptalTurKodu", "1"));
    QVERIFY(unknownNumber.code() > 0);
}

void tst_KorvaSim::refusesUpdate()
{
    // An update is refused inside a normal 200 reply with a positive code, not as a SOAP fault.
    const WireReply reply =
        call(*sim_, "yukBildirimiGuncelle",
             element("bildirimId", "4300000001") + structure("aracBilgileriInput", goodTrip()) +
                 structure("yukBilgileriInput", goodLoad()));
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.code() > 0);
    QVERIFY(reply.message().contains(QStringLiteral("güncelleme")));
}

void tst_KorvaSim::answersReferenceLists()
{
    // Collects the kodu of each named list item under return, in reply order.
    const auto codes = [](const WireReply &reply, const char *member) {
        QStringList list;
        for (pugi::xml_node n : reply.find("return").children(member))
            list << QString::fromUtf8(n.child("kodu").text().get());
        return list;
    };
    const WireReply units = call(*sim_, "paramYukBirimi", element("tasimaTuruKodu", "2"));
    QCOMPARE(units.code(), 0);
    // For transport type 2 the units come back in exactly this order. MG appears only for type 1,
    // and type 5 is refused.
    QCOMPARE(codes(units, "paramYukBirimiListesi"), QStringList({"KG", "TON", "L", "AD", "PK"}));
    QVERIFY(codes(call(*sim_, "paramYukBirimi", element("tasimaTuruKodu", "1")), "paramYukBirimiListesi")
                .contains("MG"));
    QVERIFY(call(*sim_, "paramYukBirimi", element("tasimaTuruKodu", "5")).code() > 0);

    const WireReply goods = call(*sim_, "paramYukTuru", element("tasimaTuruKodu", "2"));
    QCOMPARE(goods.code(), 0);
    const pugi::xml_node first = goods.find("yukTurListesi");
    // The first goods type has id 1 and a name that is not empty.
    QCOMPARE(first.child("id").text().as_llong(), 1LL);
    QVERIFY(!QString::fromUtf8(first.child("adi").text().get()).isEmpty());

    const WireReply modes = call(*sim_, "paramTehlikeliMaddeTasimaSekli", {});
    QCOMPARE(codes(modes, "tehlikeliMaddeTasimaSekliListesi").size(), 4);

    // The cancellation types' list comes before the result code, as that reply type declares.
    const WireReply types = call(*sim_, "iptalTurleri", {});
    // The list must be return's first child, ahead of the result code that code() reads.
    QCOMPARE(QString::fromUtf8(types.find("return").first_child().name()),
             QStringLiteral("iptalTuruListesi"));
    QCOMPARE(codes(types, "iptalTuruListesi"), QStringList({"1", "2", "3", "4", "9"}));
    QCOMPARE(types.code(), 0);
}

void tst_KorvaSim::answersRegistryChecksAndRefusesUnknownEntries()
{
    // A known plate gets a valid inspection date, and the unknown plate 99ZZZ999 is refused.
    const WireReply inspection = call(*sim_, "aracMuayeneSorgula", element("plaka", "34ABC123"));
    QCOMPARE(inspection.code(), 0);
    QVERIFY(QDate::fromString(inspection.text("muayeneGecerlilikTarihi"), QStringLiteral("dd/MM/yyyy"))
                .isValid());
    QVERIFY(call(*sim_, "aracMuayeneSorgula", element("plaka", "99ZZZ999")).code() > 0);

    // One identity number has three competence documents, another has none but still gets code 0,
    // and a third is refused.
    const WireReply competence = call(*sim_, "meslekiYeterlilikSorgula", element("kimlikNo", "10000000146"));
    QCOMPARE(competence.code(), 0);
    QCOMPARE(std::distance(competence.find("return").children("belgeListesi").begin(),
                           competence.find("return").children("belgeListesi").end()),
             3);
    const WireReply none = call(*sim_, "meslekiYeterlilikSorgula", element("kimlikNo", "23456789138"));
    QCOMPARE(none.code(), 0);
    QVERIFY(!none.find("belgeListesi"));
    QVERIFY(call(*sim_, "meslekiYeterlilikSorgula", element("kimlikNo", "11111111110")).code() > 0);

    // A known plate gets a C2 authorisation with a positive unetNo. Two other plates are refused.
    const WireReply authorisation = call(*sim_, "yetkiBelgesiKontrol", element("plaka", "06KRV06"));
    QCOMPARE(authorisation.code(), 0);
    QCOMPARE(authorisation.text("belgeTuru"), QStringLiteral("C2"));
    QVERIFY(authorisation.find("unetNo").text().as_llong() > 0);
    QVERIFY(call(*sim_, "yetkiBelgesiKontrol", element("plaka", "16BRS016")).code() > 0);
    QVERIFY(call(*sim_, "yetkiBelgesiKontrol", element("plaka", "99ZZZ999")).code() > 0);
}

void tst_KorvaSim::asksForBasicCredentialsWithTheRealm_data()
{
    QTest::addColumn<bool>("withCredentials");
    QTest::addColumn<QString>("password");
    // Both rows send a correct demo wsuser in the body, so the 401 comes from the Basic header
    // alone: absent in one row, wrong in the other.
    QTest::newRow("no credentials") << false << QString();
    QTest::newRow("wrong password") << true << QStringLiteral("yanlis");
}

void tst_KorvaSim::asksForBasicCredentialsWithTheRealm()
{
    QFETCH(bool, withCredentials);
    QFETCH(QString, password);
    std::optional<Credentials> credentials;
    if (withCredentials)
        credentials = Credentials{SimulatorFixture::DemoUser, password};
    // An absent or wrong Basic login must get a 401 with the realm header.
    const WireReply reply =
        send(sim_->url(), envelope("iptalTurleri", wsuser()), actionOf("iptalTurleri"), credentials);
    QCOMPARE(reply.status, 401);
    QCOMPARE(reply.header("WWW-Authenticate"), QByteArray("Basic realm=\"KORVA\""));
}

void tst_KorvaSim::refusesWsuserOfAnotherAccount()
{
    SimulatorFixture::Options options;
    options.accounts.insert(QStringLiteral("123456"), QStringLiteral("ikinci"));
    SimulatorFixture sim(options);
    QVERIFY(sim.isValid());
    const Credentials other{QStringLiteral("123456"), QStringLiteral("ikinci")};
    // The second account works when both logins are its own.
    QCOMPARE(call(sim, "iptalTurleri", {}, other).code(), 0);
    // The Basic header passes as the second account, but wsuser names the demo account. That
    // mismatch gives a 200 with a refusal code, not a 401, and no list.
    const WireReply mixed =
        send(sim.url(), envelope("iptalTurleri", wsuser()), actionOf("iptalTurleri"), other);
    QCOMPARE(mixed.status, 200);
    QVERIFY(mixed.code() > 0);
    QVERIFY(!mixed.message().isEmpty());
    QVERIFY(!mixed.find("iptalTuruListesi"));
}

void tst_KorvaSim::faultsOnRequestsItCannotRead_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QByteArray>("contentType");
    // A correct request that the rows below vary in one respect each: body, SOAPAction or content
    // type.
    const QByteArray good = envelope("iptalTurleri", wsuser());
    const QByteArray action = actionOf("iptalTurleri");
    const QByteArray xml = "text/xml; charset=utf-8";
    QTest::newRow("not XML") << QByteArray("merhaba") << action << xml;
    QTest::newRow("not an envelope") << QByteArray("<iptalTurleri xmlns=\"" + Namespace + "\"/>") << action
                                     << xml;
    QTest::newRow("SOAP 1.2 envelope")
        << QByteArray(good).replace("http://schemas.xmlsoap.org/soap/envelope/",
                                    "http://www.w3.org/2003/05/soap-envelope")
        << action << xml;
    QTest::newRow("unknown operation") << envelope("yukSil", wsuser()) << actionOf("yukSil") << xml;
    QTest::newRow("operation outside the namespace")
        << envelope("iptalTurleri", wsuser(), "http://example.org/") << action << xml;
    QTest::newRow("SOAPAction of another operation") << good << actionOf("paramYukTuru") << xml;
    QTest::newRow("empty SOAPAction") << good << QByteArray() << xml;
    QTest::newRow("missing wsuser") << envelope("iptalTurleri", {}) << action << xml;
    // The wsuser element is put in the operation's namespace instead of being left unqualified,
    // and that alone must make the request unreadable.
    QTest::newRow("qualified parameter")
        << envelope("iptalTurleri",
                    "<k:wsuser><kullaniciAdi>999999</kullaniciAdi><sifre>482617demodemo</sifre></k:wsuser>")
        << action << xml;
    // The load keeps only its first five fields, so the required elements after them are absent.
    QTest::newRow("missing required load element")
        << envelope("yeniYukKaydiBildir",
                    wsuser() + structure("aracBilgileriInput", goodTrip()) +
                        structure("yukBilgileriListInput", Fields(goodLoad().mid(0, 5))))
        << actionOf("yeniYukKaydiBildir") << xml;
    QTest::newRow("bildirimId not a number")
        << envelope("yukBildirimiDetayi", wsuser() + element("bildirimId", "abc"))
        << actionOf("yukBildirimiDetayi") << xml;
    QTest::newRow("JSON content type") << good << action << QByteArray("application/json");
}

void tst_KorvaSim::faultsOnRequestsItCannotRead()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, action);
    QFETCH(QByteArray, contentType);
    // Every row sends valid demo credentials, so each 500 comes from the request's content and not
    // from the login.
    const WireReply reply = send(sim_->url(), body, action, Credentials{}, contentType);
    QCOMPARE(reply.status, 500);
    QCOMPARE(reply.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
    QVERIFY(reply.find("Fault"));
    QVERIFY(!reply.text("faultstring").isEmpty());
    QCOMPARE(reply.text("faultcode"), QStringLiteral("soap:Client"));
}

void tst_KorvaSim::faultsOnOversizedBody()
{
    SimulatorFixture::Options options;
    // The body limit is lowered to 16 KiB. Two hundred good loads then make a body well above it,
    // which the next check confirms before sending.
    options.maxRequestBytes = 16 * 1024;
    SimulatorFixture sim(options);
    QVERIFY(sim.isValid());
    QList<Fields> loads(200, goodLoad());
    const QByteArray body = envelope("yeniYukKaydiBildir", wsuser() + notification(goodTrip(), loads));
    QVERIFY(body.size() > options.maxRequestBytes);
    const WireReply reply = send(sim.url(), body, actionOf("yeniYukKaydiBildir"));
    QCOMPARE(reply.status, 500);
    // The oversize fault names the limit, and none of the loads is stored.
    QVERIFY(reply.text("faultstring").contains(QStringLiteral("sınır")));
    QVERIFY(sim.notifications().isEmpty());
    // The connection stays usable for the next call.
    QCOMPARE(call(sim, "iptalTurleri", {}).code(), 0);
}

void tst_KorvaSim::keepsTheTwoPathsApart()
{
    sendTrip(goodTrip(), {goodLoad()});
    const QByteArray list =
        envelope("yukBildirimiListesi", wsuser() + element("plaka", "34ABC123") + element("tarih", today()));
    // Notifications stored through the test address are not visible through liveUrl. The live path
    // answers with code 0 but lists nothing.
    const WireReply live = send(sim_->liveUrl(), list, actionOf("yukBildirimiListesi"));
    QCOMPARE(live.code(), 0);
    QVERIFY(!live.find("bildirimListesi"));
    QVERIFY(send(sim_->url(), list, actionOf("yukBildirimiListesi")).find("bildirimListesi"));
}

void tst_KorvaSim::keepsNotificationsInTheDataFileAcrossRuns()
{
    QTemporaryDir dir;
    SimulatorFixture::Options options;
    // Both simulators use the same data file, so the second one starts from what the first one
    // stored.
    options.dataFile = dir.filePath(QStringLiteral("sim.sqlite"));
    qint64 first = 0;
    {
        // The first simulator is destroyed at the end of this block, before the second opens the
        // file.
        SimulatorFixture sim(options);
        QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
        first = referenceNumbers(call(sim, "yeniYukKaydiBildir", notification(goodTrip(), {goodLoad()})))
                    .value(0);
        QCOMPARE(first, 4300000001LL);
    }
    SimulatorFixture sim(options);
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    const WireReply detail = call(sim, "yukBildirimiDetayi", element("bildirimId", QString::number(first)));
    QCOMPARE(detail.code(), 0);
    QCOMPARE(detail.text("gonderenUnvan"), QStringLiteral("Ege Tekstil İhracat A.Ş."));
    const qint64 second =
        referenceNumbers(call(sim, "yeniYukKaydiBildir", notification(goodTrip(), {goodLoad()}))).value(0);
    // Numbering continues from the stored notifications instead of restarting at 4300000001.
    QCOMPARE(second, first + 1);
}

void tst_KorvaSim::reportIsAPdfOfThatDaysNotifications()
{
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    const QString later = QDate::currentDate().addDays(2).toString(QStringLiteral("dd/MM/yyyy"));
    const QList<qint64> numbers = referenceNumbers(
        sendTrip(goodTrip(),
                 {goodLoad(), with(with(goodLoad(), "yuklemeTarihi", tomorrow), "bosaltmaTarihi", later)}));
    QCOMPARE(numbers, QList<qint64>({4300000001LL, 4300000002LL}));
    const qint64 otherPlate =
        referenceNumbers(sendTrip(with(goodTrip(), "plaka1", "06DEF456"), {goodLoad()})).value(0);
    // Asks for the report of 34ABC123 for a given day and time, and returns the result code with
    // the decoded PDF. The PDF is empty when sonucPdf is absent.
    const auto report = [this](const QString &day, const QString &time) {
        const WireReply reply = call(*sim_, "yukBildirimRaporu",
                                     element("plaka", "34ABC123") + element("sorgulamaTarihi", day) +
                                         element("sorgulamaSaati", time));
        return std::make_pair(reply.code(), QByteArray::fromBase64(reply.find("sonucPdf").text().get()));
    };

    // Today's notifications of the plate made up to now, whatever day their loads are on.
    const auto [code, pdf] = report(today(), QTime::currentTime().toString(QStringLiteral("HH:mm")));
    QCOMPARE(code, 0);
    QVERIFY(pdf.startsWith("%PDF-1.4"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QVERIFY(pdf.contains(QByteArray::number(numbers[0])));
    QVERIFY(pdf.contains(QByteArray::number(numbers[1])));
    // The other plate's notification is left out of this plate's report.
    QVERIFY(!pdf.contains(QByteArray::number(otherPlate)));
    // "İstanbul" and "Boşaltma" in the font's Turkish encoding: İ is byte 0xDD, ş 0xFE.
    QVERIFY(pdf.contains("\xDDstanbul"));
    QVERIFY(pdf.contains("Bo\xFE"
                         "altma"));

    // Yesterday up to 23:59 lies before today's notifications, so the PDF is still produced but
    // without them.
    const auto [yesterdayCode, yesterday] = report(
        QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("23:59"));
    QCOMPARE(yesterdayCode, 0);
    QVERIFY(yesterday.startsWith("%PDF"));
    QVERIFY(!yesterday.contains(QByteArray::number(numbers[0])));
    // Skipped in the first minute after midnight: a notification made at 00:00 would then fall
    // inside a report asked for at 00:00.
    if (QTime::currentTime() >= QTime(0, 1)) {
        const auto [midnightCode, midnight] = report(today(), QStringLiteral("00:00"));
        QCOMPARE(midnightCode, 0);
        QVERIFY(!midnight.contains(QByteArray::number(numbers[0])));
    }
    // An hour of 25 and a date outside dd/MM/yyyy are both refused with a positive code.
    QVERIFY(report(today(), QStringLiteral("25:00")).first > 0);
    QVERIFY(report(QStringLiteral("2026-12-11"), QStringLiteral("10:00")).first > 0);
}

void tst_KorvaSim::reportBreaksLongListsIntoPages()
{
    QStringList lines(150, QStringLiteral("Satır"));
    lines.prepend(QStringLiteral("Başlık"));
    // Calls textPdf directly, without the simulator. A heading and 150 lines must be spread over
    // three pages.
    const QByteArray pdf = textPdf(lines);
    QVERIFY(pdf.contains("/Count 3"));
    // Every object the cross-reference table names starts where it says.
    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    const QList<QByteArray> rows = pdf.mid(xref).split('\n');
    // The second row of the table is the subsection header "0 N", and N is the number of entries
    // counting object 0.
    const int count = rows.at(1).split(' ').at(1).toInt();
    // 1 + 4 + 2 * 3 = 11: object 0, four other objects, and two objects for each of the three
    // pages.
    QCOMPARE(count, 1 + 4 + 2 * 3);
    for (int i = 1; i < count; ++i) {
        // Object i's entry is row 2 + i, since row 2 is object 0's free entry. Its first ten
        // characters are the byte offset, as the PDF cross-reference format lays out.
        const qsizetype offset = rows.at(2 + i).left(10).toLongLong();
        QVERIFY2(pdf.mid(offset).startsWith(QByteArray::number(i) + " 0 obj"),
                 qPrintable(QString::number(i)));
    }
    QCOMPARE(pdf.mid(pdf.lastIndexOf("startxref\n") + 10).split('\n').first().toLongLong(), xref);
}

void tst_KorvaSim::servesAWsdlNamingEachOperation()
{
    // A bare GET with no body, no content type and no Authorization. The SOAPAction header still
    // goes out as an empty quoted value.
    const WireReply reply = send(sim_->url(), {}, {}, std::nullopt, {}, "GET");
    QCOMPARE(reply.status, 200);
    const pugi::xml_node definitions = reply.document.document_element();
    QCOMPARE(QString::fromUtf8(definitions.name()), QStringLiteral("wsdl:definitions"));
    QCOMPARE(QByteArray(definitions.attribute("targetNamespace").value()), Namespace);
    const QStringList operations = {
        "yukBildirimiDetayi", "yukBildirimiGuncelle", "yukBildirimiIptalEt",
        "yukBildirimRaporu",  "paramYukTuru",         "paramTehlikeliMaddeTasimaSekli",
        "paramYukBirimi",     "iptalTurleri",         "yukBildirimiListesi",
        "servisTest",         "yetkiBelgesiKontrol",  "meslekiYeterlilikSorgula",
        "aracMuayeneSorgula", "yeniYukKaydiBildir"};
    const pugi::xml_node binding = definitions.child("wsdl:binding");
    // The binding declares document style.
    QCOMPARE(QByteArray(binding.child("soap:binding").attribute("style").value()), QByteArray("document"));
    for (const QString &name : operations) {
        const QByteArray op = name.toUtf8();
        QVERIFY2(definitions.child("wsdl:portType")
                     .find_child_by_attribute("wsdl:operation", "name", op.constData()),
                 op.constData());
        const pugi::xml_node bound =
            binding.find_child_by_attribute("wsdl:operation", "name", op.constData());
        // Each bound operation's soapAction equals what actionOf sends, which is empty for
        // servisTest.
        QCOMPARE(QByteArray(bound.child("soap:operation").attribute("soapAction").value()), actionOf(op));
        const pugi::xml_node schema = definitions.child("wsdl:types").child("xsd:schema");
        const pugi::xml_node response =
            schema.find_child_by_attribute("xsd:element", "name", (op + "Response").constData());
        QVERIFY2(response, op.constData());
        // The first element of each response's sequence is named "return", the element that
        // WireReply::code and message read.
        QCOMPARE(QByteArray(response.first_element_by_path("xsd:complexType/xsd:sequence/xsd:element")
                                .attribute("name")
                                .value()),
                 QByteArray("return"));
    }
    // The service address is the simulator's URL less its last five characters. For an address
    // like the one the program test builds, those are the ?wsdl query.
    QVERIFY(definitions.child("wsdl:service")
                .child("wsdl:port")
                .child("soap:address")
                .attribute("location")
                .value() == sim_->url().chopped(5).toStdString());
}

void tst_KorvaSim::answersUnknownPathWith404()
{
    // Only the last path segment changes, so the 404 comes from the unknown path and not from a
    // different host or port.
    QString url = sim_->url();
    url.replace(QStringLiteral("korvaesya"), QStringLiteral("baska"));
    QCOMPARE(send(url, envelope("iptalTurleri", wsuser()), actionOf("iptalTurleri")).status, 404);
}

void tst_KorvaSim::logsOneLinePerCall()
{
    call(*sim_, "iptalTurleri", {});
    call(*sim_, "paramYukBirimi", element("tasimaTuruKodu", "7"));
    const QStringList log = sim_->callLog();
    QCOMPARE(log.size(), 2);
    // Fields are separated by two spaces: a timestamp with milliseconds, the operation, the
    // account name and the result code.
    const QStringList first = log[0].split(QStringLiteral("  "));
    QCOMPARE(first.size(), 4);
    QVERIFY(QDateTime::fromString(first[0], QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).isValid());
    QCOMPARE(first.mid(1), QStringList({"iptalTurleri", "999999", "0"}));
    // The second call is refused, and its positive result code appears as the line's last field.
    QCOMPARE(log[1].split(QStringLiteral("  ")).mid(1), QStringList({"paramYukBirimi", "999999", "20"}));
}

void tst_KorvaSim::runsAsAProgramThatPrintsItsAddressAndOneLinePerCall()
{
    // KORVA_BIN_DIR is given at build time. The test checks that the program was built before
    // starting it.
    const QString program = QStringLiteral(KORVA_BIN_DIR "/korva-sim");
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    QTemporaryDir dir;
    QProcess process;
    // Port 0 lets the system choose a free port, which the program must print on its first output
    // line. The extra account and the data file in dir are passed as options.
    process.start(program, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--account"),
                            QStringLiteral("123456:ikinci"), QStringLiteral("--data"),
                            dir.filePath(QStringLiteral("s.sqlite"))});
    QVERIFY(process.waitForStarted());
    QVERIFY(process.waitForReadyRead(10000));
    const QString first = QString::fromUtf8(process.readLine()).trimmed();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^listening on http://127\\.0\\.0\\.1:(\\d+)$")).match(first);
    QVERIFY2(match.hasMatch(), qPrintable(first));
    // The address is rebuilt from the printed port. The POST goes to the same URL that serves the
    // WSDL, with ?wsdl kept.
    const QString url =
        QStringLiteral("http://127.0.0.1:%1/services/g2g/kdgm/test/korvaesya?wsdl").arg(match.captured(1));
    const Credentials other{QStringLiteral("123456"), QStringLiteral("ikinci")};
    const WireReply reply =
        send(url, envelope("iptalTurleri", wsuser(other)), actionOf("iptalTurleri"), other);
    QCOMPARE(reply.code(), 0);
    // Waits in short steps, up to QTRY_VERIFY's default timeout, for the program's log line about
    // the call.
    QTRY_VERIFY(process.canReadLine() || process.waitForReadyRead(100));
    const QString line = QString::fromUtf8(process.readLine()).trimmed();
    // The line ends with the same fields as the in-process log: operation, the second account's
    // name, and 0.
    QVERIFY2(line.endsWith(QStringLiteral("  iptalTurleri  123456  0")), qPrintable(line));
    // Stops the program and waits up to 10 seconds for it to exit, so it does not outlive the
    // test.
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
}

// QTEST_GUILESS_MAIN gives a QCoreApplication, enough for the network, socket and process work.
QTEST_GUILESS_MAIN(tst_KorvaSim)
#include "tst_korvasim.moc"
