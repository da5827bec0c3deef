#include "platform/form.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/modalkeys.h"
#include "platform/outersize.h"

namespace platform {

namespace {
Form::ModalHook& modalHook() {
    static Form::ModalHook hook;
    return hook;
}

// The windows whose modal runs are open, outermost first.
std::vector<QPointer<Form>>& openRuns() {
    static std::vector<QPointer<Form>> runs;
    return runs;
}

// True when no window of the program but `window` is shown.
bool noOtherWindowShown(const QWidget* window) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.begin(), windows.end(),
                        [window](const QWidget* w) { return w != window && w->isVisible(); });
}

// The innermost shown window of an open run, other than `besides`.
Form* shownOwner(const Form* besides) {
    const auto& runs = openRuns();
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        if (*it && it->data() != besides && (*it)->isVisible()) return it->data();
    return nullptr;
}
}  // namespace

QString qs(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string ss(const QString& text) { return text.toStdString(); }

namespace {

// The owner of a window about to be made, once the application object that
// every window needs exists (a caller of the shared library may have made none).
QWidget* withApplication(QWidget* owner) {
    ensureGuiApplication();
    return owner;
}

}  // namespace

Form::Form(const std::string& name, QWidget* owner) : QDialog(withApplication(owner)) {
    setObjectName(qs(name));
    setModal(false);
}

Form::~Form() {
    SetKeyPreview(false);
    if (loop_) loop_->exit();
}

void Form::SetModalHook(ModalHook hook) { modalHook() = std::move(hook); }

bool Form::HasModalHook() { return static_cast<bool>(modalHook()); }

Form* Form::InnermostRun() {
    auto& runs = openRuns();
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        if (*it) return it->data();
    return nullptr;
}

int Form::ShowModal() {
    modalResult_ = mrNone;
    modal_ = true;
    ended_ = false;
    // The first run of a program is its main window: a normal top-level
    // window, neither modal nor owned, that a task bar lists as the program.
    // Every run opened while it runs is modal and owned by the window it
    // was opened from.
    auto& runs = openRuns();
    std::erase_if(runs, [](const QPointer<Form>& f) { return f.isNull(); });
    const bool mainWindow = runs.empty();
    if (mainWindow && !parentWidget() && windowType() == Qt::Dialog)
        setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    // The program's main window, opened alone, is placed before the window
    // manager tells its frame: the whole frame is put on the screen once it
    // is known.
    if (mainWindow && isWindow() && noOtherWindowShown(this)) fitOnAreaOnceFramed(*this);
    runs.emplace_back(this);
    struct Leave {
        Form* form;
        ~Leave() {
            auto& open = openRuns();
            std::erase_if(open, [this](const QPointer<Form>& f) { return f.isNull() || f.data() == form; });
        }
    } leave{this};
    if (modalHook()) {
        hooked_ = true;
        show();
        // Copy: a nested window may run the hook again while this one is open.
        ModalHook hook = modalHook();
        hook(*this);
        hooked_ = false;
        modal_ = false;
        hide();
        return modalResult_;
    }
    // A loop of our own rather than QDialog::exec(): a handler may hide its
    // window while it opens another one (the selection window hides during
    // maintenance) and show it again, and a hidden QDialog ends its exec loop.
    // This loop ends only through endModal.
    QPointer<Form> alive(this);
    const bool wasShownModal = testAttribute(Qt::WA_ShowModal);
    setAttribute(Qt::WA_ShowModal, !mainWindow);
    if (!mainWindow && !parentWidget()) {
        if (Form* owner = shownOwner(this)) {
            winId();  // the native window, to name its owner
            owner->winId();
            if (windowHandle() && owner->windowHandle()) windowHandle()->setTransientParent(owner->windowHandle());
        }
    }
    show();
    // A window opened from another one hands the keys that close it to no
    // window after it (the main window's run ends with the program).
    std::optional<ModalRunKeys> keys;
    if (!mainWindow) keys.emplace();
    QEventLoop loop;
    loop_ = &loop;
    if (!ended_) loop.exec(QEventLoop::DialogExec);
    if (!alive) return mrCancel;
    loop_ = nullptr;
    hide();
    setAttribute(Qt::WA_ShowModal, wasShownModal);
    modal_ = false;
    return modalResult_;
}

void Form::Show() {
    modal_ = false;
    show();
}

void Form::SetModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && modal_ && !ended_) {
        if (runCloseHandlers()) {
            endModal(result);
        } else {
            modalResult_ = mrNone;
        }
    }
}

void Form::Close() {
    if (modal_) {
        SetModalResult(modalResult_ != mrNone ? modalResult_ : mrCancel);
        return;
    }
    if (runCloseHandlers()) hide();
}

void Form::SetCaption(const std::string& caption) { setWindowTitle(qs(caption)); }

std::string Form::Caption() const { return ss(windowTitle()); }

void Form::SetClientSize(int width, int height) { resize(width, height); }

void Form::SetBoundsOnScreen(int left, int top, int width, int height) {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    // The frame takes its share too. A window manager tells it only some
    // moments after the window is shown: the window is placed again then.
    const QSize frame = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
    const QSize least = minimumSize().expandedTo(QSize(1, 1));
    // Computed in 64 bits: stored values may be anything.
    const auto clamp = [](std::int64_t v, std::int64_t lo, std::int64_t hi) { return std::max(lo, std::min(v, hi)); };
    const int w = static_cast<int>(clamp(width, least.width(), std::max(least.width(), area.width() - frame.width())));
    const int h =
        static_cast<int>(clamp(height, least.height(), std::max(least.height(), area.height() - frame.height())));
    const std::int64_t right = std::int64_t{area.left()} + area.width() - w - frame.width();
    const std::int64_t bottom = std::int64_t{area.top()} + area.height() - h - frame.height();
    const int x = static_cast<int>(clamp(left, area.left(), std::max<std::int64_t>(area.left(), right)));
    const int y = static_cast<int>(clamp(top, area.top(), std::max<std::int64_t>(area.top(), bottom)));
    resize(w, h);
    move(x, y);  // the frame's top left corner
    againOnceFramed(*this, [this, left, top, width, height] { SetBoundsOnScreen(left, top, width, height); });
}

void Form::FormCloseQuery(bool& /*canClose*/) {}

void Form::FormClose(CloseAction& /*action*/) {}

bool Form::runCloseHandlers() {
    // A close handler that raises keeps the window open, as a refusal does.
    bool canClose = true;
    if (!guarded([&] { FormCloseQuery(canClose); }) || !canClose) return false;
    CloseAction action = CloseAction::Hide;
    if (!guarded([&] { FormClose(action); })) return false;
    return action != CloseAction::None;
}

void Form::endModal(int result) {
    ended_ = true;
    modalResult_ = result;
    setResult(result);
    hide();
    if (loop_) loop_->exit();
}

void Form::closeEvent(QCloseEvent* event) {
    // Reached by the window's close box (and QWidget::close()); closes that run
    // through handlers or Qt's own done() do not come here.
    event->ignore();
    if (modal_) {
        if (!ended_) SetModalResult(mrClose);
        return;
    }
    if (runCloseHandlers()) {
        event->accept();
    }
}

void Form::FormKeyDown(QKeyEvent& /*event*/) {}

void Form::FormKeyPress(QKeyEvent& /*event*/) {}

void Form::FormKeyUp(QKeyEvent& /*event*/) {}

void Form::SetKeyPreview(bool on) {
    if (on == keyPreview_) return;
    keyPreview_ = on;
    if (on) {
        QApplication::instance()->installEventFilter(this);
    } else {
        QApplication::instance()->removeEventFilter(this);
    }
}

bool Form::TextEntryHasFocus() const {
    const QWidget* focus = focusWidget();
    if (!focus || focus == this) return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(focus)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(focus)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus)) return !plain->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(focus)) return combo->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(focus) != nullptr;
}

void Form::runKeyHandlers(QKeyEvent& event) {
    if (event.type() == QEvent::KeyPress) {
        if (guarded([&] { FormKeyDown(event); }) && !event.text().isEmpty()) guarded([&] { FormKeyPress(event); });
    } else {
        guarded([&] { FormKeyUp(event); });
    }
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType() &&
        (watched == this || isAncestorOf(static_cast<QWidget*>(watched)))) {
        auto& key = *static_cast<QKeyEvent*>(event);
        const bool travelling = previewed_.event == event && previewed_.type == event->type() &&
                                previewed_.key == key.key() && previewed_.timestamp == key.timestamp() &&
                                previewed_.receiver && watched != previewed_.receiver.data() &&
                                static_cast<QWidget*>(watched)->isAncestorOf(previewed_.receiver.data());
        if (!travelling) {
            previewed_ = {event, static_cast<QWidget*>(watched), event->type(), key.key(), key.timestamp()};
            runKeyHandlers(key);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Form::keyReleaseEvent(QKeyEvent* event) {
    // Without preview the handlers see only keys sent to the window itself.
    if (!keyPreview_ && (!focusWidget() || focusWidget() == this)) runKeyHandlers(*event);
    QDialog::keyReleaseEvent(event);
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (!keyPreview_ && (!focusWidget() || focusWidget() == this)) runKeyHandlers(*event);
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc clicks the button marked Cancel, if any; otherwise it does nothing.
        for (auto* b : findChildren<Button*>()) {
            if (b->IsCancel() && b->isVisible() && b->isEnabled()) {
                b->click();
                return;
            }
        }
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::reject() {
    // QDialog calls this for Esc; the form library has no such default.
}

void Form::done(int result) {
    // Only endModal ends a run; a stray QDialog::accept() sets the result.
    SetModalResult(result == QDialog::Accepted ? mrOk : mrCancel);
}

}  // namespace platform
