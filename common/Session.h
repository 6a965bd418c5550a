#pragma once
// The run's shared state: the one database connection "DB" (opened through the table of
// database kinds), the signed-in user's row and the settings row. The sign-in window fills them
// and every window reads them here, so no window folder needs the sign-in window itself.
//
// The program makes one Session in main() for the whole run; a window test makes one per
// signed-in program (SignedInApp). The newest one is current; Session::current() makes one on
// first use when nobody did, which the application object ends on its way out.
//
// A session ends its queries before its connection and then removes the connection, so the end
// of a run never finds "DB" still in use.

#include "DataQuery.h"
#include "Database.h"
#include "NotificationEvents.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

class BildirimKaydi;

class Session {
public:
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // The newest session alive; one is made (and ended with the application object) when none
    // exists.
    static Session &current();

    // The connection "DB"; an open may replace its driver, and every holder of this reference
    // follows.
    QSqlDatabase &database() { return m_database; }
    // The signed-in user's row (column YETKI holds the right) and the first row of AYARLAR.
    DataQuery &userRow() { return m_user; }
    DataQuery &settingsRow() { return m_settings; }

    // Applies settings to the connection and opens it; false with the database layer's text in
    // *errorText otherwise.
    bool openDatabase(const ConnectionSettings &settings, QString *errorText);

    // Copies the settings row's service account (user, password, address, the exchange log)
    // into the service operations; opens the row first when it is closed.
    void loadServiceSettings();

    // The moments of the run's notifications (a trip sent, its result, a failed send, a
    // cancellation, a saved report): what hooks onto a sent notification connects here. They
    // live in the service library, so korva-cli raises the same ones without a session.
    NotificationEvents &events() { return NotificationEvents::instance(); }

    // Starts the record of the notifications sent, written as user on the connection: says in
    // the output window when the database has no record tables, and logs every write that fails.
    void startRecord(const QString &user);
    // The record's writer since startRecord; nullptr before.
    BildirimKaydi *record() const { return m_record.get(); }

    // Closes both rows, then the connection, and removes the connection; the session can be
    // opened again afterwards. The destructor does this too.
    void end();

private:
    QSqlDatabase m_database;
    DataQuery m_user;
    DataQuery m_settings;
    Session *m_previous = nullptr;
    std::unique_ptr<BildirimKaydi> m_record;
};
