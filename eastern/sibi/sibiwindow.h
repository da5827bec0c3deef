// The Zi Wei Dou Shu program's window: twelve palace boxes on a four-by-four
// ring around the subject's data, a strip of buttons at the right, the
// colours file sibiiro.ikt and the tables read at start-up.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "eastern/common/frame.h"
#include "eastern/common/lunartable.h"
#include "platform/colors.h"
#include "runtime/damagedfile.h"
#include "ziwei.h"

class QLabel;
namespace platform {
class Button;
}

namespace KEB32sibi1 {

inline constexpr const char* kCaption = "紫微斗数     Ｖolarin ＱＮ";
inline constexpr const char* kApplicationTitle = "紫微斗数";
inline constexpr const char* kVersion = "Ver.11.00";
inline constexpr const char* kColoursFile = "sibiiro.ikt";
// Screen pixels of the button strip at the right of the page.
inline constexpr int kButtonStrip = 78;
// The line shown instead of the chart when the birth has no lunar date.
inline constexpr const char* kOutsideTableLine = "この日付は旧暦表の範囲外です";

// The colours file: text colour then background colour, each right-aligned
// in width 10, one to a line. A missing file gives black on white, and so
// does one that cannot be read whole, except for what its own rule keeps;
// `read` (when given) says what was wrong and where:
// - a line that is no whole number of 32 bits: black on white;
// - a colour the colour dialog does not give (outside 0 to 16777215): that
//   colour is the factory one, the other is kept;
// - a file that ends before the background, or inside the text colour's
//   number: the text colour read before is kept.
struct SibiColours {
    platform::TColor text = 0x000000;
    platform::TColor background = 0xFFFFFF;
    bool operator==(const SibiColours&) const = default;
};
SibiColours readSibiColours(const std::string& path, runtime::SettingsFileRead* read = nullptr);
// Writes the file atomically; throws on failure.
void writeSibiColours(const std::string& path, const SibiColours& colours);

// The first `bytes` bytes of a text in its CP932 form, never splitting a
// character.
std::string cutAnsi(const std::string& text, std::size_t bytes);

// Grid cell (column, row) of palace box 1..12, and the branch it holds.
struct BoxCell {
    int column, row;
};
BoxCell boxCell(int box);
int boxBranch(int box);

class TForm1 : public eastern::EasternFrame {
public:
    // Builds the window and runs the start-up.
    TForm1();

    // Recompute and draw.
    void CRTOut() override;
    // Draws the page from the current results without recomputing (also the
    // resize handler).
    void CRTOutM();
    // The page set-up of CRTOutM: page filled, unit C and print margin.
    platform::Canvas& SetUpZiWeiPage();
    // One palace box with its top-left corner at (x, y).
    void DrawPalaceBox(int branch, int x, int y);
    // Top-left corner of palace box 1..12 for unit C.
    static QPoint boxCorner(int box, int C);

    void Button1Click();  // 出　生
    void Button5Click();  // 流月＋
    void Button4Click();  // 流月－
    void Button3Click();  // 印刷
    void Button7Click();  // 文字色
    void Button8Click();  // 背景色
    void Button2Click();  // 設定記憶
    void StaticText157Click();
    void Button6Click();  // 終了
    void FormKeyUp(QKeyEvent&) override {}

    std::string coloursPath() const;

    // --- state -------------------------------------------------------------
    platform::TColor TextColour = 0x000000;
    platform::TColor BackColour = 0xFFFFFF;
    int DisplayYear = 2000;
    double SubjectDayNumber = 0;
    std::vector<double> SolarTerms;
    eastern::LunarMonthTable LunarTable{};
    bool TablesRead = false;
    sibi::ZiWeiChart Chart;

    platform::Button *Button1, *Button5, *Button4, *Button3, *Button7, *Button8, *Button2, *Button6;
    QLabel* StaticText157;

protected:
    void ProgramStartUp() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The colours file between its read at start and its writes: a damaged
    // one is kept as ".bak" before a write.
    runtime::DamagedFileKeeper coloursFile_;

    // A text of the page, cut at `right` (0: the page's edge).
    void text(const std::string& s, double x, double y, double right = 0);
    void line(int x1, int y1, int x2, int y2);
    void layoutButtons();
};

}  // namespace KEB32sibi1
