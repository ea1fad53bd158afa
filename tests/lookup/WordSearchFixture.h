/*
 * Gives each test a newly built dialog and passes typing, title clicks and grid reads on to the
 * shared helpers with that dialog's widgets. The user's steps handed to open() run while the
 * dialog is up, and its return value is the one from Open().
 */
#pragma once
// The word-search lookup dialog on the test database, with the steps a user takes in it.
#include "lookup/C_PesquisaGlobal5.h"
#include "tests/lookup/AsUser.h"
#include "tests/lookup/HostDatabase.h"

#include <QComboBox>
#include <QRadioButton>
#include <memory>

namespace lookuptest {

inline const QString kCompanies = QStringLiteral("select codigo, razao, cidade from empresa");

class WordSearchFixture : public HostDatabase {
protected:
    void SetUp() override {
        HostDatabase::SetUp();
        dialog_ = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    }
    void TearDown() override {
        dialog_.reset();
        HostDatabase::TearDown();
    }

    // A caller passes run when Open() is expected to throw: no result comes back then, but run
    // still tells whether the dialog was shown.
    QVariant open(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                  const QString& orderField, const std::function<void()>& user, UserRun* run = nullptr) {
        return asUser<QVariant>(
            *dialog_,
            [&] { return dialog_->Open(sql, resultField, defaultField, defaultOperator, style, orderField); },
            user, run);
    }
    // The namespace is needed: an unqualified call would find this member, which hides the free
    // function of the same name.
    void typeWord(const QString& word) { lookuptest::typeWord(dialog_->Word_Search, word); }
    void clickTitle(const QString& field) { lookuptest::clickTitle(*dialog_->DBGrid1, field); }
    QList<int> shown(const QString& field = QStringLiteral("codigo")) { return shownValues(*dialog_->DBGrid1, field); }
    QStringList sql() const { return dialog_->Query->sql(); }
    static QStringList wrapped(const QString& select, const QStringList& tail) {
        return QStringList{"SELECT * FROM (", select, ")"} + tail;
    }

    std::unique_ptr<TF_PesquisaGlobal5> dialog_;
};

}  // namespace lookuptest
