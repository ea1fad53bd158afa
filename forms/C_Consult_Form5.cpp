#include "forms/C_Consult_Form5.h"

#include "forms/ToolBarLook.h"
#include "platform/app/Application.h"
#include "platform/app/WaitCursor.h"
#include "platform/widgets/DBGrid.h"

#include <QFrame>
#include <QPrintDialog>
#include <QLayout>
#include <QToolButton>

namespace forms {
namespace {

const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// The field as a quoted identifier of the database.
QString quotedIdentifier(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Replaces the ORDER BY marker line and everything after it with an ORDER BY on `field`. A
// statement without the marker, or with it on its first line, gets both markers appended.
void rewriteOrderBy(QStringList& sql, const QString& field) {
    qsizetype marker = 0;
    for (qsizetype i = 0; i < sql.size(); ++i)
        if (sql[i].contains(kOrderByMarker)) marker = i;
    if (marker > 0)
        sql.erase(sql.begin() + marker, sql.end());
    else
        sql.append(kWhereMarker);
    sql.append(kOrderByMarker);
    sql.append(QStringLiteral("ORDER BY ") + quotedIdentifier(field));
}

}  // namespace

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowTitle(QStringLiteral("F_Consult_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Sair->setStatusTip(tr("Fechar a janela"));

    ToolButton1 = makeToolBarDivider(ToolBar1, QStringLiteral("ToolButton1"));
    ToolBar1->layout()->addWidget(ToolButton1);

    // The form shows no hints, so the Find button's hint stays unshown.
    B_Localiza = makeSpeedButton(ToolBar1, QStringLiteral("B_Localiza"), tr("&Localizar"),
                                 tr("Localiza um registro"), false);
    b_detalhe = makeSpeedButton(ToolBar1, QStringLiteral("b_detalhe"), tr("&Detalhes"),
                                tr("Exibir detalhes do item selecionado"));
    b_imprime = makeSpeedButton(ToolBar1, QStringLiteral("b_imprime"), tr("&Imprime"),
                                tr("Imprimir os dados da consulta"));
    b_grafico = makeSpeedButton(ToolBar1, QStringLiteral("b_grafico"), tr("&Gráfico"),
                                tr("Exibir o gráfico da consulta"));
    for (QToolButton* b : {B_Localiza, b_detalhe, b_imprime, b_grafico}) ToolBar1->layout()->addWidget(b);
    b_grafico->hide();
    connect(B_Localiza, &QToolButton::clicked, this,
            platform::guarded(this, [this](bool) { B_LocalizaClick(B_Localiza); }));

    PrintDialog1 = new QPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) {
    if (QWidget* active = focusWidget()) active->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(platform::widgets::DBGrid* Grid, const QString& Column) {
    const platform::WaitCursor wait;
    platform::db::Query* query = Grid->query();
    rewriteOrderBy(query->sql(), Column);
    if (!query->sqliteSql().isEmpty()) rewriteOrderBy(query->sqliteSql(), Column);
    if (!query->postgresSql().isEmpty()) rewriteOrderBy(query->postgresSql(), Column);
    query->close();  // a changed statement closes the data set
    Grid->open();
}

}  // namespace forms
