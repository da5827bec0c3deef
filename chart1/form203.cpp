#include "form203.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <algorithm>
#include <memory>
#include <optional>

#include "chart1/calc.h"
#include "chart1/form1.h"
#include "chart1/state.h"
#include "chart3/render/timinglines.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/listbox.h"
#include "platform/windowkeys.h"
#include "runtime/exceptions.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/astro/timescales.h"

namespace KEB32horon001 {

namespace {

constexpr int kCommonCancel = 2;
constexpr int kCommonOk = 4;

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

constexpr const char* kTimingTableFilter = "時期表 Data (*.asp)|*.asp";

}  // namespace

void TimingLineToChart(std::string_view line, double tableZone, double zone, dialogs::NatalDataRecord& chart) {
    const chart3::TimingLine event = chart3::ReadTimingLine(line);
    chart.Dnam = event.text;
    const double day = astro::DYDTtoJuliandays(event.date, event.time, tableZone, 0);
    double y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    astro::JuliandaystoDYDT(day, zone, 0, y, mo, d, h, mi, s, chart.Dymd, chart.Dhms);
}

TForm203::TForm203(std::function<void()> preview) : Form("Form203"), preview_(std::move(preview)) {
    SetCaption("時期表読込");
    SetClientSize(600, 150);
    setMinimumSize(kPickerMinWidth, kPickerMinHeight);
    SetKeyPreview(true);

    ListBox1 = platform::make<platform::ListBox>(this, "ListBox1");
    ListBox1->Font.Name = "ＭＳ ゴシック";
    ListBox1->Font.Height = -12;
    ListBox1->SetItemHeight(12);
    Button3 = platform::make<platform::Button>(this, "Button3", platform::qs("決　　定"));
    Button2 = platform::make<platform::Button>(this, "Button2", platform::qs("読込表示"));
    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("キャンセル"));
    Button4 = platform::make<platform::Button>(this, "Button4", platform::qs("拡大"));
    Button5 = platform::make<platform::Button>(this, "Button5", platform::qs("縮小"));
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
}

void TForm203::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // The buttons keep to the right edge; the list takes the rest.
    const int left = width() - kButtonWidth - 4;
    ListBox1->setGeometry(0, 0, std::max(0, left - 4), height());
    platform::Button* column[] = {Button3, Button2, Button1, Button4, Button5};
    for (int i = 0; i < 5; ++i) column[i]->setGeometry(left, 4 + i * (kButtonHeight + 3), kButtonWidth, kButtonHeight);
}

void TForm203::Form203SetCaption() {
    PickedLine = -1;
    Button1->setText(platform::qs(commonCaption(kCommonCancel)));
    Button3->setText(platform::qs(commonCaption(kCommonOk)));
}

void TForm203::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    ListBox1->Clear();
    for (const std::string& line : lines_) ListBox1->Add(runtime::sjisToUtf8(line));
    ListBox1->SetScrollWidth(ListBox1->ItemsWidth());
}

void TForm203::Button1Click() {
    PickedLine = -1;
    Close();
}

void TForm203::Button3Click() {
    PickedLine = ListBox1->ItemIndex();
    Close();
}

void TForm203::Button2Click() {
    const int index = ListBox1->ItemIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= lines_.size()) return;
    const double tableZone = chart3::TimingTableZone(lines_.front(), chart3::ZoneMinutes::TowardZero);
    TimingLineToChart(lines_[static_cast<std::size_t>(index)], tableZone, BaseSettei.ddu, HoroData);
    HoroCalc();
    if (preview_) preview_();
}

void TForm203::Button4Click() {
    platform::stepListFont(*this, *ListBox1, true, QSize(kPickerMinWidth, kPickerMinHeight), true);
}

void TForm203::Button5Click() {
    platform::stepListFont(*this, *ListBox1, false, QSize(kPickerMinWidth, kPickerMinHeight), true);
}

void TForm203::FormKeyUp(QKeyEvent& event) {
    platform::listWindowKeyUp(*this, event, [this] { Button4Click(); }, [this] { Button5Click(); });
}

// --- The command 時期表読込 --------------------------------------------------------------------

void TForm1::N22Click() {
    // 1. What a preview or a failed read undoes.
    const double keptDate = HoroData.Dymd, keptTime = HoroData.Dhms;
    const std::string keptName = HoroData.Dnam;
    const auto restore = [&] {
        HoroData.Dymd = keptDate;
        HoroData.Dhms = keptTime;
        HoroData.Dnam = keptName;
    };
    // 2.
    auto picker = std::make_unique<TForm203>([this] { ChartWrite(); });
    picker->Form203SetCaption();
    // 3.
    platform::FileRequest request;
    request.initialDir = BaseSettei.OUTPUTDAT;
    request.filter = kTimingTableFilter;
    request.mustExist = true;
    const std::optional<std::string> path = platform::dialogs().file(request);
    if (!path) {
        platform::setCurrentFolder(platform::programFolder());
        return;
    }
    try {
        // 4, 5.
        picker->SetLines(runtime::readSjisLines(*path));
        Form203 = picker.get();
        picker->ShowModal();
        Form203 = nullptr;
        picker.reset();
        if (PickedLine < 1) {
            // 6. Cancelled, closed, or the title line chosen.
            restore();
        } else {
            // 7. The file again, for its zone and the chosen line.
            const std::vector<std::string> lines = runtime::readSjisLines(*path);
            const std::string title = lines.empty() ? std::string() : lines.front();
            const std::string chosen =
                static_cast<std::size_t>(PickedLine) < lines.size() ? lines[static_cast<std::size_t>(PickedLine)] : "";
            TimingLineToChart(chosen, chart3::TimingTableZone(title, chart3::ZoneMinutes::Floor), BaseSettei.ddu,
                              HoroData);
        }
    } catch (const runtime::EInOutError& error) {
        // A file that is gone or unreadable: the chart as before the command.
        Form203 = nullptr;
        restore();
        platform::ShowException(error);
    }
    // 8.
    platform::setCurrentFolder(platform::programFolder());
    HoroCalc();
    ChartWrite();
}

}  // namespace KEB32horon001
