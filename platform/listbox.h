// ListBox: a list of text items with the form library's behaviour: an item
// under the cursor (ItemIndex), optional multiple selection, fixed item
// height, owner drawing through a Canvas, and a multi-column layout where
// items run top to bottom and wrap into the next column.
#pragma once

#include <QAbstractScrollArea>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/handler.h"

namespace platform {

// State of an item being drawn.
struct ItemState {
    bool selected = false;
    bool focused = false;
};

class ListBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // Items.
    void Clear();
    void Add(const std::string& text);
    void SetItems(const std::vector<std::string>& items);
    const std::vector<std::string>& Items() const { return items_; }
    std::string Item(int index) const;
    int Count() const { return static_cast<int>(items_.size()); }

    // Item under the cursor (-1 none). Setting it from code runs no handler
    // and, in single selection, selects that item alone.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // Multiple selection.
    void SetMultiSelect(bool on);
    bool MultiSelect() const { return multiSelect_; }
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    int SelCount() const;

    // Layout. Columns 0 or 1: one column that scrolls vertically (with a
    // horizontal extent of ScrollWidth pixels when set). Columns n > 1: column
    // width = client width / n, rows per column = client height / item
    // height, items filled top to bottom, then the next column; scrolls by
    // columns.
    void SetColumns(int columns);
    int Columns() const { return columns_; }
    void SetItemHeight(int pixels);
    int ItemHeight() const { return itemHeight_; }
    void SetScrollWidth(int pixels);
    int ScrollWidth() const { return scrollWidth_; }
    // The width in pixels the widest item's text takes in Font, with the
    // margin the default drawing leaves on each side: the ScrollWidth that
    // makes every item reachable in one column.
    int ItemsWidth() const;
    int TopIndex() const;
    void SetTopIndex(int index);
    // Item at a point of the client area (-1 when none is there).
    int ItemAtPos(const QPoint& point) const;
    // Rectangle of an item in client coordinates (empty when not shown).
    QRect ItemRect(int index) const;
    int ClientWidth() const;
    int ClientHeight() const;

    // Font and colours used by the default drawing and given to OnDrawItem.
    CanvasFont Font;
    TColor Color = clWindow;

    // Owner drawing: when set, it draws every item (the canvas's brush and
    // font are preset to the default colours of the item's state).
    Handler<void(Canvas&, int index, const QRect& rect, ItemState state)> OnDrawItem;
    // The user changed the item under the cursor or the selection.
    Handler<void()> OnClick;
    Handler<void()> OnDblClick;
    Handler<void(QKeyEvent&)> OnKeyDown;
    Handler<void(QKeyEvent&)> OnKeyUp;
    Handler<void(int x, int y)> OnMouseMove;
    // A mouse button released over the list (client coordinates).
    Handler<void(Qt::MouseButton button, int x, int y)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool multiColumn() const { return columns_ > 1; }
    int rowsPerColumn() const;
    int columnWidth() const;
    void updateScrollBars();
    void ensureVisible(int index);
    void userMoveTo(int index, Qt::KeyboardModifiers mods);

    std::vector<std::string> items_;
    std::vector<bool> selected_;
    int itemIndex_ = -1;
    int anchor_ = -1;
    bool multiSelect_ = false;
    int columns_ = 0;
    int itemHeight_ = 13;
    int scrollWidth_ = 0;
};

}  // namespace platform
