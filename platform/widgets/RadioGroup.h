#pragma once
// A group of radio buttons laid out in columns, without a frame; each item has a caption and a
// value, and one item is selected.
#include <QFrame>
#include <QList>

class QButtonGroup;
class QRadioButton;

namespace platform::widgets {

class RadioGroup : public QFrame {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    // Items as (caption, value) pairs, laid out in `columns` columns, row by row.
    void setItems(const QList<QPair<QString, QString>>& items, int columns);
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString Value() const;
    QRadioButton* item(int index) const;

private:
    QButtonGroup* group_;
    QList<QString> values_;
};

}  // namespace platform::widgets
