#pragma once
// The application object, with the general error handler: an error that escapes a command
// (a database error, a missing table or column, a text that is not a number) is shown in a
// message box and the program goes on.
//
// Qt leaves an exception that crosses its event dispatch undefined, so every slot and event
// handler that runs our code catches its own errors: connect with guarded(), and call the
// handler of an event override through runGuarded().

#include <QApplication>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

class KorvaApplication : public QApplication {
public:
    KorvaApplication(int &argc, char **argv);

    // The last net: an error that no guarded handler caught is still shown, and counted and
    // logged with qCritical, since it has already crossed Qt's dispatch.
    bool notify(QObject *receiver, QEvent *event) override;

    // How many errors reached notify() since the start; 0 while every handler runs guarded.
    static int escapedErrors();
};

namespace GeneralErrorHandler {
void show(const std::exception &error);
void showUnknown();
} // namespace GeneralErrorHandler

// Runs a command; an error that escapes it is shown by the general error handler. False when
// one did, so that a caller can leave things as they were.
template <typename Command> bool runGuarded(Command &&command)
{
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const std::exception &error) {
        GeneralErrorHandler::show(error);
    } catch (...) {
        GeneralErrorHandler::showUnknown();
    }
    return false;
}

// A slot that runs guarded, taking as many of the signal's arguments as it accepts:
//     connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
template <typename Slot> class GuardedSlot {
public:
    explicit GuardedSlot(Slot slot) : m_slot(std::move(slot)) {}

    // Constrained, so that Qt's count of the arguments a functor takes sees the slot's own.
    template <typename... Args>
    requires std::invocable<Slot &, Args...>
    void operator()(Args &&...args)
    {
        runGuarded([&] { std::invoke(m_slot, std::forward<Args>(args)...); });
    }

private:
    Slot m_slot;
};

template <typename Slot> GuardedSlot<std::decay_t<Slot>> guarded(Slot &&slot)
{
    return GuardedSlot<std::decay_t<Slot>>(std::forward<Slot>(slot));
}
