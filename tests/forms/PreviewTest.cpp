// The preview window on a six-page report, driven with real keys and clicks: opening, paging
// keys and buttons, go to page, zoom list, printing and the three ways of closing.
#include "forms/NumEdit.h"
#include "forms/ReportViewer.h"
#include "forms/U_Preview.h"
#include "platform/app/Application.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "tests/forms/PlantConnection.h"
#include "tests/support/ModalDialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using forms::ReportViewer;
using forms::TF_Preview;

namespace {

// The tests below hard-code the six pages this gives (the last page, "Página 1 de 6", 99 going to
// 6), so a change to the row count or to the band heights in SetUp must be carried into them.
constexpr int kRows = 36;  // 6 rows of 40 mm a page under a 10 mm header: 6 pages

class PreviewTest : public ::testing::Test {
protected:
    // Prepares everything but shows nothing: the report is connected to the query and the window
    // exists, yet the report first runs when a test gives the page box the focus.
    void SetUp() override {
        // Exceptions that reach the application handler are collected instead of shown, so
        // TearDown can fail a test that caused one it did not expect.
        platform::Application::instance().setOnException(
            [this](QObject*, const platform::Exception& e) { errors_ << e.message(); });
        query_.setSql({"select codigo as CODIGO, nome as NOME from animal order by codigo"});
        report_.setDataPipeline(&query_);
        report_.pageHeader().height = 10;
        report_.pageHeader().elements.push_back(
            platform::report::pageNumber(QRectF(10, 2, 30, 6), platform::report::arial(10)));
        report_.detail().height = 40;
        report_.detail().elements.push_back(
            platform::report::field("NOME", QRectF(10, 5, 80, 8), platform::report::arial(12)));
        // Counts how often the report is generated; tests compare it with 1 to prove that opening
        // or refocusing does not run it again.
        report_.beforePrint = [this] { ++runs_; };
        preview_ = new TF_Preview(&owner_);
    }
    void TearDown() override {
        // The window goes first, while the report, the query and the database it works on still
        // exist. Deleting a null pointer does nothing, so a window that is already gone is no
        // problem here.
        delete preview_.data();
        // The handler captured this fixture, so it must be removed before the fixture is
        // destroyed.
        platform::Application::instance().setOnException(nullptr);
        // A test that provokes an error on purpose has to clear errors_ itself, or it fails here.
        EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    }

    // Shows the window as Execute does, without its modal loop, and waits for the page box.
    void showReport() {
        // The report must be attached before the window is shown, because the focus that the page
        // box receives on activation is what starts the run.
        preview_->ppViewer1->SetReport(&report_);
        preview_->show();
        ASSERT_TRUE(testsupport::activateAndWait(preview_));
        ASSERT_TRUE(box()->hasFocus());
    }
    forms::TNumEdit* box() const { return preview_->NumEdit1; }
    ReportViewer* viewer() const { return preview_->ppViewer1; }
    QScrollBar* vertical() const { return viewer()->verticalScrollBar(); }
    void typeInBox(const QString& keys) {
        // The old text is selected so that the keys replace it; otherwise typing 4 into a box
        // showing 1 would give a two-digit number.
        box()->selectAll();
        QTest::keyClicks(box(), keys);
    }

    // Declared first, so the tables are created before the query is constructed and outlive it, as
    // members are destroyed in reverse order.
    formstest::PlantConnection plant_{kRows};
    platform::db::Query query_;
    // Holds a pointer to query_ and therefore stands after it.
    platform::report::Report report_;
    int runs_ = 0;
    QWidget owner_;
    QStringList errors_;
    // Clears itself when the window is deleted, including deletion through its parent owner_.
    QPointer<TF_Preview> preview_;
};

// --- Opening and closing --------------------------------------------------------------------

struct PreviewCloseCase {
    // Serves as the suffix of the generated test name too, so it must be unique and limited to
    // letters, digits and underscores.
    const char* name;
    std::function<void(TF_Preview*)> close;
};

// GoogleTest finds this overload through the argument's type and prints the case name on failure
// instead of the raw bytes of the struct.
void PrintTo(const PreviewCloseCase& c, std::ostream* os) { *os << c.name; }

class PreviewClosing : public PreviewTest, public ::testing::WithParamInterface<PreviewCloseCase> {};

TEST_P(PreviewClosing, ExecuteOpensAtPageWidthOnPageOneAndReturnsWhenClosed) {
    bool checked = false;
    // Execute blocks until the window closes, so the checks are queued beforehand and run from
    // inside its event loop.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview_));
        EXPECT_TRUE(preview_->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview_->windowTitle().toStdString(), "Visualização");
        EXPECT_EQ(preview_->AdrockComboBox1->currentText().toStdString(), "Largura da Página");
        EXPECT_EQ(viewer()->ZoomSetting(), ReportViewer::Zoom::PageWidth);
        EXPECT_TRUE(box()->hasFocus());
        EXPECT_EQ(box()->text().toStdString(), "1");
        EXPECT_EQ(viewer()->PageCount(), 6);
        EXPECT_EQ(viewer()->AbsolutePageNo(), 1);
        EXPECT_EQ(preview_->L_Status->text().toStdString(), "Página 1 de 6");
        // Set before closing, since closing lets Execute return; the check after Execute then
        // proves that the steps in the timer really ran.
        checked = true;
        GetParam().close(preview_);
    });
    preview_->Execute(&report_);  // returns only when the window closed
    EXPECT_TRUE(checked);
    EXPECT_FALSE(preview_->isVisible());
    // Opening and focusing the box together caused a single run.
    EXPECT_EQ(runs_, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PreviewClosing,
    ::testing::Values(
        PreviewCloseCase{"Escape", [](TF_Preview* p) { QTest::keyClick(p->NumEdit1, Qt::Key_Escape); }},
        PreviewCloseCase{"ExitButton", [](TF_Preview* p) { QTest::mouseClick(p->B_Sair, Qt::LeftButton); }},
        PreviewCloseCase{"ContextMenuItem",
                  [](TF_Preview* p) {
                      // The choice is queued before the event below is sent, so that it runs from
                      // the event loop while the menu is open.
                      QTimer::singleShot(0, [p] {
                          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                          ASSERT_EQ(menu, p->PopupMenu1);
                          // Return triggers the menu's active entry, so the exit entry is made
                          // active first.
                          menu->setActiveAction(p->Sair1);
                          QTest::keyClick(menu, Qt::Key_Return);
                      });
                      const QPoint at = p->ppViewer1->geometry().center();
                      QContextMenuEvent click(QContextMenuEvent::Mouse, at, p->mapToGlobal(at));
                      QApplication::sendEvent(p, &click);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The window is never shown here: the constructor alone must have filled the menu and the zoom
// list. The order of the nine zoom texts matters, because the zoom test further down addresses
// them by index.
TEST_F(PreviewTest, ContextMenuItemsAndShortcuts) {
    QStringList items;
    for (QAction* a : preview_->PopupMenu1->actions())
        items << (a->isSeparator() ? "-" : a->text() + " " + a->shortcut().toString());
    EXPECT_EQ(items.join('|').toStdString(), "Imprime Ctrl+P|-|Ir para página ... Ctrl+G|Zoom Ctrl+Z|-|Sair Esc");
    QStringList zooms;
    for (int i = 0; i < preview_->AdrockComboBox1->count(); ++i) zooms << preview_->AdrockComboBox1->itemText(i);
    EXPECT_EQ(zooms.join('|').toStdString(),
              "Largura da Página|Página Inteira|Tamanho Normal|10%|25%|50%|75%|100%|150%");
}

// --- Running the report ---------------------------------------------------------------------

TEST_F(PreviewTest, ReportRunsOnceOnTheFirstFocusOfThePageBox) {
    // Constructing the window has not run the report, and the status label still holds its
    // placeholder.
    EXPECT_EQ(runs_, 0);
    EXPECT_EQ(preview_->L_Status->text().toStdString(), "...");
    showReport();
    EXPECT_EQ(runs_, 1);
    // The box loses the focus and gets it back; a run tied to every focus rather than the first
    // would raise the counter to 2.
    QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);  // to the zoom list and back
    ASSERT_TRUE(preview_->AdrockComboBox1->hasFocus());
    QTest::keyClick(preview_->AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(box()->hasFocus());
    EXPECT_EQ(runs_, 1);
}

// --- Paging keys in the page box ------------------------------------------------------------

enum Position { Top, Middle, Bottom };

// One row of the key table: the page and scroll position to start from, the key to press, and the
// page and scroll position that must follow.
struct KeyCase {
    const char* name;
    int page;
    Position at;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int expectedPage;
    Position expectedAt;
    // Signed: 10 means ten increments further down and -10 ten further up. Rows that expect Top or
    // Bottom ignore it.
    int steps;  // with Middle: scroll-bar increments from the middle
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class PreviewPagingKeys : public PreviewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PreviewPagingKeys, PageAndScrollAsTheTableSays) {
    const KeyCase& c = GetParam();
    showReport();
    // The window opens at page width, so the zoom is raised first; the scroll range depends on it
    // and is read only afterwards.
    viewer()->SetZoomPercentage(150);
    viewer()->GotoPage(c.page);
    // Ensures that ten increments from the middle are not cut off at either end. With an increment
    // of 20 the maximum is at least 401, the middle 200, and ten steps reach 400 or 0, both inside
    // the range.
    ASSERT_GT(vertical()->maximum(), 20 * vertical()->singleStep());  // the page is much taller than the window
    const int middle = vertical()->maximum() / 2;
    // Set after GotoPage so that the page change cannot disturb the starting position.
    vertical()->setValue(c.at == Top ? 0 : c.at == Bottom ? vertical()->maximum() : middle);
    QTest::keyClick(box(), c.key, c.modifiers);
    EXPECT_EQ(viewer()->AbsolutePageNo(), c.expectedPage);
    EXPECT_EQ(box()->text().toStdString(), std::to_string(c.expectedPage));
    // The maximum is read again after the key, for the page now shown, while the middle is the
    // value from before it. Ctrl+End from page 2 must therefore show page 6 at an unchanged scroll
    // position.
    const int expected = c.expectedAt == Top      ? 0
                         : c.expectedAt == Bottom ? vertical()->maximum()
                                                  : middle + c.steps * vertical()->singleStep();
    EXPECT_EQ(vertical()->value(), expected);
}

// Page Down and Page Up change the page only from the matching edge and land where reading goes
// on; the starting pages 3 and 4 have neighbours on both sides. Ctrl+Home and Ctrl+End keep the
// scroll position, and adding Shift turns Ctrl+Home back into plain scrolling.
const KeyCase kKeyCases[] = {
    {"PageDownAtTheBottomShowsTheNextPageAtItsTop", 3, Bottom, Qt::Key_PageDown, {}, 4, Top, 0},
    {"PageUpAtTheTopShowsThePreviousPageAtItsBottom", 4, Top, Qt::Key_PageUp, {}, 3, Bottom, 0},
    {"PageDownElsewhereScrollsTenIncrements", 3, Middle, Qt::Key_PageDown, {}, 3, Middle, 10},
    {"PageUpElsewhereScrollsTenIncrements", 3, Middle, Qt::Key_PageUp, {}, 3, Middle, -10},
    {"CtrlEndJumpsToTheLastPage", 2, Middle, Qt::Key_End, Qt::ControlModifier, 6, Middle, 0},
    {"EndScrollsToTheBottom", 2, Middle, Qt::Key_End, {}, 2, Bottom, 0},
    {"CtrlHomeJumpsToTheFirstPage", 5, Middle, Qt::Key_Home, Qt::ControlModifier, 1, Middle, 0},
    {"HomeScrollsToTheTop", 5, Middle, Qt::Key_Home, {}, 5, Top, 0},
    {"CtrlShiftHomeOnlyScrolls", 5, Middle, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 5, Top, 0},
    {"DownScrollsOneIncrement", 2, Middle, Qt::Key_Down, {}, 2, Middle, 1},
    {"UpScrollsOneIncrement", 2, Middle, Qt::Key_Up, {}, 2, Middle, -1},
};

INSTANTIATE_TEST_SUITE_P(Keys, PreviewPagingKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewTest, LeftAndRightScrollSideways) {
    showReport();
    viewer()->SetZoomPercentage(150);
    QScrollBar* h = viewer()->horizontalScrollBar();
    // Leaves room for at least one whole increment on each side of the middle, so neither arrow is
    // stopped by the end of the bar.
    ASSERT_GT(h->maximum(), 2 * h->singleStep());
    h->setValue(h->maximum() / 2);
    const int middle = h->value();
    QTest::keyClick(box(), Qt::Key_Right);
    EXPECT_EQ(h->value(), middle + h->singleStep());
    // Two steps left after one step right end one increment below the start, which shows that Left
    // does more than undo Right.
    QTest::keyClick(box(), Qt::Key_Left);
    QTest::keyClick(box(), Qt::Key_Left);
    EXPECT_EQ(h->value(), middle - h->singleStep());
}

// --- Go to page and paging buttons ------------------------------------------------------------

TEST_F(PreviewTest, TypedPageShowsOnEnterOrWhenLeavingTheBox) {
    showReport();
    typeInBox("4");
    // Enter commits the number and keeps the focus, whereas Tab below commits it by leaving the
    // box.
    QTest::keyClick(box(), Qt::Key_Return);
    EXPECT_EQ(viewer()->AbsolutePageNo(), 4);
    EXPECT_TRUE(box()->hasFocus());
    EXPECT_EQ(preview_->L_Status->text().toStdString(), "Página 4 de 6");

    typeInBox("2");
    QTest::keyClick(box(), Qt::Key_Tab);  // to the zoom list
    EXPECT_EQ(viewer()->AbsolutePageNo(), 2);
    EXPECT_EQ(box()->FormattedText().toStdString(), "2");
}

TEST_F(PreviewTest, PagesOutsideTheReportShowTheNearestPage) {
    showReport();
    // The cases run in sequence on one window: 99 goes to 6, 0 from there to 1, -3 stays on 1, and
    // 5 shows that a valid number still passes unchanged after the corrected ones.
    const struct {
        const char* typed;
        int page;
    } cases[] = {{"99", 6}, {"0", 1}, {"-3", 1}, {"5", 5}};
    for (const auto& c : cases) {
        typeInBox(c.typed);
        QTest::keyClick(box(), Qt::Key_Return);
        EXPECT_EQ(viewer()->AbsolutePageNo(), c.page) << c.typed;
        // The box is rewritten with the page really shown; the typed 99 must not remain in it.
        EXPECT_EQ(box()->text().toStdString(), std::to_string(c.page)) << c.typed;
    }
}

TEST_F(PreviewTest, PageBeyondTheIntegerRangeIsAConversionErrorAndTheWindowStays) {
    showReport();
    // A page other than the first, so that an error falling back to page 1 would be noticed at the
    // end.
    viewer()->GotoPage(3);
    // The box does not scroll, so a clerk types no more digits than it shows; a program may
    // still set such a text.
    typeInBox("99999999999");
    EXPECT_LT(box()->text().size(), 11);
    // Set directly, past the limit on typing: the eleven digits exceed 2147483647, the largest
    // 32-bit integer.
    box()->setText("99999999999");
    QTest::keyClick(box(), Qt::Key_Return);
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_EQ(errors_[0].toStdString(), "'99999999999' não é um valor inteiro válido");
    // The expected error is removed, since TearDown fails on anything left in the list.
    errors_.clear();
    EXPECT_TRUE(preview_->isVisible());
    EXPECT_EQ(viewer()->AbsolutePageNo(), 3);
}

TEST_F(PreviewTest, PagingButtonsMoveAndUpdateTheBox) {
    showReport();
    // Each click starts from the page the previous one left, so the order counts: 1 to 2, 3, back
    // to 2, then 6. The second click on SpeedButton5 at page 6 and the last one on SpeedButton4 at
    // page 1 check that paging stops at both ends.
    const struct {
        QToolButton* button;
        int page;
    } clicks[] = {{preview_->SpeedButton5, 2}, {preview_->SpeedButton5, 3}, {preview_->SpeedButton4, 2},
                  {preview_->SpeedButton6, 6}, {preview_->SpeedButton5, 6}, {preview_->SpeedButton3, 1},
                  {preview_->SpeedButton4, 1}};
    for (const auto& c : clicks) {
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(viewer()->AbsolutePageNo(), c.page) << c.button->toolTip().toStdString();
        EXPECT_EQ(box()->text().toStdString(), std::to_string(c.page));
    }
    EXPECT_TRUE(box()->hasFocus());  // the paging buttons never take the focus
}

// --- Zoom -----------------------------------------------------------------------------------

TEST_F(PreviewTest, ZoomListSetsTheViewerAndReturnsToThePageBox) {
    showReport();
    // In the order of the list's items. The third item, "Tamanho Normal", gives the same result as
    // the "100%" item further down.
    const struct {
        ReportViewer::Zoom setting;
        int percent;  // with Percentage
    } expected[] = {
        {ReportViewer::Zoom::PageWidth, 0},   {ReportViewer::Zoom::WholePage, 0},   {ReportViewer::Zoom::Percentage, 100},
        {ReportViewer::Zoom::Percentage, 10}, {ReportViewer::Zoom::Percentage, 25}, {ReportViewer::Zoom::Percentage, 50},
        {ReportViewer::Zoom::Percentage, 75}, {ReportViewer::Zoom::Percentage, 100}, {ReportViewer::Zoom::Percentage, 150},
    };
    QComboBox* list = preview_->AdrockComboBox1;
    for (int item = 0; item < 9; ++item) {
        // Ctrl+Z goes to the list; the arrow key then chooses the item.
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(list->hasFocus());
        // Puts the list one item away, so that a single arrow key lands on the wanted one: item 4
        // is reached from 3 with Down, item 0 from 1 with Up. The key is needed because
        // setCurrentIndex does not emit the activated signal that a user's choice does.
        list->setCurrentIndex(item == 0 ? 1 : item - 1);
        QTest::keyClick(list, item == 0 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(list->currentIndex(), item);
        EXPECT_EQ(viewer()->ZoomSetting(), expected[item].setting) << item;
        if (expected[item].setting == ReportViewer::Zoom::Percentage) {
            EXPECT_EQ(viewer()->ZoomPercentage(), expected[item].percent) << item;
            // Resolution in dots per inch divided by 25.4 gives pixels per millimetre, scaled by
            // the percentage: 150% at 96 dpi is 1.5 * 96 / 25.4, about 5.67.
            EXPECT_DOUBLE_EQ(viewer()->PixelsPerMm(), expected[item].percent / 100.0 * viewer()->logicalDpiX() / 25.4);
        }
        EXPECT_TRUE(box()->hasFocus()) << item;
    }
}

// With the zoom list open, Enter takes the item and Escape drops the list: the window stays.
TEST_F(PreviewTest, EnterAndEscapeInTheOpenZoomListLeaveTheWindowOpen) {
    showReport();
    QComboBox* list = preview_->AdrockComboBox1;
    // Escape comes first and must leave the selection at item 0, so Return in the second round
    // moves it to item 1, the whole page, which the check after the loop relies on.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        QTest::keyClick(box(), Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(list->hasFocus());
        const int before = list->currentIndex();
        // Alt+Down opens the drop-down list instead of changing the item.
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        // Sent to the popup's view, where it moves only the highlight; the following key decides
        // whether the highlighted item is taken.
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), key);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << key;
        EXPECT_TRUE(preview_->isVisible()) << key;
        EXPECT_EQ(list->currentIndex(), key == Qt::Key_Return ? before + 1 : before) << key;
    }
    EXPECT_EQ(viewer()->ZoomSetting(), ReportViewer::Zoom::WholePage);
}

TEST_F(PreviewTest, PageWidthAndWholePageFitTheWindow) {
    showReport();
    const QSize room = viewer()->viewport()->size();
    // An A4 page is 210 mm wide. Together with the next check this pins the zoom from both sides:
    // in a viewport 1000 pixels wide the sum must be above 998 and at most 1000.
    EXPECT_LE(210 * viewer()->PixelsPerMm() + 60, room.width());
    EXPECT_GT(210 * viewer()->PixelsPerMm() + 60, room.width() - 2);
    viewer()->SetZoomSetting(ReportViewer::Zoom::WholePage);
    // Lets pending layout and scroll-bar updates happen before the range is read.
    QApplication::processEvents();
    // A maximum of zero means there is nothing left to scroll, so the full height of 297 mm is in
    // view.
    EXPECT_EQ(vertical()->maximum(), 0);
    EXPECT_LE(297 * viewer()->PixelsPerMm() + 60, viewer()->viewport()->height() + 1);
}

// --- Printing -------------------------------------------------------------------------------

TEST_F(PreviewTest, CtrlPAndThePrintButtonPrintThroughThePrintDialog) {
    // Chosen beforehand so that the loop can tell whether printing through the dialog leaves the
    // caller's device type as it was.
    report_.setDeviceType("PDFFile");
    showReport();
    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(box(), Qt::Key_P, Qt::ControlModifier); },
        [&] { QTest::mouseClick(preview_->B_Imprime, Qt::LeftButton); },
    };
    for (const auto& way : ways) {
        // Reset for each way, so the second one cannot pass on the dialog opened by the first.
        bool printDialog = false;
        testsupport::answerModals(way, [&](QWidget* dialog) {
            printDialog = qobject_cast<QPrintDialog*>(dialog) != nullptr;
            // The dialog is cancelled, so the check covers the device type after a cancelled
            // print.
            static_cast<QDialog*>(dialog)->reject();
        });
        EXPECT_TRUE(printDialog);
        EXPECT_EQ(report_.deviceType().toStdString(), "PDFFile");  // the caller's device is kept
    }
    EXPECT_TRUE(preview_->isVisible());
}

}  // namespace
