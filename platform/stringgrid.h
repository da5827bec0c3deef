// StringGrid: a grid of text cells addressed by column and row, with fixed
// (non-scrolling) leading rows and columns, per-column widths and per-row
// heights, a current cell, optional in-place editing and owner-drawn cells.
#pragma once

#include <QAbstractScrollArea>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/handler.h"

class QLineEdit;

namespace platform {

struct CellState {
    bool selected = false;  // the current cell (or its row with RowSelect)
    bool focused = false;   // the current cell while the grid has the focus
    bool fixed = false;
};

class StringGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Size and layout.
    void SetColCount(int n);
    void SetRowCount(int n);
    int ColCount() const { return static_cast<int>(colWidths_.size()); }
    int RowCount() const { return static_cast<int>(rowHeights_.size()); }
    void SetFixedCols(int n);
    void SetFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    // Sets the width or height of every column or row.
    void SetDefaultColWidth(int pixels);
    void SetDefaultRowHeight(int pixels);
    void SetColWidth(int col, int pixels);
    void SetRowHeight(int row, int pixels);
    int ColWidth(int col) const;
    int RowHeight(int row) const;
    void SetGridLineWidth(int pixels);

    // Cells.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);

    // The current cell; setting it from code runs no handler.
    int Col() const { return col_; }
    int Row() const { return row_; }
    void SetCurrent(int col, int row);
    // First non-fixed row and column shown.
    int TopRow() const;
    int LeftCol() const;
    void SetTopRow(int row);

    // Cell under a client point: false when the point is off the cells.
    bool MouseToCell(int x, int y, int& col, int& row) const;
    // Rectangle of a cell in client coordinates (empty when not shown).
    QRect CellRect(int col, int row) const;

    // Options.
    bool Editing = false;        // cells can be edited in place
    bool RowSelect = false;      // the whole current row shows selected
    bool DefaultDrawing = true;  // fill and text before OnDrawCell
    TColor Color = clWindow;
    TColor FixedColor = clBtnFace;
    CanvasFont Font;

    // Handlers. OnSelectCell may refuse a move; OnSetEditText runs after an
    // edit changed a cell's text.
    Handler<void(Canvas&, int col, int row, const QRect& rect, CellState state)> OnDrawCell;
    Handler<void(int col, int row, bool& canSelect)> OnSelectCell;
    Handler<void(int col, int row, const std::string& text)> OnSetEditText;
    Handler<void()> OnClick;
    Handler<void()> OnDblClick;
    Handler<void(QKeyEvent&)> OnKeyDown;
    Handler<void(QKeyEvent&)> OnKeyUp;
    Handler<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;
    Handler<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseUp;
    Handler<void(Qt::KeyboardModifiers, int x, int y)> OnMouseMove;

    // The in-place editor while a cell is edited (else nullptr).
    QLineEdit* Editor() const { return editor_; }
    void EditCell();       // starts editing the current cell
    void FinishEditing();  // commits the edit

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int columnLeft(int col) const;  // client x of a column, -1 when hidden
    int rowTop(int row) const;
    void updateScrollBars();
    bool moveTo(int col, int row);  // as the user; false when refused
    void ensureVisible(int col, int row);

    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    std::vector<std::vector<std::string>> cells_;  // [row][col]
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    int lineWidth_ = 1;
    int col_ = 1;
    int row_ = 1;
    QLineEdit* editor_ = nullptr;
};

// A button-like switch cell of the settings grids: aqua, framed in black
// and raised when on; grey and pressed when off; the text at +2, +2; a
// highlight frame when focused.
void drawSwitchCell(Canvas& c, const QRect& r, bool on, const std::string& text, bool focused);

}  // namespace platform
