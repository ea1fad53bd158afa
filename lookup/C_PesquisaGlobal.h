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

    QFrame* Panel1;
    QLabel* Label1;
    QRadioButton* RadioButton1;  // "Conteúdo"
    QRadioButton* RadioButton2;  // "Iniciado por"
    QRadioButton* RadioButton3;  // "Finalizado por"
    QLineEdit* Word_Search;
    QPushButton* B_Pesquisa;
    QMenu* PopupMenu2;  // the search panel's menu
    QAction* Pesquisar2;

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
    void FormShow() override;

private:
    void setWordSearchParameter();
    QVariantList Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
