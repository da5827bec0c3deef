// Form: the base of every window of the suite.
//
// A window class derives from Form, creates its controls as children with
// their established object names, and is shown modally by the routine that
// opens it:
//
//   class TForm93 : public platform::Form {
//    public:
//     TForm93() : Form("Form93") { Button1 = make<Button>(this, "Button1", "OK"); ... }
//   };
//   auto form = std::make_unique<TForm93>();
//   int result = form->ShowModal();   // released when the routine returns
//
// Handlers: a control's signal is connected with on(), which runs the
// handler through the guard (handler.h); connect() is not available to a
// window, so no handler can escape the guard:
//
//   on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
//   on(ComboBox1, &QComboBox::activated, [this](int index) { Pick(index); });
//
// Closing: a handler calls Close() (the run ends with mrCancel unless a
// modal result was set before) or SetModalResult(r) (ends with r). The
// window's close box ends the run with mrClose, so a caller can tell it from
// a Cancel button. Esc and Enter do nothing unless a button is marked Cancel
// or Default (see Button in controls.h).
#pragma once

#include <QDialog>
#include <QPointer>

class QEventLoop;
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/handler.h"

class QCloseEvent;
class QKeyEvent;

namespace platform {

// Modal results, with the values of the original form library.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,  // the window's close box
};

// What FormClose lets happen to a window being closed.
enum class CloseAction { None, Hide, Free, Minimize };

namespace detail {
// The number of leading arguments of a signal (Args) that handler F takes.
template <class F, class Args, std::size_t N = std::tuple_size_v<Args>>
constexpr std::size_t handlerArity() {
    constexpr bool fits = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<const F&, std::tuple_element_t<I, Args>...>;
    }
    (std::make_index_sequence<N>{});
    if constexpr (fits) {
        return N;
    } else {
        static_assert(N > 0, "the handler takes none of the signal's arguments");
        return handlerArity<F, Args, N - 1>();
    }
}

template <std::size_t N, class F, class... A>
void callHandler(const F& handler, const A&... args) {
    const auto all = std::forward_as_tuple(args...);
    [&]<std::size_t... I>(std::index_sequence<I...>) { handler(std::get<I>(all)...); }
    (std::make_index_sequence<N>{});
}
}  // namespace detail

class Form : public QDialog {
    Q_OBJECT
public:
    // name: the window's object name ("Form93"); owner: parent window or none.
    explicit Form(const std::string& name, QWidget* owner = nullptr);
    ~Form() override;

    // Shows the window modally and returns its modal result when it closes.
    // The first run of a program is its main window: a normal top-level
    // window, not modal and owned by none. A run opened while another is
    // open is modal, and an ownerless window is owned by the innermost
    // shown window of the open runs.
    int ShowModal();
    // Shows the window without blocking (the one modeless window of the suite).
    void Show();
    // Closes the window as a handler's "close" does (see the header comment).
    void Close();

    int ModalResult() const { return modalResult_; }
    // A non-zero result ends a modal run with that result.
    void SetModalResult(int result);
    // True while ShowModal runs for this window.
    bool InModalRun() const { return modal_; }

    // Window caption and client size in pixels.
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetClientSize(int width, int height);
    // Places the window as a stored window geometry asks, kept on the
    // available area of its screen: a size beyond the area is cut to it, and a
    // position that would put any part of the window off the area moves it back
    // on. Any values, however large, are safe.
    void SetBoundsOnScreen(int left, int top, int width, int height);

    // Handlers a window may override. FormCloseQuery may refuse to close;
    // FormClose may set the action to CloseAction::None to keep the window open.
    virtual void FormCloseQuery(bool& canClose);
    virtual void FormClose(CloseAction& action);

    // Keys. The window's own key handlers run for keys sent to the window
    // itself and, with key preview on, first for keys sent to any of its
    // controls (which then get them as usual). A press with text runs
    // FormKeyDown, then FormKeyPress.
    void SetKeyPreview(bool on);
    bool KeyPreview() const { return keyPreview_; }
    // True while the focused control of this window takes typed text (a
    // line or text edit, a spin box, an editable combo box): keys typed
    // there belong to it, not to the window's own key commands.
    bool TextEntryHasFocus() const;
    virtual void FormKeyDown(QKeyEvent& event);
    virtual void FormKeyPress(QKeyEvent& event);
    virtual void FormKeyUp(QKeyEvent& event);

    // Connects signal of sender to handler, run through the guard while this
    // window lives. The handler takes the signal's first arguments, or none.
    template <class Sender, class Signal, class F>
    QMetaObject::Connection on(Sender* sender, Signal signal, F handler) {
        return QObject::connect(sender, signal, this, [h = std::move(handler)](const auto&... args) {
            using Args = std::tuple<const std::decay_t<decltype(args)>&...>;
            guarded([&] { detail::callHandler<detail::handlerArity<F, Args>()>(h, args...); });
        });
    }
    // Handlers are connected with on() only (see the header comment).
    template <class... A>
    static QMetaObject::Connection connect(A&&...) = delete;

    // Test seam: while a hook is set, ShowModal shows the window, calls the
    // hook instead of running an event loop, and returns when the hook returns.
    // The test-support library installs it (see ModalDriver); programs never do.
    using ModalHook = std::function<void(Form&)>;
    static void SetModalHook(ModalHook hook);
    static bool HasModalHook();
    // The window of the innermost open modal run (the program's main window
    // while no other window runs), or none.
    static Form* InnermostRun();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    bool runCloseHandlers();
    void endModal(int result);

    int modalResult_ = mrNone;
    bool modal_ = false;
    bool ended_ = false;
    bool hooked_ = false;
    QEventLoop* loop_ = nullptr;  // the running modal loop
    bool keyPreview_ = false;
    // The key event last given to the handlers, to skip it while it travels
    // on to the controls' parents.
    struct Previewed {
        const QEvent* event = nullptr;
        QPointer<QWidget> receiver;
        int type = 0, key = 0;
        quint64 timestamp = 0;
    } previewed_;
    void runKeyHandlers(QKeyEvent& event);
};

// Creates a control as a child of parent with the given object name:
//   Edit1 = make<QLineEdit>(this, "Edit1");
//   Button15 = make<Button>(this, "Button15", "設定保存");
template <class W, class... Args>
W* make(QWidget* parent, const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// QString from and to the suite's UTF-8 std::string.
QString qs(const std::string& text);
std::string ss(const QString& text);

}  // namespace platform
