// The main window's printing and pictures: the shown panes or every tab on
// the printer, and pane 1 on the clipboard with the credit text.
#include <QPrinter>

#include "chart3/render/chartstate.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/settingset.h"
#include "exports.h"
#include "form001.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/image.h"
#include "tabstrip.h"

namespace chart3 {

namespace {

// Ends the print switch and redraws the screen, however printing ends.
struct PrintingSwitch {
    explicit PrintingSwitch(TForm001& window) : window_(window) {}
    ~PrintingSwitch() {
        Printing = false;
        window_.ChartWrite();
    }
    PrintingSwitch(const PrintingSwitch&) = delete;
    PrintingSwitch& operator=(const PrintingSwitch&) = delete;
    TForm001& window_;
};

// The document of tab `tab` of an "every tab" job printed to a file: the
// chosen file for the first tab, then the chosen name with "_2", "_3", ...
// before its extension.
std::string tabDocumentName(const std::string& chosen, std::int32_t tab) {
    if (tab == 0) return chosen;
    const std::size_t slash = chosen.find_last_of("/\\");
    const std::size_t dot = chosen.find_last_of('.');
    const std::string suffix = "_" + std::to_string(tab + 1);
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return chosen + suffix;
    return chosen.substr(0, dot) + suffix + chosen.substr(dot);
}

}  // namespace

void TForm001::N601Click() {
    platform::Printer printer;
    printer.SetTitle(kApplicationTitle);
    PrintingSwitch done(*this);
    if (!platform::PrintDialogExecute(printer)) return;
    PrinterDotsPerMm = PrinterDotsPerMmOf(printer);
    Printing = true;
    printer.BeginDoc();
    {
        PrinterDrawing drawing(printer);
        // Each pane on a page of its own: drawn on one page they would cover
        // each other.
        struct DrawerBack {
            std::function<void(std::int32_t, std::int32_t)>& drawer;
            std::function<void(std::int32_t, std::int32_t)> kept;
            ~DrawerBack() { drawer = kept; }
        } back{PaneDrawer, PaneDrawer};
        bool first = true;
        PaneDrawer = [&](std::int32_t tab, std::int32_t pane) {
            if (!first) printer.NewPage();
            first = false;
            back.kept(tab, pane);
        };
        ChartWrite();
    }
    printer.EndDoc();
}

void TForm001::N602Click() {
    platform::Printer printer;
    printer.SetTitle(kApplicationTitle);
    const bool confirmed = platform::PrintDialogExecute(printer);
    // Printing ends, the screen mode comes back, then the screen is redrawn.
    PrintingSwitch done(*this);
    struct ModeBack {
        std::int32_t& mode;
        std::int32_t kept;
        ~ModeBack() { mode = kept; }
    } back{ScreenMode(), ScreenMode()};
    if (!confirmed) return;
    ScreenMode() = 0;
    PrinterDotsPerMm = PrinterDotsPerMmOf(printer);
    const int stripIndex = TabSet1->TabIndex();
    const QString chosen = printer.qtPrinter().outputFileName();
    Printing = true;
    for (std::int32_t t = 0; t < TabCount; ++t) {
        if (!chosen.isEmpty()) printer.SetPdfOutput(tabDocumentName(platform::ss(chosen), t));
        printer.BeginDoc();
        {
            PrinterDrawing drawing(printer);
            PaneDrawer(t, 1);
        }
        printer.EndDoc();
    }
    TabSet1->SetTabIndex(stripIndex);
}

// --- Pictures on the clipboard ---------------------------------------------------------------

void TForm001::creditedPictureToClipboard() {
    const std::int32_t colour = WorkingSettingSet.ChartColors.LineColor;
    CreditLineWrite(kCreditText, colour);
    platform::clipboardSetImage(Images[0]->Picture());
    CreditLineWrite(kCreditCover, colour);
    Images[0]->update();
}

void TForm001::N604Click() {
    // Pane 1 drawn last, so that the credit stands where its drawing unit puts it.
    PaneDrawer(CurrentTab, 1);
    creditedPictureToClipboard();
}

void TForm001::WriteAspectData() {
    // Pane 1 at the export size of 1080 x 670 pixels for the one drawing,
    // then back to the window's layout.
    const QRect kept = Images[0]->geometry();
    Images[0]->setGeometry(0, 0, kExportPictureWidth, kExportPictureHeight);
    try {
        PaneDrawer(CurrentTab, 1);
        creditedPictureToClipboard();
    } catch (...) {
        Images[0]->setGeometry(kept);
        ChartWrite();
        throw;
    }
    Images[0]->setGeometry(kept);
    ChartViewMode();
    ChartWrite();
}

}  // namespace chart3
