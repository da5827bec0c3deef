/*
 * Scripts the dialogs and modal windows a program shows during a test. ScriptedDialogs installs
 * itself as the dialog service and answers each message, input, file, colour, print and font
 * request with the next queued Step, failing the test on an unexpected kind or text and on steps
 * left unused. ModalDriver runs one queued action per modal form. With scripted loops the action
 * is called through the form's modal hook; with real loops a repeating timer poll finds the form
 * while its own loop runs. Both need a QApplication, which ensureApplication creates once.
 */
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QTimer>

#include "platform/canvas.h"

namespace platform::test {

// Readable names for failure messages. "?" is returned only for a value outside the enumeration.
const char* kindName(DialogKind kind) {
    switch (kind) {
        case DialogKind::Plain:
            return "plain message";
        case DialogKind::Information:
            return "information box";
        case DialogKind::Warning:
            return "warning box";
        case DialogKind::Error:
            return "error box";
        case DialogKind::Confirmation:
            return "confirmation";
        case DialogKind::Input:
            return "input box";
        case DialogKind::OpenFile:
            return "open-file picker";
        case DialogKind::SaveFile:
            return "save-file picker";
        case DialogKind::Colour:
            return "colour picker";
        case DialogKind::Print:
            return "print dialog";
        case DialogKind::Font:
            return "font dialog";
    }
    return "?";
}

// A cancel result also marks the step cancelled, so an input box or picker given answer(mrCancel)
// returns nothing.
ScriptedDialogs::Step& ScriptedDialogs::Step::answer(int modalResult) {
    result_ = modalResult;
    cancelled_ = modalResult == mrCancel;
    return *this;
}

// Typing, choosing and printing steps all confirm with mrOk, and the value is what the caller gets
// back.
ScriptedDialogs::Step& ScriptedDialogs::Step::typeText(const std::string& text) {
    value_ = text;
    result_ = mrOk;
    return *this;
}

ScriptedDialogs::Step& ScriptedDialogs::Step::chooseFile(const std::string& path) {
    value_ = path;
    result_ = mrOk;
    return *this;
}

ScriptedDialogs::Step& ScriptedDialogs::Step::chooseColour(TColor colour) {
    colour_ = colour;
    result_ = mrOk;
    return *this;
}

ScriptedDialogs::Step& ScriptedDialogs::Step::printToFile(const std::string& path) {
    value_ = path;
    result_ = mrOk;
    return *this;
}

// Keeps a pointer to the caller's picture, which must outlive the print request it answers.
ScriptedDialogs::Step& ScriptedDialogs::Step::printToImage(QImage& page) {
    page_ = &page;
    result_ = mrOk;
    return *this;
}

ScriptedDialogs::Step& ScriptedDialogs::Step::chooseFont(const std::string& face) {
    value_ = face;
    result_ = mrOk;
    return *this;
}

ScriptedDialogs::Step& ScriptedDialogs::Step::cancel() {
    cancelled_ = true;
    result_ = mrCancel;
    return *this;
}

// Creates the QApplication only when none exists, using the offscreen platform unless the
// environment chooses one. argc and argv are static because QApplication keeps referring to them.
void ensureApplication() {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "keb32test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Installs itself first and remembers the service it replaced, which the destructor puts back.
ScriptedDialogs::ScriptedDialogs() : previous_(setDialogService(this)) { ensureApplication(); }

ScriptedDialogs::~ScriptedDialogs() {
    setDialogService(previous_);
    // Each step still queued at destruction fails the test, naming its kind and any expected text.
    for (const auto& s : steps_) {
        ADD_FAILURE() << "expected " << kindName(s.kind_) << (s.text_ ? " \"" + *s.text_ + "\"" : std::string())
                      << " was never shown";
    }
}

// Steps are answered in the order they were expected. The returned reference lets a test chain
// answer, typeText and the like.
ScriptedDialogs::Step& ScriptedDialogs::expect(DialogKind kind) {
    steps_.emplace_back();
    steps_.back().kind_ = kind;
    return steps_.back();
}

ScriptedDialogs::Step& ScriptedDialogs::expect(DialogKind kind, const std::string& text) {
    Step& s = expect(kind);
    s.text_ = text;
    return s;
}

namespace {
// take hands out a pointer to this copy, so the answer stays valid after its step has left the
// queue. The next take on the same thread overwrites it.
thread_local ScriptedDialogs::Step lastStep;

// The window whose modal run takes the input: a modal window on top, else
// the innermost open run (a program's main window is not modal). None while
// a window other than a form (a file dialog, a message) is on top.
Form* runningForm() {
    // qobject_cast yields null when the modal widget is not a Form, so a file dialog or message
    // box on top hides any form below it.
    if (QWidget* modal = QApplication::activeModalWidget()) return qobject_cast<Form*>(modal);
    return Form::InnermostRun();
}
}  // namespace

// Every request is recorded, even an unexpected one. A wrong kind consumes the step and fails. A
// wrong text only fails, and the step still answers.
ScriptedDialogs::Step* ScriptedDialogs::take(const DialogRecord& record) {
    records_.push_back(record);
    if (steps_.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(record.kind) << ": \"" << record.text << "\"";
        return nullptr;
    }
    Step s = steps_.front();
    steps_.pop_front();
    if (s.kind_ != record.kind) {
        ADD_FAILURE() << "expected " << kindName(s.kind_) << ", got " << kindName(record.kind) << ": \"" << record.text
                      << "\"";
        return nullptr;
    }
    if (s.text_ && *s.text_ != record.text) {
        ADD_FAILURE() << kindName(record.kind) << " text\n  expected: \"" << *s.text_ << "\"\n       got: \""
                      << record.text << "\"";
    }
    lastStep = s;
    return &lastStep;
}

int ScriptedDialogs::message(const MessageRequest& r) {
    // Indexed by the request kind's numeric value, so this order must match the declaration order
    // of the message kinds.
    static const DialogKind kinds[] = {DialogKind::Plain, DialogKind::Information, DialogKind::Warning,
                                       DialogKind::Error, DialogKind::Confirmation};
    DialogRecord rec{kinds[static_cast<int>(r.kind)], r.caption, r.text, r.buttons, {}};
    Step* s = take(rec);
    // Unscripted: close the box as its close button would.
    if (!s) return (r.buttons & mbCancel) ? mrCancel : ((r.buttons & mbNo) ? mrNo : mrOk);
    return s->result_;
}

std::optional<std::string> ScriptedDialogs::input(const std::string& caption, const std::string& prompt,
                                                  const std::string& initial) {
    Step* s = take({DialogKind::Input, caption, prompt, 0, {}});
    if (!s || s->cancelled_) return std::nullopt;
    // A step without typed text answers with the initial text.
    return s->value_ ? *s->value_ : initial;
}

std::optional<std::string> ScriptedDialogs::file(const FileRequest& r) {
    // The picker's title goes in as the record's text, so expect(kind, text) matches against the
    // title.
    Step* s = take({r.save ? DialogKind::SaveFile : DialogKind::OpenFile, {}, r.title, 0, r});
    if (!s || s->cancelled_ || !s->value_) return std::nullopt;
    return s->value_;
}

std::optional<TColor> ScriptedDialogs::colour(TColor /*initial*/) {
    Step* s = take({DialogKind::Colour, {}, {}, 0, {}});
    // A confirmed step with no chosen colour returns nothing, as a cancel would.
    if (!s || s->cancelled_ || !s->colour_) return std::nullopt;
    return s->colour_;
}

bool ScriptedDialogs::print(Printer& printer) {
    Step* s = take({DialogKind::Print, {}, {}, 0, {}});
    if (!s || s->cancelled_) return false;
    // An image step prints into the caller's picture. A picture that is still null is first set to
    // the printer's page picture.
    if (s->page_) {
        if (s->page_->isNull()) *s->page_ = printer.pagePicture();
        printer.SetImageOutput(*s->page_);
        return true;
    }
    if (!s->value_) {
        // Tests never send a page to a real printer.
        ADD_FAILURE() << "a confirmed print dialog needs printToFile(path) or printToImage(page)";
        return false;
    }
    printer.SetPdfOutput(*s->value_);
    return true;
}

std::optional<std::string> ScriptedDialogs::font(const std::string& initialFace) {
    Step* s = take({DialogKind::Font, {}, initialFace, 0, {}});
    if (!s || s->cancelled_ || !s->value_) return std::nullopt;
    return s->value_;
}

// With scripted loops, the form's modal hook calls run in place of a real loop. With real loops, a
// timer poll starts now and watches for the expected forms until the timeout.
ModalDriver::ModalDriver(Loops loops, int timeoutMs)
    : loops_(loops), timeoutMs_(timeoutMs), alive_(std::make_shared<bool>(true)) {
    ensureApplication();
    if (loops_ == Loops::Scripted) {
        Form::SetModalHook([this](Form& f) { run(f); });
    } else {
        started_ = QDateTime::currentMSecsSinceEpoch();
        schedulePoll();
    }
}

ModalDriver::~ModalDriver() {
    *alive_ = false;
    if (loops_ == Loops::Scripted) Form::SetModalHook(nullptr);
    for (const auto& s : steps_) ADD_FAILURE() << "expected window " << s.first << " never opened";
}

void ModalDriver::schedulePoll() {
    // A fresh single-shot timer each time: a timer whose slot is still
    // running (an action inside a nested loop) would not fire again.
    std::weak_ptr<bool> alive = alive_;
    // Fires after 15 ms. The weak pointer lets the callback detect a destroyed driver without
    // touching this.
    QTimer::singleShot(15, [this, alive] {
        if (auto a = alive.lock(); a && *a) poll();
    });
}

void ModalDriver::poll() {
    if (gaveUp_) return;
    Form* form = runningForm();
    // The timeout counts from construction, not from the last step. After giving up, poll returns
    // at once and stops rescheduling.
    if (QDateTime::currentMSecsSinceEpoch() - started_ > timeoutMs_) {
        giveUp();
        return;
    }
    // The next poll first, so that a loop the action opens keeps the script going.
    if (!steps_.empty() || form) schedulePoll();
    // Acts only on a visible form that is inside its modal run, so the action runs once the loop
    // has really started.
    if (steps_.empty() || !form || !form->isVisible() || !form->InModalRun()) return;
    const std::string name = ss(form->objectName());
    if (name != steps_.front().first) return;  // another window first: wait for it to go
    opened_.push_back(name);
    // The step leaves the queue before its action runs, so a window the action opens can be
    // matched by the next poll.
    Action action = std::move(steps_.front().second);
    steps_.pop_front();
    action(*form);
}

void ModalDriver::giveUp() {
    gaveUp_ = true;
    Form* form = runningForm();
    ADD_FAILURE() << "real-loop script not finished in time: "
                  << (form ? "window " + ss(form->objectName()) + " is open" : std::string("no window open"))
                  << (steps_.empty() ? std::string() : ", expecting " + steps_.front().first);
    // Close whatever is still running, innermost first, so that the test ends.
    for (int i = 0; i < 20; ++i) {
        Form* open = runningForm();
        if (!open) break;
        open->SetModalResult(mrCancel);
        if (open->InModalRun()) open->hide();
        QApplication::processEvents();
    }
}

void ModalDriver::expect(const std::string& formName, Action action) {
    steps_.emplace_back(formName, std::move(action));
}

// Called by the hook in place of a modal loop, so the action must close the form itself. An
// unexpected form, or one left open, is closed and fails the test.
void ModalDriver::run(Form& form) {
    const std::string name = ss(form.objectName());
    opened_.push_back(name);
    if (steps_.empty() || steps_.front().first != name) {
        ADD_FAILURE() << "unexpected modal window " << name
                      << (steps_.empty() ? std::string() : " (expected " + steps_.front().first + ")");
        closeBox(form);
        return;
    }
    Action action = std::move(steps_.front().second);
    steps_.pop_front();
    action(form);
    if (form.isVisible() && form.InModalRun()) {
        ADD_FAILURE() << "window " << name << " was left open by its script";
        closeBox(form);
    }
}

QWidget* findWidget(QWidget* root, const std::string& name) {
    // The root matches its own name. A missing control fails the test and gives null, which every
    // caller below checks before use.
    if (root && root->objectName() == qs(name)) return root;
    QWidget* w = root ? root->findChild<QWidget*>(qs(name)) : nullptr;
    if (!w) ADD_FAILURE() << "no control named " << name;
    return w;
}

void clickButton(QWidget* root, const std::string& name) {
    auto* b = qobject_cast<QAbstractButton*>(findWidget(root, name));
    if (!b) return;
    // A disabled button fails the test instead of being clicked, since a user could not click it.
    if (!b->isEnabled()) {
        ADD_FAILURE() << "button " << name << " is disabled";
        return;
    }
    b->click();
}

void closeBox(Form& form) { form.close(); }

void typeInto(QWidget* root, const std::string& name, const std::string& text) {
    auto* e = qobject_cast<QLineEdit*>(findWidget(root, name));
    if (!e) return;
    e->selectAll();
    e->insert(qs(text));
}

void pickItem(QWidget* root, const std::string& name, int index) {
    auto* c = qobject_cast<QComboBox*>(findWidget(root, name));
    if (!c) return;
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted here for code that listens to it.
    c->setCurrentIndex(index);
    emit c->activated(index);
}

}  // namespace platform::test
