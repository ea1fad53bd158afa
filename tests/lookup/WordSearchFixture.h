#pragma once
// The word-search lookup dialog on the test database, with the steps a user takes in it.
#include "lookup/C_PesquisaGlobal5.h"
#include "tests/lookup/AsUser.h"
#include "tests/lookup/HostDatabase.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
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

    QVariant open(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                  const QString& orderField, const std::function<void()>& user, UserRun* run = nullptr) {
        return asUser<QVariant>(
            *dialog_,
            [&] { return dialog_->Open(sql, resultField, defaultField, defaultOperator, style, orderField); },
            user, run);
    }
    // Replaces the word in the search box, as typed.
    void typeWord(const QString& word) {
        QTest::mouseClick(dialog_->Word_Search, Qt::LeftButton);
        QTest::keyClick(dialog_->Word_Search, Qt::Key_A, Qt::ControlModifier);
        if (word.isEmpty()) QTest::keyClick(dialog_->Word_Search, Qt::Key_Backspace);
        else typeText(dialog_->Word_Search, word);
    }
    void clickTitle(const QString& field) {
        platform::widgets::DBGrid* grid = dialog_->DBGrid1;
        const int column = grid->fieldIndex(field);
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          {header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                           header->height() / 2});
    }
    // The values of one column of every row the grid shows, in order.
    QList<int> shown(const QString& field = QStringLiteral("codigo")) {
        platform::widgets::DBGrid* grid = dialog_->DBGrid1;
        QList<int> values;
        const int rows = grid->countRows(1000);
        for (int row = 0; row < rows; ++row)
            values << grid->model()->index(row, grid->fieldIndex(field)).data().toInt();
        return values;
    }
    QStringList sql() const { return dialog_->Query->sql(); }
    static QStringList wrapped(const QString& select, const QStringList& tail) {
        return QStringList{"SELECT * FROM (", select, ")"} + tail;
    }

    std::unique_ptr<TF_PesquisaGlobal5> dialog_;
};

}  // namespace lookuptest
