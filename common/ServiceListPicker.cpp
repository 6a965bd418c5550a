/*
 * Keeps the picker's list in an in-memory table of two text columns, Alan1 shown as the code and
 * Alan2 as the description. fill replaces the rows, putting the preference's most picked codes
 * first. F5 calls refreshList, which asks the caller's refresh function for new rows, refills the
 * table and keeps the same code current. Closing the window empties the table.
 */
#include "ServiceListPicker.h"

#include "KorvaApplication.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

ServiceListPicker::ServiceListPicker(const char *objectName, const QString &caption, QWidget *parent)
    : PickerWindow(parent, objectName, caption), VirtualTable1(new MemoryTable({"Alan1", "Alan2"}, 50, this))
{
    VirtualTable1->setObjectName("VirtualTable1");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addWidget(edtGELEN_PENCERE);
    setList(VirtualTable1);
    bindGrid(DBGrid1, {{"Alan1", "Kod"}, {"Alan2", "Açıklama"}});
    setCodeColumns({QStringLiteral("Alan1")});
    setFixedSize(460, 320);
}

void ServiceListPicker::appendRow(const QString &alan1, const QString &alan2)
{
    VirtualTable1->appendValues({alan1, alan2});
}

void ServiceListPicker::fill(const ServiceListCache::Rows &rows)
{
    VirtualTable1->empty();
    const QStringList &first = preference().mostPicked;
    ServiceListCache::Rows ordered = rows;
    // The reordering applies only when the preference's codes refer to column Alan1.
    if (!first.isEmpty() && preference().column == QLatin1String("Alan1")) {
        // A code missing from mostPicked ranks as first.size(), after every listed one; with
        // mostPicked {"B","A"}, rows A,C,B rank 1,2,0 and come out B,A,C.
        const auto rank = [&first](const QPair<QString, QString> &row) {
            const qsizetype at = first.indexOf(row.first);
            return at < 0 ? first.size() : at;
        };
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&rank](const auto &a, const auto &b) { return rank(a) < rank(b); });
    }
    for (const auto &[alan1, alan2] : ordered)
        appendRow(alan1, alan2);
}

void ServiceListPicker::First()
{
    setCurrentRow(0);
}

void ServiceListPicker::refreshList()
{
    if (!m_refresh)
        return;
    // Read before fill empties the table; with no current row the code is empty.
    const QString code = currentRow() >= 0 ? currentText(QStringLiteral("Alan1")) : QString();
    const std::optional<ServiceListCache::Rows> rows = m_refresh();
    if (rows) {
        fill(*rows);
        // A negative rowHolding result falls back to the first row.
        setCurrentRow(std::max(0, rowHolding(QStringLiteral("Alan1"), code)));
    }
}

bool ServiceListPicker::FormKeyDown(QKeyEvent *key)
{
    // Only plain F5 counts; the keypad flag is ignored, and true marks the key as handled.
    if (key->key() != Qt::Key_F5 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    runGuarded([this] { refreshList(); });
    return true;
}

void ServiceListPicker::FormClose()
{
    VirtualTable1->empty();
}
