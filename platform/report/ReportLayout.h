#pragma once
// What a band report is made of: fonts, elements placed in millimetres inside their band, bands,
// the group and the page set-up. Layouts are plain C++ tables built with the helpers at the end.
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <Qt>
#include <vector>

namespace platform::report {

struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class ElementKind {
    Label,        // fixed text
    Field,        // one line of a column's value, cut at its box
    Memo,         // a column's value on as many lines as it needs: the band grows with it
    Line,         // a rule 0.75 pt thick
    Rectangle,    // an outline 0.75 pt thick, not filled
    PageNumber,   // number of the page being printed
    CurrentDate,  // today, in the module's short date format
};

struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;       // component name, to find the element at run time (for instance to hide it)
    QString text;       // caption of a label; column name of a field or memo
    QRectF box;         // mm from the band's top-left corner; a rule runs from topLeft to bottomRight
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool rotated = false;          // turned by 270 degrees: the text runs from top to bottom
    bool stretchWithBand = false;  // vertical rule that reaches the bottom of the band as it grows
    bool dateValue = false;        // the value is a date, printed in the module's short date format
    bool visible = true;

    // Chainable adjustments for layout tables.
    Element named(const QString& componentName) const;
    Element rotated270() const;
    Element asDate() const;
};

struct Band {
    double height = 0;  // mm, before growing with its memos
    std::vector<Element> elements;
    bool visible = true;
};

// Rows whose value in `field` is the same form one group, opened by `header`, closed by `footer`.
struct Group {
    QString field;
    bool keepTogether = true;  // a group that fits on a fresh page is not split across pages
    Band header;
    Band footer;
};

struct PageSetup {
    QSizeF paperMm{210, 297};  // A4 portrait
    QMarginsF marginsMm{6.35, 6.35, 6.35, 6.35};
    QString documentName = QStringLiteral("Report");
    QString printerName = QStringLiteral("Default");  // "Default": the system's default printer

    QSizeF printableMm() const;
};

// --- Helpers that keep layout tables short and readable (all positions in mm) ---
enum FontStyle { Plain = 0, Bold = 1, Italic = 2, Underline = 4 };
Font arial(double pointSize, int style = Plain);
Font verdana(double pointSize, int style = Plain);

inline constexpr Qt::Alignment Centred = Qt::AlignHCenter;
inline constexpr Qt::Alignment RightAligned = Qt::AlignRight;
inline constexpr Qt::Alignment VCentred = Qt::AlignVCenter;

Element label(const QString& caption, const QRectF& box, const Font& font, Qt::Alignment alignment = {});
Element field(const QString& column, const QRectF& box, const Font& font, Qt::Alignment alignment = {});
Element memo(const QString& column, const QRectF& box, const Font& font, Qt::Alignment alignment = {});
Element pageNumber(const QRectF& box, const Font& font, Qt::Alignment alignment = {});
Element currentDate(const QRectF& box, const Font& font, Qt::Alignment alignment = {});
Element hRule(double y, double x1, double x2);
Element vRule(double x, double y1, double y2);
Element bandRule(double x);  // vertical, over the band's whole height as it grows
Element rectangle(const QRectF& box);

}  // namespace platform::report
