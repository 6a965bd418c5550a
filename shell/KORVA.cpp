#include "KORVA_Forms.h"
#include "KorvaApplication.h"
#include "Session.h"
#include "Startup.h"

int main(int argc, char **argv)
{
    KorvaApplication app(argc, argv);
    // Outlives every window and ends, queries first, before the application object goes.
    Session session;
    SetProgramIdentity();
    StartProgram(app);
    const int result = app.exec();
    DestroyForms();
    return result;
}
