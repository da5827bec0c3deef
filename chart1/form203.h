// The timing-table picker "時期表読込" of the single-wheel program: the
// lines of a timing-table file as they stand, any of which the user may
// preview on the chart before choosing one or cancelling. The command
// behind it is TForm1::N22Click.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form.h"
#include "shared/dialogs/natalfiles.h"

class QKeyEvent;
class QResizeEvent;

namespace platform {
class Button;
class ListBox;
}  // namespace platform

namespace KEB32horon001 {

// The line chosen in the picker: -1 none (cancelled or closed), 0 the
// file's first line, and so on.
inline std::int32_t PickedLine = -1;

// The picker's minimum outer size; its list font steps keep it.
inline constexpr int kPickerMinWidth = 400, kPickerMinHeight = 150;

// The event of a timing-table line set into the chart: its text becomes
// Dnam, its civil moment in the table's zone (days) becomes Dymd and Dhms
// in `zone` (days).
void TimingLineToChart(std::string_view line, double tableZone, double zone, dialogs::NatalDataRecord& chart);

class TForm203 : public platform::Form {
public:
    // `preview` redraws the main window after a preview has set the chart.
    explicit TForm203(std::function<void()> preview);

    // PickedLine := -1; the captions of キャンセル and 決定.
    void Form203SetCaption();
    // The file's lines, CP932 bytes as read; the list shows them as text.
    void SetLines(std::vector<std::string> lines);

    void Button1Click();  // キャンセル
    void Button2Click();  // 読込表示: the selected line on the chart
    void Button3Click();  // 決定
    void Button4Click();  // 拡大
    void Button5Click();  // 縮小
    void FormKeyUp(QKeyEvent& event) override;

    platform::ListBox* ListBox1;
    platform::Button* Button3;
    platform::Button* Button2;
    platform::Button* Button1;
    platform::Button* Button4;
    platform::Button* Button5;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void()> preview_;
    std::vector<std::string> lines_;
};

inline TForm203* Form203 = nullptr;

}  // namespace KEB32horon001
