/*
 * A scrollable text grid painted on a QAbstractScrollArea viewport. cells_ holds text row by row,
 * colWidths_ and rowHeights_ hold sizes, and col_/row_ mark the current cell. Leading fixed rows
 * and columns always show, and the scroll bar values count the scrolled non-fixed ones, so TopRow
 * and LeftCol are the fixed count plus the bar value. columnLeft and rowTop place cells from
 * these, and CellRect, MouseToCell, painting and ensureVisible build on them. Keys and clicks move
 * the current cell through moveTo, which asks OnSelectCell first; an edit opens a QLineEdit over
 * the cell, and FinishEditing writes it back.
 */
#include "platform/stringgrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/form.h"

namespace platform {

// The column count is set first so that SetRowCount gives the new rows their full width of five
// strings.
StringGrid::StringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    Font.Name = "ＭＳ Ｐゴシック";
    Font.Height = -12;
    Font.Color = clWindowText;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    SetColCount(5);
    SetRowCount(5);
}

void StringGrid::SetColCount(int n) {
    n = std::max(0, n);
    colWidths_.resize(static_cast<std::size_t>(n), defaultColWidth_);
    for (auto& row : cells_) row.resize(static_cast<std::size_t>(n));
    // Keeps the current column inside the grid and, where possible, out of the fixed ones. With 3
    // columns and 1 fixed it lands in 1..2; with 0 columns both bounds are 0.
    col_ = std::clamp(col_, std::min(fixedCols_, std::max(0, n - 1)), std::max(0, n - 1));
    updateScrollBars();
    viewport()->update();
}

void StringGrid::SetRowCount(int n) {
    n = std::max(0, n);
    rowHeights_.resize(static_cast<std::size_t>(n), defaultRowHeight_);
    // New rows get the current column count, so every row keeps one string per column.
    cells_.resize(static_cast<std::size_t>(n), std::vector<std::string>(colWidths_.size()));
    row_ = std::clamp(row_, std::min(fixedRows_, std::max(0, n - 1)), std::max(0, n - 1));
    updateScrollBars();
    viewport()->update();
}

void StringGrid::SetFixedCols(int n) {
    fixedCols_ = std::max(0, n);
    // A current column that now falls in the fixed area moves to the first non-fixed column, or to
    // the last column when there are no non-fixed ones.
    if (col_ < fixedCols_) col_ = std::min(fixedCols_, ColCount() - 1);
    updateScrollBars();
    viewport()->update();
}

void StringGrid::SetFixedRows(int n) {
    fixedRows_ = std::max(0, n);
    if (row_ < fixedRows_) row_ = std::min(fixedRows_, RowCount() - 1);
    updateScrollBars();
    viewport()->update();
}

void StringGrid::SetDefaultColWidth(int pixels) {
    defaultColWidth_ = pixels;
    // Resets every existing column to the new default, not only columns added later.
    std::fill(colWidths_.begin(), colWidths_.end(), pixels);
    updateScrollBars();
    viewport()->update();
}

void StringGrid::SetDefaultRowHeight(int pixels) {
    defaultRowHeight_ = pixels;
    std::fill(rowHeights_.begin(), rowHeights_.end(), pixels);
    updateScrollBars();
    viewport()->update();
}

void StringGrid::SetColWidth(int col, int pixels) {
    // An out-of-range column is ignored, but the scroll range and view are still refreshed.
    if (col >= 0 && col < ColCount()) colWidths_[static_cast<std::size_t>(col)] = pixels;
    updateScrollBars();
    viewport()->update();
}

void StringGrid::SetRowHeight(int row, int pixels) {
    if (row >= 0 && row < RowCount()) rowHeights_[static_cast<std::size_t>(row)] = pixels;
    updateScrollBars();
    viewport()->update();
}

int StringGrid::ColWidth(int col) const {
    // Out of range gives 0, so code measuring past the ends adds nothing.
    return col >= 0 && col < ColCount() ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

int StringGrid::RowHeight(int row) const {
    return row >= 0 && row < RowCount() ? rowHeights_[static_cast<std::size_t>(row)] : 0;
}

void StringGrid::SetGridLineWidth(int pixels) {
    lineWidth_ = std::max(0, pixels);
    viewport()->update();
}

std::string StringGrid::Cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void StringGrid::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    viewport()->update();
}

void StringGrid::SetCurrent(int col, int row) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
    // Any open edit is committed to the old cell first, since FinishEditing writes to col_ and
    // row_.
    FinishEditing();
    col_ = col;
    row_ = row;
    ensureVisible(col, row);
    viewport()->update();
}

// The bar value counts scrolled rows below the fixed ones: value 2 with 1 fixed row gives TopRow
// 3.
int StringGrid::TopRow() const { return fixedRows_ + verticalScrollBar()->value(); }

int StringGrid::LeftCol() const { return fixedCols_ + horizontalScrollBar()->value(); }

void StringGrid::SetTopRow(int row) { verticalScrollBar()->setValue(row - fixedRows_); }

int StringGrid::columnLeft(int col) const {
    int x = 0;
    for (int c = 0; c < fixedCols_ && c < ColCount(); ++c) {
        if (c == col) return x;
        x += ColWidth(c) + lineWidth_;
    }
    // Non-fixed columns left of LeftCol are scrolled away and have no position.
    if (col < LeftCol()) return -1;
    for (int c = LeftCol(); c < ColCount(); ++c) {
        if (c == col) return x;
        x += ColWidth(c) + lineWidth_;
    }
    return -1;
}

int StringGrid::rowTop(int row) const {
    int y = 0;
    for (int r = 0; r < fixedRows_ && r < RowCount(); ++r) {
        if (r == row) return y;
        y += RowHeight(r) + lineWidth_;
    }
    if (row < TopRow()) return -1;
    for (int r = TopRow(); r < RowCount(); ++r) {
        if (r == row) return y;
        y += RowHeight(r) + lineWidth_;
    }
    return -1;
}

QRect StringGrid::CellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
    const int x = columnLeft(col), y = rowTop(row);
    // A scrolled-away cell gives an empty rect, which paintEvent and the editor placement rely on.
    if (x < 0 || y < 0) return {};
    return QRect(x, y, ColWidth(col), RowHeight(row));
}

// Each cell's hit band includes the grid line after it, so a click on a line picks the cell before
// it. col and row stay -1 where nothing matched.
bool StringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = row = -1;
    for (int c = 0; c < ColCount(); ++c) {
        const int left = columnLeft(c);
        if (left >= 0 && x >= left && x < left + ColWidth(c) + lineWidth_) col = c;
    }
    for (int r = 0; r < RowCount(); ++r) {
        const int top = rowTop(r);
        if (top >= 0 && y >= top && y < top + RowHeight(r) + lineWidth_) row = r;
    }
    return col >= 0 && row >= 0;
}

void StringGrid::updateScrollBars() {
    // Scroll by whole rows and columns: the range ends when the last one shows.
    auto lastStart = [](const std::vector<int>& sizes, int fixed, int line, int room) {
        int fixedSize = 0;
        for (int i = 0; i < fixed && i < static_cast<int>(sizes.size()); ++i)
            fixedSize += sizes[static_cast<std::size_t>(i)] + line;
        int used = fixedSize;
        int start = static_cast<int>(sizes.size());
        while (start > fixed && used + sizes[static_cast<std::size_t>(start - 1)] <= room) {
            used += sizes[static_cast<std::size_t>(start - 1)] + line;
            --start;
        }
        return std::max(0, start - fixed);
    };
    verticalScrollBar()->setRange(0, lastStart(rowHeights_, fixedRows_, lineWidth_, viewport()->height()));
    horizontalScrollBar()->setRange(0, lastStart(colWidths_, fixedCols_, lineWidth_, viewport()->width()));
    // Page step is how many default-height rows fill the viewport, at least 1. PageUp and PageDown
    // in keyPressEvent move by it.
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height() / std::max(1, defaultRowHeight_)));
}

void StringGrid::ensureVisible(int col, int row) {
    if (row >= fixedRows_) {
        // A row above the view goes straight to the top. A row below is reached one row at a time,
        // until it shows whole or the bar reaches its maximum.
        if (row < TopRow()) SetTopRow(row);
        while (row > TopRow() && (rowTop(row) < 0 || rowTop(row) + RowHeight(row) > viewport()->height()) &&
               verticalScrollBar()->value() < verticalScrollBar()->maximum())
            verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    }
    if (col >= fixedCols_) {
        if (col < LeftCol()) horizontalScrollBar()->setValue(col - fixedCols_);
        while (col > LeftCol() && (columnLeft(col) < 0 || columnLeft(col) + ColWidth(col) > viewport()->width()) &&
               horizontalScrollBar()->value() < horizontalScrollBar()->maximum())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 1);
    }
}

// Paints cell by cell: the gray grid lines to the right and below, then default drawing (fill, and
// text inset by 2 pixels), OnDrawCell, or both. Fixed cells use FixedColor. The current cell uses
// highlight colours, or the whole current row when RowSelect is set.
void StringGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    Canvas c(painter);
    c.Brush.Color = Color;
    c.FillRect(viewport()->rect());
    // Grid lines show through the gaps between cells.
    c.Brush.Color = clGray;
    for (int r = 0; r < RowCount(); ++r) {
        for (int col = 0; col < ColCount(); ++col) {
            const QRect rect = CellRect(col, r);
            if (rect.isEmpty() || !rect.intersects(viewport()->rect())) continue;
            if (lineWidth_ > 0) {
                c.Brush.Color = clGray;
                c.FillRect(QRect(rect.right() + 1, rect.top(), lineWidth_, rect.height() + lineWidth_));
                c.FillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + lineWidth_, lineWidth_));
            }
            CellState state;
            state.fixed = r < fixedRows_ || col < fixedCols_;
            // Fixed cells are never selected or focused.
            state.selected = !state.fixed && r == row_ && (RowSelect || col == col_);
            state.focused = !state.fixed && r == row_ && col == col_ && hasFocus();
            c.Font = Font;
            c.Brush.Style = BrushStyle::Solid;
            c.Brush.Color = state.fixed ? FixedColor : (state.selected ? clHighlight : Color);
            if (state.selected) c.Font.Color = clHighlightText;
            // The clip keeps text and OnDrawCell inside the cell, and restore drops the clip
            // before the next cell and its lines.
            painter.save();
            painter.setClipRect(rect);
            if (DefaultDrawing) {
                c.FillRect(rect);
                c.TextRect(rect, rect.left() + 2, rect.top() + 2, Cell(col, r));
            }
            if (OnDrawCell) OnDrawCell(c, col, r, rect, state);
            painter.restore();
            // The focus frame is drawn only without an OnDrawCell handler; a handler is given
            // state.focused instead.
            if (state.focused && !OnDrawCell) c.DrawFocusRect(rect);
        }
    }
}

void StringGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    // The scroll ranges depend on the viewport size.
    updateScrollBars();
}

void StringGrid::scrollContentsBy(int, int) {
    // An open editor sits at the old scroll position, so scrolling commits it rather than leaving
    // it over the wrong cell.
    if (editor_) FinishEditing();
    viewport()->update();
}

// Clamps the target into the non-fixed cells, so Up from the first scrollable row stays put. That
// case answers true without calling OnSelectCell; a handler that refuses gives false. The clamp
// needs a non-fixed row and column to exist, which keyPressEvent checks and mousePressEvent gets
// from its own test.
bool StringGrid::moveTo(int col, int row) {
    col = std::clamp(col, fixedCols_, ColCount() - 1);
    row = std::clamp(row, fixedRows_, RowCount() - 1);
    if (col == col_ && row == row_) return true;
    bool can = true;
    if (OnSelectCell) OnSelectCell(col, row, can);
    if (!can) return false;
    SetCurrent(col, row);
    return true;
}

void StringGrid::mousePressEvent(QMouseEvent* e) {
    setFocus();
    const QPoint p = e->position().toPoint();
    int col, row;
    // Only left clicks on non-fixed cells move the current cell, but OnMouseDown hears of every
    // press.
    if (e->button() == Qt::LeftButton && MouseToCell(p.x(), p.y(), col, row) && col >= fixedCols_ &&
        row >= fixedRows_) {
        moveTo(col, row);
    }
    if (OnMouseDown) OnMouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void StringGrid::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (OnMouseUp) OnMouseUp(e->button(), e->modifiers(), p.x(), p.y());
    if (e->button() == Qt::LeftButton && OnClick) OnClick();
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // EditCell does nothing unless Editing is on; OnDblClick is called either way.
    if (Editing) EditCell();
    if (OnDblClick) OnDblClick();
}

void StringGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (OnMouseMove) OnMouseMove(e->modifiers(), p.x(), p.y());
}

void StringGrid::keyPressEvent(QKeyEvent* e) {
    // OnKeyDown sees every key before the grid acts on it.
    if (OnKeyDown) OnKeyDown(*e);
    int col = col_, row = row_;
    const int page = std::max(1, verticalScrollBar()->pageStep());
    switch (e->key()) {
        case Qt::Key_Up:
            --row;
            break;
        case Qt::Key_Down:
            ++row;
            break;
        case Qt::Key_Left:
            --col;
            break;
        case Qt::Key_Right:
            ++col;
            break;
        case Qt::Key_PageUp:
            row -= page;
            break;
        case Qt::Key_PageDown:
            row += page;
            break;
        case Qt::Key_Home:
            col = fixedCols_;
            break;
        case Qt::Key_End:
            col = ColCount() - 1;
            break;
        case Qt::Key_F2:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (Editing) EditCell();
            // These keys open the editor (when Editing is on) and never move the cell.
            return;
        default:
            // A printable key without Ctrl or Alt opens the editor and replaces the cell's text
            // with that key. textEdited is emitted by hand because setText does not emit it.
            if (Editing && !e->text().isEmpty() && e->text()[0].isPrint() &&
                !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                EditCell();
                editor_->setText(e->text());
                emit editor_->textEdited(editor_->text());
            }
            return;
    }
    // moveTo's clamp needs at least one non-fixed column and row to land on.
    if (ColCount() > fixedCols_ && RowCount() > fixedRows_) moveTo(col, row);
}

void StringGrid::keyReleaseEvent(QKeyEvent* e) {
    if (OnKeyUp) OnKeyUp(*e);
}

void StringGrid::EditCell() {
    // Only one editor at a time, and never on a fixed cell.
    if (!Editing || editor_ || col_ < fixedCols_ || row_ < fixedRows_) return;
    // Scrolls first so that CellRect gives a real rect for the editor's geometry, not an empty
    // one.
    ensureVisible(col_, row_);
    editor_ = new QLineEdit(viewport());
    editor_->setObjectName(objectName() + QStringLiteral("_editor"));
    editor_->setFrame(false);
    editor_->setFont(uiFont(Font.Name, Font.Height, Font.Style));
    editor_->setGeometry(CellRect(col_, row_));
    editor_->setText(qs(Cell(col_, row_)));
    editor_->show();
    editor_->setFocus();
    // The filter lets the grid take Return, Enter and Escape before the line edit does.
    editor_->installEventFilter(this);
    // editingFinished also fires when the editor loses focus, so clicking elsewhere commits the
    // edit.
    connect(editor_, &QLineEdit::editingFinished, this, [this] { FinishEditing(); });
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (editor_ && watched == editor_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            if (key == Qt::Key_Escape) editor_->setText(qs(Cell(col_, row_)));  // Esc drops the edit
            FinishEditing();
            // Focus goes back to the grid so the arrow keys move the current cell again.
            setFocus();
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void StringGrid::FinishEditing() {
    if (!editor_) return;
    QLineEdit* e = editor_;
    // editor_ is cleared first, so a FinishEditing reached again while this one runs, such as from
    // editingFinished when the hidden editor loses focus, returns at once.
    editor_ = nullptr;
    const std::string text = ss(e->text());
    e->hide();
    // deleteLater rather than delete, since this can run from inside the editor's own signal or
    // event filter.
    e->deleteLater();
    // Unchanged text, including text that Escape restored, writes nothing and does not call
    // OnSetEditText.
    if (text != Cell(col_, row_)) {
        SetCell(col_, row_, text);
        if (OnSetEditText) OnSetEditText(col_, row_, text);
    }
}

// Draws a cell as a switch. When on it is aqua with a black outline and a white upper-left edge;
// when off it is gray with a gray outline and a darker edge. The text is inset by 2 pixels, and a
// highlight frame is added when focused.
void drawSwitchCell(Canvas& c, const QRect& r, bool on, const std::string& text, bool focused) {
    c.Brush.Color = on ? clAqua : rgb(160, 160, 160);
    c.Pen.Color = on ? clBlack : clGray;
    c.Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    c.Pen.Color = on ? clWhite : rgb(96, 96, 96);  // raised or sunken edge
    c.MoveTo(r.left() + 1, r.bottom() - 1);
    c.LineTo(r.left() + 1, r.top() + 1);
    c.LineTo(r.right(), r.top() + 1);
    // The clear brush lets the text draw over the fill without its own background. Solid is
    // restored so later fills with this canvas still fill.
    c.Brush.Style = BrushStyle::Clear;
    c.TextOut(r.left() + 2, r.top() + 2, text);
    c.Brush.Style = BrushStyle::Solid;
    if (focused) {
        c.Brush.Color = clHighlight;
        c.FrameRect(r);
    }
}

}  // namespace platform
