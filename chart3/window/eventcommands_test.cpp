// The event-search commands of the natal and transit menus on a window
// whose panes are computed but not drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "chart3/render/chartdriver.h"
#include "chart3/render/drawtarget.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/render/ringtime.h"
#include "chart3/render/wrappers.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "shared/astro/helpers.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

constexpr double kDay = 86400;
constexpr double kTropicalDays = 365.2422;
constexpr double kSynodicDays = 29.530589;

class EventCommands : public RecordedWindow {
protected:
    void SetUp() override {
        RecordedWindow::SetUp();
        useTestEphemerisAndCaptions(*form);
        makeTabs(1);
        ChartVal& t = ChartTab[0];
        t.NData1[0] = {19870615, 120000, 139.7, 35.7, "N", "東京", "memo", 0, true};
        t.NData2[0] = {19900101, 63000, 135.5, 34.7, "N2", "大阪", "", 1, true};
        t.TData = {20240101, 0, 139.7, 35.7, "", "東京", "", 0, true};
        t.HMN = 1.0;
        t.dhp = 24;
        // The panes keep the computed chart as the renderer leaves it.
        form->PaneDrawer = [this](std::int32_t tab, std::int32_t pane) {
            drawn.emplace_back(tab, pane);
            if (tab < TabCount) ChartCompute(tab, pane);
        };
        form->ChartWrite();
    }
    void click(const char* item) { form->MenuItemNamed(item)->Click(); }
    double zone() const { return form->tavoBaseSettei.ddu; }
    astro::EphmerisTime transit() const { return RingMoment(ChartTab[0].TData, zone()); }
    astro::EphmerisTime natal() const { return RingMoment(ChartTab[0].NData1[0], zone()); }
    void setTransit(astro::EphmerisTime m) {
        RingWrite(m, zone(), ChartTab[0].TData);
        form->ChartWrite();
    }
    std::string common(int n) const { return form->CommonCaption[static_cast<std::size_t>(n)]; }
    std::string own(int n) const { return form->OwnCaption[static_cast<std::size_t>(n)]; }
    static double days(astro::EphmerisTime a, astro::EphmerisTime b) { return static_cast<double>(a - b) / kDay; }
    // Transit elongation and Sun of the chart drawn last.
    static double elongation(int ring = 2) { return ChartPoints[1][ring][1].LP - ChartPoints[0][ring][1].LP; }
};

TEST_F(EventCommands, MoonPhaseItemsMoveTheirRingAndNameIt) {
    click("N311");
    const astro::EphmerisTime newMoon = transit();
    ASSERT_NEAR(days(newMoon, RingMoment(20240111, 205700, zone())), 0.0, 0.01);
    EXPECT_EQ(ChartTab[0].TData.Dnam, common(490));
    EXPECT_EQ(ChartTab[0].TData.Dnam, "新月");
    // From a moment just after a new moon: one back, one on.
    struct Case {
        const char* item;
        double lunations;
        const char* name;
    };
    for (const Case c : {Case{"N311", -1, "新月"}, Case{"N315", 1, "新月"}, Case{"N313", 0.5, "満月"}}) {
        SCOPED_TRACE(c.item);
        setTransit(newMoon + 21);
        ChartTab[0].TITRAN = 3;
        click(c.item);
        EXPECT_NEAR(days(transit(), newMoon), c.lunations * kSynodicDays, 0.6);
        EXPECT_EQ(ChartTab[0].TData.Dnam, c.name);
        EXPECT_EQ(ChartTab[0].TITRAN, 0);
    }
    // The natal new moon: the natal ring named, its remark emptied, and the
    // transit ring left at the same moment.
    click("N211");
    const dialogs::NatalDataRecord& n = ChartTab[0].NData1[0];
    EXPECT_NEAR(astro::DC180(elongation(0)), 0.0, 0.0001);
    EXPECT_EQ(n.Dnam, common(46));
    EXPECT_EQ(n.Dnay, "");
    EXPECT_EQ(natal(), transit());
}

TEST_F(EventCommands, SeasonItemsGiveThePreviousAndNextYearsEquinoxFromAnEquinox) {
    click("N321");
    const astro::EphmerisTime equinox = transit();
    ASSERT_NEAR(days(equinox, RingMoment(20240320, 120600, zone())), 0.0, 0.01);
    EXPECT_EQ(ChartTab[0].TData.Dnam, own(52));
    click("N321");
    EXPECT_NEAR(days(transit(), equinox), -kTropicalDays, 0.1);
    setTransit(equinox + 300);
    click("N325");
    EXPECT_NEAR(days(transit(), equinox), kTropicalDays, 0.1);
    // The natal equinox from the natal moment; the transit ring stays.
    RingWrite(equinox, zone(), ChartTab[0].NData1[0]);
    const astro::EphmerisTime before = transit();
    click("N221");
    EXPECT_NEAR(days(natal(), equinox), -kTropicalDays, 0.1);
    EXPECT_EQ(transit(), before);
    EXPECT_EQ(ChartTab[0].NData1[0].Dnam, own(52));
    click("N223");
    EXPECT_NEAR(astro::DC180(ChartPoints[0][0][1].LP - 180), 0.0, 0.00003);
    EXPECT_EQ(ChartTab[0].NData1[0].Dnam, "秋分");
}

TEST_F(EventCommands, PersonalCyclesReachTheirAngleFromTheNatalSun) {
    const double natalSun = ChartPoints[0][0][1].LP;
    struct Case {
        const char* item;
        int point;
        double angle;
        double tolerance;
        int name;
    };
    const Case cases[] = {
        {"N342", 0, 90, 0.00003, 92}, {"N343", 0, 180, 0.00003, 93}, {"N347", 1, 90, 0.0003, 97},
        {"N349", 1, 270, 0.0003, 99}, {"N350", 1, 0, 0.0003, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        click(c.item);
        EXPECT_NEAR(astro::DC180(ChartPoints[c.point][2][1].LP - natalSun - c.angle), 0.0, c.tolerance);
        EXPECT_EQ(ChartTab[0].TData.Dnam, own(c.name));
    }
}

TEST_F(EventCommands, ProgressedLunationsLandOnTenMinuteMarks) {
    for (const char* item : {"N360", "N362"}) {
        SCOPED_TRACE(item);
        click(item);
        const double time = ChartTab[0].TData.Dhms;
        EXPECT_EQ(std::fmod(time, 100.0), 0.0);
        EXPECT_EQ(std::fmod(std::floor(time / 100), 10.0), 0.0);
        EXPECT_EQ(ChartTab[0].TITRAN, 0);
    }
    EXPECT_EQ(ChartTab[0].TData.Dnam, own(273));
    EXPECT_NEAR(astro::DC180(elongation(1) - 180), 0.0, 0.00025);
}

TEST_F(EventCommands, SolarReturnPlusOnAReturnMovesOneYearOn) {
    click("N332");
    EXPECT_EQ(ChartTab[0].TITRAN, 1);
    EXPECT_EQ(ChartTab[0].TData.Dnam, common(495));
    const astro::EphmerisTime first = transit();  // the driver's exact return, after 2024-01-01
    EXPECT_GT(days(first, RingMoment(20240101, 0, zone())), 0.0);
    EXPECT_LT(days(first, RingMoment(20240101, 0, zone())), kTropicalDays);
    EXPECT_NEAR(astro::DC180(ChartPoints[0][2][1].LP - ChartPoints[0][0][1].LP), 0.0, 0.0001);
    click("N332");
    EXPECT_NEAR(days(transit(), first), kTropicalDays, 1.0);
    click("N331");
    click("N331");
    EXPECT_NEAR(days(transit(), first), -kTropicalDays, 1.0);
    // The lunar return of the progressed Moon.
    click("N338");
    EXPECT_EQ(ChartTab[0].TITRAN, 4);
    EXPECT_EQ(ChartTab[0].TData.Dnam, common(498));
}

TEST_F(EventCommands, RevolutionDatesAreWrittenOnPaneOneOfAReturnTab) {
    RecordingTarget recording;
    DrawTarget* previous = SetPaneTarget(1, &recording);
    click("N339");
    EXPECT_TRUE(recording.Of(DrawCall::Text).empty()) << "nothing on a plain transit chart";
    click("N332");
    recording.calls.clear();
    click("N339");
    const std::vector<DrawCall> texts = recording.Of(DrawCall::Text);
    SetPaneTarget(1, previous);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, own(89));
    // Each line: the point glyph, the date in eight digits, a blank and the time.
    const std::string& line = texts[1].text;
    EXPECT_EQ(line.rfind(PointGlyphText[0], 0), 0u) << line;
    const std::string rest = line.substr(PointGlyphText[0].size());
    ASSERT_EQ(rest.size(), 15u) << line;
    EXPECT_EQ(rest[8], ' ');
    EXPECT_EQ(rest.substr(0, 2), "20");
    EXPECT_EQ(recording.Of(DrawCall::Line).size(), 4u) << "the frame";
}

// A natal ring set by 新月 stands on the new moon, its elongation next to 0
// or 360 degrees; the progressed re-sets end there too, and when nothing can
// be read.
TEST_F(EventCommands, ProgressedPhaseResetsEnd) {
    click("N211");
    form->ChartWrite();
    for (const char* item : {"N318", "N319"}) {
        SCOPED_TRACE(item);
        setTransit(RingMoment(20240101, 0, zone()));
        click(item);
        EXPECT_EQ(ChartTab[0].TData.Dnam, own(std::string(item) == "N318" ? 198 : 199));
        form->ChartWrite();
        EXPECT_NEAR(astro::DC180(elongation(1) - elongation(0)), 0.0, 0.0001);
    }
    // Without the ephemeris file each search ends, and its redraw says once
    // that the rings could not be read.
    form->tavoBaseSettei.EPHEMERIS = "/nonexistent/ephemeris.dat";
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(platform::test::DialogKind::Plain, kOutsideEphemerisMessage);
    dialogs.expect(platform::test::DialogKind::Plain, kOutsideEphemerisMessage);
    click("N318");
    click("N319");
}

}  // namespace
}  // namespace chart3::test
