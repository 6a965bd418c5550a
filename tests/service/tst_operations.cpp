#include "ScriptedHttpServer.h"
#include "uKorva_WS.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace uKorva;

class OperationsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void servisTestSendsTheTextAndReturnsTheAnswer();
};

void OperationsTest::init()
{
    WS::Username = QStringLiteral("kullanici");
    WS::Password = QStringLiteral("gizli");
    WS::XMLLog = false;
    WS::Proxy.clear();
}

void OperationsTest::servisTestSendsTheTextAndReturnsTheAnswer()
{
    ScriptedHttpServer server;
    QVERIFY2(server.isListening(), qPrintable(server.errorText()));
    server.enqueue(ScriptedHttpServer::soap(ScriptedHttpServer::envelope(
        "<ns2:servisTestResponse xmlns:ns2=\"http://esya.korva.gov.tr/\"><return>Merhaba Deneme...</return>"
        "</ns2:servisTestResponse>")));
    WS::URL = server.url();

    QString reply;
    QVERIFY2(WS::ServisTest(QStringLiteral("Deneme..."), reply), qPrintable(WS::LastError));
    QCOMPARE(reply, QStringLiteral("Merhaba Deneme..."));

    QCOMPARE(server.requests().size(), 1);
    const ScriptedHttpServer::Request &request = server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/services/g2g/kdgm/korvaesya?wsdl"));
    QCOMPARE(request.header("SOAPAction"), QByteArray("\"\""));
    QCOMPARE(request.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));
    QVERIFY(request.body.contains("<testMsj>Deneme...</testMsj>"));
    QVERIFY(!request.body.contains("wsuser"));
}

QTEST_MAIN(OperationsTest)
#include "tst_operations.moc"
