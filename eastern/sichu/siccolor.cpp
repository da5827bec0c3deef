/*
 * Runs the colour-set window for one set of the main window. The constructor lays out six colour
 * buttons with their colour fields, a sample picture, a name field and the register and close
 * buttons. It then loads the set through the main window and copies its colours into Colours.
 * Every edit changes only that copy, and ColorView repaints the fields and the sample after each
 * edit. Register writes the copy and the set names through the main window, while close reloads
 * the current set from its file and redraws the main page.
 */
#include "siccolor.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "coloursets.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/image.h"
#include "runtime/exceptions.h"
#include "sichuwindow.h"

namespace KEB32siccolor {

namespace {

// The colour slot each button and colour field shows, in control order:
// line, background, 大吉, 小吉, 小凶, 大凶.
constexpr std::array<int, 6> kSlots = {sichu::colourLine,      sichu::colourBackground, sichu::colourGreatGood,
                                       sichu::colourSmallGood, sichu::colourSmallBad,   sichu::colourGreatBad};
// ColorView fills exactly this rectangle and places all sample text inside it.
constexpr int kSampleWidth = 190, kSampleHeight = 200;

}  // namespace

TForm3::TForm3(KEB32sichu1::TForm1& main, int set) : Form("Form3", &main), main_(main) {
    SetCaption(kCaption);
    const char* captions[] = {"線色変更", "背景色変更", "大吉色変更", "小吉色変更", "小凶色変更", "大凶色変更"};
    platform::Button** buttons[] = {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6};
    void (TForm3::*handlers[])() = {&TForm3::Button1Click, &TForm3::Button2Click, &TForm3::Button3Click,
                                    &TForm3::Button4Click, &TForm3::Button5Click, &TForm3::Button6Click};
    QLabel** fields[] = {&StaticText1, &StaticText2, &StaticText3, &StaticText4, &StaticText5, &StaticText6};
    for (int k = 0; k < 6; ++k) {
        // Rows are 34 pixels apart from y 12, so row 0 sits at 12 and row 5 at 182.
        const int y = 12 + 34 * k;
        const std::string name = "Button" + std::to_string(k + 1);
        *buttons[k] = platform::make<platform::Button>(this, name.c_str(), platform::qs(captions[k]));
        (*buttons[k])->setGeometry(12, y, 112, 28);
        // Each lambda captures its own member pointer, so button k always calls handler k.
        on(*buttons[k], &QPushButton::clicked, [this, h = handlers[k]] { (this->*h)(); });
        const std::string field = "StaticText" + std::to_string(k + 1);
        *fields[k] = platform::make<QLabel>(this, field.c_str());
        (*fields[k])->setGeometry(132, y, 56, 28);
        (*fields[k])->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        (*fields[k])->setAutoFillBackground(true);
    }
    Image1 = platform::make<platform::Image>(this, "Image1");
    Image1->setGeometry(206, 12, kSampleWidth, kSampleHeight);
    Image1->SetPictureSize(kSampleWidth, kSampleHeight);

    Label1 = platform::make<QLabel>(this, "Label1", platform::qs("登録名"));
    Label1->setGeometry(12, 232, 56, 24);
    Edit1 = platform::make<QLineEdit>(this, "Edit1");
    Edit1->setGeometry(70, 230, 150, 26);
    Button7 = platform::make<platform::Button>(this, "Button7", platform::qs("登録"));
    Button7->setGeometry(232, 230, 76, 28);
    on(Button7, &QPushButton::clicked, [this] { Button7Click(); });
    Button8 = platform::make<platform::Button>(this, "Button8", platform::qs("終　　了"));
    Button8->setGeometry(316, 230, 80, 28);
    on(Button8, &QPushButton::clicked, [this] { Button8Click(); });
    SetClientSize(408, 270);

    EditedSet = set;
    // The load must come first, because the next line copies main_.Colours, which holds the loaded
    // set only after this call.
    main_.LoadColourSet(set);
    Colours = main_.Colours;
    ColorView();
    Edit1->setText(platform::qs(main_.SetNames[static_cast<std::size_t>(set)]));
}

void TForm3::ColorView() {
    using KEB32sichu1::pageColour;
    QLabel* fields[] = {StaticText1, StaticText2, StaticText3, StaticText4, StaticText5, StaticText6};
    for (std::size_t k = 0; k < 6; ++k) {
        // kSlots maps field k to its slot in the set, since the fields run in a different order
        // from the set's own layout.
        const platform::TColor c = pageColour(Colours[static_cast<std::size_t>(kSlots[k])]);
        platform::setWidgetColours(fields[k], c, c);
    }
    platform::Canvas canvas(Image1->Picture());
    canvas.Brush.Color = pageColour(Colours[sichu::colourBackground]);
    canvas.Brush.Style = platform::BrushStyle::Solid;
    canvas.FillRect(QRect(0, 0, kSampleWidth, kSampleHeight));
    // A clear brush draws text without boxes over the background filled above.
    canvas.Brush.Style = platform::BrushStyle::Clear;
    canvas.Font.Name = "ＭＳ ゴシック";
    canvas.Font.Height = 18;
    auto item = [&](const std::string& text, std::uint32_t colour, int x, int y) {
        canvas.Font.Color = pageColour(colour);
        canvas.TextOut(x, y, text);
    };
    item(kSampleTitle, Colours[sichu::colourLine], 0, 0);
    // The twelve stages fill rows 1 to 3 in four columns 45 pixels wide, so stage 5 lands at x 45,
    // y 40.
    for (int k = 0; k < 12; ++k)
        item(sichu::kStageNames[static_cast<std::size_t>(k)], sichu::StageColour(Colours, k), (k % 4) * 45,
             20 * (1 + k / 4));
    // The cycle words take rows 4 to 6 in the same grid.
    for (int k = 0; k < 12; ++k)
        item(sichu::kCycleWords[static_cast<std::size_t>(k)], sichu::CycleWordColour(Colours, k), (k % 4) * 45,
             20 * (4 + k / 4));
    // Palace names start at index 1 and use 30-pixel columns in rows 7 to 9, so k 8 lands at x 0,
    // y 180.
    for (int k = 0; k < 9; ++k)
        item(sichu::kPalaceNames[static_cast<std::size_t>(k + 1)], sichu::PalaceColour(Colours, k + 1), (k % 4) * 30,
             20 * (7 + k / 4));
    Image1->update();
}

void TForm3::changeColour(int k) {
    std::uint32_t& colour = Colours[static_cast<std::size_t>(kSlots[static_cast<std::size_t>(k)])];
    // A cancelled dialog leaves the slot unchanged, but the view is still repainted.
    if (const auto chosen = platform::dialogs().colour(KEB32sichu1::pageColour(colour)))
        colour = static_cast<std::uint32_t>(*chosen) & 0xFFFFFFu;
    ColorView();
}

void TForm3::Button1Click() { changeColour(0); }
void TForm3::Button2Click() { changeColour(1); }
void TForm3::Button3Click() { changeColour(2); }
void TForm3::Button4Click() { changeColour(3); }
void TForm3::Button5Click() { changeColour(4); }
void TForm3::Button6Click() { changeColour(5); }

void TForm3::Button7Click() {
    const auto set = static_cast<std::size_t>(EditedSet);
    // The name is stored before both writes, so the names file carries the edited text.
    main_.SetNames[set] = platform::ss(Edit1->text());
    const std::string path = main_.systemPath(sichu::colourSetFileName(EditedSet));
    // Two separate try blocks let the names be written even when the set write fails, and each
    // failure shows its own message.
    try {
        // The set is written only when the main window reports it ready for this set.
        if (main_.readyToWriteColourSet(EditedSet)) {
            sichu::writeColourSet(path, Colours);
            platform::ShowMessage(KEB32sichu1::setWrittenMessage(runtime::fullFilePath(path)));
        }
    } catch (const std::exception&) {
        platform::ShowMessage(KEB32sichu1::kSetWriteFailed);
    }
    try {
        if (main_.readyToWriteSetNames()) {
            sichu::writeSetNames(main_.systemPath(sichu::kSetNamesFile), main_.SetNames);
            platform::ShowMessage(KEB32sichu1::kNamesWritten);
        }
    } catch (const std::exception&) {
        platform::ShowMessage(KEB32sichu1::kNamesWriteFailed);
    }
    // The menus are recaptioned after both attempts, whatever their outcome.
    main_.CaptionSetItems();
}

void TForm3::Button8Click() {
    // What was not registered is dropped: the current set comes from its
    // file, read again (its damage was told when it was chosen).
    main_.LoadColourSet(main_.CurrentSet, false);
    // The main page is redrawn in the reloaded colours before the window closes.
    main_.CRTOut();
    Close();
}

}  // namespace KEB32siccolor
