// The main window's keys, the pointer over pane 1 (glyph hit test, Sabian
// tooltip, chart popup) and the basic-settings command.
#include "keysmouse.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <cmath>
#include <memory>

#include "chart3/analysis/hinttexts.h"
#include "chart3/render/pointcoordinate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/render/sabian.h"
#include "chart3/render/wheel.h"
#include "chart3/render/wrappers.h"
#include "chart3/settings/settingset.h"
#include "chart3/windows/form999.h"
#include "form001.h"
#include "platform/controls.h"
#include "platform/filesystem.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/shortcut.h"
#include "platform/windowkeys.h"
#include "shared/astro/rounding.h"
#include "shared/astro/settings.h"
#include "shared/astro/timescales.h"
#include "shared/dialogs/basicsettings.h"
#include "tabstrip.h"

namespace chart3 {

namespace {

constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;

// The chart popup items that open the hint window, with their hint kinds.
struct HintItem {
    const char* name;
    std::int32_t kind;
};
constexpr HintItem kHintItems[] = {{"N1000", 0}, {"N1011", 1}, {"N1012", 2}, {"N1013", 3}, {"N1014", 4},
                                   {"N1015", 6}, {"N1016", 5}, {"N1020", 7}, {"N1030", 8}};

// The glyphs of one ring whose boxes contain (x, y); the last point wins.
void testRing(std::int32_t ring, int first, int last, double box, bool skipHidden, int x, int y, std::int32_t& found) {
    for (int p = first; p <= last; ++p) {
        if (skipHidden && WorkingSettingSet.PointHidden[p][ring] != 0) continue;
        const LabelXY at = GlyphLabelXY[static_cast<std::size_t>(p)][static_cast<std::size_t>(ring)];
        if (at.x < x && x < at.x + box && at.y < y && y < at.y + box) found = ring * 100 + p;
    }
}

}  // namespace

void resetPointerState() {
    MouseX = 0;
    MouseY = 0;
    HintTarget = -1;
    PopupTarget = -1;
    HintKind = 0;
    PointedDegree = -1;
}

std::int32_t GlyphHitTest(const ChartVal& tab, int x, int y) {
    int first = 0, last = kChartPointCount - 1;
    // Points 24 to 47 are the second chart's: none of them is found when the
    // tab has no second chart, whatever glyph places are left over.
    if (tab.VgamenMem == 1 || !HasSecondChart(tab)) last = 23;
    if (tab.VgamenMem == 2) first = 24;
    const double u = DrawUnit;
    std::int32_t found = -1;
    switch (tab.Vgamen) {
        case 0:
            testRing(0, first, last, 0.7 * u, false, x, y, found);
            testRing(1, first, last, 0.7 * u, false, x, y, found);
            testRing(2, 0, 23, 0.7 * u, false, x, y, found);
            break;
        case 2:
        case 3:
        case 4:
            testRing(ViewInnerRing(tab.Vgamen), first, last, u, true, x, y, found);
            break;
        case 5:
        case 6:
        case 7: {
            testRing(ViewInnerRing(tab.Vgamen), first, last, 0.8 * u, false, x, y, found);
            // The outer ring's glyphs are found too (transit around views 5
            // and 7, progressed around view 6); the transit ring has no
            // second chart.
            const std::int32_t outer = tab.Vgamen == 6 ? 1 : 2;
            testRing(outer, outer == 2 ? 0 : first, outer == 2 ? std::min(last, 23) : last, 0.8 * u, false, x, y,
                     found);
            break;
        }
        default:
            break;
    }
    return found;
}

std::int32_t HintKindOfItem(const std::string& item) {
    for (const HintItem& h : kHintItems)
        if (item == h.name) return h.kind;
    return -1;
}

// --- Keys ----------------------------------------------------------------------------------

void TForm001::FormKeyUp(QKeyEvent& event) {
    const int key = platform::virtualKey(event);
    if (key == kKeyLeft || key == kKeyRight) {
        if (CurrentTab < 0) return;
        std::int32_t& mem = ChartTab[CurrentTab].VgamenMem;
        if (key == kKeyLeft)
            mem = mem == 0 ? 2 : mem - 1;
        else
            mem = mem == 2 ? 0 : mem + 1;
        ChartWrite();
        return;
    }
    // The main window scales its own size (the frame apart).
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const std::optional<QSize> size = platform::PageKeySize(key, this->size(), area.size(), kMainWindowPageKeys);
    if (!size) return;
    resize(*size);
    move(area.left() + static_cast<int>(astro::Trunc((area.width() - width()) / 2.0)),
         area.top() + static_cast<int>(astro::Trunc((area.height() - height()) / 2.0)));
}

// --- The pointer over pane 1 ------------------------------------------------------------------

void TForm001::Image1MouseMove(int x, int y) {
    MouseX = x;
    MouseY = y;
    const std::int32_t found = CurrentTab >= 0 ? GlyphHitTest(ChartTab[CurrentTab], x, y) : -1;
    if (found >= 0) {
        Images[0]->setCursor(Qt::WhatsThisCursor);
        PopupMenu1Auto = true;
        HintTarget = found;
    } else {
        Images[0]->unsetCursor();
        PopupMenu1Auto = false;
    }
    PopupItemsForTarget();
}

void TForm001::PopupItemsForTarget() {
    for (const char* name : {"N1000", "N1010", "N1020", "N1030"}) items_.at(name)->setVisible(false);
    items_.at("N1000")->setVisible(true);
    const bool meanings = PointHasMeaningTexts(HintTarget);
    items_.at("N1010")->setVisible(meanings);
    items_.at("N1020")->setVisible(meanings);
}

void TForm001::PopupMenu1Popup() { PopupTarget = HintTarget; }

void TForm001::Image1MouseDown(Qt::MouseButton button, int x, int y) {
    Images[0]->setToolTip(QString());
    QToolTip::hideText();
    if (button != Qt::LeftButton) return;
    PointedDegree = -1;
    if (CoordSystem == 2 || HintTarget < 0 || HintTarget > 399) return;
    const std::int32_t p = HintTarget % 100;
    const std::int32_t r = HintTarget / 100;
    const auto degree = static_cast<std::int32_t>(astro::Int(
        PointCoordinate(ChartPoints[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)][1], CoordSystem)));
    const std::string hint = sabianHint(tavoBaseSettei, degree);
    PointedDegree = degree;
    const QString text = platform::qs(PointGlyphText[static_cast<std::size_t>(p)] + hint);
    Images[0]->setToolTip(text);
    if (Images[0]->isVisible()) QToolTip::showText(Images[0]->mapToGlobal(QPoint(x, y)), text, Images[0]);
}

void TForm001::HintCommand(std::int32_t kind) {
    HintKind = kind;
    auto form = std::make_unique<TForm999>(HintKind, PopupTarget);
    form->SizeToText(DrawUnit);
    form->move(HintWindowTopLeft());
    form->FormPosition();
    form->ShowModal();
}

QPoint TForm001::HintWindowTopLeft() const {
    return platform::pointerWindowTopLeft(*this, *MainMenu1, *Images[0], QPoint(MouseX, MouseY));
}

// --- Basic settings ------------------------------------------------------------------------------

void TForm001::N703Click() {
    const std::int32_t tab = CurrentTab;
    const double oldZone = tavoBaseSettei.ddu;
    dialogs::KEB32tavocommB1::BasicTAVOSettei(tavoBaseSettei);
    platform::setCurrentFolder(platform::programFolder());
    astro::TAVOsettei(tavoBaseSettei);
    const double newZone = tavoBaseSettei.ddu;
    if (newZone != oldZone) {
        for (std::int32_t t = 0; t < TabCount; ++t) {
            ChartVal& c = ChartTab[t];
            for (std::int32_t i = 0; i <= c.Gousei; ++i) {
                dialogs::NatalDataRecord& r = c.NData1[static_cast<std::size_t>(i)];
                const double day = astro::DYDTtoJuliandays(r.Dymd, r.Dhms, oldZone, 0);
                double y, mo, d, h, mi, s;
                astro::JuliandaystoDYDT(day, newZone, 0, y, mo, d, h, mi, s, r.Dymd, r.Dhms);
            }
        }
    }
    CurrentTab = tab;
    TabSet1->SetTabIndex(tab);
    ChartWrite();
}

// --- Wiring -------------------------------------------------------------------------------------

void TForm001::connectExportsAndPointer() {
    auto bind = [this](const char* name, std::function<void()> f) { items_.at(name)->OnClick = std::move(f); };
    bind("N601", [this] { N601Click(); });
    bind("N602", [this] { N602Click(); });
    bind("N603", [this] { N603Click(); });
    bind("N604", [this] { N604Click(); });
    bind("N605", [this] { N605Click(); });
    bind("N703", [this] { N703Click(); });
    bind("N209", [this] { N209Click(); });
    bind("N800", [this] { N800Click(); });
    on(Button1, &QPushButton::clicked, [this] { WriteAspectData(); });
    on(Button2, &QPushButton::clicked, [this] { WriteAspectData2(); });
    for (const HintItem& h : kHintItems) {
        const std::int32_t kind = h.kind;
        items_.at(h.name)->OnClick = [this, kind] { HintCommand(kind); };
    }
    on(PopupMenu1, &QMenu::aboutToShow, [this] { PopupMenu1Popup(); });
    platform::Image* image = Images[0];
    image->setMouseTracking(true);
    image->OnMouseMove = [this](Qt::KeyboardModifiers, int x, int y) { Image1MouseMove(x, y); };
    image->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { Image1MouseDown(b, x, y); };
    image->OnDblClick = [this] { Image1DblClick(); };
}

}  // namespace chart3
