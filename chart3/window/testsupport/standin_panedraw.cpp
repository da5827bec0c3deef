// Stand-in of the pane renderer for tests until it lands: fills the pane
// with the background, draws a circle and writes the tab's name, and asks
// for the menu refresh when it draws tab 0, as the renderer does.
#include <QImage>
#include <QPainter>
#include <cstdint>

#include "chart3/render/chartstate.h"
#include "chart3/render/chartwindow.h"

namespace chart3 {

void PaneDraw(std::int32_t tab, std::int32_t pane) {
    ChartWindow* window = chartWindow();
    if (!window) return;
    QImage& image = window->PaneImage(pane);
    const int w = std::max(1, window->ClientWidth());
    const int h = std::max(1, window->ClientHeight());
    if (image.width() != w || image.height() != h) image = QImage(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (tab >= TabCount) return;
    if (tab == 0) window->RefreshMenuChecks();
    QPainter p(&image);
    const int pw = window->PaneWidth(pane), ph = window->PaneHeight(pane);
    const int r = std::max(10, std::min(pw, ph) / 2 - 20);
    p.drawEllipse(QPoint(pw / 2, ph / 2), r, r);
    p.drawText(10, 20, QString::fromStdString(ChartTab[tab].TabName));
}

}  // namespace chart3
