#pragma once
// One statement that a server function runs on its own connection while it is called: prepared
// on construction, finalized on destruction, so nothing stays open that would keep the
// connection from closing.
#include <sqlite3.h>

namespace plantdb {

class BoundStatement {
public:
    BoundStatement(sqlite3* db, const char* sql);
    ~BoundStatement();
    BoundStatement(const BoundStatement&) = delete;
    BoundStatement& operator=(const BoundStatement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
    // Binds the values as ?1..?n.
    bool bind(int count, sqlite3_value** values);
    bool bindText(int index, const char* text);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    sqlite3_stmt* get() const { return stmt_; }
    const char* error() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// Runs the statement with the call's arguments and makes the first column of its first row the
// call's result. Returns SQLITE_ROW when a row gave the result, SQLITE_DONE when there was no
// row (the result is left untouched) or an error code (the error is already the call's result).
int resultFromStatement(sqlite3_context* ctx, const char* sql, int argc, sqlite3_value** argv);

}  // namespace plantdb
