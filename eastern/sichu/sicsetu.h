// The explanation window of the Four Pillars program: the texts of what the
// chart holds, one per line, in a list that stays on top of the page.
#pragma once

#include "fourpillars.h"
#include "platform/form.h"
#include "texts.h"

class QResizeEvent;
namespace platform {
class Button;
class ListBox;
}  // namespace platform

namespace KEB32sicsetu {

inline constexpr const char* kCaption = "説明";

class TForm30 : public platform::Form {
public:
    // `shown` false: the chart could not be computed (a birth outside the
    // ephemeris file) and the list stays empty.
    TForm30(const sichu::FourPillarsChart& chart, const sichu::SichuTexts& texts, bool shown = true,
            QWidget* owner = nullptr);

    // Fills the list from the chart; the list's font follows its width.
    void SetumeiAdd();
    void Button1Click();  // 閉じる

    platform::ListBox* ListBox1;
    platform::Button* Button1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layout();
    const sichu::FourPillarsChart& chart_;
    const sichu::SichuTexts& texts_;
    bool shown_;
};

}  // namespace KEB32sicsetu
