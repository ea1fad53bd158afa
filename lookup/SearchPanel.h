#pragma once
// The search panel of the word-search lookups: the column to search, the comparison, the word
// and the three letter-case buttons, side by side in a panel 54 high.
#include "lookup/SearchStatement.h"

#include <QStringList>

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

struct SearchPanel {
    QFrame* panel;
    QHBoxLayout* layout;  // room for a search button of the dialog's own
    QComboBox* columns;
    QComboBox* comparisons;
    QLineEdit* word;
    QRadioButton* upper;
    QRadioButton* lower;
    QRadioButton* identical;

    // "&Maiúsculas" is checked at start.
    static SearchPanel create(QWidget* parent, const QStringList& comparisonNames);
    LetterCase letterCase() const;
    // Lists the grid's fields by the names the plant's database shows; each entry keeps the
    // field's own name, which the filter names.
    void listFields(const platform::widgets::DBGrid& grid) const;
    QString chosenField() const;
};

}  // namespace lookup
