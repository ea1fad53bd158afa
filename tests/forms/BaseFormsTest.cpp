// The base form family driven as a user would: Enter and Escape, the context menu, the tool
// bar, the extension rule of the handlers and the title-click sort on a real grid and query.
#include "forms/C_Consult_Form5.h"
#include "tests/support/ModalDialogs.h"
#include "forms/NumEdit.h"
#include "platform/app/Application.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBGrid.h"
#include "tests/forms/PlantConnection.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using forms::TF_Consult_Form5;
using platform::widgets::DBGrid;

namespace {

// A consultation window as a descendant builds one: an edit, a numeric edit, a memo and a grid
// bound to a query; it records which of its handlers ran.
class AnimalsForm : public TF_Consult_Form5 {
public:
    // The widgets are created in the order Enter walks them: Qt's default tab order is the
    // creation order, and the tests expect number after edit and memo after number. log must
    // outlive the form, which still writes "destroy" to it when it goes.
    AnimalsForm(QWidget* owner, QStringList& log) : TF_Consult_Form5(owner), log_(log) {
        edit = new QLineEdit(this);
        number = new forms::TNumEdit(this);
        memo = new QPlainTextEdit(this);
        grid = new DBGrid(this);
        query = new platform::db::Query(this);
        grid->setQuery(query);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, number, memo, grid}) ClientLayout()->addWidget(w);
        // Wrapped in guarded so that an exception thrown by the sort ends in the application's
        // error handler, where the test of the rejected sort looks for it.
        connect(grid, &DBGrid::titleClicked, this,
                platform::guarded(this, [this](const QString& field) { CliqueTitulo(grid, field); }));
        number->OnExit = [this](QObject*) { log_ << "number exit"; };
    }
    void FormCreate(QObject* sender) override {
        TF_Consult_Form5::FormCreate(sender);
        log_ << "create";
    }
    void FormShow(QObject* sender) override {
        TF_Consult_Form5::FormShow(sender);
        log_ << "show";
    }
    void FormDestroy(QObject* sender) override {
        TF_Consult_Form5::FormDestroy(sender);
        log_ << "destroy";
    }
    // Logged before the base gets the key: it comes by reference, so the base can change it, and
    // the log keeps what was typed.
    void FormKeyPress(QObject* sender, QChar& key) override {
        log_ << QStringLiteral("key %1").arg(key.unicode());
        TF_Consult_Form5::FormKeyPress(sender, key);
    }

    QLineEdit* edit;
    forms::TNumEdit* number;
    QPlainTextEdit* memo;
    DBGrid* grid;
    platform::db::Query* query;

private:
    QStringList& log_;
};

class BaseFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Errors that reach the application are collected (a message box would wait for a user).
        platform::Application::instance().setOnException(
            [this](QObject*, const platform::Exception& e) { errors_ << e.message(); });
        form_ = new AnimalsForm(&owner_, log_);
        form_->query->setSql({"select codigo as CODIGO, nome as NOME, codigo * 2 as DOBRO from animal"});
        form_->grid->open();
        form_->show();
        ASSERT_TRUE(testsupport::activateAndWait(form_));
    }
    // The form goes while the collector is still installed, so errors raised as it is destroyed
    // count too. A test may have destroyed it already; form_ is then null and delete does nothing.
    // Whatever is left in errors_ fails the test, so one that expects an error must clear the
    // list.
    void TearDown() override {
        delete form_.data();
        platform::Application::instance().setOnException(nullptr);
        EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    }

    // Centre of a column title, in the header's coordinates.
    QPoint titlePoint(int column) const {
        // The middle of a section keeps the click away from the resize handles at its edges, and
        // the viewport position allows for sideways scrolling.
        QHeaderView* h = form_->grid->horizontalHeader();
        return {h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2};
    }
    void clickTitle(int column) {
        QTest::mouseClick(form_->grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, titlePoint(column));
    }

    // A statement as the sort writes it for this back end: the server reports the names of columns
    // it was not given in quotes in lower case, and the sort quotes the names as reported.
    std::string asReported(const QString& statement) const {
        if (!plant_.onServer()) return statement.toStdString();
        // The marker comment holds "ORDER BY " too, so the last occurrence is taken, which is the
        // clause itself. On the server ORDER BY "NOME" becomes ORDER BY "nome": the tail is
        // lowered whole and the two keywords are then put back.
        const qsizetype orderBy = statement.lastIndexOf(QStringLiteral("ORDER BY "));
        return (statement.left(orderBy) + statement.mid(orderBy).toLower().replace("order by", "ORDER BY")).toStdString();
    }

    // Declared first and so destroyed last, after owner_ and any form still under it.
    formstest::PlantConnection plant_{5};
    QWidget owner_;
    QStringList log_;
    QStringList errors_;
    QPointer<AnimalsForm> form_;
};

// --- Enter ----------------------------------------------------------------------------------

TEST_F(BaseFormTest, EnterInAnEditMovesToTheNextFieldWithoutTypingIt) {
    form_->edit->setFocus();
    QTest::keyClicks(form_->edit, "ab");
    QTest::keyClick(form_->edit, Qt::Key_Return);
    EXPECT_TRUE(form_->number->hasFocus());
    EXPECT_EQ(form_->edit->text().toStdString(), "ab");
    // The numeric edit never sees the Enter (it would refuse it); leaving it runs its exit.
    QTest::keyClick(form_->number, Qt::Key_Enter);
    EXPECT_TRUE(form_->memo->hasFocus());
    EXPECT_TRUE(log_.contains("number exit"));
}

TEST_F(BaseFormTest, EnterInAMemoMakesANewLine) {
    form_->memo->setFocus();
    QTest::keyClicks(form_->memo, "x");
    // The base's Enter rule leaves a multi-line field alone, so the focus stays and the key
    // reaches the memo.
    QTest::keyClick(form_->memo, Qt::Key_Return);
    QTest::keyClicks(form_->memo, "y");
    EXPECT_EQ(form_->memo->toPlainText().toStdString(), "x\ny");
    EXPECT_TRUE(form_->memo->hasFocus());
}

TEST_F(BaseFormTest, EnterInTheGridSelectsTheNextColumnWrappingToTheFirst) {
    form_->grid->setFocus();
    ASSERT_EQ(form_->grid->fieldCount(), 3);
    // From column 0, four presses over three columns go to 1, 2, back to 0, then 1; the row must
    // not move with the wrap.
    for (int expected : {1, 2, 0, 1}) {
        QTest::keyClick(form_->grid, Qt::Key_Return);
        EXPECT_EQ(form_->grid->selectedIndex(), expected);
    }
    EXPECT_TRUE(form_->grid->hasFocus());
    EXPECT_EQ(form_->grid->currentRow(), 0);
}

// --- Closing --------------------------------------------------------------------------------

struct CloseCase {
    const char* name;
    std::function<void(AnimalsForm*)> close;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }


class BaseFormClosing : public BaseFormTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(BaseFormClosing, ClosesTheWindow) {
    form_->edit->setFocus();
    GetParam().close(form_);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(form_->result(), QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BaseFormClosing,
    ::testing::Values(
        CloseCase{"EscapeInAnEdit", [](AnimalsForm* f) { QTest::keyClick(f->edit, Qt::Key_Escape); }},
        CloseCase{"EscapeInTheGrid",
                  [](AnimalsForm* f) {
                      f->grid->setFocus();
                      QTest::keyClick(f->grid, Qt::Key_Escape);
                  }},
        CloseCase{"ExitButton", [](AnimalsForm* f) { QTest::mouseClick(f->B_Sair, Qt::LeftButton); }},
        CloseCase{"AltSOfTheExitCaption",
                  [](AnimalsForm* f) {
                      QTest::keyClick(f->edit, Qt::Key_S, Qt::AltModifier);
                      // The button animates its click before it fires.
                      EXPECT_TRUE(QTest::qWaitFor([f] { return !f->isVisible(); }));
                  }},
        CloseCase{"ContextMenuItem",
                  [](AnimalsForm* f) {
                      // Opening the menu blocks inside sendEvent until it closes, so the step that
                      // picks the item is queued beforehand and runs from the menu's own event
                      // loop.
                      QTimer::singleShot(0, [f] {
                          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                          ASSERT_EQ(menu, f->PopupMenu3);
                          menu->setActiveAction(f->Sair1);
                          QTest::keyClick(menu, Qt::Key_Return);
                      });
                      QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(150, 120), f->mapToGlobal(QPoint(150, 120)));
                      QApplication::sendEvent(f, &click);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Look and handlers ----------------------------------------------------------------------

TEST_F(BaseFormTest, ConsultationToolBar) {
    const struct {
        QToolButton* button;
        const char* caption;
        const char* tip;  // shown hint; empty: none
        bool visible;
    } buttons[] = {
        {form_->B_Sair, "&Sair", "Fechar a janela", true},
        {form_->B_Localiza, "&Localizar", "", true},
        {form_->b_detalhe, "&Detalhes", "Exibir detalhes do item selecionado", true},
        {form_->b_imprime, "&Imprime", "Imprimir os dados da consulta", true},
        {form_->b_grafico, "&Gráfico", "Exibir o gráfico da consulta", false},
    };
    // -1 lets the first button stand at x = 0 and still pass the check that it lies further right.
    int left = -1;
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text().toStdString(), b.caption);
        EXPECT_EQ(b.button->toolTip().toStdString(), b.tip);
        EXPECT_EQ(b.button->isVisible(), b.visible) << b.caption;
        EXPECT_EQ(b.button->size(), QSize(65, 26));
        EXPECT_EQ(b.button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        // A hidden button has no place in the row, so it is left out of the order check once its
        // caption, hint and size have been compared.
        if (!b.visible) continue;
        EXPECT_GT(b.button->x(), left) << b.caption;  // in tool-bar order from the left
        left = b.button->x();
    }
    EXPECT_EQ(form_->B_Localiza->statusTip().toStdString(), "Localiza um registro");
    EXPECT_EQ(form_->windowTitle().toStdString(), "F_Consult_Form5");
    EXPECT_EQ(form_->Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(form_->Panel_ToolBar->height(), 37);
}

TEST_F(BaseFormTest, HandlersOfTheDescendantRunThroughTheBase) {
    EXPECT_EQ(log_, (QStringList{"create", "show"}));  // creation once, before the first showing
    form_->edit->setFocus();
    QTest::keyClicks(form_->edit, "a");
    QTest::keyClick(form_->edit, Qt::Key_Return);
    // mid(2) skips "create" and "show"; 97 is 'a' and 13 is the carriage return that Enter
    // delivers.
    EXPECT_EQ(log_.mid(2), (QStringList{"key 97", "key 13"}));
    EXPECT_TRUE(form_->number->hasFocus());  // the base's Enter rule ran after the descendant's code

    log_.clear();
    form_->deleteLater();
    // No event loop runs at this level, so the deferred delete has to be sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form_.isNull());
    // "destroy" comes from the descendant's override, which a call from the base class's
    // destructor could no longer reach. The number field still had the focus, and the exact list
    // shows that its exit does not run.
    EXPECT_EQ(log_, (QStringList{"destroy"}));
}

TEST_F(BaseFormTest, FindButtonTakesTheFocusAwaySoTheFieldsExitRuns) {
    form_->number->setFocus();
    // A tool button does not take the focus on a click by default, so the form has to move it away
    // itself or the field's exit would not run.
    QTest::mouseClick(form_->B_Localiza, Qt::LeftButton);
    EXPECT_FALSE(form_->number->hasFocus());
    EXPECT_EQ(log_.count("number exit"), 1);
}

TEST(BaseFormLevels, WindowSettingsOfEachLevel) {
    // The forms stand on the stack after their owner, so they are destroyed first and take
    // themselves off its child list; in the other order the owner would delete them as well.
    QWidget owner;
    forms::TF_Global_Form5 global(&owner);
    EXPECT_EQ(global.windowTitle().toStdString(), "<Inserir um Título>");
    EXPECT_EQ(global.size(), QSize(398, 210));
    EXPECT_EQ(global.minimumSize(), global.maximumSize());  // single-line border: fixed size
    EXPECT_TRUE(global.isWindow());
    EXPECT_EQ(global.parentWidget(), &owner);
    // The window is never shown, so its layout has placed nothing until it is activated by hand.
    global.layout()->activate();
    EXPECT_EQ(global.Panel_ToolBar->geometry(), QRect(0, 0, 398, 37));  // the strip across the top

    forms::TF_Single_Form5 single(&owner);
    EXPECT_EQ(single.objectName().toStdString(), "F_Single_Form5");
    EXPECT_EQ(single.B_Sair->toolTip().toStdString(), "Fechar a tela");
    EXPECT_NE(single.minimumSize(), single.maximumSize());  // sizeable
    EXPECT_TRUE(single.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(single.windowFlags() & Qt::WindowMaximizeButtonHint);

    TF_Consult_Form5 consult(&owner);
    EXPECT_TRUE(consult.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// --- Title-click sort -----------------------------------------------------------------------

struct SortCase {
    const char* name;
    QStringList sql;
    int firstTitle, secondTitle;  // columns clicked
    QStringList expected;         // the statement after both clicks
    int firstCodigo;              // CODIGO of the first row shown at the end
};
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }


class TitleClickSort : public BaseFormTest, public ::testing::WithParamInterface<SortCase> {};

// The second click works on the statement the first one already rewrote, so a sort must replace
// the former ORDER BY, not add to it. The first row then shows that the new statement was really
// run.
TEST_P(TitleClickSort, RewritesTheOrderByLinesAndReopens) {
    const SortCase& c = GetParam();
    form_->query->setSql(c.sql);
    form_->grid->open();
    clickTitle(c.firstTitle);
    clickTitle(c.secondTitle);
    EXPECT_EQ(form_->query->sql().join('\n').toStdString(), asReported(c.expected.join('\n')));
    ASSERT_TRUE(form_->grid->active());
    EXPECT_EQ(form_->grid->value("CODIGO").toInt(), c.firstCodigo);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

const QString kSelect = "select codigo as CODIGO, nome as NOME from animal";

// In the first case the click on column 0 appends both markers and ORDER BY "CODIGO"; the click on
// column 1 finds the marker and replaces the order with "NOME". In the third, the lines after the
// marker go, the comment included, and "where codigo > 1" makes 2 the first row. In the last, a
// marker on the first line is not taken as one, so the pair is appended; the second click then
// uses that pair instead of adding another.
INSTANTIATE_TEST_SUITE_P(
    Statements, TitleClickSort,
    ::testing::Values(
        SortCase{"WithoutMarkersTheyAreAppendedOnce",
                 {kSelect},
                 0,
                 1,
                 {kSelect, "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""},
                 5},
        SortCase{"SecondClickOnTheSameTitleGivesTheSameOrder",
                 {kSelect},
                 1,
                 1,
                 {kSelect, "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""},
                 5},
        SortCase{"LinesBeforeTheMarkerStayUntouched",
                 {kSelect, "/* Clausula WHERE */", "where codigo > 1", "/* Clausula ORDER BY */",
                  "order by nome", "-- what followed the marker goes too"},
                 1,
                 0,
                 {kSelect, "/* Clausula WHERE */", "where codigo > 1", "/* Clausula ORDER BY */",
                  "ORDER BY \"CODIGO\""},
                 2},
        SortCase{"MarkerOnTheFirstLineCountsAsNone",
                 {"/* Clausula ORDER BY */ " + kSelect},
                 1,
                 0,
                 {"/* Clausula ORDER BY */ " + kSelect, "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                  "ORDER BY \"CODIGO\""},
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The SQLite driver drops quotes from the names it reports, so the grid is called as it would be
// for an Oracle column named A"B.
TEST_F(BaseFormTest, QuotesInsideTheFieldNameAreDoubled) {
    // In SQL "A""B" names the column A"B, since a single quote mark of that kind would end the
    // name early; the sort has to write it the same way.
    form_->query->setSql({"select codigo as CODIGO, nome as \"A\"\"B\" from animal"});
    form_->grid->open();
    form_->CliqueTitulo(form_->grid, "A\"B");
    EXPECT_EQ(form_->query->sql().last().toStdString(), "ORDER BY \"A\"\"B\"");
    EXPECT_EQ(form_->grid->value("CODIGO").toInt(), 5);
}

// The statement that runs is the back end's counterpart: its ORDER BY is rewritten as well.
TEST_F(BaseFormTest, TitleClickRewritesTheBackEndsCounterpartToo) {
    // No value is bound to :oracle_only, so the rows the test reads must come from the counterpart
    // statement.
    const QStringList oracleOnly = {"select codigo as CODIGO, nome as NOME from animal where :oracle_only = 1"};
    // setSql takes the SQLite counterpart second and the PostgreSQL one third, so each branch
    // fills just the one for the back end in use.
    if (plant_.onServer())
        form_->query->setSql(oracleOnly, {}, {kSelect});
    else
        form_->query->setSql(oracleOnly, {kSelect});
    form_->grid->open();
    clickTitle(1);
    const QStringList& counterpart = plant_.onServer() ? form_->query->postgresSql() : form_->query->sqliteSql();
    EXPECT_EQ(counterpart.last().toStdString(), asReported("ORDER BY \"NOME\""));
    EXPECT_EQ(form_->query->sql().last().toStdString(), asReported("ORDER BY \"NOME\""));
    EXPECT_EQ(form_->grid->value("CODIGO").toInt(), 5);
}

TEST_F(BaseFormTest, RejectedSortReachesTheErrorHandlerWithTheCursorRestored) {
    // The query opens as it stands; an ORDER BY appended after LIMIT is a syntax error, so the
    // failure comes from the reopening after the click.
    form_->query->setSql({kSelect + " limit 3"});  // nothing may follow a LIMIT
    form_->grid->open();
    clickTitle(0);
    EXPECT_EQ(errors_.size(), 1);
    // overrideCursor() is null only when every override has been taken back, so a cursor set for
    // the sort must be restored on the failing path too.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    errors_.clear();
}

}  // namespace
