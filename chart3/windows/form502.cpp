#include "form502.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>

#include "chart3/analysis/typednumbers.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/wrappers.h"
#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/shortcut.h"
#include "runtime/glyphtext.h"
#include "runtime/numbers.h"

namespace chart3 {

namespace {

constexpr int kOwnWindow = 266;
constexpr int kOwnInterval = 267;
constexpr int kOwnRedraw = 268;
constexpr int kOwnDeclination = 269;
constexpr int kOwnCopy = 270;
constexpr int kCommonClose = 1;
constexpr int kControlsHeight = 48;
// The smallest client: the controls' rows whole (閉じる ends at 398) and a
// table of 25 rows of 8 pixels below them.
constexpr int kLeastWidth = 402;
constexpr int kLeastHeight = kControlsHeight + 25 * 8;
constexpr int kPointGlyphs = 24;
constexpr int kVkF1 = 112;
const platform::PageKeyScale kPageKeys{1.4142, 0.7071, 340, false};

std::string own(int entry) { return Form001().OwnCaptions()[entry]; }
std::string common(int entry) { return Form001().CommonCaptions()[entry]; }

// A caption from the file, or the window's own text where the file has none.
QString captionOr(const std::string& caption, const char* fallback) {
    return platform::qs(caption.empty() ? std::string(fallback) : caption);
}

// A box's number for the table: what it holds when the box can use it;
// otherwise `kept` (the box shows it again) and the refusal in `refused`.
double boxNumber(QLineEdit* edit, TypedKind kind, const std::string& field, double kept, const std::string& keptText,
                 std::string& refused) {
    const TypedNumber n = ReadTypedNumber(kind, field, platform::ss(edit->text()));
    if (n.value) return *n.value;
    if (refused.empty()) {
        edit->setFocus();
        edit->selectAll();
    }
    refused += (refused.empty() ? "" : "\n") + n.message;
    edit->setText(platform::qs(keptText));
    return kept;
}

}  // namespace

TForm502::TForm502() : AnalysisWindow("Form502") {
    SetCaption("天文暦");
    SetPageKeys(kPageKeys);
    SetImageFillsClient(QMargins(0, kControlsHeight, 0, 0));
    const QFont font = platform::uiFont("ＭＳ Ｐゴシック", -12);
    const auto place = [&](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(x, y, width, height);
        w->setFont(font);
    };
    Edit1 = platform::make<QLineEdit>(this, "Edit1");
    place(Edit1, 4, 2, 72, 21);
    Edit2 = platform::make<QLineEdit>(this, "Edit2");
    place(Edit2, 80, 2, 56, 21);
    Label2 = platform::make<QLabel>(this, "Label2", platform::qs("間隔"));
    place(Label2, 144, 2, 30, 21);
    Edit3 = platform::make<QLineEdit>(this, "Edit3");
    place(Edit3, 176, 2, 40, 21);
    Edit4 = platform::make<QLineEdit>(this, "Edit4");
    place(Edit4, 220, 2, 56, 21);
    CheckBox1 = platform::make<QCheckBox>(this, "CheckBox1", platform::qs("２データ"));
    place(CheckBox1, 282, 2, 74, 21);
    for (std::size_t i = 0; i < ComboBoxes.size(); ++i) {
        const std::string name = "ComboBox" + std::to_string(i + 1);
        QComboBox* box = platform::make<QComboBox>(this, name.c_str());
        place(box, 4 + 46 * static_cast<int>(i), 25, 44, 21);
        box->setFont(platform::uiFont(kChartFace, -13));
        for (int p = 0; p < kPointGlyphs; ++p) box->addItem(platform::qs(PointGlyphText[static_cast<std::size_t>(p)]));
        if (i > 0) box->addItem(platform::qs("無"));
        box->setCurrentIndex(-1);
        ComboBoxes[i] = box;
        on(box, &QComboBox::activated, [this, i] { comboChange(i); });
    }
    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("再表示"));
    place(Button1, 282, 24, 56, 23);
    Button2 = platform::make<platform::Button>(this, "Button2", platform::qs("閉じる"));
    place(Button2, 342, 24, 56, 23);
    PopupMenu1 = platform::make<QMenu>(this, "PopupMenu1");
    N1 = new platform::MenuItem("N1", "クリップボードにコピー", PopupMenu1);
    N1->OnClick = [this] { N1Click(); };
    on(Button1, &QPushButton::clicked, [this] { TENMONREKIview(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(CheckBox1, &QCheckBox::clicked, [this] {
        if (ComboBoxes[0]->currentIndex() >= 0) TENMONREKIview();
    });
    Image1->OnMouseUp = [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        if (button == Qt::RightButton) PopupMenu1->exec(Image1->mapToGlobal(QPoint(x, y)));
    };
    setMinimumSize(kLeastWidth, kLeastHeight);
    SetClientSize(560, 440);
}

void TForm502::Form502SetCaption() {
    SetCaption(captionOr(own(kOwnWindow), "天文暦").toStdString());
    Button1->setText(captionOr(own(kOwnRedraw), "再表示"));
    Button2->setText(captionOr(common(kCommonClose), "閉じる"));
    CheckBox1->setText(captionOr(own(kOwnDeclination), "２データ"));
    Label2->setText(captionOr(own(kOwnInterval), "間隔"));
    N1->SetCaption(platform::ss(captionOr(own(kOwnCopy), "クリップボードにコピー")));
}

EphemerisForm TForm502::form() const {
    EphemerisForm f;
    f.digits = WorkingSettingSet.NumberStyle;
    f.system = CoordSystem;
    f.capFlag = WorkingSettingSet.PrecisionFlag;
    f.topocentric = TopocentricFlag == 1;
    f.declination = CheckBox1->isChecked();
    return f;
}

std::vector<std::int32_t> TForm502::chosen() const {
    return EphemerisChosenPoints({EphemerisPointChoice.begin(), EphemerisPointChoice.end()});
}

EphemerisPointReader TForm502::reader() const {
    return EphemerisTableReader(PlaceLongitude, PlaceLatitude, CoordSystem);
}

void TForm502::TENMONREKIview() {
    if (viewing_) return;
    viewing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{viewing_};

    // Typed values the table cannot use change nothing: the boxes show the
    // values in use again and one message names them.
    std::string refused;
    const std::string interval = platform::ss(Label2->text());
    startDate_ = boxNumber(Edit1, TypedKind::Date, "開始日", startDate_, runtime::FormatFloat("00000000", startDate_),
                           refused);
    startTime_ = boxNumber(Edit2, TypedKind::Time, "開始時刻", startTime_, runtime::FormatFloat("000000", startTime_),
                           refused);
    const double days = boxNumber(Edit3, TypedKind::IntervalDays, interval + "の日数", EphemerisIntervalDays,
                                  runtime::FloatToStr(EphemerisIntervalDays), refused);
    const double time = boxNumber(Edit4, TypedKind::IntervalTime, interval + "の時分秒", EphemerisIntervalTime,
                                  runtime::FormatFloat("000000", EphemerisIntervalTime), refused);
    if (EphemerisIntervalSeconds(days, time) == 0) {
        refused += (refused.empty() ? "" : "\n") + ("「" + interval + "」が 0 です。日数か時分秒に 0 でない値を入れてください。");
        Edit3->setText(platform::qs(runtime::FloatToStr(EphemerisIntervalDays)));
        Edit4->setText(platform::qs(runtime::FormatFloat("000000", EphemerisIntervalTime)));
    } else {
        EphemerisIntervalDays = days;
        EphemerisIntervalTime = time;
    }
    if (!refused.empty()) platform::ShowMessage(refused);
    for (std::size_t i = 0; i < ComboBoxes.size(); ++i) {
        const int index = ComboBoxes[i]->currentIndex();
        EphemerisPointChoice[i] = index >= 0 && index < kPointGlyphs ? index : -1;
    }
    const std::vector<std::int32_t> points = chosen();
    rows_.clear();

    unit_ = std::trunc(std::max(0, height() - kControlsHeight) / 25);
    const int wanted = EphemerisWindowWidth(static_cast<int>(points.size()), unit_, CheckBox1->isChecked());
    if (wanted > 0 && std::max(wanted, kLeastWidth) != width()) resize(std::max(wanted, kLeastWidth), height());

    MainWindowIface& main = Form001();
    const double zone = main.BaseSettei().ddu;
    step_ = EphemerisIntervalSeconds(EphemerisIntervalDays, EphemerisIntervalTime);
    start_ = astro::DYDTtoEphmerisTime(startDate_, startTime_, zone, main.CalendarFlag());
    points_ = points;
    rows_ = EphemerisTableRead(reader(), points, start_, step_, kEphemerisScreenRows);
    drawnSize_ = size();
    RedrawPicture();
}

void TForm502::DrawPicture(DrawTarget& target) {
    const QSize size = Image1->Picture().size();
    const ChartColorSet& c = WorkingSettingSet.ChartColors;
    const EphemerisColours colours{c.BackColor, c.LineColor, c.SignColor, c.ValueColor};
    MainWindowIface& main = Form001();
    EphemerisTableDraw(target, size.width(), size.height(), std::max(1.0, unit_), rows_, points_, form(), colours,
                       main.BaseSettei().ddu, main.CalendarFlag());
}

void TForm502::comboChange(std::size_t box) {
    QComboBox* combo = ComboBoxes[box];
    if (box > 0 && combo->currentIndex() == kPointGlyphs) combo->setCurrentIndex(-1);
    if (ComboBoxes[0]->currentIndex() >= 0) TENMONREKIview();
}

void TForm502::N1Click() {
    MainWindowIface& main = Form001();
    const std::vector<EphemerisRow> rows = EphemerisTableRead(reader(), points_, start_, step_, kEphemerisTextRows);
    // Other programs lack the glyph font: the text takes the standard symbols.
    platform::clipboardSetText(runtime::withStandardGlyphs(
        EphemerisTableText(rows, points_, form(), main.BaseSettei().ddu, main.CalendarFlag())));
}

void TForm502::Button2Click() { Close(); }

void TForm502::AnalysisKeyUp(QKeyEvent& event) {
    const int key = platform::virtualKey(event);
    if (key < kVkF1 || key > kVkF1 + 2) return;
    static const char* const kCommands[3] = {"N101", "N102", "N103"};
    if (platform::MenuItem* item = Form001().MenuItemNamed(kCommands[key - kVkF1])) item->Click();
    TENMONREKIview();
}

void TForm502::resizeEvent(QResizeEvent* event) {
    // The size of the last drawing (the opener's, shown): the rows stand.
    if (size() == drawnSize_ || viewing_) {
        AnalysisWindow::resizeEvent(event);
        return;
    }
    platform::Form::resizeEvent(event);
    TENMONREKIview();
}

}  // namespace chart3
