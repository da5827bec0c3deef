/*
 * Draws and operates the window's tab strip, a row of captions laid out edge to edge from a small
 * left margin, each as wide as its text plus padding. Layout is recomputed on every call from the
 * captions and first_, the first shown tab; widths, ItemRect, Scrolls and tabsRight all derive
 * from them, so nothing is cached between calls. When the captions overflow, the strip scrolls by
 * whole tabs: two arrows at the right end take 38 pixels from the tabs' area, and scrollIntoView
 * keeps the selected tab whole. Mouse presses select a tab or move first_. Drags, drops and other
 * clicks are passed on to the Handler members, which the window fills in.
 */
#include "tabstrip.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "platform/fonts.h"
#include "platform/form.h"

namespace chart3 {

namespace {
constexpr int kLeftMargin = 4;
// Each caption's width is its text advance plus twice this value; for example, text 60 pixels wide
// gives a tab 76 pixels wide.
constexpr int kPadding = 8;  // each side of a caption
}  // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent) {
    // The suite's one mapping of the face, so that a caption's Latin and
    // Japanese letters come from one family at one size; names hold no
    // glyphs as a rule (the text engine then makes one font for the strip).
    setFont(platform::captionFont("ＭＳ Ｐゴシック", -16));
    // The strip is two pixels taller than a tab, so unselected tabs, shortened at the bottom, sit
    // visibly lower than the selected one.
    setFixedHeight(kTabHeight + 2);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    // The window colour is set to the button colour so the auto-filled background matches the
    // strip's own fill.
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
}

void TabStrip::SetTabs(std::vector<std::string> captions) {
    tabs_ = std::move(captions);
    // Calling SetFirstIndex clamps first_ again in case the new list is shorter, and
    // scrollIntoView then keeps the selected tab visible under the new widths.
    SetFirstIndex(first_);
    scrollIntoView(index_);
    update();
}

void TabStrip::SetTabIndex(int index) {
    index_ = index;
    scrollIntoView(index);
    // Selecting a tab ends any drop bar, so a bar left from an earlier drag is not drawn over the
    // new selection.
    ClearBar();
}

void TabStrip::SetFirstIndex(int index) {
    // The upper bound is the last tab, and it is 0 when there are no tabs, so first_ never goes
    // below 0.
    const int last = std::max(0, static_cast<int>(tabs_.size()) - 1);
    first_ = std::clamp(index, 0, last);
    update();
}

bool TabStrip::Scrolls() const {
    int right = kLeftMargin;
    for (int w : widths()) right += w;
    // The strip keeps scrolling while tabs are hidden at the left, even if the rest would now fit.
    return first_ > 0 || right > width();
}

// With a 300-pixel strip that scrolls, the tabs end at 300 - 36 - 2 = 262, two pixels short of the
// left arrow at 264.
int TabStrip::tabsRight() const { return Scrolls() ? width() - 2 * kArrowWidth - 2 : width(); }

QRect TabStrip::ArrowRect(int direction) const {
    if (!Scrolls()) return {};
    // The left arrow occupies the second-to-last 18 pixels and the right arrow the last 18; for a
    // 300-pixel strip, they start at 264 and 282.
    const int left = width() - (direction < 0 ? 2 : 1) * kArrowWidth;
    return QRect(left, 1, kArrowWidth, kTabHeight - 2);
}

void TabStrip::scrollIntoView(int index) {
    const int count = static_cast<int>(tabs_.size());
    // No room left unused at the right end while tabs are hidden at the left.
    auto fitsFrom = [&](int first) {
        int right = kLeftMargin;
        const std::vector<int> w = widths();
        for (int i = first; i < count; ++i) right += w[static_cast<std::size_t>(i)];
        // Showing from tab 0 leaves no arrows, so the whole width counts; any later start has to
        // leave room for the arrows.
        return right <= (first == 0 ? width() : width() - 2 * kArrowWidth - 2);
    };
    while (first_ > 0 && fitsFrom(first_ - 1)) --first_;
    // An index of -1 or past the end only does the pull-back above.
    if (index >= 0 && index < count) {
        if (index < first_) first_ = index;
        // Scroll right by whole tabs until the tab ends inside the strip (a
        // tab wider than the whole strip is shown from its left end).
        while (first_ < index && ItemRect(index).right() >= tabsRight()) ++first_;
    }
    update();
}

// A width change can make room for hidden tabs or cut the selected one, so the scroll position is
// worked out again.
void TabStrip::resizeEvent(QResizeEvent*) { scrollIntoView(index_); }

std::vector<int> TabStrip::widths() const {
    std::vector<int> w;
    const QFontMetrics fm(font());
    for (const std::string& t : tabs_) w.push_back(fm.horizontalAdvance(platform::qs(t)) + 2 * kPadding);
    return w;
}

QRect TabStrip::ItemRect(int index) const {
    const std::vector<int> w = widths();
    // Tabs before first_ get an empty rectangle, so they are never hit or drawn.
    if (index < first_ || index >= static_cast<int>(w.size())) return {};
    int x = kLeftMargin;
    for (int i = first_; i < index; ++i) x += w[static_cast<std::size_t>(i)];
    return QRect(x, 0, w[static_cast<std::size_t>(index)], kTabHeight);
}

int TabStrip::ItemAtPos(int x, int y) const {
    // The strip height is kTabHeight + 2, but tabs are kTabHeight tall, so y is clamped into the
    // tab below. Points at x from tabsRight onwards belong to the arrows and hit no tab.
    if (y < 0 || y >= kTabHeight + 2 || x >= tabsRight()) return -1;
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i)
        if (ItemRect(i).contains(x, std::min(y, kTabHeight - 1))) return i;
    return -1;
}

void TabStrip::ShowBar(int left, int right) {
    barShown_ = true;
    // The two ends may come in either order, so they are stored as left and right.
    barLeft_ = std::min(left, right);
    barRight_ = std::max(left, right);
    update();
}

void TabStrip::ClearBar() {
    barShown_ = false;
    update();
}

void TabStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.setFont(font());
    p.save();
    // Clipping at tabsRight stops a tab that is cut by the arrows from drawing under them.
    p.setClipRect(QRect(0, 0, tabsRight(), height()));
    for (int i = first_; i < static_cast<int>(tabs_.size()); ++i) {
        const QRect full = ItemRect(i);
        // Later tabs start even further right, so the loop stops at the first one that starts past
        // the area.
        if (full.left() >= tabsRight()) break;
        QRect r = full;
        const bool selected = i == index_;
        // An unselected tab is 2 pixels shorter than the selected one, which therefore looks
        // raised.
        if (!selected) r.adjust(0, 0, 0, -2);
        p.fillRect(r, selected ? pal.color(QPalette::Base) : pal.color(QPalette::Button).darker(106));
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.setPen(pal.color(QPalette::ButtonText));
        // Every caption on the same line, raised or not.
        p.drawText(full, Qt::AlignCenter, platform::qs(tabs_[static_cast<std::size_t>(i)]));
    }
    p.restore();
    if (Scrolls()) {
        for (int direction : {-1, 1}) {
            const QRect r = ArrowRect(direction);
            // The left arrow is live while tabs are hidden at the left; the right arrow is live
            // while the last tab still ends at or past the tabs' area.
            const bool live = direction < 0 ? first_ > 0 : ItemRect(static_cast<int>(tabs_.size()) - 1).right() >= tabsRight();
            p.fillRect(r, pal.color(QPalette::Button));
            p.setPen(pal.color(QPalette::Mid));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            const QColor ink = live ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Mid);
            const QPoint c = r.center();
            const int s = 4;
            const QPolygon arrow = direction < 0 ? QPolygon({QPoint(c.x() - s / 2, c.y()), QPoint(c.x() + s / 2, c.y() - s),
                                                             QPoint(c.x() + s / 2, c.y() + s)})
                                                 : QPolygon({QPoint(c.x() + s / 2, c.y()), QPoint(c.x() - s / 2, c.y() - s),
                                                             QPoint(c.x() - s / 2, c.y() + s)});
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPolygon(arrow);
        }
    }
    // Both bar ends are inclusive: left 100 and right 103 fill 4 pixels.
    if (barShown_) p.fillRect(QRect(barLeft_, 0, barRight_ - barLeft_ + 1, kTabHeight), Qt::black);
}

void TabStrip::BeginDrag() { dragging_ = true; }

void TabStrip::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    // The arrows scroll by a tab and are no part of the tabs.
    for (int direction : {-1, 1}) {
        // A press on an arrow moves first_ by one tab, clamped by SetFirstIndex, and goes no
        // further. The right arrow moves only while the last tab is still cut off.
        if (!ArrowRect(direction).contains(at)) continue;
        if (direction < 0)
            SetFirstIndex(first_ - 1);
        else if (ItemRect(static_cast<int>(tabs_.size()) - 1).right() >= tabsRight())
            SetFirstIndex(first_ + 1);
        // This flag makes the matching move and release be ignored, so an arrow click reaches no
        // mouse handler and changes no current tab.
        arrowPressed_ = true;
        return;
    }
    pressed_ = true;
    pressAt_ = at;
    // A press on a tab selects it (the pseudo-tab at the end only on release).
    const int hit = ItemAtPos(at.x(), at.y());
    // A press on the last entry, the pseudo-tab, does not select it, so a click there leaves the
    // selection unchanged until OnMouseUp handles it.
    if (e->button() == Qt::LeftButton && hit >= 0 && hit + 1 < static_cast<int>(tabs_.size())) SetTabIndex(hit);
    if (OnMouseDown) OnMouseDown(e->button(), e->modifiers(), at.x(), at.y());
}

void TabStrip::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (arrowPressed_) return;
    if (OnMouseMove) OnMouseMove(e->buttons(), at.x(), at.y());
    // A drag starts only while the left button stays held after a press on the strip, once the
    // pointer has moved the platform's drag distance measured as a Manhattan length.
    if (pressed_ && !dragging_ && (e->buttons() & Qt::LeftButton) &&
        (at - pressAt_).manhattanLength() >= QApplication::startDragDistance())
        BeginDrag();
    if (dragging_ && OnDragOver) OnDragOver(at.x(), at.y());
}

void TabStrip::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (arrowPressed_) {
        arrowPressed_ = false;
        return;
    }
    pressed_ = false;
    // A drag's release clears the bar, runs OnDragDrop and then OnEndDrag, and returns before
    // OnMouseUp, so a drop is never also treated as a click.
    if (dragging_) {
        dragging_ = false;
        ClearBar();
        if (OnDragDrop) OnDragDrop(at.x(), at.y());
        if (OnEndDrag) OnEndDrag();
        return;
    }
    if (OnMouseUp) OnMouseUp(e->button(), e->modifiers(), at.x(), at.y());
}

void TabStrip::contextMenuEvent(QContextMenuEvent* e) {
    // The popup opens only over the tabs' height.
    if (PopupMenu && e->pos().y() < kTabHeight) PopupMenu->exec(e->globalPos());
}

}  // namespace chart3
