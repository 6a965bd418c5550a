// "Bildirim Kayıtları" driven as the operator drives it, over a signed-in program with a real
// SQLite record: typing filters the grid, the detail shows the exact exchange, each command opens
// what it should, both exports read back, and the test-service band of the main window.

#include "ANA_SAYFA1.h"
#include "BELGE_IPTALI_PENCERE1.h"
#include "BILDIRIM_DETAYI_PENCERE1.h"
#include "BILDIRIM_KAYITLARI_PENCERE1.h"
#include "BILDIRIM_RAPORU_PENCERE1.h"
#include "KayitDisaAktarimi.h"
#include "ModalSteps.h"
#include "RecordRows.h"
#include "SignedInApp.h"
#include "SimulatorFixture.h"
#include "TestServisi.h"
#include "YUK_BILDIRIMI_PENCERE1.h"
#include "YukListesi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QXmlStreamReader>
#include <QtTest/QtTest>

namespace {

// A closed port on this computer: a call fails at once and never leaves the machine.
const QString LocalService = QStringLiteral("http://127.0.0.1:1/services/g2g/kdgm/korvaesya?wsdl");

// One spreadsheet cell as sheetCells reads it from the sheet XML.
struct Cell {
    QString type;  // the t attribute: "inlineStr", "s", "str" for text; empty for a number
    QString style; // the s attribute
    QString value; // the number, or the text
};

// The cells of the first sheet of an XLSX file, by reference ("A1"), read through unzip.
QMap<QString, Cell> sheetCells(const QString &path, QString *styles)
{
    // An empty map is the failure signal; the XLSX test checks for it before reading any cell.
    QMap<QString, Cell> cells;
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    // A run that does not finish within 30 seconds, or exits nonzero, leaves the map empty.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return cells;
    const QByteArray sheet = unzip.readAllStandardOutput();
    QProcess unzipStyles;
    unzipStyles.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/styles.xml")});
    // The styles part is read without checking the exit code, so styles may come back empty.
    unzipStyles.waitForFinished(30000);
    *styles = QString::fromUtf8(unzipStyles.readAllStandardOutput());

    QXmlStreamReader xml(sheet);
    QString ref;
    // Each <c> start element sets the current reference and records its t and s attributes. Every
    // <v> or <t> that follows adds its text to that same cell, so a text split over several <t>
    // runs is joined into one value.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            cells[ref].type = xml.attributes().value(QLatin1String("t")).toString();
            cells[ref].style = xml.attributes().value(QLatin1String("s")).toString();
        } else if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) {
            cells[ref].value += xml.readElementText();
        }
    }
    return cells;
}

// Days since 1899-12-30 and the part of the day: the number a spreadsheet keeps for a moment.
double serialOf(const QDateTime &at)
{
    // Worked example: noon on 1900-01-01 is 2 days after the base date plus half a day, giving
    // 2.5. The date and time parts are taken as they stand, with no time zone conversion.
    return QDate(1899, 12, 30).daysTo(at.date()) + at.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

// Each test function gets a newly signed-in program, built by init, whose record holds two sends
// made in start. The admin role and the closed local port are the defaults.
class TestRecordWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingFiltersTheGrid();
    void detailShowsEveryFieldAndTheExactExchange();
    void newTripOpensTheTripWindowWithTheLoadsLeavingToday();
    void newTripKeepsAnUnsentTripTheOperatorDoesNotGiveUp();
    void cancelOpensTheCancellationWithTheNumberAndTheCursorOnTheType();
    void cancelIsHiddenFromUsersWithoutTheAdminRight();
    void detailAndReportOpenForTheRowsNumberAndPlate();
    void csvExportReadsBackByteForByte();
    void csvExportKeepsAFormulaLikeTextAsText();
    void xlsxExportHoldsRealDatesNumbersAndTurkishTitles();
    void exportAsksForTheFileAndWritesNothingWhenCancelled();
    void testServiceRuleKnowsTheTestAndLocalAddresses_data();
    void testServiceRuleKnowsTheTestAndLocalAddresses();
    void mainAndTripWindowShowTheBandOnATestAddressOnly_data();
    void mainAndTripWindowShowTheBandOnATestAddressOnly();
    void mainWindowOpensTheRecordForEveryUser();
    void queryingAnUnknownSendAsksTheServiceAndShowsWhatItHolds();

private:
    // Builds the signed-in program with five windows and writes the two sends the tests expect,
    // replacing any program already held.
    void start(SignedInApp::Role role, const QString &url = LocalService);
    // The Yük No column, index 9 in the export order, for every row of the grid's model as it now
    // stands.
    QStringList gridWaybills() const;

    std::unique_ptr<SignedInApp> app;
    QDateTime sentAt;
    qint64 firstSend = 0;
};

void TestRecordWindow::start(SignedInApp::Role role, const QString &url)
{
    app = std::make_unique<SignedInApp>(
        role, url,
        SignedInApp::Windows{FormOf(BILDIRIM_KAYITLARI_PENCERE), FormOf(YUK_BILDIRIMI_PENCERE),
                             FormOf(BELGE_IPTALI_PENCERE), FormOf(BILDIRIM_RAPORU_PENCERE),
                             FormOf(BILDIRIM_DETAYI_PENCERE)});
    QVERIFY2(app->isValid(), qPrintable(app->errorText()));
    RecordRows record(Session::current().database());
    // Today's date, so the start-date filter, which defaults to today, shows the rows. The
    // milliseconds let the XLSX test compare the exact serial.
    sentAt = QDateTime(QDate::currentDate(), QTime(9, 15, 30, 250));
    RecordRows::Send send{sentAt, QStringLiteral("34ABC123"), QStringLiteral("34DOR77"),
                          QStringLiteral("S-1")};
    // The request keeps its line breaks and masked password; the detail test looks for this exact
    // text.
    send.istekXml = QStringLiteral(
        "<soap:Envelope>\n  <sifre>*****</sifre>\n  <plaka1>34ABC123</plaka1>\n</soap:Envelope>");
    send.yanitXml = QStringLiteral("<sonuc>\n  <referansNo>4300000001</referansNo>\n</sonuc>");
    RecordRows::Load first = RecordRows::accepted(QStringLiteral("İRS-1"), 4300000001);
    // A semicolon and double quotes inside a text force CSV quoting, with the inner quotes
    // doubled, as the CSV export test expects.
    first.gonderenUnvan = QStringLiteral("ŞİŞLİ NAKLİYAT; \"ÖZ\" A.Ş.");
    RecordRows::Load second = RecordRows::accepted(QStringLiteral("İRS-2"), 4300000002);
    // A line break inside a text must stay inside one quoted CSV field.
    second.aliciUnvan = QStringLiteral("ÇANKAYA\r\nGIDA");
    firstSend = record.send(send, {first, second});
    // Ten minutes later, so it sorts first in the grid. It has no second plate and an unknown
    // outcome, and its single load has no reference number.
    RecordRows::Send other{sentAt.addSecs(600), QStringLiteral("06XYZ99"), QString(), QStringLiteral("S-2"),
                           QStringLiteral("SONUCU BİLİNMİYOR")};
    RecordRows::Load unknown;
    unknown.yukNo = QStringLiteral("İRS-3");
    record.send(other, {unknown});
}

// Runs before each test function: an admin program on the closed local port.
void TestRecordWindow::init()
{
    start(SignedInApp::Role::Admin);
}

void TestRecordWindow::cleanup()
{
    app.reset();
}

QStringList TestRecordWindow::gridWaybills() const
{
    QStringList found;
    const QAbstractItemModel *model = BILDIRIM_KAYITLARI_PENCERE->grdKayitlar->model();
    for (int row = 0; row < model->rowCount(); ++row)
        found << model->index(row, 9).data().toString();
    return found;
}

// The grid starts with the newest send first, İRS-3, then the first send's loads in order. Each
// later filter is applied on top of any filter not cleared, and QTRY_COMPARE waits for the grid to
// catch up with the typing.
void TestRecordWindow::typingFiltersTheGrid()
{
    TBILDIRIM_KAYITLARI_PENCERE *window = BILDIRIM_KAYITLARI_PENCERE;
    ShowModeless(window);
    QCOMPARE(window->dtpBaslangic->date(), QDate::currentDate());
    QCOMPARE(gridWaybills(), (QStringList{"İRS-3", "İRS-1", "İRS-2"}));

    // Lowercase "sisli" must match "ŞİŞLİ NAKLİYAT", so the search ignores case and these Turkish
    // letters.
    QTest::keyClicks(window->edtTaraf, QStringLiteral("sisli"));
    QTRY_COMPARE(gridWaybills(), QStringList{"İRS-1"});
    window->edtTaraf->clear();
    QTest::keyClicks(window->edtPlaka, QStringLiteral("06"));
    QTRY_COMPARE(gridWaybills(), QStringList{"İRS-3"});
    window->edtPlaka->clear();
    window->cmbDurum->setCurrentText(QStringLiteral("GÖNDERİLDİ"));
    QTRY_COMPARE(gridWaybills(), (QStringList{"İRS-1", "İRS-2"}));
    QTest::keyClicks(window->edtReferansNo, QStringLiteral("4300000002"));
    QTRY_COMPARE(gridWaybills(), QStringList{"İRS-2"});
    // With the reference number still typed, an "X" in the Yük No field leaves no row: the status
    // line then says so and new trip is disabled.
    QTest::keyClicks(window->edtYukNo, QStringLiteral("X"));
    QTRY_COMPARE(gridWaybills(), QStringList{});
    QCOMPARE(window->lblDurum->text(), QStringLiteral("Aramaya uyan kayıt yok."));
    QVERIFY(!window->btnYeniSefer->isEnabled());
}

void TestRecordWindow::detailShowsEveryFieldAndTheExactExchange()
{
    TBILDIRIM_KAYITLARI_PENCERE *window = BILDIRIM_KAYITLARI_PENCERE;
    ShowModeless(window);
    // Grid rows are İRS-3, İRS-1, İRS-2, so index 2 is the second load of the first send.
    window->grdKayitlar->setCurrentIndex(window->Kayitlar->index(2, 0)); // İRS-2
    const QString detail = window->memDetay->toPlainText();
    QVERIFY2(detail.contains(
                 QStringLiteral("<soap:Envelope>\n  <sifre>*****</sifre>\n  <plaka1>34ABC123</plaka1>\n"
                                "</soap:Envelope>")),
             qPrintable(detail));
    QVERIFY(detail.contains(QStringLiteral("<sonuc>\n  <referansNo>4300000001</referansNo>\n</sonuc>")));
    QVERIFY(detail.contains(QStringLiteral("İRS-2")));
    QVERIFY(detail.contains(QStringLiteral("4300000002")));
    QVERIFY(detail.contains(QStringLiteral("34DOR77")));
    QVERIFY(detail.contains(QStringLiteral("Yükleme İlçe Mernis Kodu")));
}

void TestRecordWindow::newTripOpensTheTripWindowWithTheLoadsLeavingToday()
{
    TBILDIRIM_KAYITLARI_PENCERE *window = BILDIRIM_KAYITLARI_PENCERE;
    ShowModeless(window);
    // New trip copies both plates of the selected load's send and all of that send's loads, in
    // order, with both dates moved to today.
    window->grdKayitlar->setCurrentIndex(window->Kayitlar->index(2, 0)); // the second load of the first send
    QTest::mouseClick(window->btnYeniSefer, Qt::LeftButton);

    TYUK_BILDIRIMI_PENCERE *trip = YUK_BILDIRIMI_PENCERE;
    QVERIFY(trip->isVisible());
    QCOMPARE(trip->EditPLAKA1->text(), QStringLiteral("34ABC123"));
    QCOMPARE(trip->EditPLAKA2->text(), QStringLiteral("34DOR77"));
    QCOMPARE(trip->EditSOFOR1->text(), QStringLiteral("12345678901"));
    QCOMPARE(trip->EditTASIMA_TURU_KODU->text(), QStringLiteral("2"));
    QCOMPARE(trip->tblYukler->count(), 2);
    QCOMPARE(trip->tblYukler->row(0).FirmaYukNo, QStringLiteral("İRS-1"));
    QCOMPARE(trip->tblYukler->row(1).FirmaYukNo, QStringLiteral("İRS-2"));
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(trip->tblYukler->row(row).YuklemeTarihi, QDate::currentDate());
        QCOMPARE(trip->tblYukler->row(row).BosaltmaTarihi, QDate::currentDate());
    }
    QCOMPARE(trip->tblYukler->row(0).GonderenUnvan, QStringLiteral("ŞİŞLİ NAKLİYAT; \"ÖZ\" A.Ş."));
}

// A trip window that already holds typed text asks the question first. Answers are taken in the
// order they are queued: the first click gets Hayır, so nothing changes, and the second gets Evet,
// so the trip is replaced.
void TestRecordWindow::newTripKeepsAnUnsentTripTheOperatorDoesNotGiveUp()
{
    TYUK_BILDIRIMI_PENCERE *trip = YUK_BILDIRIMI_PENCERE;
    ShowModeless(trip);
    trip->EditPLAKA1->setText(QStringLiteral("35YAZ35"));
    TBILDIRIM_KAYITLARI_PENCERE *window = BILDIRIM_KAYITLARI_PENCERE;
    ShowModeless(window);
    window->grdKayitlar->setCurrentIndex(window->Kayitlar->index(1, 0));
    app->boxes().answers.push_back(false); // Hayır: keep what was typed
    QTest::mouseClick(window->btnYeniSefer, Qt::LeftButton);
    QCOMPARE(app->boxes().lastText(), UnsavedEntriesQuestion);
    QCOMPARE(trip->EditPLAKA1->text(), QStringLiteral("35YAZ35"));

    app->boxes().answers.push_back(true);
    QTest::mouseClick(window->btnYeniSefer, Qt::LeftButton);
    QCOMPARE(trip->EditPLAKA1->text(), QStringLiteral("34ABC123"));
    QCOMPARE(trip->tblYukler->count(), 2);
}

void TestRecordWindow::cancelOpensTheCancellationWithTheNumberAndTheCursorOnTheType()
{
    TBILDIRIM_KAYITLARI_PENCERE *window = BILDIRIM_KAYITLARI_PENCERE;
    ShowModeless(window);
    QVERIFY(window->btnIptalEt->isVisible());
    // Row 0 is İRS-3, whose outcome is unknown, so there is no number to cancel and the button is
    // disabled.
    window->grdKayitlar->setCurrentIndex(window->Kayitlar->index(0, 0)); // unknown outcome: no number
    QVERIFY(!window->btnIptalEt->isEnabled());
    window->grdKayitlar->setCurrentIndex(window->Kayitlar->index(2, 0));
    QVERIFY(window->btnIptalEt->isEnabled());
    QTest::mouseClick(window->btnIptalEt, Qt::LeftButton);

    TBELGE_IPTALI_PENCERE *cancel = BELGE_IPTALI_PENCERE;
    QVERIFY(cancel->isVisible());
    QCOMPARE(cancel->edtBildirimNo->text(), QStringLiteral("4300000002"));
    // QTRY_COMPARE waits, since the focus can land after the window is shown.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(cancel->edtIptalTurKodu));
}

void TestRecordWindow::cancelIsHiddenFromUsersWithoutTheAdminRight()
{
    // Resetting first destroys the admin program before start builds the next one; assigning
    // straight from make_unique would construct the new program while the old one still exists.
    app.reset();
    start(SignedInApp::Role::User);
    TBILDIRIM_KAYITLARI_PENCERE *window = BILDIRIM_KAYITLARI_PENCERE;
    ShowModeless(window);
    QVERIFY(!window->btnIptalEt->isVisible());
    // Even reached some other way, the handler refuses and opens nothing.
    window->grdKayitlar->setCurrentIndex(window->Kayitlar->index(1, 0));
    // The handler is called directly to check its own refusal, not just the hidden button.
    window->btnIptalEtClick();
    QCOMPARE(app->boxes().lastText(), QStringLiteral("YETKİNİZ BULUNMAMAKTADIR."));
    QVERIFY(!BELGE_IPTALI_PENCERE->isVisible());
    // The rest of the window is the user's as well.
    QCOMPARE(gridWaybills().size(), 3);
    QVERIFY(window->btnYeniSefer->isEnabled());
}

void TestRecordWindow::detailAndReportOpenForTheRowsNumberAndPlate()
{
    TBILDIRIM_KAYITLARI_PENCERE *window = BILDIRIM_KAYITLARI_PENCERE;
    ShowModeless(window);
    // Row 1 is İRS-1 of the first send. The detail window receives its reference number, and the
    // report receives the send's plate, date and time to the minute.
    window->grdKayitlar->setCurrentIndex(window->Kayitlar->index(1, 0));
    QTest::mouseClick(window->btnDetay, Qt::LeftButton);
    QVERIFY(BILDIRIM_DETAYI_PENCERE->isVisible());
    QCOMPARE(BILDIRIM_DETAYI_PENCERE->edtBildirimNo->text(), QStringLiteral("4300000001"));

    QTest::mouseClick(window->btnRapor, Qt::LeftButton);
    TBILDIRIM_RAPORU_PENCERE *report = BILDIRIM_RAPORU_PENCERE;
    QVERIFY(report->isVisible());
    QCOMPARE(report->edtPLAKA->text(), QStringLiteral("34ABC123"));
    QCOMPARE(report->dtpTarih2->date(), sentAt.date());
    QCOMPARE(report->dtpSaat->time().toString(QStringLiteral("HH:mm")), QStringLiteral("09:15"));
}

void TestRecordWindow::csvExportReadsBackByteForByte()
{
    TBILDIRIM_KAYITLARI_PENCERE *window = BILDIRIM_KAYITLARI_PENCERE;
    ShowModeless(window);
    // "34ABC" keeps only the first send's two loads. Ara is called directly so the filter applies
    // before the export.
    window->edtPlaka->setText(QStringLiteral("34ABC"));
    window->Ara();
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kayıtlar.csv"));
    // Kind 0 writes CSV, kind 1 XLSX, straight to the given path without asking.
    QVERIFY(window->disaAktar(0, path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString at = sentAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const QString adres = QStringLiteral("https://korva.example/services/g2g/kdgm/korvaesya");
    // Semicolons separate fields and CRLF ends each line, the last one included. The quantity uses
    // the decimal comma, the three cancellation fields stay empty, and fields holding ";", quotes
    // or a line break are quoted.
    const QString expected =
        QStringLiteral(
            "Gönderim Zamanı;Kullanıcı;Bilgisayar;Servis Adresi;Plaka 1;Plaka 2;Sefer No;Durum;Sıra;"
            "Yük No;Gönderen V.No.;Gönderen Ünvanı;Alıcı V.No;Alıcı Ünvanı;Yük Cins ID;Açıklama;"
            "Miktarı;Birimi;Sonuç Kodu;Sonuç Mesajı;Referans No;İptal Zamanı;İptal Tür Kodu;"
            "İptal Eden\r\n") +
        at + QStringLiteral(";Operatör;PC-1;") + adres +
        QStringLiteral(
            ";34ABC123;34DOR77;S-1;GÖNDERİLDİ;1;İRS-1;1111111111;\"ŞİŞLİ NAKLİYAT; \"\"ÖZ\"\" A.Ş.\";"
            "2222222222;ALICI LTD.;77;Koli;1250,5;KG;0;Başarılı;4300000001;;;\r\n") +
        at + QStringLiteral(";Operatör;PC-1;") + adres +
        QStringLiteral(";34ABC123;34DOR77;S-1;GÖNDERİLDİ;2;İRS-2;1111111111;GÖNDEREN A.Ş.;2222222222;"
                       "\"ÇANKAYA\r\nGIDA\";77;Koli;1250,5;KG;0;Başarılı;4300000002;;;\r\n");
    // The file starts with the UTF-8 byte order mark before the text.
    QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF") + expected.toUtf8());
    QCOMPARE(window->lblDurum->text(),
             QStringLiteral("2 satır dosyaya yazıldı: ") + QDir::toNativeSeparators(path));
}

void TestRecordWindow::csvExportKeepsAFormulaLikeTextAsText()
{
    // Texts a spreadsheet program would run as formulas, beside a negative quantity that stays a
    // number and a text with a formula sign inside it that needs nothing.
    RecordRows record(Session::current().database());
    // A Sefer No starting with "-" is also treated as formula-like.
    RecordRows::Send send{sentAt.addSecs(60), QStringLiteral("35FRM35"), QString(), QStringLiteral("-S9")};
    RecordRows::Load load = RecordRows::accepted(QStringLiteral("=HYPERLINK(\"http://x\")"), 4300000009);
    load.gonderenUnvan = QStringLiteral("+90 LOJİSTİK");
    load.aliciUnvan = QStringLiteral("@SUM(A1)");
    load.gonderenVergiNo = QStringLiteral("12=3");
    load.miktar = -5.5;
    record.send(send, {load});

    TBILDIRIM_KAYITLARI_PENCERE *window = BILDIRIM_KAYITLARI_PENCERE;
    ShowModeless(window);
    window->edtPlaka->setText(QStringLiteral("35FRM"));
    window->Ara();
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("formül.csv"));
    QVERIFY(window->disaAktar(0, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // The trailing CRLF leaves an empty third part after the split.
    QCOMPARE(lines.size(), 3); // titles, the load, and the empty rest after the last line end
    // Splitting on ';' is sound here because no field of this load contains one.
    const QStringList fields = lines.at(1).split(QLatin1Char(';'));
    // Indexes follow the title order: 6 Sefer No, 9 Yük No, 10 Gönderen V.No., 11 Gönderen Ünvanı,
    // 13 Alıcı Ünvanı, 16 Miktarı. A leading =, +, - or @ gets an apostrophe in front, and the
    // HYPERLINK field is also quoted because it contains quotes.
    QCOMPARE(fields.value(6), QStringLiteral("'-S9"));
    QCOMPARE(fields.value(9), QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\")\""));
    QCOMPARE(fields.value(10), QStringLiteral("12=3"));
    QCOMPARE(fields.value(11), QStringLiteral("'+90 LOJİSTİK"));
    QCOMPARE(fields.value(13), QStringLiteral("'@SUM(A1)"));
    QCOMPARE(fields.value(16), QStringLiteral("-5,5"));
    QCOMPARE(fields.value(0), sentAt.addSecs(60).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
}

void TestRecordWindow::xlsxExportHoldsRealDatesNumbersAndTurkishTitles()
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP("unzip is not installed (scripts/install-deps installs it)");
    TBILDIRIM_KAYITLARI_PENCERE *window = BILDIRIM_KAYITLARI_PENCERE;
    ShowModeless(window);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kayıtlar.xlsx"));
    // With no filter typed, all three loads are exported, to rows 2 through 4 under the titles.
    QVERIFY(window->disaAktar(1, path));

    QString styles;
    const QMap<QString, Cell> cells = sheetCells(path, &styles);
    QVERIFY2(!cells.isEmpty(), "the sheet could not be read");
    QCOMPARE(cells.value(QStringLiteral("A1")).value, QStringLiteral("Gönderim Zamanı"));
    QCOMPARE(cells.value(QStringLiteral("D1")).value, QStringLiteral("Servis Adresi"));
    QCOMPARE(cells.value(QStringLiteral("U1")).value, QStringLiteral("Referans No"));
    // Row 2 is the newest send (unknown outcome), rows 3 and 4 the first send's loads.
    const Cell sent = cells.value(QStringLiteral("A3"));
    QVERIFY2(sent.type.isEmpty(), qPrintable(sent.type)); // a number, not a text
    QVERIFY(!sent.style.isEmpty());
    // The serial is compared within 1e-6 of a day, about 86 ms, which covers rounding in the
    // stored number.
    QVERIFY(qAbs(sent.value.toDouble() - serialOf(sentAt)) < 1e-6);
    QVERIFY(styles.contains(QStringLiteral("formatCode=\"dd.mm.yyyy hh:mm:ss\"")));
    // Column U is index 20, Referans No, kept as a number, not a text.
    const Cell reference = cells.value(QStringLiteral("U3"));
    QVERIFY(reference.type.isEmpty());
    QCOMPARE(reference.value, QStringLiteral("4300000001"));
    QVERIFY(cells.value(QStringLiteral("Q3")).type.isEmpty());
    QCOMPARE(cells.value(QStringLiteral("Q3")).value.toDouble(), 1250.5);
    QCOMPARE(cells.value(QStringLiteral("L3")).value, QStringLiteral("ŞİŞLİ NAKLİYAT; \"ÖZ\" A.Ş."));
    QCOMPARE(cells.value(QStringLiteral("D3")).value,
             QStringLiteral("https://korva.example/services/g2g/kdgm/korvaesya"));
    QCOMPARE(cells.value(QStringLiteral("H2")).value, QStringLiteral("SONUCU BİLİNMİYOR"));
    // The unknown send has no reference number, so its cell is not written at all, and only three
    // data rows exist, so A5 is not written either.
    QVERIFY(!cells.contains(QStringLiteral("U2"))); // no reference number: an empty cell
    QVERIFY(!cells.contains(QStringLiteral("A5")));
}

void TestRecordWindow::exportAsksForTheFileAndWritesNothingWhenCancelled()
{
    TBILDIRIM_KAYITLARI_PENCERE *window = BILDIRIM_KAYITLARI_PENCERE;
    ShowModeless(window);
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("seçilen.csv"));
    // A file that is there already stays as it was when the export is cancelled.
    {
        QFile before(path);
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("önceki");
    }
    ModalSteps steps;
    // The next modal to appear is closed, so the export is cancelled and the file that was already
    // there keeps its bytes.
    steps.next([](QWidget *modal) { modal->close(); });
    QTest::mouseClick(window->btnCsv, Qt::LeftButton);
    QCOMPARE(steps.handled(), 1);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("önceki"));
    kept.close();

    const QString picked = folder.filePath(QStringLiteral("yeni.csv"));
    QString seen;
    steps.next([&](QWidget *modal) {
        seen = modal->objectName();
        auto *files = qobject_cast<QFileDialog *>(modal);
        // Only a QFileDialog with its file-name line edit can be filled in. Anything else is
        // closed so the click returns; the test then fails on the name or on the missing file.
        auto *name = files ? files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name) {
            modal->close();
            return;
        }
        name->setText(picked);
        static_cast<QDialog *>(files)->accept();
    });
    QTest::mouseClick(window->btnCsv, Qt::LeftButton);
    // The export dialog is recognised by its object name.
    QCOMPARE(seen, QStringLiteral("dlgKaydet"));
    QCOMPARE(steps.unexpected(), 0);
    QVERIFY(QFile::exists(picked));
}

void TestRecordWindow::testServiceRuleKnowsTheTestAndLocalAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("test");
    QTest::newRow("live") << "https://korva.example.gov.tr/services/g2g/kdgm/korvaesya?wsdl" << false;
    QTest::newRow("test path") << "https://korva.example.gov.tr/services/g2g/kdgm/test/korvaesya?wsdl"
                               << true;
    QTest::newRow("test path, trailing slash")
        << "https://korva.example.gov.tr/services/g2g/kdgm/test/korvaesya/" << true;
    QTest::newRow("127.0.0.1 with the live path")
        << "http://127.0.0.1:8088/services/g2g/kdgm/korvaesya?wsdl" << true;
    QTest::newRow("::1") << "http://[::1]:8088/services/g2g/kdgm/korvaesya" << true;
    QTest::newRow("localhost") << "http://localhost:8088/services/g2g/kdgm/korvaesya" << true;
    QTest::newRow("LOCALHOST in capitals") << "http://LOCALHOST/services/g2g/kdgm/korvaesya" << true;
    QTest::newRow("host that merely contains localhost")
        << "https://localhost.example.com/services/g2g/kdgm/korvaesya" << false;
    QTest::newRow("host ending in localhost") << "https://notlocalhost/services/g2g/kdgm/korvaesya" << false;
    QTest::newRow("test path only as a query")
        << "https://korva.example/x?p=/services/g2g/kdgm/test/korvaesya" << false;
    QTest::newRow("no address") << "" << false;
}

void TestRecordWindow::testServiceRuleKnowsTheTestAndLocalAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, test);
    QCOMPARE(TestServisi::mi(address), test);
}

void TestRecordWindow::mainAndTripWindowShowTheBandOnATestAddressOnly_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("shown");
    QTest::newRow("korva-sim on this computer") << LocalService << true;
    QTest::newRow("live address") << "https://korva.example.gov.tr/services/g2g/kdgm/korvaesya?wsdl" << false;
}

void TestRecordWindow::mainAndTripWindowShowTheBandOnATestAddressOnly()
{
    QFETCH(QString, address);
    QFETCH(bool, shown);
    // The init program is destroyed first so the new one starts with this row's address.
    app.reset();
    start(SignedInApp::Role::Admin, address);
    auto *band = ANA_SAYFA->findChild<QLabel *>(QStringLiteral("TestServisiUyarisi"));
    QVERIFY(band);
    QCOMPARE(band->isVisible(), shown);
    QCOMPARE(band->text(), QStringLiteral("TEST SERVİSİ: bildirimler yasal değildir"));
    ShowModeless(YUK_BILDIRIMI_PENCERE);
    auto *tripBand = YUK_BILDIRIMI_PENCERE->findChild<QLabel *>(QStringLiteral("TestServisiUyarisi"));
    QVERIFY(tripBand);
    QCOMPARE(tripBand->isVisible(), shown);
}

void TestRecordWindow::mainWindowOpensTheRecordForEveryUser()
{
    app.reset();
    start(SignedInApp::Role::User);
    // Both the button and the menu action must open the record window. Hiding it in between shows
    // that the action opened it on its own.
    auto *button = ANA_SAYFA->findChild<QPushButton *>(QStringLiteral("ButtonKAYITLAR"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(BILDIRIM_KAYITLARI_PENCERE->isVisible());
    QCOMPARE(BILDIRIM_KAYITLARI_PENCERE->windowTitle(), QStringLiteral("Bildirim Kayıtları"));
    BILDIRIM_KAYITLARI_PENCERE->hide();
    ANA_SAYFA->BildirimKayitlari1->trigger();
    QVERIFY(BILDIRIM_KAYITLARI_PENCERE->isVisible());
    QCOMPARE(gridWaybills().size(), 3);
}

// "Sonucu Sorgula" is offered for a send whose outcome is unknown only; asked, the service (here
// korva-sim, which never received the trip) answers and the row shows the outcome at once.
void TestRecordWindow::queryingAnUnknownSendAsksTheServiceAndShowsWhatItHolds()
{
    // The simulator is started before the program so its URL can be given to start. cleanup then
    // drops the admin program that init built.
    SimulatorFixture simulator;
    QVERIFY2(simulator.isValid(), qPrintable(simulator.errorText()));
    cleanup();
    start(SignedInApp::Role::User, simulator.url());
    {
        RecordRows record(Session::current().database());
        RecordRows::Send lost{sentAt.addSecs(1200), QStringLiteral("35KAY01"), QString(),
                              QStringLiteral("S-3"), QStringLiteral("SONUCU BİLİNMİYOR")};
        // The query goes to the address stored with the send, so it must be the simulator's.
        lost.adres = simulator.url();
        RecordRows::Load load;
        load.yukNo = QStringLiteral("İRS-9");
        record.send(lost, {load});
    }
    TBILDIRIM_KAYITLARI_PENCERE *window = BILDIRIM_KAYITLARI_PENCERE;
    ShowModeless(window);
    // The new send is 20 minutes after sentAt, so it sorts first, above the two sends that start
    // wrote.
    QCOMPARE(gridWaybills(), (QStringList{"İRS-9", "İRS-3", "İRS-1", "İRS-2"}));
    window->grdKayitlar->setCurrentIndex(window->Kayitlar->index(2, 0)); // accepted: nothing to ask
    QVERIFY(!window->btnSonucuSorgula->isEnabled());
    window->grdKayitlar->setCurrentIndex(window->Kayitlar->index(0, 0));
    QVERIFY(window->btnSonucuSorgula->isEnabled());

    QTest::mouseClick(window->btnSonucuSorgula, Qt::LeftButton);
    QCOMPARE(app->boxes().lastText(), QStringLiteral("Servis bu seferi almamış; yeniden gönderilebilir."));
    // The service has no such trip, so the row changes to HATA at once, and the simulator was only
    // asked: it received no notification.
    QCOMPARE(window->Kayitlar->index(0, KayitArama::Durum).data().toString(), QStringLiteral("HATA"));
    QVERIFY(simulator.notifications().isEmpty()); // asked, never sent
}

KORVA_TEST_MAIN(TestRecordWindow)
#include "tst_recordwindow.moc"
