#pragma once
// "Ürün Ekle": the editor of one load of the trip. Saving tests the entries in a fixed order
// and appends one row to the load notification window's load list; nothing goes to the
// database or the service from here. Goods types, units and dangerous-goods modes are fetched
// from the service each time their "+" is pressed; firms, countries and districts come from
// the local tables through their pickers.

#include "KorvaWindow.h"
#include "PickerWindow.h"
#include "YukAlanlari.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QWidget;
class TYUK_BILDIRIMI_PENCERE;

class TURUN_EKLE_PENCERE : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    explicit TURUN_EKLE_PENCERE(QWidget *parent = nullptr);

    // The trip window whose load list a save appends to, and whose transport type picks the
    // tests; the editor reaches no other window for it, so a test can pair the two alone.
    // Saving without one shows that the trip window is not open.
    void setTripWindow(TYUK_BILDIRIMI_PENCERE *trip);

    QTabWidget *PageControl1;
    QWidget *TabSheet2;
    QWidget *TabSheet3;

    QLineEdit *EditTEHLIKELI_MADDE_TASIMA_SEKLI;
    QPushButton *BitBtn9;
    QLineEdit *EditTASIMA_BEDELI;
    QLineEdit *EditUN_NUMARASI;
    QLineEdit *EditYUK_TURU_ID;
    QPushButton *BitBtn11;
    QLineEdit *EditYUK_TURU_DIGER_ACIKLAMA;
    QLineEdit *EditYUK_BIRIMI_ID;
    QPushButton *BitBtn12;
    QLineEdit *EditYUK_MIKTARI;

    QLineEdit *EditGONDEREN_FIRMA_VERGI_NO;
    QLineEdit *EditGONDEREN_FIRMA_UNVAN;
    QPushButton *BitBtn1;
    QLineEdit *EditALICI_FIRMA_VERGI_NO;
    QLineEdit *EditALICI_FIRMA_UNVAN;
    QPushButton *BitBtn2;
    QLineEdit *EditYUKLEME_ULKE_KODU;
    QPushButton *BitBtn3;
    QLineEdit *EditYUKLEME_ILCE_MERNIS_NO;
    QPushButton *BitBtn15;
    QLineEdit *EditYUKLEME_IL_MERNIS_NO;
    QDateEdit *DateYUKLEME_TARIHI;
    QTimeEdit *DateYUKLEME_SAAT;
    QLineEdit *EditBOSALTMA_ULKE_KODU;
    QPushButton *BitBtn4;
    QLineEdit *EditBOSALTMA_ILCE_MERNIS_NO;
    QPushButton *BitBtn14;
    QLineEdit *EditBOSALTMA_IL_MERNIS_NO;
    QDateEdit *DateBOSALTMA_TARIHI;
    QTimeEdit *DateBOSALTMA_SAATI;

    QLabel *LabelZAMAN_FARKI;
    QPushButton *Button3; // "Kaydet ve Ekle"
    QPushButton *Button4; // "Kaydet ve Kopyala"
    QPushButton *Button1; // "Kaydet Kapat"
    QPushButton *Button2; // never visible: the reset

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn9Click();
    void BitBtn11Click();
    void BitBtn12Click();
    void BitBtn14Click();
    void BitBtn15Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // Saves like "Kaydet ve Ekle" but keeps every entry for the next load of the same parties.
    void Button4Click();
    // The editor for a new load: the reset, then the values of the last load saved in this run
    // by the signed-in user, or else of the user's last load on record (sender, receiver, places,
    // goods, unit, price; the goods and unit only for the same transport type). Values filled so
    // are selected, so typing replaces them, and are no entry for the close question.
    void startNewLoad();
    // Opens on the first entry that still wants a value, else on the sender (the first entry the
    // tests ask for); a filled entry is selected.
    void FormShow() override;
    void DateYUKLEME_TARIHIChange();
    // True when the key is swallowed: anything but backspace, comma, full stop and digits.
    bool EditTASIMA_BEDELIKeyPress(QKeyEvent *key);

protected:
    // Tab and Shift+Tab walk the entries across both tabs.
    bool FormKeyDown(QKeyEvent *key) override;
    // An entry changed, typed or picked, since the reset or the last save.
    bool hasUnsavedEntries() const override;

private:
    // Moves the focus to the next (or previous) control of the Tab order, showing its tab.
    bool stepFocus(bool forward);
    // The same from the control at place at of the Tab order, giving the focus for reason.
    bool stepFocusFrom(qsizetype at, bool forward, Qt::FocusReason reason);
    void focusOn(QWidget *control, Qt::FocusReason reason);
    // Runs the tests and appends the load; false when a test failed.
    bool Kaydet();
    void Log(const QString &text);
    TYUK_BILDIRIMI_PENCERE &tripWindow() const;
    QString tasimaTuruKodu() const;
    // Shows a picker for entry; a pick moves the focus on from it.
    void showPicker(PickerWindow *picker, const QString &mode, QLineEdit *entry);
    // After a pick the focus goes to the next entry that still wants a value, showing its tab,
    // so the operator types on or presses F4 again; with none left it goes on as Tab would.
    void moveOnFrom(QWidget *entry);
    // Empty, enabled, and asked for: the further description never is, the UN number and the
    // dangerous-goods mode only for dangerous goods.
    bool wantsValue(const QLineEdit *edit) const;

    // A picker's list for entry: the rows picked most often for it lately first, the cursor on
    // the row last picked for it.
    PickPreference preferenceFor(QLineEdit *entry) const;
    // After a pick, what entry reads is its last pick.
    void rememberPick(QLineEdit *entry);
    QString signedInUser() const;
    // The entries a new load starts from, each with its field of the load.
    QList<QPair<QLineEdit *, int>> startEntries() const;
    // The last load saved in this run: the texts of startEntries(), who saved it, and for which
    // transport type.
    QStringList m_lastSaved;
    QString m_lastSavedBy;
    QString m_lastSavedType;
    // The row last picked for each entry with a picker, in this run.
    QHash<const QLineEdit *, QString> m_lastPicks;

    // What every entry of the load reads now, in a fixed order.
    QStringList entries() const;
    // The entries as the reset or the last save left them.
    QStringList m_savedEntries;
    // What each field of the load reads at save time, in the order of the load's fields.
    std::array<std::function<QVariant()>, YukAlanlari::Count> m_alanlar;
    // The entries in the order of the tests, each followed by the ones that belong with it, then
    // the save buttons.
    QList<QWidget *> m_tabOrder;
    // Cleared by Qt when the trip window goes first.
    QPointer<TYUK_BILDIRIMI_PENCERE> m_tripWindow;
};

extern TURUN_EKLE_PENCERE *URUN_EKLE_PENCERE;
