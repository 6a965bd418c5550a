#pragma once
// An updatable whole-table data set ("select * from TABLE").
//
// TableDataSet wraps a QSqlTableModel (OnManualSubmit) with the states of a data set: browse,
// edit and insert of the current row. Rows are read from the database as they are needed, so a
// table of 100,000 rows opens as fast as one of ten. Each post, delete and refresh goes to the database at
// once; a failing one throws DatabaseError with the driver's text (shown by the general error
// handler) and leaves the row in its edited state. Views show model() directly; a picker that
// filters puts a proxy over model(): posted rows appear there at once, since a post re-reads
// the table. A change or delete is saved only onto the row as it was read, every column of it:
// a row another computer changed meanwhile is never overwritten, the save is refused with "Bu
// kayıt başka bir bilgisayarda değiştirildi; liste yenilendi." and the list read again. Line edits bound with
// bind() show the current row and start editing when typed into (QDataWidgetMapper underneath).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QDataWidgetMapper;
class QLineEdit;
class QSqlRecord;
class QSqlTableModel;

class TableDataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit TableDataSet(const QString &table, QObject *parent = nullptr);
    ~TableDataSet() override;

    QString table() const { return m_table; }
    // How a text column is ordered: as the database compares it, or in Turkish alphabetical
    // order with case ignored (SQLite and PostgreSQL; other servers keep their collation). The
    // Turkish order computes a key for every row at each reading, some 3 µs a row on SQLite:
    // meant for the fixed lists (countries, districts), not for a table that grows to 100,000.
    enum class Collation { Database, Turkish };
    // The column the rows are listed by from the next open on; empty lists them in the table's
    // own order.
    void setOrderBy(const QString &column, Collation collation = Collation::Database)
    {
        m_orderBy = column;
        m_collation = collation;
    }
    // From the next open on, the rows whose column holds one of values come first, in the order
    // of values, before the rest in the order above; an empty list ends it.
    void setLeadingValues(const QString &column, const QStringList &values);
    // Reads the whole table on db; throws DatabaseError when the table cannot be read.
    void open(const QSqlDatabase &db);
    // Drops a pending insert or change and forgets the rows.
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    QSqlTableModel *model() const { return m_model.get(); }
    // The rows read so far: a table is read as its rows are shown (or moved to), not at once.
    int rowCount() const;
    // Whether a row follows row, read or not yet read.
    bool hasRowAfter(int row) const;
    int currentRow() const { return m_current; }
    void setCurrentRow(int row); // posts a pending change first, as moving away does
    int columnIndex(const QString &column) const;

    QVariant value(const QString &column) const;                 // of the current row
    QString text(const QString &column) const;                   // the same as text; null reads as ""
    void setValue(const QString &column, const QVariant &value); // starts editing

    // A change or a new row the user typed and has not posted: an edit in progress, or a row
    // being inserted that holds a value or whose bound edits hold a text not yet handed over.
    bool hasTypedChanges() const;

    void insert(); // a new empty row at the current position
    void edit();   // current row into edit mode
    // Insert or change to the database; an insert whose columns are all empty is dropped.
    void post();
    // A window's own rule on the row being posted: a reason it answers refuses the post with a
    // KorvaError, leaving the row as typed; an empty answer lets it through.
    void setPostRule(std::function<QString(const QSqlRecord &)> rule) { m_postRule = std::move(rule); }
    void cancel();  // drops the pending insert or change
    void remove();  // deletes the current row from the database (no question asked)
    void refresh(); // reads the table again, keeping the current position

    void first();
    void prior();
    void next();
    void last();

    void bind(QLineEdit *edit, const QString &column);

    // A view editing a cell tells the data set through the model; this is the same for
    // programmatic changes of the model outside setValue.
    void markEdited();

signals:
    void stateChanged(TableDataSet::State state);
    void currentRowChanged(int row);
    // open() on another connection than before made a new model; views must take model().
    void modelReplaced(QSqlTableModel *model);

private:
    // A model of db that holds changes until they are posted and marks the data set edited when
    // a view changes a cell.
    std::unique_ptr<QSqlTableModel> newModel(const QSqlDatabase &db);
    void setState(State state);
    // submitAll() in a transaction; on a refusal rolls back, keeps every typed change in the
    // model and throws DatabaseError with the database's text.
    void submitInOneTransaction(bool inserting);
    // A save matched no row as it was read (another computer changed or deleted it): reads the
    // table again, drops the typed change and throws DatabaseError telling so.
    [[noreturn]] void reloadAfterChangeElsewhere();
    void moveTo(int row);
    void fetchAll();
    // Reads on until row is read, or the table has no more rows.
    void fetchTo(int row);
    void applyBindings();
    void afterReselect(int wanted);
    // Every column of the row being inserted null or "".
    bool pendingRowIsEmpty() const;
    // The row holding every value set in values; -1 when there is none.
    int rowHolding(const QSqlRecord &values) const;

    struct Binding {
        QPointer<QLineEdit> edit;
        QString column;
    };

    QString m_table;
    QString m_orderBy;
    Collation m_collation = Collation::Database;
    QString m_leadingColumn;
    QStringList m_leadingValues;
    std::unique_ptr<QSqlTableModel> m_model;
    std::unique_ptr<QDataWidgetMapper> m_mapper;
    State m_state = State::Inactive;
    int m_current = -1;
    QList<Binding> m_bindings;
    bool m_quiet = false; // the data set itself is changing the model
    std::function<QString(const QSqlRecord &)> m_postRule;
};
