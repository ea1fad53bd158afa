/*
 * Feeds a table view from a server-side cursor, keeping every row read so far in rows_. open() and
 * fetchMore() both read through fetchBatch(), which also takes the field list from the first batch
 * and closes the cursor at the end of the result. atEnd_ controls further reading: it is true
 * whenever there is no cursor to read from.
 */
#include "platform/widgets/ServerCursorModel.h"

#include "platform/app/Exceptions.h"

#include <QSqlQuery>

namespace platform::widgets {
namespace {

// Rows read per round trip: about a screenful and more, as the embedded database's grid reads.
constexpr int kBatch = 256;

}  // namespace

ServerCursorModel::ServerCursorModel(QObject* parent) : QAbstractTableModel(parent) {}

ServerCursorModel::~ServerCursorModel() = default;

void ServerCursorModel::open(const QSqlDatabase& db, const QString& statement) {
    // Also empties fields_, which fetchBatch() fills only when it is empty.
    clear();
    cursor_ = std::make_unique<db::ServerCursor>(db, statement, db::ServerCursor::Life::Held);
    atEnd_ = false;
    Rows first;
    QString error;
    // Read before the reset begins, because on failure clear() makes a complete reset of its own.
    if (!fetchBatch(&first, &error)) {
        clear();
        throw EDatabaseError(error);
    }
    beginResetModel();
    rows_ = std::move(first);
    endResetModel();
}

void ServerCursorModel::clear() {
    beginResetModel();
    cursor_.reset();
    fields_ = QSqlRecord();
    rows_.clear();
    titles_.clear();
    fetchError_.clear();
    atEnd_ = true;
    endResetModel();
}

bool ServerCursorModel::fetchBatch(Rows* batch, QString* error) {
    QSqlQuery fetch;
    try {
        fetch = cursor_->fetch(kBatch);
    } catch (const EDatabaseError& e) {
        *error = e.message();
        // Stops the view from asking again after a failure.
        atEnd_ = true;
        return false;
    }
    if (fields_.isEmpty()) {
        // Taken even when the batch has no rows, so an empty result still shows its columns.
        fields_ = fetch.record();
        fields_.clearValues();
    }
    while (fetch.next()) {
        QList<QVariant> row;
        row.reserve(fields_.count());
        for (int i = 0; i < fields_.count(); ++i) row << fetch.value(i);
        *batch << row;
    }
    // A short batch marks the end. A result of exactly 256 rows therefore takes a second, empty
    // fetch to finish.
    atEnd_ = batch->size() < kBatch;
    if (atEnd_) cursor_.reset();  // every row is here: the server may let the result go
    return true;
}

int ServerCursorModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int ServerCursorModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fields_.count(); }

QVariant ServerCursorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return value(index.row(), index.column());
}

QVariant ServerCursorModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    return titles_.contains(section) ? titles_.value(section) : QVariant(fields_.fieldName(section));
}

bool ServerCursorModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return false;
    // Both roles share one title: DBGrid sets it under the default edit role and headerData()
    // returns it for display.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return false;
    titles_.insert(section, value);
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

bool ServerCursorModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !atEnd_; }

void ServerCursorModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    Rows batch;
    QString error;
    // The message is kept rather than thrown, as the view itself calls this while scrolling;
    // countRows() in the grid raises it.
    if (!fetchBatch(&batch, &error)) fetchError_ = error;
    // An empty batch would announce a range that ends before it starts. With 256 rows held, a
    // batch of 100 is announced as 256 to 355.
    if (batch.isEmpty()) return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + batch.size()) - 1);
    rows_ << batch;
    endInsertRows();
}

}  // namespace platform::widgets
