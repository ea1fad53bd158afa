#pragma once
// The data grid bound to a query: a read-only table of the rows of the query's statement.
// It runs the statement itself and fetches rows as they come into view, so opening a huge
// result, counting its first rows or re-sorting it never reads the whole result (on a
// PostgreSQL server through a cursor there, whose result the server keeps). Its current
// row is the record the caller reads values from; its selected column is the field in focus.
#include "platform/db/Query.h"

#include <QHash>
#include <QPointer>
#include <QTableView>

class QSqlQueryModel;
class QSqlRecord;

namespace platform::widgets {

class ServerCursorModel;

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setQuery(db::Query* query) { query_ = query; }
    db::Query* query() const { return query_; }

    // Runs the query's current statement and shows its first rows with the cursor on the first
    // row; the selected column stays on the same field when the new result still has it.
    // Raises EDatabaseError when the database rejects the statement (the grid is then closed).
    void open();
    void close();
    bool active() const { return active_; }
    bool isEmpty() const;

    int fieldCount() const;
    QString fieldName(int field) const;
    int fieldIndex(const QString& name) const;  // -1 when the result has no such field
    // Whether the field holds numbers (false for a field the result does not have).
    bool isNumberField(int field) const;
    // The field's name as the plant's database shows it: a PostgreSQL server gives unquoted names
    // in lower case, which are shown in capitals as Oracle names them.
    QString shownName(int field) const;
    // Title shown for a field instead of its shown name; kept across reopenings.
    void setDisplayLabel(const QString& field, const QString& label);

    // Rows of the result up to `limit`, fetching only as many rows as that takes.
    int countRows(int limit);
    void first();
    int currentRow() const;  // -1 when there is no current row
    // Values of the current row as the database returned them; null without a current row.
    // Raises EDatabaseError while closed and for a field the result does not have.
    QVariant value(int field) const;
    QVariant value(const QString& field) const;

    // The column in focus, counted from 0 (the grid's selected index).
    int selectedIndex() const;
    void setSelectedIndex(int field);

    // Whether the windows' Enter rule steps through this grid's columns (the classic data grid,
    // the default) or leaves the grid like any other field (the summary grids of other windows).
    bool stepsColumnsOnEnter() const { return stepsColumnsOnEnter_; }
    void setStepsColumnsOnEnter(bool steps) { stepsColumnsOnEnter_ = steps; }

Q_SIGNALS:
    void opened();                      // after every successful open (hide columns here)
    void titleClicked(const QString& fieldName);
    void enterPressed();                // Enter on a row; the key also goes on to the window
    void recordDoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void applyDisplayLabels();
    QSqlRecord fields() const;
    QVariant cell(int row, int field) const;
    bool showsServerRows() const;  // the rows of the server's cursor, rather than Qt's model

    QPointer<db::Query> query_;
    QSqlQueryModel* model_;
    ServerCursorModel* cursorModel_;  // shown instead on a PostgreSQL server
    QHash<QString, QString> displayLabels_;  // key: upper-case field name
    int selected_ = 0;  // the column in focus while there is no current row
    bool active_ = false;
    bool stepsColumnsOnEnter_ = true;
};

}  // namespace platform::widgets
