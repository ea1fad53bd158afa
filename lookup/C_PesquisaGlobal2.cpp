#include "lookup/C_PesquisaGlobal2.h"

#include "lookup/AreaMenu.h"
#include "lookup/WordSearch.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : LookupDialog(owner, QStringLiteral("F_PesquisaGlobal2")) {
    resize(705, 440);
}

// Builds the parts if they do not exist yet, so the panel can be used before the dialog is first
// shown.
const lookup::SearchPanel& TF_PesquisaGlobal2::search() {
    buildPartsOnce();
    return search_;
}

QList<lookup::ComparisonItem> TF_PesquisaGlobal2::patterns() const {
    return {{tr("Contendo"), lookup::Comparison::Containing},
            {tr("Iniciado"), lookup::Comparison::Starting},
            {tr("Finalizado"), lookup::Comparison::Ending}};
}

QString TF_PesquisaGlobal2::searchEntryCaption() const { return tr("&Pesquisar"); }

void TF_PesquisaGlobal2::retranslateParts() {
    B_Pesquisa->setText(tr("&Pesquisar"));
    Localizar1->setText(tr("&Localizar"));
    search_.retranslate(patterns());
}

void TF_PesquisaGlobal2::buildParts() {
    LookupDialog::buildParts();
    search_ = lookup::SearchPanel::create(this, patterns());
    Panel1 = search_.panel;
    ComboBox1 = search_.columns;
    ComboBox2 = search_.comparisons;
    Word_Search = search_.word;
    RadioMaiuscula = search_.upper;
    RadioMinuscula = search_.lower;
    RadioIdentico = search_.identical;
    B_Pesquisa = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoDefault(false);
    search_.layout->addWidget(B_Pesquisa);
    setSearchPanel(Panel1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addAction(QString());
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    new lookup::AreaMenu(PopupMenu2, Panel1);

    bind(B_Pesquisa, &QPushButton::clicked, [this] { B_PesquisaClick(); });
    bind(Pesquisar1, &QAction::triggered, [this] { Pesquisar1Click(); });
    bind(Localizar1, &QAction::triggered, [this] { Localizar1Click(); });
    retranslate();
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style) {
    // Set before the statement runs, so the query is closed even if openWrapped throws.
    const auto closeQuery = qScopeGuard([this] { DBGrid1->close(); });
    lookup::openWrapped(*Query, *DBGrid1, SQL);
    const bool wordSearch = Style == pgWordSearch;
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        // The list must be filled before an entry can be chosen. DefaultField 1 selects index 0,
        // and a default of 0 leaves nothing selected.
        search().listFields(*DBGrid1);
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    centerOnScreen();
    return runModal() ? DBGrid1->value(ResultField - 1) : QVariant();
}

QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor) const {
    return lookup::predicate(operador, valor);
}

void TF_PesquisaGlobal2::FormShow() {
    // This asks whether the box would show within the dialog, so a hidden Panel1 leaves the focus
    // alone.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    lookup::search(*Query, *DBGrid1, search().chosenField(), Word_Search->text(), search().letterCase(),
                   search().chosenComparison());
}

void TF_PesquisaGlobal2::Pesquisar1Click() { B_PesquisaClick(); }

void TF_PesquisaGlobal2::Localizar1Click() {
    B_PesquisaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(const QString& fieldName) {
    lookup::sortBy(*Query, *DBGrid1, fieldName);
}
