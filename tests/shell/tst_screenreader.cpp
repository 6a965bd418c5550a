// What a screen reader announces: every edit of every window carries its label as its name,
// no two edits of one window share a name, and a label that repeats within a window is told
// apart by its group.

#include "SignedInApp.h"

#include "AccessibleNames.h"
#include "IPTAL_TURLERI_PENCERE1.h"
#include "KORVA_Forms.h"
#include "TEHLIKELI_MADDE_TASIMA_SEKLI1.h"
#include "URUN_EKLE_PENCERE1.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YUK_TURU_PENCERE1.h"
#include "YukAlanlari.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QtTest>
#include <memory>
#include <vector>

namespace {

// The name the accessibility layer hands to a screen reader. A combo box on X11 reports its
// current text as its name and its label through a relation; elsewhere it reports the name.
QString announced(QWidget *widget)
{
    // Combo boxes are read through accessibleName() so the check sees the label the code gave
    // them. Every other widget is read through its accessible interface, which is what a screen
    // reader queries.
    if (qobject_cast<QComboBox *>(widget))
        return widget->accessibleName();
    // A widget with no accessible interface yields an empty name, which faultsOf reports as "has
    // no name".
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// This is a linear search over CreatedForms by objectName that returns the first match. It returns
// nullptr when no window carries the name, and the caller turns that into a failed QVERIFY instead
// of a crash.
QWidget *createdForm(const QString &name)
{
    for (QWidget *window : CreatedForms())
        if (window->objectName() == name)
            return window;
    return nullptr;
}

// A window's edits without a name and the names that more than one edit carries, as one text.
QString faultsOf(QWidget *window)
{
    QStringList faults;
    // This map takes each announced name to the objectNames of the edits that carry it. QMap keeps
    // its keys sorted, so duplicate names are reported in name order.
    QMap<QString, QStringList> carriers;
    for (QWidget *edit : AccessibleNames::edits(window)) {
        const QString name = announced(edit);
        // Whitespace-only names count as missing because trimmed() leaves them empty. Such edits
        // never enter carriers, so they are not also reported as duplicates of each other.
        if (name.trimmed().isEmpty())
            faults << edit->objectName() + QStringLiteral(" has no name");
        else
            carriers[name] << edit->objectName();
    }
    // Only names with two or more carriers are faults. For example, two edits both announced as
    // "Plaka" add one entry: "\"Plaka\" names" followed by both objectNames, joined by ", ".
    for (auto it = carriers.cbegin(); it != carriers.cend(); ++it)
        if (it.value().size() > 1)
            faults << QStringLiteral("\"%1\" names %2").arg(it.key(), it.value().join(QStringLiteral(", ")));
    // An empty result means the window passed. Otherwise the window's objectName leads the text,
    // so the joined report shows which window each fault belongs to.
    return faults.isEmpty() ? QString()
                            : window->objectName() + QStringLiteral(": ") + faults.join(QStringLiteral("; "));
}

} // namespace

// Every slot runs against a fresh app signed in as Admin. init builds it before each slot and
// cleanup drops it after, so names set in one slot cannot leak into the next.
class TestScreenReader : public QObject {
    Q_OBJECT

private slots:
    void init() { m_app = std::make_unique<SignedInApp>(SignedInApp::Role::Admin); }
    void cleanup() { m_app.reset(); }

    void everyEditOfEveryWindowHasAName();
    void editsAreAnnouncedByTheirLabelsWithTheGroupFirstWhereALabelRepeats_data();
    void editsAreAnnouncedByTheirLabelsWithTheGroupFirstWhereALabelRepeats();
    void theLoadEditorsNamesAreTheNamesItsErrorsUse();
    void aNameTheWindowGaveItselfIsKept();

private:
    std::unique_ptr<SignedInApp> m_app;
};

void TestScreenReader::everyEditOfEveryWindowHasAName()
{
    QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
    // The long-lived windows, and those made for one use.
    std::vector<std::unique_ptr<QWidget>> madeForOneUse;
    // These windows are not in CreatedForms, so they are built here. The vector owns them and
    // destroys them when the slot returns.
    madeForOneUse.push_back(std::make_unique<TYUK_TURU_PENCERE>());
    madeForOneUse.push_back(std::make_unique<TTEHLIKELI_MADDE_TASIMA_SEKLI>());
    madeForOneUse.push_back(std::make_unique<TIPTAL_TURLERI_PENCERE>());
    QList<QWidget *> windows = CreatedForms();
    for (const auto &window : madeForOneUse)
        windows << window.get();
    // The count pins the set to CreatedForms plus the three built above. A window added to or
    // dropped from the program fails here before any name is checked.
    QCOMPARE(windows.size(), 27);

    QStringList faults;
    int editCount = 0;
    for (QWidget *window : windows) {
        // Each window is shown while its edits are walked and hidden again before the next one, so
        // only one window is up at a time.
        window->show();
        editCount += int(AccessibleNames::edits(window).size());
        // Faults are gathered for all windows instead of stopping at the first, so one run lists
        // every offending window, one per line.
        if (const QString fault = faultsOf(window); !fault.isEmpty())
            faults << fault;
        window->hide();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // This guards against an empty walk. If edits() returned nothing for every window, faults
    // would stay empty and the previous check would pass without testing anything.
    QVERIFY(editCount > 50); // the walk reached the windows' edits
}

void TestScreenReader::editsAreAnnouncedByTheirLabelsWithTheGroupFirstWhereALabelRepeats_data()
{
    // Each row names a window by objectName, an edit inside it by objectName, and the exact text
    // that must be announced for it.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("name");

    const QString editor = QStringLiteral("URUN_EKLE_PENCERE");
    const QString trip = QStringLiteral("YUK_BILDIRIMI_PENCERE");
    // Sender and receiver share the label for their tax numbers, so each expected name puts its
    // group in front. The loading and unloading district rows work the same way.
    QTest::newRow("sender's tax number") << editor << "EditGONDEREN_FIRMA_VERGI_NO"
                                         << "Gönderen Vergi No";
    QTest::newRow("receiver's tax number") << editor << "EditALICI_FIRMA_VERGI_NO"
                                           << "Alıcı Vergi No";
    QTest::newRow("loading district") << editor << "EditYUKLEME_ILCE_MERNIS_NO"
                                      << "Yükleme İlçe Mernis Kodu";
    QTest::newRow("unloading district") << editor << "EditBOSALTMA_ILCE_MERNIS_NO"
                                        << "Boşaltma İlçe Mernis Kodu";
    QTest::newRow("goods type beside its button") << editor << "EditYUK_TURU_ID"
                                                  << "Yük Türü ID";
    QTest::newRow("unit beside its button") << editor << "EditYUK_BIRIMI_ID"
                                            << "Yük Birimi";
    QTest::newRow("price") << editor << "EditTASIMA_BEDELI"
                           << "Taşıma Bedeli";
    QTest::newRow("loading date") << editor << "DateYUKLEME_TARIHI"
                                  << "Yükleme Tarihi";
    QTest::newRow("unloading time") << editor << "DateBOSALTMA_SAATI"
                                    << "Boşaltma Saati";
    QTest::newRow("plate 1") << trip << "EditPLAKA1"
                             << "Plaka 1";
    QTest::newRow("plate 2") << trip << "EditPLAKA2"
                             << "Plaka 2";
    // The combo row exercises the accessibleName branch of announced rather than the accessible
    // interface.
    QTest::newRow("transport type combo") << trip << "ComboTASIMA_TURU_SECIM"
                                          << "Taşıma Türü Kodu";
    // The sign-in window is found among CreatedForms like the others, so its password edit is
    // checked with the same lookup.
    QTest::newRow("password") << "KULLANICI_GIRISI_PENCERE"
                              << "EditSIFRE"
                              << "Şifre";
}

void TestScreenReader::editsAreAnnouncedByTheirLabelsWithTheGroupFirstWhereALabelRepeats()
{
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QFETCH(QString, name);
    QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));

    // A row naming a window that CreatedForms does not hold fails at QVERIFY(form) instead of
    // dereferencing null.
    QWidget *form = createdForm(window);
    QVERIFY(form);
    form->show();
    // findChild searches all descendants, so the edit may sit inside nested group boxes.
    auto *control = form->findChild<QWidget *>(edit);
    QVERIFY(control);
    QCOMPARE(announced(control), name);
    form->hide();
}

void TestScreenReader::theLoadEditorsNamesAreTheNamesItsErrorsUse()
{
    QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
    // Each field of a load and the entry it is typed into.
    const QMap<QString, QString> entries = {
        {"FirmaYukNo", "EditFIRMA_YUK_NO"},
        {"GonderenVergiNo", "EditGONDEREN_FIRMA_VERGI_NO"},
        {"GonderenUnvan", "EditGONDEREN_FIRMA_UNVAN"},
        {"AliciVergiNo", "EditALICI_FIRMA_VERGI_NO"},
        {"AliciUnvan", "EditALICI_FIRMA_UNVAN"},
        {"YuklemeUlkeKodu", "EditYUKLEME_ULKE_KODU"},
        {"YuklemeIlMernisKodu", "EditYUKLEME_IL_MERNIS_NO"},
        {"YuklemeIlceMernisKodu", "EditYUKLEME_ILCE_MERNIS_NO"},
        {"BosaltmaUlkeKodu", "EditBOSALTMA_ULKE_KODU"},
        {"BosaltmaIlMernisKodu", "EditBOSALTMA_IL_MERNIS_NO"},
        {"BosaltmaIlceMernisKodu", "EditBOSALTMA_ILCE_MERNIS_NO"},
        {"YuklemeTarihi", "DateYUKLEME_TARIHI"},
        {"YuklemeSaati", "DateYUKLEME_SAAT"},
        {"BosaltmaTarihi", "DateBOSALTMA_TARIHI"},
        {"BosaltmaSaati", "DateBOSALTMA_SAATI"},
        {"YukCinsId", "EditYUK_TURU_ID"},
        {"YukDigerAciklama", "EditYUK_TURU_DIGER_ACIKLAMA"},
        {"YukBirimi", "EditYUK_BIRIMI_ID"},
        {"YukMiktari", "EditYUK_MIKTARI"},
        {"TasimaBedeli", "EditTASIMA_BEDELI"},
        {"UnNumarasi", "EditUN_NUMARASI"},
        {"TehlikeliMaddeTasimaSekli", "EditTEHLIKELI_MADDE_TASIMA_SEKLI"},
    };
    // The map must cover exactly the fields YukAlanlari counts. A field added there without an
    // entry here fails at once, not silently.
    QCOMPARE(entries.size(), YukAlanlari::Count);
    YUK_BILDIRIMI_PENCERE->show();
    URUN_EKLE_PENCERE->show();
    for (int alan = 0; alan < YukAlanlari::Count; ++alan) {
        const QString field = YukAlanlari::adi(alan);
        // FirmaYukNo is the one field looked up in YUK_BILDIRIMI_PENCERE; every other field is in
        // URUN_EKLE_PENCERE. The static_cast gives both branches of the conditional one pointer
        // type.
        QWidget *window = field == QLatin1String("FirmaYukNo") ? static_cast<QWidget *>(YUK_BILDIRIMI_PENCERE)
                                                               : URUN_EKLE_PENCERE;
        auto *entry = window->findChild<QWidget *>(entries.value(field));
        // The field name is printed when its entry is not found, so a wrong objectName in the map
        // is easy to spot.
        QVERIFY2(entry, qPrintable(field));
        // The announced name must equal the name the editor shows for the field, so what a screen
        // reader says matches the wording of that field's errors.
        QCOMPARE(announced(entry), YukAlanlari::shownName(alan, YukAlanlari::Shown::InEditor));
    }
    URUN_EKLE_PENCERE->hide();
    YUK_BILDIRIMI_PENCERE->hide();
}

void TestScreenReader::aNameTheWindowGaveItselfIsKept()
{
    QVERIFY2(m_app->isValid(), qPrintable(m_app->errorText()));
    QLineEdit *price = URUN_EKLE_PENCERE->EditTASIMA_BEDELI;
    // The name is set before the window is shown. The check proves that showing the window does
    // not replace a name already present.
    price->setAccessibleName(QStringLiteral("Bedel (TL)"));
    URUN_EKLE_PENCERE->show();
    QCOMPARE(announced(price), QStringLiteral("Bedel (TL)"));
    URUN_EKLE_PENCERE->hide();
}

KORVA_TEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
