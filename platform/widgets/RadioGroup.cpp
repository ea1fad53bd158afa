/*
 * Builds the buttons so that an item's index is at once its id in group_, its place in values_ and
 * its cell in the grid.
 */
#include "platform/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace platform::widgets {

RadioGroup::RadioGroup(QWidget* parent) : QFrame(parent), group_(new QButtonGroup(this)) {
    setFrameShape(QFrame::NoFrame);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
}

void RadioGroup::setItems(const QList<QPair<QString, QString>>& items, int columns) {
    auto* grid = static_cast<QGridLayout*>(layout());
    // Ids start at 0 and earlier buttons stay, so call this once per group.
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i].first, this);
        button->setObjectName(QStringLiteral("item%1").arg(i));
        group_->addButton(button, i);
        // `columns` must be at least 1; with 3, item 4 goes to row 1, column 1.
        grid->addWidget(button, i / columns, i % columns);
        values_ << items[i].second;
    }
}

int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* b = group_->button(index)) b->setChecked(true);
}

QString RadioGroup::Value() const {
    const int i = ItemIndex();
    // With nothing checked the id is -1, which gives a null string.
    return i >= 0 && i < values_.size() ? values_[i] : QString();
}

QRadioButton* RadioGroup::item(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }

}  // namespace platform::widgets
