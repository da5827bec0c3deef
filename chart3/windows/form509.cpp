#include "form509.h"

#include <QResizeEvent>
#include <QScrollArea>

#include "chart3/analysis/risetimes.h"
#include "chart3/render/drawtarget.h"
#include "chart3/settings/mainwindow_iface.h"
#include "platform/stringgrid.h"

namespace chart3 {

namespace {

constexpr int kOwnCaption = 360;
constexpr int kColumns = 4;
constexpr int kRows = 19;
// Column widths in 265ths of the grid's width.
constexpr int kColumnShares[kColumns] = {24, 71, 97, 57};
constexpr platform::PageKeyScale kPageKeys{1.4142, 0.7071, 300, false};
// The heading row above the points' rows.
constexpr int kHeadingRows = 1;
constexpr const char* kHeadings[kColumns] = {"天体", "黄経", "出の日付", "出の時刻"};

}  // namespace

TForm509::TForm509() : AnalysisWindow("Form509") {
    SetCaption("出没時刻");
    SetPageKeys(kPageKeys);
    ScrollBox1->hide();
    StringGrid1 = platform::make<platform::StringGrid>(this, "StringGrid1");
    StringGrid1->SetColCount(kColumns);
    StringGrid1->SetRowCount(kRows);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetFixedRows(kHeadingRows);
    StringGrid1->Font.Name = kChartFace;
    StringGrid1->SetCurrent(0, kHeadingRows);
    SetClientSize(300, 420);
}

void TForm509::RiseSetTimeWrite(const RiseSetInputs& inputs) {
    inputs_ = inputs;
    filled_ = true;
    const std::string& caption = Form001().OwnCaptions()[kOwnCaption];
    SetCaption(caption.empty() ? "出没時刻" : caption);

    StringGrid1->setGeometry(0, 0, width(), height());
    const int w = StringGrid1->width(), h = height();
    for (int c = 0; c < kColumns; ++c) StringGrid1->SetColWidth(c, w * kColumnShares[c] / 265);
    StringGrid1->SetDefaultRowHeight(h / 20);
    StringGrid1->Font.Height = h / 30;
    StringGrid1->Color = inputs.backColor;
    StringGrid1->Font.Color = inputs.textColor;

    const RisePointReader read = EphemerisRiseReader(inputs.ephemeris, inputs.mode, inputs.nodeKind,
                                                     inputs.topocentric, inputs.epoch, inputs.longitude,
                                                     inputs.latitude);
    const astro::EphmerisTime start = RiseSearchStart(inputs.moment, inputs.zone);
    for (int r = 0; r < static_cast<int>(kRisePoints.size()); ++r) {
        const std::int32_t point = kRisePoints[static_cast<std::size_t>(r)];
        const RiseMoment rise = RiseMomentFind(read, point, start, inputs.longitude, inputs.latitude);
        const std::array<std::string, 4> cells = RiseRowTexts(point, rise, inputs.zone);
        for (int c = 0; c < kColumns; ++c)
            StringGrid1->SetCell(c, kHeadingRows + r, cells[static_cast<std::size_t>(c)]);
    }
    for (int c = 0; c < kColumns; ++c) StringGrid1->SetCell(c, 0, kHeadings[c]);
    StringGrid1->viewport()->update();
}

void TForm509::resizeEvent(QResizeEvent* event) {
    AnalysisWindow::resizeEvent(event);
    if (filled_) RiseSetTimeWrite(inputs_);
}

}  // namespace chart3
