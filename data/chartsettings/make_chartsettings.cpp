// Writes the main chart program's shipped settings files into a system data
// folder: the factory setting set 00 (through SettingSetWrite), the catalogue,
// the three colour schemes, the shortcut files and the maintenance code.
//
//   make_chartsettings <system data folder>
#include <cstdio>
#include <exception>
#include <string>

#include "chart3/settings/mainwindow_iface.h"
#include "chart3/settings/settingset.h"
#include "chart3/settings/shortcuts.h"
#include "runtime/textfile.h"

namespace {

using namespace chart3;

// The little of the main window that writing a set needs: the system folder,
// the current tab's choices and the position mode.
class FactoryWindow final : public MainWindowIface {
public:
    void ChartViewMode() override {}
    void ChartWrite() override {}
    void WriteAspectData() override {}
    void FormResize() override {}
    astro::UtavoBaseSettei& BaseSettei() override { return settings; }
    const astro::CaptionTable& OwnCaptions() const override { return captions; }
    const astro::CaptionTable& CommonCaptions() const override { return captions; }
    const std::array<std::string, 20>& ArabicPartNames() const override { return texts20; }
    const std::array<std::string, 20>& ArabicPartFormulas() const override { return texts20; }
    const std::array<std::string, 12>& HalfSumPointNames() const override { return texts12; }
    const std::array<std::string, 40>& HalfSumAxisNames() const override { return texts40; }
    TabChoice CurrentTabChoice() const override { return tab; }
    void SetCurrentTabChoice(const TabChoice& choice) override { tab = choice; }
    TabChoice ChartTabCopyChoice() const override { return tabCopy; }
    void SetChartTabCopyChoice(const TabChoice& choice) override { tabCopy = choice; }
    std::int32_t CalendarFlag() const override { return 0; }
    double& FixedEquinoxDate() override { return equinoxDate; }
    std::int32_t& SpecialMode() override { return counter; }
    bool& FormReady() override { return ready; }
    std::int32_t& FrameWidth() override { return counter; }
    std::int32_t& FrameHeight() override { return counter; }
    std::int32_t& SavedFormWidth() override { return counter; }
    std::int32_t& SavedFormHeight() override { return counter; }
    double& WindowRatio() override { return equinoxDate; }
    platform::MenuItem* MenuItemNamed(const std::string&) override { return nullptr; }
    void SetExportButtonsVisible(bool) override {}
    QWidget* Window() override { return nullptr; }
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    int ImageWidth() const override { return 0; }
    int ImageHeight() const override { return 0; }
    bool IsMaximized() const override { return false; }
    void SetNormalState() override {}
    void HideWindow() override {}
    void ShowWindow() override {}
    void CentreOnScreen() override {}

    astro::UtavoBaseSettei settings;
    astro::CaptionTable captions;
    std::array<std::string, 20> texts20;
    std::array<std::string, 12> texts12;
    std::array<std::string, 40> texts40;
    TabChoice tab, tabCopy;
    double equinoxDate = 0.0;
    std::int32_t counter = 0;
    bool ready = true;
};

constexpr std::int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The colours of a scheme: chart colours, point colours per ring and the
// aspect line colours for the conjunction and parallels, the hard and the
// other aspects.
struct Scheme {
    const char* name;
    std::int32_t back, line, point, sign, value;
    std::int32_t ring[3];
    std::int32_t neutral, hard, soft;
};

const Scheme kSchemes[] = {
    {"White",
     rgb(255, 255, 255),
     rgb(0, 0, 0),
     rgb(0, 0, 128),
     rgb(0, 0, 0),
     rgb(0, 0, 255),
     {rgb(0, 0, 128), rgb(0, 128, 0), rgb(128, 0, 0)},
     rgb(0, 0, 0),
     rgb(0, 0, 255),
     rgb(255, 0, 0)},
    {"Blue",
     rgb(0, 0, 64),
     rgb(200, 200, 255),
     rgb(255, 255, 128),
     rgb(255, 255, 255),
     rgb(128, 255, 255),
     {rgb(255, 255, 160), rgb(160, 255, 160), rgb(255, 176, 176)},
     rgb(255, 255, 255),
     rgb(128, 192, 255),
     rgb(255, 128, 128)},
    {"Black",
     rgb(0, 0, 0),
     rgb(192, 192, 192),
     rgb(255, 255, 0),
     rgb(255, 255, 255),
     rgb(0, 255, 255),
     {rgb(255, 255, 255), rgb(128, 255, 128), rgb(255, 160, 64)},
     rgb(255, 255, 255),
     rgb(96, 160, 255),
     rgb(255, 96, 96)},
};

// Puts a scheme's colours into a set whose line styles are the factory ones.
void applyScheme(const Scheme& s, SettingSet& set) {
    ChartColorSet& c = set.ChartColors;
    c.BackColor = s.back;
    c.LineColor = s.line;
    c.PointColor = s.point;
    c.SignColor = s.sign;
    c.ValueColor = s.value;
    for (int p = 0; p < kPointCount; ++p)
        for (int r = 0; r < kRingCount; ++r) c.PointColors[p][r] = s.ring[r];
    for (int a = 0; a < kAspectCount; ++a) {
        std::int32_t colour = AspectHard[a] ? s.hard : s.soft;
        if (a == 0 || a == kAspectParallel || a == kAspectContraParallel) colour = s.neutral;
        set.AspectLineColor[a + 1][0] = set.AspectLineColor[a + 1][1] = colour;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_chartsettings <system data folder>\n");
        return 2;
    }
    try {
        FactoryWindow window;
        window.settings.SYSTEMDAT = std::string(argv[1]) + "/";
        setForm001(&window);

        // The factory set: the defaults, the second charts like the first
        // (the transit ring has none), the white scheme's colours.
        SettingDefaults();
        SettingSet set = loadWorkingSet();
        for (int p = 24; p < kPointCount; ++p)
            for (int r = 0; r < kRingCount; ++r) {
                set.PointHidden[p][r] = r == 2 ? 1 : set.PointHidden[p - 24][r];
                set.AspectPointOff[p][r] = set.PointHidden[p][r];
            }
        fillSpecialOrbPairs(set);
        applyScheme(kSchemes[0], set);
        storeWorkingSet(set);
        SettingSetWrite(0);

        SettingSetNames[0] = "標準";
        for (int i = 1; i < kSettingSetCount; ++i)
            SettingSetNames[static_cast<std::size_t>(i)] = "設定" + std::to_string(i + 100).substr(1, 2);
        SettingCatalogWrite();

        for (const Scheme& s : kSchemes) {
            SettingSet scheme = set;
            applyScheme(s, scheme);
            runtime::writeTextLines(window.settings.SYSTEMDAT + kSettingBaseName + "Color" + s.name + ".ikt",
                                    colorSchemeLines(scheme));
        }
        // Default shortcuts: the defaults file and the first working file.
        std::array<platform::TShortCut, kShortcutCommandCount> codes{};
        const std::pair<const char*, const char*> defaults[] = {
            {"N001", "Ctrl+O"},                                                      // tab file read
            {"N002", "Ctrl+W"},                                                      // tab file write
            {"N101", "F2"},     {"N102", "F3"}, {"N103", "F4"}, {"N701", "Ctrl+S"},  // settings
            {"N702", "Ctrl+K"},                                                      // shortcut window
            {"N703", "Ctrl+B"},                                                      // basic settings
            {"N800", "F1"},                                                          // version
            {"N900", "Ctrl+Q"},                                                      // quit
        };
        for (const auto& [key, text] : defaults)
            for (int i = 0; i < kShortcutCommandCount; ++i)
                if (std::string(ShortcutKeys[static_cast<std::size_t>(i)]) == key)
                    codes[static_cast<std::size_t>(i)] = platform::TextToShortCut(text);
        // The keys the ring and time commands carry in the form.
        const std::pair<const char*, const char*> ringKeys[] = {
            {"N203", "Shift+F2"}, {"N303", "Shift+F4"}, {"N308", "Ctrl+D"}, {"N371", "4"}};
        for (const auto& [key, text] : ringKeys)
            for (int i = 0; i < kShortcutCommandCount; ++i)
                if (std::string(ShortcutKeys[static_cast<std::size_t>(i)]) == key)
                    codes[static_cast<std::size_t>(i)] = platform::TextToShortCut(text);
        const auto lines = shortcutFileLines(codes);
        const std::vector<std::string> shortcutLines(lines.begin(), lines.end());
        runtime::writeTextLines(window.settings.SYSTEMDAT + kShortcutDefaultsFile, shortcutLines);
        runtime::writeTextLines(window.settings.SYSTEMDAT + kShortcutFile, shortcutLines);
        // The access code of the settings window's maintenance switch.
        runtime::writeTextLines(window.settings.SYSTEMDAT + "KEB32horoZKoption.ikt", {"PAS:= Pemrolk"});
        setForm001(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_chartsettings: %s\n", e.what());
        return 1;
    }
    return 0;
}
