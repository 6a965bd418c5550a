#pragma once
// While a service call runs, the windows go on painting but every user input is dropped, not
// deferred: a click made during the wait must not open a window or send a command again once the
// call has ended. The one exception are keys typed while a picker's list is fetched: they belong
// to the picker and are held for it (KeyTypeAhead).

#include "SoapTransport.h"

#include <QObject>

class QEvent;

class UserInputFilter final : public QObject {
public:
    // Drops mouse, key, touch, tablet, gesture and drag input, and the user's spontaneous close of
    // a window (which could destroy it under the handler that waits for the call).
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The hooks the program installs around every service call: the wait cursor, and a
// UserInputFilter on the application for the duration of the call.
korvaesya::soap::CallHooks windowCallHooks();
