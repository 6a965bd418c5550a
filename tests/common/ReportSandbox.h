#pragma once
// The report window's program folder in a temporary folder of its own, and the desktop's opener
// replaced by one that only records what it was handed, so that no viewer starts; both are put
// back when the sandbox goes.
//
//     m_reports = std::make_unique<ReportSandbox>();   // in init()
//     QVERIFY(m_reports->isValid());
//     ... a send or a query keeps its report in m_reports->path() + "/BELGELER" ...
//     QCOMPARE(m_reports->opened(), QList<QUrl>{QUrl::fromLocalFile(path)});
//     m_reports.reset();                               // in cleanup()

#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "DesktopOpener.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

class ReportSandbox {
public:
    ReportSandbox()
    {
        TBILDIRIM_RAPORU_PENCERE::setProgramFolder(m_folder.path());
        DesktopOpener::setOpener([this](const QUrl &url) {
            m_opened.append(url);
            return m_opens;
        });
    }
    ~ReportSandbox()
    {
        TBILDIRIM_RAPORU_PENCERE::setProgramFolder(QString());
        DesktopOpener::setOpener({});
    }
    ReportSandbox(const ReportSandbox &) = delete;
    ReportSandbox &operator=(const ReportSandbox &) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }
    // What the program handed to the desktop to open, in order.
    const QList<QUrl> &opened() const { return m_opened; }
    // Whether the desktop has a program for what it is handed; it has one unless told otherwise.
    void setDesktopOpens(bool opens) { m_opens = opens; }

private:
    QTemporaryDir m_folder;
    QList<QUrl> m_opened;
    bool m_opens = true;
};
