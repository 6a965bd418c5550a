#pragma once
// Keys typed while a picker is on its way (its list asked of the service, or read from the
// database) belong to that picker. A practised operator types "F4 4 Enter" in one go; the "4"
// and the Enter arrive before the list is shown. They are held, in order, and handed to the
// picker once it is shown and active, so they search and pick in it as if typed there. Keys
// typed after them wait their turn, so nothing overtakes. Keys left over when the picker has
// closed go, in order, to where the focus stands once the caller has moved on.
//
//     KeyTypeAhead::Hold hold;   // in the handler that fetches a list and shows its picker
//     ... service call ...       // keys are held, not dropped (UserInputFilter asks take())
//     picker.exec();             // the picker's showing claims them (PickerWindow::showEvent)
//
// A hold that ends without a picker shown (the call failed) drops what it held, as all input
// during a call is dropped. Mouse input is never held.

#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>

class QEvent;
class QKeyEvent;
class QWidget;

class KeyTypeAhead final : public QObject {
public:
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };

    // The picker now being shown takes the keys of the open hold; nothing without a hold.
    static void deliverTo(QWidget *picker);
    // For the input filter of a service call: true when event is a key kept for a picker (or one
    // that waits behind such keys), which the filter must not drop.
    static bool take(QObject *watched, QEvent *event);
    // Keys held and not yet handed on.
    static int heldKeys();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyTypeAhead(QObject *parent);
    static KeyTypeAhead *instance();

    bool capturing(QObject *watched) const;
    bool keep(QObject *watched, QEvent *event);
    void begin();
    void end();
    void ready();
    void scheduleNext();
    void sendNext();
    void updateFilter();

    int m_holds = 0;
    bool m_claimed = false;
    bool m_ready = false;
    QEvent *m_sending = nullptr; // the key being handed on, which passes
    bool m_scheduled = false;
    bool m_filtering = false;
    QPointer<QWidget> m_picker;
    std::deque<std::unique_ptr<QKeyEvent>> m_keys;
};
