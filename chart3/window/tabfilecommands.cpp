// The main window's tab-file commands: saving every tab with the view state
// to a tab file and reading it back, and the start-up file read at every
// start.
#include <exception>
#include <span>

#include "chart3/settings/settingset.h"
#include "form001.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/menu.h"
#include "runtime/exceptions.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "tabfiles.h"
#include "tabstrip.h"

namespace chart3 {

namespace {

// Collects the twelve view fields that tabFileLines writes after the tabs; applyView below sets
// the same fields back, so a field added to one must be added to the other.
TabFileView currentView(TForm001& f) {
    TabFileView v;
    v.AspectLineMode = AspectLineMode;
    v.DreamspellFlag = DreamspellFlag;
    v.CoordSystem = CoordSystem;
    v.NumberStyle = WorkingSettingSet.NumberStyle;
    v.ParallaxMode = WorkingSettingSet.ParallaxMode;
    v.NodeKind = WorkingSettingSet.NodeKind;
    v.CompositeMethod = WorkingSettingSet.CompositeMethod;
    v.PositionMode = f.tavoBaseSettei.BUNTEN;
    v.EquinoxEpoch = EquinoxEpoch;
    v.ScreenMode = f.ScreenMode();
    v.StartTab = f.StartTab();
    v.AspectCompareMode = AspectCompareMode;
    return v;
}

void applyView(TForm001& f, const TabFileView& v) {
    AspectLineMode = v.AspectLineMode;
    DreamspellFlag = v.DreamspellFlag;
    CoordSystem = v.CoordSystem;
    WorkingSettingSet.NumberStyle = v.NumberStyle;
    WorkingSettingSet.ParallaxMode = v.ParallaxMode;
    WorkingSettingSet.NodeKind = v.NodeKind;
    WorkingSettingSet.CompositeMethod = v.CompositeMethod;
    f.tavoBaseSettei.BUNTEN = v.PositionMode;
    EquinoxEpoch = v.EquinoxEpoch;
    f.ScreenMode() = v.ScreenMode;
    f.StartTab() = v.StartTab;
    AspectCompareMode = v.AspectCompareMode;
}

// The file's tabs in place of the window's, with the view state.
void applyTabFile(TForm001& f, const TabFileContents& file) {
    // Each read tab replaces ChartTab[i] through applyTabFromFile, which always keeps the window's
    // hnp and, when the file has no second ring, the window's second ring too.
    for (std::int32_t i = 0; i < file.count; ++i)
        applyTabFromFile(file.tabs[static_cast<std::size_t>(i)], file.secondRing, ChartTab[i]);
    // Slots after the file's last tab, up to kTabHigh inclusive, lose only their protection; their
    // other fields stay as they were.
    for (std::int32_t i = file.count; i <= kTabHigh; ++i) ChartTab[i].Hogo = false;
    // A file of no tabs still leaves one live tab: slot 0, which keeps its old contents because
    // the loop above wrote nothing.
    TabCount = file.count == 0 ? 1 : file.count;
    applyView(f, file.view);
}

// A file can hold empty tab names, so each read ends here: every live tab without a name gets the
// one DefaultTabName builds from it.
void defaultNames() {
    for (std::int32_t i = 0; i < TabCount; ++i)
        if (ChartTab[i].TabName.empty()) ChartTab[i].TabName = DefaultTabName(ChartTab[i]);
}

// Only the first TabCount slots are saved; TabCount must lie between 1 and the size of ChartTab.
std::span<const ChartVal> liveTabs() { return {&ChartTab[0], static_cast<std::size_t>(TabCount)}; }

// Writes a file whole through the atomic writer; false when that failed
// (the old file then stays as it was).
bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
    try {
        runtime::writeTextLines(path, lines);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Each file command ends with this, on success and failure alike.
void programFolderCurrent() {
    try {
        platform::setCurrentFolder(platform::programFolder());
    } catch (const runtime::EInOutError&) {
        // A program folder that has gone away leaves the current folder.
    }
}

// The save dialog's proposal: the first tab's caption as a file name.
std::string defaultFileName(const std::string& caption) {
    std::string name = caption;
    auto replaceAll = [&name](const std::string& from, const std::string& to) {
        // The search resumes after the inserted text, so a replacement that contains `from` cannot
        // be matched again.
        for (std::size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size()))
            name.replace(at, from.size(), to);
    };
    // For a caption "A：B/C" the proposal is "A:B_C.hD".
    replaceAll("：", ":");
    replaceAll("．", ".");
    replaceAll("/", "_");  // no folder in a file name
    return name + ".hD";
}

}  // namespace

std::string TForm001::StartupTabFile() const { return tavoBaseSettei.SYSTEMDAT + kStartupTabFile; }

void TForm001::TabInfoWrite() {
    const std::vector<std::string>& strip = TabSet1->Tabs();
    const std::string proposal = defaultFileName(strip.empty() ? std::string() : strip.front());
    // StartTab is set before the dialog, so the saved view reopens on the current tab; a cancelled
    // dialog still leaves this change.
    StartTab() = CurrentTab;
    platform::FileRequest request;
    request.save = true;
    request.initialDir = tavoBaseSettei.OUTPUTDAT;
    request.fileName = proposal;
    request.filter = kTabFileFilter;
    const std::optional<std::string> chosen = platform::dialogs().file(request);
    if (!chosen) return;
    std::string path = *chosen;
    // A name without an extension gets .hD and is written in the dual layout; .h3 gives the single
    // layout, and any other extension the single plain one.
    if (fileExtensionOf(path).empty()) path += ".hD";
    const std::vector<std::string> lines =
        tabFileLines(tavoBaseSettei.ddu, liveTabs(), currentView(*this), tabFileLayoutOf(path));
    // On failure the message is shown and the old file is not replaced.
    if (!writeLines(path, lines)) platform::ShowMessage(own(kCaptionFileFailed));
    programFolderCurrent();
}

// Returns true only when a file was read and applied; on cancel or any refusal the window's tabs
// are left untouched.
bool TForm001::TabInfoRead() {
    platform::FileRequest request;
    request.initialDir = tavoBaseSettei.OUTPUTDAT;
    request.filter = "Dual Data files  (*.hD)|*.HD|Single Data files(*.h3)|*.H3";
    const std::optional<std::string> chosen = platform::dialogs().file(request);
    if (!chosen) return false;
    const std::string& path = *chosen;
    std::optional<TabFileContents> file;
    std::string failed = kTabFileReadFailed;
    try {
        // A chosen name with no file behind it is first created holding "0"; that line has no '.',
        // so it is the tab count, and the file reads as no tabs with an all-zero view.
        if (!runtime::fileExists(path)) runtime::writeTextLines(path, {"0"});
        TabFileReading how;
        how.layout = tabFileLayoutOf(path);
        how.zone = tavoBaseSettei.ddu;
        TabFileFault fault;
        file = readTabFileLines(runtime::readTextLines(path), how, &fault);
        if (!file) failed = tabFileRefusedMessage(path, fault);
    } catch (const std::exception&) {
        file.reset();
        failed = kTabFileReadFailed;
    }
    programFolderCurrent();
    if (!file) {
        platform::ShowMessage(failed);
        return false;
    }
    // CurrentTab goes to 0 here; N001Click then moves it to the file's start tab.
    applyTabFile(*this, *file);
    defaultNames();
    CurrentTab = 0;
    return true;
}

// The start-up file is always written in the dual layout, because StartupTabsRead reads it as dual
// whatever its name.
void TForm001::StartupTabsWrite() {
    StartTab() = CurrentTab;
    const std::vector<std::string> lines =
        tabFileLines(tavoBaseSettei.ddu, liveTabs(), currentView(*this), TabFileLayout::Dual);
    if (!writeLines(StartupTabFile(), lines)) platform::ShowMessage(own(kCaptionFileFailed));
    programFolderCurrent();
}

bool TForm001::StartupTabsRead() {
    const std::string path = StartupTabFile();
    // The contents used when no file exists: a zone line "0" without '.', so the reader's own zone
    // is kept, then a count of 0, then a first view value of 0.
    std::vector<std::string> lines = {"0", "0", "0"};
    bool readable = true;
    if (!runtime::fileExists(path)) {
        // The write result is not checked; the default lines are read either way.
        writeLines(path, lines);
    } else {
        try {
            lines = runtime::readTextLines(path);
        } catch (const runtime::EInOutError&) {
            readable = false;  // the start-up reader reports no I/O error
        }
    }
    programFolderCurrent();
    if (!readable) return false;
    TabFileReading how;
    how.startupFile = true;
    how.zone = tavoBaseSettei.ddu;
    std::optional<TabFileContents> file;
    TabFileFault fault;
    try {
        file = readTabFileLines(lines, how, &fault);
    } catch (const runtime::EConvertError&) {
        // An empty file or a count that is no number: reported once; the
        // file stays as it is.
        platform::ShowMessage(std::string(kStartupTabFileUnreadable) + "\n" + path);
        return false;
    }
    if (!file) {
        platform::ShowMessage(tabFileRefusedMessage(path, fault));
        return false;
    }
    applyTabFile(*this, *file);
    // A tab whose ring is a composite (Gousei above 0) gets its first record named by caption:
    // mean when Gouseitype is 0, midpoint otherwise; the second ring is named only when the file
    // carries one.
    for (std::int32_t i = 0; i < file->count; ++i) {
        ChartVal& tab = ChartTab[i];
        if (tab.Gousei > 0)
            tab.NData1[0].Dnam = own(tab.Gouseitype == 0 ? kCaptionMeanComposite : kCaptionMidpointComposite);
        if (file->secondRing && tab.Gousei2 > 0)
            tab.NData2[0].Dnam = own(tab.Gouseitype2 == 0 ? kCaptionMeanComposite : kCaptionMidpointComposite);
    }
    defaultNames();
    return true;
}

// After a read, the strip is rebuilt, then the file's start tab is used if it exists; for example,
// StartTab 5 in a file of three tabs falls back to 0.
void TForm001::N001Click() {
    if (!TabInfoRead()) return;
    TabSet();
    TabSet1->SetTabIndex(0);
    if (StartTab() < 0 || StartTab() >= TabCount) StartTab() = 0;
    CurrentTab = StartTab();
    TabSet1->SetTabIndex(CurrentTab);
    tick("N130", AspectLineMode != 0);
    RefreshMenuChecks();
    ChartViewMode();
    ChartWrite();
    ShowWindow();
}

void TForm001::N002Click() { TabInfoWrite(); }

// Unlike N001Click, this keeps the current index and only clamps it into the new tab count.
void TForm001::N010Click() {
    if (!StartupTabsRead()) return;
    // The current tab stays, when the file has it.
    if (CurrentTab < 0 || CurrentTab >= TabCount) CurrentTab = 0;
    TabSet();
    tick("N130", AspectLineMode != 0);
    ChartWrite();
}

void TForm001::N011Click() { StartupTabsWrite(); }

// Empties the start-up file to a zone line and a tab count of 0; StartupTabsRead then reads no
// tabs and an all-zero view.
void TForm001::N012Click() {
    if (!writeLines(StartupTabFile(), {tabFileZoneLine(tavoBaseSettei.ddu), "0"}))
        platform::ShowMessage(own(kCaptionFileFailed));
    programFolderCurrent();
}

}  // namespace chart3
