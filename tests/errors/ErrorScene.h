#pragma once
// A module window whose "&Grava" handler fails as each test asks, on a plant database adopted
// as the host hands it over, with the error dialog installed as DBSync installs it. The modal
// windows that the failure opens are answered through `raise`.
#include "errors/U_Erro.h"
#include "forms/C_Form5.h"
#include "forms/ToolBarLook.h"
#include "platform/app/Application.h"
#include "tests/plantdb/HostDatabase.h"
#include "tests/plantdb/TestPlantDatabase.h"
#include "tests/support/ModalDialogs.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>

namespace errorstest {

class ModuleWindow : public forms::TF_Single_Form5 {
public:
    explicit ModuleWindow(QWidget* owner) : TF_Single_Form5(owner) {
        B_Grava = forms::makeSpeedButton(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                                         QStringLiteral("Gravar"));
        ToolBar1->layout()->addWidget(B_Grava);
        connect(B_Grava, &QToolButton::clicked, this, platform::guarded(this, [this](bool) { B_GravaClick(B_Grava); }));
    }
    void B_GravaClick(QObject*) { onGrava(); }

    QToolButton* B_Grava;
    std::function<void()> onGrava;
};

// What the user saw of one modal window.
struct Seen {
    QString objectName;
    QString memo;  // the error dialog's text
};

// Right-click in the text and "Copiar informações técnicas", as the user does it.
inline void copyTechnicalInformation() {
    QWidget* viewport = F_Erro->Memo1->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(viewport, &click);
    QMenu* menu = F_Erro->PopupMenu1;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(F_Erro->Copiarinformaestcnicas1).center());
    EXPECT_FALSE(menu->isVisible());
}

class ErrorScene : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<plantdb::test::HostDatabase>(database_.location());
        platform::Application& app = platform::Application::instance();
        app.createForm(F_Erro);
        app.setOnException([](QObject* sender, const platform::Exception& e) {
            if (F_Erro) F_Erro->Translate(sender, e);
        });
        window_ = new ModuleWindow(app.owner());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    }
    void TearDown() override {
        platform::Application::instance().setOnException(nullptr);
        delete window_;
        delete std::exchange(F_Erro, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host_.reset();
    }

    // Makes the window's handler fail with `failure` and clicks "&Grava"; each modal window
    // that shows (up to `expected`) is looked at, then answered by `answer`.
    std::vector<Seen> raise(const std::function<void()>& failure,
                            const std::function<void(QWidget*)>& answer = closeWithOk, int expected = 1) {
        window_->onGrava = failure;
        std::vector<Seen> seen;
        testsupport::answerModals([&] { QTest::mouseClick(window_->B_Grava, Qt::LeftButton); },
                                  [&](QWidget* modal) {
                                      seen.push_back({modal->objectName(), modal == F_Erro ? F_Erro->Memo1->toPlainText() : QString()});
                                      answer(modal);
                                  },
                                  expected);
        return seen;
    }
    // An error with this message, as a handler raises it.
    static std::function<void()> error(const QString& message) {
        return [message] { throw platform::EDatabaseError(message); };
    }
    static void closeWithOk(QWidget*) { QTest::mouseClick(F_Erro->SpeedButton1, Qt::LeftButton); }

    plantdb::test::TestPlantDatabase database_;
    std::unique_ptr<plantdb::test::HostDatabase> host_;
    ModuleWindow* window_ = nullptr;
};

}  // namespace errorstest
