/*
 * Shows one map picture, turns the mouse position on it into a longitude and latitude through the
 * calibration read with it, and hands back the point clicked. The window's handlers, ReadPlaces2
 * and CoisNatPoMap share the KEB32tavocommD2 globals: the calibration, the button page, MapT under
 * the mouse and MapR last clicked. openMap lets ReadPlaces2 and MapbottonDraw reach the window's
 * controls while it exists. CoisNatPoMap reads settings and captions, builds the window, draws
 * page 0, loads map 0, runs the modal loop and returns MapR, whose Dcan only Button20 or a double
 * click sets.
 */
#include "placemap.h"

#include <QKeyEvent>
#include <exception>
#include <memory>

#include "dialog_controls.h"
#include "mapfiles.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "shared/astro/rounding.h"

// Gives the extern "C" data below default symbol visibility, so it stays reachable by name from
// outside the library.
#define KEB32_EXPORTED_DATA __attribute__((visibility("default")))

namespace dialogs {

using platform::Button;
using platform::make;
using platform::qs;

namespace {

// Hundredths of a degree, halves rounded up.
double hundredths(double v) { return astro::Floor(v * 100 + 0.49999999) / 100.0; }

// Into the range from -180.00001 to just under 179.99999.
double wrapLongitude(double v) { return v - astro::Floor((v + 180.00001) / 360) * 360; }

// Set by the constructor and cleared by the destructor; while it is null, loading a map reads only
// its calibration and button captions are not drawn.
TForm98* openMap = nullptr;

std::string placeText(const NatPoDataRecord& p) {
    return "E" + runtime::FloatToStr(p.Dlon) + "  N" + runtime::FloatToStr(p.Dlat);
}

}  // namespace

void mapPixelToPlace(double x, double y, double px, double py, double ox, double oy, double& longitude,
                     double& latitude) {
    // Pixel y grows downward, so the latitude uses py - y. With origin 320,200 and 2 pixels a
    // degree, pixel 380,130 gives 30 and 35; pixel 320.011 gives 0.0055, which rounds to 0.01;
    // pixel 680 gives 180, which wraps to -180.
    longitude = wrapLongitude(hundredths((x - px) / ox));
    latitude = wrapLongitude(hundredths((py - y) / oy));
}

namespace KEB32tavocommD2 {
extern "C" {
KEB32_EXPORTED_DATA double mapPX = 0, mapPY = 0, mapOX = 0, mapOY = 0;
KEB32_EXPORTED_DATA std::int32_t MaplineNumber = 0;
KEB32_EXPORTED_DATA std::int32_t MapNumber = 0;
}
NatPoDataRecord MapT;
NatPoDataRecord MapR;
astro::CaptionTable LanguageDataStr;
std::string CurrentDir;
std::string CurrentDirP;

std::int32_t ReadPlaces2(std::int32_t n) {
    const std::string stem = mapFileStem(KEB32tavocommD1::tavoSetteiD.SYSTEMDAT, n);
    // The picture changes even when no calibration follows, leaving the old calibration over a new
    // picture.
    if (openMap && runtime::fileExists(stem + ".BMP")) {
        openMap->Image1->LoadFromFile(runtime::hostPath(stem + ".BMP").string());
        openMap->Image1->update();
    }
    std::int32_t result = 1;
    if (const std::optional<MapCalibration> c = readMapCalibration(stem)) {
        mapPX = c->x0;
        mapPY = c->y0;
        mapOX = c->xScale;
        mapOY = c->yScale;
        result = 0;
    }
    // Ends with the program folder as the current folder.
    runtime::setCurrentFolder(CurrentDir);
    return result;
}

void MapbottonDraw(std::int32_t page) {
    if (!openMap) return;
    // Caption 326 + 10 × page + k names map button k of that page: page 6, button 3 takes caption
    // 389.
    for (int k = 0; k < 10; ++k) {
        openMap->mapButtons[static_cast<std::size_t>(k)]->setText(
            qs(LanguageDataStr[static_cast<std::size_t>(326 + 10 * page + k)]));
    }
}

void Places2TitleView() { MapbottonDraw(MaplineNumber); }

}  // namespace KEB32tavocommD2

namespace {
namespace D2 = KEB32tavocommD2;
constexpr int kMargin = 8;
}  // namespace

TForm98::TForm98() : Form("Form98") {
    SetCaption("計算地マップ入力");
    setFont(platform::uiFont("ＭＳ Ｐゴシック", -12));
    Image1 = make<platform::Image>(this, "Image1");
    Image1->setGeometry(kMargin, kMargin, mapAreaWidth, mapAreaHeight);
    int y = kMargin + mapAreaHeight + 6;
    Button22 = make<Button>(this, "Button22", qs("↑"));
    Button22->setGeometry(kMargin, y, 30, 24);
    Button23 = make<Button>(this, "Button23", qs("↓"));
    Button23->setGeometry(kMargin + 32, y, 30, 24);
    StaticText1 = make<QLabel>(this, "StaticText1");
    StaticText1->setGeometry(kMargin + 80, y, 260, 24);
    StaticText2 = make<QLabel>(this, "StaticText2");
    StaticText2->setGeometry(kMargin + 350, y, 260, 24);
    y += 30;
    for (int k = 0; k < 10; ++k) {
        std::string name = "Button" + std::to_string(k);
        auto* b = make<Button>(this, name.c_str(), QString());
        b->setGeometry(kMargin + k * 64, y, 62, 24);
        mapButtons[static_cast<std::size_t>(k)] = b;
        // Each of the ten buttons passes its position k; the page in MaplineNumber turns it into a
        // map number.
        on(b, &QPushButton::clicked, [this, k] { MapButtonClick(k); });
    }
    y += 30;
    Button21 = make<Button>(this, "Button21", qs("中止"));
    Button21->setGeometry(kMargin + mapAreaWidth - 164, y, 80, 26);
    Button20 = make<Button>(this, "Button20", qs("決定"));
    Button20->setGeometry(kMargin + mapAreaWidth - 80, y, 80, 26);
    SetClientSize(mapAreaWidth + 2 * kMargin, y + 26 + kMargin);

    Image1->OnMouseMove = [this](Qt::KeyboardModifiers, int x, int yy) { Image1MouseMove(x, yy); };
    Image1->OnClick = [this] { Image1Click(); };
    // A double click confirms the point that the click just before it stored in MapR.
    Image1->OnDblClick = [this] { Button20Click(); };
    on(Button20, &QPushButton::clicked, [this] { Button20Click(); });
    on(Button21, &QPushButton::clicked, [this] { Button21Click(); });
    on(Button22, &QPushButton::clicked, [this] { Button22Click(); });
    on(Button23, &QPushButton::clicked, [this] { Button23Click(); });
    openMap = this;
}

TForm98::~TForm98() {
    // Cleared only when this window is the registered one, so a newer window's registration stays.
    if (openMap == this) openMap = nullptr;
}

void TForm98::Form98SetCaption2() {
    Button20->setText(qs(D2::LanguageDataStr[4]));
    Button21->setText(qs(D2::LanguageDataStr[2]));
    D2::MapbottonDraw(D2::MaplineNumber);
}

void TForm98::Form98SetCaption() { SetCaption(D2::LanguageDataStr[170] + " Ver.9.00"); }

void TForm98::Image1MouseMove(int x, int y) {
    D2::MapT = NatPoDataRecord{};
    mapPixelToPlace(x, y, D2::mapPX, D2::mapPY, D2::mapOX, D2::mapOY, D2::MapT.Dlon, D2::MapT.Dlat);
    StaticText1->setText(qs(placeText(D2::MapT)));
}

void TForm98::Image1Click() {
    // Only the coordinates are kept; Dcan stays false until Button20 or a double click.
    D2::MapR = {D2::MapT.Dlon, D2::MapT.Dlat, {}, {}, false};
    StaticText2->setText(qs(placeText(D2::MapR)));
}

void TForm98::Button20Click() {
    D2::MapR.Dcan = true;
    Close();
}

void TForm98::Button21Click() {
    D2::MapR.Dcan = false;
    Close();
}

void TForm98::Button22Click() {
    // Adding mapPages - 1 instead of subtracting 1 keeps the result non-negative: page 0 goes to
    // 6.
    D2::MaplineNumber = (D2::MaplineNumber + mapPages - 1) % mapPages;
    D2::MapbottonDraw(D2::MaplineNumber);
}

void TForm98::Button23Click() {
    D2::MaplineNumber = (D2::MaplineNumber + 1) % mapPages;
    D2::MapbottonDraw(D2::MaplineNumber);
}

void TForm98::MapButtonClick(int k) {
    // Page 1, button 0 is map 10. MapNumber changes only when the calibration was read, though the
    // picture may already have changed.
    std::int32_t n = D2::MaplineNumber * 10 + k;
    if (D2::ReadPlaces2(n) == 0) D2::MapNumber = n;
    D2::MapbottonDraw(D2::MaplineNumber);
}

void TForm98::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc closes without touching MapR.Dcan, so this opening returns false unless a point was
        // confirmed.
        Close();
        return;
    }
    Form::keyReleaseEvent(event);
}

NatPoDataRecord CoisNatPoMap(const std::string& caption) {
    D2::CurrentDir = platform::programFolder();
    D2::CurrentDirP = D2::CurrentDir + "/";
    runtime::setCurrentFolder(D2::CurrentDir);
    astro::TAVOsettei(KEB32tavocommD1::tavoSetteiD);
    astro::LanguageDataRead(astro::captionFileName(KEB32tavocommD1::tavoSetteiD, astro::kCommonCaptionStem),
                            D2::LanguageDataStr);
    // Only Dcan is reset: the coordinates in MapR stay from an earlier opening, so Button20
    // without a click returns that earlier point.
    D2::MapR.Dcan = false;

    NatPoDataRecord result;
    try {
        auto form = std::make_unique<TForm98>();
        D2::MaplineNumber = 0;
        form->Form98SetCaption2();
        form->Form98SetCaption();
        D2::ReadPlaces2(0);
        // The caller's title when it gives one; the map's own otherwise.
        if (!caption.empty()) form->SetCaption(caption);
        form->ShowModal();
        result = D2::MapR;
    } catch (const std::exception&) {
        platform::WarningBox(D2::LanguageDataStr[157]);
        result = NatPoDataRecord{};
    }
    runtime::setCurrentFolder(D2::CurrentDir);
    return result;
}

}  // namespace dialogs
