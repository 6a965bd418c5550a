// The contract end to end: the client's own operations (uKorva::WS) against the in-process
// korva-sim over 127.0.0.1, on HTTP and on HTTPS. If the two disagree about the wire, one of
// these fails.

#include "SimulatorFixture.h"
#include "uKorva_WS.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <functional>

using namespace uKorva::WS;

namespace {

// Builds one load that the simulator accepts, for the given day. Each test changes single fields
// of a copy to get its other cases. Loading is at 09:05 on day and unloading at 14:30 on day+1, so
// unloading always comes after loading whatever day is passed.
TYuk goodLoad(const QDate &day)
{
    TYuk load;
    load.FirmaYukNo = QStringLiteral("Y-1");
    load.GonderenVergiNo = QStringLiteral("3456789012");
    load.GonderenUnvan = QStringLiteral("Ege Tekstil İhracat A.Ş.");
    load.AliciVergiNo = QStringLiteral("2345678901");
    load.AliciUnvan = QStringLiteral("Anadolu Gıda Sanayi ve Ticaret Ltd. Şti.");
    load.YuklemeUlkeKodu = QStringLiteral("TR");
    load.YuklemeIlMernisKodu = QStringLiteral("34");
    load.YuklemeIlceMernisKodu = QStringLiteral("2053");
    load.BosaltmaUlkeKodu = QStringLiteral("TR");
    load.BosaltmaIlMernisKodu = QStringLiteral("6");
    load.BosaltmaIlceMernisKodu = QStringLiteral("1231");
    load.YuklemeTarihi = day;
    load.YuklemeSaati = QTime(9, 5);
    load.BosaltmaTarihi = day.addDays(1);
    load.BosaltmaSaati = QTime(14, 30);
    load.YukCinsId = QStringLiteral("2");
    load.YukBirimi = QStringLiteral("TON");
    load.YukMiktari = 12.5;
    // The optional from Amount::fromWire is dereferenced with no check, so the text given here
    // must be one it parses.
    load.TasimaBedeli = *Amount::fromWire(QStringLiteral("1500"));
    return load;
}

// Wraps the loads into one trip with a fixed plate and first driver. The listing and report calls
// later query by the same plate "34ABC123", so they find what was sent here.
TYukBilgisi goodTrip(const QList<TYuk> &loads)
{
    TYukBilgisi trip;
    trip.Plaka1 = QStringLiteral("34ABC123");
    trip.Sofor1TCNo = QStringLiteral("34567891238");
    trip.TasimaTuruKodu = QStringLiteral("2");
    trip.FirmaSeferNo = QStringLiteral("S-42");
    trip.Yukler = loads;
    return trip;
}

} // namespace

// Each test function gets a fresh simulator: init creates it, points the client's globals such as
// URL at it, and cleanup destroys it. No notification carries over from one test to the next.
class tst_KorvaSimClient : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyOperationWorksThroughTheClient_data();
    void everyOperationWorksThroughTheClient();
    void wholeRoadOfTwoLoads();
    void refusedCredentialsFailTheCall();
    void faultOfTheServiceBecomesLastError();
    void delayedAnswerStillArrives();
    void refusalsReachLastErrorUnchanged();

private:
    // Owned by the current test function. It is null between cleanup and the next init.
    std::unique_ptr<SimulatorFixture> sim_;
};

void tst_KorvaSimClient::initTestCase()
{
    // Sets a Turkish default locale, which writes decimals with a comma. If the client formatted
    // wire values through the locale, the checks on stored fields in wholeRoadOfTwoLoads would see
    // it.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The client trusts the certificates of the folder SERTIFIKALAR beside the program.
    const QDir folder(QCoreApplication::applicationDirPath());
    QVERIFY(folder.mkpath(QStringLiteral("SERTIFIKALAR")));
    const QString target = folder.filePath(QStringLiteral("SERTIFIKALAR/korva-test-ca.pem"));
    // Removes any earlier copy first, because QFile::copy does not overwrite an existing file and
    // would then fail.
    QFile::remove(target);
    QVERIFY(QFile::copy(QStringLiteral(KORVA_TEST_DATA_DIR "/certs/ca.pem"), target));
}

void tst_KorvaSimClient::init()
{
    SimulatorFixture::Options options;
    // TLS is chosen from the data tag, because init runs before the test body can QFETCH its
    // column. currentDataTag is null for functions without data, so those all run on plain HTTP;
    // only tags starting with "https" switch TLS on.
    if (QTest::currentDataTag() && QByteArray(QTest::currentDataTag()).startsWith("https"))
        options.tls = SimulatorFixture::Tls::On;
    sim_ = std::make_unique<SimulatorFixture>(options);
    // If the simulator could not start, the fixture's own error text becomes the failure message.
    QVERIFY2(sim_->isValid(), qPrintable(sim_->errorText()));
    // From here on, every uKorva::WS call in the test goes to this simulator.
    sim_->applyToServiceLayer();
}

void tst_KorvaSimClient::cleanup()
{
    // Frees the simulator after each test. A fresh one therefore numbers its first notification
    // 4300000001, as everyOperationWorksThroughTheClient expects.
    sim_.reset();
}

void tst_KorvaSimClient::everyOperationWorksThroughTheClient_data()
{
    // The tls column only checks the URL. The switch to TLS itself happens in init, through the
    // row's tag.
    QTest::addColumn<bool>("tls");
    QTest::newRow("http") << false;
    QTest::newRow("https") << true;
}

void tst_KorvaSimClient::everyOperationWorksThroughTheClient()
{
    QFETCH(bool, tls);
    // Confirms that init read the tag the right way: the "https" row must yield an https URL, and
    // the "http" row must not.
    QCOMPARE(URL.startsWith(QLatin1String("https:")), tls);

    QString reply;
    // Each call returns false on failure, and QVERIFY2 then prints the client's LastError.
    QVERIFY2(ServisTest(QStringLiteral("Deneme..."), reply), qPrintable(LastError));
    QCOMPARE(reply, QStringLiteral("Deneme..."));

    QList<TYukBirimi> types;
    QVERIFY2(IptalTurleri(types), qPrintable(LastError));
    // The counts and codes checked here come from the simulator's fixed tables, not from anything
    // this test sent.
    QCOMPARE(types.size(), 5);
    QCOMPARE(types.first().Kodu, QStringLiteral("1"));

    QList<TYukBirimi> units;
    QVERIFY2(ParamYukBirimi(QStringLiteral("2"), units), qPrintable(LastError));
    QCOMPARE(units.at(1).Kodu, QStringLiteral("TON"));
    QCOMPARE(units.at(1).Aciklama, QStringLiteral("Ton"));

    QList<TYukTuru> goods;
    QVERIFY2(ParamYukTuru(QStringLiteral("1"), goods), qPrintable(LastError));
    QCOMPARE(goods.first().Id, 101);

    QList<TYukBirimi> modes;
    QVERIFY2(ParamTehlikeliMaddeTasimaSekli(modes), qPrintable(LastError));
    QCOMPARE(modes.size(), 4);

    // Uses today's date, so that the listing by plate and date below finds the notification sent
    // just before.
    const QDate today = QDate::currentDate();
    TYukKaydiSonuc sent;
    QVERIFY2(YeniYukKaydiBildir(goodTrip({goodLoad(today)}), sent), qPrintable(LastError));
    QCOMPARE(sent.YukSonuclari.size(), 1);
    const qint64 number = sent.YukSonuclari.first().KorvaBildirimReferansNo;
    // The first reference number a fresh simulator hands out.
    QCOMPARE(number, 4300000001LL);

    QList<TYukBildirimi> list;
    QVERIFY2(YukBirimListesi(QStringLiteral("34ABC123"), today, list), qPrintable(LastError));
    QCOMPARE(list.size(), 1);

    TYukBildirimiDetayi detail;
    QVERIFY2(YukBildirimiDetayi(number, detail), qPrintable(LastError));
    QCOMPARE(detail.KorvaBildirimReferansNo, number);

    QByteArray pdf;
    // Only the leading "%PDF" bytes are checked, not what the report contains.
    QVERIFY2(YukBirimRaporu(QStringLiteral("34ABC123"), today, QTime::currentTime(), pdf),
             qPrintable(LastError));
    QVERIFY(pdf.startsWith("%PDF"));

    QVERIFY2(YukBildirimiIptalEt(number, QStringLiteral("1")), qPrintable(LastError));

    QDate inspection;
    QVERIFY2(AracMuayeneSorgula(QStringLiteral("34ABC123"), inspection), qPrintable(LastError));
    // The vehicle, competence and authorisation queries answer from fixed simulator records,
    // independent of the trip sent above.
    QCOMPARE(inspection, QDate(2027, 8, 15));

    QStringList certificates;
    QVERIFY2(MeslekiYeterlilikSorgula(QStringLiteral("10000000146"), certificates), qPrintable(LastError));
    QCOMPARE(certificates.size(), 3);

    TYetkiBelgesi authorisation;
    QVERIFY2(YetkiBelgesiKontrol(QStringLiteral("06KRV06"), authorisation), qPrintable(LastError));
    QCOMPARE(authorisation.BelgeGecerlilikTarihi, QDate(2028, 6, 30));
    QCOMPARE(authorisation.BelgeTuru, QStringLiteral("C2"));
    QCOMPARE(authorisation.UnetNo, 5000004711LL);
}

// Sends two loads in one trip and follows them through listing, detail, report and a double
// cancellation. The second load differs in time (11:00), unit (KG), quantity (0.25), amount (12.5)
// and goods type (99), which carries a free text.
void tst_KorvaSimClient::wholeRoadOfTwoLoads()
{
    const QDate today = QDate::currentDate();
    // A copy of the good load, so that only the fields changed below differ.
    TYuk second = goodLoad(today);
    second.YuklemeSaati = QTime(11, 0);
    second.YukBirimi = QStringLiteral("KG");
    second.YukMiktari = 0.25;
    second.TasimaBedeli = *Amount::fromWire(QStringLiteral("12.5"));
    second.YukCinsId = QStringLiteral("99");
    second.YukDigerAciklama = QStringLiteral("Numune koli; çağrı üzerine teslim");
    TYukKaydiSonuc sent;
    QVERIFY2(YeniYukKaydiBildir(goodTrip({goodLoad(today), second}), sent), qPrintable(LastError));
    QCOMPARE(sent.SonucKodu, 0);
    // One result per load, numbered by Sira in the order sent. Their reference numbers are
    // consecutive, for example 4300000001 and 4300000002 on a fresh simulator.
    QCOMPARE(sent.YukSonuclari.size(), 2);
    QCOMPARE(sent.YukSonuclari[0].Sira, 1);
    QCOMPARE(sent.YukSonuclari[1].Sira, 2);
    const qint64 first = sent.YukSonuclari[0].KorvaBildirimReferansNo;
    const qint64 last = sent.YukSonuclari[1].KorvaBildirimReferansNo;
    QCOMPARE(last, first + 1);

    // The wire carried the client's fixed formats, whatever the Turkish locale says.
    const StoredNotification stored = *sim_->notification(last);
    // Dates go out as dd/MM/yyyy, times as HH:mm and numbers with a dot. Under the Turkish default
    // locale, a locale formatter would have written "0,25" here instead.
    QCOMPARE(stored.fields.value("yuklemeTarihi"), today.toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(stored.fields.value("yuklemeSaati"), QStringLiteral("11:00"));
    QCOMPARE(stored.fields.value("yukMiktari"), QStringLiteral("0.25"));
    QCOMPARE(stored.fields.value("tasimaBedeli"), QStringLiteral("12.5"));
    // The second plate was never set, and its stored field reads back empty.
    QCOMPARE(stored.fields.value("plaka2"), QString(""));

    QList<TYukBildirimi> list;
    QVERIFY2(YukBirimListesi(QStringLiteral("34ABC123"), today, list), qPrintable(LastError));
    // The listing holds both loads in the order sent, so the second entry is the second load.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[1].KorvaBildirimReferansNo, last);
    QCOMPARE(list[1].Durum, QStringLiteral("Aktif"));

    TYukBildirimiDetayi detail;
    QVERIFY2(YukBildirimiDetayi(last, detail), qPrintable(LastError));
    // The place names are those the simulator returns for the codes sent, 34/2053 and 6/1231.
    QCOMPARE(detail.YuklemeIlAdi, QStringLiteral("İstanbul"));
    QCOMPARE(detail.YuklemeIlceAdi, QStringLiteral("Esenyurt"));
    QCOMPARE(detail.BosaltmaIlAdi, QStringLiteral("Ankara"));
    QCOMPARE(detail.BosaltmaIlceAdi, QStringLiteral("Çankaya"));
    QCOMPARE(detail.BosaltmaIlceKodu, QStringLiteral("1231"));
    // Goods type "99" comes back with its name, together with the free text that was sent.
    QCOMPARE(detail.YukCinsAdi, QStringLiteral("Diğer"));
    QCOMPARE(detail.YukDigerAciklama, QStringLiteral("Numune koli; çağrı üzerine teslim"));
    QCOMPARE(detail.YukMiktari, 0.25);
    // The amount is compared as an Amount, not as text, so "12.5" must come back as the same
    // value.
    QCOMPARE(detail.TasimaBedeli, *Amount::fromWire(QStringLiteral("12.5")));
    QCOMPARE(detail.YuklemeTarihi, today);
    QCOMPARE(detail.YuklemeSaati, QTime(11, 0));
    QCOMPARE(detail.BosaltmaTarihi, today.addDays(1));
    QCOMPARE(detail.Sofor1TCNo, QStringLiteral("34567891238"));
    QCOMPARE(detail.TasimaTuruAciklama, QStringLiteral("Tehlikesiz Madde"));
    QCOMPARE(detail.BildirimTarihi.date(), QDate::currentDate());
    // A notification that was never changed has its last-update time equal to its notification
    // time.
    QCOMPARE(detail.SonGuncellemeTarihi, detail.BildirimTarihi);

    QByteArray pdf;
    QVERIFY2(YukBirimRaporu(QStringLiteral("34ABC123"), today, QTime::currentTime(), pdf),
             qPrintable(LastError));
    QVERIFY(pdf.startsWith("%PDF"));
    // The report for the plate and day must hold both reference numbers, written as decimal text.
    QVERIFY(pdf.contains(QByteArray::number(first)) && pdf.contains(QByteArray::number(last)));

    // Cancels the first load with type "3". Its detail then carries that type, the type's
    // description and the cancelled state.
    QVERIFY2(YukBildirimiIptalEt(first, QStringLiteral("3")), qPrintable(LastError));
    QVERIFY2(YukBildirimiDetayi(first, detail), qPrintable(LastError));
    QCOMPARE(detail.IptalTurKodu, QStringLiteral("3"));
    QCOMPARE(detail.IptalAciklama, QStringLiteral("Araç Arızası"));
    QCOMPARE(detail.Durum, QStringLiteral("İptal Edildi"));

    // A second cancellation is refused. LastError holds the simulator's message, with the number
    // filled in.
    QVERIFY(!YukBildirimiIptalEt(first, QStringLiteral("3")));
    QCOMPARE(LastError, QStringLiteral("%1 numaralı yük bildirimi daha önce iptal edilmiştir.").arg(first));
}

void tst_KorvaSimClient::refusedCredentialsFailTheCall()
{
    // Only the password is changed. The call still reaches the simulator, which refuses it.
    Password = QStringLiteral("yanlis");
    QList<TYukBirimi> types;
    // On refusal the call returns false and leaves the output list empty.
    QVERIFY(!IptalTurleri(types));
    QVERIFY(types.isEmpty());
    // LastError holds the HTTP status with its code, followed by the simulator's URL in quotes.
    QCOMPARE(LastError, QStringLiteral("Unauthorized (401) - '%1'").arg(sim_->url()));
    // The simulator's call log shows that the request arrived and was answered with 401.
    QVERIFY(sim_->callLog().last().endsWith(QLatin1String("HTTP 401")));
}

void tst_KorvaSimClient::faultOfTheServiceBecomesLastError()
{
    // A second simulator, local to this test, that accepts at most 4096 bytes per request.
    // applyToServiceLayer moves the client from sim_ over to it.
    SimulatorFixture::Options options;
    options.maxRequestBytes = 4096;
    SimulatorFixture small(options);
    QVERIFY(small.isValid());
    small.applyToServiceLayer();
    QString reply;
    // An 8000-character echo is larger than the limit, so the simulator answers with a fault.
    QVERIFY(!ServisTest(QString(8000, QLatin1Char('x')), reply));
    // The fault's text reaches LastError word for word, and the reply stays empty.
    QCOMPARE(LastError, QStringLiteral("İstek boyutu 4096 baytlık sınırı aşıyor."));
    QVERIFY(reply.isEmpty());
}

void tst_KorvaSimClient::delayedAnswerStillArrives()
{
    SimulatorFixture::Options options;
    // A simulator that waits 300 ms before it answers.
    options.delayMs = 300;
    SimulatorFixture slow(options);
    QVERIFY(slow.isValid());
    slow.applyToServiceLayer();
    QElapsedTimer clock;
    clock.start();
    QList<TYukBirimi> types;
    QVERIFY2(IptalTurleri(types), qPrintable(LastError));
    QCOMPARE(types.size(), 5);
    // At least 300 ms must have passed, which shows the answer came from the delayed simulator,
    // not from an earlier or cached result.
    QVERIFY(clock.elapsed() >= 300);
}

void tst_KorvaSimClient::refusalsReachLastErrorUnchanged()
{
    // One refused case: a label for the failure message, the call to make, and the exact text
    // LastError must then hold.
    struct Refusal {
        const char *what;
        std::function<bool()> call;
        QString message;
    };
    const QList<Refusal> refusals = {
        {"detail of an unknown number",
         [] {
             TYukBildirimiDetayi d;
             // A reference number the simulator never handed out.
             return YukBildirimiDetayi(4399999999LL, d);
         },
         QStringLiteral("4399999999 numaralı yük bildirimi bulunamadı.")},
        {"cancellation with an unknown type",
         [] {
             TYukKaydiSonuc sent;
             // First sends a valid trip to get a real number, so that the refusal is due to the
             // type "8" alone. value(0) yields a default result instead of indexing an empty list
             // if the send failed.
             YeniYukKaydiBildir(goodTrip({goodLoad(QDate::currentDate())}), sent);
             return YukBildirimiIptalEt(sent.YukSonuclari.value(0).KorvaBildirimReferansNo,
                                        QStringLiteral("8"));
         },
         QStringLiteral("İptal türü kodu geçersiz: \"8\"")},
        {"units of an unknown transport type",
         [] {
             QList<TYukBirimi> u;
             // Transport type "5" is not known. The message lists the valid codes.
             return ParamYukBirimi(QStringLiteral("5"), u);
         },
         QStringLiteral(
             "Taşıma türü kodu geçersiz: \"5\". Geçerli kodlar: 1 (Tehlikeli Madde), 2 (Tehlikesiz Madde).")},
        {"inspection of an unknown plate",
         [] {
             QDate d;
             // A plate that is not among the simulator's vehicles.
             return AracMuayeneSorgula(QStringLiteral("99ZZZ999"), d);
         },
         QStringLiteral("99ZZZ999 plakalı araç kayıtlarda bulunamadı.")},
        {"competence of an unknown person",
         [] {
             QStringList c;
             return MeslekiYeterlilikSorgula(QStringLiteral("11111111110"), c);
         },
         QStringLiteral("11111111110 T.C. kimlik numaralı kişi kayıtlarda bulunamadı.")},
        {"vehicle without authorisation",
         [] {
             TYetkiBelgesi y;
             // A vehicle that is known to the simulator but has no valid authorisation.
             return YetkiBelgesiKontrol(QStringLiteral("16BRS016"), y);
         },
         QStringLiteral("16BRS016 plakalı araç için geçerli bir yetki belgesi bulunamadı.")},
        {"trip without a driver",
         [] {
             TYukBilgisi trip = goodTrip({goodLoad(QDate::currentDate())});
             // Clearing only the first driver's number turns an otherwise accepted trip into a
             // refusal.
             trip.Sofor1TCNo.clear();
             TYukKaydiSonuc sent;
             return YeniYukKaydiBildir(trip, sent);
         },
         QStringLiteral("Birinci şoförün T.C. kimlik numarası girilmelidir.")},
        {"list without a plate",
         [] {
             QList<TYukBildirimi> l;
             // An empty plate is refused before any listing happens.
             return YukBirimListesi(QString(), QDate::currentDate(), l);
         },
         QStringLiteral("Plaka boş olamaz.")},
    };
    // QVERIFY2 ends the test function at the first case that fails. Its message names the case and
    // shows the LastError actually received.
    for (const Refusal &refusal : refusals) {
        QVERIFY2(!refusal.call(), refusal.what);
        QVERIFY2(LastError == refusal.message,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(refusal.what), LastError)));
    }
}

// Creates the application object that applicationDirPath in initTestCase needs, and runs the test
// functions.
QTEST_MAIN(tst_KorvaSimClient)
#include "tst_korvasimclient.moc"
