#pragma once
// The word-search lookup dialog: runs the caller's SELECT wrapped as a sub-query, lets the user
// narrow the rows by a word against one column and re-sort them by a column title, and returns
// one column of the row the user confirms. One shared instance, created at load and reused.
#include "lookup/LookupDialog.h"
#include "lookup/PesquisaStyle.h"
#include "lookup/SearchPanel.h"

#include <QVariant>

class QComboBox;
class QLineEdit;
class QRadioButton;

class TF_PesquisaGlobal5 : public lookup::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

    Part<QToolButton> B_Localiza{this};
    Part<QFrame> Panel1{this};
    Part<QComboBox> ComboBox1{this};
    Part<QComboBox> ComboBox2{this};
    Part<QLineEdit> Word_Search{this};
    Part<QRadioButton> RadioMaiuscula{this};
    Part<QRadioButton> RadioMinuscula{this};
    Part<QRadioButton> RadioIdentico{this};
    Part<QMenu> PopupMenu2{this};
    Part<QAction> Localizar1{this};
    // 1 while the dialog is open in word-search style, else 0: where the focus goes on showing.
    int Tag = 0;

    // Blocks until the dialog closes. Positions count from 1, a ROWID column included; the
    // result is the value of column ResultField of the confirmed row, or null. A statement the
    // database rejects raises before the dialog shows.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);
    QString Predicado(const QString& operador, const QString& valor) const;

    void Pesquisar1Click();
    void Localizar1Click();
    void Word_SearchChange();
    void B_LocalizaClick();
    void DBGrid1TitleClick(const QString& fieldName) override;
    void QueryAfterOpen();

protected:
    void buildParts() override;
    void FormShow() override;
    QString searchEntryCaption() const override;
    void retranslateParts() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // This dialog's patterns, in its order and the active language.
    QList<lookup::ComparisonItem> patterns() const;
    // The search panel, built with the other parts.
    const lookup::SearchPanel& search();
    lookup::SearchPanel search_{};
    bool selectWordWhenActive_ = false;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
