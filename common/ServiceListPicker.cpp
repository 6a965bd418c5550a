#include "ServiceListPicker.h"

#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

ServiceListPicker::ServiceListPicker(const char *objectName, const QString &caption, QWidget *parent)
    : PickerWindow(parent, objectName, caption), VirtualTable1(new MemoryTable({"Alan1", "Alan2"}, 50, this))
{
    VirtualTable1->setObjectName("VirtualTable1");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addWidget(edtGELEN_PENCERE);
    setList(VirtualTable1);
    bindGrid(DBGrid1, {{"Alan1", "Kod"}, {"Alan2", "Açıklama"}});
    setFixedSize(460, 320);
}

void ServiceListPicker::appendRow(const QString &alan1, const QString &alan2)
{
    VirtualTable1->appendValues({alan1, alan2});
}

void ServiceListPicker::First()
{
    setCurrentRow(0);
}

void ServiceListPicker::FormClose()
{
    VirtualTable1->empty();
}
