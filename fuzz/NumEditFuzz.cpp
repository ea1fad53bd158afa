// The numeric edit: any text reads as a number (never NaN, negative only with a leading minus,
// the shown text reads back as the value), and no sequence of typed and editing keys gets
// anything but digits, one decimal separator and a leading minus into the box.
#include "WidgetFuzzing.h"
#include "forms/NumEdit.h"
#include "platform/app/FormatSettings.h"

#include <cmath>
#include <cstdint>

namespace {

// Only digits, at most one separator with at most `decimals` digits after it, "-" only first.
bool wellFormed(const QString& text, int decimals) {
    const QChar separator = platform::formatSettings().decimalSeparator;
    int separatorAt = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'-' && i == 0) continue;
        if (c == separator && separatorAt < 0) separatorAt = i;
        else if (c < u'0' || c > u'9') return false;
    }
    return separatorAt < 0 || text.size() - separatorAt - 1 <= decimals;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::application();
    if (size < 1) return 0;
    // The first byte: separators (the plant's "," and "." or the reverse), decimals, thousands.
    platform::FormatSettings& format = platform::formatSettings();
    const bool comma = data[0] & 1;
    format.decimalSeparator = comma ? u',' : u'.';
    format.thousandSeparator = comma ? u'.' : u',';
    const int decimals = (data[0] >> 1) % 6;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const double value = forms::TNumEdit::TextToValue(text);
    fuzz::check(!std::isnan(value), "the text reads as NaN", text);
    fuzz::check(!(value < 0) || text.startsWith(u'-'), "negative without a leading minus", text);

    static forms::TNumEdit* edit = new forms::TNumEdit;
    edit->SetDecimals(std::uint8_t(decimals));
    edit->SetShowSeparator(data[0] & 0x80);
    edit->setText(text);
    const double shown = forms::TNumEdit::TextToValue(edit->FormattedText());
    if (std::isfinite(value) && std::fabs(value) < 1e12)
        fuzz::check(std::fabs(shown - value) <= 0.5 * std::pow(10.0, -decimals) + 1e-9 * std::fabs(value),
              "the shown text reads as another value", text);

    edit->clear();
    for (std::size_t i = 1; i < size; ++i) fuzz::typeByte(*edit, data[i]);
    fuzz::check(wellFormed(edit->text(), decimals), "typed keys left a malformed number", edit->text());
    return 0;
}
