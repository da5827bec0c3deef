#include "standin_mainwindow.h"

#include "chart3/settings/form140.h"
#include "chart3/settings/form701.h"
#include "chart3/settings/form702.h"
#include "chart3/settings/settingset.h"
#include "chart3/settings/shortcuts.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "shared/astro/captions.h"
#include "shared/astro/ephemeris.h"

namespace chart3::test {

StandInMainWindow::StandInMainWindow(const std::string& systemFolder) {
    platform::test::ensureApplication();
    settings.SYSTEMDAT = systemFolder;
    if (!systemFolder.empty() && systemFolder.back() != '/') settings.SYSTEMDAT += '/';
    settings.BUNTEN = 2;
    window = std::make_unique<QWidget>();
    window->setObjectName("Form001");
    menu = new QMenu(window.get());
    for (int i = 0; i < kShortcutCommandCount; ++i) {
        const std::string name = shortcutMenuItemName(i);
        items[name] = new platform::MenuItem(name, name, menu);
    }
    previous_ = setForm001(this);
}

StandInMainWindow::~StandInMainWindow() { setForm001(previous_); }

void StandInMainWindow::FormResize() {
    calls.push_back("FormResize");
    if (!formReady) return;
    ChartViewMode();
    ChartWrite();
}

void StandInMainWindow::SetWidth(int w) {
    if (w == width) return;
    width = w;
    FormResize();
}

void StandInMainWindow::SetHeight(int h) {
    if (h == height) return;
    height = h;
    FormResize();
}

void StandInMainWindow::SetNormalState() {
    maximized = false;
    calls.push_back("Normal");
}

platform::MenuItem* StandInMainWindow::MenuItemNamed(const std::string& name) {
    auto it = items.find(name);
    return it == items.end() ? nullptr : it->second;
}

void StandInMainWindow::FormCreate() {
    SettingSetRead(CurrentSettingSet);
    SettingCatalogRead();
}

void StandInMainWindow::ViewFastForm001() {
    ShortcutDataRead(kShortcutFile);
    ShortcutMenuSet();
}

void StandInMainWindow::N702Click() { RunShortcutWindow(); }

void StandInMainWindow::N149Click() {
    frameWidth = Width() - ImageWidth();
    frameHeight = Height() - ImageHeight();
    savedWidth = Width();
    savedHeight = Height();
    if (maximized) SetNormalState();
    formReady = false;
    auto form = std::make_unique<TForm140>();
    Form140 = form.get();
    form->Form140SetCaption();
    windowRatio = static_cast<double>(Height()) / Width();
    form->StaticText1->setText(platform::qs(std::to_string(Width()) + "X" + std::to_string(Height())));
    form->ShowModal();
    Form140 = nullptr;
    form.reset();
    for (int n = 141; n <= 148; ++n) items["N" + std::to_string(n)]->SetChecked(false);
    items["N149"]->SetChecked(true);
    ShowWindow();
}

void StandInMainWindow::N701Click() { RunSettingsWindow(*this); }

void StandInMainWindow::N800Click() { SettingToDialog(); }

void StandInMainWindow::NA100Click(int keep) {
    for (int pair = 0; pair < kRingPairCount; ++pair)
        for (int a = 0; a < kAspectCount; ++a)
            WorkingSettingSet.AspectKindOff[pair][a] = DialogSettingSet.AspectKindOff[pair][a];
    for (int a = 0; a < kAspectCount; ++a)
        if (a != keep) WorkingSettingSet.AspectKindOff[0][a] = 1;
    ChartWrite();
}

void StandInMainWindow::ReadCaptions(const std::string& systemFolder) {
    astro::LanguageDataRead(systemFolder + "/langu/KEB32horoZK.jpn", own);
    astro::LanguageDataRead(systemFolder + "/langu/KEB32common.jpn", common);
}

void StandInMainWindow::UseJapanTestSettings(const std::string& ephemeris) {
    settings.EPHEMERIS = ephemeris;
    settings.ddu = 9.0 / 24.0;
    settings.BUNTEN = astro::modeTrueApparent;
    settings.DTIMENAME = "JST";
}

}  // namespace chart3::test
