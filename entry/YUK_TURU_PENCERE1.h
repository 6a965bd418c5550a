#pragma once
// "Yük Türleri": the goods types the service gave a moment before. Made for one use by the load
// item editor, filled from the service's list, shown modally and destroyed when it closes.

#include "ServiceListPicker.h"

class TYUK_TURU_PENCERE : public ServiceListPicker {
    Q_OBJECT
public:
    explicit TYUK_TURU_PENCERE(QWidget *parent = nullptr);
};
