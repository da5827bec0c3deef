#include "platform/listbox.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace platform {

ListBox::ListBox(QWidget* parent) : QAbstractScrollArea(parent) {
    Font.Name = "ＭＳ ゴシック";
    Font.Height = -12;
    Font.Color = clWindowText;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    updateScrollBars();
}

void ListBox::Clear() {
    items_.clear();
    selected_.clear();
    itemIndex_ = -1;
    anchor_ = -1;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

void ListBox::Add(const std::string& text) {
    items_.push_back(text);
    selected_.push_back(false);
    updateScrollBars();
    viewport()->update();
}

void ListBox::SetItems(const std::vector<std::string>& items) {
    Clear();
    items_ = items;
    selected_.assign(items.size(), false);
    updateScrollBars();
    viewport()->update();
}

std::string ListBox::Item(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)] : std::string();
}

void ListBox::SetItemIndex(int index) {
    if (index < -1 || index >= Count()) index = -1;
    itemIndex_ = index;
    anchor_ = index;
    if (!multiSelect_) {
        std::fill(selected_.begin(), selected_.end(), false);
        if (index >= 0) selected_[static_cast<std::size_t>(index)] = true;
    }
    if (index >= 0) ensureVisible(index);
    viewport()->update();
}

void ListBox::SetMultiSelect(bool on) {
    multiSelect_ = on;
    std::fill(selected_.begin(), selected_.end(), false);
    if (!on && itemIndex_ >= 0) selected_[static_cast<std::size_t>(itemIndex_)] = true;
    viewport()->update();
}

bool ListBox::Selected(int index) const {
    return index >= 0 && index < Count() && selected_[static_cast<std::size_t>(index)];
}

void ListBox::SetSelected(int index, bool on) {
    if (index < 0 || index >= Count()) return;
    if (!multiSelect_ && on) std::fill(selected_.begin(), selected_.end(), false);
    selected_[static_cast<std::size_t>(index)] = on;
    if (!multiSelect_ && on) itemIndex_ = index;
    viewport()->update();
}

int ListBox::SelCount() const {
    return multiSelect_ ? static_cast<int>(std::count(selected_.begin(), selected_.end(), true)) : -1;
}

void ListBox::SetColumns(int columns) {
    columns_ = std::max(0, columns);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    if (itemIndex_ >= 0) ensureVisible(itemIndex_);
    viewport()->update();
}

void ListBox::SetItemHeight(int pixels) {
    itemHeight_ = std::max(1, pixels);
    updateScrollBars();
    viewport()->update();
}

void ListBox::SetScrollWidth(int pixels) {
    scrollWidth_ = std::max(0, pixels);
    updateScrollBars();
    viewport()->update();
}

int ListBox::ItemsWidth() const {
    if (items_.empty()) return 0;
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas c(scratch);
    c.Font = Font;
    int widest = 0;
    for (const std::string& item : items_) widest = std::max(widest, c.TextWidth(item));
    return widest + 4;
}

int ListBox::ClientWidth() const { return viewport()->width(); }

int ListBox::ClientHeight() const { return viewport()->height(); }

int ListBox::rowsPerColumn() const { return std::max(1, ClientHeight() / itemHeight_); }

int ListBox::columnWidth() const { return std::max(1, ClientWidth() / std::max(1, columns_)); }

int ListBox::TopIndex() const {
    return multiColumn() ? horizontalScrollBar()->value() * rowsPerColumn() : verticalScrollBar()->value();
}

void ListBox::SetTopIndex(int index) {
    if (multiColumn()) {
        horizontalScrollBar()->setValue(index / rowsPerColumn());
    } else {
        verticalScrollBar()->setValue(index);
    }
}

QRect ListBox::ItemRect(int index) const {
    if (index < 0 || index >= Count()) return {};
    if (multiColumn()) {
        const int rows = rowsPerColumn();
        const int col = index / rows - horizontalScrollBar()->value();
        return QRect(col * columnWidth(), (index % rows) * itemHeight_, columnWidth(), itemHeight_);
    }
    const int row = index - verticalScrollBar()->value();
    const int width = std::max(ClientWidth(), scrollWidth_);
    return QRect(-horizontalScrollBar()->value(), row * itemHeight_, width, itemHeight_);
}

int ListBox::ItemAtPos(const QPoint& p) const {
    if (p.x() < 0 || p.y() < 0 || p.x() >= ClientWidth() || p.y() >= ClientHeight()) return -1;
    int index;
    if (multiColumn()) {
        const int rows = rowsPerColumn();
        const int row = p.y() / itemHeight_;
        if (row >= rows) return -1;
        index = (p.x() / columnWidth() + horizontalScrollBar()->value()) * rows + row;
    } else {
        index = p.y() / itemHeight_ + verticalScrollBar()->value();
    }
    return index < Count() ? index : -1;
}

void ListBox::updateScrollBars() {
    if (multiColumn()) {
        // Whether the items need the scroll bar is judged on the height
        // without it: once shown, it would otherwise take the room of the
        // last row and so keep itself.
        const QScrollBar* bar = horizontalScrollBar();
        const int fullRows = std::max(1, (ClientHeight() + (bar->isHidden() ? 0 : bar->height())) / itemHeight_);
        const int rows = (Count() + fullRows - 1) / fullRows <= columns_ ? fullRows : rowsPerColumn();
        const int totalColumns = (Count() + rows - 1) / rows;
        horizontalScrollBar()->setRange(0, std::max(0, totalColumns - columns_));
        horizontalScrollBar()->setPageStep(columns_);
        verticalScrollBar()->setRange(0, 0);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        const int page = std::max(1, ClientHeight() / itemHeight_);
        verticalScrollBar()->setRange(0, std::max(0, Count() - page));
        verticalScrollBar()->setPageStep(page);
        horizontalScrollBar()->setRange(0, std::max(0, scrollWidth_ - ClientWidth()));
        horizontalScrollBar()->setPageStep(ClientWidth());
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(scrollWidth_ > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
}

void ListBox::ensureVisible(int index) {
    if (multiColumn()) {
        const int col = index / rowsPerColumn();
        auto* bar = horizontalScrollBar();
        if (col < bar->value()) bar->setValue(col);
        if (col >= bar->value() + columns_) bar->setValue(col - columns_ + 1);
    } else {
        const int page = std::max(1, ClientHeight() / itemHeight_);
        auto* bar = verticalScrollBar();
        if (index < bar->value()) bar->setValue(index);
        if (index >= bar->value() + page) bar->setValue(index - page + 1);
    }
}

void ListBox::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    Canvas c(painter);
    c.Brush.Color = Color;
    c.FillRect(viewport()->rect());
    // Only the items from the top one to one past the last shown: a long
    // list (the timing table grows to hundreds of thousands of lines while
    // it is painted) costs no more than a short one.
    const int first = std::max(0, TopIndex());
    const int shown = multiColumn() ? (columns_ + 1) * rowsPerColumn() : ClientHeight() / itemHeight_ + 2;
    const int last = std::min(Count(), first + shown);
    for (int i = first; i < last; ++i) {
        const QRect r = ItemRect(i);
        if (!r.intersects(viewport()->rect())) continue;
        ItemState state;
        state.selected = Selected(i);
        state.focused = i == itemIndex_ && hasFocus();
        c.Font = Font;
        c.Brush.Style = BrushStyle::Solid;
        c.Brush.Color = state.selected ? clHighlight : Color;
        if (state.selected) c.Font.Color = clHighlightText;
        if (OnDrawItem) {
            painter.save();
            painter.setClipRect(r);
            OnDrawItem(c, i, r, state);
            painter.restore();
        } else {
            c.FillRect(r);
            c.TextRect(r, r.left() + 2, r.top(), items_[static_cast<std::size_t>(i)]);
        }
        if (state.focused) c.DrawFocusRect(r);
    }
}

void ListBox::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

void ListBox::scrollContentsBy(int, int) { viewport()->update(); }

void ListBox::userMoveTo(int index, Qt::KeyboardModifiers mods) {
    if (index < 0 || index >= Count()) return;
    if (!multiSelect_) {
        SetItemIndex(index);
    } else if (mods & Qt::ShiftModifier) {
        const int from = std::min(anchor_ < 0 ? index : anchor_, index);
        const int to = std::max(anchor_ < 0 ? index : anchor_, index);
        if (!(mods & Qt::ControlModifier)) std::fill(selected_.begin(), selected_.end(), false);
        for (int k = from; k <= to; ++k) selected_[static_cast<std::size_t>(k)] = true;
        itemIndex_ = index;
    } else if (mods & Qt::ControlModifier) {
        selected_[static_cast<std::size_t>(index)] = !selected_[static_cast<std::size_t>(index)];
        itemIndex_ = anchor_ = index;
    } else {
        std::fill(selected_.begin(), selected_.end(), false);
        selected_[static_cast<std::size_t>(index)] = true;
        itemIndex_ = anchor_ = index;
    }
    ensureVisible(index);
    viewport()->update();
    if (OnClick) OnClick();
}

void ListBox::mousePressEvent(QMouseEvent* e) {
    setFocus();
    if (e->button() != Qt::LeftButton) return;
    const int i = ItemAtPos(e->position().toPoint());
    if (i >= 0) userMoveTo(i, e->modifiers());
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && ItemAtPos(e->position().toPoint()) >= 0 && OnDblClick) OnDblClick();
}

void ListBox::mouseMoveEvent(QMouseEvent* e) {
    if (OnMouseMove) OnMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}

void ListBox::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (OnMouseUp) OnMouseUp(e->button(), p.x(), p.y());
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    if (OnKeyDown) OnKeyDown(*e);
    const int cur = itemIndex_;
    const int page = multiColumn() ? rowsPerColumn() : std::max(1, ClientHeight() / itemHeight_);
    int target = -2;
    switch (e->key()) {
        case Qt::Key_Up:
            target = cur - 1;
            break;
        case Qt::Key_Down:
            target = cur + 1;
            break;
        case Qt::Key_Left:
            target = multiColumn() ? cur - rowsPerColumn() : cur - 1;
            break;
        case Qt::Key_Right:
            target = multiColumn() ? cur + rowsPerColumn() : cur + 1;
            break;
        case Qt::Key_PageUp:
            target = cur - page;
            break;
        case Qt::Key_PageDown:
            target = cur + page;
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = Count() - 1;
            break;
        case Qt::Key_Escape:
            // Not the list's: the window's cancel button takes it.
            e->ignore();
            return;
        default:
            break;
    }
    if (target == -2 || Count() == 0) return;
    if (cur < 0) target = 0;
    target = std::clamp(target, 0, Count() - 1);
    if (target != cur) userMoveTo(target, e->modifiers());
}

void ListBox::keyReleaseEvent(QKeyEvent* e) {
    if (OnKeyUp) OnKeyUp(*e);
}

}  // namespace platform
