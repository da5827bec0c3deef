// Modal windows driven by the scripted test support: results of the close
// box and the buttons, nested windows, and the dialog service.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <cerrno>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/exceptions.h"

using namespace platform;
using namespace platform::test;

namespace {

// A small window of the suite's kind: a file name box with a browse button,
// a save button that warns about an empty name, OK and cancel.
class TFormSample : public Form {
public:
    // Button5 gets no handler: the table test below expects a click on it to end the run with
    // mrYes, the result it carries. Button2 calls Close(), which ends a modal run with mrCancel
    // because no result was set before.
    TFormSample() : Form("FormSample") {
        Edit1 = make<QLineEdit>(this, "Edit1");
        Button1 = make<Button>(this, "Button1", "決定");
        Button2 = make<Button>(this, "Button2", "中止");
        Button3 = make<Button>(this, "Button3", "参照");
        Button4 = make<Button>(this, "Button4", "詳細");
        Button5 = make<Button>(this, "Button5", "はい");
        Button5->SetModalResult(mrYes);
        on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
        on(Button2, &QPushButton::clicked, [this] { Close(); });
        on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
        on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    }
    // With an empty name the warning is shown and no result is set, so the run stays open;
    // otherwise SetModalResult(mrOk) runs the close handlers and ends the run.
    void Button1Click() {
        if (Edit1->text().isEmpty()) {
            WarningBox("ファイル名がありません");
            return;
        }
        SetModalResult(mrOk);
    }
    // dialogs().file gives an optional path; when the picker is cancelled the box keeps its text.
    void Button3Click() {
        FileRequest r;
        r.title = "出生データ";
        r.initialDir = "/tmp";
        r.filter = "出生データ|*.nat";
        if (auto path = dialogs().file(r)) Edit1->setText(qs(*path));
    }
    void Button4Click();
    QLineEdit* Edit1;
    Button *Button1, *Button2, *Button3, *Button4, *Button5;
    int nestedResult = -1;
};

// Opened from the sample window's Button4: a nested modal window.
class TFormNested : public Form {
public:
    TFormNested() : Form("FormNested") {
        Button1 = make<Button>(this, "Button1", "OK");
        on(Button1, &QPushButton::clicked, [this] {
            if (MessageDlg("保存しますか", MessageKind::Confirmation, mbYesNo) == mrYes) SetModalResult(mrYes);
        });
    }
    Button* Button1;
};

// Runs while the sample window's own run is open, so the nested window becomes the innermost run;
// under the modal hook its script runs inside the opener's script, and its result is kept for the
// test.
void TFormSample::Button4Click() {
    auto nested = std::make_unique<TFormNested>();
    nestedResult = nested->ShowModal();
}

}  // namespace

// The dialog expectations are met in order: first the warning from Button1 with an empty name,
// then the file picker from Button3, so the file request is records()[1]. The close box reaches
// closeEvent, which ends the run with mrClose.
TEST(ModalWindow, ScriptDrivesMessageBoxFilePickerAndCloseBox) {
    ScriptedDialogs dlg;
    ModalDriver windows;
    dlg.expect(DialogKind::Warning, "ファイル名がありません").answer(mrOk);
    dlg.expect(DialogKind::OpenFile).chooseFile("/tmp/sample.nat");
    std::string shownPath;
    windows.expect("FormSample", [&](Form& f) {
        clickButton(&f, "Button1");  // empty name: the warning box; the window stays open
        EXPECT_TRUE(f.isVisible());
        clickButton(&f, "Button3");
        shownPath = ss(find<QLineEdit>(&f, "Edit1")->text());
        closeBox(f);
    });
    auto form = std::make_unique<TFormSample>();
    const int result = form->ShowModal();
    EXPECT_EQ(shownPath, "/tmp/sample.nat");
    ASSERT_EQ(dlg.records().size(), 2u);
    EXPECT_EQ(dlg.records()[1].file.initialDir, "/tmp");
    EXPECT_EQ(dlg.records()[1].file.filter, "出生データ|*.nat");
    EXPECT_EQ(result, mrClose);
}

TEST(ModalWindow, CloseBoxAndCancelButtonGiveDifferentResults) {
    struct Row {
        const char* what;
        std::function<void(Form&)> act;
        int expected;
    };
    // Each row is one way of ending the run and the result it must give; mrClose and mrCancel must
    // differ so a caller can tell the close box from a Cancel button.
    const Row rows[] = {
        {"close box", [](Form& f) { closeBox(f); }, mrClose},
        {"cancel button (Close)", [](Form& f) { clickButton(&f, "Button2"); }, mrCancel},
        {"handler sets the result",
         [](Form& f) {
             typeInto(&f, "Edit1", "a.nat");
             clickButton(&f, "Button1");
         },
         mrOk},
        {"button carrying a modal result", [](Form& f) { clickButton(&f, "Button5"); }, mrYes},
    };
    // A fresh driver and window for each row, so one row's script or result cannot leak into the
    // next; every way of ending must also hide the window.
    for (const auto& row : rows) {
        ModalDriver windows;
        windows.expect("FormSample", row.act);
        TFormSample form;
        EXPECT_EQ(form.ShowModal(), row.expected) << row.what;
        EXPECT_FALSE(form.isVisible()) << row.what;
    }
}

// The two confirmations are used in order: "No" keeps the nested window open, "Yes" ends it with
// mrYes. The sample window then ends through Button2's Close() with mrCancel.
TEST(ModalWindow, NestedWindowRunsInsideItsOpener) {
    ScriptedDialogs dlg;
    ModalDriver windows;
    dlg.expect(DialogKind::Confirmation, "保存しますか").answer(mrNo);
    dlg.expect(DialogKind::Confirmation, "保存しますか").answer(mrYes);
    windows.expect("FormSample", [&](Form& f) {
        clickButton(&f, "Button4");
        clickButton(&f, "Button2");
    });
    windows.expect("FormNested", [&](Form& f) {
        clickButton(&f, "Button1");  // "No": stays open
        EXPECT_TRUE(f.InModalRun());
        clickButton(&f, "Button1");  // "Yes": closes with mrYes
    });
    TFormSample form;
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.nestedResult, mrYes);
    EXPECT_EQ(windows.opened(), (std::vector<std::string>{"FormSample", "FormNested"}));
}

namespace {
class TFormGuarded : public Form {
public:
    TFormGuarded() : Form("FormGuarded") {}
    // Setting CloseAction::None makes runCloseHandlers report false, so SetModalResult puts the
    // result back to mrNone and the run goes on.
    void FormClose(CloseAction& action) override {
        ++closeCalls;
        if (keepOpen) action = CloseAction::None;
    }
    bool keepOpen = true;
    int closeCalls = 0;
};
}  // namespace

// The close box asks for mrClose, but FormClose refuses and the result falls back to mrNone.
// Close() then finds no result set and asks for mrCancel; this time FormClose allows it, so the
// run ends with mrCancel and FormClose ran twice.
TEST(ModalWindow, FormCloseCanKeepTheWindowOpen) {
    ModalDriver windows;
    windows.expect("FormGuarded", [](Form& f) {
        auto& g = static_cast<TFormGuarded&>(f);
        closeBox(f);
        EXPECT_TRUE(f.InModalRun() && f.isVisible());
        g.keepOpen = false;
        f.Close();
    });
    TFormGuarded form;
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.closeCalls, 2);
}

// Three failures: a dialog with no expectation, a dialog of another kind than expected, and an
// expectation never met. The block of the last one only sets an expectation, so its failure is
// reported when dlg goes out of scope.
TEST(ScriptedDialogService, UnexpectedDialogFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dlg;
            ShowMessage("予期しない");
        },
        "unexpected plain message: \"予期しない\"");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dlg;
            dlg.expect(DialogKind::Confirmation, "A");
            WarningBox("A");
        },
        "expected confirmation, got warning box");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dlg;
            dlg.expect(DialogKind::Error, "never");
        },
        "never shown");
}

// A window the driver was not told to expect is reported and ended with mrClose, as its close box
// would end it; a script that returns without ending its window is reported too.
TEST(ScriptedDialogService, UnexpectedWindowFailsTheTestAndIsClosed) {
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDriver windows;
            TFormSample form;
            result = form.ShowModal();
        },
        "unexpected modal window FormSample");
    EXPECT_EQ(result, mrClose);
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDriver windows;
            windows.expect("FormSample", [](Form&) {});
            TFormSample form;
            result = form.ShowModal();
        },
        "left open by its script");
}

// A cancelled InputBox gives back its initial text, while a cancelled InputQuery returns false and
// leaves the value as it was. The record of an input dialog keeps its prompt ("名前"), not its
// title.
TEST(ScriptedDialogService, InputAndColourAnswers) {
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Input).typeText("新しい名前");
    dlg.expect(DialogKind::Input).cancel();
    dlg.expect(DialogKind::Input).cancel();
    dlg.expect(DialogKind::Colour).chooseColour(0x00FFFF);
    dlg.expect(DialogKind::Colour).cancel();
    EXPECT_EQ(InputBox("題", "名前", "元"), "新しい名前");
    EXPECT_EQ(InputBox("題", "名前", "元"), "元");  // cancelled: the initial text
    std::string value = "元";
    EXPECT_FALSE(InputQuery("題", "名前", value));
    EXPECT_EQ(value, "元");
    EXPECT_EQ(dialogs().colour(0), std::optional<TColor>(0x00FFFF));
    EXPECT_EQ(dialogs().colour(0), std::nullopt);
    EXPECT_EQ(dlg.records()[0].text, "名前");
}

// The error box for an I/O error shows its what() text, which names the file; a conversion error
// shows its own message.
TEST(ScriptedDialogService, RunTimeErrorsShowTheStandardErrorBox) {
    ScriptedDialogs dlg;
    const runtime::EInOutError io("/tmp/none.nat", ENOENT);
    const runtime::EConvertError conversion("「12x」は数値として読めません。");
    dlg.expect(DialogKind::Error, io.what());
    dlg.expect(DialogKind::Error, "「12x」は数値として読めません。");
    ShowException(io);
    ShowException(conversion);
    EXPECT_NE(dlg.records()[0].text.find("/tmp/none.nat"), std::string::npos);
}

// A message in ASCII alone is none of the suite's texts (a library's, a
// fault's): the box says in Japanese what happened and what to do, and
// keeps the message for a report. The suite's own texts show as they are.
TEST(ScriptedDialogService, ErrorBoxPutsAJapaneseLineBeforeAForeignMessage) {
    // The Japanese line that comes before an ASCII-only message. The message follows it and a
    // closing bracket ends the box.
    const std::string intro =
        "思いがけないエラーのため、この操作を中止しました。もう一度やり直しても同じときは、プログラムを起動し直してくだ"
        "さい。\n"
        "（エラーの内容：";
    struct Case {
        std::exception_ptr error;
        std::string shown;
    };
    // The first two messages are ASCII alone and get the Japanese line; the last two hold Japanese
    // and are shown as they are.
    const Case cases[] = {
        {std::make_exception_ptr(std::out_of_range("index 102 outside -1..100")),
         intro + "index 102 outside -1..100）"},
        {std::make_exception_ptr(std::bad_alloc()), intro + "std::bad_alloc）"},
        {std::make_exception_ptr(std::runtime_error("書けません")), "書けません"},
        {std::make_exception_ptr(runtime::EConvertError("「x」は数値として読めません。")),
         "「x」は数値として読めません。"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error, c.shown);
        try {
            std::rethrow_exception(c.error);
        } catch (const std::exception& e) {
            ShowException(e);
        }
    }
}

namespace {
// A chain of windows, each opening the next from its Button1 and reporting
// the result of the one it opened: selection -> maintenance -> entry ->
// place list -> map.
class TFormChain : public Form {
public:
    // The windows open in the order 94, 95, 96, 97, 98, and Button1 of window 98 opens nothing.
    // Each window keeps the results of the windows it opened; Button2 carries mrOk.
    explicit TFormChain(int number) : Form("Form" + std::to_string(number)), number_(number) {
        Button1 = make<Button>(this, "Button1", "次へ");
        Button2 = make<Button>(this, "Button2", "決定");
        Button2->SetModalResult(mrOk);
        on(Button1, &QPushButton::clicked, [this] {
            if (number_ == 98) return;
            TFormChain next(number_ == 94 ? 95 : number_ == 95 ? 96 : number_ == 96 ? 97 : 98);
            results.push_back(next.ShowModal());
        });
    }
    std::vector<int> results;
    Button *Button1, *Button2;

private:
    int number_;
};
}  // namespace

// Five runs are open at once, one inside the other. Form97's close box gives mrClose to Form96
// after Form98 has ended with mrOk; the selection window records only Form95's result, mrOk.
TEST(ModalWindow, FiveNestedWindowsRunOneInsideTheOther) {
    ModalDriver windows;
    std::vector<std::string> visibleWhileMapOpen;
    auto openNext = [](Form& f) {
        clickButton(&f, "Button1");
        clickButton(&f, "Button2");
    };
    windows.expect("Form94", openNext);
    windows.expect("Form95", openNext);
    windows.expect("Form96", openNext);
    windows.expect("Form97", [](Form& f) {
        clickButton(&f, "Button1");
        closeBox(f);  // the place list is closed with its close box
    });
    // While the innermost window is open, each of the four windows that opened it must still be
    // shown.
    windows.expect("Form98", [&](Form& f) {
        for (const char* name : {"Form94", "Form95", "Form96", "Form97"}) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(name) && w->isVisible()) visibleWhileMapOpen.push_back(name);
        }
        clickButton(&f, "Button2");
    });
    TFormChain selection(94);
    EXPECT_EQ(selection.ShowModal(), mrOk);
    EXPECT_EQ(selection.results, (std::vector<int>{mrOk}));
    EXPECT_EQ(windows.opened(), (std::vector<std::string>{"Form94", "Form95", "Form96", "Form97", "Form98"}));
    EXPECT_EQ(visibleWhileMapOpen, (std::vector<std::string>{"Form94", "Form95", "Form96", "Form97"}));
}

// The zero-delay timer fires only once ShowModal's own event loop runs. Esc is ignored because no
// button is marked Cancel; form.close() then reaches closeEvent and gives mrClose.
TEST(ModalWindow, RealEventLoopIgnoresEscAndEndsOnCloseBox) {
    ensureApplication();
    TFormSample form;
    bool openAfterEsc = false;
    QTimer::singleShot(0, &form, [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form, &esc);
        openAfterEsc = form.isVisible();
        form.close();
    });
    EXPECT_EQ(form.ShowModal(), mrClose);
    EXPECT_TRUE(openAfterEsc);
}

// Once Button2 is marked Cancel, Esc clicks it; its Close() ends the run with mrCancel.
TEST(ModalWindow, EscClicksTheButtonMarkedCancel) {
    ensureApplication();
    TFormSample form;
    form.Button2->SetCancel(true);
    QTimer::singleShot(0, &form, [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form, &esc);
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

namespace {
class TFormKeys : public Form {
public:
    // Each key handler notes what it saw, so the tests can check which handlers ran and in what
    // order.
    TFormKeys() : Form("FormKeys") { Edit1 = make<QLineEdit>(this, "Edit1"); }
    void FormKeyDown(QKeyEvent& e) override { seen.push_back("down " + std::to_string(e.key())); }
    void FormKeyPress(QKeyEvent& e) override { seen.push_back("press " + e.text().toStdString()); }
    void FormKeyUp(QKeyEvent& e) override { seen.push_back("up " + std::to_string(e.key())); }
    QLineEdit* Edit1;
    std::vector<std::string> seen;
};
}  // namespace

// The events go straight to the line edit. Without preview the window's handlers do not see them;
// with preview the event filter runs them first, and the edit still types the text.
TEST(ModalWindow, KeyPreviewGivesTheWindowItsControlsKeysFirst) {
    ensureApplication();
    TFormKeys form;
    form.show();
    QKeyEvent pressA(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent releaseA(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QKeyEvent pressLeft(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    // Without preview, keys of a control stay with the control.
    QApplication::sendEvent(form.Edit1, &pressA);
    EXPECT_TRUE(form.seen.empty());
    form.SetKeyPreview(true);
    QApplication::sendEvent(form.Edit1, &pressA);
    QApplication::sendEvent(form.Edit1, &releaseA);
    EXPECT_EQ(form.seen, (std::vector<std::string>{"down " + std::to_string(Qt::Key_A), "press a",
                                                   "up " + std::to_string(Qt::Key_A)}));
    EXPECT_EQ(form.Edit1->text().toStdString(), "aa");  // the control still got both presses
    // A key the control passes on to its window runs the handlers once.
    form.seen.clear();
    // The line edit does not use Page Up, so the key goes on to the window. The filter sees the
    // same event a second time on the way there and skips it as still travelling, and with preview
    // on keyPressEvent does not run the handlers, so only one entry is made.
    QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(form.Edit1, &pageUp);
    EXPECT_EQ(form.seen.size(), 1u);
    // Keys sent to the window itself.
    form.seen.clear();
    // Left has no text, so a press sent to the window itself runs FormKeyDown alone and not
    // FormKeyPress.
    QApplication::sendEvent(&form, &pressLeft);
    EXPECT_EQ(form.seen, (std::vector<std::string>{"down " + std::to_string(Qt::Key_Left)}));
}
