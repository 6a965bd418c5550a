#include "TableDataSet.h"

#include "Database.h"
#include "KorvaApplication.h"

#include <QDataWidgetMapper>
#include <QLineEdit>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <algorithm>

namespace {

const QString ChangedMeanwhile =
    QStringLiteral("Bu kayıt başka bir bilgisayarda değiştirildi; liste yenilendi.");

// A table model whose saves match the row as it was read, every column of it (NULL-safe), not
// only its key: two computers on one database never overwrite or delete each other's change
// unseen. A save that finds no such row any more is refused and tells so by changedMeanwhile().
class RowMatchingTableModel : public QSqlTableModel {
public:
    RowMatchingTableModel(QObject *parent, const QSqlDatabase &db) : QSqlTableModel(parent, db) {}

    void setTable(const QString &tableName) override
    {
        QSqlTableModel::setTable(tableName);
        // Without a key, the model hands over the whole row as read where it would the key.
        setPrimaryKey(QSqlIndex());
    }

    bool changedMeanwhile() const { return m_changedMeanwhile; }
    void forgetChange() { m_changedMeanwhile = false; }

protected:
    bool updateRowInTable(int row, const QSqlRecord &values) override
    {
        bool anyChange = false;
        for (int i = 0; i < values.count(); ++i)
            anyChange = anyChange || values.isGenerated(i);
        if (!anyChange)
            return true;
        const QString set =
            database().driver()->sqlStatement(QSqlDriver::UpdateStatement, tableName(), values, true);
        return matchedExec(set, row, values);
    }

    bool deleteRowFromTable(int row) override
    {
        const QString remove =
            database().driver()->sqlStatement(QSqlDriver::DeleteStatement, tableName(), QSqlRecord(), true);
        return matchedExec(remove, row, QSqlRecord());
    }

private:
    // Runs statement with the row as read as its condition; true when exactly that row was hit.
    bool matchedExec(const QString &statement, int row, const QSqlRecord &values)
    {
        const QSqlRecord read = primaryValues(row);
        if (read.isEmpty()) {
            setLastError(QSqlError(QString(), QStringLiteral("Satır okunamadı"), QSqlError::StatementError));
            return false;
        }
        const QString where =
            database().driver()->sqlStatement(QSqlDriver::WhereStatement, tableName(), read, true);
        QSqlQuery query(database());
        if (!query.prepare(statement + QLatin1Char(' ') + where)) {
            setLastError(query.lastError());
            return false;
        }
        for (int i = 0; i < values.count(); ++i)
            if (values.isGenerated(i))
                query.addBindValue(values.value(i));
        // IS NULL stands in the statement for a null read; the others are compared.
        for (int i = 0; i < read.count(); ++i)
            if (read.isGenerated(i) && !read.isNull(i))
                query.addBindValue(read.value(i));
        if (!query.exec()) {
            setLastError(query.lastError());
            return false;
        }
        if (query.numRowsAffected() == 0) {
            m_changedMeanwhile = true;
            setLastError(QSqlError(QString(), ChangedMeanwhile, QSqlError::StatementError));
            return false;
        }
        return true;
    }

    bool m_changedMeanwhile = false;
};

RowMatchingTableModel *rowMatching(QSqlTableModel *model)
{
    return static_cast<RowMatchingTableModel *>(model);
}

} // namespace

TableDataSet::TableDataSet(const QString &table, QObject *parent)
    : QObject(parent), m_table(table), m_model(newModel(QSqlDatabase::database(ConnectionName, false))),
      m_mapper(std::make_unique<QDataWidgetMapper>())
{
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    m_mapper->setModel(m_model.get());
}

namespace {

// text as a literal of the driver's SQL.
QString textLiteral(const QSqlDriver *driver, const QString &text)
{
    QSqlField field{QString(), QMetaType(QMetaType::QString)};
    field.setValue(text);
    return driver->formatValue(field);
}

// The terms that list a text column in Turkish alphabetical order, case ignored: A B C Ç D … G
// Ğ H I İ J … O Ö P … S Ş T U Ü V Y Z. SQLite compares bytes (Ç Ö Ş Ü and the small letters
// after Z) and a PostgreSQL server by the collation it was made with, so on both the column is
// compared through a key: each Turkish letter becomes its base letter followed by '~', which
// sorts after every ASCII letter, so "Çin" stands after "Cumhuriyet" and before "Danimarka";
// lower() then folds the ASCII letters. The key is compared byte by byte (the "C" collation),
// the column itself settles equal keys. '~' is in every server encoding (a character above the
// letters would not be in a LATIN5 database); only a foreign letter such as é right after a
// base letter lands out of place. SQLite has no function that does it at once, so the key costs
// some 3 µs a row; other servers are set up with a Turkish collation and keep their own order.
QString turkishOrder(const QSqlDriver *driver, const QString &driverName, const QString &column)
{
    const bool sqlite = driverName == QLatin1String("QSQLITE");
    if (!sqlite && driverName != QLatin1String("QPSQL"))
        return column;
    static const QList<QPair<QString, QString>> letters = {
        {QStringLiteral("Ç"), QStringLiteral("c~")}, {QStringLiteral("ç"), QStringLiteral("c~")},
        {QStringLiteral("Ğ"), QStringLiteral("g~")}, {QStringLiteral("ğ"), QStringLiteral("g~")},
        {QStringLiteral("I"), QStringLiteral("h~")}, {QStringLiteral("ı"), QStringLiteral("h~")},
        {QStringLiteral("İ"), QStringLiteral("i")},  {QStringLiteral("Ö"), QStringLiteral("o~")},
        {QStringLiteral("ö"), QStringLiteral("o~")}, {QStringLiteral("Ş"), QStringLiteral("s~")},
        {QStringLiteral("ş"), QStringLiteral("s~")}, {QStringLiteral("Ü"), QStringLiteral("u~")},
        {QStringLiteral("ü"), QStringLiteral("u~")}, {QStringLiteral("Â"), QStringLiteral("a")},
        {QStringLiteral("â"), QStringLiteral("a")},  {QStringLiteral("Î"), QStringLiteral("i")},
        {QStringLiteral("î"), QStringLiteral("i")},  {QStringLiteral("Û"), QStringLiteral("u")},
        {QStringLiteral("û"), QStringLiteral("u")},
    };
    QString key = column;
    for (const auto &[letter, replacement] : letters)
        key = QStringLiteral("replace(%1, %2, %3)")
                  .arg(key, textLiteral(driver, letter), textLiteral(driver, replacement));
    key = QStringLiteral("lower(%1)").arg(key);
    if (!sqlite)
        key += QStringLiteral(" COLLATE \"C\"");
    return key + QStringLiteral(", ") + column;
}

// A table model that can list chosen rows first (ORDER BY CASE over the values), then by its
// order column.
class LeadingRowsModel : public RowMatchingTableModel {
public:
    using RowMatchingTableModel::RowMatchingTableModel;

    void setLeading(const QString &column, const QStringList &values)
    {
        m_column = column;
        m_values = values;
    }
    void setOrder(const QString &column, TableDataSet::Collation collation)
    {
        m_orderColumn = column;
        m_collation = collation;
    }

protected:
    QString orderByClause() const override
    {
        const QSqlDriver *driver = database().driver();
        QStringList terms;
        if (!m_values.isEmpty() && fieldIndex(m_column) >= 0) {
            const QString column = driver->escapeIdentifier(m_column, QSqlDriver::FieldName);
            QString rank = QStringLiteral("CASE");
            for (qsizetype at = 0; at < m_values.size(); ++at)
                rank += QStringLiteral(" WHEN %1 = %2 THEN %3")
                            .arg(column, textLiteral(driver, m_values.at(at)), QString::number(at));
            terms << rank + QStringLiteral(" ELSE %1 END").arg(m_values.size());
        }
        const int order = fieldIndex(m_orderColumn);
        if (order >= 0) {
            const QString column = driver->escapeIdentifier(m_orderColumn, QSqlDriver::FieldName);
            const bool turkish = m_collation == TableDataSet::Collation::Turkish &&
                                 record().field(order).metaType().id() == QMetaType::QString;
            terms << (turkish ? turkishOrder(driver, database().driverName(), column) : column);
        }
        return terms.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + terms.join(QStringLiteral(", "));
    }

private:
    QString m_column;
    QStringList m_values;
    QString m_orderColumn;
    TableDataSet::Collation m_collation = TableDataSet::Collation::Database;
};

} // namespace

void TableDataSet::setLeadingValues(const QString &column, const QStringList &values)
{
    m_leadingColumn = column;
    m_leadingValues = values;
}

std::unique_ptr<QSqlTableModel> TableDataSet::newModel(const QSqlDatabase &db)
{
    // Saves match the row as read; chosen rows can be listed first.
    auto model = std::make_unique<LeadingRowsModel>(nullptr, db);
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    connect(model.get(), &QAbstractItemModel::dataChanged, this, [this] { markEdited(); });
    return model;
}

TableDataSet::~TableDataSet() = default;

void TableDataSet::open(const QSqlDatabase &db)
{
    if (m_model->database().driver() != db.driver()) {
        auto model = newModel(db);
        m_mapper->setModel(model.get());
        std::swap(m_model, model);
        emit modelReplaced(m_model.get());
    }
    m_quiet = true;
    m_model->revertAll();
    // Escaped, so that a server folding unquoted names (PostgreSQL) finds the upper-case table
    // both when it reads the columns and in the statements the model writes.
    m_model->setTable(m_model->database().driver()->escapeIdentifier(m_table, QSqlDriver::TableName));
    auto *ordered = static_cast<LeadingRowsModel *>(m_model.get());
    ordered->setOrder(m_orderBy, m_collation);
    ordered->setLeading(m_leadingColumn, m_leadingValues);
    const bool ok = m_model->select();
    m_quiet = false;
    if (!ok) {
        // A missing table is told by its own name, not by the quoted one the model was given.
        const QString text = Database::errorText(
            m_model->record().isEmpty() ? QSqlError(QStringLiteral("Unable to find table %1").arg(m_table),
                                                    QString(), QSqlError::StatementError)
                                        : m_model->lastError());
        m_model->clear();
        m_current = -1;
        setState(State::Inactive);
        throw DatabaseError(text);
    }
    applyBindings();
    setState(State::Browse);
    m_current = -2; // forces the move to announce itself
    moveTo(rowCount() > 0 ? 0 : -1);
}

void TableDataSet::close()
{
    if (!isOpen())
        return;
    m_quiet = true;
    m_model->revertAll();
    m_model->clear();
    m_quiet = false;
    for (const Binding &binding : m_bindings)
        if (binding.edit)
            binding.edit->clear();
    setState(State::Inactive);
    m_current = -1;
    emit currentRowChanged(-1);
}

int TableDataSet::rowCount() const
{
    return isOpen() ? m_model->rowCount() : 0;
}

bool TableDataSet::hasRowAfter(int row) const
{
    return isOpen() && (row < rowCount() - 1 || m_model->canFetchMore());
}

int TableDataSet::columnIndex(const QString &column) const
{
    return m_model->fieldIndex(column);
}

void TableDataSet::setCurrentRow(int row)
{
    // A view follows the model while the data set itself changes it (a revert removing the
    // pending row, a re-read): that is no move of the user's, and posting then would re-enter.
    if (m_quiet || !isOpen() || row == m_current || row < 0)
        return;
    fetchTo(row);
    if (row >= rowCount())
        return;
    if (isEditing()) {
        // Posting re-reads the table, where rows can change places (a new row goes to the end,
        // an empty insert is dropped): the move goes to the row chosen, found by its values.
        const QSqlRecord chosen = m_model->record(row);
        post();
        const int found = rowHolding(chosen);
        row = found >= 0 ? found : std::min(row, rowCount() - 1);
        if (row < 0)
            return;
    }
    moveTo(row);
}

QVariant TableDataSet::value(const QString &column) const
{
    const int col = columnIndex(column);
    if (col < 0)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(m_table, column));
    if (m_current < 0)
        return {};
    return m_model->data(m_model->index(m_current, col), Qt::EditRole);
}

QString TableDataSet::text(const QString &column) const
{
    return value(column).toString();
}

void TableDataSet::setValue(const QString &column, const QVariant &value)
{
    const int col = columnIndex(column);
    if (col < 0)
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(m_table, column));
    if (m_current < 0)
        insert();
    else if (m_state == State::Browse)
        edit();
    m_model->setData(m_model->index(m_current, col), value, Qt::EditRole);
}

void TableDataSet::insert()
{
    if (!isOpen())
        throw DatabaseError(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(m_table));
    if (isEditing())
        post();
    const int row = m_current < 0 ? 0 : m_current;
    m_quiet = true;
    m_model->insertRow(row);
    m_quiet = false;
    setState(State::Insert);
    m_current = -2;
    moveTo(row);
}

void TableDataSet::edit()
{
    if (m_state == State::Browse && m_current >= 0)
        setState(State::Edit);
}

void TableDataSet::markEdited()
{
    if (!m_quiet)
        edit();
}

void TableDataSet::post()
{
    if (!isEditing())
        return;
    m_mapper->submit();
    const bool inserting = m_state == State::Insert;
    // "+" left without a value typed would store a row of nulls that nobody asked for.
    if (inserting && pendingRowIsEmpty()) {
        cancel();
        return;
    }
    const QSqlRecord posted = m_model->record(m_current);
    if (const QString refused = m_postRule ? m_postRule(posted) : QString(); !refused.isEmpty())
        throw KorvaError(refused);
    const int before = m_current;
    submitInOneTransaction(inserting);
    fetchAll();
    int wanted = before;
    if (inserting) {
        // The new row's place after the re-read is where its values are.
        if (const int row = rowHolding(posted); row >= 0)
            wanted = row;
    }
    setState(State::Browse);
    afterReselect(wanted);
}

void TableDataSet::submitInOneTransaction(bool inserting)
{
    // Every cell typed and not stored yet: a refused save puts them back, since the model
    // forgets the rows it wrote before the one the database refused.
    struct Typed {
        int row;
        int column;
        QVariant value;
    };
    QList<Typed> typed;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QSqlRecord record; // read once a cell of the row turns out dirty
        for (int column = 0; column < m_model->columnCount(); ++column) {
            if (!m_model->isDirty(m_model->index(row, column)))
                continue;
            if (record.isEmpty())
                record = m_model->record(row);
            // Only the columns given a value: a new row's others keep the table's defaults.
            if (record.isGenerated(column))
                typed.append({row, column, record.value(column)});
        }
    }

    QSqlDatabase db = m_model->database();
    // A save of several rows either stores them all or none; a driver without transactions
    // saves as before.
    const bool transaction = db.driver()->hasFeature(QSqlDriver::Transactions) && db.transaction();
    m_quiet = true;
    rowMatching(m_model.get())->forgetChange();
    bool ok = m_model->submitAll();
    if (!ok && rowMatching(m_model.get())->changedMeanwhile()) {
        if (transaction)
            db.rollback();
        reloadAfterChangeElsewhere();
        return;
    }
    QString error = ok ? QString() : Database::errorText(m_model->lastError());
    if (ok && transaction && !db.commit()) {
        ok = false;
        error = Database::errorText(db.lastError());
    }
    if (!ok) {
        if (transaction)
            db.rollback();
        // revertAll() would keep the rows written before the refusal as they were typed, but
        // no longer as changes: read the table again and type every change anew.
        int lastTyped = -1;
        for (const Typed &cell : typed)
            lastTyped = std::max(lastTyped, cell.row);
        m_model->select();
        fetchTo(lastTyped);
        if (inserting)
            m_model->insertRow(m_current);
        for (const Typed &cell : typed)
            m_model->setData(m_model->index(cell.row, cell.column), cell.value);
        m_mapper->setCurrentIndex(m_current);
    }
    m_quiet = false;
    if (!ok)
        throw DatabaseError(error);
}

void TableDataSet::reloadAfterChangeElsewhere()
{
    // What was typed is dropped with the refusal: the row it was typed over is no more as shown.
    const int before = m_current;
    m_model->revertAll();
    m_model->select();
    m_quiet = false;
    m_mapper->revert();
    fetchTo(before);
    setState(State::Browse);
    afterReselect(before);
    throw DatabaseError(ChangedMeanwhile);
}

void TableDataSet::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = m_state == State::Insert;
    m_quiet = true;
    m_model->revertAll();
    m_mapper->revert();
    m_quiet = false;
    setState(State::Browse);
    afterReselect(inserting ? std::max(0, m_current) : m_current);
}

void TableDataSet::remove()
{
    if (!isOpen())
        return;
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_current < 0)
        return;
    m_quiet = true;
    m_model->revertAll();
    m_model->removeRow(m_current);
    rowMatching(m_model.get())->forgetChange();
    const bool ok = m_model->submitAll();
    if (!ok && rowMatching(m_model.get())->changedMeanwhile()) {
        reloadAfterChangeElsewhere();
        return;
    }
    if (!ok) {
        const QString text = Database::errorText(m_model->lastError());
        m_model->revertAll();
        m_quiet = false;
        setState(State::Browse);
        throw DatabaseError(text);
    }
    m_quiet = false;
    fetchTo(m_current);
    setState(State::Browse);
    afterReselect(m_current);
}

void TableDataSet::refresh()
{
    if (!isOpen())
        return;
    if (isEditing())
        post();
    const int before = m_current;
    m_quiet = true;
    const bool ok = m_model->select();
    m_quiet = false;
    if (!ok)
        throw DatabaseError(Database::errorText(m_model->lastError()));
    fetchTo(before);
    afterReselect(before);
}

void TableDataSet::first()
{
    setCurrentRow(0);
}
void TableDataSet::prior()
{
    setCurrentRow(m_current - 1);
}
void TableDataSet::next()
{
    setCurrentRow(m_current + 1);
}
void TableDataSet::last()
{
    fetchAll();
    setCurrentRow(rowCount() - 1);
}

void TableDataSet::bind(QLineEdit *edit, const QString &column)
{
    m_bindings.push_back({edit, column});
    connect(edit, &QLineEdit::textEdited, this, [this] {
        if (m_current < 0 && isOpen())
            runGuarded([this] { insert(); });
        else
            this->edit();
    });
    if (isOpen())
        applyBindings();
}

void TableDataSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void TableDataSet::moveTo(int row)
{
    const bool changed = row != m_current;
    m_current = row;
    if (row >= 0) {
        m_mapper->setCurrentIndex(row);
    } else {
        for (const Binding &binding : m_bindings)
            if (binding.edit)
                binding.edit->clear();
    }
    if (changed)
        emit currentRowChanged(row);
}

void TableDataSet::fetchAll()
{
    while (m_model->canFetchMore())
        m_model->fetchMore();
}

void TableDataSet::fetchTo(int row)
{
    while (row >= m_model->rowCount() && m_model->canFetchMore())
        m_model->fetchMore();
}

void TableDataSet::applyBindings()
{
    m_mapper->clearMapping();
    for (const Binding &binding : m_bindings)
        if (binding.edit && columnIndex(binding.column) >= 0)
            m_mapper->addMapping(binding.edit, columnIndex(binding.column));
}

bool TableDataSet::hasTypedChanges() const
{
    if (m_state == State::Edit)
        return true;
    if (m_state != State::Insert)
        return false;
    if (!pendingRowIsEmpty())
        return true;
    return std::any_of(m_bindings.cbegin(), m_bindings.cend(),
                       [](const Binding &bound) { return bound.edit && !bound.edit->text().isEmpty(); });
}

bool TableDataSet::pendingRowIsEmpty() const
{
    const QSqlRecord pending = m_model->record(m_current);
    for (int i = 0; i < pending.count(); ++i)
        if (!pending.isNull(i) && !pending.value(i).toString().isEmpty())
            return false;
    return true;
}

int TableDataSet::rowHolding(const QSqlRecord &values) const
{
    // Looked for from the end, where the database appends a new row.
    for (int row = rowCount() - 1; row >= 0; --row) {
        const QSqlRecord candidate = m_model->record(row);
        bool same = true;
        for (int i = 0; i < values.count() && same; ++i)
            if (values.isGenerated(i) && !values.isNull(i))
                same = candidate.value(values.fieldName(i)).toString() == values.value(i).toString();
        if (same)
            return row;
    }
    return -1;
}

void TableDataSet::afterReselect(int wanted)
{
    const int rows = rowCount();
    const int row = rows == 0 ? -1 : std::clamp(wanted, 0, rows - 1);
    m_current = -2;
    moveTo(row);
}
