/*
 * Implements the sign-in window, which asks only for a password and shows the machine's public IP
 * address. On each show, FormShow resets the IP labels and GetIP starts one asynchronous GET to
 * the echo URL; when it finishes, ipReplyArrived parses the body and setIpLabels writes it into
 * this window's label and, if the main window exists, into its label too. Button1Click opens the
 * database from the stored settings, reads the settings row into the main window's status panels,
 * then looks the password up among the users. On a match it starts the session record, swaps this
 * window for the maximized main window and shows the unknown-outcome notice. Only an accepted
 * close emits Closed, which ends the program.
 */
#include "KULLANICI_GIRISI_PENCERE1.h"

#include "ANA_SAYFA1.h"
#include "Database.h"
#include "DatabaseKinds.h"
#include "FormKit.h"
#include "HAKKINDA_PENCERE1.h"
#include "KORVA_Forms.h"
#include "KorvaApplication.h"
#include "MessageBoxes.h"
#include "SQL_SUNUCU_AYARLARI1.h"
#include "ServiceListCache.h"
#include "SettingsStore.h"
#include "UnknownOutcomeNotice.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QVBoxLayout>

// Non-owning; the form maker from CreateForms sets it when it makes the window.
TKULLANICI_GIRISI_PENCERE *KULLANICI_GIRISI_PENCERE = nullptr;

namespace {

// The two prefixes differ only in padding: the first goes on this window's label, the second on
// the main window's.
const QString LoginIpPrefix = QStringLiteral("IP Adresiniz: ");
const QString MainIpPrefix = QStringLiteral("   IP Adresiniz:  ");

// The echo answer as an IP label shows it: one line, cut with an ellipsis at the label's widest,
// the whole answer in the tooltip. A captive portal answers with a whole HTML page, which would
// otherwise stretch the windows beyond the screen.
void showAnswer(QLabel *label, const QString &prefix, const QString &answer, int widest)
{
    label->setMaximumWidth(widest);
    label->setText(label->fontMetrics().elidedText(prefix + answer.simplified(), Qt::ElideRight, widest));
    label->setToolTip(answer);
}

// A function-local static is built on first use, and setIpEchoUrl replaces it in place, so a later
// GetIP asks the new address.
QUrl &echoUrl()
{
    static QUrl url(QStringLiteral("http://ipinfo.io/json"));
    return url;
}

} // namespace

QString DatabasePanelText(const ConnectionSettings &settings)
{
    // byStoredName can return null for a kind it does not know; such settings get the file form,
    // "Data: " alone.
    const DatabaseKinds::Kind *kind = DatabaseKinds::byStoredName(settings.kind);
    if (kind && !kind->isFile)
        return QStringLiteral("Sunucu: ") + settings.server + QStringLiteral(" | Data: ") + settings.data;
    return QStringLiteral("Data: ") + settings.data;
}

QString GetLocalPCName()
{
    return QHostInfo::localHostName();
}

QUrl TKULLANICI_GIRISI_PENCERE::ipEchoUrl()
{
    return echoUrl();
}

void TKULLANICI_GIRISI_PENCERE::setIpEchoUrl(const QUrl &url)
{
    echoUrl() = url;
}

QString TKULLANICI_GIRISI_PENCERE::ipFromReply(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        const QJsonObject object = document.object();
        if (object.contains(QStringLiteral("ip")))
            return object.value(QStringLiteral("ip")).toVariant().toString();
    }
    return QString::fromUtf8(body);
}

TKULLANICI_GIRISI_PENCERE::TKULLANICI_GIRISI_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "KULLANICI_GIRISI_PENCERE",
                  QStringLiteral("Kullanıcı Girişi | KORVA Otomasyonu (01.2020)"), WindowFrame::FixedWindow),
      DB(Session::current().database()), UniQueryKULLANICI(Session::current().userRow()),
      UniQueryAYARLAR(Session::current().settingsRow()), m_network(new QNetworkAccessManager(this))
{
    clearsOnDestruction(KULLANICI_GIRISI_PENCERE);
    setCentred(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Label1 = FormKit::label(Panel1, "Label1", QStringLiteral("Şifre"));
    EditSIFRE = FormKit::edit(Panel1, "EditSIFRE");
    EditSIFRE->setEchoMode(QLineEdit::Password);
    EditSIFRE->setMinimumWidth(180);
    Label1->setBuddy(EditSIFRE);
    // The window's default button: Enter anywhere in the window signs in.
    Button1 = FormKit::named(new QPushButton(QStringLiteral("&Giriş"), Panel1), "Button1");
    Button1->setDefault(true);
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addWidget(Label1);
    panelLayout->addWidget(EditSIFRE, 1);
    panelLayout->addWidget(Button1);

    Label4 = FormKit::label(this, "Label4", QStringLiteral("Korvanet"));
    QFont titleFont = Label4->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 4);
    Label4->setFont(titleFont);
    // The minimum width is the prefix plus the widest dotted IPv4 form, and setIpLabels uses it as
    // the eliding limit.
    LabelIP_BILGI = FormKit::label(this, "LabelIP_BILGI", LoginIpPrefix);
    // The echo server's answer is shown as received, never read as markup.
    LabelIP_BILGI->setTextFormat(Qt::PlainText);
    LabelIP_BILGI->setMinimumWidth(
        LabelIP_BILGI->fontMetrics().horizontalAdvance(LoginIpPrefix + "000.000.000.000"));
    Button2 = FormKit::button(this, "Button2", QStringLiteral("&Hakkında"));
    Button4 = FormKit::button(this, "Button4", QStringLiteral("&Ayarlar"));

    auto *bottom = new QHBoxLayout;
    auto *labels = new QVBoxLayout;
    labels->addWidget(Label4);
    labels->addWidget(LabelIP_BILGI);
    bottom->addLayout(labels, 1);
    bottom->addWidget(Button2);
    bottom->addWidget(Button4);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(bottom);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
    connect(Button4, &QPushButton::clicked, this, guarded([this] { Button4Click(); }));
}

// The session keeps the connection and the rows beyond this window.
TKULLANICI_GIRISI_PENCERE::~TKULLANICI_GIRISI_PENCERE() = default;

void TKULLANICI_GIRISI_PENCERE::closeEvent(QCloseEvent *event)
{
    // The base class decides whether the close is accepted, and Closed follows only an accepted
    // one, because StartProgram ends the program on that signal.
    KorvaWindow::closeEvent(event);
    if (event->isAccepted())
        runGuarded([this] { emit Closed(); });
}

void TKULLANICI_GIRISI_PENCERE::FormShow()
{
    // An empty answer leaves only the prefix until the reply comes in.
    setIpLabels(QString());
    GetIP();
}

// One asynchronous lookup with a time limit, so the window comes up at once and a machine
// without network never freezes; the answer fills both labels.
void TKULLANICI_GIRISI_PENCERE::GetIP()
{
    // A lookup still running is not started again; a second show only resets the labels.
    if (m_ipReply)
        return;
    QNetworkRequest request(ipEchoUrl());
    request.setTransferTimeout(IpLookupTimeoutMs);
    m_ipReply = m_network->get(request);
    // The reply is captured by value because m_ipReply is cleared as soon as the reply arrives.
    QNetworkReply *reply = m_ipReply;
    connect(reply, &QNetworkReply::finished, this, guarded([this, reply] { ipReplyArrived(reply); }));
}

void TKULLANICI_GIRISI_PENCERE::ipReplyArrived(QNetworkReply *reply)
{
    // deleteLater, since this runs inside the reply's own finished signal; the reply can still be
    // read until control goes back to the event loop.
    reply->deleteLater();
    m_ipReply = nullptr;
    // A timeout or any other network error gives an empty ip, so both labels keep the bare prefix.
    const QString ip = reply->error() == QNetworkReply::NoError ? ipFromReply(reply->readAll()) : QString();
    setIpLabels(ip);
    emit ipLookupFinished(ip);
}

void TKULLANICI_GIRISI_PENCERE::setIpLabels(const QString &ip)
{
    // The sign-in window keeps its size: an IPv4 address fits; the main window's panel has room
    // for an IPv6 address.
    showAnswer(LabelIP_BILGI, LoginIpPrefix, ip, LabelIP_BILGI->minimumWidth());
    // The main window may not exist yet or any more; then only this window's label is set.
    if (ANA_SAYFA) {
        QLabel *label = ANA_SAYFA->LabelIP_BILGI;
        showAnswer(label, MainIpPrefix, ip,
                   label->fontMetrics().horizontalAdvance(
                       MainIpPrefix + QStringLiteral("0000:0000:0000:0000:0000:0000:0000:0000")));
    }
}

void TKULLANICI_GIRISI_PENCERE::Button1Click()
{
    // An empty password stops the attempt before any database work.
    if (EditSIFRE->text().isEmpty()) {
        ShowMessage(QStringLiteral("Lütfen şifrenizi giriniz."));
        return;
    }
    const ConnectionSettings settings = SettingsStore::connectionSettings();
    QString error;
    // The connection is opened from the stored settings on every attempt, so a change made through
    // Ayarlar applies to the next sign-in.
    if (!Session::current().openDatabase(settings, &error)) {
        ShowMessage(QStringLiteral("Veritabanı bağlantısı sağlanamadı. \r\n") + error);
        return;
    }
    const QString pc = GetLocalPCName();

    // Closing the query first lets the new statement replace the old one; FieldByName reads the
    // first row.
    UniQueryAYARLAR.Close();
    UniQueryAYARLAR.setSQL(QStringLiteral("SELECT * from \"AYARLAR\""));
    UniQueryAYARLAR.Open();
    const QString firmaUnvani = UniQueryAYARLAR.FieldByName(QStringLiteral("FIRMA_UNVANI"));

    ANA_SAYFA->setPanelText(0, QStringLiteral("Firma: ") + firmaUnvani);
    ANA_SAYFA->setPanelText(1, QStringLiteral("Versiyon: 2.0"));
    ANA_SAYFA->setPanelText(2, DatabasePanelText(settings));
    ANA_SAYFA->setPanelText(3, QStringLiteral("PC: ") + pc);

    UniQueryKULLANICI.Close();
    // The typed password goes into the statement through Database::quoted; no rows means no user
    // has it.
    UniQueryKULLANICI.setSQL(QStringLiteral(" SELECT * from \"KULLANICILAR\" WHERE \"SIFRE\"=") +
                             Database::quoted(EditSIFRE->text()));
    UniQueryKULLANICI.Open();
    if (UniQueryKULLANICI.IsEmpty()) {
        ShowMessage(QStringLiteral("Lütfen şifrenizi kontrol ediniz."));
        return;
    }

    // A new session asks the service for its reference lists afresh.
    ServiceListCache::clear();
    // The matched row's AD_SOYAD names the session's record.
    Session::current().startRecord(UniQueryKULLANICI.FieldByName(QStringLiteral("AD_SOYAD")));
    ANA_SAYFA->showMaximized();
    // The window is hidden, not closed: closing would emit Closed and end the program.
    hide();
    // Sends left without an answer are settled before the day's first send can repeat them.
    UnknownOutcomeNotice::show(DB, pc, UniQueryKULLANICI.FieldByName(QStringLiteral("AD_SOYAD")));
}

void TKULLANICI_GIRISI_PENCERE::Button2Click()
{
    WindowOpener::current().showAbout();
}

void TKULLANICI_GIRISI_PENCERE::Button4Click()
{
    ShowModal(SQL_SUNUCU_AYARLARI);
}
