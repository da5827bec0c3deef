#include "form503.h"

#include <QKeyEvent>
#include <QMenu>

#include "chart3/render/chartstate.h"
#include "chart3/render/primitives.h"
#include "chart3/render/wrappers.h"
#include "chart3/settings/mainwindow_iface.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/image.h"
#include "platform/keyforms.h"
#include "platform/menu.h"
#include "platform/shortcut.h"
#include "platform/windowkeys.h"
#include "shared/astro/timescales.h"

namespace chart3 {

namespace {

constexpr int kCommonClose = 1;
constexpr int kMinimumWidth = 630;
constexpr int kMinimumHeight = 480;
// 拡大 and 縮小 (and Page Up and Down): by the cube root of 2 and its inverse,
// reducing only above 300 pixels, centred on the screen afterwards.
constexpr platform::PageKeyScale kScale{1.25992105, 0.793700526, 300, true};
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;

std::string own(int entry) { return Form001().OwnCaptions()[entry]; }
std::string common(int entry) { return Form001().CommonCaptions()[entry]; }

std::int32_t currentTabIndex() { return CurrentTab >= 0 ? CurrentTab : 0; }

// Ends the print switch and redraws the screen, however printing ends.
struct PrintingSwitch {
    TForm503& form;
    ~PrintingSwitch() {
        Printing = false;
        form.MoveWrite();
    }
};

}  // namespace

TForm503::TForm503() : AnalysisWindow("Form503") {
    SetCaption("感受点移動");
    N1 = AddMenuCommand("N1", "年月日入力", [this] { N1Click(); });
    N2 = AddMenuCommand("N2", "時分秒入力", [this] { N2Click(); });
    N3 = AddMenuCommand("N3", "間隔", {});
    auto* intervals = new QMenu(this);
    intervals->setObjectName("N3Menu");
    N3->setMenu(intervals);
    for (std::size_t k = 0; k < kMotionIntervalItems.size(); ++k) {
        const MotionIntervalItem& item = kMotionIntervalItems[k];
        IntervalItems[k] = new platform::MenuItem(item.name, item.caption, intervals);
        IntervalItems[k]->setParent(this);
        IntervalItems[k]->OnClick = [this, k] { IntervalClick(static_cast<std::int32_t>(k)); };
    }
    N5 = AddMenuCommand("N5", "座相線", [this] { N5Click(); });
    N5->SetShortCut(platform::TextToShortCut("Ctrl+A"));
    N6 = AddMenuCommand("N6", "印刷", [this] { N6Click(); });
    N7 = AddMenuCommand("N7", "拡大", [this] { N7Click(); });
    N8 = AddMenuCommand("N8", "縮小", [this] { N8Click(); });
    N9 = AddMenuCommand("N9", "進行", [this] { N9Click(); });
    N4 = AddMenuCommand("N4", "閉じる", [this] { N4Click(); });
    SetPageKeys(kScale);
    setMinimumSize(kMinimumWidth, kMinimumHeight + MenuBarHeight());
    SetAreaSize(756, 560);
    FormCreate();
}

void TForm503::FormCreate() {
    N1->SetCaption(own(kMotionCaptionDate));
    N2->SetCaption(own(kMotionCaptionTime));
    N3->SetCaption(own(kMotionCaptionInterval));
    N4->SetCaption(common(kCommonClose));
    N5->SetCaption(own(kMotionCaptionAspects));
    N6->SetCaption(own(kMotionCaptionPrint));
    N7->SetCaption(own(kMotionCaptionEnlarge));
    N8->SetCaption(own(kMotionCaptionReduce));
    N9->SetCaption(common(kMotionCaptionProgressed));
}

void TForm503::MotionDataPrepare() {
    if (chart3::MotionDataPrepare(currentTabIndex()) > 0)
        platform::ShowMessage(own(kCaptionPointReadFailed));
}

void TForm503::IntervalMenuCheck(std::int32_t n) {
    for (std::size_t k = 0; k < IntervalItems.size(); ++k) IntervalItems[k]->SetChecked(static_cast<std::int32_t>(k) == n);
}

void TForm503::MoveWrite() {
    const bool progressed = MotionProgressed == 1;
    SetCaption(common(progressed ? kMotionCaptionProgressed : kMotionCaptionTransit) + own(kMotionCaptionTitle));
    N9->SetCaption(common(progressed ? kMotionCaptionTransit : kMotionCaptionProgressed));
    RedrawPicture();
}

void TForm503::DrawPicture(DrawTarget& target) {
    const QSize size = Image1->Picture().size();
    geometry_ = chart3::MoveWrite(target, size.width(), size.height());
}

void TForm503::IntervalClick(std::int32_t n) {
    const MotionIntervalItem& item = kMotionIntervalItems[static_cast<std::size_t>(n)];
    MotionIntervalCaption = IntervalItems[static_cast<std::size_t>(n)]->Caption();
    MotionInterval = item.seconds;
    MotionDataPrepare();
    IntervalMenuCheck(n);
    MoveWrite();
}

void TForm503::startAt(double date, double time) {
    MotionStart = astro::DYDTtoEphmerisTime(date, time, Form001().BaseSettei().ddu, Form001().CalendarFlag());
}

std::optional<double> TForm503::typedStart(TypedKind kind, const std::string& caption, const char* design,
                                           const std::string& prompt, const std::string& shown) {
    const std::string answer = platform::InputBox(caption, prompt, shown);
    const TypedNumber typed = ReadTypedNumber(kind, caption.empty() ? design : caption, answer);
    // A date or time the diagram cannot use changes nothing.
    if (!typed.value) platform::ShowMessage(typed.message);
    return typed.value;
}

void TForm503::N1Click() {
    const double time = SafeStrToFloat(MotionTimeText(MotionStart));
    const std::optional<double> date = typedStart(TypedKind::Date, own(kMotionCaptionDate), "年月日入力",
                                                  own(kMotionCaptionDatePrompt), MotionDateText(MotionStart));
    if (!date) return;
    startAt(*date, time);
    MotionDataPrepare();
    MoveWrite();
}

void TForm503::N2Click() {
    const double date = SafeStrToFloat(MotionDateText(MotionStart));
    const std::optional<double> time = typedStart(TypedKind::Time, own(kMotionCaptionTime), "時分秒入力",
                                                  own(kMotionCaptionTimePrompt), MotionTimeText(MotionStart));
    if (!time) return;
    startAt(date, *time);
    MotionDataPrepare();
    MoveWrite();
}

void TForm503::N4Click() { SetModalResult(platform::mrOk); }

void TForm503::N5Click() {
    MotionAspectLines = (MotionAspectLines + 1) % 2;
    MoveWrite();
}

void TForm503::N6Click() {
    platform::Printer printer;
    PrintingSwitch done{*this};
    if (!platform::PrintDialogExecute(printer)) return;
    PrinterDotsPerMm = PrinterDotsPerMmOf(printer);
    Printing = true;
    printer.BeginDoc();
    {
        PrinterDrawing drawing(printer);
        MoveWrite();
    }
    printer.EndDoc();
}

void TForm503::N7Click() {
    platform::pageKeyResize(*this, kPageUp, kScale);
    MoveWrite();
}

void TForm503::N8Click() {
    platform::pageKeyResize(*this, kPageDown, kScale);
    MoveWrite();
}

void TForm503::N9Click() {
    MotionProgressed = MotionProgressed == 1 ? 0 : 1;
    MotionDataPrepare();
    MoveWrite();
}

void TForm503::AnalysisKeyUp(QKeyEvent& event) {
    if (event.key() == Qt::Key_Left) {
        MotionLine = (MotionLine + 10) % kMotionCircles;
    } else if (event.key() == Qt::Key_Right) {
        MotionLine = (MotionLine + 1) % kMotionCircles;
    } else {
        return;
    }
    MoveWrite();
}

void TForm503::FormKeyPress(QKeyEvent& event) {
    const std::optional<char> key = platform::keyOfTypedText(platform::ss(event.text()));
    if (!key) return;
    const std::optional<std::int64_t> step = MotionStepSeconds(*key);
    if (!step) return;
    MotionStart += *step;
    MotionDataPrepare();
    MoveWrite();
}

}  // namespace chart3
