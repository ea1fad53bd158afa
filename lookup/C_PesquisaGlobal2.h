#pragma once
// The second-generation lookup dialog: the same wrapped-statement word search as the
// word-search dialog, with a smaller contract (no initial order) and without its refinements:
// no ROWID handling, and the dialog stays open however many rows a search leaves.
#include "lookup/LookupDialog.h"
#include "lookup/PesquisaStyle.h"
#include "lookup/SearchPanel.h"

#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TF_PesquisaGlobal2 : public lookup::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    Part<QFrame> Panel1{this};
    Part<QComboBox> ComboBox1{this};
    Part<QComboBox> ComboBox2{this};
    Part<QLineEdit> Word_Search{this};
    Part<QRadioButton> RadioMaiuscula{this};
    Part<QRadioButton> RadioMinuscula{this};
    Part<QRadioButton> RadioIdentico{this};
    Part<QPushButton> B_Pesquisa{this};
    Part<QMenu> PopupMenu2{this};  // the search panel's menu
    Part<QAction> Localizar1{this};

    // Blocks until the dialog closes; positions count from 1. The result is the value of
    // column ResultField of the confirmed row, or null.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    QString Predicado(const QString& operador, const QString& valor) const;

    void B_PesquisaClick();
    void Pesquisar1Click();
    void Localizar1Click();
    void DBGrid1TitleClick(const QString& fieldName) override;

protected:
    void buildParts() override;
    void FormShow() override;
    QString searchEntryCaption() const override;
    void retranslateParts() override;

private:
    // This dialog's patterns, in its order and the active language.
    QList<lookup::ComparisonItem> patterns() const;
    // The search panel, built with the other parts.
    const lookup::SearchPanel& search();
    lookup::SearchPanel search_{};
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
