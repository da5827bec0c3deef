// The main window's tab strip (TabSet1): one caption per tab and the
// pseudo-tab " ＋ " at the end, the selected tab raised, a drag that moves a
// tab with a black bar at the drop place, and the strip's popup menu. When
// the tabs are wider than the strip, two arrow buttons at its right end
// scroll it by a tab; the selected tab is always scrolled into view.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "platform/handler.h"

class QMenu;

namespace chart3 {

class TabStrip : public QWidget {
public:
    explicit TabStrip(QWidget* parent = nullptr);

    static constexpr int kTabHeight = 22;
    static constexpr int kArrowWidth = 18;  // each of the two scroll buttons

    void SetTabs(std::vector<std::string> captions);
    const std::vector<std::string>& Tabs() const { return tabs_; }
    int TabIndex() const { return index_; }
    void SetTabIndex(int index);  // runs no handler; scrolls the tab into view

    // The first tab shown at the strip's left end.
    int FirstIndex() const { return first_; }
    void SetFirstIndex(int index);
    // Whether the tabs are wider than the strip (the arrows are shown).
    bool Scrolls() const;
    // The arrows: -1 to the left, +1 to the right; the rectangle is empty
    // while the strip does not scroll.
    QRect ArrowRect(int direction) const;

    // The tab under a point: its index (the pseudo-tab included), or -1
    // beside every tab and on the arrows. A tab scrolled out of view has an
    // empty rectangle; one cut by the arrows is hit only beside them.
    int ItemAtPos(int x, int y) const;
    QRect ItemRect(int index) const;

    // The drop bar: drawn by DragOver, cleared by a repaint.
    void ShowBar(int left, int right);
    void ClearBar();
    bool BarShown() const { return barShown_; }
    int BarLeft() const { return barLeft_; }
    int BarRight() const { return barRight_; }

    QMenu* PopupMenu = nullptr;

    platform::Handler<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;
    platform::Handler<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseUp;
    platform::Handler<void(Qt::MouseButtons, int x, int y)> OnMouseMove;
    // The drag: its moves over the strip, the drop and its end.
    platform::Handler<void(int x, int y)> OnDragOver;
    platform::Handler<void(int x, int y)> OnDragDrop;
    platform::Handler<void()> OnEndDrag;

    // Starts a drag at once (the mouse then counts as having moved beyond
    // the threshold), as the press handler does after the threshold.
    void BeginDrag();
    bool Dragging() const { return dragging_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    std::vector<int> widths() const;
    int tabsRight() const;  // where the tabs' area ends
    void scrollIntoView(int index);

    std::vector<std::string> tabs_;
    int index_ = 0;
    int first_ = 0;
    bool barShown_ = false;
    int barLeft_ = 0, barRight_ = 0;
    bool pressed_ = false;
    bool dragging_ = false;
    bool arrowPressed_ = false;  // a press on an arrow: its release is no tab's
    QPoint pressAt_;
};

}  // namespace chart3
