#pragma once
// The substitute KORVA service: an HTTP(S) listener on 127.0.0.1 that answers the live and the
// test path with the same operations, checks Basic authentication and the wsuser of every
// call, reads requests strictly and keeps the notifications it accepts in SQLite.
//
//     SimulatorOptions options;          // port 0: a free port; no data file: in memory
//     KorvaSimulator sim(options);
//     QString error;
//     if (!sim.start(&error)) ...
//     sim.url();                         // http://127.0.0.1:PORT/services/g2g/kdgm/test/korvaesya

#include "HttpServer.h"
#include "NotificationStore.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct SimulatorOptions {
    quint16 port = 8080;        // 0 picks a free port
    QString tlsCertificateFile; // both PEM files given: HTTPS
    QString tlsKeyFile;
    QHash<QString, QString> accounts; // user name to password, besides the demonstration account
    QString dataFile;                 // empty: the notifications live in memory
    int delayMs = 0;                  // every answer this late
    qint64 maxRequestBytes = 4 * 1024 * 1024;
    // One line per call: time, operation, account, result code. None when empty.
    std::function<void(const QString &line)> callLog;
};

class KorvaSimulator : public QObject {
    Q_OBJECT
public:
    static inline const QString DemoUser = QStringLiteral("999999");
    static inline const QString DemoPassword = QStringLiteral("482617demodemo");
    static inline const QByteArray Realm = "KORVA";

    // Throws std::runtime_error when the data file cannot be opened.
    explicit KorvaSimulator(SimulatorOptions options, QObject *parent = nullptr);
    ~KorvaSimulator() override;

    bool start(QString *error);
    quint16 port() const;
    bool isTls() const { return tls_; }
    // The address of the test path (or the live path), without the query.
    QString url(bool testPath = true) const;

    // Answers one request as the server would; the tests may call it directly.
    HttpResponse handle(const HttpRequest &request);

    NotificationStore &store() { return *store_; }

private:
    // Hands the request's answer to the connection, after the configured delay.
    void serve(const HttpRequest &request, HttpConnection &connection);
    HttpResponse answerPost(const HttpRequest &request, const QString &endpoint);
    QString authenticatedAccount(const HttpRequest &request) const;
    void logCall(const QString &operation, const QString &account, const QString &result) const;

    SimulatorOptions options_;
    QHash<QString, QString> accounts_;
    std::unique_ptr<NotificationStore> store_;
    std::unique_ptr<HttpServer> server_;
    bool tls_ = false;
};
