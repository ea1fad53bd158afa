/*
 * Supplies the texts of the report-filter window and of the standard message dialogs in one table,
 * built on first use and returned by reference.
 */
#include "forms/translations/PrintForm5Texts.h"

namespace forms {

// The second column is the lookup key, exactly as the code passes it for translation. For the
// MessageDlg rows that key is English, so their second and fourth columns are the same. The
// ampersand belongs to the key: "&Yes" is found, "Yes" is not.
const QList<TranslationRow>& printForm5Texts() {
    // The context must be the class name with its namespace, as Qt's tr() passes it for a class
    // that declares Q_OBJECT.
    static const QList<TranslationRow> rows = {
        {"forms::TF_Print_Form5", "Relatorio", "Reporte", "Report"},
        {"forms::TF_Print_Form5", "&Visualiza", "&Ver", "&View"},
        {"forms::TF_Print_Form5", "&Imprime", "&Imprime", "&Print"},
        {"forms::TF_Print_Form5", "&Envia", "&Envia", "&Send"},
        {"forms::TF_Print_Form5", "&Sair", "&Salir", "E&xit"},
        {"forms::TF_Print_Form5", "Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"},
        {"forms::TF_Print_Form5", "Imprimir o relatório", "Imprimir el informe", "Print the report"},
        {"forms::TF_Print_Form5", "Enviar E-mail", "Enviar correo", "Send E-mail"},
        {"forms::TF_Print_Form5", "Fechar a janela", "Cierre la ventana", "Close the window"},
        // The standard message dialogs.
        {"MessageDlg", "Warning", "Advertencia", "Warning"},
        {"MessageDlg", "Error", "Error", "Error"},
        {"MessageDlg", "Information", "Información", "Information"},
        {"MessageDlg", "Confirm", "Confirmar", "Confirm"},
        {"MessageDlg", "&Yes", "&Sí", "&Yes"},
        {"MessageDlg", "&No", "&No", "&No"},
        {"MessageDlg", "OK", "OK", "OK"},
        {"MessageDlg", "Cancel", "Cancelar", "Cancel"},
        {"MessageDlg", "&Abort", "&Abortar", "&Abort"},
        {"MessageDlg", "&Retry", "&Reintente", "&Retry"},
        {"MessageDlg", "&Ignore", "&Pasar por alto", "&Ignore"},
        {"MessageDlg", "&All", "&Todo", "&All"},
        {"MessageDlg", "N&o to All", "N&o a todo", "N&o to All"},
        {"MessageDlg", "Yes to &All", "Sí &a todo", "Yes to &All"},
        {"MessageDlg", "&Help", "&Ayudar", "&Help"},
    };
    return rows;
}

}  // namespace forms
