/*
 * Searches the office's own record of sent notifications and acts on one row of it. Every filter
 * box, both dates and the state list restart one single-shot timer, so Ara runs once after the
 * operator stops typing; Ara fills the Kayitlar model from the session's database, makes the first
 * row current and refreshes the detail memo and the command buttons, as every change of the
 * current row does. The row commands all start from currentRow(), so they act on the row the grid
 * shows as current. The exports run filtre() again through a cursor of their own, so they write
 * what the boxes ask for now, even a filter typed but not yet searched. FormClose stops the timer
 * and empties the model.
 */
#include "BILDIRIM_KAYITLARI_PENCERE1.h"

#include "BILDIRIM_DETAYI_PENCERE1.h"
#include "FormKit.h"
#include "KayitDisaAktarimi.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "MessageBoxes.h"
#include "Session.h"
#include "Uzlastirma.h"
#include "WindowOpener.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

TBILDIRIM_KAYITLARI_PENCERE *BILDIRIM_KAYITLARI_PENCERE = nullptr;

using namespace FormKit;

namespace {

// The pause after the last key before the search runs, so a word typed fast is searched once.
constexpr int AramaGecikmesiMs = 250;

// The state list's first item. filtre() sets no state while it is chosen, so this text is never
// searched for as a state.
const QString TumDurumlar = QStringLiteral("(Tümü)");

} // namespace

TBILDIRIM_KAYITLARI_PENCERE::TBILDIRIM_KAYITLARI_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "BILDIRIM_KAYITLARI_PENCERE", QStringLiteral("Bildirim Kayıtları"),
                  WindowFrame::Dialog)
{
    clearsOnDestruction(BILDIRIM_KAYITLARI_PENCERE);
    remembersGeometry(QSize(1000, 680));

    dtpBaslangic = datePicker(this, "dtpBaslangic");
    dtpBitis = datePicker(this, "dtpBitis");
    // Both ends of the range start at today, so the first search after opening covers one day.
    dtpBaslangic->setDate(QDate::currentDate());
    dtpBitis->setDate(QDate::currentDate());
    edtPlaka = edit(this, "edtPlaka");
    edtReferansNo = digitsEdit(this, "edtReferansNo");
    edtYukNo = edit(this, "edtYukNo");
    edtTaraf = edit(this, "edtTaraf");
    cmbDurum = named(new QComboBox(this), "cmbDurum");
    // Index 0 is the "every state" item; the real states follow from index 1 on, which filtre()
    // relies on.
    cmbDurum->addItem(TumDurumlar);
    cmbDurum->addItems(KayitArama::durumlar());

    auto *filters = new QGridLayout;
    addRow(filters, 0, label(this, "lblBaslangic", QStringLiteral("&Başlangıç")), dtpBaslangic);
    addRow(filters, 1, label(this, "lblBitis", QStringLiteral("Bi&tiş")), dtpBitis);
    addRow(filters, 2, label(this, "lblDurumFiltre", QStringLiteral("D&urum")), cmbDurum);
    auto *right = new QGridLayout;
    addRow(right, 0, label(this, "lblPlaka", QStringLiteral("&Plaka")), edtPlaka);
    addRow(right, 1, label(this, "lblReferansNo", QStringLiteral("&Referans No")), edtReferansNo);
    addRow(right, 2, label(this, "lblYukNo", QStringLiteral("Yük / Sefer &No")), edtYukNo);
    addRow(right, 3, label(this, "lblTaraf", QStringLiteral("&Gönderen / Alıcı")), edtTaraf);
    auto *filterRow = new QHBoxLayout;
    filterRow->addLayout(filters);
    filterRow->addSpacing(24);
    filterRow->addLayout(right, 1);

    Kayitlar = new KayitArama::Model(this);
    Kayitlar->setObjectName(QStringLiteral("Kayitlar"));
    grdKayitlar = named(new QTableView(this), "grdKayitlar");
    grdKayitlar->setModel(Kayitlar);
    grdKayitlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdKayitlar->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdKayitlar->setSelectionMode(QAbstractItemView::SingleSelection);
    grdKayitlar->setSortingEnabled(false); // the record's order: newest send first, its loads in order
    grdKayitlar->verticalHeader()->hide();
    grdKayitlar->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grdKayitlar->setAccessibleName(QStringLiteral("Bildirim Kayıtları"));
    grdKayitlar->setMinimumSize(480, 200);
    grdKayitlar->setColumnWidth(KayitArama::GonderimZamani, 140);

    memDetay = named(new QPlainTextEdit(this), "memDetay");
    memDetay->setReadOnly(true);
    memDetay->setLineWrapMode(QPlainTextEdit::NoWrap);
    memDetay->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memDetay->setAccessibleName(QStringLiteral("Kayıt Ayrıntısı"));

    auto *splitter = named(new QSplitter(Qt::Vertical, this), "Splitter1");
    splitter->addWidget(grdKayitlar);
    splitter->addWidget(memDetay);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    lblDurum = label(this, "lblDurum", QString());
    lblDurum->setTextFormat(Qt::PlainText);
    lblDurum->setWordWrap(true);

    btnYeniSefer = button(this, "btnYeniSefer", QStringLiteral("&Yeni Sefer Olarak Aç"));
    btnIptalEt = button(this, "btnIptalEt", QStringLiteral("İptal &Et"));
    btnDetay = button(this, "btnDetay", QStringLiteral("&Detay"));
    btnRapor = button(this, "btnRapor", QStringLiteral("R&apor"));
    btnSonucuSorgula = button(this, "btnSonucuSorgula", QStringLiteral("Sonucu S&orgula"));
    btnCsv = button(this, "btnCsv", QStringLiteral("&CSV"));
    btnXlsx = button(this, "btnXlsx", QStringLiteral("E&xcel (XLSX)"));
    // Row commands sit on the left and the two exports on the right, pushed apart by the stretch.
    KomutSatiri = new QHBoxLayout;
    for (QPushButton *command : {btnYeniSefer, btnIptalEt, btnDetay, btnRapor, btnSonucuSorgula})
        KomutSatiri->addWidget(command);
    KomutSatiri->addStretch();
    KomutSatiri->addWidget(btnCsv);
    KomutSatiri->addWidget(btnXlsx);

    dlgKaydet = named(new QFileDialog(this), "dlgKaydet");
    dlgKaydet->setAcceptMode(QFileDialog::AcceptSave);
    dlgKaydet->setFileMode(QFileDialog::AnyFile);
    dlgKaydet->setOption(QFileDialog::DontUseNativeDialog);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(splitter, 1);
    layout->addWidget(lblDurum);
    layout->addLayout(KomutSatiri);

    // One timer serves every filter: each change restarts it, so the wait counts from the last
    // change. Typing "34AB" one key every 100 ms runs a single search 250 ms after the "B".
    m_aramaGecikmesi = new QTimer(this);
    m_aramaGecikmesi->setSingleShot(true);
    m_aramaGecikmesi->setInterval(AramaGecikmesiMs);
    connect(m_aramaGecikmesi, &QTimer::timeout, this, guarded([this] { Ara(); }));
    for (QLineEdit *box : {edtPlaka, edtReferansNo, edtYukNo, edtTaraf})
        connect(box, &QLineEdit::textChanged, m_aramaGecikmesi, qOverload<>(&QTimer::start));
    for (QDateEdit *day : {dtpBaslangic, dtpBitis})
        connect(day, &QDateEdit::dateChanged, m_aramaGecikmesi, qOverload<>(&QTimer::start));
    connect(cmbDurum, &QComboBox::currentIndexChanged, m_aramaGecikmesi, qOverload<>(&QTimer::start));

    // Both refreshes read currentRow(), so they follow the row the keyboard or the mouse makes
    // current.
    connect(grdKayitlar->selectionModel(), &QItemSelectionModel::currentRowChanged, this, guarded([this] {
                showDetail();
                updateCommands();
            }));
    connect(btnYeniSefer, &QPushButton::clicked, this, guarded([this] { btnYeniSeferClick(); }));
    connect(btnIptalEt, &QPushButton::clicked, this, guarded([this] { btnIptalEtClick(); }));
    connect(btnDetay, &QPushButton::clicked, this, guarded([this] { btnDetayClick(); }));
    connect(btnRapor, &QPushButton::clicked, this, guarded([this] { btnRaporClick(); }));
    connect(btnSonucuSorgula, &QPushButton::clicked, this, guarded([this] { btnSonucuSorgulaClick(); }));
    // The argument indexes KayitDisaAktarimi::bicimler(), so 0 and 1 must keep that list's order.
    connect(btnCsv, &QPushButton::clicked, this, guarded([this] { disaAktarClick(0); }));
    connect(btnXlsx, &QPushButton::clicked, this, guarded([this] { disaAktarClick(1); }));
    // The grid is still empty here, so every row command starts disabled.
    updateCommands();
}

// Reads the boxes as they stand, whether or not a search has run on them yet.
KayitArama::Filtre TBILDIRIM_KAYITLARI_PENCERE::filtre() const
{
    KayitArama::Filtre result;
    result.baslangic = dtpBaslangic->date();
    result.bitis = dtpBitis->date();
    result.plaka = edtPlaka->text();
    result.referansNo = edtReferansNo->text();
    result.yukVeyaSeferNo = edtYukNo->text();
    result.taraf = edtTaraf->text();
    // Index 0 is the "(Tümü)" item: the state stays unset and no state is filtered.
    if (cmbDurum->currentIndex() > 0)
        result.durum = cmbDurum->currentText();
    return result;
}

void TBILDIRIM_KAYITLARI_PENCERE::FormShow()
{
    // Checked on every showing, so the button follows the user of the current session.
    btnIptalEt->setVisible(adminUser());
    // Each showing searches again, so the grid never shows rows from an earlier showing.
    Ara();
}

void TBILDIRIM_KAYITLARI_PENCERE::FormClose()
{
    // A search still waiting from the last keystroke must not run for a window that is gone.
    m_aramaGecikmesi->stop();
    Kayitlar->temizle();
}

void TBILDIRIM_KAYITLARI_PENCERE::Ara()
{
    // Stopping the timer keeps a direct call, from FormShow or after a reconciliation, from being
    // followed by the same search once more.
    m_aramaGecikmesi->stop();
    const KayitArama::Filtre search = filtre();
    // A reversed range never reaches the database: the grid is emptied and the reason shown. Start
    // on the 10th and end on the 9th gives this message and no rows.
    if (search.bitis < search.baslangic) {
        Kayitlar->temizle();
        lblDurum->setText(QStringLiteral("Bitiş tarihi başlangıç tarihinden önce olamaz."));
    } else {
        // An empty error string means the search ran; the label then says whether anything was
        // found.
        const QString error = Kayitlar->ara(Session::current().database(), search);
        if (!error.isEmpty())
            lblDurum->setText(QStringLiteral("Bildirim kayıtları okunamadı: ") + error);
        else if (Kayitlar->rowCount() == 0)
            lblDurum->setText(QStringLiteral("Aramaya uyan kayıt yok."));
        else
            lblDurum->clear();
    }
    // The first row becomes current, so the detail and the commands have something to act on at
    // once.
    if (Kayitlar->rowCount() > 0)
        grdKayitlar->setCurrentIndex(Kayitlar->index(0, 0));
    // Called directly because currentRowChanged fires only when the current row changes: an empty
    // result, or a new result that keeps row 0 current, would otherwise leave an old detail and
    // old buttons on screen.
    showDetail();
    updateCommands();
}

const KayitArama::Satir *TBILDIRIM_KAYITLARI_PENCERE::currentRow() const
{
    const QModelIndex current = grdKayitlar->currentIndex();
    // The index can be valid while the model holds fewer rows, so both are checked before the row
    // is read.
    if (!current.isValid() || current.row() >= Kayitlar->rowCount())
        return nullptr;
    return &Kayitlar->satir(current.row());
}

bool TBILDIRIM_KAYITLARI_PENCERE::adminUser() const
{
    // Only the exact text "Admin" in the YETKI field counts; any other value, an empty one too, is
    // not an Admin.
    return Session::current().userRow().FieldByName(QStringLiteral("YETKI")) == QStringLiteral("Admin");
}

void TBILDIRIM_KAYITLARI_PENCERE::showDetail()
{
    const KayitArama::Satir *row = currentRow();
    if (!row) {
        memDetay->clear();
        return;
    }
    // The detail is read from the database for each new current row, by the record's id and its
    // load's id.
    const KayitArama::Ayrinti detail =
        KayitArama::ayrinti(Session::current().database(), row->kayitId, row->yukId);
    // The field names are padded to the longest one so the colons line up in the fixed font. With
    // "Plaka" (5) and "Referans No" (11), "Plaka" gets six spaces before " : ".
    int width = 0;
    for (const auto &field : detail.alanlar)
        width = std::max(width, int(field.first.size()));
    QStringList lines;
    for (const auto &field : detail.alanlar)
        lines << field.first.leftJustified(width) + QStringLiteral(" : ") + field.second;
    // A blank line parts the fields from the request and again from the reply, each under its own
    // heading.
    lines << QString() << QStringLiteral("İstek (XML):") << detail.istekXml << QString()
          << QStringLiteral("Yanıt (XML):") << detail.yanitXml;
    memDetay->setPlainText(lines.join(QLatin1Char('\n')));
}

void TBILDIRIM_KAYITLARI_PENCERE::updateCommands()
{
    const KayitArama::Satir *row = currentRow();
    // 0 when there is no row or the value is not a number, which disables the reference-based
    // commands below.
    const qint64 reference = row ? row->degerler.value(KayitArama::ReferansNo).toLongLong() : 0;
    // A row counts as cancelled once its cancellation time holds any value.
    const bool cancelled = row && !row->degerler.value(KayitArama::IptalZamani).isNull();
    btnYeniSefer->setEnabled(row != nullptr);
    // Detail and cancellation ask the service by reference number, so both need a positive one; a
    // cancelled row cannot be cancelled again.
    btnDetay->setEnabled(reference > 0);
    btnIptalEt->setEnabled(reference > 0 && !cancelled);
    // The day report is looked up by plate, so it needs one.
    btnRapor->setEnabled(row && !row->degerler.value(KayitArama::Plaka1).toString().isEmpty());
    // Only a send whose outcome is unknown is asked about; the reconciliation itself refuses a
    // "GÖNDERİLİYOR" that may still be under way.
    const QString durum = row ? row->degerler.value(KayitArama::Durum).toString() : QString();
    btnSonucuSorgula->setEnabled(durum == QStringLiteral("SONUCU BİLİNMİYOR") ||
                                 durum == QStringLiteral("GÖNDERİLİYOR"));
}

void TBILDIRIM_KAYITLARI_PENCERE::btnSonucuSorgulaClick()
{
    const KayitArama::Satir *row = currentRow();
    if (!row)
        return;
    // Kept before the reconciliation and Ara, which refill the model this row points into.
    const qint64 kayitId = row->kayitId;
    OutputLog::writeLog(OutputLog::calling(QStringLiteral("YukBildirimiListesi")) +
                        QStringLiteral(" Plaka: ") + row->degerler.value(KayitArama::Plaka1).toString());
    const Uzlastirma::Sonuc sonuc = Uzlastirma::uzlastir(Session::current().database(), kayitId);
    // A failure is logged here; the message below is shown either way, with text from sonucMetni.
    if (!sonuc.basarili())
        OutputLog::writeLog(OutputLog::hata(sonuc.hata));
    OutputLog::writeLog(OutputLog::Ayirac);
    // The search runs before the message, so the grid behind the message box already shows the new
    // state.
    Ara(); // the row now shows what the service holds
    ShowMessage(Uzlastirma::sonucMetni(sonuc));
}

void TBILDIRIM_KAYITLARI_PENCERE::btnYeniSeferClick()
{
    const KayitArama::Satir *row = currentRow();
    if (!row)
        return;
    // The new trip is built from the stored record, stamped with the current time, and opened in
    // the trip window.
    const uKorva::WS::TYukBilgisi trip =
        KayitArama::yeniSefer(Session::current().database(), row->kayitId, QDateTime::currentDateTime());
    WindowOpener::current().openTripWindowWith(trip);
}

void TBILDIRIM_KAYITLARI_PENCERE::btnIptalEtClick()
{
    const KayitArama::Satir *row = currentRow();
    if (!row)
        return;
    // The same right as the cancellation window asks from the main window.
    if (!adminUser()) {
        ShowMessage(QStringLiteral("YETKİNİZ BULUNMAMAKTADIR."));
        return;
    }
    // Only a positive reference is handed on; a row without one opens nothing.
    const qint64 reference = row->degerler.value(KayitArama::ReferansNo).toLongLong();
    if (reference > 0)
        WindowOpener::current().openCancellationWindow(QString::number(reference));
}

void TBILDIRIM_KAYITLARI_PENCERE::btnDetayClick()
{
    const KayitArama::Satir *row = currentRow();
    // The detail window may not exist; then nothing happens.
    TBILDIRIM_DETAYI_PENCERE *detay = BILDIRIM_DETAYI_PENCERE;
    if (!row || !detay)
        return;
    const qint64 reference = row->degerler.value(KayitArama::ReferansNo).toLongLong();
    if (reference <= 0)
        return;
    // The memo is cleared because the query appends to it, and the number is set before the click
    // because Button2Click reads it from the box.
    detay->Memo1->clear();
    detay->edtBildirimNo->setText(QString::number(reference));
    // Shown before the query runs, so the answer appears in a visible window.
    ShowModeless(detay);
    detay->Button2->click();
}

void TBILDIRIM_KAYITLARI_PENCERE::btnRaporClick()
{
    const KayitArama::Satir *row = currentRow();
    if (!row)
        return;
    WindowOpener::current().openDayReportWindow(row->degerler.value(KayitArama::Plaka1).toString(),
                                                row->degerler.value(KayitArama::GonderimZamani).toDateTime());
}

void TBILDIRIM_KAYITLARI_PENCERE::disaAktarClick(int bicim)
{
    // at() requires a valid index; the buttons pass 0 or 1.
    const KayitDisaAktarimi::Bicim &format = KayitDisaAktarimi::bicimler().at(bicim);
    dlgKaydet->setNameFilter(QString::fromUtf8(format.filtre));
    dlgKaydet->setDefaultSuffix(QString::fromLatin1(format.uzanti));
    // The suggested name is the fixed stem plus the format's extension; setDefaultSuffix adds the
    // extension when the operator types a name without one.
    dlgKaydet->selectFile(QStringLiteral("Bildirim Kayıtları.") + QString::fromLatin1(format.uzanti));
    // A cancelled dialog, or one that returns no file, writes nothing.
    if (dlgKaydet->exec() != QDialog::Accepted || dlgKaydet->selectedFiles().isEmpty())
        return;
    disaAktar(bicim, dlgKaydet->selectedFiles().constFirst());
}

bool TBILDIRIM_KAYITLARI_PENCERE::disaAktar(int bicim, const QString &path)
{
    const KayitDisaAktarimi::Bicim &format = KayitDisaAktarimi::bicimler().at(bicim);
    // The cursor reads the database afresh with the filter of the boxes, not the rows loaded in
    // the grid.
    KayitArama::Imlec imlec(Session::current().database(), filtre());
    const KayitDisaAktarimi::Sonuc sonuc = format.yaz(imlec, path);
    // A failure is reported in a message box and the status label keeps its earlier text.
    if (!sonuc.tamam) {
        ShowMessage(QStringLiteral("Dosya yazılamadı: ") + sonuc.hata);
        return false;
    }
    // The count comes from the writer, and the path is shown with the platform's separators.
    lblDurum->setText(
        QStringLiteral("%1 satır dosyaya yazıldı: %2").arg(sonuc.satir).arg(QDir::toNativeSeparators(path)));
    return true;
}
