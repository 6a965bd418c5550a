// The three registry checks against a scripted service: the competence certificates, one box
// each, numbered from 0; the authorisation blocks in the memo, emptied on show; the inspection
// date in a box that says what the log says.

#include "ARAC_MUAYENE_SORGULA_PENCERE1.h"
#include "FollowupSetup.h"
#include "MESLEKI_YETERLILIK_SORGULA_PENCERE1.h"
#include "SignedInApp.h"
#include "YETKI_BELGESI_SORGULAMA1.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Records, with each box, how many lines the output window held when it came up.
class BoxesBesideTheLog : public RecordingMessageBoxes {
public:
    explicit BoxesBesideTheLog(const OutputMemo &output) : m_output(output) {}
    // The count is taken before the box is passed on, so it tells how many lines were logged
    // before that box came up.
    void showMessage(const QString &text) override
    {
        linesAtBox << int(m_output.lines().size());
        RecordingMessageBoxes::showMessage(text);
    }
    // One entry per box, in the same order as the recorded boxes.
    QList<int> linesAtBox;

private:
    const OutputMemo &m_output;
};

// One belgeListesi element per text, then result code 0; an empty list gives a reply holding only
// the code.
ScriptedHttpServer::Reply certificates(const QStringList &texts)
{
    QByteArray items;
    for (const QString &text : texts)
        items += KorvaReplies::element("belgeListesi", text);
    return KorvaReplies::answer("meslekiYeterlilikSorgula", items + "<sonucKodu>0</sonucKodu>");
}

// A successful reply with a fixed date written with slashes, document type and firm; only belgeNo
// and unetNo change between calls.
ScriptedHttpServer::Reply authorisation(const QString &belgeNo, const QString &unetNo)
{
    return KorvaReplies::answer("yetkiBelgesiKontrol",
                                KorvaReplies::element("belgeGecerlilikTarihi", "31/12/2027") +
                                    KorvaReplies::element("belgeNo", belgeNo) +
                                    KorvaReplies::element("belgeTuru", "K1") +
                                    KorvaReplies::element("firmaUnvan", "Marmara Demo Lojistik A.Ş.") +
                                    "<sonucKodu>0</sonucKodu><sonucMesaji>Başarılı</sonucMesaji>" +
                                    KorvaReplies::element("unetNo", unetNo));
}

// The seven lines one successful authorisation leaves in the memo and in the log: the date with
// dots instead of slashes, five fields indented by four blanks, then the separator.
QStringList authorisationBlock(const QString &belgeNo, const QString &unetNo)
{
    return {"YetkiBelgesi:",
            "    Geçerlilik Tarihi: 31.12.2027",
            "    Belge No: " + belgeNo,
            "    Belge Türü: K1",
            "    Firma Ünvanı: Marmara Demo Lojistik A.Ş.",
            "    UnetNo: " + unetNo,
            "---------------"};
}

} // namespace

class tst_Sicil : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void competenceWithoutCertificatesShowsNothingAndLogsTheHeadingThenTheSeparator();
    void threeCertificatesGiveThreeBoxesNumberedFromZeroEachLoggedAfterItsBox();
    void competenceFailureIsShownThenLogged();
    void twoAuthorisationQueriesLeaveTwoBlocksAndReopeningEmptiesThem();
    void authorisationFailureGoesToTheMemoAndTheLog();
    void inspectionBoxShowsExactlyTheLoggedTextWithoutTheTimeStamp();
    void inspectionFailureIsLoggedShownAndSeparated();
    void inputsAreSentAsTypedAndEmptiedOnShow();
    void replyDatesThatDoNotConvertReachTheGeneralErrorHandler();
    void escapeClosesEachWindow();
    void theNarrowQueryWindowsLeaveRoomForTheirWholeCaption();

private:
    std::unique_ptr<ScriptedHttpServer> server;
    std::unique_ptr<ServiceAt> service;
    std::unique_ptr<OutputMemo> output;
    // Not owned here; it points at the recorder handed to MessageBoxes in init.
    BoxesBesideTheLog *boxes = nullptr;
    std::unique_ptr<TMESLEKI_YETERLILIK_SORGULA_PENCERE> competence;
    std::unique_ptr<TYETKI_BELGESI_SORGULAMA> authorisationWindow;
    std::unique_ptr<TARAC_MUAYENE_SORGULA_PENCERE> inspection;
};

void tst_Sicil::init()
{
    server = std::make_unique<ScriptedHttpServer>();
    // Everything below talks to this server, so a server that is not listening stops the test
    // here.
    QVERIFY2(server->isListening(), qPrintable(server->errorText()));
    service = std::make_unique<ServiceAt>(*server);
    output = std::make_unique<OutputMemo>();
    // The recorder keeps a reference to output, so output is created before it and outlives it.
    auto recorder = std::make_unique<BoxesBesideTheLog>(*output);
    boxes = recorder.get();
    MessageBoxes::install(std::move(recorder));
    // The windows are made last, after the service and the recorder are in place.
    competence = std::make_unique<TMESLEKI_YETERLILIK_SORGULA_PENCERE>();
    authorisationWindow = std::make_unique<TYETKI_BELGESI_SORGULAMA>();
    inspection = std::make_unique<TARAC_MUAYENE_SORGULA_PENCERE>();
}

void tst_Sicil::cleanup()
{
    inspection.reset();
    authorisationWindow.reset();
    competence.reset();
    // The recorder is uninstalled before output is destroyed, since it still refers to output.
    MessageBoxes::install(nullptr);
    output.reset();
    // The service goes before the server it points at.
    service.reset();
    server.reset();
}

void tst_Sicil::competenceWithoutCertificatesShowsNothingAndLogsTheHeadingThenTheSeparator()
{
    server->enqueue(certificates({}));
    competence->show();
    competence->edtSofor1TCNo->setText(QStringLiteral("23456789138"));
    competence->Button1Click();

    QVERIFY(boxes->boxes.isEmpty());
    // With no certificates, no box comes up, and the log holds only the call, the heading and the
    // separator.
    QCOMPARE(output->lines(),
             QStringList({"Calling \"MeslekiYeterlilikSorgula\"...", "Belgeler:", "---------------"}));
}

void tst_Sicil::threeCertificatesGiveThreeBoxesNumberedFromZeroEachLoggedAfterItsBox()
{
    server->enqueue(certificates({"SRC 2 - Uluslararası", "SRC 4 - Yurt İçi", "%1 SRC 5"}));
    competence->show();
    competence->edtSofor1TCNo->setText(QStringLiteral("10000000146"));
    competence->Button1Click();

    // The index is joined to the text without a blank, counting from 0, and "%1" reaches the box
    // as it was sent.
    QCOMPARE(boxes->texts(), QStringList({"    Belge: 0SRC 2 - Uluslararası", "    Belge: 1SRC 4 - Yurt İçi",
                                          "    Belge: 2%1 SRC 5"}));
    // Each box comes up before its line is logged.
    QCOMPARE(boxes->linesAtBox, QList<int>({2, 3, 4}));
    QCOMPARE(output->lines(), QStringList({"Calling \"MeslekiYeterlilikSorgula\"...", "Belgeler:",
                                           "    Belge: 0SRC 2 - Uluslararası", "    Belge: 1SRC 4 - Yurt İçi",
                                           "    Belge: 2%1 SRC 5", "---------------"}));
}

void tst_Sicil::competenceFailureIsShownThenLogged()
{
    server->enqueue(KorvaReplies::answer(
        "meslekiYeterlilikSorgula", "<sonucKodu>4</sonucKodu><sonucMesaji>Kişi bulunamadı</sonucMesaji>"));
    competence->show();
    competence->Button1Click();

    QCOMPARE(boxes->texts(), QStringList{"ERROR : Kişi bulunamadı"});
    // The box comes up when only the call line is logged; the error line follows it.
    QCOMPARE(boxes->linesAtBox, QList<int>{1});
    QCOMPARE(output->lines(), QStringList({"Calling \"MeslekiYeterlilikSorgula\"...",
                                           "ERROR : Kişi bulunamadı", "---------------"}));
}

void tst_Sicil::twoAuthorisationQueriesLeaveTwoBlocksAndReopeningEmptiesThem()
{
    server->enqueue(authorisation(QStringLiteral("K1.34.0012345"), QStringLiteral("5000012345")));
    // 4294967301 is above the 32-bit unsigned maximum of 4294967295, so the expected block checks
    // that the number arrives whole.
    server->enqueue(authorisation(QStringLiteral("K1.34.0099999"), QStringLiteral("4294967301")));
    authorisationWindow->show();
    authorisationWindow->edtPLAKA->setText(QStringLiteral("34ABC123"));
    // Real clicks on Button2, twice, so the second block is added under the first rather than
    // replacing it.
    QTest::mouseClick(authorisationWindow->Button2, Qt::LeftButton);
    QTest::mouseClick(authorisationWindow->Button2, Qt::LeftButton);

    const QStringList first =
        authorisationBlock(QStringLiteral("K1.34.0012345"), QStringLiteral("5000012345"));
    const QStringList second =
        authorisationBlock(QStringLiteral("K1.34.0099999"), QStringLiteral("4294967301"));
    QCOMPARE(OutputMemo::linesOf(authorisationWindow->Memo1), first + second);
    const QString calling = QStringLiteral("Calling \"YetkiBelgesiKontrol\"...");
    // In the log, each block comes right after its own call line.
    QCOMPARE(output->lines(), QStringList{calling} + first + QStringList{calling} + second);
    QVERIFY(boxes->boxes.isEmpty());

    // Closing and showing again must empty both the memo and the plate.
    authorisationWindow->close();
    authorisationWindow->show();
    QVERIFY(authorisationWindow->Memo1->toPlainText().isEmpty());
    QCOMPARE(authorisationWindow->edtPLAKA->text(), QString());
}

void tst_Sicil::authorisationFailureGoesToTheMemoAndTheLog()
{
    server->enqueue(KorvaReplies::answer(
        "yetkiBelgesiKontrol", "<sonucKodu>2</sonucKodu><sonucMesaji>Araç bulunamadı</sonucMesaji>"));
    authorisationWindow->show();
    authorisationWindow->Button1Click();

    // A failure goes to the memo as the error line and the separator, and no box comes up.
    QCOMPARE(OutputMemo::linesOf(authorisationWindow->Memo1),
             QStringList({"ERROR : Araç bulunamadı", "---------------"}));
    QCOMPARE(output->lines(), QStringList({"Calling \"YetkiBelgesiKontrol\"...", "ERROR : Araç bulunamadı",
                                           "---------------"}));
    QVERIFY(boxes->boxes.isEmpty());
}

void tst_Sicil::inspectionBoxShowsExactlyTheLoggedTextWithoutTheTimeStamp()
{
    server->enqueue(KorvaReplies::answer(
        "aracMuayeneSorgula",
        "<muayeneGecerlilikTarihi>15/08/2027</muayeneGecerlilikTarihi><sonucKodu>0</sonucKodu>"));
    inspection->show();
    inspection->edtPlaka1->setText(QStringLiteral("34ABC123"));
    inspection->Button1Click();

    QCOMPARE(boxes->texts(), QStringList{"Araç muayene geçerlilik tarihi: 15.08.2027"});
    const QStringList stamped = output->stampedLines();
    QCOMPARE(stamped.size(), 3);
    // Cutting the stamp from the logged line gives exactly the box text; the reply's 15/08/2027 is
    // shown as 15.08.2027.
    QCOMPARE(stamped.at(1).mid(OutputMemo::StampLength), boxes->lastText());
    // The stamp is set off from the text by two blanks.
    QVERIFY(stamped.at(1).endsWith(QStringLiteral("  ") + boxes->lastText()));
    QCOMPARE(output->lines().at(2), QStringLiteral("---------------"));
    // The line and the separator are logged before the box comes up.
    QCOMPARE(boxes->linesAtBox, QList<int>{3});
}

void tst_Sicil::inspectionFailureIsLoggedShownAndSeparated()
{
    server->enqueue(KorvaReplies::answer(
        "aracMuayeneSorgula", "<sonucKodu>3</sonucKodu><sonucMesaji>Muayene kaydı yok</sonucMesaji>"));
    inspection->show();
    inspection->Button1Click();

    QCOMPARE(boxes->texts(), QStringList{"ERROR : Muayene kaydı yok"});
    // Here the box comes after the error line, unlike the competence failure above.
    QCOMPARE(boxes->linesAtBox, QList<int>{2}); // after the error line, before the separator
    QCOMPARE(output->lines(), QStringList({"Calling \"AracMuayeneSorgula\"...", "ERROR : Muayene kaydı yok",
                                           "---------------"}));
}

void tst_Sicil::inputsAreSentAsTypedAndEmptiedOnShow()
{
    // Replies are queued in the order the three windows are used below.
    server->enqueue(KorvaReplies::answer("aracMuayeneSorgula", "<sonucKodu>1</sonucKodu>"));
    server->enqueue(certificates({}));
    server->enqueue(KorvaReplies::answer("yetkiBelgesiKontrol", "<sonucKodu>1</sonucKodu>"));
    inspection->show();
    inspection->edtPlaka1->setText(QStringLiteral(" 34 abc 123 "));
    inspection->Button1Click();
    competence->show();
    competence->Button1Click(); // empty: sent empty, no test of its own
    authorisationWindow->show();
    authorisationWindow->edtPLAKA->setText(QStringLiteral("06krv06"));
    authorisationWindow->Button1Click();

    QCOMPARE(server->requests().size(), 3);
    // Values are sent as typed: the blanks and lower case letters are neither trimmed nor changed.
    QCOMPARE(sentValue(server->requests().at(0), "plaka"), QStringLiteral(" 34 abc 123 "));
    QCOMPARE(sentValue(server->requests().at(1), "kimlikNo"), QString(""));
    QCOMPARE(sentValue(server->requests().at(2), "plaka"), QStringLiteral("06krv06"));

    // Text is put into the one field that is still empty, so emptying on show is checked for all
    // three windows.
    competence->edtSofor1TCNo->setText(QStringLiteral("10000000146"));
    for (QDialog *window :
         std::initializer_list<QDialog *>{inspection.get(), competence.get(), authorisationWindow.get()}) {
        window->close();
        window->show();
    }
    QCOMPARE(inspection->edtPlaka1->text(), QString());
    QCOMPARE(competence->edtSofor1TCNo->text(), QString());
    QCOMPARE(authorisationWindow->edtPLAKA->text(), QString());
}

void tst_Sicil::replyDatesThatDoNotConvertReachTheGeneralErrorHandler()
{
    // Both dates are in a form the windows do not convert: dashes for the inspection and dots for
    // the authorisation, where slashes are expected.
    server->enqueue(KorvaReplies::answer(
        "aracMuayeneSorgula",
        "<muayeneGecerlilikTarihi>2027-08-15</muayeneGecerlilikTarihi><sonucKodu>0</sonucKodu>"));
    server->enqueue(KorvaReplies::answer(
        "yetkiBelgesiKontrol",
        "<belgeGecerlilikTarihi>31.12.2027</belgeGecerlilikTarihi><sonucKodu>0</sonucKodu>"));
    inspection->show();
    authorisationWindow->show();
    // Real clicks, so that the errors pass through the application's event handling.
    QTest::mouseClick(inspection->Button1, Qt::LeftButton);
    QTest::mouseClick(authorisationWindow->Button2, Qt::LeftButton);

    QCOMPARE(boxes->boxes.size(), 2);
    // Each box quotes the date that could not be converted.
    QVERIFY2(boxes->texts().at(0).contains(QStringLiteral("2027-08-15")), qPrintable(boxes->texts().at(0)));
    QVERIFY2(boxes->texts().at(1).contains(QStringLiteral("31.12.2027")), qPrintable(boxes->texts().at(1)));
    // The authorisation memo stays empty when conversion fails.
    QVERIFY(authorisationWindow->Memo1->toPlainText().isEmpty());
    // Each command ended after its opening line; the program goes on.
    QCOMPARE(output->lines(),
             QStringList({"Calling \"AracMuayeneSorgula\"...", "Calling \"YetkiBelgesiKontrol\"..."}));
    // A good reply afterwards fills the memo with a full seven-line block, so the window still
    // works.
    server->enqueue(authorisation(QStringLiteral("K1.34.0012345"), QStringLiteral("5000012345")));
    QTest::mouseClick(authorisationWindow->Button2, Qt::LeftButton);
    QCOMPARE(OutputMemo::linesOf(authorisationWindow->Memo1).size(), 7);
}

void tst_Sicil::escapeClosesEachWindow()
{
    for (QDialog *window :
         std::initializer_list<QDialog *>{inspection.get(), competence.get(), authorisationWindow.get()}) {
        window->show();
        // The first line edit the dialog holds, used as the target for the key.
        QLineEdit *input = window->findChild<QLineEdit *>();
        QVERIFY(input);
        QTest::keyClick(input, Qt::Key_Escape);
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
    // Escape sends no request to the service.
    QCOMPARE(server->requests().size(), 0);
}

void tst_Sicil::theNarrowQueryWindowsLeaveRoomForTheirWholeCaption()
{
    // A window manager cuts a caption wider than the title bar's room: the frame's buttons and
    // icon take about 100 pixels beside a bold title.
    for (QWidget *window :
         {static_cast<QWidget *>(competence.get()), static_cast<QWidget *>(inspection.get())}) {
        window->show();
        QFont bold = window->font();
        bold.setBold(true);
        // The needed width is the title's width in the bold window font plus 100 pixels for the
        // frame's buttons and icon.
        const int needed = QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + 100;
        QVERIFY2(
            window->width() >= needed,
            qPrintable(
                QStringLiteral("%1: %2 < %3").arg(window->windowTitle()).arg(window->width()).arg(needed)));
    }
}

KORVA_TEST_MAIN(tst_Sicil)
#include "tst_sicil.moc"
