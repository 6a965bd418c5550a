/*
 * Builds the main window in code: a menu bar, a panel of command buttons, a logo and a four-panel
 * status bar, then wires every menu action and button to a member handler through guarded. Several
 * buttons share the handler of a menu item, so both paths run the same code. Handlers open the
 * other windows through their global instances, modeless or modal, and five of them first pass
 * CheckAdminRight, which reads the signed-in user's right from the login window's query. Closing
 * from the menu, the button or the frame always ends in the yes/no question of FormClose.
 */
#include "ANA_SAYFA1.h"

#include "ARAC_MUAYENE_SORGULA_PENCERE1.h"
#include "BAKANLIK_BILGILERI_PENCERE1.h"
#include "BELGE_IPTALI_PENCERE1.h"
#include "BILDIRIM_DETAYI_PENCERE1.h"
#include "BILDIRIM_KAYITLARI_PENCERE1.h"
#include "BILDIRIM_RAPORU_FILTRE1.h"
#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "DataQuery.h"
#include "DesktopOpener.h"
#include "FormKit.h"
#include "HAKKINDA_PENCERE1.h"
#include "KORVA_Forms.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "KULLANICI_HESAPLARI_PENCERE1.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "MESLEKI_YETERLILIK_SORGULA_PENCERE1.h"
#include "MessageBoxes.h"
#include "SORGULAMA_PENCERESI1.h"
#include "SQL_SORGU_PENCERE1.h"
#include "Session.h"
#include "TestServisiBandi.h"
#include "YETKI_BELGESI_SORGULAMA1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "uKorva_WS.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QUrl>
#include <QVBoxLayout>

// Null until the window is made and, through clearsOnDestruction in the constructor, null again
// once it is destroyed.
TANA_SAYFA *ANA_SAYFA = nullptr;

namespace {

// Shown by CheckAdminRight whenever an admin-only command is refused.
const QString RefusedText = QStringLiteral("YETKİNİZ BULUNMAMAKTADIR.");

// Bold and at least 190 by 56 pixels; all five buttons of the command panel are made with it.
QPushButton *commandButton(QWidget *parent, const char *name, const QString &caption)
{
    QPushButton *button = FormKit::button(parent, name, caption);
    button->setMinimumSize(190, 56);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

// Appends caption to menu as an action and passes it through FormKit::named with name, returning
// the action so the caller can store it in its member.
QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    return FormKit::named(menu->addAction(caption), name);
}

} // namespace

// Whole-string, case-sensitive test: "Admin" passes, while "admin" or "Admin " with a trailing
// space does not.
bool IsAdminRight(const QString &yetki)
{
    return yetki == QStringLiteral("Admin");
}

// Resolved against the process's current directory at each call, so a change of working folder
// changes the file that is opened.
QString PetitionDocumentPath()
{
    return QDir::current().filePath(QStringLiteral("KORVA-Dilekce.docx"));
}

TANA_SAYFA::TANA_SAYFA(QWidget *parent)
    : KorvaWindow(parent, "ANA_SAYFA", QStringLiteral("KORVA (Korvanet)"), WindowFrame::MainWindow)
{
    // Ties ANA_SAYFA to this window's life, so the pointer reads null once this window is
    // destroyed.
    clearsOnDestruction(ANA_SAYFA);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // setMenuBar hands the bar to the main window, which owns it and places it above the central
    // widget.
    setMenuBar(MainMenu1);

    // "&" marks the letter that Alt opens a menu with, or runs an item with in an open menu.
    Dosya1 = MainMenu1->addMenu(QStringLiteral("&Dosya"));
    Dosya1->setObjectName(QStringLiteral("Dosya1"));
    IKI1 = menuItem(Dosya1, "IKI1", QStringLiteral("Çı&kış"));

    Servisler1 = MainMenu1->addMenu(QStringLiteral("&Servisler"));
    Servisler1->setObjectName(QStringLiteral("Servisler1"));
    YkBildirimi1 = menuItem(Servisler1, "YkBildirimi1", QStringLiteral("&Yük Kaydı Bildir"));
    YkBildirimiDetay1 = menuItem(Servisler1, "YkBildirimiDetay1", QStringLiteral("Yük Bildirimi &Detayı"));
    YkBildirimRaporu1 = menuItem(Servisler1, "YkBildirimRaporu1", QStringLiteral("Yük Bildirim &Raporu"));
    YkBildirimiListesi1 =
        menuItem(Servisler1, "YkBildirimiListesi1", QStringLiteral("Yük Bildirimi &Listesi"));
    YkBildirimiGncelle1 =
        menuItem(Servisler1, "YkBildirimiGncelle1", QStringLiteral("Yük Bildirimi &Güncelle"));
    YkBildirimiptalEt1 =
        menuItem(Servisler1, "YkBildirimiptalEt1", QStringLiteral("Yük Bildirimi İptal &Et"));
    // Separators split the service menu into the notification commands, the lookup queries and the
    // records list.
    Servisler1->addSeparator();
    AraMuayeneSorgula1 = menuItem(Servisler1, "AraMuayeneSorgula1", QStringLiteral("&Araç Muayene Sorgula"));
    YetkiBelgesiKontrol1 =
        menuItem(Servisler1, "YetkiBelgesiKontrol1", QStringLiteral("Yetki &Belgesi Kontrol"));
    MeslekiYeterlilikSorgula1 =
        menuItem(Servisler1, "MeslekiYeterlilikSorgula1", QStringLiteral("&Mesleki Yeterlilik Sorgula"));
    ServisTest2 = menuItem(Servisler1, "ServisTest2", QStringLiteral("&Servis Test"));
    Servisler1->addSeparator();
    BildirimKayitlari1 = menuItem(Servisler1, "BildirimKayitlari1", QStringLiteral("Bildirim &Kayıtları"));

    Ayarlar1 = MainMenu1->addMenu(QStringLiteral("&Ayarlar"));
    Ayarlar1->setObjectName(QStringLiteral("Ayarlar1"));
    KantarBilgileri1 = menuItem(Ayarlar1, "KantarBilgileri1", QStringLiteral("&Bakanlık KORVA Bilgileri"));
    KullancHesaplar1 = menuItem(Ayarlar1, "KullancHesaplar1", QStringLiteral("&Kullanıcı Hesapları"));
    Ayarlar1->addSeparator();
    SQLSorgu1 = menuItem(Ayarlar1, "SQLSorgu1", QStringLiteral("&SQL Sorgu"));

    // These two are actions placed directly on the menu bar, not menus, so a click runs them at
    // once.
    Hakknda1 = MainMenu1->addAction(QStringLiteral("&Hakkında"));
    Hakknda1->setObjectName(QStringLiteral("Hakknda1"));
    Bavuru1 = MainMenu1->addAction(QStringLiteral("&Bildirim Başvuru"));
    Bavuru1->setObjectName(QStringLiteral("Bavuru1"));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ANA_SAYFA_ALAN"));
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    // The test-service band sits above everything else; FormShow decides whether it is visible.
    TestServisiUyarisi = TestServisiBandi::olustur(central);
    centralLayout->addWidget(TestServisiUyarisi);

    Panel1 = new QFrame(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto *panelLayout = new QHBoxLayout;
    Button2 = commandButton(Panel1, "Button2", QStringLiteral("&YÜK KAYDI BİLDİRİMİ"));
    Button3 = commandButton(Panel1, "Button3", QStringLiteral("YÜK BİLDİRİMİ DE&TAYI"));
    Button1 = commandButton(Panel1, "Button1", QStringLiteral("YÜK BİLDİRİMİ &RAPORU"));
    ButtonKAPAT = commandButton(Panel1, "ButtonKAPAT", QStringLiteral("ÇI&KIŞ"));
    LabelIP_BILGI = FormKit::label(Panel1, "LabelIP_BILGI", QStringLiteral("   IP Adresiniz:"));
    LabelIP_BILGI->setTextFormat(Qt::PlainText); // the echo server's answer, as received
    for (QWidget *widget :
         {static_cast<QWidget *>(Button2), static_cast<QWidget *>(Button3), static_cast<QWidget *>(Button1),
          static_cast<QWidget *>(ButtonKAPAT), static_cast<QWidget *>(LabelIP_BILGI)})
        panelLayout->addWidget(widget);
    // The stretch keeps the buttons and the IP label packed at the left as the window widens.
    panelLayout->addStretch();
    // The record's button has a row of its own, so the main window still fits a 1024-wide screen.
    ButtonKAYITLAR = commandButton(Panel1, "ButtonKAYITLAR", QStringLiteral("BİLDİRİM KAYIT&LARI"));
    auto *recordRow = new QHBoxLayout;
    recordRow->addWidget(ButtonKAYITLAR);
    recordRow->addStretch();
    // Panel1 stacks two rows: the four buttons with the IP label first, then the records button
    // alone.
    auto *panelRows = new QVBoxLayout(Panel1);
    panelRows->addLayout(panelLayout);
    panelRows->addLayout(recordRow);
    centralLayout->addWidget(Panel1);

    QLabel *logo = FormKit::label(central, "imgLOGO", QStringLiteral("KORVA\nKorvanet"));
    logo->setAlignment(Qt::AlignCenter);
    QFont logoFont = logo->font();
    // Four times the default point size and bold; the stretch factor 1 below gives the logo all
    // the height left over.
    logoFont.setPointSize(logoFont.pointSize() * 4);
    logoFont.setBold(true);
    logo->setFont(logoFont);
    centralLayout->addWidget(logo, 1);
    setCentralWidget(central);

    StatusBarDURUM_CUBUGU = new QStatusBar(this);
    StatusBarDURUM_CUBUGU->setObjectName(QStringLiteral("StatusBarDURUM_CUBUGU"));
    // One label per panel, stored in m_panels by index; panel 2 (database) gets stretch 2 and the
    // others 1, so it takes twice their share of spare width. Permanent widgets sit at the right
    // and are not covered by temporary status messages.
    for (int panel = 0; panel < StatusPanelCount; ++panel) {
        auto *label = new QLabel(StatusBarDURUM_CUBUGU);
        label->setObjectName(QStringLiteral("StatusBarDURUM_CUBUGU_Panel%1").arg(panel));
        StatusBarDURUM_CUBUGU->addPermanentWidget(label, panel == 2 ? 2 : 1);
        m_panels[panel] = label;
    }
    setStatusBar(StatusBarDURUM_CUBUGU);

    // Each action runs its handler through guarded; passing this as the context ends the
    // connection when the window is destroyed, and std::invoke calls the member pointer on this.
    const std::pair<QAction *, void (TANA_SAYFA::*)()> menuCommands[] = {
        {IKI1, &TANA_SAYFA::IKI1Click},
        {YkBildirimi1, &TANA_SAYFA::YkBildirimi1Click},
        {YkBildirimiDetay1, &TANA_SAYFA::YkBildirimiDetay1Click},
        {YkBildirimRaporu1, &TANA_SAYFA::YkBildirimRaporu1Click},
        {YkBildirimiListesi1, &TANA_SAYFA::YkBildirimiListesi1Click},
        {YkBildirimiGncelle1, &TANA_SAYFA::YkBildirimiGncelle1Click},
        {YkBildirimiptalEt1, &TANA_SAYFA::YkBildirimiptalEt1Click},
        {AraMuayeneSorgula1, &TANA_SAYFA::AraMuayeneSorgula1Click},
        {YetkiBelgesiKontrol1, &TANA_SAYFA::YetkiBelgesiKontrol1Click},
        {MeslekiYeterlilikSorgula1, &TANA_SAYFA::MeslekiYeterlilikSorgula1Click},
        {ServisTest2, &TANA_SAYFA::ServisTest2Click},
        {BildirimKayitlari1, &TANA_SAYFA::BildirimKayitlari1Click},
        {KantarBilgileri1, &TANA_SAYFA::KantarBilgileri1Click},
        {KullancHesaplar1, &TANA_SAYFA::KullancHesaplar1Click},
        {SQLSorgu1, &TANA_SAYFA::SQLSorgu1Click},
        {Hakknda1, &TANA_SAYFA::Hakknda1Click},
        {Bavuru1, &TANA_SAYFA::Bavuru1Click},
    };
    // handler = handler: clang 14 cannot capture a structured binding itself.
    for (const auto &[action, handler] : menuCommands)
        connect(action, &QAction::triggered, this,
                guarded([this, handler = handler] { std::invoke(handler, this); }));

    // Four panel buttons reuse the menu handlers, so a button and its menu item behave the same;
    // only ButtonKAPAT has its own, which also just closes.
    const std::pair<QPushButton *, void (TANA_SAYFA::*)()> buttonCommands[] = {
        {Button2, &TANA_SAYFA::YkBildirimi1Click},
        {Button3, &TANA_SAYFA::YkBildirimiDetay1Click},
        {Button1, &TANA_SAYFA::YkBildirimRaporu1Click},
        {ButtonKAYITLAR, &TANA_SAYFA::BildirimKayitlari1Click},
        {ButtonKAPAT, &TANA_SAYFA::ButtonKAPATClick},
    };
    // handler = handler: clang 14 cannot capture a structured binding itself.
    for (const auto &[button, handler] : buttonCommands)
        connect(button, &QPushButton::clicked, this,
                guarded([this, handler = handler] { std::invoke(handler, this); }));
}

QString TANA_SAYFA::panelText(int panel) const
{
    // panel must be 0 to 3: std::array::at throws std::out_of_range for any other index, here and
    // in setPanelText.
    return m_panels.at(panel)->text();
}

void TANA_SAYFA::setPanelText(int panel, const QString &text)
{
    m_panels.at(panel)->setText(text);
}

void TANA_SAYFA::Log(const QString &Value)
{
    // Forwards the text to OutputLog::writeLog unchanged.
    OutputLog::writeLog(Value);
}

bool TANA_SAYFA::CheckAdminRight()
{
    // Reads YETKI from KULLANICI_GIRISI_PENCERE's user query, so it depends on the login window
    // existing and holding the signed-in user's row.
    if (IsAdminRight(KULLANICI_GIRISI_PENCERE->UniQueryKULLANICI.FieldByName(QStringLiteral("YETKI"))))
        return true;
    ShowMessage(RefusedText);
    return false;
}

void TANA_SAYFA::FormShow()
{
    // Service settings are loaded first so the band is updated from the address just read.
    Session::current().loadServiceSettings();
    TestServisiBandi::guncelle(TestServisiUyarisi);
}

void TANA_SAYFA::closeEvent(QCloseEvent *event)
{
    // The frame's close button and close() from IKI1Click or ButtonKAPATClick all arrive here;
    // runGuarded wraps FormClose as guarded wraps the other handlers.
    runGuarded([this, event] { FormClose(event); });
}

void TANA_SAYFA::FormClose(QCloseEvent *event)
{
    const bool confirmed = MessageBoxes::current().askYesNo(
        QStringLiteral("UYARI : Program Terk edilecek !\rOnaylıyor musunuz?"),
        QStringLiteral("Program Çıkışı"), MessageBoxes::Icon::Question);
    // On No, ignore keeps the main window open and nothing else changes.
    if (!confirmed) {
        event->ignore();
        return;
    }
    event->accept();
    // After Yes the login window is closed too, when it still exists.
    if (KULLANICI_GIRISI_PENCERE)
        KULLANICI_GIRISI_PENCERE->close();
}

void TANA_SAYFA::IKI1Click()
{
    close();
}

void TANA_SAYFA::ButtonKAPATClick()
{
    close();
}

void TANA_SAYFA::BildirimKayitlari1Click()
{
    ShowModeless(BILDIRIM_KAYITLARI_PENCERE);
}

void TANA_SAYFA::YkBildirimi1Click()
{
    ShowModeless(YUK_BILDIRIMI_PENCERE);
}

void TANA_SAYFA::YkBildirimiDetay1Click()
{
    // Clears the last number and result so each open starts blank, even if the window was already
    // showing.
    BILDIRIM_DETAYI_PENCERE->Memo1->clear();
    BILDIRIM_DETAYI_PENCERE->edtBildirimNo->clear();
    ShowModeless(BILDIRIM_DETAYI_PENCERE);
}

void TANA_SAYFA::YkBildirimRaporu1Click()
{
    // Clears the plate and sets date and time to now before showing; openDayReportWindow in the
    // window opener sets them from a given moment instead.
    BILDIRIM_RAPORU_PENCERE->edtPLAKA->clear();
    BILDIRIM_RAPORU_PENCERE->dtpTarih2->setDate(QDate::currentDate());
    BILDIRIM_RAPORU_PENCERE->dtpSaat->setTime(QTime::currentTime());
    ShowModeless(BILDIRIM_RAPORU_PENCERE);
}

void TANA_SAYFA::YkBildirimiListesi1Click()
{
    ShowModeless(BILDIRIM_RAPORU_FILTRE);
}

void TANA_SAYFA::YkBildirimiGncelle1Click()
{
    if (!CheckAdminRight())
        return;
    ShowMessage(QStringLiteral("Bağlantı kurulamadı..."));
}

void TANA_SAYFA::YkBildirimiptalEt1Click()
{
    // Cancelling a notification is admin only; others get the refusal message and no window.
    if (!CheckAdminRight())
        return;
    ShowModeless(BELGE_IPTALI_PENCERE);
}

void TANA_SAYFA::AraMuayeneSorgula1Click()
{
    // Modal: the main window waits until this query window closes, unlike the modeless windows
    // above.
    ShowModal(ARAC_MUAYENE_SORGULA_PENCERE);
}

void TANA_SAYFA::YetkiBelgesiKontrol1Click()
{
    ShowModeless(YETKI_BELGESI_SORGULAMA);
}

void TANA_SAYFA::MeslekiYeterlilikSorgula1Click()
{
    ShowModal(MESLEKI_YETERLILIK_SORGULA_PENCERE);
}

void TANA_SAYFA::ServisTest2Click()
{
    // Clears the dump, logs the call and a separator, then asks the service to echo a fixed text.
    // Success logs the reply and shows the query window; failure logs WS::LastError only and shows
    // no window.
    SORGULAMA_PENCERESI->MemoDOKUM->clear();
    Log(OutputLog::calling(QStringLiteral("ServisTest")));
    Log(OutputLog::Ayirac);
    QString reply;
    if (uKorva::WS::ServisTest(QStringLiteral("Deneme..."), reply)) {
        Log(QStringLiteral("Response: ") + reply);
        Log(OutputLog::Ayirac);
        ShowModeless(SORGULAMA_PENCERESI);
    } else {
        Log(QStringLiteral("ERROR: ") + uKorva::WS::LastError);
        Log(OutputLog::Ayirac);
    }
}

void TANA_SAYFA::KantarBilgileri1Click()
{
    // Ministry details, user accounts and the SQL query window are all admin only and all modal.
    if (!CheckAdminRight())
        return;
    ShowModal(BAKANLIK_BILGILERI_PENCERE);
}

void TANA_SAYFA::KullancHesaplar1Click()
{
    if (!CheckAdminRight())
        return;
    ShowModal(KULLANICI_HESAPLARI_PENCERE);
}

void TANA_SAYFA::SQLSorgu1Click()
{
    if (!CheckAdminRight())
        return;
    ShowModal(SQL_SORGUSU_PENCERE);
}

void TANA_SAYFA::Hakknda1Click()
{
    // Modal, like the lookup queries.
    ShowModal(HAKKINDA_PENCERE);
}

void TANA_SAYFA::Bavuru1Click()
{
    // Opens the petition document with the desktop's handler for its type; the outcome of the open
    // is not examined here.
    DesktopOpener::open(QUrl::fromLocalFile(PetitionDocumentPath()));
}
