// Qt's own texts in Turkish: start-up installs Qt's Turkish catalogue before any window or
// service call exists, so the network stack's and the database driver's words reach the
// operator in Turkish where the catalogue has them.

#include "SignedInApp.h"

#include "KULLANICI_GIRISI_PENCERE1.h"
#include "Startup.h"

#include <QFile>
#include <QLibraryInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslError>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

namespace {

bool catalogueInstalled()
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_tr.qm"));
}

} // namespace

class TestTurkishTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!catalogueInstalled())
            QSKIP("Qt's Turkish catalogue (qtbase_tr.qm) is not installed here");
        // Nothing installed it yet: the texts are Qt's English ones.
        QCOMPARE(QSslError(QSslError::CertificateExpired).errorString(),
                 QStringLiteral("The certificate has expired"));

        m_app = std::make_unique<SignedInApp>(SignedInApp::Role::None);
        QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
        KULLANICI_GIRISI_PENCERE->hide();
        StartProgram(*qApp);
    }
    void cleanupTestCase() { m_app.reset(); }

    void certificateErrorsAreTurkish();
    void aRefusedConnectionIsTurkish();
    void aConnectionTheServerClosesIsTurkishInTheReply();

private:
    std::unique_ptr<SignedInApp> m_app;
};

void TestTurkishTexts::certificateErrorsAreTurkish()
{
    QCOMPARE(QSslError(QSslError::CertificateExpired).errorString(),
             QStringLiteral("Sertifikanın süresi doldu"));
}

void TestTurkishTexts::aRefusedConnectionIsTurkish()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();
    server.close();

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!socket.waitForConnected(5000));
    QCOMPARE(socket.error(), QAbstractSocket::ConnectionRefusedError);
    QCOMPARE(socket.errorString(), QStringLiteral("Bağlantı reddedildi"));
}

// The service's transport posts through QNetworkAccessManager: a server that hangs up before
// it answers gives the reply Qt's own text, now Turkish.
void TestTurkishTexts::aConnectionTheServerClosesIsTurkishInTheReply()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    connect(&server, &QTcpServer::newConnection, &server, [&server] {
        while (QTcpSocket *peer = server.nextPendingConnection()) {
            connect(peer, &QTcpSocket::readyRead, peer, [peer] {
                peer->readAll();
                peer->close();
                peer->deleteLater();
            });
        }
    });

    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/korvaesya").arg(server.serverPort())));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
    std::unique_ptr<QNetworkReply> reply(manager.post(request, QByteArrayLiteral("<x/>")));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(reply->error(), QNetworkReply::RemoteHostClosedError);
    QVERIFY2(reply->errorString().contains(QStringLiteral("Bağlantı kapandı")),
             qPrintable(reply->errorString()));
}

KORVA_TEST_MAIN(TestTurkishTexts)
#include "tst_turkishtexts.moc"
