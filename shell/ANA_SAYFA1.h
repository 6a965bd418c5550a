#pragma once
// The main window the signed-in user works from: a menu and a row of buttons open every other
// window, the status bar shows firm, version, database and computer.

#include "KorvaWindow.h"

#include <QMainWindow>
#include <QString>
#include <array>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;

class TANA_SAYFA : public KorvaWindow<QMainWindow> {
    Q_OBJECT
public:
    explicit TANA_SAYFA(QWidget *parent = nullptr);

    void FormShow() override;
    // The hide step of every window stays reachable beside the exit question below.
    using KorvaWindow::FormClose;

    QFrame *Panel1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button1;
    QPushButton *ButtonKAPAT;
    QLabel *LabelIP_BILGI;
    QLabel *TestServisiUyarisi;  // shown while the service address is a test one
    QPushButton *ButtonKAYITLAR; // "Bildirim Kayıtları", for every user

    // Four panels: firm, version, database, computer.
    QStatusBar *StatusBarDURUM_CUBUGU;
    static constexpr int StatusPanelCount = 4;
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);

    QMenuBar *MainMenu1;
    QMenu *Dosya1;
    QAction *IKI1;
    QMenu *Servisler1;
    QAction *YkBildirimi1;
    QAction *YkBildirimiDetay1;
    QAction *YkBildirimRaporu1;
    QAction *YkBildirimiListesi1;
    QAction *YkBildirimiGncelle1;
    QAction *YkBildirimiptalEt1;
    QAction *AraMuayeneSorgula1;
    QAction *YetkiBelgesiKontrol1;
    QAction *MeslekiYeterlilikSorgula1;
    QAction *ServisTest2;
    QAction *BildirimKayitlari1;
    QMenu *Ayarlar1;
    QAction *KantarBilgileri1;
    QAction *KullancHesaplar1;
    QAction *SQLSorgu1;
    QAction *Hakknda1;
    QAction *Bavuru1;

public slots:
    void IKI1Click();
    void ButtonKAPATClick();
    void YkBildirimi1Click();
    void YkBildirimiDetay1Click();
    void YkBildirimRaporu1Click();
    void YkBildirimiListesi1Click();
    void YkBildirimiGncelle1Click();
    void YkBildirimiptalEt1Click();
    void AraMuayeneSorgula1Click();
    void YetkiBelgesiKontrol1Click();
    void MeslekiYeterlilikSorgula1Click();
    void ServisTest2Click();
    void BildirimKayitlari1Click();
    void KantarBilgileri1Click();
    void KullancHesaplar1Click();
    void SQLSorgu1Click();
    void Hakknda1Click();
    void Bavuru1Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The exit question; a No ignores event.
    void FormClose(QCloseEvent *event);
    void Log(const QString &Value);
    // Shows the refusal and returns false unless the signed-in user's right is "Admin".
    bool CheckAdminRight();

    std::array<QLabel *, StatusPanelCount> m_panels{};
};

// True only for the right "Admin", exactly.
bool IsAdminRight(const QString &yetki);

// The petition document beside the working folder, opened by "Bildirim Başvuru".
QString PetitionDocumentPath();

extern TANA_SAYFA *ANA_SAYFA;
