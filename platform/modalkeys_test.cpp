// The key that closes a modal window stays with it: its release reaches no
// control of the window the box was opened from, whose press it never saw.
#include "platform/modalkeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/listbox.h"
#include "platform/testsupport/scripted_dialogs.h"

using namespace platform;

namespace {

// A window with a list that acts on released keys, as the birth-data
// dialogs' file lists act on Enter.
class TFormList : public Form {
public:
    TFormList() : Form("FormList") {
        SetClientSize(320, 200);
        ListBox1 = make<ListBox>(this, "ListBox1");
        ListBox1->resize(200, 150);
        ListBox1->Add("a.nat");
        ListBox1->OnKeyUp = [this](QKeyEvent& e) { ++released[e.key()]; };
    }
    ListBox* ListBox1;
    std::map<int, int> released;  // key -> releases the list acted on
};

// A window opened from another, closed by Enter on its default button.
class TFormBox : public Form {
public:
    TFormBox() : Form("FormBox") {
        SetClientSize(200, 80);
        Button1 = make<Button>(this, "Button1", QStringLiteral("OK"));
        Button1->SetDefault(true);
        on(Button1, &QPushButton::clicked, [this] { SetModalResult(mrOk); });
    }
    Button* Button1;
};

// Presses `key` in the modal window on top once it shows, as a user does to
// dismiss it; the key stays down.
void pressInTheWindowOnTop(Qt::Key key) {
    QTimer::singleShot(0, [key] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyPress(box->focusWidget() ? box->focusWidget() : box, key);
    });
}

struct Opener {
    const char* name;
    Qt::Key closingKey;
    std::function<void()> open;  // opens a modal window and returns once it is closed
};

TEST(ModalRunKeys, TheReleaseOfTheKeyThatClosedAModalWindowReachesNoControlUnderIt) {
    test::ensureApplication();
    DialogService* previous = setDialogService(nullptr);  // Qt's own boxes
    const Opener openers[] = {
        {"message box closed by Enter", Qt::Key_Return,
         [] { MessageDlg("読み込めない記録があります。", MessageKind::Information, mbOK); }},
        {"message box closed by Esc", Qt::Key_Escape,
         [] { MessageDlg("書き込みますか？", MessageKind::Confirmation, mbYesNo | mbCancel); }},
        {"input box closed by Enter", Qt::Key_Return, [] { InputBox("名前", "ファイル名", "b.csv"); }},
        {"window closed by Enter on its default button", Qt::Key_Return,
         [] {
             TFormBox box;
             EXPECT_EQ(box.ShowModal(), mrOk);
         }},
    };
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.name);
        TFormList form;
        QTimer::singleShot(0, &form, [&] {
            form.ListBox1->setFocus();
            // A key the list saw pressed before the box opened is still its own.
            QTest::keyPress(form.ListBox1, Qt::Key_Down);
            pressInTheWindowOnTop(o.closingKey);
            o.open();
            // The window system hands the releases to the list, which has the focus again.
            QTest::keyRelease(form.ListBox1, o.closingKey);
            QTest::keyRelease(form.ListBox1, Qt::Key_Down);
            EXPECT_EQ(form.released[o.closingKey], 0) << "the release of the key that closed the box";
            EXPECT_EQ(form.released[Qt::Key_Down], 1);
            // The next stroke of that key is the user's and reaches the list.
            QTest::keyClick(form.ListBox1, o.closingKey);
            EXPECT_EQ(form.released[o.closingKey], 1);
            form.Close();
        });
        form.ShowModal();
    }
    setDialogService(previous);
}

TEST(ModalRunKeys, TheKeyThatClosedAModalWindowIsKeptBackWhileItRepeats) {
    test::ensureApplication();
    DialogService* previous = setDialogService(nullptr);
    TFormList form;
    QTimer::singleShot(0, &form, [&] {
        form.ListBox1->setFocus();
        pressInTheWindowOnTop(Qt::Key_Return);
        MessageDlg("読み込めない記録があります。", MessageKind::Information, mbOK);
        // Held down, the key repeats: pairs of release and press, each
        // marked as a repeat, then the last release.
        for (int i = 0; i < 3; ++i) {
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(form.ListBox1, &up);
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(form.ListBox1, &down);
        }
        QTest::keyRelease(form.ListBox1, Qt::Key_Return);
        EXPECT_EQ(form.released[Qt::Key_Return], 0);
        form.Close();
    });
    form.ShowModal();
    setDialogService(previous);
}

}  // namespace
