/*
 * Lists the recorded accounting inconsistencies in a grid with a row count below it, and prints
 * the same rows as a report. The constructor builds the widgets, ties both grid and report to one
 * query and opens it; showing the window then opens the grid, whose opened signal sets up columns
 * and footer. FormCreate prepares the header texts that RelatorioBeforePrint copies into the
 * report, so it has to run before the first print.
 */
#include "forms/U_ProcessarContabilizacaoInconsistencia.h"

#include "forms/InconsistenciaLayout.h"
#include "forms/ToolBarLook.h"
#include "module/CommonRoutines.h"
#include "platform/app/Application.h"
#include "platform/app/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/widgets/DBGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>
#include <iterator>
#include <limits>

namespace forms {

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

struct Column {
    // Compared with the query's field names without regard to case, so the case in which the
    // database returns them does not matter.
    const char* field;
    const char* caption;
    int width;  // 0: the rest of the window's width
};
// The grid's columns in order; the query's other columns stay hidden.
const Column kColumns[] = {
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("forms::TF_ProcessarContabilizacaoInconsistencia", "Empresa"), 76},
    {"DATA", QT_TRANSLATE_NOOP("forms::TF_ProcessarContabilizacaoInconsistencia", "Data"), 74},
    {"CHAVE", QT_TRANSLATE_NOOP("forms::TF_ProcessarContabilizacaoInconsistencia", "Chave"), 69},
    {"ESPECIE", QT_TRANSLATE_NOOP("forms::TF_ProcessarContabilizacaoInconsistencia", "Espécie"), 126},
    {"DOCUMENTO", QT_TRANSLATE_NOOP("forms::TF_ProcessarContabilizacaoInconsistencia", "Documento"), 146},
    {"DESCRICAO", QT_TRANSLATE_NOOP("forms::TF_ProcessarContabilizacaoInconsistencia", "Descrição"), 0},
};

// Dates in the module's short date format, whatever type the database returns them as.
class DateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A null date gives an empty cell. Other values lose their time of day, and the view's locale
    // is ignored in favour of DateToStr's format.
    QString displayText(const QVariant& value, const QLocale&) const override {
        return value.isNull() ? QString() : platform::DateToStr(platform::db::toDateTime(value).date());
    }
};

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner), Relatorio(std::make_unique<platform::report::Report>()) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    ToolButton1 = makeToolBarDivider(ToolBar1, QStringLiteral("ToolButton1"));
    B_Imprime = makeSpeedButton(ToolBar1, QStringLiteral("B_Imprime"), tr("&Imprime"),
                                tr("Imprimir o relatório"));
    ToolBar1->layout()->addWidget(ToolButton1);
    ToolBar1->layout()->addWidget(B_Imprime);
    connect(B_Imprime, &QToolButton::clicked, this,
            platform::guarded(this, [this](bool) { B_ImprimeClick(B_Imprime); }));

    Q_Inconsistencia = new platform::db::Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The alias "descricao", cut to the first 250 characters of the error text, is the field that
    // kColumns shows; the full descricao_erro also arrives through i.* but stays hidden. The sort
    // order serves the grid and the printed list alike.
    Q_Inconsistencia->setSql({QStringLiteral("select i.*,"),
                              QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                              QStringLiteral("  from vorta_fis.inconsistencia_contabilizacao i"),
                              QStringLiteral("order by i.data,"), QStringLiteral("         i.especie"),
                              QStringLiteral(" ")});

    cxGrid1 = new platform::widgets::DBGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setQuery(Q_Inconsistencia);
    cxGrid1->setStepsColumnsOnEnter(false);  // a summary grid: Enter moves on like in any field
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Gives the leftover width to the last visible column. That is DESCRICAO, because the select
    // names it after i.*, and so its width in kColumns is 0.
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    for (const Column& c : kColumns) cxGrid1->setDisplayLabel(QString::fromUtf8(c.field), tr(c.caption));
    connect(cxGrid1, &platform::widgets::DBGrid::opened, this, [this] { cxGrid1Opened(); });
    ClientLayout()->addWidget(cxGrid1, 1);

    // The footer row of the grid: the count of rows under the Empresa column.
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("cxGrid1FooterRow"));
    footer->setFixedHeight(20);
    // The label is in no layout of the footer; placeFooter sets its geometry to match the column
    // above.
    cxGrid1Footer = new QLabel(footer);
    cxGrid1Footer->setObjectName(QStringLiteral("cxGrid1Footer"));
    cxGrid1Footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ClientLayout()->addWidget(footer);
    // The footer lies outside the grid and does not move with it, so it must be placed again when
    // a column changes width or the grid scrolls sideways.
    connect(cxGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeFooter(); });
    connect(cxGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeFooter(); });

    // Creates the elements that RelatorioBeforePrint looks up by name, so it must run before any
    // printing.
    layOutInconsistencias(*Relatorio);
    Relatorio->setDataPipeline(Q_Inconsistencia);
    Relatorio->beforePrint = [this] { RelatorioBeforePrint(this); };

    Q_Inconsistencia->open();
}

// Defined here, where Report is a complete type, as unique_ptr needs that to delete it; the header
// only declares the class. Relatorio is destroyed before the base class deletes the child widgets
// and the query, so its data source outlives it.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    // The header texts are fixed here once, and each later print from this window uses them again.
    sEmpresaContabil = NomeDaEmpresa(EmpresaPadrao().toDouble());
    const QString desde = platform::DateToStr(DataHoraServidor().date());
    const QString ate = platform::DateToStr(DataHoraServidor().date());
    sPeriodoContabil = desde + QStringLiteral(" a ") + ate;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    Relatorio->setDeviceType(QStringLiteral("Printer"));
    Relatorio->print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*) {
    // The layout must contain elements under both names, since the results are used directly.
    // Setting the texts just before printing picks up the current values of the two strings.
    Relatorio->findElement(QString::fromLatin1(kEmpresaLabel))->text = sEmpresaContabil;
    Relatorio->findElement(QString::fromLatin1(kPeriodoLabel))->text = sPeriodoContabil;
}

// The grid reads the rows the query holds when the window shows (the caller may have
// refreshed the query since the window was made).
void TF_ProcessarContabilizacaoInconsistencia::showEvent(QShowEvent* e) {
    TF_Single_Form5::showEvent(e);
    // There is no test for spontaneous events, so the grid is also opened again when the window
    // system shows the window, as after minimising.
    platform::guarded(this, [this] { cxGrid1->open(); })();
}

void TF_ProcessarContabilizacaoInconsistencia::cxGrid1Opened() {
    for (int i = 0; i < cxGrid1->fieldCount(); ++i) {
        const QString name = cxGrid1->fieldName(i);
        const auto column = std::find_if(std::begin(kColumns), std::end(kColumns),
                                         [&](const Column& c) { return name.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0; });
        // Set both ways for each field, so a column hidden earlier becomes visible again if the
        // field at that index is now one of kColumns.
        cxGrid1->setColumnHidden(i, column == std::end(kColumns));
        if (column != std::end(kColumns) && column->width > 0) cxGrid1->setColumnWidth(i, column->width);
    }
    const int data = cxGrid1->fieldIndex(QStringLiteral("DATA"));
    // The grid may open many times, but one delegate is enough. The view does not take ownership
    // of a delegate, so the grid is also made its parent to have it deleted.
    if (data >= 0 && !cxGrid1->itemDelegateForColumn(data))
        cxGrid1->setItemDelegateForColumn(data, new DateDelegate(cxGrid1));
    // "Total:,0": the count with thousands grouping, also where the locale leaves it out.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // With a locale that groups by commas, 1234 rows read "Total:1,234".
    cxGrid1Footer->setText(tr("Total:") + locale.toString(cxGrid1->countRows(std::numeric_limits<int>::max())));
    // Needed even though width changes already move the footer: when the widths stay the same, no
    // sectionResized signal arrives.
    placeFooter();
}

void TF_ProcessarContabilizacaoInconsistencia::placeFooter() {
    // A missing field gives a negative index, which becomes column 0.
    const int column = qMax(0, cxGrid1->fieldIndex(QStringLiteral("CODIGO_EMPRESA")));
    // The column's position counts from the viewport, so the grid's and the viewport's own offsets
    // are added. With offsets of 0 and 1 and a first column scrolled 40 pixels to the left, the
    // result is -39, and the footer widget clips the part of the label outside it.
    const int left = cxGrid1->x() + cxGrid1->viewport()->x() + cxGrid1->columnViewportPosition(column);
    cxGrid1Footer->setGeometry(left, 0, cxGrid1->columnWidth(column), cxGrid1Footer->parentWidget()->height());
}

}  // namespace forms
