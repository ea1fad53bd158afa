#pragma once
// The rows of a statement on a PostgreSQL server, read through a server-side cursor a batch at a
// time as a grid scrolls to them. The server's driver reads a whole result into memory at once,
// so a grid over a large table would otherwise hold every row before it shows the first.
// The cursor is held (WITH HOLD): it outlives the transactions on its connection, and the server
// keeps the result until the model closes it.
#include "platform/db/ServerCursor.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariant>
#include <memory>

namespace platform::widgets {

class ServerCursorModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ServerCursorModel(QObject* parent = nullptr);
    ~ServerCursorModel() override;

    // Declares the cursor for the statement (parameters written in as literals) and reads the
    // first batch. Raises EDatabaseError when the server refuses the statement.
    void open(const QSqlDatabase& db, const QString& statement);
    // Closes the cursor and forgets the rows.
    void clear();

    QSqlRecord record() const { return fields_; }  // the fields, without values
    QVariant value(int row, int field) const { return rows_.value(row).value(field); }
    // The server's message when reading a later batch failed (the rows read before it stay).
    QString fetchError() const { return fetchError_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

private:
    using Rows = QList<QList<QVariant>>;
    // Reads the next batch into an empty `batch`; false with the server's message when the server
    // refused it.
    bool fetchBatch(Rows* batch, QString* error);

    std::unique_ptr<db::ServerCursor> cursor_;  // none while no cursor is open
    QSqlRecord fields_;
    Rows rows_;
    QHash<int, QVariant> titles_;
    QString fetchError_;
    bool atEnd_ = true;
};

}  // namespace platform::widgets
