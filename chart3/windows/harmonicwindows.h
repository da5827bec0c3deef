// The harmonic number windows of the harmonic menu: TForm401 the harmonic
// numbers of the three rings (Addey and K harmonics), TForm404 the Ebertin
// dial with its line options, TForm403 the divided-harmonic point. Each sets
// fields of the current tab and keeps a result by writing it into the tab's
// slot of ChartTabCopy, which the opener copies back after the window has
// closed. Every button and Escape close with mrOk.
#pragma once

#include "platform/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMouseEvent;

namespace platform {
class Button;
class RadioGroup;
}  // namespace platform

namespace chart3 {

// Client heights of TForm401: the natal part alone, and all three parts.
inline constexpr int kForm401NatalHeight = 204;
inline constexpr int kForm401FullHeight = 660;

class TForm401 : public platform::Form {
public:
    TForm401();

    // Captions, and the natal part from the current tab's HMN.
    void HarmonicDialogPrepare();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void RadioGroup3Click();
    void Button1Click();  // 決定
    void Button2Click();  // 中止
    void Button3Click();  // 調波解除
    // A release on the window itself: with Shift, Ctrl and Alt held counts
    // toward the hidden progressed and transit parts.
    void FormMouseUp(Qt::KeyboardModifiers modifiers);
    void FormKeyUp(QKeyEvent& event) override;
    void FormClose(platform::CloseAction& action) override;

    platform::RadioGroup* RadioGroup1;
    platform::RadioGroup* RadioGroup2;
    platform::RadioGroup* RadioGroup3;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    platform::Button* Button1;
    platform::Button* Button2;
    platform::Button* Button3;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TForm404 : public platform::Form {
public:
    TForm404();

    // Captions, the dial of the current tab's HMN, the pair switches and orbs.
    void Form404SetCaption();
    void Button1Click();  // 決定
    void Button2Click();  // 中止
    void Button4Click();  // 調波解除
    void FormKeyUp(QKeyEvent& event) override;

    platform::RadioGroup* RadioGroup1;
    QLabel* StaticText1;
    QListWidget* CheckListBox1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    platform::Button* Button1;
    platform::Button* Button4;
    platform::Button* Button2;
};

class TForm403 : public platform::Form {
public:
    TForm403();

    void Form403SetCaption();
    void ComboBox1Change();
    void Button1Click();  // 決定
    void Button2Click();  // 分割調波解除
    void Button3Click();  // 中止
    void FormKeyUp(QKeyEvent& event) override;

    QComboBox* ComboBox1;
    platform::Button* Button1;
    platform::Button* Button2;
    platform::Button* Button3;
};

// The open windows, while their openers show them.
inline TForm401* Form401 = nullptr;
inline TForm403* Form403 = nullptr;
inline TForm404* Form404 = nullptr;

}  // namespace chart3
