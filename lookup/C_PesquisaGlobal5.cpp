#include "lookup/C_PesquisaGlobal5.h"

#include "lookup/AreaMenu.h"
#include "lookup/WordSearch.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

// Compared in upper case, so "rowid" and "RowId" count as well.
bool isRowId(const QString& fieldName) { return fieldName.toUpper() == u"ROWID"; }

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : LookupDialog(owner, QStringLiteral("F_PesquisaGlobal5")) {
    setGeometry(209, 128, 540, 438);
}

const lookup::SearchPanel& TF_PesquisaGlobal5::search() {
    buildPartsOnce();
    return search_;
}

QList<lookup::ComparisonItem> TF_PesquisaGlobal5::patterns() const {
    return {{tr("Iniciado"), lookup::Comparison::Starting},
            {tr("Finalizado"), lookup::Comparison::Ending},
            {tr("Contendo"), lookup::Comparison::Containing}};
}

QString TF_PesquisaGlobal5::searchEntryCaption() const { return tr("&Localizar"); }

void TF_PesquisaGlobal5::retranslateParts() {
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    Localizar1->setText(tr("Localizar"));
    search_.retranslate(patterns());
}

void TF_PesquisaGlobal5::buildParts() {
    LookupDialog::buildParts();
    search_ = lookup::SearchPanel::create(this, patterns());
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), {});
    B_Localiza->setEnabled(false);
    Panel1 = search_.panel;
    ComboBox1 = search_.columns;
    ComboBox2 = search_.comparisons;
    Word_Search = search_.word;
    RadioMaiuscula = search_.upper;
    RadioMinuscula = search_.lower;
    RadioIdentico = search_.identical;
    setSearchPanel(Panel1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addAction(QString());
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    new lookup::AreaMenu(PopupMenu2, Word_Search);
    Word_Search->installEventFilter(this);
    // Tab: search box, grid, column, comparison, and back to the search box.
    setTabOrder(Word_Search, DBGrid1);
    setTabOrder(DBGrid1, ComboBox1);
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);

    bind(B_Localiza, &QToolButton::clicked, [this] { B_LocalizaClick(); });
    bind(Pesquisar1, &QAction::triggered, [this] { Pesquisar1Click(); });
    bind(Localizar1, &QAction::triggered, [this] { Localizar1Click(); });
    bind(Word_Search, &QLineEdit::textChanged, [this] { Word_SearchChange(); });
    bind(DBGrid1, &platform::widgets::DBGrid::opened, [this] { QueryAfterOpen(); });
    retranslate();
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    const auto closeQuery = qScopeGuard([this] { DBGrid1->close(); });
    // Must come first: the field names used below exist only once the grid is open.
    lookup::openWrapped(*Query, *DBGrid1, SQL, OrderField);
    const bool wordSearch = Style == pgWordSearch;
    setToolButtonVisible(B_Localiza, wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    if (wordSearch) {
        search().listFields(*DBGrid1);
        int rowId = -1;
        for (int i = 0; i < DBGrid1->fieldCount(); ++i)
            if (isRowId(DBGrid1->fieldName(i))) rowId = i;
        // The default counts the ROWID column; removing it afterwards keeps the chosen column.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // With the columns CODIGO, ROWID, NOME and DefaultField 3, index 2 (NOME) is current;
        // removing index 1 leaves NOME current at its new index 1.
        if (rowId >= 0) ComboBox1->removeItem(rowId);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    // Set before runModal, because FormShow reads it while the dialog is being shown.
    Tag = wordSearch ? 1 : 0;
    return runModal() ? DBGrid1->value(ResultField - 1) : QVariant();
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor) const {
    return lookup::predicate(operador, valor);
}

void TF_PesquisaGlobal5::FormShow() {
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
        selectWordWhenActive_ = true;
    } else {
        DBGrid1->setFocus();
    }
}

bool TF_PesquisaGlobal5::eventFilter(QObject* watched, QEvent* event) {
    // A line edit drops its selection when its window activates before it has the focus: the
    // selection made on showing is made again once the window is active.
    if (watched == Word_Search && event->type() == QEvent::FocusIn && selectWordWhenActive_ &&
        Word_Search->isActiveWindow()) {
        // Done once per showing; later focus changes are left to the line edit's own handling.
        selectWordWhenActive_ = false;
        Word_Search->selectAll();
    }
    // The row keys in the search box move the grid's current row and go on to the grid, where
    // Enter takes the row.
    if (watched == Word_Search && event->type() == QEvent::KeyPress) {
        auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            // The focus moves before the key is sent on, so the Enter that follows goes to the
            // grid.
            DBGrid1->setFocus(Qt::TabFocusReason);
            QKeyEvent moved(QEvent::KeyPress, key, press->modifiers());
            QCoreApplication::sendEvent(DBGrid1, &moved);
            // The grid has already handled its own copy of the key, so the line edit must not act
            // on it too.
            return true;
        }
    }
    return LookupDialog::eventFilter(watched, event);
}

void TF_PesquisaGlobal5::Pesquisar1Click() { B_LocalizaClick(); }

void TF_PesquisaGlobal5::Localizar1Click() {
    B_LocalizaClick();
    // Reached when the search left no row, or after a single row has already confirmed the dialog.
    DBGrid1->setFocus();
}

// This governs the button alone: F3 and Enter call B_LocalizaClick directly and search with an
// empty word too.
void TF_PesquisaGlobal5::Word_SearchChange() { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

void TF_PesquisaGlobal5::B_LocalizaClick() {
    lookup::search(*Query, *DBGrid1, search().chosenField(), Word_Search->text(), search().letterCase(),
                   search().chosenComparison());
    if (DBGrid1->countRows(2) == 0) return;
    if (DBGrid1->countRows(2) == 2) {
        // Several rows: the user picks one; the focus stays where it was.
        DBGrid1->first();
        platform::Abort();
    }
    B_OKClick();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(const QString& fieldName) {
    lookup::sortBy(*Query, *DBGrid1, fieldName);
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    // Runs at each opening and sets the columns both ways, so one hidden for an earlier statement
    // shows again when another field takes its place.
    for (int i = 0; i < DBGrid1->fieldCount(); ++i) DBGrid1->setColumnHidden(i, isRowId(DBGrid1->fieldName(i)));
}
