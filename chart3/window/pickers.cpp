// The timing-table pickers of the natal and transit menus: a file chosen,
// its lines shown in the reader, previews on the chart, and one event line
// set into a ring of the current tab.
#include <memory>

#include "chart3/render/ringtime.h"
#include "form001.h"
#include "form203.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/listbox.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "timingtable.h"

namespace chart3 {

namespace {

enum PickedRing { kNatal = 0, kNatal2 = 1, kTransit = 2 };

}  // namespace

void TForm001::N203Click() { pickTimingLine(kNatal); }

void TForm001::N253Click() { pickTimingLine(kNatal2); }

void TForm001::N303Click() { pickTimingLine(kTransit); }

void TForm001::pickTimingLine(int ring) {
    ChartVal& tab = ChartTab[CurrentTab];
    if (ring == kTransit && tab.Hogo) return;
    // The previews write the first natal ring or the transit ring: that
    // ring's date, time and name are kept for an undo.
    dialogs::NatalDataRecord& previewed = ring == kTransit ? tab.TData : tab.NData1[0];
    const double keptDate = previewed.Dymd;
    const double keptTime = previewed.Dhms;
    const std::string keptName = previewed.Dnam;
    auto restore = [&] {
        previewed.Dymd = keptDate;
        previewed.Dhms = keptTime;
        previewed.Dnam = keptName;
        ChartWrite();
    };
    PreviewRing = ring == kTransit ? 1 : 2;
    platform::FileRequest request;
    request.initialDir = tavoBaseSettei.OUTPUTDAT;
    request.filter = "時期表 Data (*.asp)|*.asp";
    request.mustExist = true;

    for (;;) {
        const std::optional<std::string> path = platform::dialogs().file(request);
        platform::setCurrentFolder(platform::programFolder());
        if (!path) {
            restore();
            return;
        }
        {
            std::vector<std::string> lines = runtime::readSjisLines(*path);
            auto reader = std::make_unique<TForm203>();
            Form203 = reader.get();
            reader->form203SetCaption();
            for (const std::string& line : lines) reader->ListBox1->Add(runtime::sjisToUtf8(line));
            reader->ShowModal();
            Form203 = nullptr;
        }
        if (PickedLine == -1) continue;
        if (PickedLine == -2) return;
        // The file is read again for the chosen line.
        const std::vector<std::string> lines = runtime::readSjisLines(*path);
        const double tableZone = lines.empty() ? 0.0 : TimingTableZone(lines[0]);
        const std::string chosen =
            PickedLine >= 0 && static_cast<std::size_t>(PickedLine) < lines.size() ? lines[PickedLine] : "";
        // An empty line names no moment: the ring goes back as it was.
        if (IsBlankTimingLine(chosen)) {
            restore();
            return;
        }
        dialogs::NatalDataRecord& target = ring == kNatal ? tab.NData1[0] : ring == kNatal2 ? tab.NData2[0] : tab.TData;
        ApplyTimingLine(ReadTimingLine(chosen), tableZone, tavoBaseSettei.ddu, target);
        if (ring == kTransit)
            tab.TITRAN = TransitModeAfterChange(tab.TITRAN);
        else
            target.Dnat.clear();
        ChartWrite();
        return;
    }
}

}  // namespace chart3
