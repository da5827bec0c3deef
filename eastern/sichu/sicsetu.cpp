/*
 * Shows a chart's explanation lines in a list above a close button. The window keeps references to
 * the chart and texts it is given, so those must outlive it. Every resize lays out both controls
 * again and refills the list, so the font follows the new width.
 */
#include "sicsetu.h"

#include <QResizeEvent>

#include "platform/controls.h"
#include "platform/listbox.h"
#include "shared/astro/rounding.h"

namespace KEB32sicsetu {

TForm30::TForm30(const sichu::FourPillarsChart& chart, const sichu::SichuTexts& texts, bool shown, QWidget* owner)
    : Form("Form30", owner), chart_(chart), texts_(texts), shown_(shown) {
    SetCaption(kCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    ListBox1 = platform::make<platform::ListBox>(this, "ListBox1");
    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("閉じる"));
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    SetClientSize(640, 480);
    layout();
    SetumeiAdd();
}

void TForm30::layout() {
    const int buttonHeight = 28;
    ListBox1->setGeometry(0, 0, width(), std::max(1, height() - buttonHeight - 12));
    Button1->setGeometry((width() - 96) / 2, height() - buttonHeight - 6, 96, buttonHeight);
}

void TForm30::SetumeiAdd() {
    ListBox1->Clear();
    // The font height is the list width divided by 45, truncated. For example, a 640-pixel list
    // gives 14, and rows of 16.
    const int h = static_cast<int>(astro::Trunc(ListBox1->width() / 45.0));
    ListBox1->Font.Height = std::max(1, h);
    ListBox1->SetItemHeight(ListBox1->Font.Height + 2);
    // The font is set before this return, so an unshown chart still gets a sized, empty list.
    if (!shown_) return;
    for (const std::string& line : sichu::explanationLines(chart_, texts_)) ListBox1->Add(line);
}

void TForm30::Button1Click() { Close(); }

void TForm30::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    layout();
    platform::guarded([this] { SetumeiAdd(); });
}

}  // namespace KEB32sicsetu
