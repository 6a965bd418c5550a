#include "KORVA_Forms.h"
#include "KULLANICI_GIRISI_PENCERE1.h"
#include "KorvaApplication.h"
#include "Startup.h"

int main(int argc, char **argv)
{
    KorvaApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    QApplication::setApplicationDisplayName(QStringLiteral("KORVA Otomasyonu"));
    // The login window is the main window: the program ends when it closes, whatever else is
    // still open, and not when the login window hides itself after the sign-in.
    app.setQuitOnLastWindowClosed(false);
    Q_INIT_RESOURCE(luna);
    LoadTurkishTranslations(app);
    ApplyLunaStyle(app);
    CreateForms();
    QObject::connect(KULLANICI_GIRISI_PENCERE, &TKULLANICI_GIRISI_PENCERE::Closed, &app,
                     [] { QCoreApplication::exit(0); });
    KULLANICI_GIRISI_PENCERE->show();
    const int result = app.exec();
    DestroyForms();
    return result;
}
