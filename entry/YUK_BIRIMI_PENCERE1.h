#pragma once
// "Yük Birimi": the load units the service gave a moment before for the trip's transport type.
// Made for one use by the load item editor, filled from the service's list, shown modally and
// destroyed when it closes.

#include "ServiceListPicker.h"

class TYUK_BIRIMI_PENCERE : public ServiceListPicker {
    Q_OBJECT
public:
    explicit TYUK_BIRIMI_PENCERE(QWidget *parent = nullptr);
};

// The instance made at start-up; the editor makes its own for each use.
extern TYUK_BIRIMI_PENCERE *YUK_BIRIMI_PENCERE;
