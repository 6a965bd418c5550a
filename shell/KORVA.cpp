#include "KORVA_Forms.h"
#include "KorvaApplication.h"
#include "Session.h"
#include "Startup.h"

int main(int argc, char **argv)
{
    if (const std::optional<int> answered = AnswerWithoutWindows(argc, argv))
        return *answered;
    KorvaApplication app(argc, argv);
    // Outlives every window and ends, queries first, before the application object goes.
    Session session;
    SetProgramIdentity();
    StartProgram(app);
    const int result = app.exec();
    DestroyForms();
    return result;
}
