#pragma once
// "Bildirim Kayıtları": the record of every notification sent from this office, searched while
// the operator types; the loads grouped by their send, the detail of one with the exact request
// and reply, and the commands that start from a row: a new trip from it, its cancellation, the
// service's detail and the plate's report of that day. What the search finds is exported to CSV
// or XLSX. Open for every user; only the cancellation asks for the Admin right.

#include "KayitArama.h"
#include "KorvaWindow.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QFileDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;

class TBILDIRIM_KAYITLARI_PENCERE : public KorvaWindow<QDialog> {
    Q_OBJECT
public:
    explicit TBILDIRIM_KAYITLARI_PENCERE(QWidget *parent = nullptr);

    QDateEdit *dtpBaslangic;
    QDateEdit *dtpBitis;
    QLineEdit *edtPlaka;
    QLineEdit *edtReferansNo;
    QLineEdit *edtYukNo; // waybill or trip number
    QLineEdit *edtTaraf; // sender or receiver: tax number or title
    QComboBox *cmbDurum; // first item: every state
    QTableView *grdKayitlar;
    QPlainTextEdit *memDetay;
    QLabel *lblDurum; // what the search found, or why it could not run

    // The commands on the current row, in one row of buttons (KomutSatiri).
    QPushButton *btnYeniSefer;
    QPushButton *btnIptalEt; // shown to Admin users only
    QPushButton *btnDetay;
    QPushButton *btnRapor;
    QPushButton *btnSonucuSorgula; // for a send whose outcome is unknown
    QHBoxLayout *KomutSatiri;
    // The exports of what the search finds, one button per format of KayitDisaAktarimi.
    QPushButton *btnCsv;
    QPushButton *btnXlsx;
    QFileDialog *dlgKaydet;

    KayitArama::Model *Kayitlar;

    // The filter the boxes read.
    KayitArama::Filtre filtre() const;
    // Runs the search at once (typing runs it after a short pause).
    void Ara();
    // The current row, or nullptr when the grid has none.
    const KayitArama::Satir *currentRow() const;

    void btnYeniSeferClick();
    void btnIptalEtClick();
    void btnDetayClick();
    void btnRaporClick();
    void btnSonucuSorgulaClick();
    // Asks for a file and writes every row the search finds in the format of KayitDisaAktarimi's
    // row bicim.
    void disaAktarClick(int bicim);
    // Writes the export without asking; false with the reason shown.
    bool disaAktar(int bicim, const QString &path);

    void FormShow() override;
    // Lets go of the search's statement, so a hidden window holds nothing of the database.
    void FormClose() override;

private:
    void showDetail();
    void updateCommands();
    bool adminUser() const;

    QTimer *m_aramaGecikmesi;
};

extern TBILDIRIM_KAYITLARI_PENCERE *BILDIRIM_KAYITLARI_PENCERE;
