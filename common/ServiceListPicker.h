#pragma once

#include "MemoryTable.h"
#include "PickerWindow.h"

#include <QString>

// The base of the pickers that show a list the service returned a moment before: created for
// one use, filled by the caller, shown modally and destroyed when they close. The list is
// VirtualTable1 with the fields Alan1 and Alan2 of width 50, shown as "Kod" and "Açıklama".
class ServiceListPicker : public PickerWindow {
    Q_OBJECT
public:
    ServiceListPicker(const char *objectName, const QString &caption, QWidget *parent);

    MemoryTable *VirtualTable1;

    // Appends one row (Alan1, Alan2).
    void appendRow(const QString &alan1, const QString &alan2);
    // Moves to the first row, as the caller does before showing the picker.
    void First();

protected:
    void FormClose() override;
};
