// The main window's function menu ("機能"): the openers of the analysis
// windows N501 to N510. Each item is bound here as its window joins the
// program; until then it stays disabled.
#include <functional>
#include <memory>
#include <string>

#include "chart3/render/chartstate.h"
#include "chart3/render/wrappers.h"
#include "chart3/windows/form504.h"
#include "chart3/windows/form505.h"
#include "chart3/windows/form508.h"
#include "form001.h"
#include "platform/menu.h"

namespace chart3 {

namespace {

// Creates the window, prepares it, shows it modally and releases it; the
// window's global names it meanwhile.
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

}  // namespace

void TForm001::connectFunctionMenu() {
    for (const char* name : {"N501", "N502", "N503", "N506", "N507", "N509", "N510"})
        items_.at(name)->setEnabled(false);
    items_.at("N504")->OnClick = [this] { N504Click(); };
    items_.at("N505")->OnClick = [this] { N505Click(); };
    items_.at("N508")->OnClick = [this] { N508Click(); };
}

void TForm001::N504Click() {
    showAnalysisWindow<TForm504>(Form504, [](TForm504& f) {
        f.Form504SetCaption();
        f.ArabicPartsWrite(ViewRingIndex(ChartTab[CurrentTab].Vgamen));
    });
}

void TForm001::N505Click() {
    showAnalysisWindow<TForm505>(Form505, [](TForm505& f) { f.Form505SetCaption(); });
}

void TForm001::N508Click() {
    showAnalysisWindow<TForm508>(Form508, [](TForm508& f) { f.ClassicalTableWrite(); });
}

}  // namespace chart3
