// korva-cli as a program: its exit status, its output and its errors.

#include "ScriptedHttpServer.h"
#include "SimulatorFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class KorvaCliTest : public QObject {
    Q_OBJECT

private:
    // Runs korva-cli while this thread keeps serving the scripted server.
    Run run(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(KORVA_BIN_DIR "/korva-cli"), arguments);
        Run result;
        if (!process.waitForStarted(10000))
            return result;
        QElapsedTimer clock;
        clock.start();
        while (process.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            process.waitForFinished(10);
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

private slots:
    void documentsEveryOperationInItsHelp();
    void refusesBadArgumentsWithAUsageLine_data();
    void refusesBadArgumentsWithAUsageLine();
    void printsTheOutputsOfASuccessfulCall();
    void printsJsonWhenAsked();
    void reportsARefusalOnStandardError();
    void sendsTheSampleNotification();
    void korvaSimAcceptsTheSampleNotification();
};

void KorvaCliTest::documentsEveryOperationInItsHelp()
{
    const Run help = run({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    for (const char *operation :
         {"servisTest", "iptalTurleri", "paramYukBirimi", "paramYukTuru", "paramTehlikeliMaddeTasimaSekli",
          "yeniYukKaydiBildir", "yukBildirimRaporu", "yukBildirimiIptalEt", "yukBildirimiDetayi",
          "yukBildirimiListesi", "aracMuayeneSorgula", "meslekiYeterlilikSorgula", "yetkiBelgesiKontrol"})
        QVERIFY2(help.out.contains(QLatin1String("\n  ") + QLatin1String(operation)), operation);
}

void KorvaCliTest::refusesBadArgumentsWithAUsageLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"--url", "http://127.0.0.1:9/", "yukGonder"};
    QTest::newRow("unknown option") << QStringList{"--adres", "x", "servisTest"};
    QTest::newRow("missing argument") << QStringList{"--url", "http://127.0.0.1:9/", "aracMuayeneSorgula"};
    QTest::newRow("no address") << QStringList{"aracMuayeneSorgula", "34ABC123"};
    QTest::newRow("malformed date") << QStringList{"--url", "http://127.0.0.1:9/", "yukBildirimiListesi", "34ABC123",
                                                   "25.01.2020"};
    QTest::newRow("missing file") << QStringList{"--url", "http://127.0.0.1:9/", "yeniYukKaydiBildir",
                                                 "/yok/bildirim.json"};
}

void KorvaCliTest::refusesBadArgumentsWithAUsageLine()
{
    QFETCH(QStringList, arguments);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QStringLiteral("Kullanım: korva-cli")), qPrintable(result.err));
    QCOMPARE(result.out, QString());
}

void KorvaCliTest::printsTheOutputsOfASuccessfulCall()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
        "<ns2:yukBildirimiListesiResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return><sonucKodu>0</sonucKodu>"
        "<bildirimListesi><durum>AKTIF</durum><korvaBildirimReferansNo>900000000001</korvaBildirimReferansNo>"
        "</bildirimListesi></return></ns2:yukBildirimiListesiResponse>")));
    const Run result = run({"--url", server.url(), "--user", "demo", "--password", "demo123", "yukBildirimiListesi",
                            "34ABC123", "2020-01-25"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("YukBildirimiListesi: 1 kayıt\n"
                                        "  KorvaBildirimReferansNo=900000000001  Durum=AKTIF\n"));
    const QByteArray body = server.requests().first().body;
    QVERIFY(body.contains("<kullaniciAdi>demo</kullaniciAdi><sifre>demo123</sifre>"));
    QVERIFY(body.contains("<plaka>34ABC123</plaka><tarih>25/01/2020</tarih>"));
}

void KorvaCliTest::printsJsonWhenAsked()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
        "<ns2:meslekiYeterlilikSorgulaResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>"
        "<belgeListesi>SRC-2</belgeListesi><belgeListesi>SRC-4</belgeListesi><sonucKodu>0</sonucKodu>"
        "</return></ns2:meslekiYeterlilikSorgulaResponse>")));
    const Run result = run({"--json", "--url", server.url(), "meslekiYeterlilikSorgula", "12345678901"});
    QCOMPARE(result.exitCode, 0);
    const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8()).object();
    QCOMPARE(object.value("Belgeler").toArray(), QJsonArray({"SRC-2", "SRC-4"}));
}

void KorvaCliTest::reportsARefusalOnStandardError()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
        "<ns2:aracMuayeneSorgulaResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return><sonucKodu>4</sonucKodu>"
        "<sonucMesaji>Araç kaydı bulunamadı</sonucMesaji></return></ns2:aracMuayeneSorgulaResponse>")));
    const Run result = run({"--url", server.url(), "aracMuayeneSorgula", "34ABC123"});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QStringLiteral("Araç kaydı bulunamadı\n"));
    QCOMPARE(result.out, QString());
}

void KorvaCliTest::sendsTheSampleNotification()
{
    ScriptedHttpServer server;
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
        "<ns2:yeniYukKaydiBildirResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return><sonucKodu>0</sonucKodu>"
        "<korvaEsyaSonuc><sira>1</sira><sonucKodu>0</sonucKodu><korvaBildirimReferansNo>77</korvaBildirimReferansNo>"
        "</korvaEsyaSonuc></return></ns2:yeniYukKaydiBildirResponse>")));
    QTemporaryDir logs;
    const Run result = run({"--url", server.url(), "--log-dir", logs.path(), "yeniYukKaydiBildir",
                            QStringLiteral(KORVA_TEST_DATA_DIR "/../../tools/korva-cli/ornek-bildirim.json")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains(QStringLiteral("KorvaBildirimReferansNo=77")), qPrintable(result.out));
    const QByteArray body = server.requests().first().body;
    QVERIFY(body.contains("<yuklemeTarihi>05/01/2020</yuklemeTarihi><yuklemeSaati>09:05</yuklemeSaati>"));
    QVERIFY(body.contains("<yukMiktari>12.5</yukMiktari><tasimaBedeli>1500</tasimaBedeli>"));
    QVERIFY(QFile::exists(logs.filePath(QStringLiteral("request_yeniYukKaydiBildir.xml"))));
    QVERIFY(QFile::exists(logs.filePath(QStringLiteral("response_yeniYukKaydiBildir.xml"))));
}

// The sample file is what a new user tries first: the substitute service must take its load.
void KorvaCliTest::korvaSimAcceptsTheSampleNotification()
{
    SimulatorFixture sim;
    QVERIFY2(sim.isValid(), qPrintable(sim.errorText()));
    const QStringList account = {"--url", sim.url(), "--user", "999999", "--password", "482617demodemo"};
    const Run sent = run(account + QStringList{"yeniYukKaydiBildir",
                                               QStringLiteral(KORVA_TEST_DATA_DIR "/../../tools/korva-cli/ornek-bildirim.json")});
    QCOMPARE(sent.exitCode, 0);
    QVERIFY2(sent.out.contains(QStringLiteral("Sira=1  SonucKodu=0 ")), qPrintable(sent.out));
    QCOMPARE(sim.notifications().size(), 1);
    const Run listed = run(account + QStringList{"yukBildirimiListesi", "34ABC123", "2020-01-05"});
    QCOMPARE(listed.exitCode, 0);
    QVERIFY2(listed.out.contains(QStringLiteral("1 kayıt")), qPrintable(listed.out));
}

QTEST_MAIN(KorvaCliTest)
#include "tst_korvacli.moc"
