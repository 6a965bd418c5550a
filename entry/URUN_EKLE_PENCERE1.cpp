/*
 * Builds the load item editor: two tabs of entries, some with a plus button that opens a picker, a
 * red time-difference label and three save buttons. Each load field is read through m_alanlar, one
 * reader per field index, so saving and the unsaved-change check read the same controls. The trip
 * window, set by setTripWindow, gives the waybill number and the transport type and receives the
 * saved row; tripWindow throws while it is unset. Focus moves through m_tabOrder, and after a pick
 * it goes to the next empty entry that needs a value. startNewLoad fills entries from this user's
 * last saved load, or else from the recorded last load.
 */
#include "URUN_EKLE_PENCERE1.h"

#include "ARAC_SOFOR_SECIMI_PENCERE1.h"
#include "Amount.h"
#include "Database.h"
#include "Errors.h"
#include "FIRMALAR_PENCERE1.h"
#include "FormKit.h"
#include "IL_ILCE_PENCERE1.h"
#include "KeyTypeAhead.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "MessageBoxes.h"
#include "SecimGecmisi.h"
#include "ServiceListFetch.h"
#include "Session.h"
#include "SorguSatirlari.h"
#include "TEHLIKELI_MADDE_TASIMA_SEKLI1.h"
#include "ULKELER_PENCERE1.h"
#include "UrunDenetimi.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YUK_BIRIMI_PENCERE1.h"
#include "YUK_TURU_PENCERE1.h"
#include "YukListesi.h"
#include "uKorva_WS.h"

#include <QApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPair>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

TURUN_EKLE_PENCERE *URUN_EKLE_PENCERE = nullptr;

namespace {

// Sees the key presses of one edit before the edit does; true swallows the key.
class KeyFilter : public QObject {
public:
    // The filter is a child of the edit, so it is destroyed with the edit.
    KeyFilter(QObject *edit, std::function<bool(QKeyEvent *)> filter)
        : QObject(edit), m_filter(std::move(filter))
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        bool swallowed = true; // a key whose filter failed goes no further
        runGuarded([&] { swallowed = m_filter(static_cast<QKeyEvent *>(event)); });
        return swallowed;
    }

private:
    std::function<bool(QKeyEvent *)> m_filter;
};

// The character a key press types, if it types one: shortcuts, movement and focus keys type
// nothing, so pasting and moving stay possible in a filtered edit.
std::optional<QChar> typedCharacter(const QKeyEvent *key)
{
    // Shortcuts such as Ctrl+V pass unfiltered.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
        return std::nullopt;
    const QString text = key->text();
    if (text.isEmpty())
        return std::nullopt;
    // Only the first character of the key's text is judged.
    return text.at(0);
}

// Each reader keeps the control and reads it when called, so it always gives what the control
// shows at that moment.
std::function<QVariant()> reader(QLineEdit *edit)
{
    return [edit] { return QVariant(edit->text()); };
}

std::function<QVariant()> reader(QDateEdit *picker)
{
    return [picker] { return QVariant(picker->date()); };
}

std::function<QVariant()> reader(QTimeEdit *picker)
{
    return [picker] { return QVariant(picker->time()); };
}

// Drops the milliseconds: 14:05:09.731 becomes 14:05:09.000.
QTime wholeSecond(const QTime &time)
{
    return QTime(time.hour(), time.minute(), time.second());
}

} // namespace

TURUN_EKLE_PENCERE::TURUN_EKLE_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "URUN_EKLE_PENCERE", QStringLiteral("Ürün Ekle"))
{
    clearsOnDestruction(URUN_EKLE_PENCERE);
    using namespace FormKit;

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet2 = named(new QWidget(PageControl1), "TabSheet2");
    TabSheet3 = named(new QWidget(PageControl1), "TabSheet3");
    PageControl1->addTab(TabSheet2, QStringLiteral("Taşıma Bilgileri 1"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Taşıma Bilgileri 2"));

    // Taşıma Bilgileri 1
    EditTEHLIKELI_MADDE_TASIMA_SEKLI = digitsEdit(TabSheet2, "EditTEHLIKELI_MADDE_TASIMA_SEKLI");
    BitBtn9 = plusButton(EditTEHLIKELI_MADDE_TASIMA_SEKLI, "BitBtn9");
    EditTASIMA_BEDELI = edit(TabSheet2, "EditTASIMA_BEDELI");
    // The filter belongs to the edit, so nothing else keeps it.
    new KeyFilter(EditTASIMA_BEDELI, [this](QKeyEvent *key) { return EditTASIMA_BEDELIKeyPress(key); });
    EditUN_NUMARASI = edit(TabSheet2, "EditUN_NUMARASI");
    EditYUK_TURU_ID = digitsEdit(TabSheet2, "EditYUK_TURU_ID");
    BitBtn11 = plusButton(EditYUK_TURU_ID, "BitBtn11");
    EditYUK_TURU_DIGER_ACIKLAMA = edit(TabSheet2, "EditYUK_TURU_DIGER_ACIKLAMA");
    EditYUK_BIRIMI_ID = digitsEdit(TabSheet2, "EditYUK_BIRIMI_ID");
    BitBtn12 = plusButton(EditYUK_BIRIMI_ID, "BitBtn12");
    EditYUK_MIKTARI = digitsEdit(TabSheet2, "EditYUK_MIKTARI");

    auto *tasima = new QGroupBox(QStringLiteral("Taşıma"), TabSheet2);
    auto *tasimaForm = new QFormLayout(tasima);
    tasimaForm->addRow(QStringLiteral("Teh. Mad. Taşıma Şekli"),
                       withButton(EditTEHLIKELI_MADDE_TASIMA_SEKLI, BitBtn9));
    tasimaForm->addRow(QStringLiteral("Taşıma Bedeli"), EditTASIMA_BEDELI);
    auto *tehlikeli = new QGroupBox(QStringLiteral("Tehlikeli Madde"), TabSheet2);
    auto *tehlikeliForm = new QFormLayout(tehlikeli);
    tehlikeliForm->addRow(QStringLiteral("Un Numarası"), EditUN_NUMARASI);
    auto *yuk = new QGroupBox(QStringLiteral("Yük"), TabSheet2);
    auto *yukForm = new QFormLayout(yuk);
    yukForm->addRow(QStringLiteral("Yük Türü ID"), withButton(EditYUK_TURU_ID, BitBtn11));
    yukForm->addRow(QStringLiteral("Yük Diğer Açıklama"), EditYUK_TURU_DIGER_ACIKLAMA);
    yukForm->addRow(QStringLiteral("Yük Birimi"), withButton(EditYUK_BIRIMI_ID, BitBtn12));
    yukForm->addRow(QStringLiteral("Yük Miktarı"), EditYUK_MIKTARI);
    auto *tab1 = new QVBoxLayout(TabSheet2);
    tab1->addWidget(tasima);
    tab1->addWidget(tehlikeli);
    tab1->addWidget(yuk);
    tab1->addStretch();

    // Taşıma Bilgileri 2
    EditGONDEREN_FIRMA_VERGI_NO = edit(TabSheet3, "EditGONDEREN_FIRMA_VERGI_NO");
    EditGONDEREN_FIRMA_UNVAN = edit(TabSheet3, "EditGONDEREN_FIRMA_UNVAN");
    BitBtn1 = plusButton(EditGONDEREN_FIRMA_VERGI_NO, "BitBtn1");
    EditALICI_FIRMA_VERGI_NO = edit(TabSheet3, "EditALICI_FIRMA_VERGI_NO");
    EditALICI_FIRMA_UNVAN = edit(TabSheet3, "EditALICI_FIRMA_UNVAN");
    BitBtn2 = plusButton(EditALICI_FIRMA_VERGI_NO, "BitBtn2");
    EditYUKLEME_ULKE_KODU = edit(TabSheet3, "EditYUKLEME_ULKE_KODU");
    BitBtn3 = plusButton(EditYUKLEME_ULKE_KODU, "BitBtn3");
    EditYUKLEME_ILCE_MERNIS_NO = digitsEdit(TabSheet3, "EditYUKLEME_ILCE_MERNIS_NO");
    BitBtn15 = plusButton(EditYUKLEME_ILCE_MERNIS_NO, "BitBtn15");
    EditYUKLEME_IL_MERNIS_NO = digitsEdit(TabSheet3, "EditYUKLEME_IL_MERNIS_NO");
    DateYUKLEME_TARIHI = datePicker(TabSheet3, "DateYUKLEME_TARIHI");
    DateYUKLEME_SAAT = timePicker(TabSheet3, "DateYUKLEME_SAAT");
    EditBOSALTMA_ULKE_KODU = edit(TabSheet3, "EditBOSALTMA_ULKE_KODU");
    BitBtn4 = plusButton(EditBOSALTMA_ULKE_KODU, "BitBtn4");
    EditBOSALTMA_ILCE_MERNIS_NO = digitsEdit(TabSheet3, "EditBOSALTMA_ILCE_MERNIS_NO");
    BitBtn14 = plusButton(EditBOSALTMA_ILCE_MERNIS_NO, "BitBtn14");
    EditBOSALTMA_IL_MERNIS_NO = digitsEdit(TabSheet3, "EditBOSALTMA_IL_MERNIS_NO");
    DateBOSALTMA_TARIHI = datePicker(TabSheet3, "DateBOSALTMA_TARIHI");
    DateBOSALTMA_SAATI = timePicker(TabSheet3, "DateBOSALTMA_SAATI");

    auto firmGroup = [this](const QString &title, QLineEdit *vergiNo, QLineEdit *unvan, QPushButton *button) {
        auto *group = new QGroupBox(title, TabSheet3);
        auto *form = new QFormLayout(group);
        form->addRow(QStringLiteral("Vergi No"), withButton(vergiNo, button));
        form->addRow(QStringLiteral("Ünvan"), unvan);
        return group;
    };
    auto placeGroup = [this](const QString &title, QLineEdit *ulke, QPushButton *ulkeButton, QLineEdit *ilce,
                             QPushButton *ilceButton, QLineEdit *il, QDateEdit *tarih, QTimeEdit *saat,
                             const QString &tarihEtiketi, const QString &saatEtiketi) {
        auto *group = new QGroupBox(title, TabSheet3);
        auto *form = new QFormLayout(group);
        form->addRow(QStringLiteral("Ülke Kodu"), withButton(ulke, ulkeButton));
        form->addRow(QStringLiteral("İlçe Mernis Kodu"), withButton(ilce, ilceButton));
        form->addRow(QStringLiteral("İl Mernis Kodu"), il);
        form->addRow(tarihEtiketi, tarih);
        form->addRow(saatEtiketi, saat);
        return group;
    };
    auto *tab2 = new QGridLayout(TabSheet3);
    tab2->addWidget(
        firmGroup(QStringLiteral("Gönderen"), EditGONDEREN_FIRMA_VERGI_NO, EditGONDEREN_FIRMA_UNVAN, BitBtn1),
        0, 0);
    tab2->addWidget(
        firmGroup(QStringLiteral("Alıcı"), EditALICI_FIRMA_VERGI_NO, EditALICI_FIRMA_UNVAN, BitBtn2), 0, 1);
    tab2->addWidget(placeGroup(QStringLiteral("Yükleme"), EditYUKLEME_ULKE_KODU, BitBtn3,
                               EditYUKLEME_ILCE_MERNIS_NO, BitBtn15, EditYUKLEME_IL_MERNIS_NO,
                               DateYUKLEME_TARIHI, DateYUKLEME_SAAT, QStringLiteral("Yükleme Tarihi"),
                               QStringLiteral("Yükleme Saati")),
                    1, 0);
    tab2->addWidget(placeGroup(QStringLiteral("Boşaltma"), EditBOSALTMA_ULKE_KODU, BitBtn4,
                               EditBOSALTMA_ILCE_MERNIS_NO, BitBtn14, EditBOSALTMA_IL_MERNIS_NO,
                               DateBOSALTMA_TARIHI, DateBOSALTMA_SAATI, QStringLiteral("Boşaltma Tarihi"),
                               QStringLiteral("Boşaltma Saati")),
                    1, 1);
    tab2->setRowStretch(2, 1);

    LabelZAMAN_FARKI = label(this, "LabelZAMAN_FARKI", QString());
    LabelZAMAN_FARKI->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Button3 = button(this, "Button3", QStringLiteral("Kaydet ve &Ekle"));
    Button4 = button(this, "Button4", QStringLiteral("Kaydet ve &Kopyala"));
    Button1 = button(this, "Button1", QStringLiteral("Kaydet K&apat"));
    Button2 = button(this, "Button2", QString());
    Button2->setVisible(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LabelZAMAN_FARKI, 1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    // The waybill number is the trip's, read from the trip window when the load is saved.
    using YukAlanlari::sirasi;
    // The fields are listed by name; sirasi turns each name into the index that m_alanlar and the
    // saved row use.
    const std::pair<int, std::function<QVariant()>> fields[] = {
        {sirasi("FirmaYukNo"), [this] { return QVariant(tripWindow().EditFIRMA_YUK_NO->text()); }},
        {sirasi("GonderenVergiNo"), reader(EditGONDEREN_FIRMA_VERGI_NO)},
        {sirasi("GonderenUnvan"), reader(EditGONDEREN_FIRMA_UNVAN)},
        {sirasi("AliciVergiNo"), reader(EditALICI_FIRMA_VERGI_NO)},
        {sirasi("AliciUnvan"), reader(EditALICI_FIRMA_UNVAN)},
        {sirasi("YuklemeUlkeKodu"), reader(EditYUKLEME_ULKE_KODU)},
        {sirasi("YuklemeIlMernisKodu"), reader(EditYUKLEME_IL_MERNIS_NO)},
        {sirasi("YuklemeIlceMernisKodu"), reader(EditYUKLEME_ILCE_MERNIS_NO)},
        {sirasi("BosaltmaUlkeKodu"), reader(EditBOSALTMA_ULKE_KODU)},
        {sirasi("BosaltmaIlMernisKodu"), reader(EditBOSALTMA_IL_MERNIS_NO)},
        {sirasi("BosaltmaIlceMernisKodu"), reader(EditBOSALTMA_ILCE_MERNIS_NO)},
        {sirasi("YuklemeTarihi"), reader(DateYUKLEME_TARIHI)},
        {sirasi("YuklemeSaati"), reader(DateYUKLEME_SAAT)},
        {sirasi("BosaltmaTarihi"), reader(DateBOSALTMA_TARIHI)},
        {sirasi("BosaltmaSaati"), reader(DateBOSALTMA_SAATI)},
        {sirasi("YukCinsId"), reader(EditYUK_TURU_ID)},
        {sirasi("YukDigerAciklama"), reader(EditYUK_TURU_DIGER_ACIKLAMA)},
        {sirasi("YukBirimi"), reader(EditYUK_BIRIMI_ID)},
        {sirasi("YukMiktari"), reader(EditYUK_MIKTARI)},
        {sirasi("TasimaBedeli"), reader(EditTASIMA_BEDELI)},
        {sirasi("UnNumarasi"), reader(EditUN_NUMARASI)},
        {sirasi("TehlikeliMaddeTasimaSekli"), reader(EditTEHLIKELI_MADDE_TASIMA_SEKLI)},
    };
    // The assert counts the rows only. Two rows naming the same field would leave another field
    // without a reader.
    static_assert(std::size(fields) == YukAlanlari::Count, "every field of a load has its control");
    for (const auto &[alan, read] : fields)
        m_alanlar[alan] = read;

    // Every button goes to its handler through guarded, like the other connections.
    const std::pair<QPushButton *, void (TURUN_EKLE_PENCERE::*)()> clicks[] = {
        {BitBtn1, &TURUN_EKLE_PENCERE::BitBtn1Click},   {BitBtn2, &TURUN_EKLE_PENCERE::BitBtn2Click},
        {BitBtn3, &TURUN_EKLE_PENCERE::BitBtn3Click},   {BitBtn4, &TURUN_EKLE_PENCERE::BitBtn4Click},
        {BitBtn9, &TURUN_EKLE_PENCERE::BitBtn9Click},   {BitBtn11, &TURUN_EKLE_PENCERE::BitBtn11Click},
        {BitBtn12, &TURUN_EKLE_PENCERE::BitBtn12Click}, {BitBtn14, &TURUN_EKLE_PENCERE::BitBtn14Click},
        {BitBtn15, &TURUN_EKLE_PENCERE::BitBtn15Click}, {Button1, &TURUN_EKLE_PENCERE::Button1Click},
        {Button2, &TURUN_EKLE_PENCERE::Button2Click},   {Button3, &TURUN_EKLE_PENCERE::Button3Click},
        {Button4, &TURUN_EKLE_PENCERE::Button4Click},
    };
    // handler = handler: clang 14 cannot capture a structured binding itself.
    for (const auto &[button, handler] : clicks)
        connect(button, &QPushButton::clicked, this,
                guarded([this, handler = handler] { std::invoke(handler, this); }));
    // The order in which Tab and moveOnFrom visit controls. It differs from the layout: the second
    // tab comes first, and both country codes come before the districts. Each picker counts as one
    // stop.
    m_tabOrder = {
        EditGONDEREN_FIRMA_VERGI_NO,
        EditGONDEREN_FIRMA_UNVAN,
        EditALICI_FIRMA_VERGI_NO,
        EditALICI_FIRMA_UNVAN,
        EditYUKLEME_ULKE_KODU,
        EditBOSALTMA_ULKE_KODU,
        EditYUKLEME_ILCE_MERNIS_NO,
        EditYUKLEME_IL_MERNIS_NO,
        DateYUKLEME_TARIHI,
        DateYUKLEME_SAAT,
        EditBOSALTMA_ILCE_MERNIS_NO,
        EditBOSALTMA_IL_MERNIS_NO,
        DateBOSALTMA_TARIHI,
        DateBOSALTMA_SAATI,
        EditTASIMA_BEDELI,
        EditYUK_TURU_ID,
        EditYUK_TURU_DIGER_ACIKLAMA,
        EditYUK_BIRIMI_ID,
        EditYUK_MIKTARI,
        EditUN_NUMARASI,
        EditTEHLIKELI_MADDE_TASIMA_SEKLI,
        Button3,
        Button4,
        Button1,
    };

    // Any of the four pickers changing rewrites the difference label.
    connect(DateYUKLEME_TARIHI, &QDateEdit::dateChanged, this,
            guarded([this] { DateYUKLEME_TARIHIChange(); }));
    connect(DateBOSALTMA_TARIHI, &QDateEdit::dateChanged, this,
            guarded([this] { DateYUKLEME_TARIHIChange(); }));
    connect(DateYUKLEME_SAAT, &QTimeEdit::timeChanged, this, guarded([this] { DateYUKLEME_TARIHIChange(); }));
    connect(DateBOSALTMA_SAATI, &QTimeEdit::timeChanged, this,
            guarded([this] { DateYUKLEME_TARIHIChange(); }));
}

void TURUN_EKLE_PENCERE::Button2Click()
{
    // The window's own edits: not the text fields inside the date and time pickers, nor those of
    // a picker open over it.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        if (edit->window() == this && edit->objectName().startsWith(QLatin1String("Edit")))
            edit->clear();
    // Both places start at today and the current second.
    const QDate today = QDate::currentDate();
    const QTime now = wholeSecond(QTime::currentTime());
    DateYUKLEME_TARIHI->setDate(today);
    DateBOSALTMA_TARIHI->setDate(today);
    DateYUKLEME_SAAT->setTime(now);
    DateBOSALTMA_SAATI->setTime(now);
    // Changing the pickers wrote the difference; the reset leaves the label empty.
    LabelZAMAN_FARKI->clear();
    // The editor goes back to its first tab.
    PageControl1->setCurrentWidget(TabSheet2);
    // The snapshot of an empty editor: hasUnsavedEntries is false until something changes.
    m_savedEntries = entries();
}

QStringList TURUN_EKLE_PENCERE::entries() const
{
    // The load's fields but the waybill number, which is the trip's.
    QStringList texts;
    // Reading the waybill field calls tripWindow(), which throws without a trip window, so leaving
    // it out lets this run without one.
    for (int alan = 0; alan < YukAlanlari::Count; ++alan)
        if (alan != YukAlanlari::sirasi("FirmaYukNo"))
            texts << m_alanlar[alan]().toString();
    return texts;
}

bool TURUN_EKLE_PENCERE::hasUnsavedEntries() const
{
    // A change in any entry, date or time counts, and so does typing a text and removing it only
    // if the text differs from the snapshot.
    return entries() != m_savedEntries;
}

// The order of this list is also the order of m_lastSaved: Kaydet writes by it and startNewLoad
// reads back by position. Adding or moving a row changes both.
QList<QPair<QLineEdit *, int>> TURUN_EKLE_PENCERE::startEntries() const
{
    using YukAlanlari::sirasi;
    return {
        {EditGONDEREN_FIRMA_VERGI_NO, sirasi("GonderenVergiNo")},
        {EditGONDEREN_FIRMA_UNVAN, sirasi("GonderenUnvan")},
        {EditALICI_FIRMA_VERGI_NO, sirasi("AliciVergiNo")},
        {EditALICI_FIRMA_UNVAN, sirasi("AliciUnvan")},
        {EditYUKLEME_ULKE_KODU, sirasi("YuklemeUlkeKodu")},
        {EditYUKLEME_ILCE_MERNIS_NO, sirasi("YuklemeIlceMernisKodu")},
        {EditYUKLEME_IL_MERNIS_NO, sirasi("YuklemeIlMernisKodu")},
        {EditBOSALTMA_ULKE_KODU, sirasi("BosaltmaUlkeKodu")},
        {EditBOSALTMA_ILCE_MERNIS_NO, sirasi("BosaltmaIlceMernisKodu")},
        {EditBOSALTMA_IL_MERNIS_NO, sirasi("BosaltmaIlMernisKodu")},
        {EditTASIMA_BEDELI, sirasi("TasimaBedeli")},
        {EditYUK_TURU_ID, sirasi("YukCinsId")},
        {EditYUK_TURU_DIGER_ACIKLAMA, sirasi("YukDigerAciklama")},
        {EditYUK_BIRIMI_ID, sirasi("YukBirimi")},
    };
}

QString TURUN_EKLE_PENCERE::signedInUser() const
{
    // A window test may show the editor with nobody signed in: then there is no user's load.
    DataQuery &user = Session::current().userRow();
    if (!user.Active())
        return QString();
    return user.FieldByName(QStringLiteral("AD_SOYAD"));
}

void TURUN_EKLE_PENCERE::startNewLoad()
{
    // The reset comes first, so entries without a start value and the type-bound ones that are
    // skipped stay empty.
    Button2Click();
    const QString user = signedInUser();
    // Without a trip window the type is empty; tasimaTuruKodu would throw.
    const QString type = m_tripWindow ? tasimaTuruKodu() : QString();
    // Field of the load -> text of its entry; the goods type and unit only where the transport
    // type is the same, as another type has other lists.
    QHash<int, QString> start;
    QString startType;
    const QList<QPair<QLineEdit *, int>> entries = startEntries();
    // m_lastSaved is set only by Kaydet in this window's life. A different signed-in user falls
    // back to the record.
    if (!m_lastSaved.isEmpty() && m_lastSavedBy == user) {
        for (qsizetype at = 0; at < entries.size(); ++at)
            start.insert(entries.at(at).second, m_lastSaved.at(at));
        startType = m_lastSavedType;
    } else {
        try {
            // The recorded last load is looked up by the user's name on the existing connection.
            if (const auto last = SecimGecmisi::sonYuk(QSqlDatabase::database(ConnectionName, false), user)) {
                for (const auto &[edit, alan] : entries) {
                    const QVariant value = last->alanlar.value(YukAlanlari::adi(alan));
                    QString text = value.isNull() ? QString() : value.toString();
                    // The record holds the price as a number; the entry reads it in the user's format.
                    if (alan == YukAlanlari::sirasi("TasimaBedeli") && !text.isEmpty()) {
                        const auto amount = Amount::fromWire(text);
                        // A recorded price that does not parse leaves the entry empty.
                        text = amount ? amount->toLocale(QLocale()) : QString();
                    }
                    start.insert(alan, text);
                }
                startType = last->tasimaTuruKodu;
            }
        } catch (const DatabaseError &error) {
            // A database failure is logged only; the entries stay as the reset left them.
            Log(QStringLiteral("UYARI : Bildirim kayıtları okunamadı: ") + error.message());
        }
    }
    const QList<int> typeBound = {YukAlanlari::sirasi("YukCinsId"), YukAlanlari::sirasi("YukDigerAciklama"),
                                  YukAlanlari::sirasi("YukBirimi")};
    for (const auto &[edit, alan] : entries) {
        // Example: the last load was saved under transport type A and the trip now has type B.
        // Goods type, other description and unit stay empty while the rest are filled. With no
        // source and no trip, both types are empty, so all are filled with empty text.
        if (typeBound.contains(alan) && startType != type)
            continue;
        edit->setText(start.value(alan));
        // Each filled entry is selected, so typing replaces it.
        edit->selectAll();
    }
    // The snapshot is taken after filling, so a prefilled editor is unsaved only once the operator
    // changes it.
    m_savedEntries = this->entries();
}

void TURUN_EKLE_PENCERE::FormShow()
{
    QLineEdit *first = nullptr;
    // Without the trip window the tests of dangerous goods are unknown: only the sender then.
    if (m_tripWindow)
        for (QWidget *control : m_tabOrder) {
            auto *edit = qobject_cast<QLineEdit *>(control);
            // The first empty entry that needs a value, in m_tabOrder. When all are filled, the
            // focus falls back to the sender.
            if (edit && wantsValue(edit)) {
                first = edit;
                break;
            }
        }
    focusOn(first ? first : EditGONDEREN_FIRMA_VERGI_NO, Qt::OtherFocusReason);
}

bool TURUN_EKLE_PENCERE::FormKeyDown(QKeyEvent *key)
{
    // The keypad flag is ignored, so a key reaches the same case with or without it.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Plain Tab goes forward. Shift+Tab arrives as Backtab, with or without Shift in its
    // modifiers, and goes back.
    if (key->key() == Qt::Key_Tab && modifiers == Qt::NoModifier)
        return stepFocus(true);
    if ((key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab) &&
        (modifiers == Qt::ShiftModifier || modifiers == Qt::NoModifier))
        return stepFocus(false);
    // false leaves any other key to the normal handling.
    return false;
}

bool TURUN_EKLE_PENCERE::stepFocus(bool forward)
{
    QWidget *focused = focusWidget();
    const auto member = std::find_if(m_tabOrder.cbegin(), m_tabOrder.cend(), [focused](QWidget *control) {
        // The focus can sit inside a control, such as the text field of a date picker, so an
        // ancestor match counts as that control.
        return focused && (control == focused || control->isAncestorOf(focused));
    });
    // Focus outside the list is left to Qt's own Tab handling.
    if (member == m_tabOrder.cend())
        return false;
    return stepFocusFrom(member - m_tabOrder.cbegin(), forward,
                         forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool TURUN_EKLE_PENCERE::stepFocusFrom(qsizetype at, bool forward, Qt::FocusReason reason)
{
    // A date or time picker is one stop: typing fills its sections one after the other, and the
    // arrows Left and Right move between them.
    const qsizetype count = m_tabOrder.size();
    for (qsizetype step = 1; step < count; ++step) {
        // The index wraps: with 24 stops, going back from 0 reaches (0 + 23) % 24 = 23, Button1,
        // and going forward from 23 reaches 0.
        QWidget *next = m_tabOrder.at((at + (forward ? step : count - step)) % count);
        // Disabled controls are skipped. When every other stop is disabled, nothing moves and
        // false is returned.
        if (next->isEnabled()) {
            focusOn(next, reason);
            return true;
        }
    }
    return false;
}

void TURUN_EKLE_PENCERE::focusOn(QWidget *control, Qt::FocusReason reason)
{
    // The page holding the control is shown first, so the control is visible when it takes the
    // focus.
    for (QWidget *page : {TabSheet2, TabSheet3})
        if (page->isAncestorOf(control))
            PageControl1->setCurrentWidget(page);
    control->setFocus(reason);
    // A filled entry is met selected, however the focus came, so typing replaces it.
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
}

void TURUN_EKLE_PENCERE::DateYUKLEME_TARIHIChange()
{
    // The difference between the loading and unloading moments, as UrunDenetimi words it.
    LabelZAMAN_FARKI->setText(
        UrunDenetimi::zamanFarki(UrunDenetimi::an(DateYUKLEME_TARIHI->date(), DateYUKLEME_SAAT->time()),
                                 UrunDenetimi::an(DateBOSALTMA_TARIHI->date(), DateBOSALTMA_SAATI->time())));
}

bool TURUN_EKLE_PENCERE::EditTASIMA_BEDELIKeyPress(QKeyEvent *key)
{
    const auto c = typedCharacter(key);
    // Keys that type nothing, and characters bedelKarakteriGecer allows, reach the edit.
    if (!c || UrunDenetimi::bedelKarakteriGecer(*c))
        return false;
    // A refused character beeps and is swallowed.
    QApplication::beep();
    return true;
}

void TURUN_EKLE_PENCERE::setTripWindow(TYUK_BILDIRIMI_PENCERE *trip)
{
    m_tripWindow = trip;
}

TYUK_BILDIRIMI_PENCERE &TURUN_EKLE_PENCERE::tripWindow() const
{
    // Every use of the trip window goes through here, so callers get one error rather than a null
    // pointer.
    if (!m_tripWindow)
        throw KorvaError(QStringLiteral("Yük Bildirimi penceresi açık değil."));
    return *m_tripWindow;
}

QString TURUN_EKLE_PENCERE::tasimaTuruKodu() const
{
    return tripWindow().EditTASIMA_TURU_KODU->text();
}

bool TURUN_EKLE_PENCERE::Kaydet()
{
    // The label is brought up to date even when no picker change wrote it.
    DateYUKLEME_TARIHIChange();
    const UrunDenetimi::Girdi girdi{
        EditGONDEREN_FIRMA_VERGI_NO->text(),
        EditALICI_FIRMA_VERGI_NO->text(),
        EditYUKLEME_ULKE_KODU->text(),
        EditBOSALTMA_ULKE_KODU->text(),
        EditYUKLEME_ILCE_MERNIS_NO->text(),
        EditTASIMA_BEDELI->text(),
        EditYUK_BIRIMI_ID->text(),
        EditUN_NUMARASI->text(),
        EditTEHLIKELI_MADDE_TASIMA_SEKLI->text(),
    };
    // The checks run before anything is written; the first failure is shown and the load is not
    // appended. tasimaTuruKodu here throws before any write when there is no trip window.
    if (const auto hata = UrunDenetimi::ilkHata(girdi, tasimaTuruKodu())) {
        ShowMessage(*hata);
        return false;
    }
    TYUK_BILDIRIMI_PENCERE &trip = tripWindow();
    // The quantity and the price go as typed: they are read in the user's number format, and
    // one that is not a number refuses the whole load, naming text and column.
    std::array<QVariant, YukAlanlari::Count> values;
    // Each reader is called once, in field order, giving the row's values.
    for (int alan = 0; alan < YukAlanlari::Count; ++alan)
        values[alan] = m_alanlar[alan]();
    trip.tblYukler->appendRow(YukAlanlari::yukOf(values));
    // After the append, the snapshot makes the current entries count as saved.
    m_savedEntries = entries();
    // Kept in startEntries order for the next startNewLoad, with the user and transport type they
    // were saved under.
    m_lastSaved.clear();
    for (const auto &[edit, alan] : startEntries())
        m_lastSaved << edit->text();
    m_lastSavedBy = signedInUser();
    m_lastSavedType = tasimaTuruKodu();
    return true;
}

void TURUN_EKLE_PENCERE::Button1Click()
{
    // The window closes only after a successful save.
    if (Kaydet())
        close();
}

void TURUN_EKLE_PENCERE::Button3Click()
{
    // Saving and adding clears the editor for a new load; it does not refill it from the last one.
    if (Kaydet())
        Button2Click();
}

void TURUN_EKLE_PENCERE::Button4Click()
{
    if (!Kaydet())
        return;
    // The next load of the same parties usually differs first in its goods.
    focusOn(EditYUK_TURU_ID, Qt::OtherFocusReason);
    EditYUK_TURU_ID->selectAll();
}

// The mode text in edtGELEN_PENCERE selects which of the picker's setModes entries a pick fills.
void TURUN_EKLE_PENCERE::showPicker(PickerWindow *picker, const QString &mode, QLineEdit *entry)
{
    // The picker windows are globals that stay null until they are built.
    if (!picker)
        throw KorvaError(QStringLiteral("Seçim penceresi açık değil."));
    picker->edtGELEN_PENCERE->setText(mode);
    picker->setPreference(preferenceFor(entry));
    {
        // Keys typed while the table is read belong to the picker.
        KeyTypeAhead::Hold hold;
        picker->exec();
    }
    // A closed picker without a pick leaves the focus and the remembered pick alone.
    if (picker->picked()) {
        rememberPick(entry);
        moveOnFrom(entry);
    }
}

PickPreference TURUN_EKLE_PENCERE::preferenceFor(QLineEdit *entry) const
{
    // Entry -> the load field its pick fills, and the picker's column that holds that value.
    const QList<std::tuple<const QLineEdit *, int, QString>> picks = {
        {EditGONDEREN_FIRMA_VERGI_NO, YukAlanlari::sirasi("GonderenVergiNo"), QStringLiteral("VERGI_NO")},
        {EditALICI_FIRMA_VERGI_NO, YukAlanlari::sirasi("AliciVergiNo"), QStringLiteral("VERGI_NO")},
        {EditYUKLEME_ULKE_KODU, YukAlanlari::sirasi("YuklemeUlkeKodu"), QStringLiteral("KOD")},
        {EditBOSALTMA_ULKE_KODU, YukAlanlari::sirasi("BosaltmaUlkeKodu"), QStringLiteral("KOD")},
        {EditYUKLEME_ILCE_MERNIS_NO, YukAlanlari::sirasi("YuklemeIlceMernisKodu"), QStringLiteral("KODU")},
        {EditBOSALTMA_ILCE_MERNIS_NO, YukAlanlari::sirasi("BosaltmaIlceMernisKodu"), QStringLiteral("KODU")},
        {EditYUK_TURU_ID, YukAlanlari::sirasi("YukCinsId"), QStringLiteral("Alan1")},
        {EditYUK_BIRIMI_ID, YukAlanlari::sirasi("YukBirimi"), QStringLiteral("Alan1")},
        {EditTEHLIKELI_MADDE_TASIMA_SEKLI, YukAlanlari::sirasi("TehlikeliMaddeTasimaSekli"),
         QStringLiteral("Alan1")},
    };
    const auto pick = std::find_if(picks.cbegin(), picks.cend(), [entry](const auto &candidate) {
        return std::get<0>(candidate) == entry;
    });
    // An entry without a picker column gets a default preference.
    if (pick == picks.cend())
        return {};
    PickPreference preference;
    preference.column = std::get<2>(*pick);
    // Example: after a reset the sender's tax number is empty, and the one picked there earlier in
    // this window's life is offered again.
    preference.lastPick = entry->text().isEmpty() ? m_lastPicks.value(entry) : entry->text();
    // The last 30 days of the record: what the office sends now, not what it sent years ago.
    try {
        // Failing to read the record leaves mostPicked as it was made, and the picker still opens.
        preference.mostPicked = SecimGecmisi::enCokSecilenler(QSqlDatabase::database(ConnectionName, false),
                                                              YukAlanlari::adi(std::get<1>(*pick)),
                                                              QDateTime::currentDateTime().addDays(-30));
    } catch (const DatabaseError &error) {
        OutputLog::writeLog(QStringLiteral("UYARI : Bildirim kayıtları okunamadı: ") + error.message());
    }
    return preference;
}

void TURUN_EKLE_PENCERE::rememberPick(QLineEdit *entry)
{
    // An empty entry never replaces the remembered pick.
    if (!entry->text().isEmpty())
        m_lastPicks.insert(entry, entry->text());
}

bool TURUN_EKLE_PENCERE::wantsValue(const QLineEdit *edit) const
{
    // Disabled and filled entries need nothing, and the other description is never asked for.
    if (!edit->isEnabled() || !edit->text().isEmpty() || edit == EditYUK_TURU_DIGER_ACIKLAMA)
        return false;
    // The UN number and the dangerous-goods mode are asked for only when the trip carries dangerous goods.
    if (edit == EditUN_NUMARASI || edit == EditTEHLIKELI_MADDE_TASIMA_SEKLI)
        return UrunDenetimi::tehlikeliMadde(tasimaTuruKodu());
    return true;
}

void TURUN_EKLE_PENCERE::moveOnFrom(QWidget *entry)
{
    // An entry outside m_tabOrder leaves the focus where it is.
    const qsizetype at = m_tabOrder.indexOf(entry);
    if (at < 0)
        return;
    // Only the entries after this one are searched, up to the end; an empty one earlier in the
    // order is not revisited.
    for (qsizetype next = at + 1; next < m_tabOrder.size(); ++next) {
        auto *edit = qobject_cast<QLineEdit *>(m_tabOrder.at(next));
        if (edit && wantsValue(edit)) {
            focusOn(edit, Qt::OtherFocusReason);
            return;
        }
    }
    // With nothing empty ahead, the focus takes the next enabled stop, wrapping around.
    stepFocusFrom(at, true, Qt::OtherFocusReason);
}

void TURUN_EKLE_PENCERE::BitBtn1Click()
{
    // Each mode name here must match a key of the picker's setModes, such as
    // "URUN_EKLE_GONDEREN_FIRMA" in the firm picker.
    showPicker(FIRMALAR_PENCERE, QStringLiteral("URUN_EKLE_GONDEREN_FIRMA"), EditGONDEREN_FIRMA_VERGI_NO);
}
void TURUN_EKLE_PENCERE::BitBtn2Click()
{
    showPicker(FIRMALAR_PENCERE, QStringLiteral("URUN_EKLE_ALICI_FIRMA"), EditALICI_FIRMA_VERGI_NO);
}
void TURUN_EKLE_PENCERE::BitBtn3Click()
{
    showPicker(ULKELER_PENCERE, QStringLiteral("URUN_EKLE_YUKLEME_ULKE_KODU"), EditYUKLEME_ULKE_KODU);
}
void TURUN_EKLE_PENCERE::BitBtn4Click()
{
    showPicker(ULKELER_PENCERE, QStringLiteral("URUN_EKLE_BOSALTMA_ULKE_KODU"), EditBOSALTMA_ULKE_KODU);
}
void TURUN_EKLE_PENCERE::BitBtn15Click()
{
    // The district picker's modes carry GONDEREN in their names for the unloading place as well;
    // they must match as written.
    showPicker(IL_ILCE_PENCERE, QStringLiteral("URUN_EKLE_GONDEREN_YUKLEME_ILCE_KODU"),
               EditYUKLEME_ILCE_MERNIS_NO);
}
void TURUN_EKLE_PENCERE::BitBtn14Click()
{
    showPicker(IL_ILCE_PENCERE, QStringLiteral("URUN_EKLE_GONDEREN_BOSALTMA_ILCE_KODU"),
               EditBOSALTMA_ILCE_MERNIS_NO);
}

namespace {

// The editor closes each list it logs with the separator.
QStringList withSeparator(QStringList lines)
{
    // The list's lines with the separator as the last line.
    lines.append(SorguSatirlari::Ayirac);
    return lines;
}

} // namespace

void TURUN_EKLE_PENCERE::BitBtn11Click()
{
    using uKorva::WS::TYukTuru;
    // The goods types come from the service for the trip's transport type. The call reads that
    // type again when it runs.
    const ServiceListFetch<TYukTuru> fetch{
        .operation = QStringLiteral("ParamYukTuru"),
        .argument = tasimaTuruKodu(),
        .call =
            [this](QList<TYukTuru> &turler) { return uKorva::WS::ParamYukTuru(tasimaTuruKodu(), turler); },
        .listLines =
            [](const QList<TYukTuru> &turler) {
                return withSeparator(UrunDenetimi::yukTurleriSatirlari(turler));
            },
        .row = [](const TYukTuru &tur) { return QPair<QString, QString>(QString::number(tur.Id), tur.Adi); },
        .mode = QStringLiteral("URUN_EKLE_BILDIRIM_YUK_TURU_1"),
    };
    // The entry is remembered, and the focus moves on, only when a row was picked.
    if (fetchAndPick<TYUK_TURU_PENCERE>(this, fetch, preferenceFor(EditYUK_TURU_ID))) {
        rememberPick(EditYUK_TURU_ID);
        moveOnFrom(EditYUK_TURU_ID);
    }
}

void TURUN_EKLE_PENCERE::BitBtn12Click()
{
    using uKorva::WS::TYukBirimi;
    // The units come from the service for the trip's transport type.
    const ServiceListFetch<TYukBirimi> fetch{
        .operation = QStringLiteral("ParamYukBirimi"),
        .argument = tasimaTuruKodu(),
        .call =
            [this](QList<TYukBirimi> &birimler) {
                return uKorva::WS::ParamYukBirimi(tasimaTuruKodu(), birimler);
            },
        .listLines =
            [](const QList<TYukBirimi> &birimler) {
                return withSeparator(UrunDenetimi::yukBirimleriSatirlari(birimler));
            },
        .row = codeRow,
        .mode = QStringLiteral("URUN_EKLE_YUK_BIRIMI_ID"),
    };
    if (fetchAndPick<TYUK_BIRIMI_PENCERE>(this, fetch, preferenceFor(EditYUK_BIRIMI_ID))) {
        rememberPick(EditYUK_BIRIMI_ID);
        moveOnFrom(EditYUK_BIRIMI_ID);
    }
}

void TURUN_EKLE_PENCERE::BitBtn9Click()
{
    using uKorva::WS::TYukBirimi;
    // The transport modes have the same shape as the units and use the same type. The call takes
    // no transport type, so the argument is empty.
    const ServiceListFetch<TYukBirimi> fetch{
        .operation = QStringLiteral("ParamtehlikeliMaddeTasimaSekli"),
        .argument = QString(),
        .call = uKorva::WS::ParamTehlikeliMaddeTasimaSekli,
        .listLines =
            [](const QList<TYukBirimi> &sekiller) {
                return withSeparator(UrunDenetimi::tasimaSekilleriSatirlari(sekiller));
            },
        .row = codeRow,
        .mode = QStringLiteral("URUN_EKLE_TEHLIKELI_MADDE_TASIMA_SEKLI"),
    };
    // The picker is made for this one fetch, like the goods type and unit pickers.
    if (fetchAndPick<TTEHLIKELI_MADDE_TASIMA_SEKLI>(this, fetch,
                                                    preferenceFor(EditTEHLIKELI_MADDE_TASIMA_SEKLI))) {
        rememberPick(EditTEHLIKELI_MADDE_TASIMA_SEKLI);
        moveOnFrom(EditTEHLIKELI_MADDE_TASIMA_SEKLI);
    }
}

void TURUN_EKLE_PENCERE::Log(const QString &text)
{
    // The editor's warnings go to the output log.
    OutputLog::writeLog(text);
}
