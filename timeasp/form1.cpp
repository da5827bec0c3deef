/*
 * Builds and runs the main window of a timing-table program. It is a fixed 599×450 form whose
 * controls edit one settings record S: chart-point and aspect selections, equinox, harmonics, orb,
 * period, output file and birth data. Its start command hands that record to a result window.
 * Construction lays out the controls and centres the window, then FormCreate loads basic settings,
 * captions, the settings file and birth data into S, pushes them into the controls and removes
 * stale search temporaries. Most handlers copy one control's value into S, while
 * CaptionsAndSettingsApply is the shared path that writes S and the captions back into the
 * controls.
 */
#include "form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <exception>
#include <memory>

#include "form1_file.h"
#include "form1_period.h"
#include "form1_persons.h"
#include "form3.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/listbox.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "search.h"
#include "shared/astro/captions.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"
#include "shared/dialogs/basicsettings.h"
#include "shared/dialogs/natalselect.h"
#include "shared/dialogs/places.h"

namespace timeasp {

namespace {

using platform::make;
using platform::qs;
using platform::ss;

// Pixel size of one grid cell. The same value sets the list item height, the hit-testing in the
// mouse handlers, the drawn square and the spacing of the row labels and row buttons, so all of
// these stay aligned only while they share it.
constexpr int cell = 15;
constexpr int pointColumns = chartPointCount;
constexpr int aspectGridColumns = aspectColumns;
constexpr int gridRows = rowCount;
constexpr platform::TColor unselectedColour = platform::clTeal;
constexpr platform::TColor selectedColour = platform::clAqua;

// A static text that answers a click.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    // Left empty, a click does nothing; the form assigns it only for the birth, place and version
    // labels.
    platform::Handler<void()> OnClick;

protected:
    // Fires only when the left button is released while still inside the label, so a press dragged
    // off the label is dropped.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick();
    }
};

// Every static text is created as a ClickLabel, which is what makes the later static_cast to
// ClickLabel valid for any label made here; sunken ones get a panel frame so they read as value
// boxes.
QLabel* staticText(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h,
                   bool sunken = false) {
    auto* l = make<ClickLabel>(parent, name, QString::fromUtf8(text));
    l->setGeometry(x, y, w, h);
    if (sunken) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

// Always horizontal; the range is set before the value so the value is clamped against the
// intended range, not the default one.
QScrollBar* scrollBar(QWidget* parent, const char* name, int min, int max, int pos, int x, int y, int w, int h) {
    auto* s = make<QScrollBar>(parent, name, Qt::Horizontal);
    s->setRange(min, max);
    s->setValue(pos);
    s->setGeometry(x, y, w, h);
    return s;
}

// Thin overloads that convert std::string through qs, so callers need not convert at each of the
// many caption writes.
void setText(QLabel* l, const std::string& text) { l->setText(qs(text)); }
void setText(QAbstractButton* b, const std::string& text) { b->setText(qs(text)); }
void setText(QLineEdit* e, const std::string& text) { e->setText(qs(text)); }

std::string textOf(const QLineEdit* e) { return ss(e->text()); }

}  // namespace

// Centres within the available area of the primary screen, leaving the position unchanged when
// there is none. For example, an area 1920 wide starting at x 0 and a form 599 wide gives x =
// (1920 − 599) / 2 = 660 with integer division.
void centreOnScreen(platform::Form& form) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    form.SetBoundsOnScreen(area.x() + (area.width() - form.width()) / 2, area.y() + (area.height() - form.height()) / 2,
                           form.width(), form.height());
}

namespace {

// Packs the local clock into two numbers, date as year·10000 + month·100 + day and time the same
// way, so 9:05:07 becomes 90507; the birth code compares records in this form.
PresentMoment present() {
    const platform::LocalDateTime n = platform::Now();
    return {n.year * 10000.0 + n.month * 100 + n.day, n.hour * 10000.0 + n.minute * 100 + n.second};
}

}  // namespace

// Returns the text after the first line that begins with "PAS:=" in the option file, trimmed of
// spaces and tabs, and of a trailing carriage return. A missing file, no such line or any
// exception while reading all give an empty string, which FormMouseUp treats as no access.
std::string precisionAccessCode(const std::string& systemFolder) {
    const std::string path = systemFolder + kOptionFileName;
    try {
        if (!runtime::fileExists(path)) return {};
        for (const std::string& line : runtime::readTextLines(path)) {
            // rfind with position 0 only tests the prefix; for example "PAS:= ab \r" becomes "ab"
            // after the two trims below.
            if (line.rfind("PAS:=", 0) != 0) continue;
            std::string code = line.substr(5);
            while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) code.erase(0, 1);
            while (!code.empty() && (code.back() == ' ' || code.back() == '\t' || code.back() == '\r')) code.pop_back();
            return code;
        }
    } catch (const std::exception&) {
    }
    return {};
}

// ---------------------------------------------------------------------------
// Construction

TForm1::TForm1() : Form("Form1") {
    // A titled, closable, minimisable window without a maximise button; together with setFixedSize
    // the layout coordinates below stay valid because the size never changes.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(platform::uiFont("ＭＳ ゴシック", -12));
    SetCaption("進行経過時期表");
    SetClientSize(599, 450);
    setFixedSize(599, 450);
    buildControls();
    centreOnScreen(*this);
    // Runs last because it reads and writes the controls, which must already exist and be placed.
    FormCreate();
}

// Deletes the result window if it still exists when this window goes away.
TForm1::~TForm1() { delete Form3.data(); }

void TForm1::buildControls() {
    // Local factory so every button is parented to this form and placed in one call.
    auto button = [this](const char* name, const char* text, int x, int y, int w, int h) {
        auto* b = make<platform::Button>(this, name, QString::fromUtf8(text));
        b->setGeometry(x, y, w, h);
        return b;
    };

    // Persons and place.
    StaticText10 = staticText(this, "StaticText10", "出  生", 6, 8, 44, 18);
    StaticText11 = staticText(this, "StaticText11", "", 52, 6, 446, 20, true);
    Button3 = button("Button3", "出生変更", 502, 4, 91, 23);
    StaticText12 = staticText(this, "StaticText12", "経過地", 6, 32, 44, 18);
    StaticText13 = staticText(this, "StaticText13", "", 52, 30, 446, 20, true);
    Button40 = button("Button40", "場所変更", 502, 28, 91, 23);
    StaticText11->setToolTip("クリックで変更");
    StaticText13->setToolTip("クリックで変更");
    // Clicking either value box does the same as its change button.
    static_cast<ClickLabel*>(StaticText11)->OnClick = [this] { Button3Click(); };
    static_cast<ClickLabel*>(StaticText13)->OnClick = [this] { Button40Click(); };
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button40, &QPushButton::clicked, [this] { Button40Click(); });

    // The point grid and its row buttons.
    StaticText21 = staticText(this, "StaticText21", "感受点設定", 6, 56, 120, 16);
    // Captions of the five grid rows, used for the point grid and the aspect grid respectively.
    static const char* pointLabels[5] = {"Ｎ", "Ｐ", "Ｔ", "RP", "RT"};
    static const char* aspectLabels[5] = {"N-P N-RP", "N-T N-RT", "P-P P-PR RP-RP", "P-T P-RT RP-T RP-RT",
                                          "T-T T-RT RT-RT"};
    ListBox1 = make<platform::ListBox>(this, "ListBox1");
    ListBox1->setGeometry(28, 72, 365, 79);
    ListBox2 = make<platform::ListBox>(this, "ListBox2");
    ListBox2->setGeometry(134, 174, 229, 81);
    // Row labels sit one cell apart, aligned with the list rows at y 74 and y 176; the Label names
    // are numbered from 11 and 16.
    for (int r = 0; r < gridRows; ++r) {
        const std::string p = "Label" + std::to_string(11 + r), a = "Label" + std::to_string(16 + r);
        GridLabels[r] = staticText(this, p.c_str(), pointLabels[r], 6, 74 + cell * r, 20, cell);
        GridLabels[5 + r] = staticText(this, a.c_str(), aspectLabels[r], 6, 176 + cell * r, 126, cell);
    }
    StaticText22 = staticText(this, "StaticText22", " 座相設定", 6, 158, 120, 16);
    static const char* kinds[3] = {"全", "標", "非"};
    for (int r = 0; r < gridRows; ++r) {
        for (int k = 0; k < 3; ++k) {
            // Button numbers follow the form's naming: point buttons 5..19 and aspect buttons
            // 20..34. Subtracting 5 stores them in RowButtons as 0..14 for points and 15..29 for
            // aspects, the layout CaptionsAndSettingsApply relies on when it sets their texts.
            const int pointButton = 5 + 3 * r + k, aspectButton = 20 + 3 * r + k;
            const std::string pn = "Button" + std::to_string(pointButton);
            const std::string an = "Button" + std::to_string(aspectButton);
            auto* pb = button(pn.c_str(), kinds[k], 396 + 20 * k, 74 + cell * r, 20, cell);
            auto* ab = button(an.c_str(), kinds[k], 366 + 20 * k, 176 + cell * r, 20, cell);
            RowButtons[static_cast<std::size_t>(pointButton - 5)] = pb;
            RowButtons[static_cast<std::size_t>(aspectButton - 5)] = ab;
            // The lambdas capture row and kind by value, so each button keeps its own pair after
            // the loop ends.
            on(pb, &QPushButton::clicked, [this, r, k] { PointRowButton(r, k); });
            on(ab, &QPushButton::clicked, [this, r, k] { AspectRowButton(r, k); });
        }
    }
    // Both grids share font, item height and fixed viewports; with scroll bars off, the whole grid
    // must fit in the list box geometry set above.
    for (platform::ListBox* list : {ListBox1, ListBox2}) {
        list->Font.Name = "ＭＳ Ｐゴシック";
        list->Font.Height = -12;
        list->SetItemHeight(cell);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    ListBox1->SetColumns(pointColumns);
    ListBox2->SetColumns(aspectGridColumns);
    {
        // Empty items only give the list one entry per cell, columns × rows in total; the text
        // shown comes from the draw handlers, not from these strings.
        std::vector<std::string> items(static_cast<std::size_t>(pointColumns * gridRows));
        ListBox1->SetItems(items);
        items.resize(static_cast<std::size_t>(aspectGridColumns * gridRows));
        ListBox2->SetItems(items);
    }
    // The item rectangle is ignored. Item i is laid out column by column, so column i / gridRows
    // and row i % gridRows; with 5 rows, item 7 is column 1, row 2.
    ListBox1->OnDrawItem = [this](platform::Canvas& c, int i, const QRect&, platform::ItemState) {
        PointCellDraw(c, i / gridRows, i % gridRows);
    };
    ListBox2->OnDrawItem = [this](platform::Canvas& c, int i, const QRect&, platform::ItemState) {
        AspectCellDraw(c, i / gridRows, i % gridRows);
    };
    // Selection changes on mouse release and on a Space key release; both paths toggle the same S
    // arrays and repaint.
    ListBox1->OnMouseUp = [this](Qt::MouseButton, int x, int y) { ListBox1MouseUp(x, y); };
    ListBox2->OnMouseUp = [this](Qt::MouseButton, int x, int y) { ListBox2MouseUp(x, y); };
    ListBox1->OnKeyUp = [this](QKeyEvent& e) { ListBox1KeyUp(e); };
    ListBox2->OnKeyUp = [this](QKeyEvent& e) { ListBox2KeyUp(e); };

    // Options beside the grids.
    StaticText4 = staticText(this, "StaticText4", "星座境界 使用する", 464, 56, 130, 16);
    Button37 = button("Button37", "変更", 552, 72, 41, 20);
    StaticText6 = staticText(this, "StaticText6", "位置情報 使用する", 464, 96, 130, 16);
    Button38 = button("Button38", "変更", 552, 112, 41, 20);
    StaticText7 = staticText(this, "StaticText7", "進行形式", 464, 136, 128, 16);
    ComboBox1 = make<QComboBox>(this, "ComboBox1");
    ComboBox1->setGeometry(464, 152, 129, 22);
    RadioGroup7 = make<platform::RadioGroup>(this, "RadioGroup7", QString("ノード設定"));
    RadioGroup7->setGeometry(464, 178, 129, 78);
    RadioGroup7->SetItems({"真平均位置", "真位置", "平均位置"});
    on(Button37, &QPushButton::clicked, [this] { Button37Click(); });
    on(Button38, &QPushButton::clicked, [this] { Button38Click(); });
    RadioGroup7->OnClick = [this] { RadioGroup7Click(); };

    // Equinox and the fixed date.
    RadioGroup1 = make<platform::RadioGroup>(this, "RadioGroup1", QString("春分点設定"));
    RadioGroup1->setGeometry(4, 260, 212, 62);
    RadioGroup1->SetColumns(3);
    RadioGroup1->SetItems({"真幾", "平幾", "真視", "平視", "固定"});
    RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
    StaticText1 = staticText(this, "StaticText1", "2000年12月31日", 220, 260, 96, 16);
    Label3 = staticText(this, "Label3", "100年", 220, 277, 34, 14);
    Label2 = staticText(this, "Label2", "1年", 220, 292, 34, 14);
    Label1 = staticText(this, "Label1", "1月", 220, 307, 34, 14);
    // Three bars set the fixed equinox date: a range of −200..100 starting at 2, 0..99 starting at
    // 28, and month 1..12 starting at 1. Button35 restores exactly these starting values.
    ScrollBar4 = scrollBar(this, "ScrollBar4", -200, 100, 2, 256, 277, 64, 14);
    ScrollBar5 = scrollBar(this, "ScrollBar5", 0, 99, 28, 256, 292, 64, 14);
    ScrollBar6 = scrollBar(this, "ScrollBar6", 1, 12, 1, 256, 307, 64, 14);
    Button35 = button("Button35", "ﾘｾｯﾄ", 322, 258, 38, 20);
    // All three bars share one handler because the date is always rebuilt from the three values
    // together.
    for (QScrollBar* b : {ScrollBar4, ScrollBar5, ScrollBar6})
        on(b, &QScrollBar::valueChanged, [this] { ScrollBar4Change(); });
    on(Button35, &QPushButton::clicked, [this] { Button35Click(); });

    // Harmonics.
    StaticText16 = staticText(this, "StaticText16", "ハーモニクス設定", 364, 260, 168, 16);
    StaticText15 = staticText(this, "StaticText15", "ＨＮ＝", 364, 282, 36, 16);
    Edit5 = make<QLineEdit>(this, "Edit5");
    Edit5->setGeometry(400, 280, 44, 20);
    // Harmonic number 1..120; moving the bar writes both S and the edit box.
    ScrollBar1 = scrollBar(this, "ScrollBar1", 1, 120, 1, 364, 304, 80, 14);
    RadioGroup3 = make<platform::RadioGroup>(this, "RadioGroup3", QString());
    RadioGroup3->setGeometry(446, 278, 84, 44);
    RadioGroup3->SetItems({"Ｋ調波", "Ａ調波"});
    on(ScrollBar1, &QScrollBar::valueChanged, [this] { ScrollBar1Change(); });
    RadioGroup3->OnClick = [this] { RadioGroup3Click(); };

    // Orb.
    CheckBox3 = make<QCheckBox>(this, "CheckBox3", QString("許容度"));
    CheckBox3->setGeometry(534, 260, 62, 18);
    StaticText5 = staticText(this, "StaticText5", "黄経", 534, 282, 27, 16);
    Edit6 = make<QLineEdit>(this, "Edit6");
    Edit6->setGeometry(562, 280, 34, 20);
    // The orb is edited only through its bar, which keeps the value on tenths.
    Edit6->setReadOnly(true);
    // The orb bar runs 1..30, which ScrollBar3Change maps to 0.1..3.0.
    ScrollBar3 = scrollBar(this, "ScrollBar3", 1, 30, 1, 534, 304, 62, 14);
    on(CheckBox3, &QCheckBox::clicked, [this] { CheckBox3Click(); });
    on(ScrollBar3, &QScrollBar::valueChanged, [this] { ScrollBar3Change(); });

    // Divided harmonic and the user point.
    StaticText17 = staticText(this, "StaticText17", "分割調波設定", 6, 330, 84, 16);
    ComboBox2 = make<QComboBox>(this, "ComboBox2");
    ComboBox2->setGeometry(92, 327, 150, 22);
    StaticText20 = staticText(this, "StaticText20", "ﾕｰｻﾞｰ感受点", 252, 330, 80, 16);
    ComboBox3 = make<QComboBox>(this, "ComboBox3");
    ComboBox3->setGeometry(334, 327, 50, 22);
    Edit4 = make<QLineEdit>(this, "Edit4");
    Edit4->setGeometry(388, 328, 30, 20);
    Edit4->setText("0");
    // Degree within the chosen sign, 0..29; the bar stays disabled until a sign other than the
    // first entry is chosen.
    ScrollBar2 = scrollBar(this, "ScrollBar2", 0, 29, 0, 422, 331, 90, 14);
    on(ComboBox2, &QComboBox::activated, [this] { ComboBox2Change(); });
    on(ComboBox3, &QComboBox::activated, [this] { ComboBox3Change(); });
    on(ScrollBar2, &QScrollBar::valueChanged, [this] { ScrollBar2Change(); });
    CheckBox2 = make<QCheckBox>(this, "CheckBox2", QString("視差"));
    CheckBox2->setGeometry(534, 329, 60, 18);
    on(CheckBox2, &QCheckBox::clicked, [this] { CheckBox2Click(); });

    // Period.
    StaticText2 = staticText(this, "StaticText2", "開始年月日", 6, 358, 70, 16);
    Edit1 = make<QLineEdit>(this, "Edit1");
    Edit1->setGeometry(78, 355, 80, 20);
    StaticText3 = staticText(this, "StaticText3", "終了年月日", 6, 382, 70, 16);
    Edit2 = make<QLineEdit>(this, "Edit2");
    Edit2->setGeometry(78, 379, 80, 20);
    // Two rows of four under the title need the smaller font of 10 pixels.
    RadioGroup4 = make<platform::RadioGroup>(this, "RadioGroup4", QString("計算期間"));
    RadioGroup4->setFont(platform::uiFont("ＭＳ ゴシック", -10));
    RadioGroup4->setGeometry(164, 350, 230, 54);
    RadioGroup4->SetColumns(4);
    RadioGroup4->SetItems({"7日", "１月", "１年", "２年", "５年", "10年", "50年", "100年"});
    RadioGroup4->OnClick = [this] { RadioGroup4Click(); };
    Button41 = button("Button41", "年齢入力", 398, 354, 92, 22);
    Button43 = button("Button43", "入力値初期化", 398, 379, 92, 22);
    on(Button41, &QPushButton::clicked, [this] { Button41Click(); });
    on(Button43, &QPushButton::clicked, [this] { Button43Click(); });

    // File.
    CheckBox1 = make<QCheckBox>(this, "CheckBox1", QString("ﾌｧｲﾙ出力"));
    CheckBox1->setGeometry(6, 406, 80, 18);
    Edit3 = make<QLineEdit>(this, "Edit3");
    Edit3->setGeometry(88, 405, 356, 20);
    Edit3->setText("timeasp");
    Button44 = button("Button44", "変更", 448, 404, 42, 22);
    on(CheckBox1, &QCheckBox::clicked, [this] { CheckBox1Click(); });
    on(Button44, &QPushButton::clicked, [this] { Button44Click(); });
    // Starts with the first precision caption; FormMouseUp switches it as the precision mode
    // cycles.
    Label4 = staticText(this, "Label4", kPrecisionTexts[0], 6, 430, 230, 16);

    // Commands.
    Button36 = button("Button36", "設定読出", 494, 354, 100, 22);
    Button39 = button("Button39", "設定保存", 494, 379, 100, 22);
    Button4 = button("Button4", "特殊設定解除", 494, 404, 100, 22);
    Button42 = button("Button42", "基本設定", 240, 426, 64, 22);
    Button1 = button("Button1", "計算開始", 308, 426, 64, 22);
    Button2 = button("Button2", "終　了", 376, 426, 62, 22);
    // The version box reads on one line beside the commands.
    StaticText14 = staticText(this, "StaticText14", "Ｖolarin QN 進行経過時期表", 442, 426, 156, 22);
    StaticText14->setFont(platform::uiFont("ＭＳ ゴシック", -10));
    static_cast<ClickLabel*>(StaticText14)->OnClick = [this] { StaticText14Click(); };
    on(Button36, &QPushButton::clicked, [this] { Button36Click(); });
    on(Button39, &QPushButton::clicked, [this] { Button39Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button42, &QPushButton::clicked, [this] { Button42Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });

    // The radio groups keep their items close, as the window's size asks.
    for (platform::RadioGroup* g : {RadioGroup1, RadioGroup3, RadioGroup4, RadioGroup7}) {
        g->layout()->setContentsMargins(6, 0, 4, 0);
        g->layout()->setSpacing(0);
    }
}

// Caption lookups by index into the program's own caption list and the shared one, both filled by
// LanguageDataRead.
std::string TForm1::own(int n) const { return S.OwnCaptions[n]; }
std::string TForm1::common(int n) const { return S.CommonCaptions[n]; }

// Failures are swallowed, so a folder that cannot be made current leaves the current one as it
// was.
void TForm1::programFolderCurrentAgain() {
    // The shared dialogs may leave another folder current; the program's
    // files are named relative to the program folder.
    try {
        platform::setCurrentFolder(platform::programFolder());
    } catch (const std::exception&) {
    }
}

std::string TForm1::settingsFilePath() const { return S.BaseSettei.SYSTEMDAT + kSettingsFileName; }

// With no offset, today's date is formatted directly. Otherwise the date goes through Julian days
// so the offset can cross months and years, then it is split back with the time parts discarded.
// todayText(365) gives the date one year ahead in a non-leap span.
std::string TForm1::todayText(int addDays) const {
    const platform::LocalDateTime n = platform::Now();
    if (addDays == 0) return dateText(n.year, n.month, n.day);
    const double day = astro::DYDTtoJuliandays(n.year * 10000.0 + n.month * 100 + n.day, 0, 0, 0) + addDays;
    double y, m, d, h, mi, sec, date, time;
    astro::JuliandaystoDYDT(day, 0, 0, y, m, d, h, mi, sec, date, time);
    return dateText(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

// ---------------------------------------------------------------------------
// Start-up

void TForm1::FormCreate() {
    // The program folder must be known before loading, because the birth and place temporaries are
    // read relative to it.
    S.ProgramFolder = runtime::withPathDelimiter(platform::programFolder());
    programFolderCurrentAgain();
    TimeAspectSettingsLoad();
    CaptionsAndSettingsApply();
    // Runs after loading and applying, because it needs the output folder from the basic settings
    // and the file name already in Edit3.
    deadSearchTemporariesRemove();
}

void TForm1::deadSearchTemporariesRemove() {
    // A search killed halfway leaves its temporary output file (up to some
    // hundred megabytes) in the output folder, or in the folder of the file
    // named in the window when that is another one.
    const std::string outputFolder = runtime::withoutPathDelimiter(S.BaseSettei.OUTPUTDAT);
    // The folder of the file named in Edit3, completed against the output folder; it is swept only
    // when it is not the same folder, so no folder is processed twice.
    const std::string fileFolder =
        runtime::folderOfPath(completeOutputFileName(textOf(Edit3), S.BaseSettei.OUTPUTDAT));
    if (!outputFolder.empty()) runtime::removeTemporariesOfDeadWriters(outputFolder);
    if (!fileFolder.empty() && fileFolder != outputFolder) runtime::removeTemporariesOfDeadWriters(fileFolder);
}

void TForm1::TimeAspectSettingsLoad() {
    programFolderCurrentAgain();
    auto& base = S.BaseSettei;
    // A non-zero result means the basic settings could not be read. The user is then sent through
    // the basic-settings dialog, and a second failure is reported but loading continues.
    if (dialogs::KEB32tavocommB1::readBasicSettingsAtStart(base) != 0) {
        platform::ShowMessage("基本設定の必要があります");
        dialogs::KEB32tavocommB1::BasicTAVOSettei(base);
        programFolderCurrentAgain();
        if (astro::TAVOsettei(base) != 0) platform::ShowMessage("基本設定の必要があります。正常な動作ができません");
    }
    // Publishes the basic settings to the shared astro code, which reads them from there.
    astro::KEB32tavocommA1::tavoBaseSettei = base;
    // Caption files are chosen from the basic settings, so these reads must follow any change made
    // by the dialog above.
    astro::LanguageDataRead(astro::captionFileName(base, astro::kCommonCaptionStem), S.CommonCaptions);
    astro::LanguageDataRead(astro::captionFileName(base, "KEB32timeasp"), S.OwnCaptions);
    S.ZoneDays = base.ddu;
    S.EquinoxMode = 2;
    // Today goes into both period boxes first so that readSettingsFile receives them as defaults
    // in fields.
    setText(Edit1, todayText());
    setText(Edit2, todayText());

    SettingsFileFields fields{textOf(Edit1), textOf(Edit2), textOf(Edit3)};
    const SettingsFileRead read = readSettingsFile(settingsFilePath(), S, fields);
    // Only a file that exists gives its period and file-name texts back to the boxes; a missing
    // file keeps today's date and the current name.
    if (!read.missing) {
        setText(Edit1, fields.start);
        setText(Edit2, fields.end);
        setText(Edit3, fields.fileName);
    }
    // A file that ends early keeps what was read before its end; a value
    // that cannot be used takes its factory value alone.
    const std::string said = settingsKeeper_.noteRead(
        runtime::fullFilePath(settingsFilePath()), read,
        {read.contentsRead() && read.lacking.empty() ? "使える値のほかは初期値を使い"
                                                     : "読めたところまでの値とその後の初期値を使い",
         "次に設定を保存するとき", ""});
    if (!said.empty()) platform::ShowMessage(said);

    // A positive count means some persons in the stored birth set were not taken in, and the user
    // is told.
    const int leftOut = BirthTempRead(S, S.ProgramFolder, present());
    if (leftOut > 0) platform::ShowMessage(own(ownPersonsLeftOut));

    const PresentMoment now = present();
    // When the basic settings say 1 here, the first birth record is replaced by the present moment
    // with no place or names.
    if (astro::Int(astro::StringToFloatN(base.NATALMEMR)) == 1) {
        auto& first = S.BirthSet[0];
        first.Dymd = now.date;
        first.Dhms = now.time;
        first.Dlon = 0;
        first.Dlat = 0;
        first.Dnam.clear();
        first.Dnat.clear();
        first.Dnay.clear();
    }
    S.NatalShown = S.BirthSet[0];
    // A date and time both zero means no birth is stored. The shown record then falls back to now
    // at longitude 139.77, latitude 35.7, while S.BirthSet itself is left unchanged.
    if (S.NatalShown.Dymd == 0 && S.NatalShown.Dhms == 0) {
        S.NatalShown.Dymd = now.date;
        S.NatalShown.Dhms = now.time;
        S.NatalShown.Dlon = 139.77;
        S.NatalShown.Dlat = 35.7;
        S.NatalShown.Dnat = "東京";
    }
    setText(StaticText11, birthRowText(S.NatalShown));
    setText(StaticText13, placeRowText(S.TransitPlace));
    // DateParts and NatalET derive from the shown record; PeriodEndSet uses DateParts in age mode.
    S.DateParts = splitDateTime(S.NatalShown.Dymd, S.NatalShown.Dhms);
    S.NatalET = recordMoment(S.NatalShown, S.ZoneDays);
}

// Both the start-up path and most commands end here, so it has to be safe to call repeatedly. It
// re-reads the captions, rewrites every caption, resets the combo lists and sets each control from
// S.
void TForm1::CaptionsAndSettingsApply() {
    const auto& base = S.BaseSettei;
    astro::LanguageDataRead(astro::captionFileName(base, astro::kCommonCaptionStem), S.CommonCaptions);
    astro::LanguageDataRead(astro::captionFileName(base, "KEB32timeasp"), S.OwnCaptions);

    SetCaption(own(0));
    setText(Button1, own(1));
    setText(Button2, common(0));
    setText(Button3, own(3));
    setText(Button40, own(12));
    setText(StaticText10, own(87));
    setText(StaticText12, own(88));
    setText(Button4, own(4));
    for (int r = 0; r < gridRows; ++r)
        for (int k = 0; k < 3; ++k) {
            // Index 3r+k is the point button of row r and 15+3r+k its aspect twin, matching the
            // RowButtons layout in buildControls.
            setText(RowButtons[static_cast<std::size_t>(3 * r + k)], own(5 + k));
            setText(RowButtons[static_cast<std::size_t>(15 + 3 * r + k)], own(5 + k));
        }
    setText(StaticText21, own(95));
    setText(StaticText22, own(96));
    setText(Button37, own(10));
    setText(Button38, own(10));
    // Each option label joins its name to one of two state captions, 98 when on and 97 when off;
    // Button37Click and Button38Click rebuild the same text.
    setText(StaticText4, own(84) + own(S.SignIngressOn == 1 ? 98 : 97));
    setText(StaticText6, own(85) + own(S.PositionInfoOn == 1 ? 98 : 97));
    setText(StaticText7, own(86));
    ComboBox1->clear();
    for (int i = 0; i < 10; ++i) ComboBox1->addItem(qs(common(200 + i)));
    RadioGroup7->setTitle(qs(own(77)));
    for (int i = 0; i < 3; ++i) RadioGroup7->SetItemText(i, common(323 + i));
    RadioGroup1->setTitle(qs(own(57)));
    RadioGroup1->SetItemText(0, common(396) + "-" + common(399));
    RadioGroup1->SetItemText(1, common(397) + "-" + common(399));
    RadioGroup1->SetItemText(2, common(396) + "-" + common(398));
    RadioGroup1->SetItemText(3, common(397) + "-" + common(398));
    RadioGroup1->SetItemText(4, common(400));
    setText(StaticText1, own(81));
    setText(Button35, own(8));
    setText(Label3, own(56));
    setText(Label2, own(55));
    setText(Label1, own(54));
    setText(StaticText16, own(90));
    setText(StaticText15, own(94));
    RadioGroup3->SetItemText(0, common(402));
    RadioGroup3->SetItemText(1, common(403));
    setText(StaticText17, own(91));
    ComboBox2->clear();
    // Twenty-five entries, captions 28 to 52; entry 0 stands for DivHarmonicPoint −1, hence the +1
    // and −1 mapping used throughout.
    for (int i = 28; i <= 52; ++i) ComboBox2->addItem(qs(own(i)));
    setText(StaticText20, own(93));
    ComboBox3->clear();
    ComboBox3->addItem(qs(own(53)));
    // Entry 0 is the "none" caption, followed by the twelve sign glyphs, so UserPointSign 0 means
    // no user point.
    for (int sgn = 0; sgn < 12; ++sgn) ComboBox3->addItem(qs(signGlyph(sgn)));
    RadioGroup4->setTitle(qs(own(68)));
    for (int i = 0; i < 8; ++i) RadioGroup4->SetItemText(i, own(69 + i));
    setText(Button43, own(15));
    setText(CheckBox1, own(17));
    setText(Button44, own(10));
    setText(CheckBox2, own(63));
    setText(CheckBox3, own(64));
    setText(StaticText5, common(409));
    setText(Button36, own(9));
    setText(Button39, own(11));
    setText(Button42, own(14));
    setText(StaticText14, own(89));

    // Period captions and defaults.
    if (S.AgeInputMode == 0) {
        setText(Button41, own(99));
        setText(Edit1, todayText());
        setText(Edit2, todayText(365));
        setText(StaticText2, own(82));
        setText(StaticText3, own(83));
    } else {
        setText(Button41, own(13));
        setText(Edit1, "0");
        setText(Edit2, "100");
        setText(StaticText2, own(120));
        setText(StaticText3, own(121));
    }

    Edit3->setEnabled(S.FileOutputOn == 1);
    // An out-of-range stored value becomes index −1, which shows no selection rather than a wrong
    // one.
    ComboBox1->setCurrentIndex(S.ProgMethod >= 0 && S.ProgMethod < 10 ? S.ProgMethod : -1);
    ComboBox2->setCurrentIndex(
        S.DivHarmonicPoint + 1 >= 0 && S.DivHarmonicPoint + 1 < ComboBox2->count() ? S.DivHarmonicPoint + 1 : -1);
    // A harmonic number of 0 is stored as 1 before it is shown.
    if (S.HarmonicNumber == 0) S.HarmonicNumber = 1;
    setText(Edit5, runtime::FloatToStr(S.HarmonicNumber));
    ComboBox3->setCurrentIndex(0);
    Edit4->setEnabled(false);
    ScrollBar2->setEnabled(false);
    RadioGroup3->SetItemIndex(S.HarmonicKind >= 0 && S.HarmonicKind < 2 ? S.HarmonicKind : -1);
    // Values of 5 or more show no equinox item. The click handler is called by hand only when the
    // selection really changed to a valid item, so the fixed-date controls get enabled or disabled
    // to match.
    const int equinox = S.EquinoxMode < 5 ? S.EquinoxMode : -1;
    const bool equinoxChanged = RadioGroup1->ItemIndex() != equinox;
    RadioGroup1->SetItemIndex(equinox);
    if (equinoxChanged && equinox >= 0) RadioGroup1Click();

    CheckBox1->setChecked(S.FileOutputOn == 1);
    Edit3->setEnabled(S.FileOutputOn == 1);
    Button44->setEnabled(S.FileOutputOn == 1);
    CheckBox3->setChecked(S.OrbEventsOn == 1);

    PointGridToggle(0);
    AspectGridToggle(0);
    ListBox1->viewport()->update();
    ListBox2->viewport()->update();

    if (Edit3->text().isEmpty()) setText(Edit3, S.BaseSettei.OUTPUTDAT + "Timeasp.asp");

    ScrollBar3->setEnabled(S.OrbEventsOn == 1);
    Edit6->setEnabled(S.OrbEventsOn == 1);
    // An orb of 0 becomes 0.1, and the edit box always shows two decimals.
    if (S.OrbLimit == 0) S.OrbLimit = 0.1;
    setText(Edit6, runtime::FormatFloat("0.00", S.OrbLimit));
    if (S.OrbLimit > 0 && S.OrbLimit <= 1) {
        // A stored orb below a tenth sets the bar to its minimum, whose
        // change makes the orb a tenth.
        const int position = std::max(ScrollBar3->minimum(), static_cast<int>(astro::Int(S.OrbLimit * 10)));
        if (ScrollBar3->value() != position)
            ScrollBar3->setValue(position);
        else if (S.OrbLimit < 0.1)
            ScrollBar3Change();
    }

    CheckBox2->setChecked(S.ParallaxOn == 1);
    // A NodeKind of 3 or more, including 255 stored from an empty selection, shows no node item.
    RadioGroup7->SetItemIndex(S.NodeKind < 3 ? S.NodeKind : -1);
    // Runs last so Edit2 is rebuilt from the start box and the chosen period, replacing the
    // default end just written.
    PeriodEndSet();
}

// ---------------------------------------------------------------------------
// Grids

namespace {

// One grid cell: aqua when selected, teal otherwise, its glyph, and a
// sunken edge.
void drawGridCell(platform::Canvas& c, int column, int row, bool isSelected, const std::string& glyph) {
    // Cells are placed only by column and row, with the origin at the top-left of the list
    // viewport.
    const int x = cell * column, y = cell * row;
    c.Brush.Style = platform::BrushStyle::Solid;
    c.Brush.Color = isSelected ? selectedColour : unselectedColour;
    c.FillRect(QRect(x, y, cell, cell));
    // A clear brush lets the glyph draw without painting over the cell colour.
    c.Brush.Style = platform::BrushStyle::Clear;
    c.Font.Name = "ＭＳ Ｐゴシック";
    c.Font.Height = -12;
    c.Font.Color = platform::clBlack;
    c.TextOut(x + 2, y + 2, glyph);
    c.Pen.Color = platform::clBlack;
    // The edge runs black along the bottom and right, then white back along the top and left, all
    // inside the 15-pixel square.
    c.MoveTo(x, y + 14);
    c.LineTo(x + 14, y + 14);
    c.LineTo(x + 14, y);
    c.Pen.Color = platform::clWhite;
    c.LineTo(x, y);
    c.LineTo(x, y + 14);
}

}  // namespace

void TForm1::PointCellDraw(platform::Canvas& c, int point, int row) {
    // Selection arrays are indexed [row][column]; only the value selected draws in the selected
    // colour.
    drawGridCell(c, point, row, S.PointSelect[row][point] == selected, pointGlyph(point));
}

void TForm1::AspectCellDraw(platform::Canvas& c, int aspect, int row) {
    drawGridCell(c, aspect, row, S.AspectSelect[row][aspect] == selected, aspectGlyph(aspect));
}

// The row argument is unused; the whole grid is repainted.
void TForm1::PointGridToggle(int /*row*/) { ListBox1->viewport()->update(); }

void TForm1::AspectGridToggle(int /*row*/) { ListBox2->viewport()->update(); }

void TForm1::ListBox1MouseUp(int x, int y) {
    // Negative coordinates are refused first, because integer division truncates toward zero: x =
    // −5 would give column 0 and toggle a cell the pointer is not on.
    if (x < 0 || y < 0) return;
    const int column = x / cell, row = y / cell;
    // The strip beyond the last full column or row holds no cell.
    if (column >= pointColumns || row >= gridRows) return;
    auto& c = S.PointSelect[row][column];
    // Any value other than selected counts as unselected and becomes selected on the first toggle.
    c = c == selected ? notSelected : selected;
    ListBox1->viewport()->update();
}

void TForm1::ListBox2MouseUp(int x, int y) {
    if (x < 0 || y < 0) return;
    const int column = x / cell, row = y / cell;
    if (column >= aspectGridColumns || row >= gridRows) return;
    auto& c = S.AspectSelect[row][column];
    c = c == selected ? notSelected : selected;
    ListBox2->viewport()->update();
}

void TForm1::ListBox1KeyUp(QKeyEvent& key) {
    if (key.key() != Qt::Key_Space) return;
    // With no current item ItemIndex is −1, so the first cell is toggled; the [row][column]
    // mapping is the same as in the draw handler.
    const int i = std::max(0, ListBox1->ItemIndex());
    auto& c = S.PointSelect[i % gridRows][i / gridRows];
    c = c == selected ? notSelected : selected;
    ListBox1->viewport()->update();
}

void TForm1::ListBox2KeyUp(QKeyEvent& key) {
    if (key.key() != Qt::Key_Space) return;
    const int i = std::max(0, ListBox2->ItemIndex());
    auto& c = S.AspectSelect[i % gridRows][i / gridRows];
    c = c == selected ? notSelected : selected;
    ListBox2->viewport()->update();
}

void TForm1::PointRowButton(int row, int kind) {
    for (int p = 0; p < chartPointCount; ++p) {
        // Kind 0 selects every point, kind 1 only the first twelve (indices 0..11), and kind 2
        // none.
        const bool on = kind == 0 || (kind == 1 && p <= 11);
        S.PointSelect[row][p] = on ? selected : notSelected;
    }
    PointGridToggle(row);
}

void TForm1::AspectRowButton(int row, int kind) {
    for (int a = 0; a < aspectColumns; ++a) {
        // For aspects, kind 1 keeps the first five (indices 0..4).
        const bool on = kind == 0 || (kind == 1 && a <= 4);
        S.AspectSelect[row][a] = on ? selected : notSelected;
    }
    AspectGridToggle(row);
}

// ---------------------------------------------------------------------------
// Persons and place

void TForm1::birthRowShow() {
    // PersonCount other than −1 shows the several-persons caption instead of one birth line.
    setText(StaticText11, S.PersonCount != -1 ? own(ownSeveralPersons) : birthRowText(S.NatalShown));
}

void TForm1::Button3Click() {
    // Dcan false means the dialog was cancelled and nothing changes. Otherwise the birth set is
    // reloaded from the program folder and its first record becomes the shown one.
    const dialogs::NatalDataRecord chosen = dialogs::CoisNatalData(true);
    programFolderCurrentAgain();
    if (!chosen.Dcan) return;
    const int leftOut = BirthTempRead(S, S.ProgramFolder, present());
    if (leftOut > 0) platform::ShowMessage(own(ownPersonsLeftOut));
    S.NatalShown = S.BirthSet[0];
    birthRowShow();
}

void TForm1::Button40Click() {
    const dialogs::NatPoDataRecord place = dialogs::CoisNatPoData(own(ownPlaceCaption));
    programFolderCurrentAgain();
    if (!place.Dcan) return;
    S.TransitPlace.Dlon = place.Dlon;
    S.TransitPlace.Dlat = place.Dlat;
    S.TransitPlace.Dnat = place.Dnat;
    S.TransitPlace.Dnay = place.Dnay;
    // The chosen place is written back at once, so it survives a restart without a settings save.
    PlaceTempWrite(S, S.ProgramFolder);
    setText(StaticText13, placeRowText(S.TransitPlace));
}

// ---------------------------------------------------------------------------
// Period and options

void TForm1::PeriodEndSet() {
    // In age mode the end is worked out from the start box and the natal DateParts, in date mode
    // from the start date; the period item is passed as is, including −1.
    setText(Edit2,
            periodEndText(textOf(Edit1), RadioGroup4->ItemIndex(), S.AgeInputMode != 0, S.ZoneDays, S.DateParts));
}

void TForm1::RadioGroup4Click() { PeriodEndSet(); }

void TForm1::Button41Click() {
    // Switches between 0 (dates) and 1 (ages); CaptionsAndSettingsApply then resets the boxes and
    // captions for the new mode.
    S.AgeInputMode = (S.AgeInputMode + 1) % 2;
    CaptionsAndSettingsApply();
}

void TForm1::Button43Click() {
    if (S.AgeInputMode == 0) {
        setText(Edit1, todayText());
        setText(Edit2, todayText(365));
        setText(StaticText2, own(82));
        setText(StaticText3, own(83));
    } else {
        setText(Edit1, "0");
        setText(Edit2, "100");
        setText(StaticText2, own(120));
        setText(StaticText3, own(121));
    }
    CaptionsAndSettingsApply();
}

void TForm1::Button37Click() {
    S.SignIngressOn = (S.SignIngressOn + 1) % 2;
    setText(StaticText4, own(84) + own(S.SignIngressOn == 1 ? 98 : 97));
}

void TForm1::Button38Click() {
    S.PositionInfoOn = (S.PositionInfoOn + 1) % 2;
    setText(StaticText6, own(85) + own(S.PositionInfoOn == 1 ? 98 : 97));
}

void TForm1::CheckBox1Click() {
    // Follows the check box at once; S.FileOutputOn is stored only when saving or starting.
    Edit3->setEnabled(CheckBox1->isChecked());
    Button44->setEnabled(CheckBox1->isChecked());
}

void TForm1::Button44Click() {
    platform::FileRequest request;
    request.save = true;
    request.initialDir = S.BaseSettei.OUTPUTDAT;
    request.fileName = runtime::fileNameOfPath(textOf(Edit3));
    request.filter = "時期表 Data (*.asp)|*.asp";
    const auto chosen = platform::dialogs().file(request);
    programFolderCurrentAgain();
    if (!chosen) return;
    std::string name = *chosen;
    // A name whose file part has no dot gets ".asp", so "result" becomes "result.asp", while
    // "result.txt" is kept as it is.
    if (runtime::fileNameOfPath(name).find('.') == std::string::npos) name += ".asp";
    setText(Edit3, name);
}

void TForm1::CheckBox2Click() { S.ParallaxOn = CheckBox2->isChecked() ? 1 : 0; }

void TForm1::CheckBox3Click() {
    S.OrbEventsOn = CheckBox3->isChecked() ? 1 : 0;
    ScrollBar3->setEnabled(S.OrbEventsOn == 1);
    Edit6->setEnabled(S.OrbEventsOn == 1);
}

void TForm1::ScrollBar3Change() {
    // Bar positions 1..30 become orbs 0.1..3.0; a position of 7 gives 0.7, shown as "0.70".
    S.OrbLimit = ScrollBar3->value() / 10.0;
    setText(Edit6, runtime::FormatFloat("0.00", S.OrbLimit));
}

// With no item selected, −1 cast to the unsigned byte stores 255.
void TForm1::RadioGroup7Click() { S.NodeKind = static_cast<std::uint8_t>(RadioGroup7->ItemIndex()); }

void TForm1::RadioGroup3Click() { S.HarmonicKind = RadioGroup3->ItemIndex(); }

void TForm1::ScrollBar1Change() {
    S.HarmonicNumber = ScrollBar1->value();
    setText(Edit5, std::to_string(ScrollBar1->value()));
}

// Entry 0 gives −1, the "none" value; entry n gives n − 1.
void TForm1::ComboBox2Change() { S.DivHarmonicPoint = ComboBox2->currentIndex() - 1; }

void TForm1::ComboBox3Change() {
    S.UserPointSign = ComboBox3->currentIndex();
    // Entry 0 has no sign, so the degree controls stay usable only for the twelve sign entries.
    const bool on = S.UserPointSign != 0;
    ScrollBar2->setEnabled(on);
    Edit4->setEnabled(on);
}

void TForm1::ScrollBar2Change() {
    S.UserPointDegree = ScrollBar2->value();
    setText(Edit4, std::to_string(ScrollBar2->value()));
}

void TForm1::RadioGroup1Click() {
    const int item = RadioGroup1->ItemIndex();
    const bool fixed = item == 4;
    // The fixed item 4 does not overwrite EquinoxMode here, so S keeps the last computed mode
    // until a save or start stores the item index itself.
    if (!fixed && item >= 0) S.EquinoxMode = static_cast<std::uint8_t>(item);
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText1, ScrollBar4, ScrollBar5, ScrollBar6, Button35})
        w->setEnabled(fixed);
    // Choosing the fixed item refreshes the date text and FixedEquinoxET at once from the bars.
    if (fixed) ScrollBar4Change();
}

EphmerisTime TForm1::fixedEquinoxFromBars() const {
    return fixedEquinoxMoment(ScrollBar4->value(), ScrollBar5->value(), ScrollBar6->value(), S.ZoneDays);
}

void TForm1::ScrollBar4Change() {
    const int year = fixedEquinoxYear(ScrollBar4->value(), ScrollBar5->value());
    const int month = ScrollBar6->value();
    // DateParts is shared with the natal path; after any bar change it holds the first day of the
    // fixed month instead of the birth parts.
    S.DateParts = {static_cast<double>(year), static_cast<double>(month), 1, 0, 0, 0};
    S.FixedEquinoxET = fixedEquinoxFromBars();
    setText(StaticText1, std::to_string(year) + own(105) + std::to_string(month) + own(106) + "1" + own(107));
}

void TForm1::Button35Click() {
    // The blockers stop each setValue from firing the bar handler, so the date is rebuilt once
    // after all three values are in place.
    const QSignalBlocker b4(ScrollBar4), b5(ScrollBar5), b6(ScrollBar6);
    ScrollBar4->setValue(2);
    ScrollBar5->setValue(28);
    ScrollBar6->setValue(1);
    ScrollBar4Change();
}

// ---------------------------------------------------------------------------
// Settings file

void TForm1::controlsToSettings() {
    // Stores the controls whose values need no further derivation; both Button39Click and the
    // start command rely on the same fields.
    S.FileOutputOn = CheckBox1->isChecked() ? 1 : 0;
    S.OrbLimit = runtime::StrToFloat(textOf(Edit6));
    S.ProgMethod = ComboBox1->currentIndex();
    S.EquinoxMode = static_cast<std::uint8_t>(RadioGroup1->ItemIndex());
    S.NodeKind = static_cast<std::uint8_t>(RadioGroup7->ItemIndex());
    S.ParallaxOn = CheckBox2->isChecked() ? 1 : 0;
}

void TForm1::Button39Click() {
    // Every conversion first: a field that is no number ends the command
    // before anything is written.
    const double orb = runtime::StrToFloat(textOf(Edit6));
    const double degree = runtime::StrToFloat(textOf(Edit4));
    const double harmonic = runtime::StrToFloat(textOf(Edit5));
    controlsToSettings();
    // The value converted before any change replaces the one controlsToSettings read, so both come
    // from the same text.
    S.OrbLimit = orb;
    S.OutputFileName = textOf(Edit3);
    S.FixedEquinoxET = fixedEquinoxFromBars();
    // The same year and month the bar handler would give, with day 1 and zero time.
    S.DateParts = {static_cast<double>(fixedEquinoxYear(ScrollBar4->value(), ScrollBar5->value())),
                   static_cast<double>(ScrollBar6->value()),
                   1,
                   0,
                   0,
                   0};
    S.UserPointSign = ComboBox3->currentIndex();
    S.UserPointDegree = degree;
    S.HarmonicNumber = harmonic;
    S.HarmonicKind = RadioGroup3->ItemIndex();
    S.DivHarmonicPoint = ComboBox2->currentIndex() - 1;
    // A damaged file, read before or damaged since, is kept as .bak first,
    // or left as it is (said at every save).
    const std::string full = runtime::fullFilePath(settingsFilePath());
    std::string said;
    const bool ready = settingsKeeper_.readyToWrite(
        full,
        [](const std::string& path) {
            // A throwaway record receives the check read, so S is never touched while the file on
            // disk is examined.
            const auto unused = std::make_unique<TimeAspectSettings>();
            SettingsFileFields fields;
            return readSettingsFile(path, *unused, fields);
        },
        said);
    // When the file cannot be kept aside, nothing is written and the user is told why.
    if (!ready) {
        platform::ShowMessage(runtime::noBackupMessage(full));
        return;
    }
    if (!said.empty()) platform::ShowMessage(said);
    try {
        // The period and file-name texts are written from the boxes alongside S.
        writeSettingsFile(settingsFilePath(), S, {textOf(Edit1), textOf(Edit2), textOf(Edit3)});
    } catch (const runtime::EInOutError&) {
        // The previous file stays whole.
        platform::ShowMessage(own(ownSaveFailed));
    }
}

void TForm1::Button36Click() {
    // Reloads from disk and then pushes the result into every control, discarding unsaved edits.
    TimeAspectSettingsLoad();
    CaptionsAndSettingsApply();
}

void TForm1::Button4Click() {
    TimeAspectSettingsLoad();
    // After reloading, the divided harmonic, harmonic number, user point and equinox item are
    // forced back to their plain values before the controls are refreshed.
    S.DivHarmonicPoint = -1;
    S.HarmonicNumber = 1;
    setText(Edit5, "1");
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    ScrollBar2->setEnabled(false);
    Edit4->setEnabled(false);
    // Item 2 is selected and its handler called by hand, so EquinoxMode and the fixed-date
    // controls match it.
    RadioGroup1->SetItemIndex(2);
    RadioGroup1Click();
    CaptionsAndSettingsApply();
}

// ---------------------------------------------------------------------------
// Other commands

void TForm1::Button2Click() { Close(); }

void TForm1::Button42Click() {
    // The dialog may change the language and folders, so the folder is reset and the captions are
    // re-read afterwards.
    dialogs::KEB32tavocommB1::BasicTAVOSettei(S.BaseSettei);
    programFolderCurrentAgain();
    astro::TAVOsettei(S.BaseSettei);
    CaptionsAndSettingsApply();
}

void TForm1::StaticText14Click() {
    // Joins version captions with line breaks into a single message box.
    platform::ShowMessage(own(102) + astro::TAVOvarsion(S.BaseSettei) + "\r\r" + own(103) + "ver.12.01" + "\n\r\n\r" +
                          own(104));
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
    // Only over the window's own surface, not over one of its controls.
    const Qt::KeyboardModifiers mods = event->modifiers();
    // childAt returns null only over the form's own surface. The handler runs guarded, and the
    // base class still receives the event.
    if (!childAt(event->position().toPoint())) platform::guarded([&] { FormMouseUp(mods); });
    Form::mouseReleaseEvent(event);
}

void TForm1::FormMouseUp(Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Acts only when Shift, Ctrl and Alt are all held; any two alone do nothing.
    if ((modifiers & all) != all) return;
    // Steps the precision mode through 0..7 and back to 0; only the minutes and seconds modes have
    // their own label texts.
    S.PrecisionMode = static_cast<std::uint8_t>((S.PrecisionMode + 1) % 8);
    setText(Label4, S.PrecisionMode == precisionMinutes   ? kPrecisionTexts[1]
                    : S.PrecisionMode == precisionSeconds ? kPrecisionTexts[2]
                                                          : kPrecisionTexts[0]);
    if (S.PrecisionMode == precisionMinutes) {
        std::string code;
        const bool confirmed = platform::InputQuery("パスワード入力", "Pass", code);
        const std::string access = precisionAccessCode(S.BaseSettei.SYSTEMDAT);
        // Entering the minutes mode needs a code matching the option file. Cancelling, having no
        // code on file or typing a different one drops the mode back to 0.
        if (!confirmed || access.empty() || code != access) S.PrecisionMode = 0;
    }
}

// ---------------------------------------------------------------------------
// Calculation start

void TForm1::Button1Click() {
    // The grid rows of the converse pairings.
    auto& a = S.AspectSelect;
    // Rows 0..4 are the five edited rows; their selections are copied to the rows 5..13 that the
    // calculation reads for the related pairings. Row 2 fills 7 and 11, row 3 fills 8, 9 and 12,
    // and row 4 fills 10 and 13.
    a[5] = a[0];
    a[6] = a[1];
    a[7] = a[2];
    a[11] = a[2];
    a[8] = a[3];
    a[9] = a[3];
    a[12] = a[3];
    a[10] = a[4];
    a[13] = a[4];
    S.FileOutputOn = CheckBox1->isChecked() ? 1 : 0;
    S.OrbLimit = runtime::StrToFloat(textOf(Edit6));
    S.OutputFileName = completeOutputFileName(textOf(Edit3), S.BaseSettei.OUTPUTDAT);
    S.ProgMethod = ComboBox1->currentIndex();
    S.EquinoxMode = static_cast<std::uint8_t>(RadioGroup1->ItemIndex());
    S.NodeKind = static_cast<std::uint8_t>(RadioGroup7->ItemIndex());
    S.ParallaxOn = CheckBox2->isChecked() ? 1 : 0;
    // Item 4 takes the equinox from the bars; any other item uses today at midnight in the zone
    // offset.
    if (S.EquinoxMode == 4) {
        S.FixedEquinoxET = fixedEquinoxFromBars();
    } else {
        const platform::LocalDateTime n = platform::Now();
        S.FixedEquinoxET = astro::YYMMDDHHMSSCtoEphmerisTime(n.year, n.month, n.day, 0, 0, 0, S.ZoneDays, 0);
    }
    S.UserPointSign = ComboBox3->currentIndex();
    S.UserPointDegree = runtime::StrToFloat(textOf(Edit4));
    S.HarmonicNumber = runtime::StrToFloat(textOf(Edit5));
    S.HarmonicKind = RadioGroup3->ItemIndex();
    // With an empty list the divided harmonic is −1; otherwise entry 0 maps to −1 as elsewhere.
    S.DivHarmonicPoint = ComboBox2->count() > 0 ? ComboBox2->currentIndex() - 1 : -1;
    S.PeriodStartText = textOf(Edit1);
    S.PeriodEndText = textOf(Edit2);
    // A period that is no number is reported here, with this window and
    // its entries kept, before any result window opens.
    runtime::StrToFloat(S.PeriodStartText);
    runtime::StrToFloat(S.PeriodEndText);

    // The result window shares S and, through the callback, shows this window again when it
    // finishes; this window stays hidden meanwhile.
    auto* form = new TForm3(S, [this] { show(); });
    Form3 = form;
    setText(form->Button1, common(1));
    setText(form->Button2, common(2));
    hide();
    form->Show();
    // Listing runs after Show, so the results fill a window that is already visible.
    form->Listing();
}

// ---------------------------------------------------------------------------
// The program

int RunTimingTableProgram() {
    // The title is set before the form is created, so the window and dialogs use it.
    platform::setApplicationTitle(kApplicationTitle);
    auto form = std::make_unique<TForm1>();
    // Blocks until the main window closes; the form is destroyed when the function returns, and
    // the result is always 0.
    form->ShowModal();
    return 0;
}

}  // namespace timeasp
