// The ephemeris table window "天文暦": up to six points of the chart read at
// twenty moments from a start date and time by an interval, at the current
// tab's place, in the view's coordinate system and number form, with the
// declination beside each value on "２データ". The pop-up menu copies 21
// rows as text. F1, F2 and F3 switch the main window's coordinate system
// and draw the table anew; Escape closes; Page Up and Page Down scale. The
// interval and the first point are kept for the run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysiswindow.h"
#include "chart3/analysis/ephemeristable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace platform {
class Button;
}

namespace chart3 {

// Kept from one opening to the next: the interval's days and hhnnss and the
// six point choices (-1 none).
inline double EphemerisIntervalDays = 1.0;
inline double EphemerisIntervalTime = 0.0;
inline std::array<std::int32_t, kEphemerisPointBoxes> EphemerisPointChoice = {-1, -1, -1, -1, -1, -1};

class TForm502 : public AnalysisWindow {
public:
    TForm502();

    void Form502SetCaption();
    // Reads the controls and draws the table (also on every resize).
    void TENMONREKIview();
    void N1Click();  // クリップボードにコピー
    void Button2Click();

    // The place of the table (the opener sets it) and the values of the last
    // drawing.
    double PlaceLongitude = 0.0;
    double PlaceLatitude = 0.0;
    astro::EphmerisTime Start() const { return start_; }
    std::int64_t Step() const { return step_; }
    const std::vector<EphemerisRow>& Rows() const { return rows_; }
    double Unit() const { return unit_; }

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLabel* Label2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    std::array<QComboBox*, kEphemerisPointBoxes> ComboBoxes{};
    QCheckBox* CheckBox1;
    platform::Button* Button1;
    platform::Button* Button2;
    QMenu* PopupMenu1;
    platform::MenuItem* N1;

protected:
    void DrawPicture(DrawTarget& target) override;
    void AnalysisKeyUp(QKeyEvent& event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void comboChange(std::size_t box);
    EphemerisForm form() const;
    std::vector<std::int32_t> chosen() const;
    EphemerisPointReader reader() const;
    // The start date and time in use (the boxes' last usable values).
    double startDate_ = 0.0;
    double startTime_ = 0.0;
    astro::EphmerisTime start_ = 0;
    std::int64_t step_ = 86400;
    double unit_ = 1.0;
    bool viewing_ = false;
    QSize drawnSize_;
    std::vector<EphemerisRow> rows_;
    std::vector<std::int32_t> points_;  // the points of rows_
};

inline TForm502* Form502 = nullptr;

}  // namespace chart3
