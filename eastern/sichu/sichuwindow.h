// The Four Pillars program's main window: the page of the subject's chart
// (pillar table above, the twelve rows of luck pillars, years and months
// below), the menus, the five colour sets and the interpretation texts read
// at start-up.
#pragma once

#include <array>
#include <string>

#include "coloursets.h"
#include "eastern/common/frame.h"
#include "fourpillars.h"
#include "texts.h"

namespace platform {
class MenuItem;
}
class QMenu;

namespace KEB32sichu1 {

inline constexpr const char* kCaption = "四柱推命　  Ｖolarin ＱＮ";
inline constexpr const char* kApplicationTitle = "四柱推命";
inline constexpr const char* kVersionLine = "         四柱推命 Ver.10.00";
// Shown at the life palace's second line for a southern subject.
inline constexpr const char* kMonthReversedMark = "月支反転";

// Messages of the colour-set files.
inline constexpr const char* kSetWriteFailed = "ごめんなさい　色設定ファイルの書き込みに失敗しました｡";
inline constexpr const char* kNamesWriteFailed = "ごめんなさい　色設定名ファイルの書き込みに失敗しました｡";
inline constexpr const char* kNamesWritten = "色設定名ファイルを書き込みました｡";
// The set file named by its full path (runtime::fullFilePath).
std::string setWrittenMessage(const std::string& fullPath);

// Colour of the page from a set entry.
platform::TColor pageColour(std::uint32_t colour);

class TForm1 : public eastern::EasternFrame {
public:
    // Builds the window and runs the start-up (FormCreate).
    TForm1();

    // Recompute the chart and draw the page.
    void CRTOut() override;
    // The chart of the subject with the current options (no drawing).
    void ComputeChart();
    // The two tables of the page from the current chart.
    void DrawPillarTable();
    void DrawCycleTable();

    // Commands.
    void SubjectClick();            // 出生変更
    void YearBackClick();           // 流年-
    void YearForwardClick();        // 流年+
    void SetumeiClick();            // 説明
    void ColourSelectClick(int n);  // 色指定 > set n
    void ColourEditClick(int n);    // 色設定 > set n
    void VersionClick();            // ﾊﾞｰｼﾞｮﾝ > ﾊﾞｰｼﾞｮﾝ
    void DorrinClick();             // ﾊﾞｰｼﾞｮﾝ > dorrin Mode
    void LuckCutClick();            // ﾊﾞｰｼﾞｮﾝ > 大運切除

    // Loads colour set n from its file (defaults when it is missing or
    // cannot be read whole), makes it current and checks its item under
    // 色指定. A damaged file is named in one message when `tell` (the user
    // chose the set), not on a read again of the set already shown.
    void LoadColourSet(int n, bool tell = true);
    // The set names as captions of the items of 色指定 and 色設定.
    void CaptionSetItems();
    std::string systemPath(const std::string& name) const;
    // Before a write of the names file or of set file n: a damaged one is
    // kept as ".bak" first; false when it is to be left as it is (said once).
    bool readyToWriteSetNames();
    bool readyToWriteColourSet(int n);

    // --- state -------------------------------------------------------------
    std::int32_t ChosenYear = 2000;  // 流年
    bool Dorrin = false;
    int CurrentSet = 0;
    sichu::ColourSet Colours = sichu::kDefaultColours;
    sichu::SetNames SetNames = sichu::kDefaultSetNames;
    sichu::SichuTexts Texts;
    sichu::FourPillarsChart Chart;
    bool ChartShown = false;  // the chart was computed from good Sun readings

    platform::MenuItem *Subject1, *YearBack1, *YearForward1, *Setumei1, *Print1, *VersionItem1, *Dorrin1, *LuckCut1,
        *Exit1;
    std::array<platform::MenuItem*, sichu::kColourSetCount> ColourSelectItems{};
    std::array<platform::MenuItem*, sichu::kColourSetCount> ColourEditItems{};
    QMenu *ColourSelect1, *ColourEdit1, *Version1;

protected:
    void ProgramStartUp() override;

private:
    // The names file as read at start, and the set files as last chosen.
    runtime::DamagedFileKeeper setNamesFile_;
    std::array<runtime::DamagedFileKeeper, sichu::kColourSetCount> colourSetFiles_{};

    // A text of the page, cut at `right` (0: the page's edge).
    void text(const std::string& s, std::uint32_t colour, double x, double y, double right = 0);
    void starList(const std::vector<std::int32_t>& stars, std::uint32_t colour, double y);
};

}  // namespace KEB32sichu1
