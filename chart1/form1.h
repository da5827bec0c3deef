// The main window of the single-wheel program: one picture, Image1, on
// which the chart of HoroData is drawn, the main menu, the right-button
// menu of the picture and the live-clock timer.
#pragma once

#include <QPoint>
#include <Qt>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/form.h"

class QKeyEvent;
class QMenu;
class QMenuBar;
class QResizeEvent;
class QTimer;

namespace platform {
class Image;
class MenuItem;
}  // namespace platform

namespace KEB32horon001 {

inline constexpr const char* kApplicationTitle = "ホロスコープ１重円";
// The least outer size the main window opens with, whatever the settings say.
inline constexpr int kLeastWidth = 300, kLeastHeight = 200;

class TForm1 : public platform::Form {
public:
    TForm1();
    ~TForm1() override;

    // The start-up sequence: basic settings, captions, the present moment
    // at the stored place, the settings, the window size, then the chart.
    void FormCreate();
    // Draws the chart on Image1 (sized to the client area).
    void ChartWrite();
    void FormResize();
    // Gives the window the stored outer size (CWX, CWY: frame included),
    // raised to the least usable size and cut to the available area of the
    // screen, centred there; CWX and CWY become the size given.
    void SetStoredSize();
    void kihonsetteiClick();  // 基本設定
    void settei2Click();      // 設定 (Ctrl+S)
    void close1Click();       // 閉じる
    void N22Click();          // 時期表読込 (form203.cpp)
    void N25Click();          // 天体配列 (form501.cpp)
    // The hint window of a kind for a popup item, placed at the mouse
    // position `mouse` over Image1 (form999.cpp).
    void HintCommand(std::int32_t kind, std::int32_t item, QPoint mouse);
    // Stores the window size, then writes the settings and the place file;
    // a settings file that cannot be written is reported, and the place
    // file is written and the window closes all the same.
    void FormClose(platform::CloseAction& action) override;

    // Commands of the main menu (commands.cpp).
    void N24Click();                         // 出生データ読込: a birth record, taken whole
    void N15Click();                         // 日付時刻入力
    void N21Click();                         // 計算地
    void N16Click();                         // 座相線 on or off
    void CoordKindClick(std::int32_t kind);  // 黄道, 赤道, 室座標
    // 春分 (0), 夏至 (90), 秋分 (180), 冬至 (270), 次春分 (360).
    void SeasonClick(double target);
    // 新月 (0), 上弦 (90), 満月 (180), 下弦 (270), 次新月 (360).
    void LunationClick(double target);
    void N14Click();     // 現在時
    void N124Click();    // 座相線幅設定
    void Print2Click();  // 印刷
    void helpClick();    // バージョン

    // Keys: the time steps and the live clock (typed keys), Page Up and Page
    // Down (the stored window size).
    void FormKeyPress(QKeyEvent& event) override;
    void FormKeyUp(QKeyEvent& event) override;
    // The live clock's tick: the chart follows the computer's clock, at most
    // once a second; a tick that comes while one runs does nothing.
    void Timer1Timer();

    // The pointer over Image1.
    void Image1MouseMove(int x, int y);
    void Image1MouseDown(Qt::MouseButton button, int x, int y);
    void Image1DblClick();  // the Sabian list at the degree of the last click
    void PopupMenu1Popup();
    // Whether a right click opens PopupMenu1: an item is under the pointer.
    bool PopupMenu1Auto = false;

    platform::Image* Image1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu *settei = nullptr, *N1 = nullptr, *print = nullptr;
    platform::MenuItem *N24 = nullptr, *N22 = nullptr, *N15 = nullptr, *N21 = nullptr, *N16 = nullptr,
                       *N18 = nullptr, *N19 = nullptr, *N20 = nullptr, *N23 = nullptr;
    platform::MenuItem *N25 = nullptr, *N2 = nullptr, *N3 = nullptr, *N4 = nullptr, *N5 = nullptr, *N6 = nullptr,
                       *N8 = nullptr, *N9 = nullptr, *N10 = nullptr, *N11 = nullptr, *N12 = nullptr, *N14 = nullptr;
    platform::MenuItem *settei2 = nullptr, *kihonsettei = nullptr, *N124 = nullptr, *Print2 = nullptr,
                       *help = nullptr, *close1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* N109 = nullptr;  // 感受点意味
    platform::MenuItem *N108 = nullptr, *N112 = nullptr, *N113 = nullptr, *N114 = nullptr, *N115 = nullptr,
                       *N116 = nullptr, *N117 = nullptr, *N110 = nullptr, *N111 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void connectCommands();
    // After a search: the chart at `found` named `name`; one message when a
    // read failed (nothing found), the chart unchanged.
    void showFound(const std::optional<std::int64_t>& found, const std::string& name);
    void stepSeconds(std::int64_t seconds);
    void readBasicSettings();
    void readCaptions();
    void layoutPicture();
    bool created_ = false;
    bool ticking_ = false;
};

// The computer's local date (yyyymmdd) and time (hhnnss).
void clockDateTime(double& date, double& time);

// Reads a settings or place file at start: a file that cannot be read whole
// (also a folder or a named pipe in its place) is reported, named by its
// full path. Before each write (saveSettings, savePlace) the file is judged
// as it then stands, and a damaged one is kept as ".bak" first, never over
// another ".bak"; when it cannot be kept, that is said and the file is left
// as it is.
void loadSettings(double today);
void loadPlace();
void saveSettings();
void savePlace();

}  // namespace KEB32horon001
