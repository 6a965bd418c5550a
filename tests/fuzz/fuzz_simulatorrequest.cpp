// libFuzzer target for the substitute service's request handling, in process and without
// sockets: the first byte picks the operation whose SOAP action the request carries (so that
// most inputs get past the action check), the rest is the request body. Every request comes
// from the demonstration account. Any answer is a good outcome; a crash, a hang or a sanitizer
// report is a fault.

#include "KorvaNamespace.h"
#include "korva-sim/KorvaSimulator.h"
#include "korva-sim/Operations.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QCoreApplication> application;
std::unique_ptr<KorvaSimulator> simulator;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The notification store opens SQLite through Qt's plugins, which want the application object.
    application = std::make_unique<QCoreApplication>(*argc, *argv);
    simulator = std::make_unique<KorvaSimulator>(SimulatorOptions{});
    // Registered after Qt's SQL globals came to be, so it runs before they are torn down.
    std::atexit([] {
        simulator.reset();
        application.reset();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QList<Operation> &all = operations();
    const Operation &operation = all[qsizetype(data[0] % std::size_t(all.size()))];
    static const QByteArray credentials =
        "Basic " + (KorvaSimulator::DemoUser + u':' + KorvaSimulator::DemoPassword).toUtf8().toBase64();

    HttpRequest request;
    request.method = "POST";
    request.path = QString::fromLatin1(korva::TestPath);
    request.headers = {{"authorization", credentials},
                       {"content-type", "text/xml; charset=utf-8"},
                       {"soapaction", '"' + soapActionOf(operation).toUtf8() + '"'}};
    request.body = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    simulator->handle(request);
    return 0;
}
