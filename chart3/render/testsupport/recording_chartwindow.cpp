/*
 * Gives the recording window four white pane pictures, numbered 1 to 4, and makes it the chart
 * window while it lives, putting back the one set before.
 */
#include "recording_chartwindow.h"

#include <QImage>
#include <stdexcept>

namespace chart3::test {

RecordingChartWindow::RecordingChartWindow(int paneWidth, int paneHeight) {
    for (int pane = 1; pane <= 4; ++pane) {
        panes_.push_back(std::make_unique<QImage>(paneWidth, paneHeight, QImage::Format_RGB32));
        panes_.back()->fill(Qt::white);
    }
    previous_ = setChartWindow(this);
}

RecordingChartWindow::~RecordingChartWindow() { setChartWindow(previous_); }

QImage& RecordingChartWindow::PaneImage(int pane) {
    // Panes count from 1; anything outside 1 to 4 throws instead of indexing the vector.
    if (pane < 1 || pane > 4) throw std::out_of_range("pane " + std::to_string(pane));
    return *panes_[static_cast<std::size_t>(pane - 1)];
}

int RecordingChartWindow::PaneWidth(int pane) const {
    // The cast reuses the range check of the non-const PaneImage; only the size is read.
    return const_cast<RecordingChartWindow*>(this)->PaneImage(pane).width();
}

int RecordingChartWindow::PaneHeight(int pane) const {
    return const_cast<RecordingChartWindow*>(this)->PaneImage(pane).height();
}

void RecordingChartWindow::SetPaneSize(int pane, int width, int height) {
    QImage& image = PaneImage(pane);
    // Assigns into the same QImage, so references taken from PaneImage stay valid and see the new
    // size.
    image = QImage(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
}

}  // namespace chart3::test
