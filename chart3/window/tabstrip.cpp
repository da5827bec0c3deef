#include "tabstrip.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "platform/form.h"

namespace chart3 {

namespace {
constexpr int kLeftMargin = 4;
constexpr int kPadding = 8;  // each side of a caption
}  // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent) {
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(16);
    setFont(f);
    setFixedHeight(kTabHeight + 2);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
}

void TabStrip::SetTabs(std::vector<std::string> captions) {
    tabs_ = std::move(captions);
    update();
}

void TabStrip::SetTabIndex(int index) {
    index_ = index;
    ClearBar();
}

std::vector<int> TabStrip::widths() const {
    std::vector<int> w;
    const QFontMetrics fm(font());
    for (const std::string& t : tabs_) w.push_back(fm.horizontalAdvance(platform::qs(t)) + 2 * kPadding);
    return w;
}

QRect TabStrip::ItemRect(int index) const {
    const std::vector<int> w = widths();
    if (index < 0 || index >= static_cast<int>(w.size())) return {};
    int x = kLeftMargin;
    for (int i = 0; i < index; ++i) x += w[static_cast<std::size_t>(i)];
    return QRect(x, 0, w[static_cast<std::size_t>(index)], kTabHeight);
}

int TabStrip::ItemAtPos(int x, int y) const {
    if (y < 0 || y >= kTabHeight + 2) return -1;
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i)
        if (ItemRect(i).contains(x, std::min(y, kTabHeight - 1))) return i;
    return -1;
}

void TabStrip::ShowBar(int left, int right) {
    barShown_ = true;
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
    for (int i = 0; i < static_cast<int>(tabs_.size()); ++i) {
        QRect r = ItemRect(i);
        const bool selected = i == index_;
        if (!selected) r.adjust(0, 0, 0, -2);
        p.fillRect(r, selected ? pal.color(QPalette::Base) : pal.color(QPalette::Button).darker(106));
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(r, Qt::AlignCenter, platform::qs(tabs_[static_cast<std::size_t>(i)]));
    }
    if (barShown_) p.fillRect(QRect(barLeft_, 0, barRight_ - barLeft_ + 1, kTabHeight), Qt::black);
}

void TabStrip::BeginDrag() { dragging_ = true; }

void TabStrip::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    pressed_ = true;
    pressAt_ = at;
    // A press on a tab selects it (the pseudo-tab at the end only on release).
    const int hit = ItemAtPos(at.x(), at.y());
    if (e->button() == Qt::LeftButton && hit >= 0 && hit + 1 < static_cast<int>(tabs_.size())) SetTabIndex(hit);
    if (OnMouseDown) OnMouseDown(e->button(), e->modifiers(), at.x(), at.y());
}

void TabStrip::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (OnMouseMove) OnMouseMove(e->buttons(), at.x(), at.y());
    if (pressed_ && !dragging_ && (e->buttons() & Qt::LeftButton) &&
        (at - pressAt_).manhattanLength() >= QApplication::startDragDistance())
        BeginDrag();
    if (dragging_ && OnDragOver) OnDragOver(at.x(), at.y());
}

void TabStrip::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    pressed_ = false;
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
