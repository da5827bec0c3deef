/*
 * Builds and runs a window with four drawn pages and a settings page. The constructor lays out the
 * tabs, the bottom button row and the settings controls and wires each one to a handler.
 * FormCreate then reads the basic settings, the captions, both persons and settings slot 0. Every
 * change that touches the pages goes through redrawPages, which computes the charts once, refills
 * each page's values and paints them through drawOn, into the page image or, while printPage runs,
 * onto the printer canvas. The settings struct is shared by the page drawings, the number fields
 * and the colour grids. Palette colours travel from drag to drop through dragColour.
 */
#include "form1.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTabWidget>
#include <cmath>
#include <exception>
#include <optional>

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/dragdrop.h"
#include "platform/filesystem.h"
#include "platform/image.h"
#include "platform/keyforms.h"
#include "platform/listbox.h"
#include "platform/palette.h"
#include "platform/settingsfiles.h"
#include "platform/stringgrid.h"
#include "runtime/damagedfile.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "shared/astro/ephemeris.h"
#include "shared/astro/helpers.h"
#include "shared/dialogs/basicsettings.h"
#include "shared/dialogs/natalselect.h"
#include "versionlib.h"

namespace KEB32aisyou1 {

using platform::make;
using platform::qs;
using platform::ss;

namespace {

// Labels and line edits share a fixed height of 22 pixels, so callers give only the position and
// the width.
QLabel* labelAt(QWidget* parent, const char* name, int x, int y, int w) {
    auto* l = make<QLabel>(parent, name);
    l->setGeometry(x, y, w, 22);
    return l;
}

QLineEdit* editAt(QWidget* parent, const char* name, int x, int y, int w) {
    auto* e = make<QLineEdit>(parent, name);
    e->setGeometry(x, y, w, 22);
    return e;
}

// Buttons are 25 pixels high; most are created at 0,0 and placed later by layoutControls.
platform::Button* buttonAt(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* b = make<platform::Button>(parent, name, qs(text));
    b->setGeometry(x, y, w, 25);
    return b;
}

// Packs the local clock into two numbers, the date as year*10000+month*100+day and the time as
// hour*10000+minute*100+second, so 13:05:09 becomes 130509.
ClockDate clockDate() {
    const platform::LocalDateTime now = platform::Now();
    return {now.year * 10000.0 + now.month * 100.0 + now.day, now.hour * 10000.0 + now.minute * 100.0 + now.second};
}

// Height in pixels kept below the tab widget for the button row; layoutControls puts the buttons 5
// pixels below its top edge.
constexpr int bottomBar = 34;

// The comparison moment's step (days) of each key, in any of its three forms.
struct KeyStep {
    // The typed character; each character appears once in keySteps, so a key press makes at most
    // one step.
    char key;
    // Negative steps move the comparison moment back; the pairs give a year of 365.2422 days, a
    // week, a day, an hour, a minute and a second.
    double days;
};
constexpr KeyStep keySteps[] = {
    {'c', -365.2422}, {'v', 365.2422}, {'z', -7},          {'x', 7},          {'a', -1},           {'s', 1},
    {'q', -1.0 / 24}, {'w', 1.0 / 24}, {'1', -1.0 / 1440}, {'2', 1.0 / 1440}, {'3', -1.0 / 86400}, {'4', 1.0 / 86400},
};

// The angle colour grid: the first column, then seven of 28 pixels; rows
// of 28, 32 and 32.
constexpr int angleGridFirstColumn = 62;

// Both scroll bars are always off, so the width and height given must hold every cell; callers add
// 2 pixels to the summed cell sizes.
platform::StringGrid* gridAt(QWidget* parent, const char* name, int cols, int rows, int x, int y, int w, int h) {
    auto* g = make<platform::StringGrid>(parent, name);
    g->SetColCount(cols);
    g->SetRowCount(rows);
    g->setGeometry(x, y, w, h);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

}  // namespace

// Tab sheets are created without a parent and handed to the tab widget by addTab, and each drawn
// page gets its own image. FormCreate runs last, after layoutControls, so that pageArea already
// sees a sized tab widget.
TForm1::TForm1() : Form("Form1") {
    SetCaption("相性");
    SetClientSize(608, 456);

    PageControl1 = make<QTabWidget>(this, "PageControl1");
    TabSheet1 = make<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = make<QWidget>(nullptr, "TabSheet2");
    TabSheet3 = make<QWidget>(nullptr, "TabSheet3");
    TabSheet4 = make<QWidget>(nullptr, "TabSheet4");
    TabSheet5 = make<QWidget>(nullptr, "TabSheet5");
    PageControl1->addTab(TabSheet1, qs("相性座相"));
    PageControl1->addTab(TabSheet2, qs("相性上昇点"));
    PageControl1->addTab(TabSheet3, qs("相性ハーフサム"));
    PageControl1->addTab(TabSheet4, qs("座興相性"));
    PageControl1->addTab(TabSheet5, qs("設定"));
    Image1 = make<platform::Image>(TabSheet1, "Image1");
    Image3 = make<platform::Image>(TabSheet2, "Image3");
    Image2 = make<platform::Image>(TabSheet3, "Image2");
    Image4 = make<platform::Image>(TabSheet4, "Image4");

    // The bottom row is created at 0,0; layoutControls gives these widgets their real positions.
    Button4 = buttonAt(this, "Button4", "出生Ａ変更", 0, 0, 84);
    Button5 = buttonAt(this, "Button5", "出生Ｂ変更", 0, 0, 84);
    Button3 = buttonAt(this, "Button3", "印 刷", 0, 0, 70);
    StaticText157 = make<QLabel>(this, "StaticText157", qs("Volarin QN 相性座相"));
    StaticText157->setAlignment(Qt::AlignCenter);
    StaticText157->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The label takes clicks through eventFilter, which opens the version box.
    StaticText157->installEventFilter(this);
    Button21 = buttonAt(this, "Button21", "基本設定", 0, 0, 84);
    Button1 = buttonAt(this, "Button1", "終 了", 0, 0, 84);

    // Settings page: orbs and harmonic on the left, the chartSlots beside them.
    StaticText3 = labelAt(TabSheet5, "StaticText3", 8, 8, 200);
    Label2 = labelAt(TabSheet5, "Label2", 16, 34, 90);
    Edit9 = editAt(TabSheet5, "Edit9", 110, 34, 60);
    Label14 = labelAt(TabSheet5, "Label14", 16, 62, 90);
    Edit3 = editAt(TabSheet5, "Edit3", 110, 62, 60);
    Label3 = labelAt(TabSheet5, "Label3", 8, 98, 100);
    Edit2 = editAt(TabSheet5, "Edit2", 110, 98, 60);
    Label4 = labelAt(TabSheet5, "Label4", 8, 126, 100);
    Edit1 = editAt(TabSheet5, "Edit1", 110, 126, 60);
    Button6 = buttonAt(TabSheet5, "Button6", "ライト", 8, 166, 80);
    Button22 = buttonAt(TabSheet5, "Button22", "ダーク", 92, 166, 80);
    Label20 = labelAt(TabSheet5, "Label20", 184, 8, 140);
    ListBox1 = make<platform::ListBox>(TabSheet5, "ListBox1");
    ListBox1->setGeometry(184, 30, 136, 154);
    ListBox1->SetItemHeight(15);
    Label1 = labelAt(TabSheet5, "Label1", 184, 186, 140);
    Edit4 = editAt(TabSheet5, "Edit4", 184, 206, 136);
    Button40 = buttonAt(TabSheet5, "Button40", "読込", 184, 234, 66);
    Button41 = buttonAt(TabSheet5, "Button41", "記憶", 254, 234, 66);

    // Colours: the swatches with their buttons, the palette to drag from
    // and the angle colour grid.
    StringGrid6 = gridAt(TabSheet5, "StringGrid6", 1, 7, 336, 8, 40, 7 * 26 + 2);
    // Seven swatches of 36 by 26 pixels, one for each colour field that the buttons beside them
    // change.
    StringGrid6->SetFixedCols(0);
    StringGrid6->SetFixedRows(0);
    StringGrid6->SetDefaultColWidth(36);
    StringGrid6->SetDefaultRowHeight(26);
    // Row r shows the r-th colour in the same order as the buttons and StringGrid6DragDrop; the
    // row is clamped into 0..6, so a stray row number cannot read past the array.
    StringGrid6->OnDrawCell = [this](platform::Canvas& c, int, int row, const QRect& r, platform::CellState) {
        const std::int32_t colours[7] = {settings.CBA, settings.CLI, settings.CVA, settings.CSI,
                                         settings.CPL, settings.CBN, settings.CMA};
        c.Brush.Color = colours[std::clamp(row, 0, 6)];
        c.FillRect(r);
    };
    const char* colourButtons[7] = {"Button7", "Button8", "Button9", "Button10", "Button11", "Button12", "Button14"};
    const char* colourTexts[7] = {"背景色", "線色", "数値色", "星座宮色", "感受点色", "吉軸色", "凶軸色"};
    // Button numbers are passed to ColourButtonClick, which maps each one to its settings field;
    // 13 is not among them because Button13 edits the palette.
    const int colourNumbers[7] = {7, 8, 9, 10, 11, 12, 14};
    platform::Button** colourButtonMembers[7] = {&Button7,  &Button8,  &Button9, &Button10,
                                                 &Button11, &Button12, &Button14};
    for (int i = 0; i < 7; ++i) {
        auto* b = buttonAt(TabSheet5, colourButtons[i], colourTexts[i], 380, 8 + 26 * i + 1, 92);
        b->resize(92, 24);
        *colourButtonMembers[i] = b;
        const int number = colourNumbers[i];
        on(b, &QPushButton::clicked, [this, number] { ColourButtonClick(number); });
    }
    StaticText38 = labelAt(TabSheet5, "StaticText38", 336, 194, 200);
    StaticText38->setText(qs("　　ド　ラ　ッ　ク　元"));
    // A 6 by 6 palette, sized from 26-pixel columns and 22-pixel rows plus a gridline each.
    StringGrid7 = gridAt(TabSheet5, "StringGrid7", 6, 6, 336, 216, 6 * 27 + 2, 6 * 23 + 2);
    StringGrid7->SetFixedCols(0);
    StringGrid7->SetFixedRows(0);
    StringGrid7->SetDefaultColWidth(26);
    StringGrid7->SetDefaultRowHeight(22);
    StringGrid7->OnDrawCell = [this](platform::Canvas& c, int col, int row, const QRect& r, platform::CellState) {
        // The palette is stored column by column: column 2, row 3 is entry 6*2+3 = 15.
        c.Brush.Color = palette[static_cast<std::size_t>(std::clamp(6 * col + row, 0, 35))];
        c.FillRect(r);
    };
    StringGrid7->OnMouseMove = [this](Qt::KeyboardModifiers, int x, int y) { StringGrid7MouseMove(x, y); };
    // A drag first records the cell under the pointer, then takes that cell's colour; if the
    // pointer lies outside the six columns or rows, no drag starts.
    platform::makeDragSource(StringGrid7->viewport(), [this](int x, int y) -> std::optional<platform::DragData> {
        StringGrid7MouseMove(x, y);
        if (!StringGrid7StartDrag()) return std::nullopt;
        return platform::DragData{platform::DragKind::Colour, dragColour};
    });
    Button13 = buttonAt(TabSheet5, "Button13", "その他", 506, 216, 80);
    on(Button13, &QPushButton::clicked, [this] { Button13Click(); });

    // Column 0 holds the row captions, and columns 1 to 7 hold one angle glyph each. Row 1 is
    // coloured from CAW and row 2 from CAT.
    StringGrid4 = gridAt(TabSheet5, "StringGrid4", 8, 3, 8, 268, angleGridFirstColumn + 7 * 28 + 2, 28 + 32 + 32 + 2);
    StringGrid4->SetColWidth(0, angleGridFirstColumn - 1);
    for (int k = 1; k < 8; ++k) StringGrid4->SetColWidth(k, 27);
    StringGrid4->SetRowHeight(0, 27);
    StringGrid4->SetRowHeight(1, 31);
    StringGrid4->SetRowHeight(2, 31);
    // With default drawing off, this handler paints every cell, including the caption text kept in
    // column 0.
    StringGrid4->DefaultDrawing = false;
    StringGrid4->OnDrawCell = [this](platform::Canvas& c, int col, int row, const QRect& r, platform::CellState) {
        c.Font.Name = "ＭＳ ゴシック";
        // Header cells use the button face colour; the corner cell (0,0) is left empty.
        if (row == 0 || col == 0) {
            c.Brush.Color = platform::clBtnFace;
            c.FillRect(r);
            c.Font.Color = platform::clWindowText;
            if (row == 0 && col > 0) {
                c.Font.SetSize(17);
                c.TextOut(r.left() + 4, r.top() + 2, angleGlyph(col - 1));
            } else if (col == 0 && row > 0) {
                c.Font.SetSize(14);
                c.TextOut(r.left() + 2, r.top() + 6, StringGrid4->Cell(0, row));
            }
            return;
        }
        const auto k = static_cast<std::size_t>(col - 1);
        c.Brush.Color = settings.CBA;
        c.FillRect(r);
        c.Font.SetSize(17);
        // The body has the settings background, and each glyph is drawn in its own colour for its
        // row.
        c.Font.Color = row == 1 ? settings.CAW[k] : settings.CAT[k];
        c.TextOut(r.left() + 4, r.top() + 4, angleGlyph(col - 1));
    };
    // Palette colours dropped on the swatches and the angle grid.
    auto colourOnly = [](const platform::DragData& d) { return d.kind == platform::DragKind::Colour; };
    platform::makeDropTarget(StringGrid6->viewport(), colourOnly, [this](const platform::DragData& d, int x, int y) {
        dragColour = d.value;
        StringGrid6DragDrop(x, y);
    });
    platform::makeDropTarget(StringGrid4->viewport(), colourOnly, [this](const platform::DragData& d, int x, int y) {
        dragColour = d.value;
        StringGrid4DragDrop(x, y);
    });

    // Changing the tab redraws all pages and enables printing on the drawn pages only.
    on(PageControl1, &QTabWidget::currentChanged, [this] { PageControl1Change(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button21, &QPushButton::clicked, [this] { Button21Click(); });
    on(Button40, &QPushButton::clicked, [this] { Button40Click(); });
    on(Button41, &QPushButton::clicked, [this] { Button41Click(); });
    on(Button6, &QPushButton::clicked, [this] { Button6Click(); });
    on(Button22, &QPushButton::clicked, [this] { Button22Click(); });
    ListBox1->OnClick = [this] { ListBox1Click(); };
    // Editing a field updates the setting only while its text parses as a number. Leaving the
    // field refuses other text and shows the value that was kept.
    on(Edit4, &QLineEdit::textChanged, [this] { Edit4Change(); });
    on(Edit9, &QLineEdit::textChanged, [this] { Edit9Change(); });
    on(Edit3, &QLineEdit::textChanged, [this] { Edit3Change(); });
    on(Edit2, &QLineEdit::textChanged, [this] { Edit2Change(); });
    on(Edit1, &QLineEdit::textChanged, [this] { Edit1Change(); });
    on(Edit9, &QLineEdit::editingFinished, [this] { numberFieldDone(Edit9, settings.OOA); });
    on(Edit3, &QLineEdit::editingFinished, [this] { numberFieldDone(Edit3, settings.OOB); });
    on(Edit2, &QLineEdit::editingFinished, [this] { numberFieldDone(Edit2, settings.HN); });
    on(Edit1, &QLineEdit::editingFinished, [this] { numberFieldDone(Edit1, settings.HOB); });
    Image1->OnMouseUp = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image1MouseUp(x, y); };
    // Errors from the chart files go to ephemerisFileError_, which reportUnreadCharts also uses
    // for a missing ephemeris.
    charts.onFileError = [this](const runtime::EInOutError& e) { ephemerisFileError_.show(e); };

    SetKeyPreview(true);
    layoutControls();
    // Exceptions thrown while the form is being set up are caught by guarded, so the window still
    // opens.
    platform::guarded([this] { FormCreate(); });
}

// Left buttons sit at 4, 92 and 180, right buttons at w-180 and w-92, and the label fills the gap.
// With w = 608 the label is 608-256-184 = 168 wide, and never narrower than 60.
void TForm1::layoutControls() {
    const int w = width(), h = height();
    // The tab widget keeps at least 40 pixels even in a very short window.
    PageControl1->setGeometry(0, 0, w, std::max(h - bottomBar, 40));
    const int y = h - bottomBar + 5;
    Button4->move(4, y);
    Button5->move(92, y);
    Button3->move(180, y);
    StaticText157->setGeometry(256, y, std::max(w - 256 - 184, 60), 25);
    Button21->move(w - 180, y);
    Button1->move(w - 92, y);
}

QSize TForm1::pageArea() const {
    // Every page has the area of the page shown; pages not shown may not
    // have been laid out yet.
    QSize area = PageControl1->currentWidget() ? PageControl1->currentWidget()->size() : QSize();
    // A current page under 40 pixels is treated as not laid out, and its size is estimated from
    // the tab widget minus 8 and 30 pixels for the frame and the tab bar.
    if (area.width() < 40 || area.height() < 40) area = QSize(PageControl1->width() - 8, PageControl1->height() - 30);
    return area.expandedTo(QSize(40, 40));
}

// The controls are laid out first, so FormResize redraws the pages at the new page area.
void TForm1::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    layoutControls();
    platform::guarded([this] { FormResize(); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A left-button release on the version label opens the version box and is consumed. All other
    // events take the normal path.
    if (watched == StaticText157 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        platform::guarded([this] { StaticText157Click(); });
        return true;
    }
    return Form::eventFilter(watched, event);
}

void TForm1::programFolderCurrent() { platform::setCurrentFolder(platform::programFolder()); }

void TForm1::readBasicSettings() {
    // A nonzero result means the basic settings could not be used. The user is sent to the
    // settings dialog, and the result is checked again once the program folder is current.
    if (dialogs::KEB32tavocommB1::readBasicSettingsAtStart(baseSettei) != 0) {
        platform::ShowMessage("基本設定の必要があります");
        dialogs::KEB32tavocommB1::BasicTAVOSettei(baseSettei);
        programFolderCurrent();
        if (astro::TAVOsettei(baseSettei) != 0)
            platform::ShowMessage("基本設定の必要があります。正常な動作ができません");
    }
}

void TForm1::setCaptions() {
    // Maps a caption number to a display string; the captions come from the language file that
    // FormCreate reads.
    auto c = [this](int n) { return qs(captions[static_cast<std::size_t>(n)]); };
    SetCaption(captions[0]);
    Button3->setText(c(1));
    Button4->setText(c(2));
    Button5->setText(c(3));
    Button21->setText(c(4));
    StaticText157->setText(c(5));
    Label2->setText(c(7));
    Label14->setText(c(8));
    // Captions 7 and 8 serve both as the orb field labels and as the row headings of the angle
    // colour grid.
    StringGrid4->SetCell(0, 1, captions[7]);
    StringGrid4->SetCell(0, 2, captions[8]);
    // The quit button uses the shared caption list, not this program's own list.
    Button1->setText(qs(commonCaptions[0]));
    PageControl1->setTabText(0, c(21));
    PageControl1->setTabText(1, c(42));
    PageControl1->setTabText(2, c(22));
    PageControl1->setTabText(3, c(45));
    PageControl1->setTabText(4, c(23));
    Label20->setText(c(24));
    Label3->setText(c(25));
    Label4->setText(c(26));
    Label1->setText(c(27));
    StaticText3->setText(c(28));
    Button6->setText(c(29));
    Button22->setText(c(30));
    Button13->setText(c(31));
    Button7->setText(c(32));
    Button8->setText(c(33));
    Button9->setText(c(34));
    Button10->setText(c(35));
    Button11->setText(c(36));
    StaticText38->setText(c(37));
    Button12->setText(c(38));
    Button14->setText(c(39));
    Button40->setText(c(40));
    Button41->setText(c(41));
}

void TForm1::readPersons() {
    // The zone is taken from the chart sources, so FormCreate must set it before calling this.
    const double zone = charts.sources.zone;
    // Both persons may come from the one hand-over file, and the persons
    // are read again after the basic settings: a damaged record is named once.
    const dialogs::TellDamageOnce once(personsTold_);
    // Each read is guarded on its own, so a failure on A still lets B be read.
    platform::guarded(
        [&] { charts.A = CompatPersonRead(programFolderPath, personFileA, zone, clockDate(), personBuffer); });
    platform::guarded(
        [&] { charts.B = CompatPersonRead(programFolderPath, personFileB, zone, clockDate(), personBuffer); });
}

// Also rerun by Button21Click after the basic settings change. It clears the unread-chart key so
// that unread charts are named again after a rerun.
void TForm1::FormCreate() {
    programFolderPath = platform::programFolder() + "/";
    unreadChartsNamed_.clear();
    std::copy(platform::kSettingsPalette.begin(), platform::kSettingsPalette.end(), palette.begin());
    // Basic settings come first because they decide the caption file names and the chart sources
    // used below.
    readBasicSettings();
    astro::LanguageDataRead(astro::captionFileName(baseSettei, astro::kCommonCaptionStem), commonCaptions);
    astro::LanguageDataRead(astro::captionFileName(baseSettei, ownCaptionStem), captions);
    charts.sources.zone = baseSettei.ddu;
    charts.sources.ephemeris = baseSettei.EPHEMERIS;
    charts.sources.BUNTEN = baseSettei.BUNTEN;
    setCaptions();
    readPersons();
    // The names first: a damaged slot is named with its name.
    readSlotNamesFile();
    // The slot keepers are reset before slot 0 is read again, so a rerun judges the slot files
    // afresh.
    slotKeepers_ = {};
    platform::guarded([this] { CompatSettingsRead(0); });
    ListBox1->SetItems(std::vector<std::string>(slotNames.begin(), slotNames.end()));
    charts.setComparisonDate(clockDate().date);
    {
        // The blocker stops the tab change from running PageControl1Change; the pages are drawn
        // once, below.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(pageAspects);
    }
    Button3->setEnabled(true);
    ListBox1->SetItemIndex(0);
    redrawPages();
    fillSettingsFields();
    repaintColourGrids();
}

void TForm1::FormResize() {
    redrawPages();
    fillSettingsFields();
}

void TForm1::PageControl1Change() {
    Button3->setEnabled(PageControl1->currentIndex() != pageSettings);
    redrawPages();
    fillSettingsFields();
}

// ---- Pages ----

template <class Draw>
void TForm1::drawOn(platform::Image* image, Draw draw) {
    // While printing, the page is drawn straight onto the printer canvas at the printer's size,
    // and the screen image is left alone.
    if (printing && printCanvas) {
        draw(*printCanvas, printSize.width(), printSize.height());
        return;
    }
    const QSize area = pageArea();
    image->setGeometry(0, 0, area.width(), area.height());
    image->SetPictureSize(area.width(), area.height());
    {
        // The canvas lives only in this block, so it is gone before the image is asked to repaint.
        platform::Canvas c(image->Picture());
        draw(c, area.width(), area.height());
    }
    image->update();
}

void TForm1::redrawPages() {
    // The charts are computed once, then each page computes its values and draws them.
    charts.CompatChartsCompute();
    CompatPageAspects();
    CompatPageHalfSum();
    CompatPageAscendant();
    CompatPageEntertainment();
    // Runs last because it looks at entertainmentValues, which CompatPageEntertainment has just
    // refilled.
    reportUnreadCharts();
}

void TForm1::reportUnreadCharts() {
    const std::vector<int> unread = charts.unreadCharts(entertainmentValues);
    if (unread.empty()) {
        // Once nothing is unread, the key is cleared, so a later failure on the same charts is
        // named again.
        unreadChartsNamed_.clear();
        return;
    }
    // A file that could not be read at all is named once for what it is.
    if (charts.fileFailed) return;
    if (const std::string problem = astro::ephemerisFileProblemText(charts.sources.ephemeris); !problem.empty()) {
        ephemerisFileError_.show(std::runtime_error(problem));
        return;
    }
    // The same charts are named once, whatever the redraws; noted before the
    // box opens, since a redraw while it is open meets them again.
    const std::string key = charts.unreadChartsKey(unread);
    if (key == unreadChartsNamed_) return;
    unreadChartsNamed_ = key;
    // Example: if the same two charts stay unread over three redraws, their key matches from the
    // second redraw on, and the message appears only once.
    platform::ShowMessage(charts.unreadChartsMessage(unread));
}

void TForm1::CompatPageAspects() {
    aspectValues = computeAspectPage(charts.chartSlots, settings);
    drawOn(Image1, [this](platform::Canvas& c, int w, int h) {
        const int u = drawAspectPage(c, w, h, printing, {charts, settings, captions}, aspectValues);
        // The unit returned by the screen drawing is what Image1MouseUp uses to find the person
        // rows. A print run leaves it alone, so clicks keep the screen geometry.
        if (!printing) aspectUnit = u;
    });
}

void TForm1::CompatPageAscendant() {
    ascendantValues = computeAscendantPage(charts.chartSlots, settings);
    drawOn(Image3, [this](platform::Canvas& c, int w, int h) {
        drawAscendantPage(c, w, h, printing, {charts, settings, captions}, ascendantValues);
    });
}

void TForm1::CompatPageHalfSum() {
    halfSumValues = computeHalfSumPage(charts.chartSlots, settings);
    drawOn(Image2, [this](platform::Canvas& c, int w, int h) {
        drawHalfSumPage(c, w, h, printing, {charts, settings, captions}, halfSumValues);
    });
}

void TForm1::CompatPageEntertainment() {
    entertainmentValues = charts.CompatEntertainment(captions, settings.OOA, settings.OOB);
    drawOn(Image4, [this](platform::Canvas& c, int w, int h) {
        drawEntertainmentPage(c, w, h, printing, {charts, settings, captions}, entertainmentValues);
    });
}

void TForm1::printPage(int page, platform::Canvas& canvas, int width, int height) {
    // The guard resets the print state on every exit, including an exception from a page drawing,
    // so later screen redraws do not go to a printer canvas that is gone.
    struct Printing {
        TForm1& f;
        ~Printing() {
            f.printing = false;
            f.printCanvas = nullptr;
        }
    } done{*this};
    printing = true;
    printCanvas = &canvas;
    printSize = QSize(width, height);
    // The same charts as on the screen, which has named those it could not read.
    charts.CompatChartsCompute();
    // Only the four drawn pages print; any other index draws nothing.
    switch (page) {
        case pageAspects:
            CompatPageAspects();
            break;
        case pageAscendant:
            CompatPageAscendant();
            break;
        case pageHalfSum:
            CompatPageHalfSum();
            break;
        case pageEntertainment:
            CompatPageEntertainment();
            break;
        default:
            break;
    }
}

// The page is drawn between BeginDoc and EndDoc at the printer's page size.
void TForm1::printPage(int page, platform::Printer& printer) {
    printer.SetTitle(applicationTitle);
    printer.BeginDoc();
    printPage(page, printer.canvas(), printer.PageWidth(), printer.PageHeight());
    printer.EndDoc();
}

// Clicks above one unit change person A, and clicks between one and two units change person B. A
// click exactly on y == u, or lower than 2u, does nothing.
void TForm1::Image1MouseUp(int /*x*/, int y) {
    const int u = aspectUnit;
    if (y < u)
        Button4Click();
    else if (u < y && y < 2 * u)
        Button5Click();
}

// ---- Commands ----

void TForm1::Button1Click() { Close(); }

void TForm1::Button4Click() { choosePerson(false); }
void TForm1::Button5Click() { choosePerson(true); }

// The hand-over file is backed up before the person dialog opens. A cancelled dialog returns
// before anything is kept or read again.
void TForm1::choosePerson(bool personB) {
    const char* file = personB ? personFileB : personFileA;
    HandOverBackup backup;
    try {
        backup = backupHandOver(programFolderPath);
    } catch (const std::exception& e) {
        platform::ShowException(e);
        return;  // without a backup the hand-over file is not offered to the dialog
    }
    const NatalDataRecord chosen = dialogs::CoisNatalData(false);
    // The program folder is made current again after the dialog, since the files below are read
    // from it.
    programFolderCurrent();
    if (!chosen.Dcan) return;
    // Keeping the chosen person and reading it again are guarded separately, so the pages are
    // redrawn even if either step fails.
    platform::guarded([&] { keepChosenPerson(programFolderPath, file, backup); });
    platform::guarded([&] {
        NatalDataRecord& person = personB ? charts.B : charts.A;
        person = CompatPersonRead(programFolderPath, file, charts.sources.zone, clockDate(), personBuffer);
    });
    redrawPages();
}

void TForm1::Button21Click() {
    dialogs::KEB32tavocommB1::BasicTAVOSettei(baseSettei);
    programFolderCurrent();
    FormCreate();
}

// ---- Settings page ----

runtime::DamagedFileWording TForm1::slotWording(int slot) const {
    // Wording for a damaged slot file: it is named by its slot name and is refilled with
    // dark-scheme defaults.
    return {"読めた値のほかは標準の値（ダーク配色）にし", "この設定を記憶するとき",
            slotNames[static_cast<std::size_t>(slot)]};
}

void TForm1::readSlotNamesFile() {
    const std::string path = baseSettei.SYSTEMDAT + slotNamesFile;
    runtime::SettingsFileRead read;
    slotNames = readSlotNames(path, &read);
    runtime::DamagedFileWording wording;
    // The values wording is given only when the names read differ from the default names.
    if (slotNames != defaultSlotNames()) wording.values = "読めた名前のほかは初期の名前で始め";
    wording.when = "この設定を記憶するとき";
    platform::tellSettingsRead(slotNamesKeeper_, path, read, wording);
}

void TForm1::writeSlotNamesFile() {
    const std::string path = baseSettei.SYSTEMDAT + slotNamesFile;
    // The names are written only when readyToWriteSettings allows it, judging the file on disk
    // with readSlotNames.
    if (platform::readyToWriteSettings(slotNamesKeeper_, path, runtime::judgeBy(readSlotNames)))
        writeSlotNames(path, slotNames);
}

void TForm1::CompatSettingsRead(int slot) {
    const std::string path = slotFileName(baseSettei.SYSTEMDAT, slot);
    // The reader fills settings from the file and reports how the read went; the keeper for this
    // slot remembers any damage so it can be named.
    const runtime::SettingsFileRead read = KEB32aisyou1::CompatSettingsRead(path, settings);
    const auto k = static_cast<std::size_t>(slot);
    platform::tellSettingsRead(slotKeepers_[k], path, read, slotWording(slot));
    // A missing slot file gives the dark scheme, after caption 396 is shown if the caption has
    // text.
    if (read.missing) {
        if (!captions[396].empty()) platform::ShowMessage(captions[396]);
        settings = darkScheme();
    }
}

void TForm1::CompatSettingsWrite(int slot) {
    const std::string path = slotFileName(baseSettei.SYSTEMDAT, slot);
    const auto k = static_cast<std::size_t>(slot);
    // The slot as it stands, read in this session or not: a damaged one is
    // kept as .bak before it is written over.
    const auto judge = [](const std::string& file) {
        CompatSettings unused = darkScheme();
        return KEB32aisyou1::CompatSettingsRead(file, unused);
    };
    // Nothing is written when the keeper refuses, for example when the user declines to overwrite
    // a damaged file.
    if (!platform::readyToWriteSettings(slotKeepers_[k], path, judge, slotNames[k])) return;
    try {
        KEB32aisyou1::CompatSettingsWrite(path, settings);
    } catch (const std::exception&) {
        // The settings stay as they are; the slot file keeps what it held.
        platform::ShowMessage(captions[storeFailedCaption]);
    }
}

void TForm1::fillSettingsFields() {
    // Setting these texts fires textChanged, which writes the same values back through
    // numberFieldChange.
    Edit9->setText(qs(runtime::FloatToStr(settings.OOA)));
    Edit3->setText(qs(runtime::FloatToStr(settings.OOB)));
    Edit2->setText(qs(runtime::FloatToStr(settings.HN)));
    Edit1->setText(qs(runtime::FloatToStr(settings.HOB)));
    const int i = ListBox1->ItemIndex();
    if (i >= 0) Edit4->setText(qs(ListBox1->Item(i)));
}

namespace {

// The number a settings field holds, or nothing for text that is no number.
std::optional<double> fieldNumber(const QLineEdit* field) {
    try {
        return runtime::StrToFloat(ss(field->text()));
    } catch (const runtime::EConvertError&) {
        return std::nullopt;
    }
}

}  // namespace

// A field takes the value only while it holds a number; a field left with
// anything else is refused and shows the value kept.
void TForm1::numberFieldChange(QLineEdit* field, double& value) {
    if (const std::optional<double> v = fieldNumber(field)) value = *v;
}

void TForm1::numberFieldDone(QLineEdit* field, double value) {
    // value is the setting as it stands when the field is left. A field that parses is accepted;
    // otherwise it shows that value again and the user is told.
    if (fieldNumber(field)) return;
    field->setText(qs(runtime::FloatToStr(value)));
    platform::ShowMessage(notANumberMessage);
}

void TForm1::Edit9Change() { numberFieldChange(Edit9, settings.OOA); }
void TForm1::Edit3Change() { numberFieldChange(Edit3, settings.OOB); }
void TForm1::Edit2Change() { numberFieldChange(Edit2, settings.HN); }
void TForm1::Edit1Change() { numberFieldChange(Edit1, settings.HOB); }

void TForm1::ListBox1Click() {
    const int i = ListBox1->ItemIndex();
    if (i >= 0) Edit4->setText(qs(ListBox1->Item(i)));
}

// Only indexes below slotCountFiles have a name to change.
void TForm1::Edit4Change() {
    const int i = ListBox1->ItemIndex();
    if (i < 0 || i >= slotCountFiles) return;
    slotNames[static_cast<std::size_t>(i)] = ss(Edit4->text());
    // A click in the list copies the item into Edit4, which lands here with an unchanged name;
    // this return stops the list from being refilled on every click.
    if (ListBox1->Item(i) == slotNames[static_cast<std::size_t>(i)]) return;
    ListBox1->SetItems(std::vector<std::string>(slotNames.begin(), slotNames.end()));
    // The refilled list is pointed back at the same slot.
    ListBox1->SetItemIndex(i);
}

void TForm1::Button40Click() {
    const int i = ListBox1->ItemIndex();
    if (i < 0) return;
    // A read error is shown, and the grids and fields are still refreshed from whatever settings
    // now hold. The chart pages follow on the next redraw.
    try {
        CompatSettingsRead(i);
    } catch (const std::exception& e) {
        platform::ShowException(e);
    }
    repaintColourGrids();
    fillSettingsFields();
}

void TForm1::Button41Click() {
    const int i = ListBox1->ItemIndex();
    if (i < 0) return;
    // The slot names are stored first, so the names file and the slot file are written together.
    platform::guarded([this] { writeSlotNamesFile(); });
    CompatSettingsWrite(i);
}

void TForm1::Button6Click() {
    // The whole settings struct is replaced, number fields included, so both the fields and the
    // grids are refreshed.
    settings = lightScheme();
    fillSettingsFields();
    repaintColourGrids();
}

void TForm1::Button22Click() {
    settings = darkScheme();
    fillSettingsFields();
    repaintColourGrids();
}

// ---- Keys and window size ----

void TForm1::FormKeyPress(QKeyEvent& event) {
    // Keys typed into a field are the field's.
    if (TextEntryHasFocus()) return;
    const std::optional<char> key = platform::keyOfTypedText(ss(event.text()));
    if (!key) return;
    // Each matching entry steps the comparison moment and redraws all pages.
    for (const KeyStep& k : keySteps)
        if (k.key == *key) stepComparisonMoment(k.days);
}

void TForm1::stepComparisonMoment(double days) {
    charts.stepComparisonDay(days);
    redrawPages();
}

void TForm1::FormKeyUp(QKeyEvent& event) {
    const int w = width(), h = height();
    // PageUp enlarges the window and PageDown shrinks it by factors that nearly undo each other: a
    // width of 700 becomes 832, and 832 shrinks back to 699. PageDown stops once the width is 620
    // or less.
    if (event.key() == Qt::Key_PageUp) {
        SetBoundsOnScreen(x(), y(), static_cast<int>(std::trunc(w * 1.189207)),
                          static_cast<int>(std::trunc(h * 1.189207)));
    } else if (event.key() == Qt::Key_PageDown && w > 620) {
        SetBoundsOnScreen(x(), y(), static_cast<int>(std::trunc(w * 0.840896)),
                          static_cast<int>(std::trunc(h * 0.840896)));
    }
}

// ---- Colours ----

void TForm1::repaintColourGrids() {
    StringGrid4->viewport()->update();
    StringGrid6->viewport()->update();
    StringGrid7->viewport()->update();
}

// Each button number picks one settings colour. The colour dialog starts from that colour, and a
// cancelled dialog leaves it unchanged.
void TForm1::ColourButtonClick(int button) {
    std::int32_t* target = nullptr;
    switch (button) {
        case 7:
            target = &settings.CBA;
            break;
        case 8:
            target = &settings.CLI;
            break;
        case 9:
            target = &settings.CVA;
            break;
        case 10:
            target = &settings.CSI;
            break;
        case 11:
            target = &settings.CPL;
            break;
        case 12:
            target = &settings.CBN;
            break;
        case 14:
            target = &settings.CMA;
            break;
        default:
            return;
    }
    // The colour is remembered, so the palette button's dialog starts from the colour last seen.
    colourDialogColour = *target;
    if (const auto chosen = platform::dialogs().colour(*target)) {
        *target = *chosen;
        colourDialogColour = *chosen;
    }
    repaintColourGrids();
}

void TForm1::Button13Click() {
    if (const auto chosen = platform::dialogs().colour(colourDialogColour)) {
        colourDialogColour = *chosen;
        // The chosen colour replaces the first palette entry, the cell at column 0, row 0.
        palette[0] = *chosen;
    }
    repaintColourGrids();
}

void TForm1::StringGrid7MouseMove(int x, int y) {
    // Divides the pointer position by the cell size: x = 60, y = 50 gives column 2, row 2.
    // Negative coordinates mean no cell.
    paletteColumn = x / 28;
    paletteRow = y / 24;
    if (x < 0 || y < 0) paletteColumn = paletteRow = -1;
}

bool TForm1::StringGrid7StartDrag() {
    // Where the pointer lies past the six columns or rows there is no colour.
    if (paletteColumn < 0 || paletteColumn > 5 || paletteRow < 0 || paletteRow > 5) return false;
    // Column-major like the palette drawing: column 2, row 2 gives entry 14.
    dragColour = palette[static_cast<std::size_t>(6 * paletteColumn + paletteRow)];
    return true;
}

void TForm1::StringGrid6DragDrop(int /*x*/, int y) {
    std::int32_t* targets[7] = {&settings.CBA, &settings.CLI, &settings.CVA, &settings.CSI,
                                &settings.CPL, &settings.CBN, &settings.CMA};
    // The drop row is y/27, so y = 60 gives row 2 and the third colour field. Drops below row 6 or
    // above the grid are ignored.
    const int row = y / 27;
    if (y < 0 || row > 6) return;
    *targets[row] = dragColour;
    repaintColourGrids();
}

void TForm1::StringGrid4DragDrop(int x, int y) {
    // Drops on the caption column are ignored. From x = 63 on, the angle index is (x-62)/30, so x
    // = 125 gives angle 2.
    if (x <= angleGridFirstColumn) return;
    const int k = (x - angleGridFirstColumn) / 30;
    if (k > 6) return;
    const auto i = static_cast<std::size_t>(k);
    // y from 28 to 60 sets the row-1 colour and y from 61 to 92 the row-2 colour. Drops on the
    // header row change nothing, but the grids are still repainted.
    if (y >= 28 && y < 61)
        settings.CAW[i] = dragColour;
    else if (y >= 61 && y < 93)
        settings.CAT[i] = dragColour;
    repaintColourGrids();
}

// ---- Printing and version box ----

void TForm1::Button3Click() {
    const int page = PageControl1->currentIndex();
    // Only the four drawn pages can be printed; the settings page returns here.
    if (page < pageAspects || page > pageEntertainment) return;
    platform::Printer printer;
    if (!platform::PrintDialogExecute(printer)) return;
    printPage(page, printer);
}

void TForm1::StaticText157Click() {
    const std::string version = outsideVersionText(platform::programFolder(), baseSettei);
    // The version box joins captions 18, 19 and 20 with the version read from the program folder
    // and this program's own version text.
    platform::ShowMessage(captions[18] + version + "\n" + captions[19] + " Ver.14.00" + "\n" + captions[20]);
}

}  // namespace KEB32aisyou1
