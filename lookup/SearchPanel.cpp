/*
 * Builds the search panel of a lookup dialog and turns what the user picks in it into values for
 * the filter. create() makes the widgets once, listFields() fills the column list from a grid, and
 * the getters read the current state on each call, so nothing is cached. The struct only holds
 * pointers: Qt's parent chain under the given widget owns the objects, copies of the struct share
 * them, and the pointers dangle once that parent is deleted.
 */
#include "lookup/SearchPanel.h"

#include "platform/widgets/DBGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lookup {
namespace {

QComboBox* dropDownList(QWidget* parent, const QString& objectName) {
    auto* box = new QComboBox(parent);  // not editable: a list without free text
    box->setObjectName(objectName);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

QRadioButton* radio(QWidget* parent, const QString& objectName) {
    auto* button = new QRadioButton(parent);
    button->setObjectName(objectName);
    // Chosen by its accelerator or the mouse: an arrow key pressed after Tab must not switch it.
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

}  // namespace

SearchPanel SearchPanel::create(QWidget* parent, const QList<ComparisonItem>& patterns) {
    SearchPanel p;
    p.panel = new QFrame(parent);
    p.panel->setObjectName(QStringLiteral("Panel1"));
    p.panel->setFixedHeight(54);
    p.columns = dropDownList(p.panel, QStringLiteral("ComboBox1"));
    p.comparisons = dropDownList(p.panel, QStringLiteral("ComboBox2"));
    const QList<ComparisonItem> operators = {
        {QStringLiteral("="), Comparison::Equal},           {QStringLiteral("<"), Comparison::Less},
        {QStringLiteral("<="), Comparison::LessOrEqual},    {QStringLiteral(">"), Comparison::Greater},
        {QStringLiteral(">="), Comparison::GreaterOrEqual}, {QStringLiteral("<>"), Comparison::Different}};
    // The first entry added becomes the current one, so the dialog starts on its first pattern.
    // Each entry carries its Comparison as item data, which lets captions be translated freely.
    for (const ComparisonItem& item : patterns + operators)
        p.comparisons->addItem(item.caption, static_cast<int>(item.comparison));
    p.word = new QLineEdit(p.panel);
    p.word->setObjectName(QStringLiteral("Word_Search"));

    auto* cases = new QWidget(p.panel);  // one parent: the three buttons exclude each other
    p.upper = radio(cases, QStringLiteral("RadioMaiuscula"));
    p.lower = radio(cases, QStringLiteral("RadioMinuscula"));
    p.identical = radio(cases, QStringLiteral("RadioIdentico"));
    p.upper->setChecked(true);
    // Gives the three buttons their captions; it needs the buttons and the list entries to exist
    // already.
    p.retranslate(patterns);
    auto* caseLayout = new QVBoxLayout(cases);
    caseLayout->setContentsMargins(0, 0, 0, 0);
    caseLayout->setSpacing(0);
    for (QRadioButton* b : {p.upper, p.lower, p.identical}) caseLayout->addWidget(b);

    p.layout = new QHBoxLayout(p.panel);
    p.layout->setContentsMargins(6, 2, 6, 2);
    p.layout->addWidget(p.columns);
    p.layout->addWidget(p.comparisons);
    p.layout->addWidget(p.word, 1);
    p.layout->addWidget(cases);
    return p;
}

void SearchPanel::listFields(const platform::widgets::DBGrid& grid) const {
    // Clearing also drops the user's choice: after a refill the first field is current again.
    columns->clear();
    for (int i = 0; i < grid.fieldCount(); ++i) columns->addItem(grid.shownName(i), grid.fieldName(i));
}

// An empty column list gives an empty name.
QString SearchPanel::chosenField() const { return columns->currentData().toString(); }

void SearchPanel::retranslate(const QList<ComparisonItem>& patterns) const {
    // Entries are found by their Comparison, not by position or caption, so the current choice
    // survives and the order of the patterns passed here does not matter.
    for (const ComparisonItem& item : patterns)
        comparisons->setItemText(comparisons->findData(static_cast<int>(item.comparison)), item.caption);
    upper->setText(QCoreApplication::translate("lookup", "&Maiúsculas"));
    lower->setText(QCoreApplication::translate("lookup", "Mi&núsculas"));
    identical->setText(QCoreApplication::translate("lookup", "&Idêntico"));
}

Comparison SearchPanel::chosenComparison() const {
    return static_cast<Comparison>(comparisons->currentData().toInt());
}

LetterCase SearchPanel::letterCase() const {
    if (upper->isChecked()) return LetterCase::Upper;
    if (lower->isChecked()) return LetterCase::Lower;
    return LetterCase::Identical;
}

}  // namespace lookup
