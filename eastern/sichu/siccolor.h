// The colour-set window of the Four Pillars program: the six colours of one
// set with a button each, a sample of the page's fixed colours, the set's
// name, and registering the set and the names in their files.
#pragma once

#include <array>

#include "fourpillars.h"
#include "platform/form.h"

class QLabel;
class QLineEdit;
namespace platform {
class Button;
class Image;
}  // namespace platform
namespace KEB32sichu1 {
class TForm1;
}

namespace KEB32siccolor {

inline constexpr const char* kCaption = "色設定";
inline constexpr const char* kSampleTitle = "色設定サンプル";

class TForm3 : public platform::Form {
public:
    // The window for colour set `set` of the main window: the set is loaded
    // (which makes it the current one), its sample painted and its name put
    // into Edit1.
    TForm3(KEB32sichu1::TForm1& main, int set);

    // Paints the six colour fields and the sample.
    void ColorView();

    void Button1Click();  // 線色変更
    void Button2Click();  // 背景色変更
    void Button3Click();  // 大吉色変更
    void Button4Click();  // 小吉色変更
    void Button5Click();  // 小凶色変更
    void Button6Click();  // 大凶色変更
    void Button7Click();  // 登録
    void Button8Click();  // 終　　了

    int EditedSet = 0;
    sichu::ColourSet Colours = sichu::kDefaultColours;

    platform::Button *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button8;
    QLabel *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5, *StaticText6, *Label1;
    QLineEdit* Edit1;
    platform::Image* Image1;

private:
    void changeColour(int slot);
    KEB32sichu1::TForm1& main_;
};

}  // namespace KEB32siccolor
