/*
 * Builds the export window from the consult form it inherits and sends the save button to one of
 * two exporters. FormCreate makes the F_Print_Form5 window that writes the files, B_LocalizaClick
 * hands it the query or the report together with the typed path, and FormDestroy deletes it.
 * Saving therefore needs FormCreate to have run, and the caller's Q_Registro or ppRelatorio to be
 * set by then.
 */
#include "forms/U_RelatorioExportar.h"

#include "forms/C_Print_Form5.h"
#include "platform/app/Application.h"
#include "platform/app/MessageDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace forms {

// The constructor does not set this pointer, so it stays null until whoever creates the window
// assigns it.
TF_RelatorioExportar* F_RelatorioExportar = nullptr;

namespace {

// The parent owns the label. There is no layout: a label is as wide as its caption, so "Formato"
// at x = 24 has 51 pixels before it reaches the field at x = 75. Check longer translations against
// that.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->adjustSize();
    label->move(left, top);
    return label;
}

}  // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TF_Consult_Form5(owner) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(tr("Exportar"));
    resize(489, 168);

    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setStatusTip(tr("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();
    b_grafico->hide();

    Label1 = makeLabel(this, QStringLiteral("Label1"), tr("Formato"), 24, 78);
    Label11 = makeLabel(this, QStringLiteral("Label11"), tr("Caminho"), 23, 108);

    cxComboFormaExportar = new QComboBox(this);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    // The order matters: B_LocalizaClick takes index 0 as Excel and any other index as PDF.
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->setGeometry(75, 74, 219, 21);

    caminho = new QLineEdit(this);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setGeometry(75, 104, 331, 21);
    setTabOrder(cxComboFormaExportar, caminho);

    b_arquivo = new QToolButton(this);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setAutoRaise(true);
    // Keeps the button out of the tab chain and leaves the focus where it was when the button is
    // clicked.
    b_arquivo->setFocusPolicy(Qt::NoFocus);
    b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    b_arquivo->setGeometry(412, 103, 20, 22);
    connect(b_arquivo, &QToolButton::clicked, this,
            platform::guarded(this, [this](bool) { b_arquivoClick(b_arquivo); }));

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    // Added only to a name typed without an extension, so "lotes" comes back as "lotes.xlsx".
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
    // With these options an existing file name is accepted without a question, since the dialog
    // only supplies a path and writes nothing.
    SaveDialog1->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
}

void TF_RelatorioExportar::FormCreate(QObject* Sender) {
    TF_Consult_Form5::FormCreate(Sender);
    platform::Application::instance().createForm(F_Print_Form5);
}

void TF_RelatorioExportar::FormShow(QObject* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    // Each showing starts from Excel again, whatever was chosen the time before.
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::FormDestroy(QObject* Sender) {
    TF_Consult_Form5::FormDestroy(Sender);
    delete F_Print_Form5;
    // B_LocalizaClick uses the same global, so it must not keep the address of the deleted window.
    F_Print_Form5 = nullptr;
}

void TF_RelatorioExportar::b_arquivoClick(QObject*) {
    // Cancelling leaves the path field as it was.
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        caminho->setText(QDir::toNativeSeparators(SaveDialog1->selectedFiles().first()));
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* Sender) {
    // The inherited handler runs even when the path turns out to be empty, because the check comes
    // after it.
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->text().isEmpty()) {
        platform::MessageDlg(tr("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                             platform::MsgDlgType::Information, platform::mbOK);
        caminho->setFocus();
        return;
    }
    // Excel goes under the path exactly as typed; the PDF always gets ".pdf" appended.
    if (cxComboFormaExportar->currentIndex() == 0)
        F_Print_Form5->exportar_excel2(Q_Registro, caminho->text());
    else
        F_Print_Form5->exportar_pdf(ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
}

}  // namespace forms
