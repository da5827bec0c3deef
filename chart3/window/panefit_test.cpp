// Each pane's picture is as large as the part of the window that shows it, and
// the chart drawn into it fits inside, from the first picture after start-up
// through every resize.
#include <gtest/gtest.h>

#include <QScreen>
#include <algorithm>

#include <QApplication>
#include <QSplitter>
#include <map>

#include "chart3/render/panedraw.h"
#include "chart3/render/wheel.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "runtime/textfile.h"
#include "tabfiles.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

struct Drawn {
    int width = 0, height = 0;  // the pane size the drawing took
    int centreX = 0, centreY = 0, radius = 0;
};

class PaneFit : public ProgramFolderTest {
protected:
    // A start-up tab file holding no tab and the given screen mode.
    void startScreenMode(int mode) {
        std::vector<std::string> lines = {"0", "0"};       // zone line, tab count
        for (int i = 0; i < 9; ++i) lines.push_back("0");  // view lines before the screen mode
        lines.insert(lines.end(), {std::to_string(mode), "0", "0"});
        runtime::writeTextLines((dir.path() / "sys" / kStartupTabFile).string(), lines);
    }

    // Every pane with room on screen: the image fills its panel, the panel lies
    // inside the chart area, the picture has the image's size, and the last
    // drawing of the pane took that size and kept its wheel inside it.
    void expectPanesFit(TForm001& f, const std::string& when) {
        SCOPED_TRACE(when);
        const QRect area = f.Panel7->rect();
        int shown = 0;
        for (int pane = 1; pane <= 4; ++pane) {
            SCOPED_TRACE(pane);
            platform::Image* image = f.Images[static_cast<std::size_t>(pane - 1)];
            QWidget* panel = f.PanePanels[static_cast<std::size_t>(pane - 1)];
            if (image->width() <= 0 || image->height() <= 0) continue;
            ++shown;
            EXPECT_EQ(image->size(), panel->size());
            const QRect onArea(panel->mapTo(f.Panel7, QPoint(0, 0)), panel->size());
            EXPECT_TRUE(area.contains(onArea)) << onArea.x() << "," << onArea.y() << " " << onArea.width() << "x"
                                               << onArea.height() << " in " << area.width() << "x" << area.height();
            EXPECT_EQ(image->Picture().size(), image->size());
            if (pane > TabCount) continue;
            ASSERT_TRUE(drawn.count(pane));
            const Drawn& d = drawn[pane];
            EXPECT_EQ(QSize(d.width, d.height), image->size());
            EXPECT_GT(d.radius, 0);
            EXPECT_GE(d.centreX - d.radius, 0);
            EXPECT_GE(d.centreY - d.radius, 0);
            EXPECT_LE(d.centreX + d.radius, image->width());
            EXPECT_LE(d.centreY + d.radius, image->height());
        }
        EXPECT_EQ(shown, f.ScreenMode() == 1 ? 4 : 1);
    }

    std::map<int, Drawn> drawn;
};

TEST_F(PaneFit, ThePanesTakeTheVisibleSizeAtStartAndAfterEveryResize) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        startScreenMode(mode);
        drawn.clear();
        TForm001 f;
        f.PaneDrawer = [this](std::int32_t tab, std::int32_t pane) {
            PaneDraw(tab, pane);
            drawn[pane] = {PaneWidth, PaneHeight, WheelCentreX, WheelCentreY, WheelRadius};
        };
        f.FormCreate({});
        ASSERT_EQ(f.ScreenMode(), mode);
        // The factory start size fits the screen.
        const QRect area = f.screen()->availableGeometry();
        EXPECT_LE(f.width(), area.width());
        EXPECT_LE(f.height(), area.height());
        f.show();
        QApplication::processEvents();
        expectPanesFit(f, "start");
        save(f, "panefit-start-" + std::to_string(mode));
        if (mode == 1) {  // a chart in every pane from here on
            for (int i = 0; i < 3; ++i) f.N020Click();
            CurrentTab = 0;
            f.ChartWrite();
        }
        for (QSize size : {QSize(1100, 760), QSize(700, 900), QSize(900, 420)}) {
            f.resize(size);
            QApplication::processEvents();
            expectPanesFit(f, std::to_string(size.width()) + "x" + std::to_string(size.height()));
        }
        save(f, "panefit-resized-" + std::to_string(mode));
        if (mode == 1) {  // the splitter between panes 1 and 2 dragged by hand
            const int whole = f.Panel1->sizes()[0] + f.Panel1->sizes()[1];
            f.Panel1->setSizes({whole / 3, whole - whole / 3});
            emit f.Panel1->splitterMoved(whole / 3, 1);
            QApplication::processEvents();
            expectPanesFit(f, "splitter");
        }
        // A sized item gives pane 1 its size, then the window is sized by hand.
        if (mode == 0) {
            f.MenuItemNamed("N142")->Click();
            QApplication::processEvents();
            // As far as the screen lets it.
            EXPECT_EQ(f.Images[0]->height(), 600);
            EXPECT_EQ(f.Images[0]->width(), std::min(900, area.width() - (f.frameGeometry().width() - f.Images[0]->width())));
            expectPanesFit(f, "N142");
        }
        f.hide();
        QApplication::processEvents();
        resetChartState();
    }
}

}  // namespace
}  // namespace chart3::test
