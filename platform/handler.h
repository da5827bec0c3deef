// The handler guard: every event handler of a window runs through it.
//
// A handler that raises (a vanished folder, a full disk, a bad number) must
// not carry the exception into Qt's event dispatch: Qt's frames do not unwind
// cleanly, and the window then crashes when it is destroyed. The guard
// catches what the handler raises, shows it in the run time's standard error
// box through the dialog service, and the window stays open.
//
// The layer applies the guard itself, so a window cannot forget it:
//   - the handler members of our controls (OnClick, OnChange, OnDrawCell ...)
//     are Handler values, whose call runs the guard;
//   - Qt signals are connected with Form::on (form.h), never with connect;
//   - the form's own handlers (FormKeyDown, FormCloseQuery ...) run guarded.
// A window that runs a handler from its own event override (an eventFilter)
// wraps it in guarded().
#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// Shows what a handler raised: the run time's standard error box.
void reportHandlerError(const std::exception& error);

// Runs handler; what it raises is reported, not passed on. Returns false
// when the handler raised.
template <class F>
bool guarded(F&& handler) {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const std::exception& e) {
        reportHandlerError(e);
    }
    return false;
}

template <class Signature>
class Handler;

// A control's event handler: assigned like a std::function, called through
// the guard.
//   ListBox1->OnClick = [this] { ListBox1Click(); };
template <class... Args>
class Handler<void(Args...)> {
public:
    Handler() = default;
    Handler(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Handler> && std::is_invocable_v<std::decay_t<F>&, Args...>) Handler(F&& f)
        : f_(std::forward<F>(f)) {}

    explicit operator bool() const { return static_cast<bool>(f_); }

    // Runs the handler, if any, through the guard; false when it raised.
    bool operator()(Args... args) const {
        if (!f_) return true;
        return guarded([&] { f_(std::forward<Args>(args)...); });
    }

private:
    std::function<void(Args...)> f_;
};

}  // namespace platform
