#include "form999.h"

#include <QGuiApplication>
#include <QScreen>

#include "chart3/analysis/hintview.h"
#include "chart3/settings/mainwindow_iface.h"
#include "platform/image.h"

namespace chart3 {

namespace {

constexpr std::size_t kHintCaption = 477;

// Page Up: width and height times the square root of 3; Page Down its inverse.
constexpr platform::PageKeyScale kHintPageKeys{1.7320508, 0.57735027, 0, false};

}  // namespace

TForm999::TForm999(std::int32_t kind, std::int32_t target) : AnalysisWindow("Form999"), kind_(kind), target_(target) {
    const std::string& caption = Form001().OwnCaptions()[kHintCaption];
    SetCaption(caption.empty() ? "ヒント" : caption);
    SetCentredOnShow(false);
    SetPageKeys(kHintPageKeys);
    SetImageFillsClient({});
}

void TForm999::FormPosition() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    if (!area.isValid()) return;
    move(HintFormPosition(pos(), frameGeometry().size(), area));
}

void TForm999::showEvent(QShowEvent* event) {
    AnalysisWindow::showEvent(event);
    FormPosition();
}

void TForm999::DrawPicture(DrawTarget& target) {
    const astro::UtavoBaseSettei& settings = Form001().BaseSettei();
    HintRequest request{kind_, target_, settings.SYSTEMDAT, settings.LANGUAGES};
    unit_ = HintView(target, Image1->Picture().width(), Image1->Picture().height(), request);
}

QPoint HintFormPosition(QPoint topLeft, QSize size, const QRect& screen) {
    int top = topLeft.y(), left = topLeft.x();
    if (top + size.height() > screen.bottom() + 1) top = screen.bottom() + 1 - size.height() - 1;
    if (top < screen.top()) top = screen.top();
    if (left > screen.right() + 1 - size.width()) left = screen.right() + 1 - size.width() - 1;
    if (left < screen.left()) left = screen.left();
    return {left, top};
}

}  // namespace chart3
