// The handler guard: whatever way a handler is reached, what it raises is
// shown in the standard error box and the window stays open and usable.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <cerrno>
#include <functional>
#include <memory>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/exceptions.h"

using namespace platform;
using namespace platform::test;

namespace {

// The one error every raising handler throws; its what() text is also the message each test
// scripts for the error box, so what is thrown and what the box must show cannot drift apart.
const runtime::EInOutError vanished("/tmp/keb32-gone/a.nat", ENOENT);

// A window whose handlers raise the run time's I/O error when told to.
class TFormRaising : public Form {
public:
    // Each control reaches raise() by a different path: Button1 through a signal connected with
    // on(), ComboBox1 through a signal with an argument, ListBox1 and N1 through their Handler
    // members. Button2 carries mrOk, so clicking it ends ShowModal with mrOk.
    TFormRaising() : Form("FormRaising") {
        Button1 = make<Button>(this, "Button1", "開く");
        Button2 = make<Button>(this, "Button2", "終了");
        Button2->SetModalResult(mrOk);
        ComboBox1 = make<QComboBox>(this, "ComboBox1");
        ComboBox1->addItems({"a", "b"});
        ListBox1 = make<ListBox>(this, "ListBox1");
        ListBox1->SetItems({"a.nat", "b.nat"});
        ListBox1->setGeometry(0, 40, 120, 80);
        N1 = new MenuItem("N1", "開く", nullptr);
        N1->setParent(this);
        on(Button1, &QPushButton::clicked, [this] { raise(); });
        // picked is stored before raising, so the index passed by the signal is seen to reach the
        // handler even though it throws.
        on(ComboBox1, &QComboBox::activated, [this](int index) {
            picked = index;
            raise();
        });
        ListBox1->OnClick = [this] { raise(); };
        N1->OnClick = [this] { raise(); };
    }
    void FormKeyDown(QKeyEvent&) override { raise(); }
    // The close query raises only while refuseClose is set, letting a test fail one close and then
    // close normally.
    void FormCloseQuery(bool&) override {
        if (refuseClose) raise();
    }
    // The count goes up before the throw, since the handler never returns normally and the count
    // is the only trace that it ran.
    void raise() {
        ++raised;
        throw vanished;
    }

    Button *Button1, *Button2;
    QComboBox* ComboBox1;
    ListBox* ListBox1;
    MenuItem* N1;
    int raised = 0, picked = -1;
    bool refuseClose = false;
};

// Windows cannot connect a signal past the guard.
template <class W>
concept CanConnectDirectly = requires(W* w, QPushButton* b) {
    // This compiles only when W offers a connect callable from outside; the asserts below require
    // it to be unavailable on a Form subclass but available on a plain QWidget.
    W::connect(b, &QPushButton::clicked, w, [] {});
};
static_assert(!CanConnectDirectly<TFormRaising>);
static_assert(CanConnectDirectly<QWidget>);

// sendEvent delivers the F5 press synchronously, so FormKeyDown has run and raised by the time
// sendKey returns.
void sendKey(QWidget* to) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
}

}  // namespace

TEST(HandlerGuard, EveryWayToAHandlerReportsWhatItRaisesAndKeepsTheWindowOpen) {
    struct Route {
        const char* name;
        std::function<void(TFormRaising&)> reach;
    };
    const Route routes[] = {
        {"a button's click connected with on()", [](TFormRaising& f) { clickButton(&f, "Button1"); }},
        {"a signal with an argument", [](TFormRaising& f) { pickItem(&f, "ComboBox1", 1); }},
        {"a list's click handler", [](TFormRaising& f) { f.ListBox1->OnClick(); }},
        {"a menu item's choice", [](TFormRaising& f) { f.N1->Click(); }},
        {"the window's key handler", [](TFormRaising& f) { sendKey(&f); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        // Each route gets its own scripted dialogs expecting one error box, so a route that showed
        // none, or two, fails on its own.
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error, vanished.what());
        ModalDriver windows;
        int raised = 0;
        windows.expect("FormRaising", [&](Form& form) {
            auto& f = static_cast<TFormRaising&>(form);
            route.reach(f);
            raised = f.raised;
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(f.InModalRun());
            clickButton(&f, "Button2");  // the window still works
        });
        auto f = std::make_unique<TFormRaising>();
        EXPECT_EQ(f->ShowModal(), mrOk);
        // One raise per route, and ShowModal ending with mrOk from Button2, show the handler ran
        // once and the window stayed usable afterwards.
        EXPECT_EQ(raised, 1);
    }
}

TEST(HandlerGuard, ACloseHandlerThatRaisesKeepsTheWindowOpen) {
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Error, vanished.what());
    ModalDriver windows;
    windows.expect("FormRaising", [&](Form& form) {
        auto& f = static_cast<TFormRaising&>(form);
        f.refuseClose = true;
        // The first close raises from FormCloseQuery; the error is shown and the window stays
        // visible. The second close succeeds, so ShowModal returns mrClose.
        closeBox(f);
        EXPECT_TRUE(f.isVisible());
        f.refuseClose = false;
        closeBox(f);
    });
    TFormRaising f;
    EXPECT_EQ(f.ShowModal(), mrClose);
}

TEST(HandlerGuard, ARaisingHandlerInsideTheRealEventLoopLeavesAWindowThatClosesAndIsReleased) {
    ensureApplication();
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Error, vanished.what());
    dlg.expect(DialogKind::Error, vanished.what());
    auto f = std::make_unique<TFormRaising>();
    // With no modal driver, the timer fires inside ShowModal's own loop: two raising handlers, one
    // error box each, then Button2 ends the run.
    QTimer::singleShot(0, f.get(), [&f] {
        f->ListBox1->OnClick();
        f->Button1->click();
        f->Button2->click();
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(f->raised, 2);
    // The window that lived through both raises is destroyed here, inside the test.
    f.reset();
}
