#pragma once
// The search panel of the word-search lookups: the column to search, the comparison, the word
// and the three letter-case buttons, side by side in a panel 54 high.
#include "lookup/SearchStatement.h"

#include <QList>
#include <QString>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace platform::widgets {
class DBGrid;
}

namespace lookup {

// One entry of the comparison list: the caption shown (in the user's language) and what it does.
struct ComparisonItem {
    QString caption;
    Comparison comparison;
};

struct SearchPanel {
    QFrame* panel;
    QHBoxLayout* layout;  // room for a search button of the dialog's own
    QComboBox* columns;
    QComboBox* comparisons;
    QLineEdit* word;
    QRadioButton* upper;
    QRadioButton* lower;
    QRadioButton* identical;

    // The three patterns in the dialog's order, followed by "=", "<", "<=", ">", ">=", "<>".
    // "&Maiúsculas" is checked at start.
    static SearchPanel create(QWidget* parent, const QList<ComparisonItem>& patterns);
    // Shows the patterns' captions and the letter-case buttons' in the active language; the
    // choices made stay.
    void retranslate(const QList<ComparisonItem>& patterns) const;
    LetterCase letterCase() const;
    Comparison chosenComparison() const;
    // Lists the grid's fields by the names the plant's database shows; each entry keeps the
    // field's own name, which the filter names.
    void listFields(const platform::widgets::DBGrid& grid) const;
    QString chosenField() const;
};

}  // namespace lookup
