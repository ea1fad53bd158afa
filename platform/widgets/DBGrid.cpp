/*
 * Runs the bound query's statement and shows its rows through one of two models: a cursor's rows
 * from a PostgreSQL server, or Qt's query model for other databases. open() notes the focused
 * field, empties both models, fills one and installs it, then restores titles, column and first
 * row. The methods that read fields and cells ask which model is installed, so they follow the
 * last open. A failed open leaves active_ false, and value() then raises.
 */
#include "platform/widgets/DBGrid.h"

#include "platform/app/Exceptions.h"
#include "platform/widgets/ServerCursorModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace platform::widgets {
namespace {

// A name the server folded to lower case: it may have been written unquoted (a quoted name in
// lower case cannot be told apart and is shown in capitals as well).
bool isFoldedName(const QString& name) {
    static const QRegularExpression folded(QStringLiteral("^[a-z_][a-z0-9_$]*$"));
    return folded.match(name).hasMatch();
}

}  // namespace

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), model_(new QSqlQueryModel(this)), cursorModel_(new ServerCursorModel(this)) {
    // Installed empty before the first open, so that model() can be asked at once and the field
    // count is 0.
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    // Widths come from the rows in view only: measuring every row would read the whole result.
    horizontalHeader()->setResizeContentsPrecision(0);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(true);
    QFont titleFont = horizontalHeader()->font();
    titleFont.setBold(true);
    horizontalHeader()->setFont(titleFont);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { Q_EMIT titleClicked(fieldName(section)); });
}

void DBGrid::open() {
    if (!query_) throw EDatabaseError(QStringLiteral("The grid has no query"));
    // Both are read before close(), which empties the fields and drops the current cell.
    const QString keptField = fieldName(selectedIndex());
    const int keptIndex = selectedIndex();
    close();
    const bool server = query_->dialect() == db::Dialect::Postgres;
    if (server) {
        cursorModel_->open(query_->connection(), query_->statementWithLiterals());
    } else {
        QSqlQuery q = query_->preparedQuery();
        if (!q.exec()) throw EDatabaseError(q.lastError().text());
        if (!q.isSelect()) throw EDatabaseError(QStringLiteral("Query returned no result set"));
        model_->setQuery(std::move(q));
        // setQuery() reports a failure only through lastError(). active_ is still false from
        // close() when this raises.
        if (model_->lastError().isValid()) {
            const QString message = model_->lastError().text();
            model_->clear();
            throw EDatabaseError(message);
        }
    }
    QAbstractItemModel* rows = server ? static_cast<QAbstractItemModel*>(cursorModel_) : model_;
    if (model() != rows) setModel(rows);
    active_ = true;
    // Clearing the cursor's model dropped its titles, so they are set again for the new fields.
    applyDisplayLabels();
    int column = fieldIndex(keptField);
    // With the field gone the position is kept within range: index 5 in a result of 3 fields
    // becomes 2, and a result without fields gives 0.
    if (column < 0) column = qBound(0, keptIndex, qMax(0, fieldCount() - 1));
    // Must come before first(), which puts the current cell in this column.
    setSelectedIndex(column);
    first();
    resizeColumnsToContents();
    Q_EMIT opened();
}

void DBGrid::close() {
    // Releasing the statement also releases the database's hold on the tables it read.
    model_->clear();
    cursorModel_->clear();
    active_ = false;
}

// A closed grid does not count as empty. Opening loads the first batch, so no rows here means the
// result has none.
bool DBGrid::isEmpty() const { return active_ && model()->rowCount() == 0; }

int DBGrid::fieldCount() const { return model()->columnCount(); }

bool DBGrid::showsServerRows() const { return model() == cursorModel_; }

QSqlRecord DBGrid::fields() const { return showsServerRows() ? cursorModel_->record() : model_->record(); }

QVariant DBGrid::cell(int row, int field) const {
    return showsServerRows() ? cursorModel_->value(row, field) : model_->record(row).value(field);
}

QString DBGrid::fieldName(int field) const { return fields().fieldName(field); }

int DBGrid::fieldIndex(const QString& name) const {
    const QSqlRecord record = fields();
    // Case is ignored and the first match wins: among ID, NAME and id, asking for "id" gives 0.
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool DBGrid::isNumberField(int field) const {
    if (field < 0 || field >= fieldCount()) return false;
    const db::FieldType type = db::fieldTypeOf(fields().field(field).metaType());
    return type == db::FieldType::Integer || type == db::FieldType::Float;
}

void DBGrid::setDisplayLabel(const QString& field, const QString& label) {
    // May be called before opening: the label is stored under the upper-case name and open()
    // applies it.
    displayLabels_.insert(field.toUpper(), label);
    applyDisplayLabels();
}

QString DBGrid::shownName(int field) const {
    const QString name = fieldName(field);
    // The server's names come folded to lower case.
    return showsServerRows() && isFoldedName(name) ? name.toUpper() : name;
}

void DBGrid::applyDisplayLabels() {
    for (int i = 0; i < fieldCount(); ++i)
        model()->setHeaderData(i, Qt::Horizontal, displayLabels_.value(fieldName(i).toUpper(), shownName(i)));
}

int DBGrid::countRows(int limit) {
    // Rows arrive in whole batches, so the count is cut to the limit: with 256 server rows loaded
    // and a limit of 300, one more full batch makes 512 and the answer is 300.
    QAbstractItemModel* rows = model();
    while (rows->rowCount() < limit && rows->canFetchMore({})) rows->fetchMore({});
    // A failed fetch ends the loop just as the end of the result does, so without this check a
    // short count would pass for the full one.
    if (showsServerRows() && !cursorModel_->fetchError().isEmpty()) throw EDatabaseError(cursorModel_->fetchError());
    return qMin(rows->rowCount(), limit);
}

void DBGrid::first() {
    if (model()->rowCount() == 0) return;
    setCurrentIndex(model()->index(0, selectedIndex()));
    scrollToTop();
}

int DBGrid::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

QVariant DBGrid::value(int field) const {
    if (!active_) throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (field < 0 || field >= fieldCount()) throw EDatabaseError(QStringLiteral("Field index out of range"));
    const int row = currentRow();
    return row < 0 ? QVariant() : cell(row, field);
}

QVariant DBGrid::value(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(field));
    return value(i);
}

int DBGrid::selectedIndex() const { return currentIndex().isValid() ? currentIndex().column() : selected_; }

void DBGrid::setSelectedIndex(int field) {
    // Kept even without a current row, for first() to use later; once a cell is current,
    // selectedIndex() goes by its column instead.
    selected_ = field;
    if (currentRow() >= 0) setCurrentIndex(model()->index(currentRow(), field));
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Q_EMIT enterPressed();
    QTableView::keyPressEvent(event);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    // A double-click on the blank area beside or below the cells has no valid index and opens
    // nothing.
    if (indexAt(event->position().toPoint()).isValid()) Q_EMIT recordDoubleClicked();
}

}  // namespace platform::widgets
