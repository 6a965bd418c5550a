#include "KULLANICI_HESAPLARI_PENCERE1.h"

#include "AdminPassword.h"
#include "FormKit.h"
#include "KorvaApplication.h"
#include "Navigator.h"
#include "Session.h"

#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

TKULLANICI_HESAPLARI_PENCERE *KULLANICI_HESAPLARI_PENCERE = nullptr;

const QStringList TKULLANICI_HESAPLARI_PENCERE::Rights = {QStringLiteral("Kullanıcı"),
                                                          QStringLiteral("Admin")};

namespace {

struct GridColumn {
    const char *field;
    const char *caption;
    int width;
};

const GridColumn GridColumns[] = {
    {"AD_SOYAD", "Görünen Ad", 200},
    {"TC", "TC No", 110},
    {"SIFRE", "Şifre", 120},
    {"YETKI", "Yetki", 110},
};

// The right is picked from a list, but the list does not restrict what is typed.
class RightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems(TKULLANICI_HESAPLARI_PENCERE::Rights);
        // A combo box left to itself turns a typed "admin" into the item "Admin" when editing
        // ends; only the exact text "Admin" is an administrator, so what is typed must stay.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        combo->setCurrentText(index.data(Qt::EditRole).toString());
        // A key typed on the cell must replace its text, as in a line edit cell; the grid
        // selects the text of a line edit editor only, not of the one inside a drop-down.
        combo->lineEdit()->selectAll();
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QString text = static_cast<QComboBox *>(editor)->currentText();
        if (index.data(Qt::EditRole).toString() != text)
            model->setData(index, text, Qt::EditRole);
    }
};

// The window's one rule: an administrator's row, and only such a row, needs a password that
// guards the service account. Other rows are stored as typed.
QString adminRowProblem(const QSqlRecord &row)
{
    if (row.value(QStringLiteral("YETKI")).toString() != TKULLANICI_HESAPLARI_PENCERE::Rights.at(1))
        return QString();
    const QString problem = KorvaDb::adminPasswordProblem(row.value(QStringLiteral("SIFRE")).toString());
    return problem.isEmpty()
               ? problem
               : problem + QStringLiteral(" Satır kaydedilmedi; şifreyi düzeltin ya da vazgeçin.");
}

} // namespace

TKULLANICI_HESAPLARI_PENCERE::TKULLANICI_HESAPLARI_PENCERE(QWidget *parent)
    : KorvaWindow(parent, "KULLANICI_HESAPLARI_PENCERE", QStringLiteral("Kullanıcı Hesapları")),
      UniQueryKULLANICI(new TableDataSet(QStringLiteral("KULLANICILAR"), this))
{
    clearsOnDestruction(KULLANICI_HESAPLARI_PENCERE);
    UniQueryKULLANICI->setObjectName(QStringLiteral("UniQueryKULLANICI"));
    UniQueryKULLANICI->setPostRule(adminRowProblem);

    DBGrid1 = FormKit::named(new QTableView(this), "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->viewport()->setCursor(Qt::PointingHandCursor);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    m_rightDelegate = new RightDelegate(DBGrid1);
    DBGrid1->setFixedSize(600, 320);

    DBNavigator1 = new Navigator(this, Navigator::editingButtons());
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSet(UniQueryKULLANICI);
    DBNavigator1->attachView(DBGrid1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBNavigator1);
    layout->addWidget(DBGrid1);

    connect(UniQueryKULLANICI, &TableDataSet::modelReplaced, this, guarded([this] { showColumns(); }));
}

void TKULLANICI_HESAPLARI_PENCERE::FormShow()
{
    UniQueryKULLANICI->open(Session::current().database());
    showColumns();
}

// Every way out (the close box, Escape) hides the dialog, so the query closes here.
void TKULLANICI_HESAPLARI_PENCERE::FormClose()
{
    UniQueryKULLANICI->close();
}

void TKULLANICI_HESAPLARI_PENCERE::showColumns()
{
    QSqlTableModel *model = UniQueryKULLANICI->model();
    if (DBGrid1->model() != model)
        DBGrid1->setModel(model);
    QHeaderView *header = DBGrid1->horizontalHeader();
    for (int column = 0; column < model->columnCount(); ++column)
        DBGrid1->setColumnHidden(column, true);
    for (int column = 0; column < model->columnCount(); ++column)
        DBGrid1->setItemDelegateForColumn(column, nullptr);
    int visual = 0;
    for (const GridColumn &shown : GridColumns) {
        const int column = model->fieldIndex(QString::fromLatin1(shown.field));
        if (column < 0)
            continue;
        model->setHeaderData(column, Qt::Horizontal, QString::fromUtf8(shown.caption));
        DBGrid1->setColumnHidden(column, false);
        DBGrid1->setColumnWidth(column, shown.width);
        header->moveSection(header->visualIndex(column), visual++);
        if (qstrcmp(shown.field, "YETKI") == 0)
            DBGrid1->setItemDelegateForColumn(column, m_rightDelegate);
    }
    header->setStretchLastSection(true);
}
