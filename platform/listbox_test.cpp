// List boxes and string grids: layout by column and row, fixed cells,
// owner drawing, user selection against code selection, in-place editing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <map>
#include <tuple>
#include <vector>

#include "platform/listbox.h"
#include "platform/stringgrid.h"
#include "platform/testsupport/scripted_dialogs.h"

using namespace platform;

namespace {

// A list box whose client area is exactly width x height.
std::unique_ptr<ListBox> makeList(int width, int height, int count) {
    test::ensureApplication();
    auto list = std::make_unique<ListBox>();
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->resize(width, height);
    list->show();
    for (int i = 0; i < count; ++i) list->Add("item" + std::to_string(i));
    return list;
}

void click(QWidget* w, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseClick(w, Qt::LeftButton, mods, p);
}

}  // namespace

TEST(ListBoxControl, MultiColumnItemsRunDownThenWrapIntoTheNextColumn) {
    auto list = makeList(300, 130, 45);
    list->SetItemHeight(13);
    list->SetColumns(3);
    // The horizontal scroll bar takes its height from the client area.
    list->resize(300, 136 + list->height() - list->ClientHeight());
    ASSERT_EQ(list->ClientWidth(), 300);
    ASSERT_EQ(list->ClientHeight(), 136);
    // 10 whole rows a column, columns 100 pixels wide.
    struct Row {
        int index;
        QRect rect;
    };
    const Row rows[] = {
        {0, {0, 0, 100, 13}}, {9, {0, 117, 100, 13}}, {10, {100, 0, 100, 13}}, {23, {200, 39, 100, 13}}};
    for (const auto& r : rows) {
        EXPECT_EQ(list->ItemRect(r.index), r.rect) << r.index;
        EXPECT_EQ(list->ItemAtPos(r.rect.center()), r.index) << r.index;
    }
    EXPECT_EQ(list->ItemAtPos({50, 133}), -1);  // below the tenth row: part of a row
    // Scrolled right by two columns, the third column comes first.
    list->SetTopIndex(20);
    EXPECT_EQ(list->TopIndex(), 20);
    EXPECT_EQ(list->ItemAtPos({5, 5}), 20);
    EXPECT_EQ(list->ItemAtPos({205, 5 + 13 * 4}), 44);
    EXPECT_EQ(list->ItemAtPos({205, 5 + 13 * 5}), -1);  // past the last item (44)
    // One column: items run down and scroll vertically.
    list->SetColumns(0);
    list->SetTopIndex(5);
    EXPECT_EQ(list->ItemAtPos({250, 14}), 6);
    EXPECT_EQ(list->ItemRect(6), QRect(0, 13, list->ClientWidth(), 13));
}

TEST(ListBoxControl, UserSelectionRunsOnClickCodeSelectionDoesNot) {
    auto list = makeList(200, 130, 8);
    int clicks = 0;
    list->OnClick = [&] { ++clicks; };
    list->SetItemIndex(3);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(list->Selected(3));
    click(list->viewport(), {10, 13 * 5 + 2});
    EXPECT_EQ(list->ItemIndex(), 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(list->Selected(3));
    QTest::keyClick(list.get(), Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 6);
    EXPECT_EQ(clicks, 2);
    click(list->viewport(), {10, 120});  // below the last item: nothing
    EXPECT_EQ(list->ItemIndex(), 6);
    EXPECT_EQ(clicks, 2);
}

TEST(ListBoxControl, MouseUpTellsTheButtonAndThePointAlsoOffTheItems) {
    auto list = makeList(200, 130, 3);
    std::vector<std::tuple<Qt::MouseButton, int, int>> ups;
    list->OnMouseUp = [&](Qt::MouseButton b, int x, int y) { ups.emplace_back(b, x, y); };
    click(list->viewport(), {10, 14});
    QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, {150, 120});
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0], std::make_tuple(Qt::LeftButton, 10, 14));
    EXPECT_EQ(ups[1], std::make_tuple(Qt::RightButton, 150, 120));
}

TEST(ListBoxControl, ItemsThatFitTheColumnsShowNoScrollBarWhateverTheOrderOfSetUp) {
    test::ensureApplication();
    QWidget window;
    auto* list = new ListBox(&window);
    list->setGeometry(0, 0, 360 + 2 * list->frameWidth(), 75 + 2 * list->frameWidth());
    list->SetItemHeight(15);
    list->SetColumns(24);
    list->SetItems(std::vector<std::string>(120));
    window.show();
    ListBox& l = *list;
    EXPECT_EQ(l.ClientHeight(), 75);
    EXPECT_EQ(l.ItemRect(119), QRect(23 * 15, 4 * 15, 15, 15));
}

TEST(ListBoxControl, AScrolledLongListPaintsTheItemsItShows) {
    for (const int columns : {0, 3}) {
        auto list = makeList(90, 65, 0);
        list->SetColumns(columns);
        list->SetItems(std::vector<std::string>(100000));
        list->SetTopIndex(columns ? 50000 : 50001);
        std::vector<int> drawn;
        list->OnDrawItem = [&](Canvas&, int index, const QRect&, ItemState) { drawn.push_back(index); };
        list->viewport()->grab();
        std::vector<int> expected;
        const int first = list->TopIndex();
        for (int i = first; i < first + 15; ++i)
            if (list->ItemRect(i).intersects(list->viewport()->rect())) expected.push_back(i);
        EXPECT_EQ(drawn, expected) << columns;
        EXPECT_FALSE(drawn.empty());
    }
}

TEST(ListBoxControl, MultiSelectWithControlAndShift) {
    auto list = makeList(200, 130, 8);
    list->SetMultiSelect(true);
    click(list->viewport(), {10, 13 * 1 + 2});
    click(list->viewport(), {10, 13 * 4 + 2}, Qt::ShiftModifier);
    click(list->viewport(), {10, 13 * 2 + 2}, Qt::ControlModifier);
    std::vector<int> selected;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Selected(i)) selected.push_back(i);
    EXPECT_EQ(selected, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(list->SelCount(), 3);
    EXPECT_EQ(list->ItemIndex(), 2);
}

TEST(ListBoxControl, OwnerDrawingPaintsEveryVisibleItemWithItsState) {
    auto list = makeList(100, 65, 10);
    list->SetItemIndex(1);
    std::vector<int> drawn;
    list->OnDrawItem = [&](Canvas& c, int index, const QRect& rect, ItemState state) {
        drawn.push_back(index);
        c.Brush.Color = state.selected ? clRed : (index % 2 ? clLime : clBlue);
        c.FillRect(rect);
    };
    const QImage shot = list->grab().toImage();
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(QColor(shot.pixel(50, 6)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(shot.pixel(50, 13 + 6)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(50, 39 + 6)), QColor(0, 255, 0));
}

namespace {
std::unique_ptr<StringGrid> makeGrid() {
    test::ensureApplication();
    auto g = std::make_unique<StringGrid>();
    g->setFrameShape(QFrame::NoFrame);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->resize(300, 200);
    g->show();
    return g;
}
}  // namespace

TEST(StringGridControl, RowsOfDifferentHeightsMapPointsToCells) {
    auto g = makeGrid();
    g->SetColCount(27);
    g->SetRowCount(5);
    g->SetFixedRows(0);
    g->SetDefaultColWidth(16);
    g->SetColWidth(0, 40);
    const int heights[] = {34, 18, 47, 18, 45};
    for (int r = 0; r < 5; ++r) g->SetRowHeight(r, heights[r]);
    // With one-pixel lines, rows start at 0, 35, 54, 102 and 121; columns at 0, 41, 58, ...
    struct Row {
        int x, y, col, row;
    };
    const Row rows[] = {{0, 0, 0, 0},    {40, 34, 0, 0},  {41, 35, 1, 1},  {57, 53, 1, 1}, {58, 54, 2, 2},
                        {60, 101, 2, 2}, {60, 102, 2, 3}, {60, 121, 2, 4}, {60, 165, 2, 4}};
    for (const auto& r : rows) {
        int col, row;
        EXPECT_TRUE(g->MouseToCell(r.x, r.y, col, row)) << r.x << "," << r.y;
        EXPECT_EQ(col, r.col) << r.x << "," << r.y;
        EXPECT_EQ(row, r.row) << r.x << "," << r.y;
    }
    int col, row;
    EXPECT_FALSE(g->MouseToCell(60, 167, col, row));  // below the last row
    EXPECT_EQ(g->CellRect(2, 3), QRect(58, 102, 16, 18));
}

TEST(StringGridControl, FixedRowsStayWhenTheGridScrolls) {
    auto g = makeGrid();
    g->SetColCount(2);
    g->SetRowCount(178);
    g->SetDefaultRowHeight(14);
    g->SetColWidth(0, 180);
    g->SetColWidth(1, 94);
    g->SetCell(0, 0, "コマンド");
    g->SetCell(1, 100, "Ctrl+S");
    g->SetCurrent(1, 100);
    EXPECT_EQ(g->Row(), 100);
    EXPECT_EQ(g->CellRect(0, 0), QRect(0, 0, 180, 14));  // the header row stays on top
    const QRect r = g->CellRect(1, 100);
    ASSERT_FALSE(r.isEmpty());
    int col, row;
    ASSERT_TRUE(g->MouseToCell(r.x() + 3, r.y() + 3, col, row));
    EXPECT_EQ(row, 100);
    EXPECT_GT(g->TopRow(), 1);
    EXPECT_TRUE(g->CellRect(1, 1).isEmpty());  // scrolled away
    EXPECT_EQ(g->Cell(1, 100), "Ctrl+S");
    EXPECT_EQ(g->Cell(5, 100), "");  // outside: empty
}

TEST(StringGridControl, ClicksMoveTheCurrentCellUnlessRefused) {
    auto g = makeGrid();
    g->SetColCount(3);
    g->SetRowCount(4);
    g->SetDefaultColWidth(50);
    g->SetDefaultRowHeight(20);
    bool allow = true;
    int downs = 0;
    g->OnSelectCell = [&](int, int, bool& can) { can = allow; };
    g->OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++downs; };
    click(g->viewport(), {51 + 10, 42 + 5});
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Row(), 2);
    allow = false;
    click(g->viewport(), {102 + 10, 63 + 5});
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Row(), 2);
    click(g->viewport(), {10, 5});  // a fixed cell is never current
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(downs, 3);
}

TEST(StringGridControl, OwnerDrawnCellsKnowFixedAndSelected) {
    auto g = makeGrid();
    g->SetColCount(3);
    g->SetRowCount(3);
    g->SetDefaultColWidth(40);
    g->SetDefaultRowHeight(20);
    g->SetCurrent(2, 1);
    std::map<std::pair<int, int>, CellState> states;
    g->OnDrawCell = [&](Canvas& c, int col, int row, const QRect& rect, CellState s) {
        states[{col, row}] = s;
        c.Brush.Color = s.fixed ? clGray : (s.selected ? clRed : clWhite);
        c.FillRect(rect);
    };
    const QImage shot = g->grab().toImage();
    ASSERT_EQ(states.size(), 9u);
    EXPECT_TRUE(states[std::make_pair(0, 2)].fixed);
    EXPECT_TRUE(states[std::make_pair(1, 0)].fixed);
    EXPECT_TRUE(states[std::make_pair(2, 1)].selected);
    EXPECT_FALSE(states[std::make_pair(1, 1)].selected || states[std::make_pair(1, 1)].fixed);
    EXPECT_EQ(QColor(shot.pixel(82 + 20, 21 + 10)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(41 + 20, 21 + 10)), QColor(255, 255, 255));
}

TEST(StringGridControl, TypingEditsTheCurrentCellOnlyWhenEditingIsOn) {
    auto g = makeGrid();
    g->SetColCount(11);
    g->SetRowCount(6);
    g->SetDefaultColWidth(36);
    g->SetDefaultRowHeight(16);
    g->SetCurrent(3, 2);
    std::vector<std::string> edits;
    g->OnSetEditText = [&](int col, int row, const std::string& text) {
        edits.push_back(std::to_string(col) + "," + std::to_string(row) + "=" + text);
    };
    g->setFocus();
    QTest::keyClicks(g.get(), "7");
    EXPECT_EQ(g->Editor(), nullptr);
    EXPECT_EQ(g->Cell(3, 2), "");
    g->Editing = true;
    QTest::keyClick(g.get(), Qt::Key_7);
    ASSERT_NE(g->Editor(), nullptr);
    QTest::keyClicks(g->Editor(), ".5");
    QTest::keyClick(g->Editor(), Qt::Key_Return);
    EXPECT_EQ(g->Editor(), nullptr);
    EXPECT_EQ(g->Cell(3, 2), "7.5");
    EXPECT_EQ(edits, (std::vector<std::string>{"3,2=7.5"}));
}
