// The Nine Star Ki program's window: the four pillars of a display moment
// with their nine-palace boards and four readings against the subject's
// natal star, its settings file, menus and keys.
#pragma once

#include <array>
#include <string>

#include "eastern/common/frame.h"
#include "eastern/common/sexagenary.h"
#include "sangensettings.h"

namespace platform {
class MenuItem;
}
class QMenu;

namespace KEB32sangen1 {

inline constexpr const char* kCaption = "三元九星　 Ｖolarin ＱＮ";
inline constexpr const char* kApplicationTitle = "三元九星";
inline constexpr const char* kVersionLine = "         三元九星 Ver.10.00";
inline constexpr std::array<const char*, 4> kModeCaptions = {"即切替", "近方閏有", "近方閏無", "後のみ"};
inline constexpr std::array<const char*, 3> kSchemeCaptions = {"黒背景", "白背景", "紺背景"};

// The five colours of a scheme: background, foreground, accent, red role,
// green role.
struct SchemeColours {
    platform::TColor background, foreground, accent, red, green;
};
SchemeColours schemeColours(int scheme);

class TForm1 : public eastern::EasternFrame {
public:
    // Builds the window and runs the start-up (FormCreate).
    TForm1();

    void CRTOut() override;
    // The page of the display moment on the screen or the printer.
    void PageDraw();

    // Commands.
    void DateInputClick();
    void PlaceClick();
    void SchemeClick(int scheme);
    void ModeClick(int mode);
    void NenshindenClick();
    void FontClick();
    void SubjectClick();
    void NatalClick(int star);
    void VersionClick();
    void BackClick();
    void NowClick();
    void ForwardClick();

    void FormKeyPress(QKeyEvent& event) override;
    void FormKeyUp(QKeyEvent& event) override;

    // The year star of a civil birth moment with the given mode and option;
    // kNoNatalStar when the moment lies outside the ephemeris file.
    int yearStarOf(double date, double time, int mode, bool nenshinden);
    // Writes the settings file with the current values.
    void writeSettings();
    std::string settingsPath() const;

    // --- state -------------------------------------------------------------
    double Longitude = 135.0;
    std::string PlaceName;
    int ColorScheme = 0;
    int CalendarMode = 0;
    int Nenshinden = 0;
    std::string FontName = sangen::kDefaultFontName;
    static constexpr int kNoNatalStar = 0;  // the subject's year is not known
    int NatalStar = 1;
    double DayNumber = 0;
    eastern::SexagenaryResult Pillars;

    // Menus (top-level commands, groups and items).
    platform::MenuItem *DateInput1, *Place1, *Nenshinden1, *Font1, *Subject1, *Print1, *Version1, *Back1, *Now1,
        *Forward1, *Exit1;
    std::array<platform::MenuItem*, 3> SchemeItems{};
    std::array<platform::MenuItem*, 4> ModeItems{};
    std::array<platform::MenuItem*, 9> StarItems{};
    QMenu *Settings1, *Color1, *Calendar1, *Natal1;

protected:
    void ProgramStartUp() override;
    void SubjectChanged() override;

private:
    void runEngine();
    void checkItems();
};

}  // namespace KEB32sangen1
