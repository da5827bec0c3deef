// The sun and moon times window "太陽時刻・月時刻": for the current tab, each
// point's share of the way through its house as a moment from the transit
// moment, over a lunar month and over a solar year, for six pairings of a
// house ring with a point ring. Escape closes; Page Up and Page Down scale.
//
// A mouse button released with Shift, Ctrl and Alt held counts up the
// program's maintenance counter; above 5 the window shows a range of years
// in a strip above the table, and 出力開始 writes the tab's solar return of
// each year, drawn in the main window with its credit line and the return
// ring whatever the tab's view, as a JPEG file in the output folder. The
// export mode ends with the window: closing it sets the counter back to 0.
#pragma once

#include <cstdint>
#include <string>

#include "analysiswindow.h"

class QLabel;
class QLineEdit;

namespace platform {
class Button;
}

namespace chart3 {

// The part of a file name a birth record's name gives: "/" and "\" become
// "_", so that no name leads out of the output folder.
std::string ReturnPictureName(const std::string& name);

class TForm510 : public AnalysisWindow {
public:
    TForm510();

    // Draws the table; in maintenance mode the export controls stand in a
    // strip above it.
    void SunMoonTimeWrite();
    void Button1Click();  // 出力開始
    void FormMouseUp(Qt::KeyboardModifiers modifiers);
    void FormClose(platform::CloseAction& action) override;

    // Whether the export controls are shown.
    bool ExportShown() const { return exportShown_; }

    QLabel* Label1;
    QLabel* StaticText1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    platform::Button* Button1;

protected:
    void DrawPicture(DrawTarget& target) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Opened beside the main window's chart: kept on the screen's
    // available area once shown, when its frame is known.
    void showEvent(QShowEvent* event) override;

private:
    void fillYears();
    void exportYears(std::int64_t first, std::int64_t last, const std::string& name, double monthDay);
    void showExportControls(bool shown);
    bool exportShown_ = false;
};

inline TForm510* Form510 = nullptr;

}  // namespace chart3
