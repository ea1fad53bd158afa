#pragma once
// The first-generation lookup dialog. The caller prepares the query itself (with a parameter
// "WordSearch" that its own statement compares when the search panel is offered), sets
// ResultField and WordSearch, and calls Open; the typed word fills the parameter; clicking a
// title flips the order by rewriting the statement; GetResults reads back the whole picked row.
#include "lookup/LookupDialog.h"

#include <QVariant>
#include <QVariantList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TF_PesquisaGlobal : public lookup::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    Part<QFrame> Panel1{this};
    Part<QLabel> Label1{this};
    Part<QRadioButton> RadioButton1{this};  // "Conteúdo"
    Part<QRadioButton> RadioButton2{this};  // "Iniciado por"
    Part<QRadioButton> RadioButton3{this};  // "Finalizado por"
    Part<QLineEdit> Word_Search{this};
    Part<QPushButton> B_Pesquisa{this};
    Part<QMenu> PopupMenu2{this};  // the search panel's menu
    Part<QAction> Pesquisar2{this};

    int ResultField = 1;     // position, from 1, of the column whose value Open returns
    bool WordSearch = false;  // whether the search panel is offered

    // Blocks until the dialog closes; the value of column ResultField of the confirmed row, or null.
    QVariant Open();
    // Column `position` (from 1) of the last confirmed row; null outside the row or before any pick.
    QVariant GetResults(int position) const;

    void B_PesquisaClick();
    void Pesquisar1Click();
    void Pesquisar2Click();
    void DBGrid1TitleClick(const QString& fieldName) override;

protected:
    void buildParts() override;
    void FormShow() override;
    QString searchEntryCaption() const override;
    void retranslateParts() override;

private:
    void setWordSearchParameter();
    QVariantList Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
