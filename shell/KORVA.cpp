#include "KORVA_Forms.h"
#include "KorvaApplication.h"
#include "Startup.h"

int main(int argc, char **argv)
{
    KorvaApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA"));
    QApplication::setApplicationDisplayName(QStringLiteral("KORVA Otomasyonu"));
    StartProgram(app);
    const int result = app.exec();
    DestroyForms();
    return result;
}
