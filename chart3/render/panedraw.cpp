/*
 * Draws one chart tab into a pane, or onto the printer page while Printing. PaneDraw first clears
 * the label positions, sizes the pane image to its control, and fills the background. It then
 * derives DrawUnit and the wheel geometry from the target size and runs ChartCompute. It sets the
 * composite and eclipse names on the tab's records before the wheel, the texts and the aspect
 * lines are drawn, so the texts print the changed names. The canvas opened on the pane image stays
 * installed until PaneDraw returns, so every primitive called in between draws on it.
 */
#include "panedraw.h"

#include <QImage>
#include <algorithm>
#include <optional>

#include "aspectlines.h"
#include "canvastarget.h"
#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "chartdriver.h"
#include "chartstate.h"
#include "chartwindow.h"
#include "panetexts.h"
#include "primitives.h"
#include "shared/astro/rounding.h"
#include "wheel.h"
#include "wrappers.h"

namespace chart3 {

namespace {

constexpr int kCompositeMeanCaption = 175;
constexpr int kCompositeMomentCaption = 176;
constexpr int kNewMoonCaption = 490;
constexpr int kFullMoonCaption = 492;

// Views 0–1 draw the triple wheel, 2–4 the single wheel and 5–7 the double wheel; any other view
// (8, the list) draws no wheel here.
void wheelOfView(std::int32_t tab, std::int32_t pane) {
    switch (ChartTab[tab].Vgamen) {
        case 0:
        case 1:
            TripleWheelDraw(tab, pane);
            break;
        case 2:
        case 3:
        case 4:
            SingleWheelDraw(tab, pane);
            break;
        case 5:
        case 6:
        case 7:
            DoubleWheelDraw(tab, pane);
            break;
        default:
            break;
    }
}

// The eclipse mark of a ring named after a new or full moon.
void eclipseMark(std::string& name, std::int32_t ring) {
    // Only names equal to the new-moon or full-moon common caption are marked; every other name is
    // left as it is.
    const astro::CaptionTable& common = Form001().CommonCaptions();
    if (name != common[kNewMoonCaption] && name != common[kFullMoonCaption]) return;
    std::string marked;
    // EclipseTest writes the marked name into `marked`, which then replaces the record's name.
    EclipseTest(name, ChartPoints, ring, marked);
    name = marked;
}

}  // namespace

void PaneDraw(std::int32_t tab, std::int32_t pane) {
    ChartWindow* window = chartWindow();
    // Only a draw of tab 0 refreshes the menu checks; other tabs leave the menu alone.
    if (tab == 0 && window) window->RefreshMenuChecks();
    if (pane == 1) {
        // The position -20, -20 stands for a label not placed on this drawing.
        for (std::size_t i = 0; i < 24; ++i) HouseLabelXY[i] = {-20, -20};
        // All 48: a second chart left out must leave no glyph to point at.
        for (std::array<LabelXY, 3>& at : GlyphLabelXY) at = {LabelXY{-20, -20}, LabelXY{-20, -20}, LabelXY{-20, -20}};
    }

    const std::int32_t back = WorkingSettingSet.ChartColors.BackColor;
    // Pane sizes and images come only from a window and only for panes in kPaneFirst..kPaneLast.
    const bool onScreen = window && pane >= kPaneFirst && pane <= kPaneLast;
    if (onScreen) {
        PaneWidth = window->PaneWidth(pane);
        PaneHeight = window->PaneHeight(pane);
        // Each pane bitmap is as large as its image control.
        QImage& image = window->PaneImage(pane);
        if (image.height() != PaneHeight || image.width() != PaneWidth) {
            // The sizes are kept at 1 or more, so a zero-sized control still gets a non-null
            // image.
            QImage sized(std::max(PaneWidth, 1), std::max(PaneHeight, 1), QImage::Format_RGB32);
            sized.fill(Qt::white);
            image = sized;
        }
    }
    // One canvas on the pane image for the whole drawing.
    std::optional<PaneDrawing> drawing;
    // PaneDrawing installs a canvas only when the pane has no target yet, and restores the
    // previous target when `drawing` is destroyed at return.
    if (onScreen) drawing.emplace(pane);
    DrawTarget* screen = onScreen ? PaneTarget(pane) : nullptr;
    if (screen) {
        screen->SetTextFace(kChartFace);
        screen->SetTextBrush(back);
        screen->Fill(0, 0, PaneWidth, PaneHeight, back);
    }
    // A tab past TabCount leaves only the background.
    if (tab + 1 > TabCount) return;

    // The chart is laid out on a grid 51 units wide and 28.5 high; e.g. a 510 x 285 pane gives
    // DrawUnit 10.
    DrawUnit = std::min(PaneWidth / 51.0, PaneHeight / 28.5);
    if (screen) screen->Fill(0, 0, PaneWidth, PaneHeight, back);
    // While Printing, PaneWidth and PaneHeight become the page's, and DrawUnit is recomputed from
    // them.
    if (Printing) {
        PaneWidth = PrinterPageWidth;
        PaneHeight = PrinterPageHeight;
        DrawUnit = std::min(PaneWidth / 51.0, PaneHeight / 28.5);
        if (DrawTarget* paper = CurrentDrawTarget(pane)) {
            paper->SetTextFace(kChartFace);
            paper->SetTextBrush(back);
            paper->Fill(0, 0, PaneWidth, PaneHeight, back);
        }
        PrintMargin = static_cast<std::int32_t>(astro::Trunc(1.5 * DrawUnit));
    }
    // With DrawUnit 10: centre (146, 143), radius 140.
    WheelCentreX = static_cast<std::int32_t>(astro::Trunc(14.5 * DrawUnit + 1));
    WheelCentreY = static_cast<std::int32_t>(astro::Trunc(14.2 * DrawUnit + 1));
    WheelRadius = static_cast<std::int32_t>(astro::Trunc(14 * DrawUnit));

    ChartCompute(tab, pane);

    ChartVal& t = ChartTab[tab];
    // Composite type 0 takes own caption 175 as the first record's name, type 1 caption 176; other
    // types keep the name.
    if (t.Gousei >= 1) {
        if (t.Gouseitype == 0) t.NData1[0].Dnam = Form001().OwnCaptions()[kCompositeMeanCaption];
        if (t.Gouseitype == 1) t.NData1[0].Dnam = Form001().OwnCaptions()[kCompositeMomentCaption];
    }
    // The first natal record is tested with ring 0 and the transit record with ring 2.
    eclipseMark(t.NData1[0].Dnam, 0);
    eclipseMark(t.TData.Dnam, 2);

    wheelOfView(tab, pane);
    PaneTextsDraw(tab, pane);
    if (AspectLineMode != 0) AspectLinesDraw(tab, pane);

    // The stop test runs only with an animated ring, a nonzero stop orb and a window.
    if (AnimationRing != 0 && AnimationStopOrb != 0 && window) window->AnimationStopTest(pane);
}

}  // namespace chart3
