/*
 * Builds the hint window around HintView. The constructor takes the title from the main window's
 * own captions. SizeToText sets the opening client size from the text's height at the chart's
 * unit, and FormPosition, run again by showEvent once the frame is known, keeps the window on the
 * screen. DrawPicture keeps the pitch HintView chose, which PictureReadable then checks.
 */
#include "form999.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "chart3/analysis/hintview.h"
#include "chart3/settings/mainwindow_iface.h"
#include "platform/image.h"
#include "platform/windowkeys.h"

namespace chart3 {

namespace {

// Entry of the main window's own captions used as the title; an empty entry falls back to ヒント.
constexpr std::size_t kHintCaption = 477;

// Page Up: width and height times the square root of 3; Page Down its inverse.
constexpr platform::PageKeyScale kHintPageKeys{1.7320508, 0.57735027, 0, false};

// The opening width: 39 units and 4 pixels; 2 pixels below the last row;
// at most nine tenths of the screen's height.
constexpr double kWidthUnits = 39.0;
constexpr int kSideMargin = 4;
constexpr int kBottomMargin = 2;
constexpr int kScreenShare = 90;

}  // namespace

TForm999::TForm999(std::int32_t kind, std::int32_t target) : AnalysisWindow("Form999"), kind_(kind), target_(target) {
    const std::string& caption = Form001().OwnCaptions()[kHintCaption];
    SetCaption(caption.empty() ? "ヒント" : caption);
    // Not centred on show, so the position the opener gives stays until FormPosition moves it onto
    // the screen.
    SetCentredOnShow(false);
    SetPageKeys(kHintPageKeys);
    SetImageFillsClient({});
}

HintRequest TForm999::request() const {
    const astro::UtavoBaseSettei& settings = Form001().BaseSettei();
    return {kind_, target_, settings.SYSTEMDAT, settings.LANGUAGES};
}

// At unit 16 the width is 39*16+4 = 628; the height is HintHeightAt for that width plus 2, cut to
// 90 percent of the available height, and never below one unit.
void TForm999::SizeToText(double unit) {
    const int width = static_cast<int>(kWidthUnits * unit) + kSideMargin;
    int height = HintHeightAt(HintContentOf(request()), width, unit) + kBottomMargin;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) height = std::min(height, screen->availableGeometry().height() * kScreenShare / 100);
    SetClientSize(width, std::max(height, static_cast<int>(unit)));
}

void TForm999::FormPosition() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // With no screen the area is invalid and the window stays where it is.
    if (!area.isValid()) return;
    move(HintFormPosition(pos(), frameGeometry().size(), area));
}

void TForm999::showEvent(QShowEvent* event) {
    AnalysisWindow::showEvent(event);
    FormPosition();
}

void TForm999::DrawPicture(DrawTarget& target) {
    unit_ = HintView(target, Image1->Picture().width(), Image1->Picture().height(), request());
}

bool TForm999::PictureReadable() const { return HintTextHeight(unit_) >= platform::kLeastReadableTextPixels; }

QPoint HintFormPosition(QPoint topLeft, QSize size, const QRect& screen) {
    int top = topLeft.y(), left = topLeft.x();
    // A 400x100 window at (1500, 950) on a 1600x1000 screen: top 950+100 passes 1000, so it
    // becomes 899; left 1500 passes 1200, so it becomes 1199.
    if (top + size.height() > screen.bottom() + 1) top = screen.bottom() + 1 - size.height() - 1;
    if (top < screen.top()) top = screen.top();
    if (left > screen.right() + 1 - size.width()) left = screen.right() + 1 - size.width() - 1;
    if (left < screen.left()) left = screen.left();
    return {left, top};
}

}  // namespace chart3
