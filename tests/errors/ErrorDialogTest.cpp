// The error dialog as the user meets it: errors raised by a window's handler, shown in the
// words the database's rules give them, the copy command, the keys that close it, and what
// happens when the translation itself fails.
#include "tests/errors/ErrorScene.h"

#include <QClipboard>

using namespace errorstest;
using plantdb::test::run;

namespace {

// The line break matters in two ways: the block count check expects two blocks for this text, and
// the copy test further down expects the same words with "\r\n" at the break.
const QString kConnectionLost =
    QStringLiteral("A conexão com o banco de dados foi perdida.\nFeche o sistema e entre novamente.");

struct TranslationCase {
    const char* name;
    QString raw;    // the message the handler raises
    QString shown;  // the dialog's text
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. A failure then prints the case name instead of the raw bytes.
void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.name; }

class Translation : public ErrorScene, public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(Translation, TheDialogShowsTheDatabasesTextAndKeepsTheRawMessage) {
    const TranslationCase& c = GetParam();
    // The default answer clicks OK, so the checks below run after the dialog has closed. Its
    // fields can still be read because F_Erro lives until TearDown.
    const auto seen = raise(error(c.raw));
    // A fatal check, since seen[0] would be out of range if no dialog had opened.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].objectName.toStdString(), "F_Erro");
    EXPECT_EQ(seen[0].memo.toStdString(), c.shown.toStdString());
    EXPECT_EQ(F_Erro->sMensagemTecnica.toStdString(), c.raw.toStdString());
    // A plain text document has one block per line and one block even when empty: a text with one
    // line break gives 2, the empty text gives 1. Wrapping a long line adds none.
    EXPECT_EQ(F_Erro->Memo1->document()->blockCount(), int(c.shown.count(u'\n')) + 1);
    EXPECT_FALSE(F_Erro->isVisible());
}

// 11 + 6000 + 4 = 6015 characters. The distinct ending makes a cut-off text fail the comparison.
const QString kLong = QStringLiteral("ORA-20001: ") + QString(6000, u'x') + QStringLiteral(" fim");
// Holds characters that mean something in SQL. The doubled apostrophe must come back doubled, not
// collapsed into one.
const QString kQuoted = QStringLiteral("ORA-20002: o valor 'O''Brien' do campo \"NOME\" é inválido; --");

// EmptyText and NoRuleShowsTheRawText mark a boundary: a rule with an empty text leaves the dialog
// empty, while the raw message appears only when no rule matches. The last argument turns the case
// names into test names, so they must be unique and use no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rules, Translation,
    ::testing::Values(TranslationCase{"OneLine", QStringLiteral("ORA-00001: unique constraint (VORTA.PK) violated"),
                                      QStringLiteral("Registro já cadastrado: já existe um registro com estes dados.")},
                      TranslationCase{"SeveralLines", QStringLiteral("ORA-03113: end-of-file on communication channel"),
                                      kConnectionLost},
                      TranslationCase{"RuleInTheMiddle", QStringLiteral("Falha ao gravar: ORA-12541: TNS:no listener"),
                                      kConnectionLost},
                      TranslationCase{"EmptyText", QStringLiteral("ORA-01013: user requested cancel of current operation"),
                                      QString()},
                      TranslationCase{"NoRuleShowsTheRawText", QStringLiteral("Field 'CODIGO' not found"),
                                      QStringLiteral("Field 'CODIGO' not found")},
                      TranslationCase{"QuotesPassAsText", kQuoted, kQuoted},
                      TranslationCase{"VeryLongText", kLong, kLong}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorScene, ARealDatabaseErrorIsTranslated) {
    const auto insertCompany = [] {
        run(QStringLiteral("INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'Frigorífico')"));
    };
    // This call runs outside the handler and has to succeed. The identical insert inside `raise`
    // then meets the existing key 7 and produces a genuine database error.
    insertCompany();
    const auto seen = raise(insertCompany);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].memo.toStdString(), "Registro já cadastrado: já existe um registro com estes dados.");
    // The technical message is the database engine's own.
    const QString engine = host_->onServer() ? QStringLiteral("duplicate key value violates unique constraint")
                                             : QStringLiteral("UNIQUE constraint failed");
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains(engine)) << F_Erro->sMensagemTecnica.toStdString();
}

TEST_F(ErrorScene, TwoErrorsInARowTheCopyReportsOnlyTheSecond) {
    // Keeps text left by an earlier test from satisfying the comparison at the end.
    QGuiApplication::clipboard()->clear();
    raise(error(QStringLiteral("ORA-00001: primeiro erro")));
    const QString second = QStringLiteral("ORA-03114: not connected to ORACLE");
    // A custom answer replaces the default click on OK, so it must close the dialog itself or the
    // modal loop goes on.
    const auto seen = raise(error(second), [](QWidget* dialog) {
        copyTechnicalInformation();
        EXPECT_TRUE(dialog->isVisible());  // copying leaves the dialog open
        closeWithOk(dialog);
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "****** Mensagem Exibida ******\r\n"
              "A conexão com o banco de dados foi perdida.\r\nFeche o sistema e entre novamente.\r\n"
              "\r\n"
              "****** Mensagem Técnica ******\r\n"
              "ORA-03114: not connected to ORACLE\r\n");
}

TEST_F(ErrorScene, AnEmptyTranslationCopiesAnEmptyLine) {
    const auto seen = raise(error(QStringLiteral("ORA-01013: cancelado")), [](QWidget* dialog) {
        copyTechnicalInformation();
        closeWithOk(dialog);
    });
    ASSERT_EQ(seen.size(), 1u);
    // Three line ends in a row: the end of the heading, the empty shown text, and the blank line
    // between the two sections.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\nORA-01013: cancelado\r\n");
}

// --- Closing ----------------------------------------------------------------------------------

struct CloseCase {
    const char* name;
    std::function<void(QWidget*)> close;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class Closing : public ErrorScene, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, EscapeDoesNothingEnterAndOkClose) {
    bool openAfterEscape = false, closed = false;
    const auto seen = raise(error(QStringLiteral("ORA-00054: resource busy")), [&](QWidget* dialog) {
        // Escape goes to the text and to the dialog itself, because a plain QDialog rejects on
        // Escape and the text could handle the key differently.
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Escape);
        QTest::keyClick(dialog, Qt::Key_Escape);
        openAfterEscape = dialog->isVisible();
        GetParam().close(dialog);
        closed = !dialog->isVisible();
        // `closed` is already recorded as false here, so this way out cannot hide the failure, and
        // Rejected makes the result check fail as well.
        if (!closed) static_cast<QDialog*>(dialog)->done(QDialog::Rejected);  // never hang the test
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(closed);
    EXPECT_EQ(F_Erro->result(), int(QDialog::Accepted));  // closed by the dialog's own command
}

// Qt gives the main Enter key and the keypad one different codes, Key_Return and Key_Enter, so
// handling one does not cover the other.
INSTANTIATE_TEST_SUITE_P(
    Keys, Closing,
    ::testing::Values(CloseCase{"OkButton", [](QWidget*) { QTest::mouseClick(F_Erro->SpeedButton1, Qt::LeftButton); }},
                      CloseCase{"EnterInTheText", [](QWidget*) { QTest::keyClick(F_Erro->Memo1, Qt::Key_Return); }},
                      CloseCase{"EnterOnTheButton", [](QWidget*) { QTest::keyClick(F_Erro->SpeedButton1, Qt::Key_Return); }},
                      CloseCase{"KeypadEnterInTheText",
                                [](QWidget*) { QTest::keyClick(F_Erro->Memo1, Qt::Key_Enter, Qt::KeypadModifier); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorScene, TheWindowCloseRequestDoesNotCloseTheDialog) {
    bool openAfterClose = false;
    raise(error(QStringLiteral("ORA-00054: resource busy")), [&](QWidget* dialog) {
        dialog->close();
        // Read before the OK click, which would hide the dialog in any case.
        openAfterClose = dialog->isVisible();
        closeWithOk(dialog);
    });
    EXPECT_TRUE(openAfterClose);
}

TEST_F(ErrorScene, SilentAbortsNeverReachTheDialog) {
    // Leaves a known technical message behind, so that the last check can tell an untouched dialog
    // from one that was filled again.
    raise(error(QStringLiteral("ORA-00001: antes")));
    const auto seen = raise([] { platform::Abort(); });
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(F_Erro->isVisible());
    EXPECT_EQ(F_Erro->sMensagemTecnica.toStdString(), "ORA-00001: antes");  // nothing replaced
}

// --- The translation fails --------------------------------------------------------------------

struct BrokenTranslation {
    const char* name;
    // The connection is passed by value, but copies of a QSqlDatabase share one connection, so
    // closing the copy closes the host's too.
    std::function<void(ErrorScene&, QSqlDatabase)> breakIt;
};

void PrintTo(const BrokenTranslation& c, std::ostream* os) { *os << c.name; }

class TranslationFails : public ErrorScene, public ::testing::WithParamInterface<BrokenTranslation> {
protected:
    QSqlDatabase hostDb() const { return host_->db(); }
};

TEST_P(TranslationFails, TheRawMessageIsShownAndCopied) {
    // Runs after SetUp and before the error, so the window and dialog are built on a working
    // database and only the translation meets the damage.
    GetParam().breakIt(*this, hostDb());
    // The OneLine case above translates this same message, so seeing it raw here shows the
    // fallback and not just a message without a rule.
    const QString raw = QStringLiteral("ORA-00001: unique constraint (VORTA.PK) violated");
    const auto seen = raise(error(raw), [](QWidget* dialog) {
        copyTechnicalInformation();
        closeWithOk(dialog);
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].memo.toStdString(), raw.toStdString());
    EXPECT_EQ(F_Erro->sMensagemTecnica.toStdString(), raw.toStdString());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("****** Mensagem Técnica ******\r\n") +
                                                              raw + QStringLiteral("\r\n")));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, TranslationFails,
    ::testing::Values(BrokenTranslation{"RulesMissing", [](ErrorScene&, QSqlDatabase) {
                                            run(QStringLiteral("DROP TABLE VORTA.ERRO_MENSAGEM"));
                                        }},
                      BrokenTranslation{"ConnectionGone", [](ErrorScene&, QSqlDatabase db) { db.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
