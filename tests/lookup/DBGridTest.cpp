/*
 * Exercises DBGrid on the small tables that HostDatabase creates: titles and field lookup, empty
 * and null values, fetching on demand, reopening, failures and the signals raised by mouse and
 * keyboard. The fixture ties one query to one grid, and the tests mostly swap the statement
 * through openOn and then read the result back through the grid. The same tests run on the
 * embedded database and on the server; onServer() selects the expectation where name folding or
 * cursors make the two differ.
 */
#include "platform/app/Exceptions.h"
#include "platform/widgets/DBGrid.h"
#include "tests/lookup/HostDatabase.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest/QTest>

using platform::widgets::DBGrid;

namespace {

class DBGridTest : public lookuptest::HostDatabase {
protected:
    // The base set-up comes first because it opens the connection and creates the tables. The
    // fixed size bounds how many rows can be visible, which matters to the test on fetching.
    void SetUp() override {
        HostDatabase::SetUp();
        grid_.setQuery(&query_);
        grid_.resize(400, 300);
    }
    // Reopens without closing first, so a second call in a test also covers what the grid carries
    // over from the previous result.
    void openOn(const QString& sql) {
        query_.setSql({sql});
        grid_.open();
    }
    // Centre of a column title, in the header's coordinates.
    QPoint titlePoint(int column) {
        QHeaderView* h = grid_.horizontalHeader();
        return {h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2};
    }
    // pg_cursors lists only the cursors of the session that asks, so the count must run on the
    // "host" connection itself. A failed query gives -1, which matches no expected count.
    static int openCursors() {
        QSqlQuery q(QSqlDatabase::database("host", false));
        return q.exec("select count(*) from pg_cursors") && q.next() ? q.value(0).toInt() : -1;
    }
    // Declared before the grid so that it is destroyed after it; the grid is given a pointer to
    // this query.
    platform::db::Query query_;
    DBGrid grid_;
};

TEST_F(DBGridTest, ShowsFieldsTitlesAndStartsOnTheFirstRow) {
    // Set before opening and in capitals, yet it must also reach the field the server reports as
    // "razao".
    grid_.setDisplayLabel("RAZAO", "Razão Social");
    openOn("select codigo, razao as RAZAO, cidade, cidade as \"Município\", cidade as \"UF_2\" from empresa"
           " order by codigo");
    ASSERT_EQ(grid_.fieldCount(), 5);
    // The server folds unquoted names to lower case; the title shows them in capitals, as the
    // plant's Oracle database names them. The embedded database keeps names as written.
    EXPECT_EQ(grid_.fieldName(1).toStdString(), onServer() ? "razao" : "RAZAO");
    // Fields are found whatever the case of the name: "Cidade" finds "cidade".
    EXPECT_EQ(grid_.fieldIndex("Cidade"), 2);
    auto title = [&](int column) { return grid_.model()->headerData(column, Qt::Horizontal).toString().toStdString(); };
    EXPECT_EQ(title(1), "Razão Social");
    EXPECT_EQ(title(2), onServer() ? "CIDADE" : "cidade");
    EXPECT_EQ(title(3), "Município");
    EXPECT_EQ(title(4), "UF_2");
    EXPECT_EQ(grid_.currentRow(), 0);
    EXPECT_EQ(grid_.value(0).toInt(), 1);
    EXPECT_EQ(grid_.value("razao").toString().toStdString(), "Frigorifico Boi Bravo");
    EXPECT_FALSE(grid_.isEmpty());
}

TEST_F(DBGridTest, NullValuesAndEmptyResults) {
    openOn("select codigo, cidade from empresa where codigo = 10");
    EXPECT_TRUE(grid_.value("cidade").isNull());
    openOn("select codigo from empresa where codigo < 0");
    EXPECT_TRUE(grid_.isEmpty());
    EXPECT_EQ(grid_.currentRow(), -1);
    // Field 0 exists but has no row to read, so the value is null; field 1 does not exist in this
    // result, so asking for it raises.
    EXPECT_TRUE(grid_.value(0).isNull());
    EXPECT_THROW(grid_.value(1), platform::EDatabaseError);
    EXPECT_THROW(grid_.value("nada"), platform::EDatabaseError);
    EXPECT_EQ(grid_.countRows(2), 0);
}

TEST_F(DBGridTest, FetchesOnlyTheRowsItNeeds) {
    makeNumbers(20000);
    openOn("select n, texto from numeros");
    grid_.show();
    QApplication::processEvents();
    EXPECT_LT(grid_.model()->rowCount(), 1000);
    // The argument is a ceiling: counting stops at 2 although the table has 20000 rows.
    EXPECT_EQ(grid_.countRows(2), 2);
    EXPECT_LT(grid_.model()->rowCount(), 1000);
    // Reaching 700 needs further fetching, but the model must still stay under 1000 rows.
    EXPECT_EQ(grid_.countRows(700), 700);
    EXPECT_LT(grid_.model()->rowCount(), 1000);
    // On the server the rows wait in a cursor, which closes with the grid or once read to the end.
    if (!onServer()) return;
    EXPECT_EQ(openCursors(), 1);
    grid_.close();
    EXPECT_EQ(openCursors(), 0);
    // Only 300 rows answer a request for 1000, so counting reaches the end and the cursor closes
    // without a call to close().
    openOn("select n from numeros where n <= 300");
    EXPECT_EQ(grid_.countRows(1000), 300);
    EXPECT_EQ(openCursors(), 0);
}

TEST_F(DBGridTest, RowsLostWithTheirTransactionAreReportedNotCut) {
    if (!onServer()) GTEST_SKIP() << "the embedded database's grid reads its rows without a cursor";
    makeNumbers(2000);
    exec("begin");
    openOn("select n from numeros");
    exec("rollback");  // the cursor goes with the transaction that made it
    // Returning the rows fetched so far would pass for a complete, shorter result, so the loss has
    // to raise.
    EXPECT_THROW(grid_.countRows(1000), platform::EDatabaseError);
    grid_.close();
    openOn("select n from numeros");  // outside a transaction the rows outlive the next ones
    exec("begin");
    exec("rollback");
    EXPECT_EQ(grid_.countRows(1000), 1000);
}

// The selection follows the field's name first, then its position, then the last field. Here
// cidade moves from 2 to 0, codigo takes over at 0 once cidade is gone, and position 2 becomes 1
// when two fields remain.
TEST_F(DBGridTest, ReopenKeepsTheSelectedFieldWhenTheResultStillHasIt) {
    openOn("select codigo, razao, cidade from empresa");
    grid_.setSelectedIndex(2);
    openOn("select cidade, codigo from empresa");  // the field moved
    EXPECT_EQ(grid_.selectedIndex(), 0);
    openOn("select codigo, razao, uf from (select e.*, 'MT' as uf from empresa e) as com_uf");  // gone: same position
    EXPECT_EQ(grid_.selectedIndex(), 0);
    grid_.setSelectedIndex(2);
    openOn("select codigo, razao from empresa");  // position past the end: last field
    EXPECT_EQ(grid_.selectedIndex(), 1);
}

TEST_F(DBGridTest, RejectedStatementRaisesAndLeavesTheGridClosed) {
    // A successful open comes first, so the test shows that the failed one also discards the
    // earlier result.
    openOn("select codigo from empresa");
    query_.setSql({"select nada from empresa"});
    EXPECT_THROW(grid_.open(), platform::EDatabaseError);
    EXPECT_FALSE(grid_.active());
    EXPECT_EQ(grid_.fieldCount(), 0);
    EXPECT_THROW(grid_.value(0), platform::EDatabaseError);
}

TEST_F(DBGridTest, TitleClickEnterAndDoubleClickSignals) {
    openOn("select codigo, razao from empresa");
    grid_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid_));
    QSignalSpy titles(&grid_, &DBGrid::titleClicked);
    QSignalSpy enters(&grid_, &DBGrid::enterPressed);
    QSignalSpy doubles(&grid_, &DBGrid::recordDoubleClicked);
    // Mouse events go to the header's viewport, the widget that receives them in a Qt scroll area.
    QTest::mouseClick(grid_.horizontalHeader()->viewport(), Qt::LeftButton, {}, titlePoint(1));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles[0][0].toString().toStdString(), "razao");
    grid_.setFocus();
    QTest::keyClick(&grid_, Qt::Key_Return);
    EXPECT_EQ(enters.count(), 1);
    const QRect cell = grid_.visualRect(grid_.model()->index(1, 0));
    QTest::mouseDClick(grid_.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubles.count(), 1);
    // The double click also moves the current row from 0 to 1, so the values read afterwards
    // belong to the clicked record, codigo 2.
    EXPECT_EQ(grid_.currentRow(), 1);
    EXPECT_EQ(grid_.value(0).toInt(), 2);
}

}  // namespace
