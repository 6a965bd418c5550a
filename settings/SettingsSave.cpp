/*
 * allFilled stops at the first empty field and shows its message; writeSettingsRow inserts into an
 * empty table or else edits the current row, sets the columns in order and posts.
 */
#include "SettingsSave.h"

#include "MessageBoxes.h"
#include "TableDataSet.h"

bool allFilled(const QList<RequiredField> &fields)
{
    for (const RequiredField &field : fields) {
        if (field.text.isEmpty()) {
            ShowMessage(field.message);
            return false;
        }
    }
    return true;
}

void writeSettingsRow(TableDataSet &ayarlar, const QList<std::pair<QString, QString>> &values)
{
    if (ayarlar.rowCount() == 0)
        ayarlar.insert();
    else
        ayarlar.edit();
    for (const auto &[column, value] : values)
        ayarlar.setValue(column, value);
    ayarlar.post();
}
