// Scripted stand-ins for tests: the dialog service and the modal-window
// driver. Both install themselves while they live and FAIL the running test
// on a dialog or window the script did not expect, or on script steps left
// unused when they go out of scope.
//
//   platform::test::ScriptedDialogs dialogs;
//   dialogs.expect(DialogKind::Warning, "ファイルがありません").answer(mrOk);
//   dialogs.expect(DialogKind::OpenFile).chooseFile("/tmp/x/a.nat");
//   dialogs.expect(DialogKind::Print).printToFile(dir + "/page.pdf");
//   platform::test::ModalDriver windows;
//   windows.expect("Form94", [&](platform::Form& f) { clickButton(f, "Button3"); });
//   CoisNatalData(true);
//   EXPECT_EQ(dialogs.records().size(), 2u);
#pragma once

#include <QImage>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/form.h"

class QWidget;

namespace platform::test {

enum class DialogKind {
    Plain,
    Information,
    Warning,
    Error,
    Confirmation,
    Input,
    OpenFile,
    SaveFile,
    Colour,
    Print,
    Font
};

const char* kindName(DialogKind kind);

// What a dialog showed: its kind, caption and text (the prompt of an input
// box, the title of a file picker), and for file pickers the request.
struct DialogRecord {
    DialogKind kind;
    std::string caption;
    std::string text;
    unsigned buttons = 0;
    FileRequest file;
};

class ScriptedDialogs final : public DialogService {
public:
    class Step {
    public:
        // The button pressed (mrOk, mrYes, mrCancel, ...). Input, file and
        // colour steps that are given no value are answered with cancel.
        Step& answer(int modalResult);
        Step& typeText(const std::string& text);
        Step& chooseFile(const std::string& path);
        Step& chooseColour(TColor colour);
        // Print dialog: confirms, and the printer writes a PDF to this path.
        Step& printToFile(const std::string& path);
        // Print dialog: confirms, and the printer draws its pages into
        // `page` (each over the last). A null picture becomes one of the
        // printer's page size; a picture of another size is the page (a
        // smaller page at its own resolution, for a quicker test).
        Step& printToImage(QImage& page);
        // Font dialog: confirms with this face name.
        Step& chooseFont(const std::string& face);
        Step& cancel();

    private:
        friend class ScriptedDialogs;
        DialogKind kind_{};
        std::optional<std::string> text_;  // expected text (exact) when set
        int result_ = mrOk;
        std::optional<std::string> value_;
        std::optional<TColor> colour_;
        QImage* page_ = nullptr;
        bool cancelled_ = false;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Expects the next dialog to be of this kind; with text, its text must be
    // exactly that. Steps are consumed in order.
    Step& expect(DialogKind kind);
    Step& expect(DialogKind kind, const std::string& text);

    const std::vector<DialogRecord>& records() const { return records_; }
    std::size_t pending() const { return steps_.size(); }

    int message(const MessageRequest& request) override;
    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;
    std::optional<std::string> file(const FileRequest& request) override;
    std::optional<TColor> colour(TColor initial) override;
    bool print(Printer& printer) override;
    std::optional<std::string> font(const std::string& initialFace) override;

private:
    Step* take(const DialogRecord& record);
    std::deque<Step> steps_;
    std::vector<DialogRecord> records_;
    DialogService* previous_;
};

// Drives modal windows: when code under test calls ShowModal, the next
// expected window's action runs with the window shown; the action clicks,
// types and closes as a user would. Windows opened from inside an action
// (nested dialogs) take the following steps.
//
// Loops::Scripted (the default) runs each action synchronously inside
// ShowModal, without an event loop. Loops::Real lets every ShowModal run
// its real event loop and drives the windows from timers, each action on
// the window that is the active modal one: nested loops, a window hidden
// and shown again while another runs, and a window that comes back after
// its nested one closes are then what a user meets. A real-loop script
// that is not finished within `timeout` fails and closes what is open.
class ModalDriver {
public:
    using Action = std::function<void(Form&)>;
    enum class Loops { Scripted, Real };
    explicit ModalDriver(Loops loops = Loops::Scripted, int timeoutMs = 20000);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Expects a window with this object name ("Form94") to open next.
    void expect(const std::string& formName, Action action);
    std::size_t pending() const { return steps_.size(); }
    // Object names of the windows opened so far, in order.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    void run(Form& form);
    void poll();
    void schedulePoll();
    void giveUp();
    std::deque<std::pair<std::string, Action>> steps_;
    std::vector<std::string> opened_;
    Loops loops_;
    int timeoutMs_;
    long long started_ = 0;
    bool gaveUp_ = false;
    std::shared_ptr<bool> alive_;
};

// Creates the application object on first use (with Qt's offscreen platform
// unless QT_QPA_PLATFORM says otherwise). The scripted service and driver
// call it; a test that builds widgets without them calls it first.
void ensureApplication();

// Helpers for actions. Each fails the test when the control is missing.
template <class W>
W* find(QWidget* root, const std::string& name);
QWidget* findWidget(QWidget* root, const std::string& name);
// Clicks a button (or check box, radio button) as the user does.
void clickButton(QWidget* root, const std::string& name);
// The window's close box.
void closeBox(Form& form);
// Replaces the text of a line edit as typing does.
void typeInto(QWidget* root, const std::string& name, const std::string& text);
// Picks an item of a combo box as the user does.
void pickItem(QWidget* root, const std::string& name, int index);

}  // namespace platform::test

#include <QWidget>

template <class W>
W* platform::test::find(QWidget* root, const std::string& name) {
    return qobject_cast<W*>(findWidget(root, name));
}
