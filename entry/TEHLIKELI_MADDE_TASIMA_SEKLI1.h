#pragma once
// "Tehlikeli Madde Taşıma Şekli": the dangerous-goods transport modes the service gave a moment
// before. Made for one use by the load item editor, filled from the service's list, shown modally
// and destroyed when it closes.

#include "ServiceListPicker.h"

class TTEHLIKELI_MADDE_TASIMA_SEKLI : public ServiceListPicker {
    Q_OBJECT
public:
    explicit TTEHLIKELI_MADDE_TASIMA_SEKLI(QWidget *parent = nullptr);
};
