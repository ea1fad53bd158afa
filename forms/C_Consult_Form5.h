#pragma once
// A consultation window: the standard tool bar (Exit, Find, Details, Print, Chart) and the
// title-click sort of a grid, which rewrites the ORDER BY of the grid's query.
#include "forms/C_Form5.h"

class QPrintDialog;

namespace platform::widgets {
class DBGrid;
}

namespace forms {

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* owner);

    QWidget* ToolButton1;
    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;
    QPrintDialog* PrintDialog1;

    // Takes the focus away from the active control, so that its exit processing runs.
    virtual void B_LocalizaClick(QObject* Sender);
    // Sorts `Grid` ascending by the field `Column` whose title was clicked: the lines from the
    // marker "/* Clausula ORDER BY */" on are replaced by the marker and a new ORDER BY (the
    // markers are appended when the statement has none), then the grid runs the query again.
    // Descendants bind it to their grid's title click. Raises what the database raises.
    virtual void CliqueTitulo(platform::widgets::DBGrid* Grid, const QString& Column);
};

}  // namespace forms
