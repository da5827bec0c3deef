// The main window's tab strip (TabSet1): one caption per tab and the
// pseudo-tab " ＋ " at the end, the selected tab raised, a drag that moves a
// tab with a black bar at the drop place, and the strip's popup menu.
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

    void SetTabs(std::vector<std::string> captions);
    const std::vector<std::string>& Tabs() const { return tabs_; }
    int TabIndex() const { return index_; }
    void SetTabIndex(int index);  // runs no handler

    // The tab under a point: its index (the pseudo-tab included), or -1
    // beside every tab.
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

private:
    std::vector<int> widths() const;

    std::vector<std::string> tabs_;
    int index_ = 0;
    bool barShown_ = false;
    int barLeft_ = 0, barRight_ = 0;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressAt_;
};

}  // namespace chart3
