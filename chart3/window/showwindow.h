// How the main window opens an analysis window: created, prepared, shown
// modally and released, the window's global naming it meanwhile.
#pragma once

#include <functional>
#include <memory>

namespace chart3 {

template <class Window>
void showAnalysisWindow(Window*& global, const std::function<void(Window&)>& prepare) {
    auto form = std::make_unique<Window>();
    global = form.get();
    struct Release {
        Window*& g;
        ~Release() { g = nullptr; }
    } release{global};
    prepare(*form);
    form->ShowModal();
}

}  // namespace chart3
