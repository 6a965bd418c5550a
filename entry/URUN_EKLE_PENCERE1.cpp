#include "URUN_EKLE_PENCERE1.h"

#include "ARAC_SOFOR_SECIMI_PENCERE1.h"
#include "DigitsOnly.h"
#include "Errors.h"
#include "FIRMALAR_PENCERE1.h"
#include "IL_ILCE_PENCERE1.h"
#include "KeyPreview.h"
#include "KorvaApplication.h"
#include "Log.h"
#include "MessageBoxes.h"
#include "ScreenFormat.h"
#include "ServiceListFetch.h"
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
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QVariantMap>
#include <functional>
#include <memory>

TURUN_EKLE_PENCERE *URUN_EKLE_PENCERE = nullptr;

namespace {

// Sees the key presses of one edit before the edit does; true swallows the key.
class KeyFilter : public QObject {
public:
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
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
        return std::nullopt;
    const QString text = key->text();
    if (text.isEmpty())
        return std::nullopt;
    return text.at(0);
}

QLineEdit *namedEdit(const char *name, QWidget *parent, bool digitsOnly = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (digitsOnly)
        DigitsOnly::install(edit);
    return edit;
}

QPushButton *plusButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("+"), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setFixedWidth(32);
    return button;
}

QHBoxLayout *withButton(QLineEdit *edit, QPushButton *button)
{
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
}

QDateEdit *datePicker(const char *name, QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    return picker;
}

QTimeEdit *timePicker(const char *name, QWidget *parent)
{
    auto *picker = new QTimeEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(ScreenFormat::longTimeFormat());
    return picker;
}

QTime wholeSecond(const QTime &time)
{
    return QTime(time.hour(), time.minute(), time.second());
}

TYUK_BILDIRIMI_PENCERE &tripWindow()
{
    if (!YUK_BILDIRIMI_PENCERE)
        throw KorvaError(QStringLiteral("Yük Bildirimi penceresi açık değil."));
    return *YUK_BILDIRIMI_PENCERE;
}

} // namespace

TURUN_EKLE_PENCERE::TURUN_EKLE_PENCERE(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("URUN_EKLE_PENCERE"));
    setWindowTitle(QStringLiteral("Ürün Ekle"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3 = new QWidget(PageControl1);
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Taşıma Bilgileri 1"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Taşıma Bilgileri 2"));

    // Taşıma Bilgileri 1
    EditTEHLIKELI_MADDE_TASIMA_SEKLI = namedEdit("EditTEHLIKELI_MADDE_TASIMA_SEKLI", TabSheet2, true);
    BitBtn9 = plusButton("BitBtn9", TabSheet2);
    EditTASIMA_BEDELI = namedEdit("EditTASIMA_BEDELI", TabSheet2);
    new KeyFilter(EditTASIMA_BEDELI, [this](QKeyEvent *key) { return EditTASIMA_BEDELIKeyPress(key); });
    EditUN_NUMARASI = namedEdit("EditUN_NUMARASI", TabSheet2);
    EditYUK_TURU_ID = namedEdit("EditYUK_TURU_ID", TabSheet2, true);
    BitBtn11 = plusButton("BitBtn11", TabSheet2);
    EditYUK_TURU_DIGER_ACIKLAMA = namedEdit("EditYUK_TURU_DIGER_ACIKLAMA", TabSheet2);
    EditYUK_BIRIMI_ID = namedEdit("EditYUK_BIRIMI_ID", TabSheet2, true);
    BitBtn12 = plusButton("BitBtn12", TabSheet2);
    EditYUK_MIKTARI = namedEdit("EditYUK_MIKTARI", TabSheet2, true);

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
    EditGONDEREN_FIRMA_VERGI_NO = namedEdit("EditGONDEREN_FIRMA_VERGI_NO", TabSheet3);
    EditGONDEREN_FIRMA_UNVAN = namedEdit("EditGONDEREN_FIRMA_UNVAN", TabSheet3);
    BitBtn1 = plusButton("BitBtn1", TabSheet3);
    EditALICI_FIRMA_VERGI_NO = namedEdit("EditALICI_FIRMA_VERGI_NO", TabSheet3);
    EditALICI_FIRMA_UNVAN = namedEdit("EditALICI_FIRMA_UNVAN", TabSheet3);
    BitBtn2 = plusButton("BitBtn2", TabSheet3);
    EditYUKLEME_ULKE_KODU = namedEdit("EditYUKLEME_ULKE_KODU", TabSheet3);
    BitBtn3 = plusButton("BitBtn3", TabSheet3);
    EditYUKLEME_ILCE_MERNIS_NO = namedEdit("EditYUKLEME_ILCE_MERNIS_NO", TabSheet3, true);
    BitBtn15 = plusButton("BitBtn15", TabSheet3);
    EditYUKLEME_IL_MERNIS_NO = namedEdit("EditYUKLEME_IL_MERNIS_NO", TabSheet3, true);
    DateYUKLEME_TARIHI = datePicker("DateYUKLEME_TARIHI", TabSheet3);
    DateYUKLEME_SAAT = timePicker("DateYUKLEME_SAAT", TabSheet3);
    EditBOSALTMA_ULKE_KODU = namedEdit("EditBOSALTMA_ULKE_KODU", TabSheet3);
    BitBtn4 = plusButton("BitBtn4", TabSheet3);
    EditBOSALTMA_ILCE_MERNIS_NO = namedEdit("EditBOSALTMA_ILCE_MERNIS_NO", TabSheet3, true);
    BitBtn14 = plusButton("BitBtn14", TabSheet3);
    EditBOSALTMA_IL_MERNIS_NO = namedEdit("EditBOSALTMA_IL_MERNIS_NO", TabSheet3, true);
    DateBOSALTMA_TARIHI = datePicker("DateBOSALTMA_TARIHI", TabSheet3);
    DateBOSALTMA_SAATI = timePicker("DateBOSALTMA_SAATI", TabSheet3);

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

    LabelZAMAN_FARKI = new QLabel(this);
    LabelZAMAN_FARKI->setObjectName(QStringLiteral("LabelZAMAN_FARKI"));
    LabelZAMAN_FARKI->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Button3 = new QPushButton(QStringLiteral("Kaydet ve Ekle"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("Kaydet Kapat"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setVisible(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LabelZAMAN_FARKI, 1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const QList<QPair<QPushButton *, void (TURUN_EKLE_PENCERE::*)()>> clicks = {
        {BitBtn1, &TURUN_EKLE_PENCERE::BitBtn1Click},   {BitBtn2, &TURUN_EKLE_PENCERE::BitBtn2Click},
        {BitBtn3, &TURUN_EKLE_PENCERE::BitBtn3Click},   {BitBtn4, &TURUN_EKLE_PENCERE::BitBtn4Click},
        {BitBtn9, &TURUN_EKLE_PENCERE::BitBtn9Click},   {BitBtn11, &TURUN_EKLE_PENCERE::BitBtn11Click},
        {BitBtn12, &TURUN_EKLE_PENCERE::BitBtn12Click}, {BitBtn14, &TURUN_EKLE_PENCERE::BitBtn14Click},
        {BitBtn15, &TURUN_EKLE_PENCERE::BitBtn15Click}, {Button1, &TURUN_EKLE_PENCERE::Button1Click},
        {Button2, &TURUN_EKLE_PENCERE::Button2Click},   {Button3, &TURUN_EKLE_PENCERE::Button3Click},
    };
    for (const auto &[button, handler] : clicks)
        connect(button, &QPushButton::clicked, this,
                guarded([this, handler] { std::invoke(handler, this); }));
    connect(DateYUKLEME_TARIHI, &QDateEdit::dateChanged, this,
            guarded([this] { DateYUKLEME_TARIHIChange(); }));
    connect(DateBOSALTMA_TARIHI, &QDateEdit::dateChanged, this,
            guarded([this] { DateYUKLEME_TARIHIChange(); }));
    connect(DateYUKLEME_SAAT, &QTimeEdit::timeChanged, this, guarded([this] { DateYUKLEME_TARIHIChange(); }));
    connect(DateBOSALTMA_SAATI, &QTimeEdit::timeChanged, this,
            guarded([this] { DateYUKLEME_TARIHIChange(); }));
    KeyPreview::install(this);
}

TURUN_EKLE_PENCERE::~TURUN_EKLE_PENCERE()
{
    if (URUN_EKLE_PENCERE == this)
        URUN_EKLE_PENCERE = nullptr;
}

void TURUN_EKLE_PENCERE::Button2Click()
{
    // The window's own edits: not the text fields inside the date and time pickers, nor those of
    // a picker open over it.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        if (edit->window() == this && edit->objectName().startsWith(QLatin1String("Edit")))
            edit->clear();
    const QDate today = QDate::currentDate();
    const QTime now = wholeSecond(QTime::currentTime());
    DateYUKLEME_TARIHI->setDate(today);
    DateBOSALTMA_TARIHI->setDate(today);
    DateYUKLEME_SAAT->setTime(now);
    DateBOSALTMA_SAATI->setTime(now);
    // Changing the pickers wrote the difference; the reset leaves the label empty.
    LabelZAMAN_FARKI->clear();
    PageControl1->setCurrentWidget(TabSheet2);
}

void TURUN_EKLE_PENCERE::DateYUKLEME_TARIHIChange()
{
    LabelZAMAN_FARKI->setText(
        UrunDenetimi::zamanFarki(UrunDenetimi::an(DateYUKLEME_TARIHI->date(), DateYUKLEME_SAAT->time()),
                                 UrunDenetimi::an(DateBOSALTMA_TARIHI->date(), DateBOSALTMA_SAATI->time())));
}

bool TURUN_EKLE_PENCERE::EditTASIMA_BEDELIKeyPress(QKeyEvent *key)
{
    const auto c = typedCharacter(key);
    if (!c || UrunDenetimi::bedelKarakteriGecer(*c))
        return false;
    QApplication::beep();
    return true;
}

QString TURUN_EKLE_PENCERE::tasimaTuruKodu() const
{
    return tripWindow().EditTASIMA_TURU_KODU->text();
}

bool TURUN_EKLE_PENCERE::Kaydet()
{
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
    if (const auto hata = UrunDenetimi::ilkHata(girdi, tasimaTuruKodu())) {
        ShowMessage(*hata);
        return false;
    }
    TYUK_BILDIRIMI_PENCERE &trip = tripWindow();
    // The quantity and the price go as typed: the list reads them in the user's number format
    // and refuses the whole row, naming text and column, when one is not a number.
    const QVariantMap row{
        {QStringLiteral("FirmaYukNo"), trip.EditFIRMA_YUK_NO->text()},
        {QStringLiteral("GonderenVergiNo"), EditGONDEREN_FIRMA_VERGI_NO->text()},
        {QStringLiteral("GonderenUnvan"), EditGONDEREN_FIRMA_UNVAN->text()},
        {QStringLiteral("AliciVergiNo"), EditALICI_FIRMA_VERGI_NO->text()},
        {QStringLiteral("AliciUnvan"), EditALICI_FIRMA_UNVAN->text()},
        {QStringLiteral("YuklemeUlkeKodu"), EditYUKLEME_ULKE_KODU->text()},
        {QStringLiteral("YuklemeIlMernisKodu"), EditYUKLEME_IL_MERNIS_NO->text()},
        {QStringLiteral("YuklemeIlceMernisKodu"), EditYUKLEME_ILCE_MERNIS_NO->text()},
        {QStringLiteral("BosaltmaUlkeKodu"), EditBOSALTMA_ULKE_KODU->text()},
        {QStringLiteral("BosaltmaIlMernisKodu"), EditBOSALTMA_IL_MERNIS_NO->text()},
        {QStringLiteral("BosaltmaIlceMernisKodu"), EditBOSALTMA_ILCE_MERNIS_NO->text()},
        {QStringLiteral("YuklemeTarihi"), DateYUKLEME_TARIHI->date()},
        {QStringLiteral("YuklemeSaati"), wholeSecond(DateYUKLEME_SAAT->time())},
        {QStringLiteral("BosaltmaTarihi"), DateBOSALTMA_TARIHI->date()},
        {QStringLiteral("BosaltmaSaati"), wholeSecond(DateBOSALTMA_SAATI->time())},
        {QStringLiteral("YukCinsId"), EditYUK_TURU_ID->text()},
        {QStringLiteral("YukDigerAciklama"), EditYUK_TURU_DIGER_ACIKLAMA->text()},
        {QStringLiteral("YukBirimi"), EditYUK_BIRIMI_ID->text()},
        {QStringLiteral("YukMiktari"), EditYUK_MIKTARI->text()},
        {QStringLiteral("TasimaBedeli"), EditTASIMA_BEDELI->text()},
        {QStringLiteral("UnNumarasi"), EditUN_NUMARASI->text()},
        {QStringLiteral("TehlikeliMaddeTasimaSekli"), EditTEHLIKELI_MADDE_TASIMA_SEKLI->text()},
    };
    trip.tblYukler->appendRow(row);
    return true;
}

void TURUN_EKLE_PENCERE::Button1Click()
{
    if (Kaydet())
        close();
}

void TURUN_EKLE_PENCERE::Button3Click()
{
    if (Kaydet())
        Button2Click();
}

void TURUN_EKLE_PENCERE::showPicker(PickerWindow *picker, const QString &mode)
{
    if (!picker)
        throw KorvaError(QStringLiteral("Seçim penceresi açık değil."));
    picker->edtGELEN_PENCERE->setText(mode);
    picker->exec();
}

void TURUN_EKLE_PENCERE::BitBtn1Click()
{
    showPicker(FIRMALAR_PENCERE, QStringLiteral("URUN_EKLE_GONDEREN_FIRMA"));
}
void TURUN_EKLE_PENCERE::BitBtn2Click()
{
    showPicker(FIRMALAR_PENCERE, QStringLiteral("URUN_EKLE_ALICI_FIRMA"));
}
void TURUN_EKLE_PENCERE::BitBtn3Click()
{
    showPicker(ULKELER_PENCERE, QStringLiteral("URUN_EKLE_YUKLEME_ULKE_KODU"));
}
void TURUN_EKLE_PENCERE::BitBtn4Click()
{
    showPicker(ULKELER_PENCERE, QStringLiteral("URUN_EKLE_BOSALTMA_ULKE_KODU"));
}
void TURUN_EKLE_PENCERE::BitBtn15Click()
{
    showPicker(IL_ILCE_PENCERE, QStringLiteral("URUN_EKLE_GONDEREN_YUKLEME_ILCE_KODU"));
}
void TURUN_EKLE_PENCERE::BitBtn14Click()
{
    showPicker(IL_ILCE_PENCERE, QStringLiteral("URUN_EKLE_GONDEREN_BOSALTMA_ILCE_KODU"));
}

namespace {

const ServiceCallWording wording{&SorguSatirlari::calling, &SorguSatirlari::hata, SorguSatirlari::Ayirac};

// The editor closes each list it logs with the separator.
QStringList withSeparator(QStringList lines)
{
    lines.append(SorguSatirlari::Ayirac);
    return lines;
}

QPair<QString, QString> codeRow(const uKorva::WS::TYukBirimi &item)
{
    return {item.Kodu, item.Aciklama};
}

} // namespace

void TURUN_EKLE_PENCERE::BitBtn11Click()
{
    using uKorva::WS::TYukTuru;
    const ServiceListFetch<TYukTuru> fetch{
        .operation = QStringLiteral("ParamYukTuru"),
        .call =
            [this](QList<TYukTuru> &turler) { return uKorva::WS::ParamYukTuru(tasimaTuruKodu(), turler); },
        .listLines =
            [](const QList<TYukTuru> &turler) {
                return withSeparator(UrunDenetimi::yukTurleriSatirlari(turler));
            },
        .row = [](const TYukTuru &tur) { return QPair<QString, QString>(QString::number(tur.Id), tur.Adi); },
        .mode = QStringLiteral("URUN_EKLE_BILDIRIM_YUK_TURU_1"),
    };
    fetchAndPick<TYUK_TURU_PENCERE>(this, wording, fetch);
}

void TURUN_EKLE_PENCERE::BitBtn12Click()
{
    using uKorva::WS::TYukBirimi;
    const ServiceListFetch<TYukBirimi> fetch{
        .operation = QStringLiteral("ParamYukBirimi"),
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
    fetchAndPick<TYUK_BIRIMI_PENCERE>(this, wording, fetch);
}

void TURUN_EKLE_PENCERE::BitBtn9Click()
{
    using uKorva::WS::TYukBirimi;
    const ServiceListFetch<TYukBirimi> fetch{
        .operation = QStringLiteral("ParamtehlikeliMaddeTasimaSekli"),
        .call = uKorva::WS::ParamTehlikeliMaddeTasimaSekli,
        .listLines =
            [](const QList<TYukBirimi> &sekiller) {
                return withSeparator(UrunDenetimi::tasimaSekilleriSatirlari(sekiller));
            },
        .row = codeRow,
        .mode = QStringLiteral("URUN_EKLE_TEHLIKELI_MADDE_TASIMA_SEKLI"),
    };
    fetchAndPick<TTEHLIKELI_MADDE_TASIMA_SEKLI>(this, wording, fetch);
}

void TURUN_EKLE_PENCERE::Log(const QString &text)
{
    OutputLog::writeLog(text);
}
