/*
 * Builds the base of the analysis windows: a frameless scroll area holding Image1, starting in
 * fill mode with no margins. Every layout change (either mode setter, a new menu command, a resize
 * or a redraw) goes through layoutImage, which places the optional menu bar, then the scroll area,
 * then sizes the picture. RedrawPicture lays out, clears the picture to clWindow, puts the
 * backdrop on it and hands a CanvasTarget on it to the subclass's DrawPicture. A released key goes
 * first to the Escape check, then to the page-key scaling, then to AnalysisKeyUp.
 */
#include "analysiswindow.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <algorithm>

#include "chart3/render/canvastarget.h"
#include "chart3/render/chartstate.h"
#include "chart3/settings/mainwindow_iface.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/shortcut.h"

namespace chart3 {

AnalysisWindow::AnalysisWindow(const std::string& name) : Form(name) {
    SetKeyPreview(true);
    ScrollBox1 = platform::make<QScrollArea>(this, "ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    // Image1 is made without a parent; setWidget hands it to the scroll area, which owns it from
    // then on.
    Image1 = new platform::Image;
    Image1->setObjectName("Image1");
    ScrollBox1->setWidget(Image1);
    // Laying out here gives Image1 a picture of at least 1 x 1 before the window is ever shown.
    SetImageFillsClient({});
}

AnalysisWindow::~AnalysisWindow() = default;

bool AnalysisWindow::RingUnreadShown(std::int32_t ring) {
    // The ring is range-checked before RingUnread is indexed, so any ring outside 0 to
    // kRingKindCount - 1 counts as read.
    return ring >= 0 && ring < kRingKindCount && RingUnread[static_cast<std::size_t>(ring)][kPaneFirst];
}

bool AnalysisWindow::UnreadRingNotice(DrawTarget& target, std::initializer_list<std::int32_t> rings) {
    // The static RingUnreadShown serves directly as the predicate; with no unread ring nothing is
    // drawn and the caller goes on drawing.
    if (std::none_of(rings.begin(), rings.end(), RingUnreadShown)) return false;
    static constexpr const char* kNotice[2] = {"暦表ファイルが無いか、その範囲外の日時です。",
                                               "この円は読めないため、点も表の値も描きません。"};
    target.SetTextFace(kChartFace);
    target.SetTextBrush(platform::clWindow);
    // The two lines start at x 8 with tops at y 8 and 28, 20 pixels apart at size 16, on a
    // clWindow text background.
    for (int line = 0; line < 2; ++line) target.Text(8, 8 + 20 * line, kNotice[line], platform::clWindowText, 16);
    return true;
}

void AnalysisWindow::SetImageFillsClient(QMargins margins) {
    fills_ = true;
    margins_ = margins;
    // Both bars stay off in this mode because the picture always takes the scroll area's own size.
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layoutImage();
}

void AnalysisWindow::SetImageScrolls(QMargins margins, QSize picture) {
    fills_ = false;
    margins_ = margins;
    // picture_ is read by layoutImage only while fills_ is false.
    picture_ = picture;
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layoutImage();
}

platform::MenuItem* AnalysisWindow::AddMenuCommand(const std::string& name, const std::string& caption,
                                                   std::function<void()> onClick) {
    // The bar is made with the first command, so a window without commands has no bar and
    // MenuBarHeight stays 0.
    if (!MainMenu1) {
        MainMenu1 = platform::make<QMenuBar>(this, "MainMenu1");
        MainMenu1->setNativeMenuBar(false);
    }
    auto* item = new platform::MenuItem(name, caption, nullptr);
    item->setParent(this);
    MainMenu1->addAction(item);
    item->OnClick = std::move(onClick);
    // Laid out again because the bar pushes the picture area down by its height.
    layoutImage();
    return item;
}

int AnalysisWindow::MenuBarHeight() const { return MainMenu1 ? MainMenu1->sizeHint().height() : 0; }

// For example, a bar 21 pixels high makes SetAreaSize(600, 400) ask for a 600 x 421 client.
void AnalysisWindow::SetAreaSize(int width, int height) { SetClientSize(width, height + MenuBarHeight()); }

void AnalysisWindow::layoutImage() {
    const int bar = MenuBarHeight();
    if (MainMenu1) MainMenu1->setGeometry(0, 0, width(), bar);
    // The bar's height is added to the top margin: a 400 x 300 client with margins (100, 20, 0, 0)
    // and no bar leaves an area at (100, 20) of 300 x 280.
    const QRect area = rect().marginsRemoved(margins_ + QMargins(0, bar, 0, 0));
    // Margins larger than the client would give a negative size, so width and height are clamped
    // at 0.
    ScrollBox1->setGeometry(area.left(), area.top(), std::max(0, area.width()), std::max(0, area.height()));
    const QSize size = fills_ ? ScrollBox1->size() : picture_;
    // The picture is at least 1 x 1, even when the area has collapsed to nothing.
    const QSize wanted(std::max(1, size.width()), std::max(1, size.height()));
    // The picture is resized only when its size differs, so an unchanged layout leaves it as it
    // is.
    if (Image1->Picture().size() != wanted) Image1->SetPictureSize(wanted.width(), wanted.height());
    Image1->resize(wanted);
}

void AnalysisWindow::RedrawPicture() {
    layoutImage();
    Image1->Picture().fill(platform::toQColor(platform::clWindow));
    if (!backdrop_.isNull()) platform::Canvas(Image1->Picture()).Draw(0, 0, backdrop_);
    {
        // The target lives only in this block, so it is gone before Image1 is asked to repaint.
        CanvasTarget target(Image1->Picture());
        DrawPicture(target);
    }
    Image1->update();
}

void AnalysisWindow::CopyPictureToClipboard() { platform::clipboardSetImage(Image1->Picture()); }

void AnalysisWindow::FormKeyUp(QKeyEvent& event) {
    // Escape is handled first; the Page keys act only once SetPageKeys has given a scale, and
    // PictureReadable lets pageKeyResize take back a Page Down that leaves the text unreadable.
    if (platform::closeOnEscapeRelease(*this, event)) return;
    if (pageKeys_ &&
        platform::pageKeyResize(*this, platform::virtualKey(event), *pageKeys_, [this] { return PictureReadable(); }))
        return;
    AnalysisKeyUp(event);
}

// By default a window has no keys of its own.
void AnalysisWindow::AnalysisKeyUp(QKeyEvent&) {}

void AnalysisWindow::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    // Each resize draws anew, which in fill mode also resizes the picture to the new area.
    RedrawPicture();
}

void AnalysisWindow::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // A show from the window system itself (spontaneous) is not centred; only the program's own
    // show centres the window, and only while centredOnShow_ is set.
    if (!event->spontaneous() && centredOnShow_) CentreOnMainWindow(*this);
}

}  // namespace chart3
