// The numeric edit under Brazilian settings (decimal comma, thousands full stop), driven with
// real keys and mouse clicks.
#include "forms/NumEdit.h"
#include "tests/support/ModalDialogs.h"
#include "tests/forms/BrazilianLocale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using forms::TNumEdit;

namespace {

// A window with the numeric edit and a plain edit after it, focus in the numeric edit.
class NumEditTest : public formstest::BrazilianLocale {
protected:
    void SetUp() override {
        // This override hides the base version, which must be called first: the edit below is then
        // created with the comma already in force. The base TearDown still runs and restores the C
        // locale.
        BrazilianLocale::SetUp();
        auto* row = new QHBoxLayout(&window_);
        edit_ = new TNumEdit(&window_);
        edit_->setObjectName("NumEdit1");
        // Created after the numeric edit, and Qt's default tab order follows creation: Tab leads
        // from edit_ to next_, and Shift+Tab leads back.
        next_ = new QLineEdit(&window_);
        row->addWidget(edit_);
        row->addWidget(next_);
        window_.show();
        // A widget reports focus only while its window is active, so activation has to come before
        // setFocus.
        ASSERT_TRUE(testsupport::activateAndWait(&window_));
        edit_->setFocus();
        ASSERT_TRUE(edit_->hasFocus());
    }
    // Types `keys` as a user would: "\b" is Backspace, "\r" is Enter, the rest are characters.
    void type(const QString& keys) {
        for (QChar c : keys) {
            if (c == u'\b')
                QTest::keyClick(edit_, Qt::Key_Backspace);
            else if (c == u'\r')
                QTest::keyClick(edit_, Qt::Key_Return);
            else
                QTest::keyClick(edit_, c.toLatin1());
        }
    }
    std::string text() const { return edit_->text().toStdString(); }

    // Parent of both edits, which it deletes; the two pointers below own nothing.
    QWidget window_;
    TNumEdit* edit_ = nullptr;
    QLineEdit* next_ = nullptr;
};

// --- Typing -------------------------------------------------------------------------------

struct TypingCase {
    const char* name;
    int decimals;
    const char* start;   // text when typing starts
    int caret;           // caret position; -1: all text selected
    const char* keys;
    const char* expected;
    int expectedCaret;   // -1: not checked
    // Defaults to 0, so rows without a partial selection can leave it out.
    int selected = 0;    // characters selected from the caret on
};
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }


class NumEditTyping : public NumEditTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(NumEditTyping, GivesTheExpectedText) {
    const TypingCase& c = GetParam();
    // Must come before setText, because changing the decimals rewrites the text, as
    // DecimalsRewriteTheText shows. The starting text would otherwise be reformatted before typing
    // begins.
    edit_->SetDecimals(std::uint8_t(c.decimals));
    edit_->setText(c.start);
    // With `selected` at 0, setSelection just places the caret.
    if (c.caret < 0)
        edit_->selectAll();
    else
        edit_->setSelection(c.caret, c.selected);
    type(c.keys);
    EXPECT_EQ(text(), c.expected);
    if (c.expectedCaret >= 0) {
        EXPECT_EQ(edit_->cursorPosition(), c.expectedCaret);
    }
}

// Some rows traced: in "12,34" with the caret behind the comma, 9 gives "12,934", and the last
// digit drops out to leave "12,93". A comma after the 1 of "12345" gives "1,2345", cut to "1,23".
// With "23" selected and one decimal, the comma first replaces the selection, "1,45", and then
// cuts to "1,4". Backspace behind the 3 of "12,34" removes the 3 and the 4 as well.
const TypingCase kTypingCases[] = {
    {"CommaThenFullDecimalsRefuseTheNextDigit", 2, "0,00", -1, "1234,567", "1234,56", 7},
    {"FullStopIsTheDecimalSeparator", 2, "0,00", -1, "1234.567", "1234,56", 7},
    {"DigitInsideFullDecimalsOverwritesFromTheRight", 2, "12,34", 3, "9", "12,93", 4},
    {"SecondSeparatorJumpsBehindTheFirst", 2, "12,34", 1, ",", "12,34", 3},
    {"SeparatorCutsWhatWouldExceedTheDecimals", 2, "12345", 1, ",", "1,23", 2},
    {"SeparatorReplacesASelectionBeforeCutting", 1, "12345", 1, ",", "1,4", 2, 2},
    {"SeparatorOverASelectedMinusStaysAWellFormedNumber", 1, "-0", 0, ",", ",0", 1, 1},
    {"SeparatorOverTheMinusAndADigit", 1, "-123", 0, ",", ",2", 1, 2},
    {"BackspaceInsideFullDecimalsAlsoDropsTheLastDigit", 2, "12,34", 4, "\b", "12,", 3},
    {"BackspaceAtTheEndOfFullDecimals", 2, "12,34", 5, "\b", "12,3", 4},
    {"MinusPutsTheSignInFrontAndKeepsTheCaretBesideItsDigit", 2, "12,50", 2, "-", "-12,50", 3},
    {"MinusAgainTakesTheSignAway", 2, "-12,50", 3, "-", "12,50", 2},
    {"MinusOnZeroChangesNothing", 2, "0,00", 4, "-", "0,00", 4},
    {"MinusWithAllSelectedStartsANegativeNumber", 2, "12,50", -1, "-7", "-7", 2},
    {"NothingGoesInFrontOfTheMinus", 2, "-12", 0, "5", "-12", 0},
    // A minus not yet followed by a number other than zero still holds the front.
    {"NothingGoesInFrontOfALoneMinus", 2, "-", 0, ",5", "-", 0},
    {"NothingGoesInFrontOfMinusZero", 2, "-0,0", 0, "7", "-0,0", 0},
    {"DigitsAfterALoneMinus", 2, "-", 1, "0,5", "-0,5", 4},
    {"LettersAndSignsAreRefused", 2, "", -1, "1a+2 x3", "123", 3},
    {"NoDecimalsRefusesEverySeparator", 0, "", -1, "1,2.3", "123", 3},
    {"EnterIsRefused", 2, "5", 1, "\r", "5", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, NumEditTyping, ::testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumEditTest, KeyPressEventCanChangeOrSwallowTheKey) {
    // The key arrives by reference: a null character swallows it, another character takes its
    // place. From "15x" the 1 passes, the 5 vanishes and x becomes 7. Since x itself would be
    // refused, the event must run before the edit filters characters.
    edit_->OnKeyPress = [](QObject*, QChar& key) {
        if (key == u'5') key = QChar();
        if (key == u'x') key = u'7';
    };
    edit_->selectAll();
    type("15x");
    EXPECT_EQ(text(), "17");
}

TEST_F(NumEditTest, KeyDownSeesEveryKeyFirst) {
    QList<int> keys;
    edit_->OnKeyDown = [&](QObject*, int key, Qt::KeyboardModifiers) { keys.append(key); };
    QTest::keyClick(edit_, Qt::Key_Home);
    // The letter is refused as text, yet its key is still reported, so OnKeyDown comes ahead of
    // the filter.
    type("a");
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Home, Qt::Key_A}));
}

TEST_F(NumEditTest, PastedTextReadsOnlyItsDigits) {
    QApplication::clipboard()->setText("12a3");
    edit_->selectAll();
    QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
    // Unlike typing, pasting lets the letter into the text; it is skipped only when the value is
    // read, giving 123.
    EXPECT_EQ(text(), "12a3");
    EXPECT_DOUBLE_EQ(edit_->GetValue(), 123);
}

// The box does not scroll: at the company box's size (99 x 21) typing stops with the last digit
// that still shows whole, and a paste keeps what fits; a digit over a selection still goes in.
TEST_F(NumEditTest, TypingAndPastingStopAtTheVisibleWidth) {
    edit_->setFixedSize(99, 21);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit_->width() == 99; }));
    // Works out the room for text from the style and, below, the font, so that the test need not
    // fix a number of digits.
    const auto visible = [&] {
        QStyleOptionFrame option;
        option.initFrom(edit_);
        option.lineWidth = edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit_);
        return edit_->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit_).width() - 4;
    };
    const auto shows = [&](const QString& s) { return edit_->fontMetrics().horizontalAdvance(s) <= visible(); };
    edit_->selectAll();
    type(QString(40, u'9'));
    const QString typed = edit_->text();
    // The two bounds show that typing went well beyond a few digits and that the limit stopped it
    // before the 40 keys ran out.
    EXPECT_GT(typed.size(), 5);
    EXPECT_LT(typed.size(), 40);
    EXPECT_TRUE(shows(typed)) << text();
    // One more digit would not fit, so typing did not stop too early either.
    EXPECT_FALSE(shows(typed + u'9')) << text();

    edit_->setCursorPosition(0);
    // The box is full at this point; the digit is accepted because it replaces one instead of
    // adding to the length.
    edit_->setSelection(0, 1);
    type("1");
    EXPECT_EQ(text(), "1" + typed.mid(1).toStdString());

    QApplication::clipboard()->setText(QString(40, u'8'));
    edit_->selectAll();
    QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
    // Expecting as many eights as there were nines relies on a font whose digits are equally wide.
    EXPECT_EQ(text(), QString(typed.size(), u'8').toStdString());
}

TEST_F(NumEditTest, CtrlASelectsTheWholeNumberAndTheNextDigitReplacesIt) {
    edit_->setText("1234");
    edit_->setCursorPosition(2);
    QTest::keyClick(edit_, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit_->selectedText().toStdString(), "1234");
    type("7");
    EXPECT_EQ(text(), "7");
}

TEST_F(NumEditTest, WindowShortcutsOnUndoTakePrecedence) {
    // Qt first offers a shortcut key to the focused widget, and a plain QLineEdit claims Ctrl+Z
    // for undo. The action fires only if the numeric edit leaves the key unclaimed.
    QAction zoom(&window_);
    zoom.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    window_.addAction(&zoom);
    int triggered = 0;
    QObject::connect(&zoom, &QAction::triggered, [&] { ++triggered; });
    QTest::keyClick(edit_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(triggered, 1);
}

// --- Value and text -----------------------------------------------------------------------

TEST(NumEditTextToValue, KeepsDigitsAndTheFirstSeparator) {
    // Must outlive the loop below, since the parsing depends on the separators it sets; its
    // destructor puts the C locale back.
    formstest::BrazilianLocale::Scope brazil;
    // A full stop in the text is skipped as a thousands mark, although typing one enters a decimal
    // comma: "1.234,5" reads 1234.5. A second comma is dropped while its digits still count, so
    // "1,2,3" reads 1.23, and a minus counts only in front, so "12-3" reads 123.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12a3", 123},   {"1.234,5", 1234.5}, {"-12,5", -12.5}, {"12-3", 123}, {"1,2,3", 1.23},
        {"", 0},         {"-", 0},            {"-0", 0},         {",5", 0.5},  {"7,", 7},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TNumEdit::TextToValue(c.text), c.value) << c.text;
}

TEST_F(NumEditTest, FocusShowsTheRawNumberAndLeavingShowsItFormatted) {
    next_->setFocus();
    edit_->SetValue(1234567.5);
    EXPECT_EQ(edit_->FormattedText().toStdString(), "1.234.567,50");
    edit_->SetShowSeparator(false);
    EXPECT_EQ(edit_->FormattedText().toStdString(), "1234567,50");
    edit_->SetShowSeparator(true);
    edit_->setText("-1234567,5");
    EXPECT_EQ(edit_->FormattedText().toStdString(), "-1.234.567,50");

    QTest::keyClick(next_, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(edit_->hasFocus());
    // Entering rewrites "-1234567,5" to the set two decimals but leaves out the thousands marks.
    EXPECT_EQ(text(), "-1234567,50");
    EXPECT_EQ(edit_->selectedText().toStdString(), "-1234567,50");
}

TEST_F(NumEditTest, DecimalsRewriteTheText) {
    edit_->SetValue(12.75);
    EXPECT_EQ(text(), "12,75");
    EXPECT_TRUE(edit_->hasSelectedText());  // focused: all selected
    edit_->SetDecimals(3);
    EXPECT_EQ(text(), "12,750");
    edit_->SetDecimals(0);
    // Dropping the decimals rounds instead of cutting: 12,750 becomes 13.
    EXPECT_EQ(text(), "13");
}

TEST_F(NumEditTest, DefaultsOfANewControl) {
    TNumEdit fresh;
    EXPECT_EQ(fresh.Decimals(), 2);
    EXPECT_EQ(fresh.Alignment(), Qt::AlignRight);
    EXPECT_TRUE(fresh.ShowSeparator());
    EXPECT_EQ(fresh.MinValue(), 0);
    EXPECT_EQ(fresh.MaxValue(), 0);
    EXPECT_EQ(fresh.GetValue(), 0);
    EXPECT_EQ(fresh.FormattedText().toStdString(), "0,00");
}

// --- Range check on exit ------------------------------------------------------------------

TEST_F(NumEditTest, OutOfRangeBeepsKeepsTheFocusAndSkipsExit) {
    edit_->SetMinValue(1);
    edit_->SetMaxValue(10);
    int exits = 0;
    edit_->OnExit = [&](QObject*) { ++exits; };
    edit_->selectAll();
    // 0 lies below the minimum of 1, so the Tab that follows is refused and OnExit does not run.
    type("0");
    QTest::keyClick(edit_, Qt::Key_Tab);
    EXPECT_TRUE(edit_->hasFocus());
    EXPECT_EQ(edit_->selectedText().toStdString(), text());
    EXPECT_EQ(exits, 0);

    // The refused exit left the text selected, so 7 replaces the 0. It lies within 1 to 10, and
    // the next Tab gets through and runs OnExit once.
    type("7");
    QTest::keyClick(edit_, Qt::Key_Tab);
    EXPECT_TRUE(next_->hasFocus());
    EXPECT_EQ(exits, 1);
}

TEST_F(NumEditTest, OutOfRangeEventReplacesTheBeep) {
    edit_->SetMinValue(1);  // a lone minimum: every positive value fails the upper bound 0
    QObject* sender = nullptr;
    edit_->OnOutOfRange = [&](QObject* s) { sender = s; };
    edit_->selectAll();
    type("5");
    // Moves the focus from code rather than with Tab, so the range check has to work without a key
    // press.
    next_->setFocus();
    EXPECT_EQ(sender, edit_);
    EXPECT_TRUE(edit_->hasFocus());
}

TEST_F(NumEditTest, EnterRunsBeforeSelectingAll) {
    next_->setFocus();
    edit_->SetValue(3);
    QString textOnEnter;
    edit_->OnEnter = [&](QObject*) { textOnEnter = edit_->text(); };
    edit_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(textOnEnter.toStdString(), "3,00");
    EXPECT_EQ(edit_->selectedText().toStdString(), "3,00");
}

// --- Mouse and painting -------------------------------------------------------------------

TEST_F(NumEditTest, FirstClickSelectsAllLaterClicksPlaceTheCaret) {
    next_->setFocus();
    edit_->SetValue(1234);
    // The click that brings the focus selects the text instead of placing the caret. The second
    // click finds the edit focused already and clears the selection.
    QTest::mouseClick(edit_, Qt::LeftButton, {}, QPoint(4, edit_->height() / 2));
    ASSERT_TRUE(edit_->hasFocus());
    EXPECT_EQ(edit_->selectedText().toStdString(), "1234,00");
    QTest::mouseClick(edit_, Qt::LeftButton, {}, QPoint(edit_->width() - 3, edit_->height() / 2));
    EXPECT_FALSE(edit_->hasSelectedText());
}

// Left and right ends of the text drawn in the edit (pixels darker than the background).
std::pair<int, int> inkColumns(const QImage& image, QColor* ink = nullptr) {
    int left = image.width(), right = -1, darkest = 255 * 3;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor c = image.pixelColor(x, y);
            const int sum = c.red() + c.green() + c.blue();
            // The sum runs from 0 for black to 765 for white; anything above 600 is taken as
            // background.
            if (sum > 600) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            if (ink && sum < darkest) {
                darkest = sum;
                *ink = c;
            }
        }
    return {left, right};
}

TEST_F(NumEditTest, UnfocusedPaintingFollowsTheAlignment) {
    next_->setFocus();
    edit_->setFixedWidth(200);
    edit_->SetValue(1);
    // Lets the layout apply the new width before the edit is grabbed.
    QApplication::processEvents();
    const struct {
        Qt::Alignment alignment;
        int expectedCentre;
    } cases[] = {{Qt::AlignLeft, 15}, {Qt::AlignRight, 185}, {Qt::AlignHCenter, 100}};
    // With a tolerance of 14 the accepted centres are 1 to 29, 171 to 199 and 86 to 114. These
    // ranges do not overlap, so a wrong alignment cannot pass for another.
    for (const auto& c : cases) {
        edit_->SetAlignment(c.alignment);
        const auto [left, right] = inkColumns(edit_->grab().toImage());
        // Fails when no text was drawn, before a meaningless centre is computed.
        ASSERT_LE(left, right);
        EXPECT_NEAR((left + right) / 2, c.expectedCentre, 14) << int(c.alignment);
    }
}

TEST_F(NumEditTest, DisabledControlPaintsGreyText) {
    next_->setFocus();
    edit_->SetValue(8888);
    QColor enabledInk, disabledInk;
    inkColumns(edit_->grab().toImage(), &enabledInk);
    edit_->setEnabled(false);
    inkColumns(edit_->grab().toImage(), &disabledInk);
    // Exact equality needs at least one pixel in the pure text colour; strokes made only of
    // smoothed edges would fail here.
    EXPECT_EQ(enabledInk, edit_->palette().color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(disabledInk, edit_->palette().color(QPalette::Disabled, QPalette::Text));
    // Without this, a palette with the same colour in both groups would pass the two checks above
    // and show nothing about greying.
    EXPECT_NE(enabledInk, disabledInk);
}

}  // namespace
