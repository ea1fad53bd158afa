#pragma once
// The bare window of the base form family: a white tool-bar strip across the top and a client
// area below it for the descendant's fields. No behaviour of its own.
#include <QDialog>

class QFrame;
class QVBoxLayout;

namespace forms {

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    // A top-level window owned by `owner` (the application object's main window).
    explicit TF_Global_Form5(QWidget* owner);

    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    QFrame* ToolBar1;
    QFrame* Bevel_Panel;
    QFrame* Panel_Separator_1;

protected:
    void showEvent(QShowEvent* e) override;  // placed in the centre of the screen
    // Where descendants lay out their controls, under the tool bar.
    QVBoxLayout* ClientLayout() const { return clientLayout_; }
    // A single-line border keeps the window's size; a sizeable one lets the user change it.
    void SetSizeable(bool sizeable);

private:
    QVBoxLayout* clientLayout_;
};

}  // namespace forms
