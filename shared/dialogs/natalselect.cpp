// The birth-data selection dialog, the hand-over file and the histories.
#include "natalselect.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "natalmente.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/listbox.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/astro/captions.h"
#include "shared/astro/helpers.h"
#include "shared/astro/settings.h"

namespace dialogs {

#define KEB32_EXPORTED_DATA __attribute__((visibility("default")))
extern "C" {
KEB32_EXPORTED_DATA std::uint8_t KEB32tavocommC1_NatalDataViewType = 0;
KEB32_EXPORTED_DATA std::int32_t KEB32tavocommC1_ListBoxFastNumber = 0;
KEB32_EXPORTED_DATA std::int32_t KEB32tavocommC1_ListBoxLastNumber = 0;
}

namespace KEB32tavocommC1 {
std::vector<std::string> viewfilename, kviewfilename;
std::vector<std::int32_t> viewfilesize, kviewfilesize, viewfiletime, kviewfiletime;
extern "C" {
KEB32_EXPORTED_DATA std::int32_t sorttype = 0;
KEB32_EXPORTED_DATA std::int32_t NatalDataFastCois = 0;
KEB32_EXPORTED_DATA std::uint8_t ResultType = 0;
KEB32_EXPORTED_DATA std::int32_t maxfilenumber = 0;
KEB32_EXPORTED_DATA double kDataLon = 0, kDataLat = 0;
}
std::uint8_t& NatalDataViewType = KEB32tavocommC1_NatalDataViewType;
std::int32_t& ListBoxFastNumber = KEB32tavocommC1_ListBoxFastNumber;
std::int32_t& ListBoxLastNumber = KEB32tavocommC1_ListBoxLastNumber;
std::array<std::string, 12> comboxstr;
}  // namespace KEB32tavocommC1

namespace {

namespace C1 = KEB32tavocommC1;
using platform::Button;
using platform::make;
using platform::qs;

enum Caption {
    capConfirm = 4,
    capCancel = 2,
    capTitle = 80,
    capFolderReset = 81,
    capFileView = 82,
    capRecordView = 83,
    capMaintenance = 84,
    capFileSortNone = 85,
    capWindowReset = 93,
    capEmptyFile = 94,
    capUnusableFile = 95,
    capNothingChosen = 96,
    capHandOverFailed = 98,
    capFileHistory = 161,
    capRecordHistory = 162,
    capSortNone = 181,
};

const std::string& caption(int index) { return C1::LanguageDataStr[static_cast<std::size_t>(index)]; }

const char* const geometryFile = "KEB32nataldataopperation1.ikt";
constexpr int minWidth = 725, minHeight = 400;
constexpr int fallbackWidth = 640, fallbackPanelWidth = 204;
constexpr int resetPanelWidth = 195;
constexpr int fontHeight = 12;

const char* const sortTexts[] = {"ソートなし", "名前正順", "名前逆順", "年月日正順", "年月日逆順", "月日年正順",
                                 "月日年逆順", "備考正順", "備考逆順", "性別正順",   "性別逆順"};

std::string programFile(const char* name) { return C1::CurrentDirP + name; }

std::string padTo(const std::string& text, std::size_t width) {
    std::size_t len = runtime::sjisByteLength(text);
    return text + std::string(len < width ? width - len : 0, ' ');
}

// The history with `line` first, without repeats of it, cut to its length,
// written whole and atomically.
void putFirst(const std::string& path, const std::string& line, std::vector<std::string> old) {
    std::vector<std::string> lines{line};
    for (const std::string& l : old)
        if (l != line) lines.push_back(l);
    lines.resize(historyLength);
    runtime::writeTextLines(path, lines);
}

void moveRecordLineToTop(const std::string& line) {
    std::vector<std::string> old;
    try {
        old = readHistory(programFile(recordHistoryName));
    } catch (const runtime::EInOutError&) {
    }
    try {
        putFirst(programFile(recordHistoryName), line, old);
    } catch (const std::exception&) {
        // The record history is a convenience; the hand-over has been written.
    }
}

}  // namespace

std::vector<std::string> readHistory(const std::string& path) {
    if (!runtime::fileExists(path)) return {};
    std::vector<std::string> lines = runtime::readTextLines(path);
    if (lines.size() > static_cast<std::size_t>(historyLength)) lines.resize(historyLength);
    // A line that is no Shift-JIS text (a file edited elsewhere) could never
    // be written back, and every later update of the history would fail with
    // it: it is left out, and the history is written again without it.
    const auto unreadable = [](const std::string& line) { return !runtime::sjisEncodable(line); };
    if (std::any_of(lines.begin(), lines.end(), unreadable)) {
        lines.erase(std::remove_if(lines.begin(), lines.end(), unreadable), lines.end());
        std::vector<std::string> whole = lines;
        whole.resize(historyLength);
        try {
            runtime::writeTextLines(path, whole);
        } catch (const std::exception&) {
            // The history is a convenience: the next update tries again.
        }
    }
    return lines;
}

std::int32_t NatalDataFileChoisWrite(const std::string& path, std::int32_t index) {
    try {
        runtime::writeTextLines(programFile(choiceFileName),
                                {runtime::folderOfPath(path), runtime::fileNameOfPath(path), std::to_string(index)});
    } catch (const std::exception&) {
    }
    std::vector<std::string> old;
    try {
        old = readHistory(programFile(fileHistoryName));
    } catch (const runtime::EInOutError&) {
    }
    try {
        putFirst(programFile(fileHistoryName), path, old);
    } catch (const std::exception&) {
    }
    makeProgramFolderCurrent();
    return 0;
}

NatCois NatalDataFileChoisRead() {
    const astro::UtavoBaseSettei& settings = astro::KEB32tavocommA1::tavoBaseSettei;
    NatCois c{settings.NATALDATA, "", -1};
    const std::string file = programFile(choiceFileName);
    if (runtime::fileExists(file)) {
        try {
            std::vector<std::string> lines = runtime::readTextLines(file);
            lines.resize(3);
            c.DDirectory = lines[0];
            c.DFileName = lines[1];
            c.DlistIndex = runtime::StrToInt(lines[2]);
        } catch (const std::exception&) {
            c = NatCois{settings.NATALDATA, "", -1};
        }
    }
    c.DDirectory = runtime::withPathDelimiter(c.DDirectory);
    if (!runtime::fileExists(c.DDirectory + c.DFileName)) {
        c.DDirectory = runtime::withPathDelimiter(settings.NATALDATA);
        if (!runtime::fileExists(c.DDirectory + c.DFileName)) c.DFileName.clear();
    }
    if (settings.NATALMEMRint == 1) {
        c.DFileName.clear();
        c.DlistIndex = -1;
    }
    if (c.DFileName.empty() || !runtime::fileExists(c.DDirectory + c.DFileName)) {
        c.DFileName.clear();
        c.DlistIndex = -1;
    }
    makeProgramFolderCurrent();
    return c;
}

TForm94::TForm94(bool multiSelect) : Form("Form94") {
    setFont(platform::uiFont("ＭＳ ゴシック", -fontHeight));
    setMinimumSize(minWidth, minHeight);
    SetCaption("出生データ選択  Ver ");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    Splitter1 = make<QSplitter>(this, "Splitter1");
    Panel2 = make<QWidget>(Splitter1, "Panel2");
    auto* p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    DriveComboBox1 = make<platform::DriveBox>(Panel2, "DriveComboBox1");
    Splitter2 = make<QSplitter>(Panel2, "Splitter2");
    Splitter2->setOrientation(Qt::Vertical);
    DirectoryListBox1 = make<platform::FolderList>(Splitter2, "DirectoryListBox1");
    ListBox1 = make<platform::ListBox>(Splitter2, "ListBox1");
    ListBox1->SetItemHeight(13);
    ListBox1->Font.Name = "ＭＳ ゴシック";
    ListBox1->Font.Height = ListBox1->ItemHeight();  // the cell fills the row
    Splitter2->addWidget(DirectoryListBox1);
    Splitter2->addWidget(ListBox1);
    p2->addWidget(DriveComboBox1);
    p2->addWidget(Splitter2, 1);
    ListBox2 = make<platform::ListBox>(Splitter1, "ListBox2");
    ListBox2->SetItemHeight(13);
    ListBox2->SetMultiSelect(multiSelect);
    ListBox2->Font.Name = "ＭＳ ゴシック";
    ListBox2->Font.Height = ListBox2->ItemHeight();  // the cell fills the row
    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(ListBox2);
    Splitter1->setStretchFactor(1, 1);
    outer->addWidget(Splitter1, 1);

    Button1 = make<Button>(this, "Button1", QString::fromUtf8("ファイル表示切替"));
    Button6 = make<Button>(this, "Button6", QString::fromUtf8("ファイル・ソート"));
    Button7 = make<Button>(this, "Button7", QString::fromUtf8("フォルダー・リセット"));
    ComboBox1 = make<QComboBox>(this, "ComboBox1");
    Button8 = make<Button>(this, "Button8", QString::fromUtf8("＿ソート＿"));
    Button2 = make<Button>(this, "Button2", QString::fromUtf8("データ表示切替"));
    Button9 = make<Button>(this, "Button9", QString::fromUtf8("画面リセット"));
    Button5 = make<Button>(this, "Button5", QString::fromUtf8("出生データメンテナンス"));
    ComboBox2 = make<QComboBox>(this, "ComboBox2");
    Button4 = make<Button>(this, "Button4", QString::fromUtf8("決定"));
    Button3 = make<Button>(this, "Button3", QString::fromUtf8("中止"));
    // The buttons in one row at their own widths, the file-side ones left and
    // the others right; below them the history lists take the room the
    // closing buttons leave, and their long entries (full paths, record
    // lines) never widen them.
    for (QComboBox* history : {ComboBox1, ComboBox2}) {
        history->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        history->setMinimumContentsLength(8);
        history->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    auto* buttons = new QHBoxLayout;
    auto* histories = new QHBoxLayout;
    for (QHBoxLayout* row : {buttons, histories}) row->setSpacing(4);
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button6, Button7}) buttons->addWidget(w);
    buttons->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{Button8, Button2, Button5}) buttons->addWidget(w);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Button9, Button4, Button3})
        histories->addWidget(w);
    auto* bottom = new QVBoxLayout;
    bottom->setSpacing(2);
    bottom->addLayout(buttons);
    bottom->addLayout(histories);
    outer->addLayout(bottom);

    DriveComboBox1->SetDirList(DirectoryListBox1);
    DriveComboBox1->OnChange = [this] { DriveComboBox1Change(); };
    DirectoryListBox1->OnChange = [this] { DirectoryListBox1Change(); };
    ListBox1->OnClick = [this] { ListBox1Click(); };
    ListBox1->OnKeyUp = [this](QKeyEvent& e) { ListBox1KeyUp(e.key()); };
    ListBox1->OnMouseMove = [this](int x, int y) { ListBox1MouseMove(x, y); };
    ListBox2->OnClick = [this] { ListBox2Click(); };
    ListBox2->OnDblClick = [this] { Button4Click(); };
    ListBox2->OnDrawItem = [this](platform::Canvas& c, int index, const QRect& rect, platform::ItemState state) {
        drawNatalRecordRow(c, BornData[static_cast<std::size_t>(std::clamp(index, 0, natalStoreSize - 1))].Dsex, rect,
                           state, ListBox2->Item(index));
    };
    on(ComboBox1, &QComboBox::activated, [this] { ComboBox1Change(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    Button3->SetCancel(true);  // Esc cancels, as in the other dialogs
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button6, &QPushButton::clicked, [this] { Button6Click(); });
    on(Button7, &QPushButton::clicked, [this] { Button7Click(); });
    on(Button8, &QPushButton::clicked, [this] { Button8Click(); });
    on(Button9, &QPushButton::clicked, [this] { Button9Click(); });
}

void TForm94::SetCaptions() {
    SetCaption(caption(capTitle) + "14.01");
    const std::pair<Button*, int> texts[] = {
        {Button4, capConfirm},     {Button3, capCancel},       {Button5, capMaintenance},
        {Button2, capRecordView},  {Button9, capWindowReset},  {Button1, capFileView},
        {Button7, capFolderReset}, {Button6, capFileSortNone}, {Button8, capSortNone}};
    for (const auto& [button, index] : texts) button->setText(qs(caption(index)));
    ComboBox1->clear();
    ComboBox2->clear();
    ComboBox1->addItem(qs(caption(capFileHistory)));
    ComboBox2->addItem(qs(caption(capRecordHistory)));
}

bool TForm94::applyGeometry(const std::string& path) {
    if (!runtime::fileExists(path)) return true;
    std::int32_t v[7] = {};
    int read = 0;
    try {
        runtime::TextFileReader in(path);
        for (std::int32_t& value : v) {
            value = in.readInteger();
            ++read;
        }
    } catch (const runtime::EInOutError&) {
    }
    const int left = read > 3 && v[3] > 0 ? v[3] : x();
    const int top = read > 2 && v[2] > 0 ? v[2] : y();
    if (read < 7) {
        SetBoundsOnScreen(left, top, fallbackWidth, minHeight);
        Splitter1->setSizes({fallbackPanelWidth, fallbackWidth - fallbackPanelWidth});
        return false;
    }
    SetBoundsOnScreen(left, top, v[0] > 0 ? v[0] : width(), v[1] > 0 ? v[1] : height());
    if (v[4] > 0) Splitter1->setSizes({std::min(v[4], width()), std::max(0, width() - v[4])});
    if (v[6] == 2) setWindowState(Qt::WindowMaximized);
    return true;
}

void TForm94::NatalFileView() {
    showListingInProgress(ListBox1);
    platform::setCurrentFolder(C1::n.DDirectory);
    FileListing l = listNatalFiles(
        runtime::withPathDelimiter(DirectoryListBox1->Directory()),
        [](const std::string& f, const std::string& n) {
            return C1::NatalDataFileCheck(runtime::withPathDelimiter(f) + n);
        },
        C1::ColumnToSortA, C1::ColumnToSortB, C1::NatalFileViewType == 1);
    C1::maxlennam = l.nameWidth;
    C1::maxlensiz = l.sizeWidth;
    C1::kviewfilename = C1::viewfilename = l.names;
    C1::kviewfilesize = C1::viewfilesize = l.sizes;
    C1::kviewfiletime = C1::viewfiletime = l.times;
    showFileListing(ListBox1, l, C1::n.DFileName);
    if (C1::NatalFileViewType == 0 && !l.names.empty()) {
        ListBox1->SetColumns(std::max(1, 2 * ListBox1->ClientWidth() / (fontHeight * C1::maxlennam)));
    } else {
        ListBox1->SetColumns(1);
        std::size_t longest = 0;
        for (const std::string& row : l.rows) longest = std::max(longest, static_cast<std::size_t>(qs(row).size()));
        if (longest > 0) ListBox1->SetScrollWidth(fontHeight * static_cast<int>(longest));
    }
    makeProgramFolderCurrent();
}

void TForm94::NatalDataView() {
    const std::string path = runtime::withPathDelimiter(C1::n.DDirectory) + C1::n.DFileName;
    // Only the chosen file's records are shown: a file that is gone or
    // fails its check leaves no records of an earlier file to be handed over.
    if (C1::n.DFileName.empty()) {
        C1::maxnatnumber = -2;
    } else if (!C1::NatalDataFileCheck(path)) {
        C1::maxnatnumber = -1;
    } else {
        C1::NatalDataRead(path);
    }
    const int count = C1::maxnatnumber;
    std::size_t nameLen = 0, placeLen = 0;
    for (int i = 0; i < count; ++i) {
        nameLen = std::max(nameLen, runtime::sjisByteLength(BornData[static_cast<std::size_t>(i)].Dnam));
        placeLen = std::max(placeLen, runtime::sjisByteLength(BornData[static_cast<std::size_t>(i)].Dnat));
    }
    sortNatalRecords(BornData.data(), count, C1::sorttype);
    const std::string zone = "(" + astro::KEB32tavocommA1::tavoBaseSettei.DTIMENAME + ")";
    std::vector<std::string> rows;
    std::size_t width = 0;
    for (int i = 0; i < count; ++i) {
        const NatalDataRecord& r = BornData[static_cast<std::size_t>(i)];
        std::string row;
        if (C1::NatalDataViewType == 0) {
            row = qs(r.Dnam).trimmed().toStdString();
        } else {
            char numbers[64], zoneText[256];
            std::snprintf(numbers, sizeof numbers, "%8.0f %6.0f ", r.Dymd, r.Dhms);
            std::snprintf(zoneText, sizeof zoneText, "%-5s ", zone.c_str());
            row = astro::copys(padTo(r.Dnam, nameLen + 2), 1, static_cast<std::int32_t>(nameLen + 2)) + numbers +
                  zoneText + astro::copys(padTo(r.Dnat, placeLen + 1), 1, static_cast<std::int32_t>(placeLen + 1)) +
                  runtime::FormatFloat(" N000.00; S000.00", r.Dlat) +
                  runtime::FormatFloat(" E000.00; W000.00", r.Dlon) + " " + r.Dnay;
        }
        width = std::max(width, static_cast<std::size_t>(qs(row).size()));
        rows.push_back(row);
    }
    if (C1::NatalDataViewType == 0) width = std::max(width, nameLen + 1);
    width += 1;
    const int placeholder = count == 0    ? capEmptyFile
                            : count == -1 ? capUnusableFile
                            : count == -2 ? capNothingChosen
                                          : -1;
    if (placeholder >= 0) {
        rows.push_back(caption(placeholder));
        BornData[0].Dnam = caption(placeholder);
    }
    ListBox2->SetItems(rows);
    if (count > 0) {
        ListBox2->SetColumns(
            std::max(1, static_cast<int>(2 * ListBox2->ClientWidth() / (fontHeight * static_cast<int>(width)))));
    } else {
        ListBox2->SetColumns(1);
    }
    // Rows wider than the list (a long name in the detailed view) scroll
    // sideways, so that every column of them can be reached.
    ListBox2->SetScrollWidth(ListBox2->Columns() <= 1 ? ListBox2->ItemsWidth() : 0);
    if (C1::n.DlistIndex > 0 && C1::n.DlistIndex < count - 1) ListBox2->SetItemIndex(C1::n.DlistIndex);
}

void TForm94::DriveComboBox1Change() {}

void TForm94::DirectoryListBox1Change() {
    C1::n.DDirectory = DirectoryListBox1->Directory();
    NatalFileView();
}

void TForm94::ListBox1Click() {
    C1::NatalDataFastCois = 1;
    int row = ListBox1->ItemIndex();
    if (row < 0 || row >= static_cast<int>(C1::viewfilename.size())) return;
    C1::n.DFileName = C1::viewfilename[static_cast<std::size_t>(row)];
    C1::n.DlistIndex = -1;
    NatalDataView();
    ListBox2->SetItemIndex(-1);
}

void TForm94::ListBox1KeyUp(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    int row = ListBox1->ItemIndex();
    if (row < 0 || row >= static_cast<int>(C1::viewfilename.size()) || (C1::NatalFileViewType == 1 && row == 0)) return;
    C1::n.DFileName = C1::viewfilename[static_cast<std::size_t>(row)];
    C1::n.DlistIndex = -1;
    NatalDataView();
}

void TForm94::ListBox1MouseMove(int x, int y) {
    C1::ListBoxMouseX = x;
    C1::ListBoxMouseY = y;
}

void TForm94::ListBox2Click() { C1::NatalDataFastCois = 1; }

void TForm94::ComboBox1Change() {
    int entry = ComboBox1->currentIndex();
    std::string path = platform::ss(ComboBox1->currentText());
    if (entry <= 0 || path.empty()) return;
    try {
        std::string folder = runtime::folderOfPath(path);
        if (folder.empty()) folder = "/";
        DriveComboBox1->SetDrive(DriveComboBox1->DriveOf(folder));
        if (DirectoryListBox1->Directory() != folder) DirectoryListBox1->SetDirectory(folder);
    } catch (const runtime::EInOutError& e) {
        platform::ShowException(e);
        return;
    }
    const std::string name = runtime::fileNameOfPath(path);
    int selected = -1;
    for (std::size_t i = 0; i < C1::viewfilename.size(); ++i)
        if (C1::viewfilename[i] == name) selected = static_cast<int>(i);
    ListBox1->SetItemIndex(selected);
    C1::n.DFileName = selected >= 0 ? C1::viewfilename[static_cast<std::size_t>(selected)] : std::string();
    C1::n.DlistIndex = -1;
    NatalDataView();
    ListBox2->SetItemIndex(-1);
}

void TForm94::Button1Click() {
    C1::NatalFileViewType = C1::NatalFileViewType == 0 ? 1 : 0;
    NatalFileView();
}

void TForm94::Button2Click() {
    int row = ListBox1->ItemIndex();
    if (row < 0) return;
    C1::NatalDataViewType = C1::NatalDataViewType == 0 ? 1 : 0;
    if (!ListBox1->Item(row).empty()) NatalDataView();
}

void TForm94::Button3Click() {
    C1::ResultType = 0;
    Close();
}

void TForm94::Button4Click() {
    makeProgramFolderCurrent();
    const double ddu = astro::KEB32tavocommA1::tavoBaseSettei.ddu;
    const int entry = ComboBox2->currentIndex();
    const std::string historyLine = entry > 0 ? platform::ss(ComboBox2->currentText()) : std::string();
    if (!historyLine.empty()) {
        // A line that is no record hands over nothing: not the record under
        // the list's cursor either. The window stays open for another choice.
        NatalDataRecord chosen;
        if (!parseNatalRecordLine(historyLine, chosen)) {
            platform::WarningBox(
                "記録の履歴（" + runtime::absoluteHostPath(programFile(recordHistoryName)).string() +
                "）で選んだ記録は出生データとして読めないため、渡しません。別の記録を選んでください。");
            return;
        }
        try {
            runtime::writeTextLines(programFile(handOverFileName), {historyLine});
        } catch (const std::exception&) {
            platform::MessageDlg(caption(capHandOverFailed), platform::MessageKind::Error, platform::mbOK);
            C1::ResultType = 0;
            Close();
            return;
        }
        if (runtime::fileExists(programFile(recordHistoryName))) moveRecordLineToTop(historyLine);
        historyChosen = true;
        historyRecord = chosen;
        natalUniversalToCivil(historyRecord, ddu);
        C1::ResultType = 1;
        makeProgramFolderCurrent();
        Close();
        return;
    }
    // Only records of the chosen file count: a placeholder row is none.
    const int count = std::max(C1::maxnatnumber, 0);
    std::vector<int> chosen;
    for (int i = 0; i < std::min(count, ListBox2->Count()); ++i)
        if (ListBox2->Selected(i)) chosen.push_back(i);
    if (chosen.empty() && C1::NatalDataFastCois == 0 && ListBox2->ItemIndex() >= 0 && ListBox2->ItemIndex() < count) {
        ListBox2->SetSelected(ListBox2->ItemIndex(), true);
        chosen.push_back(ListBox2->ItemIndex());
    }
    if (chosen.empty()) {
        platform::WarningBox(caption(capNothingChosen));
        C1::ResultType = 0;
        Close();
        return;
    }
    std::vector<NatalDataRecord> records;
    for (int i : chosen) records.push_back(BornData[static_cast<std::size_t>(i)]);
    try {
        writeHandOverFile(programFile(handOverFileName), records.data(), static_cast<int>(records.size()), ddu);
    } catch (const std::exception&) {
        platform::MessageDlg(caption(capHandOverFailed), platform::MessageKind::Error, platform::mbOK);
        C1::ResultType = 0;
        Close();
        return;
    }
    if (chosen.size() == 1) {
        NatalDataRecord u = records[0];
        natalCivilToUniversal(u, ddu);
        moveRecordLineToTop(natalRecordLineNAT(u));
    }
    const std::string folder = runtime::withPathDelimiter(DirectoryListBox1->Directory());
    platform::setCurrentFolder(folder);
    const int fileRow = ListBox1->ItemIndex();
    const std::string file = fileRow >= 0 && fileRow < static_cast<int>(C1::viewfilename.size())
                                 ? folder + C1::viewfilename[static_cast<std::size_t>(fileRow)]
                                 : runtime::withPathDelimiter(C1::n.DDirectory) + C1::n.DFileName;
    NatalDataFileChoisWrite(file, ListBox2->ItemIndex());
    makeProgramFolderCurrent();
    C1::ResultType = 1;
    Close();
}

void TForm94::Button5Click() {
    makeProgramFolderCurrent();
    hide();
    KEB32tavocommC2::MenteNatalData();
    const std::string folder = runtime::withoutPathDelimiter(C1::n.DDirectory);
    if (!folder.empty() && DirectoryListBox1->Directory() != folder) DirectoryListBox1->SetDirectory(folder);
    show();
    // Maintenance may have created, renamed or opened another file: the list
    // is read again and its current row is the file whose records are shown.
    NatalFileView();
    NatalDataView();
}

void TForm94::Button6Click() {
    int next = 0;
    if (nextFileSortState(C1::ColumnToSortA, C1::ColumnToSortB, next)) Button6->setText(qs(caption(next)));
    NatalFileView();
}

void TForm94::Button7Click() {
    const std::string natal = runtime::withoutPathDelimiter(astro::KEB32tavocommA1::tavoBaseSettei.NATALDATA);
    DriveComboBox1->SetDrive(DriveComboBox1->DriveOf(natal));
    DirectoryListBox1->SetDirectory(natal);
    C1::n.DDirectory = DirectoryListBox1->Directory();
    C1::n.DFileName.clear();
    C1::n.DlistIndex = -1;
    // No file is chosen now: the records of the former file are not offered.
    NatalDataView();
}

void TForm94::Button8Click() {
    C1::sorttype = C1::sorttype >= 10 ? 0 : C1::sorttype + 1;
    Button8->setText(QString::fromUtf8(sortTexts[C1::sorttype]));
    NatalDataView();
}

void TForm94::Button9Click() {
    resize(fallbackWidth, minHeight);
    Splitter1->setSizes({resetPanelWidth, std::max(0, width() - resetPanelWidth)});
}

void TForm94::FormClose(platform::CloseAction&) {
    const std::string path = astro::KEB32tavocommA1::tavoBaseSettei.SYSTEMDAT + geometryFile;
    try {
        std::vector<std::string> lines;
        if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) {
            std::int32_t v[6] = {};
            try {
                runtime::TextFileReader in(path);
                for (std::int32_t& value : v) value = in.readInteger();
            } catch (const runtime::EInOutError&) {
            }
            for (std::int32_t value : v) lines.push_back(std::to_string(value));
            lines.push_back((windowState() & Qt::WindowMinimized) ? "1" : "2");
        } else {
            for (int value : {width(), height(), y(), x(), Panel2->width(), Panel2->height(), 0})
                lines.push_back(std::to_string(value));
        }
        runtime::writeTextLines(path, lines);
    } catch (const std::exception&) {
    }
    try {
        makeProgramFolderCurrent();
    } catch (const runtime::EInOutError&) {
    }
}

NatalDataRecord CoisNatalData(bool multiSelect) {
    // A damaged file is told when it is chosen, not on every read while the
    // dialog is open (the maintenance opened from it included).
    const TellDamageOnce damageToldOnce;
    NatalDataRecord result;
    C1::CurrentDir = runtime::withPathDelimiter(platform::programFolder());
    C1::CurrentDirP = C1::CurrentDir;
    C1::NatalDataFastCois = 0;
    C1::n = NatCois{"", "", -1};
    C1::ResultType = 0;
    C1::ColumnToSortB = 0;
    platform::setCurrentFolder(C1::CurrentDir);
    astro::UtavoBaseSettei& settings = astro::KEB32tavocommA1::tavoBaseSettei;
    astro::TAVOsettei(settings);
    astro::LanguageDataRead(settings.SYSTEMDAT + "langu/KEB32common." + settings.LANGUAGES, C1::LanguageDataStr);
    try {
        auto form = std::make_unique<TForm94>(multiSelect);
        form->SetCaptions();
        form->applyGeometry(settings.SYSTEMDAT + geometryFile);
        makeProgramFolderCurrent();
        if (settings.NATALMEMRint == 0) {
            std::vector<std::string> files, records;
            if (runtime::fileExists(programFile(fileHistoryName))) {
                try {
                    files = readHistory(programFile(fileHistoryName));
                } catch (const runtime::EInOutError&) {
                    files.clear();
                }
                try {
                    records = readHistory(programFile(recordHistoryName));
                } catch (const runtime::EInOutError&) {
                    records.clear();
                }
            }
            files.resize(historyLength);
            records.resize(historyLength);
            for (const std::string& f : files) form->ComboBox1->addItem(qs(f));
            for (const std::string& r : records) form->ComboBox2->addItem(qs(r));
            form->ComboBox1->setCurrentIndex(0);
            form->ComboBox2->setCurrentIndex(0);
            C1::n = NatalDataFileChoisRead();
        } else {
            C1::n = NatCois{runtime::withPathDelimiter(settings.NATALDATA), "", -1};
        }
        std::string folder =
            runtime::withoutPathDelimiter(C1::n.DDirectory.empty() ? C1::CurrentDir : C1::n.DDirectory);
        form->DriveComboBox1->SetDrive(form->DriveComboBox1->DriveOf(folder));
        if (form->DirectoryListBox1->Directory() != folder) {
            form->DirectoryListBox1->SetDirectory(folder);
        } else {
            form->DirectoryListBox1Change();
        }
        for (std::size_t i = 0; i < C1::viewfilename.size(); ++i)
            if (C1::viewfilename[i] == C1::n.DFileName) form->ListBox1->SetItemIndex(static_cast<int>(i));
        const std::int32_t remembered = C1::n.DlistIndex;
        form->NatalDataView();
        if (remembered >= 0 && remembered < form->ListBox2->Count()) form->ListBox2->SetItemIndex(remembered);
        form->ShowModal();
        int row = form->ListBox2->ItemIndex();
        if (form->historyChosen) {
            result = form->historyRecord;
        } else if (row >= 0 && row < C1::maxnatnumber) {
            result = BornData[static_cast<std::size_t>(row)];
        }
        result.Dcan = false;
    } catch (const std::exception&) {
        platform::WarningBox(caption(capEmptyFile));
    }
    makeProgramFolderCurrent();
    if (C1::ResultType == 1) result.Dcan = true;
    return result;
}

}  // namespace dialogs
