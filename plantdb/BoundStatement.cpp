/*
 * Keeps the first SQLite error in rc_, so that later binds and steps do nothing and a caller can
 * check once at the end.
 */
#include "plantdb/BoundStatement.h"

namespace plantdb {

// stmt_ is declared before rc_, so its null initializer has run by the time the prepare call
// stores the handle.
BoundStatement::BoundStatement(sqlite3* db, const char* sql)
    : db_(db), rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}

BoundStatement::~BoundStatement() { sqlite3_finalize(stmt_); }

bool BoundStatement::bind(int count, sqlite3_value** values) {
    for (int i = 0; ok() && i < count; ++i) rc_ = sqlite3_bind_value(stmt_, i + 1, values[i]);
    return ok();
}

bool BoundStatement::bindText(int index, const char* text) {
    if (ok()) rc_ = sqlite3_bind_text(stmt_, index, text, -1, SQLITE_TRANSIENT);
    return ok();
}

int BoundStatement::step() {
    if (ok()) rc_ = sqlite3_step(stmt_);
    return rc_;
}

int resultFromStatement(sqlite3_context* ctx, const char* sql, int argc, sqlite3_value** argv) {
    BoundStatement statement(sqlite3_context_db_handle(ctx), sql);
    statement.bind(argc, argv);
    const int rc = statement.step();
    // The value is copied into the result here, before the statement that owns it is finalized on
    // return.
    if (rc == SQLITE_ROW) sqlite3_result_value(ctx, sqlite3_column_value(statement.get(), 0));
    else if (rc != SQLITE_DONE) sqlite3_result_error(ctx, statement.error(), -1);
    return rc;
}

}  // namespace plantdb
