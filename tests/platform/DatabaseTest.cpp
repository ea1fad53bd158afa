#include "platform/app/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace platform::db;

namespace {

// The host's open connection "host" to a database of the run's back end, with one table; the
// module's database component is attached to it by each test.
class HostConnection : public ::testing::Test {
protected:
    // Fills the table over the host's connection and leaves the component detached, because some
    // tests need it that way: parameters can be set only then, and one test makes it connect by
    // itself.
    void SetUp() override {
        QSqlQuery q(host_.db());
        ASSERT_TRUE(q.exec("create table t (k integer, name text, price real, born text)"));
        ASSERT_TRUE(q.exec("insert into t values (1, 'um', 1.5, '2026-12-01'), (2, 'dois', null, null)"));
        database_.setDatabaseName("Data_Base");
        // The driver has to match the back end of the run, since the connection it will attach to
        // is already of that kind.
        database_.setDriverName(plant_.onServer() ? "POSTGRESQL" : "SQLITE");
    }
    void TearDown() override { database_.close(); }
    bool onServer() const { return plant_.onServer(); }

    // The order of these members matters: host_ needs the location of plant_, and destruction runs
    // backwards, so the component goes first, then the connection, then the database.
    plantdb::test::TestPlantDatabase plant_;
    plantdb::test::HostDatabase host_{plant_.location(), "host", false};
    Database database_;
};

TEST_F(HostConnection, QueryFindsDatabaseByNameRegardlessOfCase) {
    database_.attach("host");
    Query q(nullptr, "data_base");
    // The two pieces are separate lines of one statement. The parameter is written as :k and :K,
    // and the single value set below serves both.
    q.sql() << "select name, price from t" << "where k = :k or k = :K";
    q.setParam("k", 2);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asString("NAME").toStdString(), "dois");
    EXPECT_TRUE(q.value("price").isNull());
    q.next();
    EXPECT_TRUE(q.eof());
}

TEST_F(HostConnection, DetachAndDestroyNeverCloseTheHostConnection) {
    database_.attach("host");
    Query q;
    q.setSql({"select k from t"});
    q.open();
    database_.detach();
    EXPECT_FALSE(q.active());  // datasets close with the detach
    EXPECT_TRUE(QSqlDatabase::database("host", false).isOpen());
    {
        // Destroyed at the end of the block while still attached, without a detach, on the
        // connection the first component used.
        Database other;
        other.setDatabaseName("Other");
        other.attach("host");
    }
    EXPECT_TRUE(QSqlDatabase::database("host", false).isOpen());
}

TEST_F(HostConnection, UnknownOrClosedHandleIsAnotherSession) {
    // An unknown name, an empty one and a null pointer are refused with the same message. The cast
    // gives the list a single element type, which a bare nullptr would not.
    for (const char* handle : {"nobody", "", static_cast<const char*>(nullptr)}) {
        try {
            database_.attach(handle);
            FAIL() << "attach accepted a foreign handle";
        } catch (const platform::EDatabaseError& e) {
            EXPECT_EQ(e.message().toStdString(), "Database handle owned by a different session");
        }
    }
}

TEST_F(HostConnection, ParamsReplaceableOnlyWhileDetached) {
    database_.attach("host");
    EXPECT_THROW(database_.setParams({"A=1"}), platform::EDatabaseError);
    database_.detach();
    // Of two entries with the same name the first counts, so LANGUAGE is 3, and names are found in
    // any case. A name with nothing after the sign gives an empty text, while a missing name gives
    // a null one.
    database_.setParams({"LANGUAGE=3", "LANGUAGE=2", "SERVER NAME="});
    EXPECT_EQ(database_.paramValue("language").toStdString(), "3");
    EXPECT_TRUE(database_.paramValue("SERVER NAME").isEmpty());
    EXPECT_FALSE(database_.paramValue("SERVER NAME").isNull());
    EXPECT_TRUE(database_.paramValue("MISSING").isNull());
}

TEST_F(HostConnection, OwnConnectionRunsAfterConnectAndKeepsItOpenWhenItFails) {
    // Not attached here: the component gets the location and opens a second connection itself when
    // the query needs it.
    database_.setParams({"SERVER NAME=" + plant_.location()});
    int runs = 0;
    // Counts its calls before it throws, so the test can tell a kept connection from a new
    // attempt.
    database_.onAfterConnect = [&](Database&) {
        ++runs;
        throw platform::EDatabaseError("ORA-01979: missing or invalid password for role");
    };
    Query q;
    q.setSql({"select count(*) from t"});
    EXPECT_THROW(q.open(), platform::EDatabaseError);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(database_.connected());
    q.open();  // the connection stays open: the next query works without a new after-connect
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(runs, 1);
}

TEST_F(HostConnection, DialectChoosesTheBackEndsCounterpart) {
    database_.attach("host");
    Query q;
    // The first text is the original statement, followed by its SQLite and PostgreSQL
    // counterparts. The two return different words, so the result shows which one ran.
    q.setSql({"SELECT SYSDATE FROM DUAL"}, {"select 'sqlite' as d"}, {"select 'postgresql' as d"});
    q.open();
    EXPECT_EQ(q.asString("d").toStdString(), onServer() ? "postgresql" : "sqlite");
}

TEST_F(HostConnection, DatabaseErrorsRaise) {
    database_.attach("host");
    Query q;
    q.setSql({"select nothing from nowhere"});
    EXPECT_THROW(q.open(), platform::EDatabaseError);
    q.setSql({"select k from t order by k"});
    q.open();
    EXPECT_THROW(q.value("missing"), platform::EDatabaseError);
    // Counting has to look past the current row, hence the check after it that the query still
    // stands on k = 1.
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.value("k").toInt(), 1);  // counting keeps the current row
}

TEST_F(HostConnection, ACounterpartRunsItsStatementsInOrder) {
    database_.attach("host");
    Query q;
    // One setParam feeds :k in both statements. With 1, the delete leaves row 2 and the update
    // names it 'x1'; had either not run, there would be two rows or the name would still be
    // 'dois'.
    const QStringList counterpart = {"delete from t where k = :k;", "update t set name = 'x' || :k;"};
    q.setSql({"BEGIN DELETE T WHERE K = :k; UPDATE T SET NAME = 'x'; END;"}, counterpart, counterpart);
    q.setParam("k", 1);
    q.execSQL();
    q.setSql({"select k, name from t"});
    q.open();
    EXPECT_EQ(q.value("k").toInt(), 2);
    EXPECT_EQ(q.asString("name").toStdString(), "x1");
    EXPECT_EQ(q.recordCount(), 1);
}

TEST_F(HostConnection, UniDirectionalQueryReadsEachRowOnceAndRefusesToGoBack) {
    database_.attach("host");
    Query q;
    q.setSql({"select k, name from t order by k"});
    q.setUniDirectional(true);
    q.open();
    q.first();  // still on the first row: nothing to go back to
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.value("k").toInt(), 1);
    q.next();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asString("name").toStdString(), "dois");
    // Past the first row, going back would need rows that are no longer kept, and so would a count
    // of the whole result.
    EXPECT_THROW(q.first(), platform::EDatabaseError);
    EXPECT_THROW(q.recordCount(), platform::EDatabaseError);
    q.next();
    EXPECT_TRUE(q.eof());

    // Opened again both ways, it goes back as before.
    q.close();
    // Changed while the query is closed; the next open takes the new mode.
    q.setUniDirectional(false);
    q.open();
    q.next();
    q.first();
    EXPECT_EQ(q.value("k").toInt(), 1);
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(HostConnection, UniDirectionalQueryWithoutRowsIsEmpty) {
    database_.attach("host");
    Query q;
    q.setSql({"select k from t where k > 9"});
    q.setUniDirectional(true);
    q.open();
    // Without rows there is nothing to go back to, so first() is accepted here as well.
    q.first();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
}

// More rows than a server's cursor hands over at once, with other statements run on the
// connection between rows (as a report's bands do): every row comes once, in order.
TEST_F(HostConnection, UniDirectionalQueryReadsALargeResultWhileOtherStatementsRun) {
    database_.attach("host");
    Query rows, other;
    // Produces the numbers 1 to 2500 without a table, so each row's value is also its place in the
    // order.
    rows.setSql({"with recursive n(i) as (select 1 union all select i + 1 from n where i < 2500)",
                 "select i from n order by i"});
    other.setSql({"select count(*) as quantidade from t"});
    rows.setUniDirectional(true);
    rows.open();
    int expected = 1;
    for (; !rows.eof(); rows.next(), ++expected) {
        ASSERT_EQ(rows.value("i").toInt(), expected);
        // Happens at rows 700, 1400 and 2100. The other query is closed and opened again so that
        // it really runs a new statement while the large result is half read.
        if (expected % 700 == 0) {
            other.close();
            other.open();
            EXPECT_EQ(other.asInteger("quantidade"), 2);
        }
    }
    // One more than the last row, as the counter moves on once more before the loop ends.
    EXPECT_EQ(expected, 2501);
    rows.close();
    if (onServer()) {
        // Closed, it leaves neither its cursor nor its transaction behind on the host's connection.
        QSqlQuery q(host_.db());
        ASSERT_TRUE(q.exec("select count(*) from pg_cursors") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
        // Both times are equal only when the statement is the first of its transaction, so
        // equality shows that no earlier transaction is still open.
        ASSERT_TRUE(q.exec("select statement_timestamp() = transaction_timestamp()") && q.next());
        EXPECT_TRUE(q.value(0).toBool());

        // In a transaction of the host, closed, it leaves no cursor, and the transaction goes on.
        ASSERT_TRUE(host_.db().transaction());
        rows.open();
        EXPECT_EQ(rows.value("i").toInt(), 1);
        rows.close();
        ASSERT_TRUE(q.exec("select count(*) from pg_cursors") && q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
        ASSERT_TRUE(q.exec("select statement_timestamp() = transaction_timestamp()") && q.next());
        // Inside the host's transaction the statement starts later than the transaction did; equal
        // times would mean that closing the query had ended it.
        EXPECT_FALSE(q.value(0).toBool());
        EXPECT_TRUE(host_.db().rollback());
    }
}

// Several queries open at once, each read to its end in turn, the later ones in more than one
// batch of a server's cursor: the first one's end leaves the others readable, and the last one's
// end, or close, leaves neither a cursor nor a transaction behind.
TEST_F(HostConnection, UniDirectionalQueriesOpenAtOnceAreEachReadToTheirEnd) {
    database_.attach("host");
    QSqlQuery server(host_.db());
    const auto inTransaction = [&] {
        return server.exec("select statement_timestamp() <> transaction_timestamp()") && server.next() &&
               server.value(0).toBool();
    };
    const auto cursors = [&] {
        return server.exec("select count(*) from pg_cursors") && server.next() ? server.value(0).toInt() : -1;
    };
    const QStringList series{"with recursive n(i) as (select 1 union all select i + 1 from n where i < 2500)",
                             "select i from n order by i"};
    Query few, many, more;
    few.setSql({"select k as i from t order by k"});
    many.setSql(series);
    more.setSql(series);
    const auto readToTheEnd = [](Query& q, int rows) {
        int expected = 1;
        for (; !q.eof(); q.next(), ++expected) ASSERT_EQ(q.value("i").toInt(), expected);
        EXPECT_EQ(expected, rows + 1);
    };
    for (Query* q : {&few, &many, &more}) {
        q->setUniDirectional(true);
        q->open();
    }
    readToTheEnd(few, 2);
    readToTheEnd(many, 2500);
    if (onServer()) {
        EXPECT_TRUE(inTransaction());  // the last one is still to be read
    }
    readToTheEnd(more, 2500);
    if (onServer()) {
        EXPECT_EQ(cursors(), 0);
        EXPECT_FALSE(inTransaction());
    }

    // Opened again, the first and the last closed before their end, the middle one read.
    for (Query* q : {&few, &many, &more}) {
        q->close();
        q->open();
    }
    more.close();
    readToTheEnd(many, 2500);
    if (onServer()) {
        EXPECT_TRUE(inTransaction());
    }
    few.close();
    if (onServer()) {
        EXPECT_EQ(cursors(), 0);
        EXPECT_FALSE(inTransaction());
    }
}

TEST_F(HostConnection, EmbeddedPragmasHoldWhileTheQueryIsOpenAndArePutBackAfter) {
    if (onServer()) GTEST_SKIP() << "pragmas are the embedded database's";
    database_.attach("host");
    const auto softHeapLimit = [&] {
        QSqlQuery q(host_.db());
        return q.exec("pragma soft_heap_limit") && q.next() ? q.value(0).toLongLong() : -1;
    };
    const qint64 before = softHeapLimit();
    Query q;
    q.setSql({"select k from t order by k"});
    q.setSqlitePragmas({{"soft_heap_limit", "1234567"}});
    q.setUniDirectional(true);
    q.open();
    EXPECT_EQ(softHeapLimit(), 1234567);
    q.next();
    EXPECT_EQ(q.value("k").toInt(), 2);
    q.close();
    EXPECT_EQ(softHeapLimit(), before);

    // A pragma the database refuses fails the query and leaves those set before it as they were.
    q.setSqlitePragmas({{"soft_heap_limit", "7654321"}, {"no_such_pragma(", "1"}});
    EXPECT_THROW(q.open(), platform::EDatabaseError);
    EXPECT_EQ(softHeapLimit(), before);
}

}  // namespace
