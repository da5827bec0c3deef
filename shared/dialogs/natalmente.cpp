// The birth-data maintenance dialog and its record commands.
#include "natalmente.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "natalentry.h"
#include "natjournal.h"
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
#include "shared/astro/settings.h"

namespace fs = std::filesystem;

namespace dialogs {

// Gives the extern "C" variables below default visibility, so they are exported from the shared
// object under their plain, unmangled names.
#define KEB32_EXPORTED_DATA __attribute__((visibility("default")))
extern "C" {
// Record list layout: 0 shows each record's trimmed name only, and any other value shows the
// detailed row built in NatalDataView2. Button3Click flips it between 0 and 1.
KEB32_EXPORTED_DATA std::uint8_t KEB32tavocommC2_NatalDataViewType = 0;
// The ListBox4 row last clicked. NatalDataView2 resets it to -1, and ListBox4DragDrop moves the
// record at this index, so a drag needs a fresh click after every redisplay.
KEB32_EXPORTED_DATA std::int32_t KEB32tavocommC2_ListBoxFastNumber = 0;
// The row the last drag dropped onto, after it was clamped to the last record.
KEB32_EXPORTED_DATA std::int32_t KEB32tavocommC2_ListBoxLastNumber = 0;
}

namespace KEB32tavocommC2 {
// Names in ListBox3 order, indexed by list row; selectedFile maps a row through viewfilename.
// NatalFileView2 fills both vectors with the same listing.
std::vector<std::string> viewfilename, kviewfilename;
// Sizes and times that run parallel to the name vectors above and are filled from the same
// listing.
std::vector<std::int32_t> viewfilesize, kviewfilesize, viewfiletime, kviewfiletime;
extern "C" {
// MenteNatalData sets ColumnToSort2B to 1 each time the dialog opens.
KEB32_EXPORTED_DATA std::int32_t ColumnToSort2A = 0, ColumnToSort2B = 0;
KEB32_EXPORTED_DATA std::uint8_t ChipHintView = 0;
// Count of records held in BornDataT. Button7 raises it, Button8 appends that many records and
// Button9 sets it to zero. MenteNatalData does not reset it, so the store lasts from one opening
// of the dialog to the next.
KEB32_EXPORTED_DATA std::int32_t TempNumber = 0;
}
// Namespaced references to the exported objects: a write through either name is seen through the
// other.
std::uint8_t& NatalDataViewType = KEB32tavocommC2_NatalDataViewType;
std::int32_t& ListBoxFastNumber = KEB32tavocommC2_ListBoxFastNumber;
std::int32_t& ListBoxLastNumber = KEB32tavocommC2_ListBoxLastNumber;
std::string CurrentDirectory;
}  // namespace KEB32tavocommC2

namespace {

namespace C1 = KEB32tavocommC1;
namespace C2 = KEB32tavocommC2;
using platform::Button;
using platform::make;
using platform::qs;

// Captions of the common caption file used here.
enum Caption {
    capEnd = 0,
    capCancel = 2,
    capSortNone = 85,  // 85 to 91: the file sort states
    capEmptyFile = 94,
    capUnusableFile = 95,
    capNoFileRead = 96,
    capStoreFull = 97,
    capTitle = 100,
    capTempCount = 101,
    capAdd = 102,
    capChange = 103,
    capRecordView = 104,
    capDeleteRecords = 105,
    capNewFile = 106,
    capCopyToTemp = 107,
    capCopyFromTemp = 108,
    capClearTemp = 109,
    capDeleteFile = 110,
    capRenameFile = 111,
    capFileView = 112,
    capFileSort = 113,
    capSortButtonSet = 114,
    capSort = 115,
    capWindowError = 116,
    capFileExists = 118,
    capNameBoxTitle = 119,
    capNameBoxPrompt = 120,
    capNoFileChosen = 121,
    capConfirmDelete = 122,
    capBadName = 123,
    capRenameFailed = 124,
    capIncompleteWrite = 125,
    capStoreNotThisFile = 129,
    capSortOrders = 181,  // 181 to 191: the record sort orders
};

// Looks a caption up by its index in the table that MenteNatalData fills through LanguageDataRead;
// the index is used as given.
const std::string& caption(int index) { return C1::LanguageDataStr[static_cast<std::size_t>(index)]; }

// Saved under SYSTEMDAT as seven integers: top, left, width, height, file panel width, file panel
// height and window state (0 normal, 1 minimized, 2 maximized), as FormClose writes them and
// applyGeometry reads them.
const char* const geometryFile = "KEB32nataldataopperation2.ikt";
constexpr int minWidth = 640, minHeight = 400;
// Used as the height when the geometry file cannot be read, and as the least height a saved
// geometry is given.
constexpr int fallbackHeight = 370;
// File panel width set by Button16; a saved panel width is applied only when it is larger than
// this.
constexpr int defaultPanelWidth = 210;
// A saved file panel height becomes the panel's minimum only when it is larger than this.
constexpr int minPanelHeight = 230;
// Pixel width per character used to guess how many columns fit: columns = 2 * client width / (12 *
// widest row in characters). For example, 600 pixels and 10 characters give 1200 / 120 = 10
// columns.
constexpr int listFontHeight = 12;
// Element count of the BornDataT array type, which caps how many records Button7 can copy.
constexpr int tempStoreSize = static_cast<int>(std::tuple_size<NatalDataRecordSet1000>::value);
constexpr int tempCopyStop = 1000;  // a copy starts only below this count

const char* const sortDesignTexts[] = {"ソート無し",   "名前正順",     "名前逆順",     "生年月日正順",
                                       "生年月日逆順", "生月日年正順", "生月日年逆順", "備考正順",
                                       "備考逆順",     "性別正順",     "性別逆順"};

std::string programDir() { return runtime::withPathDelimiter(platform::programFolder()); }

// Counts UTF-16 code units through QString, not bytes, so a Japanese character counts as one
// column toward the row width.
std::size_t charLength(const std::string& s) { return static_cast<std::size_t>(qs(s).size()); }

// The largest number of records a file of this name can hold and read back.
int recordLimit(const std::string& fileName) { return isCsvFileName(fileName) ? natalStoreSize : natalReadLimit; }

// Keeps a typed name to a single entry in the current data folder: it rejects an empty name, "."
// and "..", any forward or back slash, and an embedded NUL.
bool validFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------

TForm95::TForm95() : Form("Form95") {
    // The negative size is passed to uiFont as given; the record and file lists get their own
    // 12-pixel font below.
    setFont(platform::uiFont("ＭＳ ゴシック", -13));
    setMinimumSize(minWidth, minHeight);
    SetCaption("出生データメンテナンス　Ver ");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    // Top area: a splitter holding the file panel (drive box, folder tree, file list and file
    // buttons) on the left and the record list ListBox4 on the right.
    Panel1 = make<QWidget>(this, "Panel1");
    Splitter1 = make<QSplitter>(Panel1, "Splitter1");
    auto* p1 = new QHBoxLayout(Panel1);
    p1->setContentsMargins(0, 0, 0, 0);
    p1->addWidget(Splitter1);
    Panel2 = make<QWidget>(Splitter1, "Panel2");
    Panel2->setFont(platform::uiFont("ＭＳ ゴシック", -listFontHeight));
    auto* p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    p2->setSpacing(2);
    DriveComboBox1 = make<platform::DriveBox>(Panel2, "DriveComboBox1");
    DirectoryListBox1 = make<platform::FolderList>(Panel2, "DirectoryListBox1");
    ListBox3 = make<platform::ListBox>(Panel2, "ListBox3");
    // Row height matches listFontHeight, the value the column-count estimates rely on.
    ListBox3->SetItemHeight(12);
    ListBox3->Font.Name = "ＭＳ ゴシック";
    ListBox3->Font.Height = ListBox3->ItemHeight();  // the cell fills the row
    Button6 = make<Button>(Panel2, "Button6", QString::fromUtf8("新規作成"));
    Button10 = make<Button>(Panel2, "Button10", QString::fromUtf8("ファイル削除"));
    Button11 = make<Button>(Panel2, "Button11", QString::fromUtf8("名前変更"));
    Button12 = make<Button>(Panel2, "Button12", QString::fromUtf8("ファイル表示切替"));
    Button13 = make<Button>(Panel2, "Button13", QString::fromUtf8("ファイルソート"));
    p2->addWidget(DriveComboBox1);
    p2->addWidget(DirectoryListBox1, 2);
    p2->addWidget(ListBox3, 3);
    auto* fileButtons = new QGridLayout;
    fileButtons->addWidget(Button6, 0, 0);
    fileButtons->addWidget(Button10, 0, 1);
    fileButtons->addWidget(Button11, 0, 2);
    fileButtons->addWidget(Button12, 1, 0, 1, 2);
    fileButtons->addWidget(Button13, 1, 2);
    p2->addLayout(fileButtons);
    // Multi-select, because Button5 and Button7 act on every selected record, not only the current
    // row.
    ListBox4 = make<platform::ListBox>(Splitter1, "ListBox4");
    ListBox4->SetItemHeight(12);
    ListBox4->SetMultiSelect(true);
    ListBox4->Font.Name = "ＭＳ ゴシック";
    ListBox4->Font.Height = ListBox4->ItemHeight();  // the cell fills the row
    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(ListBox4);
    // Extra width goes to the record list when the window grows, and the file panel keeps its
    // size.
    Splitter1->setStretchFactor(1, 1);
    outer->addWidget(Panel1, 1);

    Bevel1 = make<QFrame>(this, "Bevel1");
    Bevel1->setFrameShape(QFrame::HLine);
    outer->addWidget(Bevel1);
    Panel3 = make<QWidget>(this, "Panel3");
    Panel3->setFont(platform::uiFont("ＭＳ ゴシック", -listFontHeight));
    // Two rows that each take their buttons' own widths: the record commands
    // with the sort and the window reset, then the temporary store with the
    // closing buttons, so that every caption fits the smallest window.
    auto* p3 = new QVBoxLayout(Panel3);
    p3->setContentsMargins(0, 0, 0, 0);
    p3->setSpacing(2);
    Button1 = make<Button>(Panel3, "Button1", QString::fromUtf8("データ追加"));
    Button2 = make<Button>(Panel3, "Button2", QString::fromUtf8("データ変更"));
    Button5 = make<Button>(Panel3, "Button5", QString::fromUtf8("データ削除"));
    Button3 = make<Button>(Panel3, "Button3", QString::fromUtf8("データ表示切替"));
    Button7 = make<Button>(Panel3, "Button7", QString::fromUtf8("テンポラリにコピー"));
    Button8 = make<Button>(Panel3, "Button8", QString::fromUtf8("テンポラリからコピー"));
    Button9 = make<Button>(Panel3, "Button9", QString::fromUtf8("テンポラリをクリア"));
    StaticText1 = make<QLabel>(Panel3, "StaticText1", QString::fromUtf8("テンポラリ人数"));
    ComboBox1 = make<QComboBox>(Panel3, "ComboBox1");
    // Editable with content-sized width; Button18Click reads only currentIndex(), which picks the
    // sort order.
    ComboBox1->setEditable(true);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const char* t : sortDesignTexts) ComboBox1->addItem(QString::fromUtf8(t));
    Button18 = make<Button>(Panel3, "Button18", QString::fromUtf8("ソート実行"));
    Button16 = make<Button>(Panel3, "Button16", QString::fromUtf8("画面リセット"));
    Button15 = make<Button>(Panel3, "Button15", QString::fromUtf8("中止"));
    Button4 = make<Button>(Panel3, "Button4", QString::fromUtf8("終了"));
    auto* records = new QHBoxLayout;
    auto* store = new QHBoxLayout;
    for (QHBoxLayout* row : {records, store}) row->setSpacing(4);
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button2, Button5, Button3, ComboBox1, Button18})
        records->addWidget(w);
    // The stretch pushes the screen-reset button to the right end of the first row.
    records->addStretch(1);
    records->addWidget(Button16);
    for (QWidget* w : std::initializer_list<QWidget*>{Button7, Button8, Button9, StaticText1}) store->addWidget(w);
    store->addStretch(1);
    store->addWidget(Button15);
    store->addWidget(Button4);
    p3->addLayout(records);
    p3->addLayout(store);
    outer->addWidget(Panel3);
    Bevel2 = make<QFrame>(this, "Bevel2");
    Bevel2->setFrameShape(QFrame::HLine);
    outer->addWidget(Bevel2);
    StatusBar1 = make<QLabel>(this, "StatusBar1");
    outer->addWidget(StatusBar1);

    // Record commands stay disabled until ButtonEnabl is called with ListBox4 as sender, which
    // happens once a record list row is clicked.
    for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button5),
                       static_cast<QWidget*>(Button7), static_cast<QWidget*>(Button8), static_cast<QWidget*>(Button9),
                       static_cast<QWidget*>(Button18), static_cast<QWidget*>(ComboBox1)})
        w->setEnabled(false);

    // Links the drive box to the folder tree, so that choosing a drive moves the tree.
    DriveComboBox1->SetDirList(DirectoryListBox1);
    DriveComboBox1->OnChange = [this] { DriveComboBox1Change(); };
    DirectoryListBox1->OnChange = [this] { DirectoryListBox1Change(); };
    ListBox3->OnClick = [this] { ListBox3Click(); };
    ListBox3->OnKeyUp = [this](QKeyEvent& e) { ListBox3KeyUp(e.key()); };
    ListBox3->OnMouseMove = [this](int x, int y) { ListBox3MouseMove(x, y); };
    ListBox4->OnClick = [this] { ListBox4Click(); };
    ListBox4->OnKeyDown = [this](QKeyEvent&) { ListBox4KeyDown(); };
    // Press, move and release events on the record list reach eventFilter, which turns a drag into
    // a record move.
    ListBox4->viewport()->installEventFilter(this);
    // Each row is drawn with the sex field of the record at its index. The index is clamped to
    // 0..natalStoreSize-1, so a placeholder row, or any index past the store, still reads an
    // existing element.
    ListBox4->OnDrawItem = [this](platform::Canvas& c, int index, const QRect& rect, platform::ItemState state) {
        drawNatalRecordRow(c, BornDataS[static_cast<std::size_t>(std::clamp(index, 0, natalStoreSize - 1))].Dsex, rect,
                           state, ListBox4->Item(index));
    };

    // Each button runs its handler directly; no handler takes arguments from the signal.
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button6, &QPushButton::clicked, [this] { Button6Click(); });
    on(Button7, &QPushButton::clicked, [this] { Button7Click(); });
    on(Button8, &QPushButton::clicked, [this] { Button8Click(); });
    on(Button9, &QPushButton::clicked, [this] { Button9Click(); });
    on(Button10, &QPushButton::clicked, [this] { Button10Click(); });
    on(Button11, &QPushButton::clicked, [this] { Button11Click(); });
    on(Button12, &QPushButton::clicked, [this] { Button12Click(); });
    on(Button13, &QPushButton::clicked, [this] { Button13Click(); });
    on(Button15, &QPushButton::clicked, [this] { Button15Click(); });
    on(Button16, &QPushButton::clicked, [this] { Button16Click(); });
    on(Button18, &QPushButton::clicked, [this] { Button18Click(); });
}

// The version text is appended to the caption title. The button texts are refreshed, and then the
// sort items are replaced.
void TForm95::Form95SetCaption() {
    SetCaption(caption(capTitle) + "15.01");
    Form95ButtonSet();
    Button18->setText(qs(caption(capSort)));
    StaticText1->setText(qs(caption(capTempCount)));
    // Item i takes caption capSortOrders + i, so the eleven built-in items become captions 181 to
    // 191 in the same order that sortNatalRecords receives as its index.
    for (int i = 0; i < ComboBox1->count(); ++i) ComboBox1->setItemText(i, qs(caption(capSortOrders + i)));
}

// MenteNatalData calls this before Form95SetCaption.
void TForm95::Form95SetCaption2() {
    Button4->setText(qs(caption(capEnd)));
    Button15->setText(qs(caption(capCancel)));
}

// Pairs each button with its caption index, so all the texts are set in one loop.
void TForm95::Form95ButtonSet() {
    const std::pair<Button*, int> texts[] = {
        {Button6, capNewFile},        {Button10, capDeleteFile},   {Button11, capRenameFile},
        {Button12, capFileView},      {Button13, capFileSort},     {Button1, capAdd},
        {Button2, capChange},         {Button5, capDeleteRecords}, {Button3, capRecordView},
        {Button7, capCopyToTemp},     {Button8, capCopyFromTemp},  {Button9, capClearTemp},
        {Button18, capSortButtonSet},
    };
    for (const auto& [button, index] : texts) button->setText(qs(caption(index)));
}

// The two groups are mutually exclusive. ListBox4 enables only the record group, ListBox3 enables
// only the file group, and any other sender (the drive box) disables both. Button3 belongs to the
// record group, so clicking a file disables it even though MenteNatalData enabled it at the start.
void TForm95::ButtonEnabl(QWidget* sender) {
    const bool records = sender == ListBox4, files = sender == ListBox3;
    for (QWidget* w :
         {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button3),
          static_cast<QWidget*>(Button5), static_cast<QWidget*>(Button7), static_cast<QWidget*>(Button8),
          static_cast<QWidget*>(Button9), static_cast<QWidget*>(Button18), static_cast<QWidget*>(ComboBox1)})
        w->setEnabled(records);
    for (Button* b : {Button6, Button10, Button11, Button12, Button13}) b->setEnabled(files);
}

// Lists the files in UseNatalDataDir that pass NatalDataFileCheck, sorted by ColumnToSortA and
// ColumnToSortB, in the detailed layout when NatalFileViewType is 1. Both copies of the listing
// are replaced.
void TForm95::NatalFileView2() {
    showListingInProgress(ListBox3);
    FileListing l = listNatalFiles(
        C2::UseNatalDataDir, [](const std::string& f, const std::string& n) { return C2::NatalDataFileCheck(f, n); },
        C1::ColumnToSortA, C1::ColumnToSortB, C1::NatalFileViewType == 1);
    // The widest name and size in the listing, shared through C1.
    C1::maxlennam = l.nameWidth;
    C1::maxlensiz = l.sizeWidth;
    C2::kviewfilename = l.names;
    C2::kviewfilesize = l.sizes;
    C2::kviewfiletime = l.times;
    C2::viewfilename = l.names;
    C2::viewfilesize = l.sizes;
    C2::viewfiletime = l.times;
    showFileListing(ListBox3, l, C1::n.DFileName);
    // Only the names-only view is spread over several columns, and only when there is a name to
    // measure; the detailed view and an empty listing use one column.
    if (C1::NatalFileViewType == 0 && !l.names.empty() && C1::maxlennam > 0) {
        ListBox3->SetColumns(std::max(1, 2 * ListBox3->ClientWidth() / (listFontHeight * C1::maxlennam)));
    } else {
        ListBox3->SetColumns(1);
    }
}

// Builds one ListBox4 row for each of the first maxnatnumber records in BornDataS and chooses how
// many columns the list uses.
void TForm95::NatalDataView2() {
    // A negative count marks a state rather than records, so both loops below run zero times.
    const int count = C2::maxnatnumber;
    std::size_t nameLen = 0, placeLen = 0;
    for (int i = 0; i < count; ++i) {
        // Widths are counted in Shift JIS bytes, the unit padToColumns pads to in the detailed
        // row.
        nameLen = std::max(nameLen, runtime::sjisByteLength(BornDataS[static_cast<std::size_t>(i)].Dnam));
        placeLen = std::max(placeLen, runtime::sjisByteLength(BornDataS[static_cast<std::size_t>(i)].Dnat));
    }
    const std::string zone = "(" + astro::KEB32tavocommA1::tavoBaseSettei.DTIMENAME + ")";
    std::vector<std::string> rows;
    // The names view starts one column wider than the longest name; the detailed view measures its
    // rows.
    std::size_t width = C2::NatalDataViewType == 0 ? nameLen + 1 : 0;
    for (int i = 0; i < count; ++i) {
        const NatalDataRecord& r = BornDataS[static_cast<std::size_t>(i)];
        std::string row;
        if (C2::NatalDataViewType == 0) {
            row = QString::fromStdString(r.Dnam).trimmed().toStdString();
        } else {
            char numbers[64];
            // Date and time are printed as whole numbers, 8 and 6 characters wide.
            std::snprintf(numbers, sizeof numbers, "%8.0f %6.0f  ", r.Dymd, r.Dhms);
            char zoneText[256];
            std::snprintf(zoneText, sizeof zoneText, "%-5s ", zone.c_str());
            row = padToColumns(r.Dnam, nameLen + 2, 64) + numbers + zoneText + padToColumns(r.Dnat, placeLen + 2, 63) +
                  runtime::FormatFloat(" N000.00; S000.00", r.Dlat) + " " +
                  runtime::FormatFloat(" E000.00; W000.00", r.Dlon) + " " + r.Dnay;
        }
        width = std::max(width, charLength(row));
        rows.push_back(row);
    }
    // One spare column, so that columns spread across the list do not touch.
    width += 1;
    // 0 means an empty file, -1 an unusable file and -2 that no file was read. Each of these shows
    // a single caption row; any other count shows no placeholder.
    const int placeholder = count == 0    ? capEmptyFile
                            : count == -1 ? capUnusableFile
                            : count == -2 ? capNoFileRead
                                          : -1;
    if (placeholder >= 0) {
        rows.push_back(caption(placeholder));
        // The caption also becomes the name of the first element. With a count of zero or less,
        // that element is not one of the file's records.
        BornDataS[0].Dnam = caption(placeholder);
    }
    ListBox4->SetItems(rows);
    // Forgets the clicked row, so a drag needs a new click on the rebuilt list.
    C2::ListBoxFastNumber = -1;
    if (count > 0) {
        // For example, a client width of 600 and a row width of 21 give 2 * 600 / (12 * 21) = 4
        // columns.
        ListBox4->SetColumns(
            std::max(1, static_cast<int>(2 * ListBox4->ClientWidth() / (listFontHeight * static_cast<int>(width)))));
    } else {
        ListBox4->SetColumns(1);
    }
    // Rows wider than the list (a long name in the detailed view) scroll
    // sideways, so that every column of them can be reached.
    ListBox4->SetScrollWidth(ListBox4->Columns() <= 1 ? ListBox4->ItemsWidth() : 0);
    // Only a saved index from 1 to count-2 is restored; 0, the last row and -1 leave the list with
    // no current row.
    if (C1::n.DlistIndex > 0 && C1::n.DlistIndex < count - 1) ListBox4->SetItemIndex(C1::n.DlistIndex);
}

// The drive box as sender disables both command groups until a list is clicked again.
void TForm95::DriveComboBox1Change() { ButtonEnabl(DriveComboBox1); }

// Stores the folder with a trailing delimiter, because every path here is built as UseNatalDataDir
// + name.
void TForm95::DirectoryListBox1Change() {
    C2::UseNatalDataDir = runtime::withPathDelimiter(DirectoryListBox1->Directory());
    NatalFileView2();
}

// Returns empty when no file row is current or the row lies past the listed names.
std::string TForm95::selectedFile() const {
    int row = ListBox3->ItemIndex();
    if (row < 0 || row >= static_cast<int>(C2::viewfilename.size())) return {};
    return C2::viewfilename[static_cast<std::size_t>(row)];
}

// Loads the file into BornDataS and maxnatnumber. storeFile_ keeps the full path only when the
// read gave a count of zero or more, so later commands can check that the store still holds the
// selected file.
void TForm95::readSelected(const std::string& fileName) {
    C2::NatalDataRead(C2::UseNatalDataDir, fileName);
    storeFile_ = C2::maxnatnumber >= 0 ? C2::UseNatalDataDir + fileName : std::string();
    NatalDataView2();
}

// Clicking a file enables the file commands, forgets the saved record row and reads the file into
// the store.
void TForm95::ListBox3Click() {
    ButtonEnabl(ListBox3);
    std::string name = selectedFile();
    if (name.empty()) return;
    C1::n.DFileName = name;
    C1::n.DlistIndex = -1;
    C2::UseNatalDataDir = runtime::withPathDelimiter(DirectoryListBox1->Directory());
    readSelected(name);
}

// Only Return and Enter act, and never on row 0 of the detailed listing. The remembered folder and
// file name are updated, and then the records already in the store are shown again without reading
// the file.
void TForm95::ListBox3KeyUp(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    int row = ListBox3->ItemIndex();
    if (row < 0 || (C1::NatalFileViewType == 1 && row == 0)) return;
    std::string name = selectedFile();
    if (name.empty()) return;
    C2::UseNatalDataDir = runtime::withPathDelimiter(DirectoryListBox1->Directory());
    C1::n.DFileName = name;
    C1::n.DlistIndex = -1;
    NatalDataView2();
}

// Stores the pointer position in C1 for other code that reads it.
void TForm95::ListBox3MouseMove(int x, int y) {
    C1::ListBoxMouseX = x;
    C1::ListBoxMouseY = y;
}

// Remembers the row for a later drag. Record commands are enabled only when a file was read (count
// zero or more), so a placeholder row does not enable them.
void TForm95::ListBox4Click() {
    C2::ListBoxFastNumber = ListBox4->ItemIndex();
    if (C2::maxnatnumber >= 0) {
        C1::n.DlistIndex = ListBox4->ItemIndex();
        ButtonEnabl(ListBox4);
    }
}

void TForm95::ListBox4MouseDown() {
    if (C2::maxnatnumber >= 0) ButtonEnabl(ListBox4);
}

void TForm95::ListBox4KeyDown() {
    if (C2::maxnatnumber >= 0) ButtonEnabl(ListBox4);
}

// A press remembers its point and row. A left-button move of at least the platform drag distance
// from a row becomes a drag, and a release after a drag becomes a drop.
bool TForm95::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox4->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(event);
            pressPos_ = m->position().toPoint();
            pressRow_ = ListBox4->ItemAtPos(pressPos_);
            dragging_ = false;
            ListBox4MouseDown();
        } else if (event->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(event);
            if ((m->buttons() & Qt::LeftButton) && pressRow_ >= 0 &&
                (m->position().toPoint() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
                dragging_ = true;
                return true;  // a drag, not a change of the selection
            }
        } else if (event->type() == QEvent::MouseButtonRelease && dragging_) {
            dragging_ = false;
            QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            ListBox4DragDrop(at.x(), at.y());
            // The release is consumed, so the list does not also treat it as a click on the drop
            // row.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// Rows come out in ascending order and only among real records, so a placeholder row is never
// returned; Button5Click depends on this order.
std::vector<int> TForm95::selectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < std::min(ListBox4->Count(), C2::maxnatnumber); ++i)
        if (ListBox4->Selected(i)) rows.push_back(i);
    return rows;
}

// Check made before every change to the file. A file must be selected, the store must hold that
// exact path with a valid count, and reading the file again must give the same records.
bool TForm95::storeIsSelectedFile() {
    const std::string name = selectedFile();
    if (name.empty()) {
        platform::MessageDlg(caption(capNoFileChosen), platform::MessageKind::Error, platform::mbYes);
        return false;
    }
    const std::string path = C2::UseNatalDataDir + name;
    const int shown = C2::maxnatnumber;
    // A negative count means that the store holds only a placeholder, never records to write.
    if (storeFile_ != path || shown < 0) {
        platform::MessageDlg(caption(capStoreNotThisFile), platform::MessageKind::Error, platform::mbYes);
        return false;
    }
    // The file may have changed since it was shown (another program shares
    // the folder): the rows the user chose must still be its records.
    std::vector<NatalDataRecord> before(BornDataS.begin(), BornDataS.begin() + shown);
    C2::NatalDataRead(C2::UseNatalDataDir, name);
    // Count first, then every field compared below, row by row. Dcan is not part of the
    // comparison.
    bool same = C2::maxnatnumber == shown;
    for (int i = 0; same && i < shown; ++i) {
        const NatalDataRecord &a = before[static_cast<std::size_t>(i)], &b = BornDataS[static_cast<std::size_t>(i)];
        same = a.Dymd == b.Dymd && a.Dhms == b.Dhms && a.Dnam == b.Dnam && a.Dnat == b.Dnat && a.Dnay == b.Dnay &&
               a.Dsex == b.Dsex && a.Dlon == b.Dlon && a.Dlat == b.Dlat;
    }
    if (!same) {
        // The fresh read stays in the store and is shown, so the user picks rows again from what
        // is now on disk.
        storeFile_ = C2::maxnatnumber >= 0 ? path : std::string();
        NatalDataView2();
        platform::MessageDlg(caption(capStoreNotThisFile), platform::MessageKind::Error, platform::mbYes);
        return false;
    }
    return true;
}

// When the last read was marked incomplete, writing needs a Yes; No rereads the file, which drops
// the pending change. A write error is shown, and the file is always read back, so the list
// matches the disk.
void TForm95::writeBack(const std::string& fileName) {
    if (C2::natalDataIncomplete &&
        platform::MessageDlg(caption(capIncompleteWrite), platform::MessageKind::Confirmation, platform::mbYesNo) !=
            platform::mrYes) {
        readSelected(fileName);
        return;
    }
    try {
        C2::NatalDataWrite(fileName);
    } catch (const runtime::EInOutError& e) {
        platform::ShowException(e);
    }
    readSelected(fileName);
}

void TForm95::Button1Click() {
    const std::string name = selectedFile();
    // A quick check without rereading; storeIsSelectedFile is called only to show the matching
    // message.
    if (name.empty() || storeFile_ != C2::UseNatalDataDir + name) {
        storeIsSelectedFile();  // says why nothing can be added
        return;
    }
    // The new record starts as a copy of the current row; with no current record, only the sex
    // field is taken from BornDataK.
    NatalDataRecord templ;
    int row = ListBox4->ItemIndex();
    if (row >= 0 && row < C2::maxnatnumber) {
        templ = BornDataS[static_cast<std::size_t>(row)];
    } else {
        templ.Dsex = BornDataK.Dsex;
    }
    // The entry dialog runs with the program folder current.
    makeProgramFolderCurrent();
    NatalDataRecord result = NatalDataIn(templ, isCsvFileName(name));
    // A false Dcan ends the command. Otherwise the store is checked again, because the file may
    // have changed while the dialog was open.
    if (!result.Dcan || !storeIsSelectedFile()) return;
    // The limit depends on the file type. A store already at recordLimit refuses the new record
    // before anything is written.
    if (C2::maxnatnumber >= recordLimit(name)) {
        platform::MessageDlg(caption(capStoreFull), platform::MessageKind::Error, platform::mbOK);
        return;
    }
    // The record is appended after the last one, and the count grows by one.
    BornDataS[static_cast<std::size_t>(C2::maxnatnumber)] = result;
    C2::maxnatnumber += 1;
    writeBack(name);
}

// Edits the current record in place; the file and store checks come before and after the entry
// dialog.
void TForm95::Button2Click() {
    int row = ListBox4->ItemIndex();
    if (row < 0 || row >= C2::maxnatnumber || !storeIsSelectedFile()) return;
    const std::string name = selectedFile();
    makeProgramFolderCurrent();
    NatalDataRecord result = NatalDataIn(BornDataS[static_cast<std::size_t>(row)], isCsvFileName(name));
    if (result.Dcan && storeIsSelectedFile()) {
        BornDataS[static_cast<std::size_t>(row)] = result;
        writeBack(name);
        return;
    }
    // Reached on cancel or a failed second check; the records are only shown again.
    NatalDataView2();
}

void TForm95::Button3Click() {
    C2::NatalDataViewType = C2::NatalDataViewType == 0 ? 1 : 0;
    NatalDataView2();
}

void TForm95::Button4Click() { Close(); }

// Removes the selected records, working from the highest row down so that each lower index still
// points at its record. For example, rows {1,3} with 5 records: removing 3 moves 4 down (count 4),
// then removing 1 moves 2 and 3 down (count 3).
void TForm95::Button5Click() {
    std::vector<int> rows = selectedRows();
    if (rows.empty() || !storeIsSelectedFile()) return;
    auto begin = BornDataS.begin();
    int count = C2::maxnatnumber;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        std::move(begin + *it + 1, begin + count, begin + *it);
        --count;
    }
    C2::maxnatnumber = std::max(count, 0);
    writeBack(selectedFile());
}

// Creates an empty data file under a typed name in the current folder, then selects and reads it.
void TForm95::Button6Click() {
    std::string name;
    if (!platform::InputQuery(caption(capNameBoxTitle), caption(capNameBoxPrompt), name)) return;
    if (!validFileName(name)) {
        platform::MessageDlg(caption(capBadName), platform::MessageKind::Error, platform::mbYes);
        return;
    }
    if (platform::findFile(C2::UseNatalDataDir, name)) {
        platform::MessageDlg(caption(capFileExists), platform::MessageKind::Error, platform::mbYes);
        return;
    }
    // A new CSV file has no count line: it starts empty.
    runtime::writeFileAtomic(C2::UseNatalDataDir + name, isCsvFileName(name) ? "" : "0\r\n");
    C1::n.DFileName = name;
    C1::n.DlistIndex = -1;
    NatalFileView2();
    readSelected(name);
}

// Appends the selected records to BornDataT. No copy starts once the count has reached
// tempCopyStop, and copying stops when the array is full. No file check is needed, because nothing
// is written.
void TForm95::Button7Click() {
    if (C2::TempNumber >= tempCopyStop) return;
    for (int row : selectedRows()) {
        if (C2::TempNumber >= tempStoreSize) break;
        BornDataT[static_cast<std::size_t>(C2::TempNumber)] = BornDataS[static_cast<std::size_t>(row)];
        ++C2::TempNumber;
    }
    // The label shows the new count after the caption, for example "=12".
    StaticText1->setText(qs(caption(capTempCount) + "=" + std::to_string(C2::TempNumber)));
}

// Appends the whole temporary store, or nothing. For example, with 990 records, 20 held and a
// limit of 1000, the sum of 1010 is over the limit and is refused. The temporary store is not
// emptied.
void TForm95::Button8Click() {
    if (!storeIsSelectedFile()) return;
    const std::string name = selectedFile();
    if (C2::maxnatnumber + C2::TempNumber > recordLimit(name)) {
        platform::MessageDlg(caption(capStoreFull), platform::MessageKind::Error, platform::mbOK);
        return;
    }
    for (int i = 0; i < C2::TempNumber; ++i)
        BornDataS[static_cast<std::size_t>(C2::maxnatnumber + i)] = BornDataT[static_cast<std::size_t>(i)];
    C2::maxnatnumber += C2::TempNumber;
    // The row is taken before writeBack rebuilds the list, and it is restored only if it still
    // exists.
    int row = ListBox4->ItemIndex();
    writeBack(name);
    NatalFileView2();
    if (row >= 0 && row < ListBox4->Count()) ListBox4->SetItemIndex(row);
    ListBox4->setFocus();
}

void TForm95::Button9Click() {
    C2::TempNumber = 0;
    StaticText1->setText(qs(caption(capTempCount) + "=0"));
}

// Deletion goes through the journal. A deleted store file clears storeFile_, so record commands
// refuse until another file is read.
void TForm95::Button10Click() {
    const std::string name = selectedFile();
    if (name.empty()) {
        platform::MessageDlg(caption(capNoFileChosen), platform::MessageKind::Error, platform::mbYes);
        return;
    }
    if (platform::MessageDlg(name + caption(capConfirmDelete), platform::MessageKind::Confirmation,
                             platform::mbYesNo) != platform::mrYes)
        return;
    const std::string path = C2::UseNatalDataDir + name;
    try {
        journalDelete(path);
    } catch (const runtime::EInOutError& e) {
        platform::ShowException(e);
    }
    if (storeFile_ == path) storeFile_.clear();
    NatalFileView2();
    ListBox3->SetItemIndex(-1);
}

// Renames through the journal; a cancelled prompt or an unchanged name does nothing.
void TForm95::Button11Click() {
    const std::string name = selectedFile();
    if (name.empty()) {
        platform::MessageDlg(caption(capNoFileChosen), platform::MessageKind::Error, platform::mbYes);
        return;
    }
    std::string newName = name;
    if (!platform::InputQuery(caption(capNameBoxTitle), caption(capNameBoxPrompt), newName) || newName == name) return;
    const std::string from = C2::UseNatalDataDir + name;
    // An invalid name fails before any rename is tried; the message names the old path.
    if (!validFileName(newName) || !journalRename(from, C2::UseNatalDataDir + newName)) {
        platform::MessageDlg(C2::UseNatalDataDir + name + caption(capRenameFailed), platform::MessageKind::Error,
                             platform::mbYes);
    } else {
        // Keeps the store and the remembered file name tied to the renamed file.
        if (storeFile_ == from) storeFile_ = C2::UseNatalDataDir + newName;
        if (C1::n.DFileName == name) C1::n.DFileName = newName;
    }
    makeProgramFolderCurrent();
    NatalFileView2();
}

void TForm95::Button12Click() {
    C1::NatalFileViewType = C1::NatalFileViewType == 0 ? 1 : 0;
    NatalFileView2();
}

// Advances the file sort state held in ColumnToSortA and ColumnToSortB; when nextFileSortState
// gives a caption index, the button shows that state.
void TForm95::Button13Click() {
    int next = 0;
    if (nextFileSortState(C1::ColumnToSortA, C1::ColumnToSortB, next)) Button13->setText(qs(caption(next)));
    NatalFileView2();
}

// Runs NatalDataRestore before closing; Button4 closes without it.
void TForm95::Button15Click() {
    NatalDataRestore();
    Close();
}

void TForm95::Button16Click() {
    resize(minWidth, minHeight);
    // The file panel goes back to its default width, and the rest goes to the record list.
    Splitter1->setSizes({defaultPanelWidth, std::max(0, Splitter1->width() - defaultPanelWidth)});
}

// Sorts the records in the order picked in ComboBox1, then writes them back.
void TForm95::Button18Click() {
    if (!storeIsSelectedFile()) return;
    sortNatalRecords(BornDataS.data(), C2::maxnatnumber, ComboBox1->currentIndex());
    writeBack(selectedFile());
}

// Moves the one clicked record to the drop row, shifting the records in between by one place.
void TForm95::ListBox4DragDrop(int x, int y) {
    const int count = C2::maxnatnumber;
    const int from = C2::ListBoxFastNumber;
    if (count < 1 || ListBox4->SelCount() < 1 || from < 0 || from >= count) return;
    // The row under the pointer, wherever the list is scrolled to.
    int target = ListBox4->ItemAtPos(QPoint(x, y));
    // A drop outside any record row moves the record to the end.
    if (target < 0 || target >= count) target = count - 1;
    C2::ListBoxLastNumber = target;
    if (!storeIsSelectedFile()) return;
    auto begin = BornDataS.begin();
    if (from < target) {
        // For example, from 2 to 5: rotating [2,6) puts record 2 at 5 and moves 3 to 5 up one
        // place each.
        std::rotate(begin + from, begin + from + 1, begin + target + 1);
    } else if (target < from) {
        // For example, from 5 to 2: rotating [2,6) at 5 puts record 5 at 2 and moves 2 to 4 down
        // one place each.
        std::rotate(begin + target, begin + from, begin + from + 1);
    }
    writeBack(selectedFile());
}

// Reads the seven saved integers in FormClose's order. Any read error leaves the window at the
// fallback size and returns false.
bool TForm95::applyGeometry(const std::string& path) {
    std::int32_t v[7] = {};
    try {
        runtime::TextFileReader in(path);
        for (std::int32_t& value : v) value = in.readInteger();
    } catch (const runtime::EInOutError&) {
        resize(minWidth, fallbackHeight);
        return false;
    }
    // A zero or negative top or left keeps the current position, and the size is never set below
    // the minimum width and fallback height.
    SetBoundsOnScreen(v[1] > 0 ? v[1] : x(), v[0] > 0 ? v[0] : y(), std::max(v[2], minWidth),
                      std::max(v[3], fallbackHeight));
    if (v[4] > defaultPanelWidth) Splitter1->setSizes({std::min(v[4], width()), std::max(0, width() - v[4])});
    if (v[5] > minPanelHeight) Panel2->setMinimumHeight(std::min(v[5], height()));
    // Only state 2 is restored; a window saved minimized opens in the normal state.
    if (v[6] == 2) setWindowState(Qt::WindowMaximized);
    return true;
}

// Saves the window geometry for the next opening. Any failure is ignored, so closing is never
// blocked.
void TForm95::FormClose(platform::CloseAction&) {
    const std::string path = astro::KEB32tavocommA1::tavoBaseSettei.SYSTEMDAT + geometryFile;
    try {
        std::vector<std::string> lines;
        // A maximized or minimized window keeps the six normal values already saved; values that
        // cannot be read become 0. Only the state line is new.
        if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) {
            // If the file cannot be opened at all, the outer catch skips the write.
            runtime::TextFileReader in(path);
            for (int i = 0; i < 6; ++i) {
                std::int32_t value = 0;
                try {
                    value = in.readInteger();
                } catch (const runtime::EInOutError&) {
                }
                lines.push_back(std::to_string(value));
            }
            lines.push_back((windowState() & Qt::WindowMinimized) ? "1" : "2");
        } else {
            // Normal state: the current geometry is saved, with state 0.
            for (int value : {y(), x(), width(), height(), Panel2->width(), Panel2->height(), 0})
                lines.push_back(std::to_string(value));
        }
        runtime::writeTextLines(path, lines);
    } catch (const std::exception&) {
        // The geometry is a convenience; the window closes all the same.
    }
}

namespace KEB32tavocommC2 {

// Opens the dialog modally and returns false when the journal cannot open or building or running
// the window throws.
bool MenteNatalData() {
    // A damaged file is told when it is chosen, not on every read back.
    const TellDamageOnce damageToldOnce;
    bool result = true;
    // Later code returns to this folder through makeProgramFolderCurrent.
    C1::CurrentDir = programDir();
    platform::setCurrentFolder(C1::CurrentDir);
    ColumnToSort2B = 1;
    astro::UtavoBaseSettei& settings = astro::KEB32tavocommA1::tavoBaseSettei;
    astro::TAVOsettei(settings);
    // Fills the caption table that caption() reads from the language file named by the settings.
    astro::LanguageDataRead(settings.SYSTEMDAT + "langu/KEB32common." + settings.LANGUAGES, C1::LanguageDataStr);
    makeProgramFolderCurrent();
    try {
        journalOpen(settings.SYSTEMDAT);
    } catch (const runtime::EInOutError& e) {
        // Without its journal the dialog could not undo anything: it does not open.
        platform::ShowException(e);
        makeProgramFolderCurrent();
        return false;
    }
    makeProgramFolderCurrent();
    try {
        auto form = std::make_unique<TForm95>();
        // Geometry is applied before the captions, and the closing buttons are labelled before the
        // rest.
        form->applyGeometry(settings.SYSTEMDAT + geometryFile);
        form->Form95SetCaption2();
        form->Form95SetCaption();
        // The natal data folder from the settings, or the program folder when that setting is
        // empty.
        const std::string natal = settings.NATALDATA.empty() ? C1::CurrentDir : settings.NATALDATA;
        std::string folder = runtime::withPathDelimiter(natal);
        // The trailing delimiter is removed for the folder tree; a one-character path such as "/"
        // is kept whole.
        if (folder.size() > 1) folder.pop_back();
        UseNatalDataDir = runtime::withPathDelimiter(folder);
        form->DriveComboBox1->SetDrive(form->DriveComboBox1->DriveOf(folder));
        form->DirectoryListBox1->SetDirectory(folder);
        // The file listing is built only when the tree actually reached the folder; the path is
        // then taken from the tree either way.
        if (form->DirectoryListBox1->Directory() == folder) form->DirectoryListBox1Change();
        UseNatalDataDir = runtime::withPathDelimiter(form->DirectoryListBox1->Directory());
        // Starts in the no-file-read state, so the record list shows that caption unless a file is
        // read next.
        maxnatnumber = -2;
        std::string chosen = form->selectedFile();
        // Reads the file only when the listing has a current row whose file exists.
        if (!chosen.empty() && runtime::fileExists(UseNatalDataDir + chosen)) form->readSelected(chosen);
        form->NatalDataView2();
        // The file buttons and the record view switch are usable from the
        // start; the other record commands wait for the record list.
        for (Button* b : {form->Button6, form->Button10, form->Button11, form->Button12, form->Button13, form->Button3})
            b->setEnabled(true);
        form->ShowModal();
    } catch (const std::exception&) {
        platform::WarningBox(caption(capWindowError));
        result = false;
    }
    // The journal is closed on both paths, after the window has gone.
    journalClose();
    makeProgramFolderCurrent();
    return result;
}

}  // namespace KEB32tavocommC2

}  // namespace dialogs
