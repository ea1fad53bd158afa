// The masked date edit: whatever is typed or set, the text keeps the mask's shape, and a date
// read from it is the date the text shows (and the one the module's date reading finds).
#include "FuzzApplication.h"
#include "platform/app/Exceptions.h"
#include "platform/app/FormatSettings.h"
#include "platform/widgets/DateEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char* what, const QString& text) {
    if (condition) return;
    std::fprintf(stderr, "%s: \"%s\"\n", what, qPrintable(text));
    std::abort();
}

void press(QWidget& edit, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&edit, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&edit, &up);
}

// Bytes below 8 are editing keys; the others type their Latin-1 character as a keyboard does.
void type(QWidget& edit, std::uint8_t byte) {
    static const std::pair<int, Qt::KeyboardModifiers> editing[] = {
        {Qt::Key_Left, {}},  {Qt::Key_Right, {}}, {Qt::Key_Home, {}},
        {Qt::Key_End, {}},   {Qt::Key_Delete, {}}, {Qt::Key_Backspace, {}},
        {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
    };
    if (byte < 8) return press(edit, editing[byte].first, {}, editing[byte].second);
    const QChar c = QChar::fromLatin1(char(byte));
    press(edit, c.toUpper().unicode(), QString(c));
}

void checkText(const platform::widgets::DateEdit& edit, const QString& format) {
    const QString text = edit.Text();
    check(text.size() == format.size(), "the text lost the mask's length", text);
    for (int i = 0; i < format.size(); ++i)
        if (!format[i].isLetter()) check(text[i] == format[i], "a separator of the mask moved", text);
    const QDate date = edit.Date();
    if (!date.isValid()) return;
    check(platform::DateToStr(date) == text, "the date read is not the date shown", text);
    try {
        check(platform::StrToDate(text) == date, "the module reads another date", text);
    } catch (const platform::EConvertError&) {
        check(false, "the module refuses a date the edit reads", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::application();
    if (size < 1) return 0;
    // The module's short date format and a few other masks (in Qt notation).
    static const char* const formats[] = {"dd/MM/yyyy", "MM/dd/yyyy", "yyyy-MM-dd", "dd.MM.yy"};
    const QString format = QLatin1String(formats[data[0] % 4]);
    platform::formatSettings().shortDateFormat = format;
    platform::widgets::DateEdit edit;

    edit.setText(QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    checkText(edit, format);

    edit.clear();
    for (std::size_t i = 1; i < size; ++i) type(edit, data[i]);
    checkText(edit, format);
    return 0;
}
