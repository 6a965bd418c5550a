#pragma once
// A small HTTP proxy on 127.0.0.1 that opens CONNECT tunnels, for tests of a client behind an
// office proxy. It runs in the test's thread, like ScriptedHttpServer.
//
//     ConnectProxy proxy;
//     proxy.requireLogin("vekil", "vekil-sifre");   // 407 with Proxy-Authenticate until given
//     settings.proxy = proxy.address();             // "127.0.0.1:PORT"
//     proxy.tunnels();                              // the CONNECT targets, "host:port"
//     proxy.authorizations();                       // every Proxy-Authorization value received
//
// relayTo(port) makes it a plain relay instead: every connection is piped to 127.0.0.1:port
// without a CONNECT, so that it stands between a client and a server on their own address.
//
// setLoseAnswers(true) passes the client's bytes on and drops the connection as soon as the
// server starts to answer: a network cut after the request left.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class ConnectProxy : public QObject {
public:
    explicit ConnectProxy(QObject *parent = nullptr);

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    void requireLogin(const QByteArray &user, const QByteArray &password);
    void setLoseAnswers(bool lose) { m_loseAnswers = lose; }
    void relayTo(quint16 port) { m_relayPort = port; }

    const QStringList &tunnels() const { return m_tunnels; }
    const QList<QByteArray> &authorizations() const { return m_authorizations; }
    int challenges() const { return m_challenges; }
    // Every byte the proxy read from its clients (heads and tunnelled traffic).
    const QByteArray &clientBytes() const { return m_clientBytes; }

private:
    void accept();

    QTcpServer m_server;
    QByteArray m_expected;
    bool m_loseAnswers = false;
    quint16 m_relayPort = 0;
    QStringList m_tunnels;
    QList<QByteArray> m_authorizations;
    QByteArray m_clientBytes;
    int m_challenges = 0;
};
