/*
 * Builds the trip window as two tabs, the header entries on the first and the load grid over
 * tblYukler on the second, and drives one trip from entry to sending. The pickers fill plates and
 * drivers and move the focus on. Button3 requires the first plate and driver before the loads tab,
 * and Button2 opens the load editor. Button6 hands the header and list to YukGonderimi::send and
 * removes the loads the service accepted. ButtonTemizleClick is the clear step and records
 * m_emptyHeader, against which hasUnsavedEntries compares, while signals keep the grid's current
 * row and the list's cursor following each other in both directions.
 */
#include "YUK_BILDIRIMI_PENCERE1.h"

#include "ARAC_SOFOR_SECIMI_PENCERE1.h"
#include "FormKit.h"
#include "KeyTypeAhead.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "MessageBoxes.h"
#include "Session.h"
#include "TestServisiBandi.h"
#include "URUN_EKLE_PENCERE1.h"
#include "WindowOpener.h"
#include "YukGonderimi.h"
#include "YukListesi.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

TYUK_BILDIRIMI_PENCERE *YUK_BILDIRIMI_PENCERE = nullptr;

namespace {

// The combo's two items in this order: index 0 maps to code "2" and index 1 to code "1" wherever
// the code converts between them.
const QString TehlikesizMadde = QStringLiteral("Tehlikesiz Madde");
const QString TehlikeliMadde = QStringLiteral("Tehlikeli Madde");

} // namespace

TYUK_BILDIRIMI_PENCERE::TYUK_BILDIRIMI_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "YUK_BILDIRIMI_PENCERE", QStringLiteral("Yük Bildirimi"), WindowFrame::Dialog)
{
    clearsOnDestruction(YUK_BILDIRIMI_PENCERE);
    remembersGeometry(QSize(1120, 620));
    using namespace FormKit;

    tblYukler = named(new YukListesi(this), "tblYukler");

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    TabSheet4 = named(new QWidget(PageControl1), "TabSheet4");
    PageControl1->addTab(TabSheet1, QStringLiteral("Genel Bilgiler"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Taşınacak Ürünler"));

    EditPLAKA1 = edit(TabSheet1, "EditPLAKA1");
    BitBtn5 = plusButton(EditPLAKA1, "BitBtn5");
    EditPLAKA2 = edit(TabSheet1, "EditPLAKA2");
    BitBtn6 = plusButton(EditPLAKA2, "BitBtn6");
    EditKAPASITE = digitsEdit(TabSheet1, "EditKAPASITE");
    EditSOFOR1 = digitsEdit(TabSheet1, "EditSOFOR1");
    BitBtn7 = plusButton(EditSOFOR1, "BitBtn7");
    EditSOFOR2 = digitsEdit(TabSheet1, "EditSOFOR2");
    BitBtn8 = plusButton(EditSOFOR2, "BitBtn8");
    ComboTASIMA_TURU_SECIM = named(new QComboBox(TabSheet1), "ComboTASIMA_TURU_SECIM");
    ComboTASIMA_TURU_SECIM->addItems({TehlikesizMadde, TehlikeliMadde});
    EditTASIMA_TURU_KODU = edit(TabSheet1, "EditTASIMA_TURU_KODU");
    // Starts as "2", matching the combo's first item.
    EditTASIMA_TURU_KODU->setText(QStringLiteral("2"));
    EditTASIMA_TURU_KODU->setVisible(false);
    EditFIRMA_YUK_NO = edit(TabSheet1, "EditFIRMA_YUK_NO");
    EditFIRMA_SEFER_NO = edit(TabSheet1, "EditFIRMA_SEFER_NO");
    Button3 = button(TabSheet1, "Button3", QStringLiteral("&Sonraki >>"));

    auto *plates = new QGroupBox(QStringLiteral("Araç Plaka"), TabSheet1);
    auto *platesForm = new QFormLayout(plates);
    platesForm->addRow(QStringLiteral("Plaka 1"), withButton(EditPLAKA1, BitBtn5));
    platesForm->addRow(QStringLiteral("Plaka 2"), withButton(EditPLAKA2, BitBtn6));
    platesForm->addRow(QStringLiteral("Kapasite (ton)"), EditKAPASITE);

    auto *drivers = new QGroupBox(QStringLiteral("Şöför"), TabSheet1);
    auto *driversForm = new QFormLayout(drivers);
    driversForm->addRow(QStringLiteral("Şöför 1 TC No"), withButton(EditSOFOR1, BitBtn7));
    driversForm->addRow(QStringLiteral("Şöför 2 TC No"), withButton(EditSOFOR2, BitBtn8));

    auto *transport = new QGroupBox(QStringLiteral("Taşıma Türü"), TabSheet1);
    auto *transportForm = new QFormLayout(transport);
    transportForm->addRow(QStringLiteral("Taşıma Türü Kodu"), ComboTASIMA_TURU_SECIM);
    transportForm->addRow(EditTASIMA_TURU_KODU);

    auto *other = new QGroupBox(QStringLiteral("Diğer Bilgiler"), TabSheet1);
    auto *otherForm = new QFormLayout(other);
    otherForm->addRow(QStringLiteral("Firma Yük No (İrsaliye)"), EditFIRMA_YUK_NO);
    otherForm->addRow(QStringLiteral("Firma Sefer No"), EditFIRMA_SEFER_NO);

    auto *general = new QVBoxLayout(TabSheet1);
    auto *groups = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(plates);
    left->addWidget(drivers);
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(transport);
    right->addWidget(other);
    right->addStretch();
    groups->addLayout(left, 1);
    groups->addLayout(right, 1);
    general->addLayout(groups);
    auto *forward = new QHBoxLayout;
    forward->addStretch();
    forward->addWidget(Button3);
    general->addLayout(forward);

    DBGrid2 = named(new QTableView(TabSheet4), "DBGrid2");
    // The grid is a view on the list model itself.
    DBGrid2->setModel(tblYukler);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    // Edits start by double click, the edit key or any typed key; whether a cell accepts them is
    // up to the model.
    DBGrid2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid2->verticalHeader()->setDefaultSectionSize(22);
    DBGrid2->setMinimumSize(480, 200);
    // Every column as wide as its title and cells, so nothing is cut; the firm titles share the spare width.
    fitColumns(DBGrid2, {YukListesi::columnIndex(QStringLiteral("GonderenUnvan")),
                         YukListesi::columnIndex(QStringLiteral("AliciUnvan"))});
    Button2 = button(TabSheet4, "Button2", QStringLiteral("&Ekle"));
    Button7 = button(TabSheet4, "Button7", QStringLiteral("S&il"));
    Button6 = button(TabSheet4, "Button6", QStringLiteral("&Kaydet ve Gönder"));

    auto *loads = new QVBoxLayout(TabSheet4);
    loads->addWidget(DBGrid2, 1);
    auto *loadButtons = new QHBoxLayout;
    loadButtons->addWidget(Button2);
    loadButtons->addWidget(Button7);
    loadButtons->addStretch();
    loadButtons->addWidget(Button6);
    loads->addLayout(loadButtons);

    ButtonTemizle = button(this, "ButtonTemizle", QStringLiteral("&temizle"));
    ButtonTemizle->setVisible(false);
    // Hidden; send writes the running kilogram total here.
    EditYUKLENEN_TONAJ = edit(this, "EditYUKLENEN_TONAJ");
    EditYUKLENEN_TONAJ->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    // The test-service banner sits above the tabs.
    TestServisiUyarisi = TestServisiBandi::olustur(this);
    layout->addWidget(TestServisiUyarisi);
    layout->addWidget(PageControl1);

    // Capacity belongs to the vehicle, so any change to the first plate, typed, picked or cleared,
    // empties it.
    connect(EditPLAKA1, &QLineEdit::textChanged, this, guarded([this] { EditPLAKA1Change(); }));
    // Only the operator's choice runs the handler (an item picked, the drop-down closed, a key):
    // the clear step selects the first item itself and must not touch the editor's unit.
    connect(ComboTASIMA_TURU_SECIM, &QComboBox::activated, this,
            guarded([this] { ComboTASIMA_TURU_SECIMChange(); }));
    connect(BitBtn5, &QPushButton::clicked, this, guarded([this] { BitBtn5Click(); }));
    connect(BitBtn6, &QPushButton::clicked, this, guarded([this] { BitBtn6Click(); }));
    connect(BitBtn7, &QPushButton::clicked, this, guarded([this] { BitBtn7Click(); }));
    connect(BitBtn8, &QPushButton::clicked, this, guarded([this] { BitBtn8Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded([this] { Button3Click(); }));
    connect(Button6, &QPushButton::clicked, this, guarded([this] { Button6Click(); }));
    connect(Button7, &QPushButton::clicked, this, guarded([this] { Button7Click(); }));
    connect(ButtonTemizle, &QPushButton::clicked, this, guarded([this] { ButtonTemizleClick(); }));

    connect(tblYukler, &YukListesi::currentRowChanged, this,
            guarded([this](int row) { syncGridToCursor(row); }));
    // Grid to list; together with the early return in syncGridToCursor, the row comparison ends
    // the round trip after one step.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded([this](const QModelIndex &current) {
                if (current.isValid() && current.row() != tblYukler->currentRow())
                    tblYukler->setCurrentRow(current.row());
            }));
    // After a reorder or an appended load the grid is moved back onto the list's cursor.
    connect(tblYukler, &QAbstractItemModel::layoutChanged, this,
            guarded([this] { syncGridToCursor(tblYukler->currentRow()); }));
    connect(tblYukler, &QAbstractItemModel::rowsInserted, this,
            guarded([this] { syncGridToCursor(tblYukler->currentRow()); }));
}

void TYUK_BILDIRIMI_PENCERE::FormShow()
{
    // Settings are reloaded before the banner is updated, so the banner reflects the service
    // address now in force.
    Session::current().loadServiceSettings();
    TestServisiBandi::guncelle(TestServisiUyarisi);
    // Opened before the clear step, which empties it.
    tblYukler->open();
    ButtonTemizleClick();
    EditPLAKA1->setFocus(Qt::OtherFocusReason);
}

void TYUK_BILDIRIMI_PENCERE::FormClose()
{
    tblYukler->close();
}

void TYUK_BILDIRIMI_PENCERE::EditPLAKA1Change()
{
    EditKAPASITE->clear();
}

void TYUK_BILDIRIMI_PENCERE::ComboTASIMA_TURU_SECIMChange()
{
    // Units depend on the transport type, so a unit picked for the other type is dropped.
    if (URUN_EKLE_PENCERE)
        URUN_EKLE_PENCERE->EditYUK_BIRIMI_ID->clear();
    // Index 1 is the dangerous-goods item, so it gives code "1"; anything else gives "2".
    EditTASIMA_TURU_KODU->setText(ComboTASIMA_TURU_SECIM->currentIndex() == 1 ? QStringLiteral("1")
                                                                              : QStringLiteral("2"));
}

void TYUK_BILDIRIMI_PENCERE::showVehiclePicker(const QString &mode, int searchKind, QLineEdit *entry)
{
    // Without a picker the click does nothing and the focus stays.
    if (!ARAC_SOFOR_SECIMI_PENCERE)
        return;
    // The mode text tells the picker which entry to fill; searchKind sets its radio group, plate
    // search for plates and name search for drivers.
    ARAC_SOFOR_SECIMI_PENCERE->edtGELEN_PENCERE->setText(mode);
    ARAC_SOFOR_SECIMI_PENCERE->RadioGroup1->setItemIndex(searchKind);
    {
        // Keys typed while the table is read belong to the picker.
        KeyTypeAhead::Hold hold;
        ShowModal(ARAC_SOFOR_SECIMI_PENCERE);
    }
    // The pointer is tested again after the modal run before picked() is read; with nothing picked
    // the focus stays where it was.
    if (ARAC_SOFOR_SECIMI_PENCERE && ARAC_SOFOR_SECIMI_PENCERE->picked())
        moveOnFrom(entry);
}

void TYUK_BILDIRIMI_PENCERE::moveOnFrom(QLineEdit *entry)
{
    const QList<QLineEdit *> entries{EditPLAKA1, EditPLAKA2,       EditKAPASITE,      EditSOFOR1,
                                     EditSOFOR2, EditFIRMA_YUK_NO, EditFIRMA_SEFER_NO};
    // Starts after entry's place in the list; an entry not in it gives -1 and the search starts at
    // the first plate. After a first-plate pick with capacity already filled, the second plate is
    // skipped and the focus lands on the first driver if that is empty.
    for (qsizetype next = entries.indexOf(entry) + 1; next < entries.size(); ++next) {
        QLineEdit *edit = entries.at(next);
        if (edit != EditPLAKA2 && edit != EditSOFOR2 && edit->isEnabled() && edit->text().isEmpty()) {
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    Button3->setFocus(Qt::OtherFocusReason);
}

void TYUK_BILDIRIMI_PENCERE::BitBtn5Click()
{
    showVehiclePicker(QStringLiteral("BILDIRIM_PALA_1"), TARAC_SOFOR_SECIMI_PENCERE::AramaPlaka, EditPLAKA1);
}

void TYUK_BILDIRIMI_PENCERE::BitBtn6Click()
{
    showVehiclePicker(QStringLiteral("BILDIRIM_PALA_2"), TARAC_SOFOR_SECIMI_PENCERE::AramaPlaka, EditPLAKA2);
}

void TYUK_BILDIRIMI_PENCERE::BitBtn7Click()
{
    showVehiclePicker(QStringLiteral("BILDIRIM_SOFOR_1"), TARAC_SOFOR_SECIMI_PENCERE::AramaAdi, EditSOFOR1);
}

void TYUK_BILDIRIMI_PENCERE::BitBtn8Click()
{
    showVehiclePicker(QStringLiteral("BILDIRIM_SOFOR_2"), TARAC_SOFOR_SECIMI_PENCERE::AramaAdi, EditSOFOR2);
}

void TYUK_BILDIRIMI_PENCERE::Button2Click()
{
    if (!URUN_EKLE_PENCERE)
        return;
    // The editor is prepared for a new load before its modal run.
    URUN_EKLE_PENCERE->startNewLoad();
    ShowModal(URUN_EKLE_PENCERE);
}

void TYUK_BILDIRIMI_PENCERE::Button3Click()
{
    // Only the first plate and driver are required to move on; the send checks them again.
    if (EditPLAKA1->text().isEmpty()) {
        ShowMessage(QStringLiteral("Lütfen bir plaka seçiniz."));
        return;
    }
    if (EditSOFOR1->text().isEmpty()) {
        ShowMessage(QStringLiteral("Lütfen bir şöför seçiniz."));
        return;
    }
    PageControl1->setCurrentWidget(TabSheet4);
    // The next step is the first load.
    Button2->setFocus(Qt::OtherFocusReason);
}

void TYUK_BILDIRIMI_PENCERE::Button7Click()
{
    // The question comes before the emptiness test, so with no loads the operator first confirms,
    // then is told there is nothing to delete.
    const bool confirmed = MessageBoxes::current().askYesNo(
        QStringLiteral("HAREKETİ SİLMEK İSTEDİĞİNİZDEN EMİNMİSİNİZ!\rOnaylıyormusunuz?"),
        QStringLiteral("UYARI!"), MessageBoxes::Icon::Information);
    if (!confirmed)
        return;
    if (tblYukler->isEmpty()) {
        ShowMessage(QString(20, QLatin1Char(' ')) + QStringLiteral("Silinecek Kayıt Yoktur") +
                    QString(12, QLatin1Char(' ')));
        return;
    }
    // Deletes the load at the list's cursor, which the grid's current row keeps in step.
    tblYukler->deleteCurrent();
}

void TYUK_BILDIRIMI_PENCERE::Button6Click()
{
    // The header is taken from the entries as they read at this moment, the hidden code standing
    // for the transport type.
    const TripHeader header{EditPLAKA1->text(),        EditPLAKA2->text(), EditKAPASITE->text(),
                            EditSOFOR1->text(),        EditSOFOR2->text(), EditTASIMA_TURU_KODU->text(),
                            EditFIRMA_SEFER_NO->text()};
    // The current clock is the reference for the loading-age test; the callback shows each running
    // total in the hidden tonnage entry.
    const YukGonderimi::Outcome outcome =
        YukGonderimi::send(header, *tblYukler, QDateTime::currentDateTime(),
                           [this](const QString &total) { EditYUKLENEN_TONAJ->setText(total); });
    // A refusal by the checks or by the operator at the duplicate question leaves the window and
    // the list untouched.
    if (!outcome.reachedService)
        return;
    // The report opens for the first plate whenever at least one load was accepted.
    if (YukGonderimi::acceptedCount(outcome.result) > 0)
        WindowOpener::current().openReportWindow(EditPLAKA1->text());
    // Refused loads stay with the trip's header, so the operator can correct them and send again;
    // the trip starts afresh only once nothing of it is left to send.
    YukGonderimi::removeAcceptedLoads(*tblYukler, outcome);
    // A failed call yields no load results, so the trip stays. With three loads of which two are
    // accepted, one stays in the list and the header is kept; only when all are accepted is the
    // trip cleared.
    if (!outcome.result.YukSonuclari.isEmpty() && tblYukler->isEmpty()) {
        ButtonTemizleClick();
        // Ready for the next trip once the report window is closed: the activation comes back
        // here, to the first plate.
        EditPLAKA1->setFocus(Qt::OtherFocusReason);
    }
    // Every send that reached the service ends its log entries with a separator.
    Log(OutputLog::Ayirac);
}

void TYUK_BILDIRIMI_PENCERE::ButtonTemizleClick()
{
    tblYukler->clear();
    EditPLAKA1->clear();
    EditPLAKA2->clear();
    EditSOFOR1->clear();
    EditKAPASITE->clear();
    // Code and combo are reset together so they agree.
    EditTASIMA_TURU_KODU->setText(QStringLiteral("2"));
    ComboTASIMA_TURU_SECIM->setCurrentIndex(0);
    EditSOFOR2->clear();
    EditFIRMA_SEFER_NO->clear();
    EditFIRMA_YUK_NO->clear();
    // The clear step always returns to the first tab.
    PageControl1->setCurrentWidget(TabSheet1);
    // Taken after every entry is reset, so a trip counts as started only once something differs
    // from this.
    m_emptyHeader = headerEntries();
}

bool TYUK_BILDIRIMI_PENCERE::YeniSeferOlarakDoldur(const uKorva::WS::TYukBilgisi &bilgi)
{
    // A hidden window is replaced without asking; a visible one asks only when it holds something.
    if (isVisible() && hasUnsavedEntries() && !confirmDiscardingUnsavedEntries())
        return false;
    // Opened first, as in FormShow, so the clear step and the appends act on an open list.
    tblYukler->open();
    ButtonTemizleClick();
    EditPLAKA1->setText(bilgi.Plaka1);
    EditPLAKA2->setText(bilgi.Plaka2);
    EditSOFOR1->setText(bilgi.Sofor1TCNo);
    EditSOFOR2->setText(bilgi.Sofor2TCNo);
    // Any code other than "1" restores as not dangerous.
    const bool tehlikeli = bilgi.TasimaTuruKodu == QStringLiteral("1");
    ComboTASIMA_TURU_SECIM->setCurrentIndex(tehlikeli ? 1 : 0);
    EditTASIMA_TURU_KODU->setText(tehlikeli ? QStringLiteral("1") : QStringLiteral("2"));
    // Loads are appended as given; capacity, trip number and firm load number stay as the clear
    // step left them, empty.
    for (const uKorva::WS::TYuk &yuk : bilgi.Yukler)
        tblYukler->appendRow(yuk);
    return true;
}

QStringList TYUK_BILDIRIMI_PENCERE::headerEntries() const
{
    // The combo's index stands for the transport type here, not the hidden code.
    return {EditPLAKA1->text(),       EditPLAKA2->text(),
            EditKAPASITE->text(),     EditSOFOR1->text(),
            EditSOFOR2->text(),       QString::number(ComboTASIMA_TURU_SECIM->currentIndex()),
            EditFIRMA_YUK_NO->text(), EditFIRMA_SEFER_NO->text()};
}

bool TYUK_BILDIRIMI_PENCERE::hasUnsavedEntries() const
{
    return !tblYukler->isEmpty() || headerEntries() != m_emptyHeader;
}

void TYUK_BILDIRIMI_PENCERE::Log(const QString &text)
{
    OutputLog::writeLog(text);
}

void TYUK_BILDIRIMI_PENCERE::syncGridToCursor(int row)
{
    // A row outside the list, such as -1 on an empty one, leaves the grid as it is.
    if (row < 0 || row >= tblYukler->count())
        return;
    const QModelIndex current = DBGrid2->currentIndex();
    // Already there: returning ends the echo from the grid's own signal.
    if (current.isValid() && current.row() == row)
        return;
    // Keeps the current column when there is one, else the first.
    DBGrid2->setCurrentIndex(tblYukler->index(row, current.isValid() ? current.column() : 0));
}
