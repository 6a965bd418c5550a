#pragma once

#include "MemoryTable.h"
#include "PickerWindow.h"
#include "ServiceListCache.h"

#include <QString>
#include <functional>
#include <optional>

// The base of the pickers that show a list the service returned: created for one use, filled by
// the caller, shown modally and destroyed when they close. The list is VirtualTable1 with the
// fields Alan1 and Alan2 of width 50, shown as "Kod" and "Açıklama". F5 asks the service for the
// list again, where the caller says how.
class ServiceListPicker : public PickerWindow {
    Q_OBJECT
public:
    ServiceListPicker(const char *objectName, const QString &caption, QWidget *parent);

    MemoryTable *VirtualTable1;

    // Appends one row (Alan1, Alan2).
    void appendRow(const QString &alan1, const QString &alan2);
    // Empties the list and appends rows: the preference's most picked first (see
    // PickPreference), the rest in the order given.
    void fill(const ServiceListCache::Rows &rows);
    // Moves to the first row, as the caller does before showing the picker.
    void First();
    // How F5 fetches the list again: the new rows, or nothing when the call failed (the list then
    // stays as it was).
    void setRefresh(std::function<std::optional<ServiceListCache::Rows>()> refresh)
    {
        m_refresh = std::move(refresh);
    }
    // F5: the list asked again; the row with the same code stays current where there is one.
    void refreshList();

protected:
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *key) override;

private:
    std::function<std::optional<ServiceListCache::Rows>()> m_refresh;
};
