/*
 * Holds the startup steps. AnswerWithoutWindows runs before any application object: it answers
 * --help and --version, and on Linux refuses to start without a display. StartProgram then keeps
 * the program running until the sign-in window's Closed signal, loads Qt's Turkish texts and the
 * style, points the service's warnings at the output log, installs the window call hooks and
 * creates the forms. It connects Closed to the application's exit and shows the sign-in window.
 * The style and translation steps each fall back to Qt's defaults when they fail.
 */
#include "Startup.h"

#include "KORVA_Forms.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "Log.h"
#include "MessageBoxes.h"
#include "UserInputFilter.h"
#include "uKorva_WS.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A fixed palette used with Fusion under the style sheet; disabled texts get a separate gray.
QPalette lunaPalette()
{
    const QColor window(0xea, 0xf2, 0xfb);
    const QColor text(0x0b, 0x2e, 0x5c);
    const QColor highlight(0x3f, 0x7c, 0xc8);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf1, 0xf7, 0xfe));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Button, QColor(0xdc, 0xe9, 0xf8));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x00, 0x33, 0xcc));
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xfb, 0xe6));
    palette.setColor(QPalette::ToolTipText, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8a, 0x9b, 0xb0));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8a, 0x9b, 0xb0));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8a, 0x9b, 0xb0));
    return palette;
}

void refuse(const QString &reason)
{
    // Each refusal is reported to the operator, and startup goes on with the default look.
    ShowMessage(
        QStringLiteral("\"%1\" görsel stili uygulanamadı: %2\r\nProgram varsayılan görünümle devam ediyor.")
            .arg(LunaStyleName, reason));
}

} // namespace

bool ApplyLunaStyle(QApplication &app, const QString &sheetPath)
{
    QFile sheet(sheetPath);
    // A sheet that cannot be read leaves the style untouched and returns false.
    if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        refuse(QStringLiteral("stil dosyası okunamadı (%1).").arg(sheetPath));
        return false;
    }
    const QString styleSheet = QString::fromUtf8(sheet.readAll());
    // Fusion is created before anything changes, so a failure here also leaves the application as
    // it was.
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!fusion) {
        refuse(QStringLiteral("temel stil bulunamadı."));
        return false;
    }
    QApplication::setStyle(fusion); // the application takes ownership
    QApplication::setPalette(lunaPalette());
    app.setStyleSheet(styleSheet);
    return true;
}

bool LoadTurkishTranslations(QApplication &app)
{
    auto translator = std::make_unique<QTranslator>();
    // With the "_" prefix Qt looks in its translations directory for qtbase_tr_TR.qm, then
    // qtbase_tr.qm and so on; if none is found, Qt's own texts stay in English.
    if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // The application becomes the owner before release; on a failed load the unique_ptr deletes
    // the translator.
    translator->setParent(&app);
    QCoreApplication::installTranslator(translator.release());
    return true;
}

void SetProgramIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("KORVA"));
}

void StartProgram(QApplication &app)
{
    // The program ends only through Closed, so hiding the sign-in window at sign-in never ends it,
    // whatever windows are showing.
    app.setQuitOnLastWindowClosed(false);
    Q_INIT_RESOURCE(luna);
    LoadTurkishTranslations(app);
    ApplyLunaStyle(app);
    // A reply log that could not be written does not fail the call; the operator still learns of it.
    uKorva::WS::Warning = [](const QString &text) { OutputLog::writeLog(QStringLiteral("UYARI : ") + text); };
    korvaesya::soap::callHooks = windowCallHooks();
    // CreateForms must run first: KULLANICI_GIRISI_PENCERE is null until the forms exist.
    CreateForms();
    QObject::connect(KULLANICI_GIRISI_PENCERE, &TKULLANICI_GIRISI_PENCERE::Closed, &app,
                     [] { QCoreApplication::exit(0); });
    KULLANICI_GIRISI_PENCERE->show();
}

namespace {

QString helpText()
{
    return QStringLiteral(
        "Kullanım: korva-otomasyonu [SEÇENEK]\n"
        "\n"
        "KORVA Otomasyonu: karayolu yük taşıyıcısının yüklerini Bakanlığın KORVA servisine\n"
        "bildirdiği ve takip ettiği masaüstü programı. Bir masaüstü oturumunda başlatılır; giriş\n"
        "penceresi açılır, veritabanı \"Ayarlar\" düğmesiyle (ya da korva-db use ile) seçilir.\n"
        "\n"
        "Seçenekler:\n"
        "  -h, --help     bu metni gösterir\n"
        "  -v, --version  sürümü gösterir\n"
        "\n"
        "Ekran yoksa (DISPLAY ve WAYLAND_DISPLAY tanımlı değil, QT_QPA_PLATFORM seçilmemiş)\n"
        "program bunu söyler ve 1 koduyla biter.\n"
        "\n"
        "Ayrıca bakın: korva-cli(1), korva-db(1), korva-sim(1) ve\n"
        "/usr/share/doc/korva-otomasyonu/KULLANIM.md\n");
}

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> AnswerWithoutWindows(int argc, char **argv)
{
    // Arguments are scanned from index 1, and the first of help or version found wins: "--version
    // --help" prints the version.
    bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            platformChosen = true;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            print(stdout, helpText());
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
            print(stdout, QStringLiteral("korva-otomasyonu " KORVA_VERSION "\n"));
            return 0;
        }
    }
#if defined(Q_OS_LINUX)
    // Qt would abort with its own English text and a core dump; a chosen platform (offscreen,
    // vnc) is the user's business.
    if (!platformChosen && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // With no display the program explains why and returns 1; otherwise nullopt tells the
        // caller to go on and make the application.
        print(stderr, NoDisplayText + QLatin1Char('\n'));
        return 1;
    }
#else
    Q_UNUSED(platformChosen)
#endif
    return std::nullopt;
}
