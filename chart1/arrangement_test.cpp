// The single-wheel arrangement window: dots, dispositor lines and counts of
// charts set by hand, and the window's size, keys and mode.
#include "chart1/arrangement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <cmath>
#include <memory>

#include "chart1/calc.h"
#include "chart1/form1.h"
#include "chart1/form501.h"
#include "chart1/test_support.h"
#include "chart3/render/canvastarget.h"
#include "chart3/settings/aspecttables.h"
#include "platform/colors.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "shared/astro/captions.h"

namespace KEB32horon001 {
namespace {

using chart3::DrawCall;
using chart3::RecordingTarget;
using testing::ProgramFolder;

constexpr std::int32_t kBack = 0xFFFFFF, kLine = 0x00FF00, kPoint = 0x0000FF, kSign = 0xFF0000;

struct Arrangement : ProgramFolder {
    void SetUp() override {
        ProgramFolder::SetUp();
        ASSERT_EQ(astro::LanguageDataRead(dir / "sys/langu/KEB32common.jpn", CommonCaptions), 0);
        Settei.CBA = kBack;
        Settei.CLI = kLine;
        Settei.CPL = kPoint;
        Settei.CSI = kSign;
        Settei.PLT.fill(1);
        ArrangeMode = 1;
        // Every planet in its own sign unless a test moves it; the Ascendant at 0.
        const double own[10] = {130, 100, 70, 40, 10, 250, 280, 310, 340, 220};
        for (int p = 0; p < 10; ++p) {
            HoroPoints[static_cast<std::size_t>(p)].LP = own[p];
            Settei.PLT[static_cast<std::size_t>(p)] = 0;
        }
    }
    void TearDown() override {
        ArrangeMode = 0;
        ProgramFolder::TearDown();
    }
    static void place(int point, double longitude) { HoroPoints[static_cast<std::size_t>(point)].LP = longitude; }
    // The centre of a point's dot at unit k, with no glyph crowded (each
    // angle its own longitude).
    static QPoint dotCentre(int point, int k) {
        const double t = HoroPoints[static_cast<std::size_t>(point)].LP * M_PI / 180.0;
        const int cx = static_cast<int>(7.5 * k);
        const int r2 = static_cast<int>(static_cast<int>(cx - 1.3 * k) + 0.7 * k);
        return {static_cast<int>(cx - r2 * std::cos(t)), static_cast<int>(cx + r2 * std::sin(t))};
    }
    static bool hasDot(const RecordingTarget& t, QPoint centre, std::int32_t colour) {
        for (const DrawCall& c : t.Of(DrawCall::FilledCircle))
            if (c.colour == colour && c.fill == colour && std::abs((c.x1 + c.x2) / 2 - centre.x()) <= 1 &&
                std::abs((c.y1 + c.y2) / 2 - centre.y()) <= 1)
                return true;
        return false;
    }
};

TEST_F(Arrangement, MarsInAriesGetsTheSignDotOverTheLineDotAndALineOfNoLength) {
    RecordingTarget t;
    const int k = arrangementWrite(t, 300, 480);
    ASSERT_EQ(k, 20);
    const std::vector<DrawCall> dots = t.Of(DrawCall::FilledCircle);
    // Ten planets in their own signs: each a line-coloured dot, then a sign-coloured one.
    ASSERT_EQ(dots.size(), 20u);
    const QPoint mars = dotCentre(4, k);
    EXPECT_TRUE(hasDot(t, mars, kLine));
    EXPECT_TRUE(hasDot(t, mars, kSign));
    for (const DrawCall& c : t.Of(DrawCall::Line)) {
        EXPECT_EQ(c.x1, c.x2);
        EXPECT_EQ(c.y1, c.y2);
        EXPECT_EQ(c.penWidth, 2) << "a tenth of the unit";
    }
}

TEST_F(Arrangement, VenusInAriesAndMarsInLibraShareALineHalfInEachColour) {
    place(3, 15);   // Venus in Aries
    place(4, 190);  // Mars in Libra
    const int w = 450, h = 720;
    QImage picture(w, h, QImage::Format_RGB32);
    RecordingTarget t;
    int k = 0;
    {
        chart3::CanvasTarget canvas(picture);
        RecordingTarget recorder(&canvas);
        k = arrangementWrite(recorder, w, h);
        t = recorder;
    }
    picture.save(QString::fromStdString(testing::picturePath("chart1-arrangement-reception.png")));
    EXPECT_TRUE(hasDot(t, dotCentre(3, k), kLine));
    EXPECT_TRUE(hasDot(t, dotCentre(4, k), kLine));
    EXPECT_FALSE(hasDot(t, dotCentre(3, k), kSign));
    // The line from Mars (r3 along 190 degrees) to Venus (along 15): a
    // quarter of the way from Mars it is in the line colour, a quarter from
    // Venus in the sign colour, Mars's drawing having come last.
    const double cx = static_cast<int>(7.5 * k);
    const double r3 = static_cast<int>(static_cast<int>(cx - 1.3 * k) - 0.6 * k);
    const auto along = [&](double degrees) {
        const double a = degrees * M_PI / 180.0;
        return QPointF(static_cast<int>(cx - r3 * std::cos(a)), static_cast<int>(cx + r3 * std::sin(a)));
    };
    const QPointF m = along(190), v = along(15);
    const QPoint nearMars = (m + (v - m) * 0.25).toPoint(), nearVenus = (m + (v - m) * 0.75).toPoint();
    EXPECT_EQ(picture.pixelColor(nearMars), platform::toQColor(kLine));
    EXPECT_EQ(picture.pixelColor(nearVenus), platform::toQColor(kSign));
}

TEST_F(Arrangement, WithPlutoHiddenNoLineGoesToItsGlyphAndItIsNotCounted) {
    place(4, 215);  // Mars in Scorpio, ruled by Pluto
    Settei.PLT[9] = 1;
    RecordingTarget t;
    const int k = arrangementWrite(t, 300, 480);
    int glyphs = 0;
    for (const DrawCall& c : t.Of(DrawCall::Text))
        if (c.colour == kPoint) ++glyphs;
    EXPECT_EQ(glyphs, 10) << "Pluto's glyph is drawn";
    // Eight planets in their own signs draw lines of no length; Mars's line
    // to Pluto and Pluto's to itself are not drawn.
    const std::vector<DrawCall> lines = t.Of(DrawCall::Line);
    EXPECT_EQ(lines.size(), 16u);
    for (const DrawCall& c : lines) EXPECT_TRUE(c.x1 == c.x2 && c.y1 == c.y2);
    // Signs of even number: Leo, Gemini, Sagittarius, Aquarius; of odd
    // number: Cancer, Taurus, Scorpio, Capricorn, Pisces (Pluto left out).
    std::vector<std::string> polarities;
    for (const DrawCall& c : t.Of(DrawCall::Text))
        if (c.x1 == 10 * k && c.y1 >= 16 * k) polarities.push_back(c.text);
    EXPECT_EQ(polarities, (std::vector<std::string>{" 4", " 5"}));
}

TEST_F(Arrangement, CountsOfAllShownPointsAreRightAlignedInThreePlaces) {
    ArrangeMode = 0;
    Settei.PLT.fill(0);
    // Twelve points in Aries, seven in Taurus, five in Gemini: fire 12,
    // earth 7, air 5, water 0.
    for (int p = 0; p < kHoroPoints; ++p) place(p, p < 12 ? 5.0 + p : p < 19 ? 35.0 + p : 65.0 + p);
    RecordingTarget t;
    const int k = arrangementWrite(t, 300, 600);
    EXPECT_EQ(k, 20) << "a window twice as high as wide takes its unit from the width";
    std::vector<std::string> elements, labels;
    for (const DrawCall& c : t.Of(DrawCall::Text)) {
        if (c.x1 == 10 && c.y1 >= 16 * k) elements.push_back(c.text);
        if (c.x1 == 2 * k && c.y1 >= 16 * k) labels.push_back(c.text);
    }
    EXPECT_EQ(elements, (std::vector<std::string>{"12", " 7", " 5", "  0"}));
    EXPECT_EQ(labels, (std::vector<std::string>{commonCaption(469), commonCaption(470), commonCaption(471),
                                                commonCaption(472)}));
}

// Before any chart could be read there are no points: the window draws its
// ring alone, nothing of positions that were never read (glyphs, dots,
// dispositor lines, counts), in either mode.
TEST_F(Arrangement, BeforeAnyChartCouldBeReadItDrawsNothingOfPositions) {
    ASSERT_EQ(astro::TAVOsettei(BaseSettei), 0);
    HoroData.Dymd = 18500101;  // before the test ephemeris
    HoroData.Dlon = 139.7671;
    HoroData.Dlat = 35.6812;
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(platform::test::DialogKind::Plain, kEphemerisMessage);
    ASSERT_FALSE(HoroCalc());
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        ArrangeMode = mode;
        RecordingTarget t;
        arrangementWrite(t, 300, 480);
        EXPECT_EQ(t.Of(DrawCall::Circle).size(), 1u);
        EXPECT_TRUE(t.Of(DrawCall::Text).empty());
        EXPECT_TRUE(t.Of(DrawCall::FilledCircle).empty());
        EXPECT_TRUE(t.Of(DrawCall::Line).empty());
    }
}

struct ArrangementWindow : Arrangement {
    void SetUp() override {
        Arrangement::SetUp();
        form = std::make_unique<TForm1>();
        form->FormCreate();
        form->show();
    }
    void TearDown() override {
        form.reset();
        Arrangement::TearDown();
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(ArrangementWindow, OpensAtTheUnitsSizeCentredAndItsKeysScaleAndRedrawIt) {
    platform::test::ModalDriver windows;
    windows.expect("Form501", [&](platform::Form& f) {
        auto& w = dynamic_cast<TForm501&>(f);
        EXPECT_EQ(w.frameGeometry().width(), static_cast<int>(15 * DrawUnit));
        EXPECT_EQ(w.frameGeometry().height(), static_cast<int>(24 * DrawUnit));
        EXPECT_LE((w.frameGeometry().center() - form->frameGeometry().center()).manhattanLength(), 2)
            << "centred on the main window";
        EXPECT_EQ(w.Exit2->Caption(), commonCaption(1));
        EXPECT_EQ(w.Image1->Picture().size(), w.Image1->size());
        w.grab().save(QString::fromStdString(testing::picturePath("chart1-arrangement.png")));
        const QSize drawn = w.Image1->Picture().size();
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier);
        QApplication::sendEvent(w.Image1, &up);
        EXPECT_GT(w.width(), drawn.width());
        EXPECT_EQ(w.Image1->Picture().size(), w.Image1->size()) << "drawn again at the new size";
        // The picture is the arrangement at that size, not an empty one.
        const QImage& shown = w.Image1->Picture();
        int marked = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) marked += shown.pixelColor(x, y) != shown.pixelColor(0, 0);
        EXPECT_GT(marked, 1000);
        shown.save(QString::fromStdString(testing::picturePath("chart1-arrangement-page-up.png")));
        w.Exit1Click();
        EXPECT_EQ(ArrangeMode, 0);
        EXPECT_EQ(w.Image1->Picture().size(), w.Image1->size());
        w.resize(300 - (w.frameGeometry().width() - w.width()), 400);
        QKeyEvent down(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(w.Image1, &down);
        EXPECT_EQ(w.frameGeometry().width(), 300) << "Page Down does nothing at a width of 300";
        QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w.Image1, &escape);
    });
    form->N25Click();
    EXPECT_EQ(windows.pending(), 0u);
    EXPECT_EQ(ArrangeMode, 0) << "the mode is kept after the window";
}

}  // namespace
}  // namespace KEB32horon001
