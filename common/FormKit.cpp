#include "FormKit.h"

#include "DigitsOnly.h"
#include "ScreenFormat.h"

#include <QAbstractItemModel>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>

namespace FormKit {

QLineEdit *edit(QWidget *parent, const char *name)
{
    return named(new QLineEdit(parent), name);
}

QLineEdit *digitsEdit(QWidget *parent, const char *name)
{
    QLineEdit *digits = edit(parent, name);
    DigitsOnly::install(digits);
    return digits;
}

QLabel *label(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QLabel(caption, parent), name);
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    QPushButton *made = named(new QPushButton(caption, parent), name);
    made->setAutoDefault(false);
    return made;
}

QPushButton *plusButton(QWidget *parent, const char *name)
{
    QPushButton *plus = button(parent, name, QStringLiteral("+"));
    QFont bold = plus->font();
    bold.setBold(true);
    plus->setFont(bold);
    plus->setFixedWidth(32);
    return plus;
}

QHBoxLayout *withButton(QWidget *field, QPushButton *button)
{
    auto *row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

void addRow(QGridLayout *grid, int row, QLabel *caption, QWidget *field)
{
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
}

QDateEdit *datePicker(QWidget *parent, const char *name)
{
    QDateEdit *picker = named(new QDateEdit(parent), name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    return picker;
}

QTimeEdit *timePicker(QWidget *parent, const char *name)
{
    QTimeEdit *picker = named(new QTimeEdit(parent), name);
    picker->setDisplayFormat(ScreenFormat::longTimeFormat());
    return picker;
}

namespace {

// Sizes a grid's columns to their content whenever its rows or its width change.
class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView *grid, int stretchColumn, int maxWidth)
        : QObject(grid), m_grid(grid), m_stretchColumn(stretchColumn), m_maxWidth(maxWidth)
    {
        setObjectName(QStringLiteral("ColumnFitter"));
        grid->horizontalHeader()->setStretchLastSection(false);
        grid->viewport()->installEventFilter(this);
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { fit(); });
        watch(grid->model());
        fit();
    }

    void watch(QAbstractItemModel *model)
    {
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = model;
        if (!model)
            return;
        auto later = [this] { m_timer.start(); };
        connect(model, &QAbstractItemModel::modelReset, this, later);
        connect(model, &QAbstractItemModel::rowsInserted, this, later);
        connect(model, &QAbstractItemModel::rowsRemoved, this, later);
        connect(model, &QAbstractItemModel::dataChanged, this, later);
        connect(model, &QAbstractItemModel::layoutChanged, this, later);
        connect(model, &QAbstractItemModel::headerDataChanged, this, later);
    }

    void fit()
    {
        if (!m_grid)
            return;
        if (m_grid->model() != m_model)
            watch(m_grid->model());
        if (!m_model)
            return;
        QHeaderView *header = m_grid->horizontalHeader();
        int used = 0;
        for (int column = 0; column < m_model->columnCount(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            m_grid->resizeColumnToContents(column);
            const int width = qMin(header->sectionSize(column), m_maxWidth);
            header->resizeSection(column, width);
            used += width;
        }
        if (m_stretchColumn >= 0 && m_stretchColumn < m_model->columnCount() &&
            !header->isSectionHidden(m_stretchColumn)) {
            const int spare = m_grid->viewport()->width() - used;
            if (spare > 0)
                header->resizeSection(m_stretchColumn, header->sectionSize(m_stretchColumn) + spare);
        }
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_timer.start();
        return false;
    }

private:
    QPointer<QTableView> m_grid;
    QPointer<QAbstractItemModel> m_model;
    int m_stretchColumn;
    int m_maxWidth;
    QTimer m_timer;
};

} // namespace

void fitColumns(QTableView *grid, int stretchColumn, int maxWidth)
{
    delete grid->findChild<QObject *>(QStringLiteral("ColumnFitter"), Qt::FindDirectChildrenOnly);
    new ColumnFitter(grid, stretchColumn, maxWidth); // owned by the grid
}

} // namespace FormKit
