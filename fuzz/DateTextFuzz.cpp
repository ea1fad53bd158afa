// The masked date edit: whatever is typed or set, the text keeps the mask's shape, and a date
// read from it is the date the text shows (and the one the module's date reading finds).
#include "WidgetFuzzing.h"
#include "platform/app/Exceptions.h"
#include "platform/app/FormatSettings.h"
#include "platform/widgets/DateEdit.h"

#include <cstdint>

namespace {

void checkText(const platform::widgets::DateEdit& edit, const QString& format) {
    const QString text = edit.Text();
    fuzz::check(text.size() == format.size(), "the text lost the mask's length", text);
    for (int i = 0; i < format.size(); ++i)
        if (!format[i].isLetter()) fuzz::check(text[i] == format[i], "a separator of the mask moved", text);
    const QDate date = edit.Date();
    if (!date.isValid()) return;
    fuzz::check(platform::DateToStr(date) == text, "the date read is not the date shown", text);
    try {
        fuzz::check(platform::StrToDate(text) == date, "the module reads another date", text);
    } catch (const platform::EConvertError&) {
        fuzz::check(false, "the module refuses a date the edit reads", text);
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
    for (std::size_t i = 1; i < size; ++i) fuzz::typeByte(edit, data[i]);
    checkText(edit, format);
    return 0;
}
