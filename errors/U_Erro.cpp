/*
 * Turns an exception into a modal message for the user. Translate() sends a message with the
 * accounting marker to the inconsistency review; for others, or when that review fails with a
 * platform exception, it keeps the raw text, picks the words to show and runs the dialog. The
 * words come from faultText() when the database itself is at fault, and from a query on the
 * database otherwise. The raw text kept in sMensagemTecnica is what the copy command later adds to
 * its report.
 */
#include "errors/U_Erro.h"

#include "errors/DatabaseFault.h"

#include "forms/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/app/Application.h"
#include "platform/db/Query.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <exception>
#include <utility>

using forms::F_ProcessarContabilizacaoInconsistencia;
using platform::db::Query;

TF_Erro* F_Erro = nullptr;

namespace {

// Looked for anywhere in the message, with case respected.
const QString kAccountingMarker = QStringLiteral("CTB_ONLINE");

// Runs one action in the wording of each dialect: a single Oracle block, or a list of statements
// for SQLite and Postgres. Exceptions pass to the caller.
void runBlock(const QString& oracle, const QStringList& sqlite, const QStringList& postgres) {
    Query q;
    q.setSql({oracle}, sqlite, postgres);
    q.execSQL();
}

}  // namespace

TF_Erro::TF_Erro(QWidget* owner) : BuiltWhenShown(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(tr("Mensagem"));
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

// The order of creation matters: later siblings lie above earlier ones, so Image1, which fills the
// whole window, has to be made first or it would cover the others.
void TF_Erro::buildParts() {
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    QPixmap background(479, 208);
    background.fill(Qt::white);
    {
        // The inner block ends the painter before the pixmap is handed to the label. The 2-pixel
        // pen is centred on a rectangle from 1,1 to 477,206, so the frame reaches 0,0 and 478,207
        // and stays inside the 479 x 208 pixmap.
        QPainter p(&background);
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.drawRect(1, 1, 476, 205);
    }
    Image1->setPixmap(background);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 16, 48, 49);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(72, 16, 391, 136);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette navy = Memo1->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    navy.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(navy);

    // A tool button cannot be the dialog's default button, so Return and Enter are served by the
    // shortcuts of Fechar1 below.
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setGeometry(190, 168, 100, 25);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(tr("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(tr("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // The keypad's Enter closes it as Return does.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                           QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)});
    // The shortcut has to work while the memo or the button holds the focus, hence the window-wide
    // context.
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Fechar1);  // the shortcut works while the menu is closed
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    connect(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    // Replaces the editor's standard menu with PopupMenu1. A scroll area reports the position
    // relative to its viewport, so the viewport does the mapping to the screen.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });
}

void TF_Erro::Translate(QObject*, const platform::Exception& e) {
    const QString message = e.message();
    if (message.contains(kAccountingMarker)) {
        try {
            // When the review succeeds, this dialog stays closed and sMensagemTecnica keeps its
            // earlier value.
            reviewAccountingInconsistencies();
            return;
        } catch (const platform::Exception&) {
            // The review could not run: the accounting error must not vanish unseen.
        }
    }
    // Stored before the dialog runs, because the copy command reads it while the dialog is open.
    sMensagemTecnica = message;
    // A fault of the database itself is told by the module: the database cannot translate it.
    const errors::DatabaseFault fault = errors::databaseFault(message);
    // Only one branch is evaluated: with a fault found, no translation query is sent to the broken
    // database.
    showText(fault == errors::DatabaseFault::None ? translated(message) : errors::faultText(fault));
}

QString TF_Erro::translated(const QString& rawMessage) {
    QString text;
    try {
        Query q(this);
        q.setSql({QStringLiteral("select vorta.pkg_erro.mensagem_erro(:1) mensagem from dual")},
                 {QStringLiteral("select vorta_pkg_erro_mensagem_erro(:1) mensagem from dual")},
                 {QStringLiteral("select vorta.pkg_erro_mensagem_erro(:1) mensagem")});
        // Bound as a parameter, so quotes inside the message cannot break the statement.
        q.setParam(QStringLiteral("1"), rawMessage);
        q.open();
        text = q.asString(QStringLiteral("mensagem"));
    } catch (const platform::Exception&) {
        // The translation itself failed (often the connection is what failed): the user still
        // sees the error, in its raw words, and the copy command still reports it.
        text = rawMessage;
    }
    return text;
}

void TF_Erro::showText(const QString& text) {
    // Works on a copy with plain LF line ends; the copy command turns them back into CR LF.
    Memo1->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // Blocks until accept() ends the dialog, so Translate() returns only after the user has closed
    // it.
    exec();
}

// The order is record, show, reset. If recording fails, the exception leaves at once and neither
// the window nor the reset is reached.
void TF_Erro::reviewAccountingInconsistencies() {
    runBlock(QStringLiteral("BEGIN") + QStringLiteral("  VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                 QStringLiteral("END;"),
             {QStringLiteral("SELECT vorta_fis_pkg_inconsistencia_contabil_grava_inconsistencia()")},
             {QStringLiteral("SELECT vorta_fis.pkg_inconsistencia_contabil_grava_inconsistencia()")});
    // Holds an exception from the window until the cleanup below has run.
    std::exception_ptr failure;
    try {
        showInconsistencies();
    } catch (...) {
        failure = std::current_exception();
    }
    // However the review ended: release the window, then reset the state and empty the table.
    if (auto* form = std::exchange(F_ProcessarContabilizacaoInconsistencia, nullptr)) form->deleteLater();
    // The reset call comes before the delete in each dialect; what Oracle does in one block takes
    // two statements in the others.
    runBlock(QStringLiteral("BEGIN") + QStringLiteral("  VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                 QStringLiteral("  DELETE VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"),
             {QStringLiteral("SELECT vorta_fis_pkg_inconsistencia_contabil_zera_inconsistencia();"),
              QStringLiteral("DELETE FROM VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO;")},
             {QStringLiteral("SELECT vorta_fis.pkg_inconsistencia_contabil_zera_inconsistencia();"),
              QStringLiteral("DELETE FROM VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO;")});
    // Back in Translate(), a platform exception makes the original accounting error appear in the
    // normal way.
    if (failure) std::rethrow_exception(failure);
}

// The window is created into its shared variable and not released here; the caller does that, also
// when this method throws.
void TF_Erro::showInconsistencies() {
    auto* form = platform::Application::instance().createForm(F_ProcessarContabilizacaoInconsistencia);
    // Closing first makes open() run the query anew, so that it sees the rows just recorded even
    // if the data set was already open.
    form->Q_Inconsistencia->close();
    form->Q_Inconsistencia->open();
    // With no rows nothing is shown, and the error still counts as handled.
    if (!form->Q_Inconsistencia->isEmpty()) form->exec();
}

// It has to be accept(): close() on a visible QDialog goes through reject(), which does nothing
// here.
void TF_Erro::SpeedButton1Click() { accept(); }

void TF_Erro::Copiarinformaestcnicas1Click() {
    // The memo's own lines end in CR LF like every other line of the report.
    const QString shown = Memo1->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    // For a memo with the lines A and B the report reads: first heading, A, B, an empty line,
    // second heading, raw message. Each entry gets a CR LF, the last one too.
    const QStringList lines = {QStringLiteral("****** Mensagem Exibida ******"), shown, QString(),
                               QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(text);
}

void TF_Erro::keyPressEvent(QKeyEvent* event) {
    // QDialog would answer Escape with a call to reject().
    if (event->key() == Qt::Key_Escape) return;  // only OK or Enter close the dialog
    QDialog::keyPressEvent(event);
}

// QDialog's close event also calls this method, so a close request from the window manager leaves
// the dialog open.
void TF_Erro::reject() {
    // No close box and no Escape: the dialog closes through OK or "Fechar" only.
}
