/*
 * Catches any exception that a handler lets escape Qt's event dispatch. Each one is counted in a
 * process-wide atomic, logged with the receiver's class and the event type, and shown through the
 * message boxes in force. The two GeneralErrorHandler functions also serve runGuarded, so a
 * guarded error and an escaped one reach the user the same way.
 */
#include "KorvaApplication.h"

#include "MessageBoxes.h"

#include <QDebug>
#include <atomic>

namespace {
std::atomic<int> escapedErrorCount{0};

void recordEscape(const char *receiverClass, int eventType, const char *what)
{
    ++escapedErrorCount;
    qCritical("An error crossed the event dispatch (%s, event %d): %s", receiverClass, eventType, what);
}
} // namespace

KorvaApplication::KorvaApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool KorvaApplication::notify(QObject *receiver, QEvent *event)
{
    // Taken before the dispatch: the handler may delete the receiver.
    const char *receiverClass = receiver ? receiver->metaObject()->className() : "?";
    // -1 marks a null event in the logged line.
    const int eventType = event ? int(event->type()) : -1;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        recordEscape(receiverClass, eventType, error.what());
        GeneralErrorHandler::show(error);
    } catch (...) {
        recordEscape(receiverClass, eventType, "unknown error");
        GeneralErrorHandler::showUnknown();
    }
    // Reached only after a caught error: the event is reported to Qt as not handled.
    return false;
}

int KorvaApplication::escapedErrors()
{
    return escapedErrorCount.load();
}

namespace GeneralErrorHandler {

void show(const std::exception &error)
{
    MessageBoxes::current().showMessage(QString::fromStdString(error.what()));
}

void showUnknown()
{
    MessageBoxes::current().showMessage(QStringLiteral("Beklenmeyen bir hata oluştu."));
}

} // namespace GeneralErrorHandler
