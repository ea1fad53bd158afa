/*
 * Runs a modal search dialog over a query and hands back the values of the row the user confirmed.
 * When WordSearch is on, the typed word and the chosen mode become a pattern in the query's
 * parameter, and opening the grid then fetches the matching rows. A click on a column title
 * rewrites the statement's ordering instead and leaves the parameter alone. WordSearch,
 * ResultField and the query have to be set before Open, because FormShow already runs the first
 * search.
 */
#include "lookup/C_PesquisaGlobal.h"

#include "lookup/AreaMenu.h"
#include "lookup/TitleOrder.h"
#include "platform/app/LetterByLetterCase.h"
#include "platform/app/MessageDialogs.h"
#include "platform/app/WaitCursor.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

const QString kWordSearchParameter = QStringLiteral("WordSearch");

QRadioButton* modeButton(QWidget* parent, const QString& objectName) {
    auto* button = new QRadioButton(parent);
    button->setObjectName(objectName);
    QFont italic = button->font();
    italic.setItalic(true);
    button->setFont(italic);
    return button;
}

// The statement text as one string, every line ended by CR LF.
QString statementText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : LookupDialog(owner, QStringLiteral("F_PesquisaGlobal")) {
    resize(426, 336);
}

void TF_PesquisaGlobal::buildParts() {
    LookupDialog::buildParts();
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = modeButton(Panel1, QStringLiteral("RadioButton1"));
    RadioButton2 = modeButton(Panel1, QStringLiteral("RadioButton2"));
    RadioButton3 = modeButton(Panel1, QStringLiteral("RadioButton3"));
    // The three buttons exclude one another because they share the parent Panel1, so exactly one
    // mode is checked from here on.
    RadioButton1->setChecked(true);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // Inside a QDialog a push button is auto-default and Enter could click it; Enter is left to
    // the menus' shortcuts.
    B_Pesquisa->setAutoDefault(false);
    auto* modes = new QHBoxLayout;
    modes->addWidget(Label1);
    for (QRadioButton* b : {RadioButton1.get(), RadioButton2.get(), RadioButton3.get()}) modes->addWidget(b);
    modes->addStretch();
    auto* word = new QHBoxLayout;
    word->addWidget(Word_Search, 1);
    word->addWidget(B_Pesquisa);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(6, 2, 6, 2);
    panelLayout->addLayout(modes);
    panelLayout->addLayout(word);
    setSearchPanel(Panel1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Pesquisar2 = PopupMenu2->addAction(QString());
    Pesquisar2->setObjectName(QStringLiteral("Pesquisar2"));
    // Both Enter keys are set before the AreaMenu is made, as its constructor requires.
    Pesquisar2->setShortcuts({Qt::Key_Return, Qt::Key_Enter});
    new lookup::AreaMenu(PopupMenu2, Panel1);

    bind(B_Pesquisa, &QPushButton::clicked, [this] { B_PesquisaClick(); });
    bind(Pesquisar1, &QAction::triggered, [this] { Pesquisar1Click(); });
    bind(Pesquisar2, &QAction::triggered, [this] { Pesquisar2Click(); });
    // Comes last because retranslateParts writes to the widgets and the action created above.
    retranslate();
}

QString TF_PesquisaGlobal::searchEntryCaption() const { return tr("&Pesquisar"); }

void TF_PesquisaGlobal::retranslateParts() {
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioButton1->setText(tr("Conteúdo"));
    RadioButton1->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2->setText(tr("Iniciado por"));
    RadioButton2->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioButton3->setText(tr("Finalizado por"));
    RadioButton3->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    Pesquisar2->setText(tr("&Localizar"));
}

QVariant TF_PesquisaGlobal::Open() {
    // Closes the query on every way out, a cancel or an exception included, but only after the
    // values below have been read.
    const auto closeQuery = qScopeGuard([this] { DBGrid1->close(); });
    centerOnScreen();
    // A cancel gives an invalid QVariant and leaves Results as the previous confirmed search
    // filled it.
    if (!runModal()) return {};
    // ResultField counts from 1 and the grid's columns from 0: ResultField 1 reads column 0.
    const QVariant result = DBGrid1->value(ResultField - 1);
    Results.clear();
    // The whole row is copied because GetResults is used once the query is closed.
    for (int i = 0; i < DBGrid1->fieldCount(); ++i) Results << DBGrid1->value(i);
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int position) const {
    // With three results, position 3 reads index 2, while 0 and 4 give an invalid QVariant.
    return position >= 1 && position <= Results.size() ? Results[position - 1] : QVariant();
}

void TF_PesquisaGlobal::FormShow() {
    Pesquisar1->setEnabled(WordSearch);
    // Emptied before the parameter is set, so the first search has no word: its pattern is "%%",
    // or "%" in the other two modes.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // Must precede the open below. With WordSearch off it is skipped, so such a statement
        // needs no WordSearch parameter.
        setWordSearchParameter();
    }
    DBGrid1->open();
}

void TF_PesquisaGlobal::setWordSearchParameter() {
    // The parameter is looked up by name: a statement without it is the caller's mistake.
    bool found = false;
    for (const QString& name : Query->paramNames())
        found = found || name.compare(kWordSearchParameter, Qt::CaseInsensitive) == 0;
    if (!found) throw platform::EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(kWordSearchParameter));
    // Every letter in capitals, accented ones included: the caller's statement compares the
    // word with a column its database upper-cases the same way.
    const QString word = platform::upperLetterByLetter(Word_Search->text()).trimmed();
    // For " ana " the word is "ANA": "%ANA%" by default, "ANA%" with RadioButton2 and "%ANA" with
    // RadioButton3.
    QString pattern = u'%' + word + u'%';
    if (RadioButton2->isChecked()) pattern = word + u'%';
    if (RadioButton3->isChecked()) pattern = u'%' + word;
    Query->setParam(kWordSearchParameter, pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    setWordSearchParameter();
    DBGrid1->open();
}

void TF_PesquisaGlobal::Pesquisar1Click() { B_PesquisaClick(); }

void TF_PesquisaGlobal::Pesquisar2Click() {
    B_PesquisaClick();
    // Moving the focus out of Panel1 ends the reach of its Enter shortcut, so the next Enter
    // confirms the row instead of searching again.
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(const QString& fieldName) {
    platform::WaitCursor hourglass;
    // Copies, since the lists are overwritten in place below and the handler needs the old texts.
    const QStringList oldSql = Query->sql();
    const QStringList oldSqlite = Query->sqliteSql();
    const QStringList oldPostgres = Query->postgresSql();
    // Parameters stay with the query while its text changes.
    Query->sql() = {lookup::toggledOrder(statementText(oldSql), fieldName)};
    // Each variant present gets the same ordering, so the sort does not depend on which one runs;
    // an empty variant stays empty.
    if (!oldSqlite.isEmpty()) Query->sqliteSql() = {lookup::toggledOrder(statementText(oldSqlite), fieldName)};
    if (!oldPostgres.isEmpty()) Query->postgresSql() = {lookup::toggledOrder(statementText(oldPostgres), fieldName)};
    try {
        DBGrid1->open();
    } catch (const platform::Exception&) {
        platform::MessageDlg(tr("Erro no filtro!"), platform::MsgDlgType::Error, platform::mbOK);
        Query->sql() = oldSql;
        Query->sqliteSql() = oldSqlite;
        Query->postgresSql() = oldPostgres;
        // Brings the rows back under the previous ordering before Abort ends the click; an error
        // raised here is not caught and goes to the caller.
        DBGrid1->open();
        platform::Abort();
    }
}
