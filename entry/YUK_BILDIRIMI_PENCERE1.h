#pragma once
// The load notification window: one trip (plates, drivers, transport type, trip number) with
// its loads, tested and sent to the service as one new notification.

#include "KorvaWindow.h"

#include "uKorva_WS.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;
class YukListesi;

class TYUK_BILDIRIMI_PENCERE : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    explicit TYUK_BILDIRIMI_PENCERE(QWidget *parent = nullptr);

    QLabel *TestServisiUyarisi; // shown while the service address is a test one
    QTabWidget *PageControl1;
    QWidget *TabSheet1; // "Genel Bilgiler"
    QWidget *TabSheet4; // "Taşınacak Ürünler"

    QLineEdit *EditPLAKA1;
    QPushButton *BitBtn5;
    QLineEdit *EditPLAKA2;
    QPushButton *BitBtn6;
    QLineEdit *EditKAPASITE;
    QLineEdit *EditSOFOR1;
    QPushButton *BitBtn7;
    QLineEdit *EditSOFOR2;
    QPushButton *BitBtn8;
    QComboBox *ComboTASIMA_TURU_SECIM;
    QLineEdit *EditTASIMA_TURU_KODU; // never visible: "2" not dangerous, "1" dangerous
    QLineEdit *EditFIRMA_YUK_NO;
    QLineEdit *EditFIRMA_SEFER_NO;
    QPushButton *Button3; // "Sonraki >>"

    QTableView *DBGrid2;
    QPushButton *Button2; // "Ekle"
    QPushButton *Button7; // "Sil"
    QPushButton *Button6; // "Kaydet ve Gönder"

    QPushButton *ButtonTemizle;    // never visible: its click is the clear step
    QLineEdit *EditYUKLENEN_TONAJ; // never visible: the kilogram total of the last send attempt

    // The trip's loads; the load item editor appends to it. It outlives closing the window, so
    // an order set by a send stays in force for the rest of the run.
    YukListesi *tblYukler;

    // Starts a new trip from one sent before: its plates, drivers, transport type and loads, as
    // given. A trip of the operator's that is not sent yet is replaced only once the operator agrees
    // to throw it away; false when it is kept.
    bool YeniSeferOlarakDoldur(const uKorva::WS::TYukBilgisi &bilgi);

public slots:
    // Clears the trip and puts the focus in the first plate.
    void FormShow() override;
    // Closing by the close box, Escape or reject all hide the window: that is its close.
    void FormClose() override;
    void EditPLAKA1Change();
    void ComboTASIMA_TURU_SECIMChange();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void Button2Click();
    void Button3Click();
    void Button6Click();
    void Button7Click();
    void ButtonTemizleClick();

protected:
    // Loads in the list, or a header entry changed since the trip started, not yet sent.
    bool hasUnsavedEntries() const override;

private:
    // What the header's entries read, in a fixed order, to tell a started trip from an empty one.
    QStringList headerEntries() const;
    void Log(const QString &text);
    // Shows the vehicle and driver picker for entry; a pick moves the focus on from it.
    void showVehiclePicker(const QString &mode, int searchKind, QLineEdit *entry);
    // After a pick the focus goes to the next of the trip's entries that is still empty (the
    // second plate and driver are not asked for), or to "Sonraki >>" when none is.
    void moveOnFrom(QLineEdit *entry);
    void syncGridToCursor(int row);

    QStringList m_emptyHeader; // the header as the clear step leaves it
};

extern TYUK_BILDIRIMI_PENCERE *YUK_BILDIRIMI_PENCERE;
