#include "KORVA_Forms.h"
#include "KorvaApplication.h"
#include "Startup.h"

int main(int argc, char **argv)
{
    KorvaApplication app(argc, argv);
    SetProgramIdentity();
    StartProgram(app);
    const int result = app.exec();
    DestroyForms();
    return result;
}
