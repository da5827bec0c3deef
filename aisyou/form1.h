// The compatibility program's window: four chart pages comparing persons
// A and B (cross aspects, Ascendant-relative positions, half sums and the
// entertainment score) and a settings page with the orbs, the harmonic
// number and the ten named setting slots.
#pragma once

#include <QSize>
#include <array>
#include <cstdint>
#include <string>

#include "compat.h"
#include "compatfiles.h"
#include "pages.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "runtime/damagedfile.h"
#include "shared/astro/captions.h"
#include "shared/astro/settings.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QResizeEvent;
class QTabWidget;

namespace platform {
class Button;
class Image;
class ListBox;
class Canvas;
class Printer;
class StringGrid;
}  // namespace platform

namespace KEB32aisyou1 {

inline constexpr const char* applicationTitle = "相性座相";
inline constexpr const char* ownCaptionStem = "KEB32aisyou";
// Shown when a number field of the settings page is left holding no number.
inline constexpr const char* notANumberMessage = "数値ではないので受け付けません。元の値に戻します。";
// Own caption of the message shown when a setting slot cannot be stored.
inline constexpr int storeFailedCaption = 46;

class TForm1 : public platform::Form {
public:
    TForm1();

    // Start-up: settings, captions, persons, setting slot 0, the comparison
    // moment, then every page drawn.
    void FormCreate();
    void FormResize();
    void PageControl1Change();

    // All four pages, from slots computed once; then the charts that could
    // not be read are named (reportUnreadCharts).
    void redrawPages();
    // Names the charts of the last computation the ephemeris could not
    // serve, in one message, once for the same charts of the same persons.
    void reportUnreadCharts();
    // Each page computes its values, then draws them on its image, or on the
    // printer page while printing.
    void CompatPageAspects();
    void CompatPageHalfSum();
    void CompatPageAscendant();
    void CompatPageEntertainment();

    void Button1Click();   // close
    void Button4Click();   // choose person A
    void Button5Click();   // choose person B
    void Button21Click();  // basic settings
    void Button40Click();  // load the selected slot
    void Button41Click();  // store the selected slot
    void Button6Click();   // light scheme
    void Button22Click();  // dark scheme
    void ListBox1Click();
    void Edit4Change();
    void Edit9Change();  // wide orb
    void Edit3Change();  // tight orb
    void Edit2Change();  // harmonic number
    void Edit1Change();  // half-sum orb
    // A number field's change and end of editing (Enter or focus leaving).
    void numberFieldChange(QLineEdit* field, double& value);
    void numberFieldDone(QLineEdit* field, double value);
    void Image1MouseUp(int x, int y);

    // Draws a page on a printer page (or on a picture of a printer page of
    // that size), with the printing layout.
    void printPage(int page, platform::Canvas& canvas, int width, int height);
    void printPage(int page, platform::Printer& printer);

    // Keys: letter and digit keys step the comparison moment; Page Up and
    // Page Down enlarge and shrink the window.
    void FormKeyPress(QKeyEvent& event) override;
    void FormKeyUp(QKeyEvent& event) override;
    void stepComparisonMoment(double days);

    void Button3Click();        // print the page shown
    void StaticText157Click();  // version box
    // Colours: the seven colour buttons (7 to 12 and 14) and "その他" (13).
    void ColourButtonClick(int button);
    void Button13Click();
    void StringGrid7MouseMove(int x, int y);
    // Takes the palette colour under the pointer; false when the pointer is
    // past the palette's colours.
    bool StringGrid7StartDrag();
    void StringGrid6DragDrop(int x, int y);
    void StringGrid4DragDrop(int x, int y);
    void repaintColourGrids();

    // Setting slots. A damaged slot file is named when it is read (with the
    // slot's name) and kept as .bak before a store writes over it.
    void CompatSettingsRead(int slot);
    void CompatSettingsWrite(int slot);
    void fillSettingsFields();

    // State.
    std::string programFolderPath;  // with a trailing delimiter
    astro::UtavoBaseSettei baseSettei;
    astro::CaptionTable commonCaptions{}, captions{};
    CompatCharts charts;
    CompatSettings settings = darkScheme();
    NatalDataRecord personBuffer;
    std::array<std::string, slotCountFiles> slotNames = defaultSlotNames();
    std::array<std::int32_t, 36> palette{};
    int paletteColumn = -1, paletteRow = -1;  // palette cell last under the pointer
    std::int32_t dragColour = 0;
    std::int32_t colourDialogColour = 0;  // the colour dialog's last colour
    bool printing = false;
    platform::Canvas* printCanvas = nullptr;  // the printer page while printing
    QSize printSize;
    int aspectUnit = 0;  // the unit page 0 was last shown with

    // Each page's values of its last drawing.
    AspectPageValues aspectValues{};
    CrossGrids ascendantValues{};
    HalfSumPageValues halfSumValues{};
    EntertainmentValues entertainmentValues{};

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4, *TabSheet5;
    platform::Image *Image1, *Image2, *Image3, *Image4;
    platform::Button *Button1, *Button3, *Button4, *Button5, *Button21;
    QLabel* StaticText157;
    // Settings page.
    QLabel *StaticText3, *Label2, *Label14, *Label3, *Label4, *Label20, *Label1;
    QLineEdit *Edit9, *Edit3, *Edit2, *Edit1, *Edit4;
    platform::ListBox* ListBox1;
    platform::Button *Button40, *Button41, *Button6, *Button22;
    platform::Button *Button7, *Button8, *Button9, *Button10, *Button11, *Button12, *Button13, *Button14;
    platform::StringGrid *StringGrid4, *StringGrid6, *StringGrid7;
    QLabel* StaticText38;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readBasicSettings();
    void setCaptions();
    void readPersons();
    void choosePerson(bool personB);
    void programFolderCurrent();
    void layoutControls();
    QSize pageArea() const;
    // Draws one page on its image or on the printer.
    template <class Draw>
    void drawOn(platform::Image* image, Draw draw);

    // An ephemeris file that cannot be read is reported once, not at each
    // of the five readings of every redraw.
    platform::ErrorBoxOnce ephemerisFileError_;
    // What named the unread charts of the last message (unreadChartsKey);
    // empty when every chart was read.
    std::string unreadChartsNamed_;
    // Each slot file and the names file between their reads and stores.
    std::array<runtime::DamagedFileKeeper, slotCountFiles> slotKeepers_{};
    runtime::DamagedFileKeeper slotNamesKeeper_;
    runtime::DamagedFileWording slotWording(int slot) const;
    // The damaged person records already named, for the life of the window.
    dialogs::DamageTold personsTold_;
    // Reads the slot names, naming a damaged file in one message.
    void readSlotNamesFile();
    // Rewrites the names file when it exists (writeSlotNames); whatever
    // damaged stands under its name is kept as .bak first.
    void writeSlotNamesFile();
};

}  // namespace KEB32aisyou1
