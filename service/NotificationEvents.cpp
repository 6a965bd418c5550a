#include "NotificationEvents.h"

// A function-local static, built on the first call.
NotificationEvents &NotificationEvents::instance()
{
    static NotificationEvents events;
    return events;
}
