// A timing table written by the timing-table program, imported line by line
// into the single-wheel program: each event line, listed to the minute or to
// the second, becomes a chart moment at which the listed event stands. The
// search looks for the transit Ascendant over the natal Sun, seen from Tokyo;
// the imported moment is read again through the ephemeris there.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "chart1/form203.h"
#include "chart3/render/timinglines.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/astro/ephemeris.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"
#include "timeasp/form1_test_support.h"
#include "timeasp/form3.h"

namespace {

namespace fs = std::filesystem;
using platform::test::clickButton;

class TimingTableImport : public timeasp::testing::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        runtime::writeTextLines(dir / "NatPTemp.tmp", {"139.770", "35.700", "東京", ""});
    }
};

struct PrecisionCase {
    const char* what;
    std::uint8_t mode;
    double tolerance;  // degrees: the Ascendant moves about 0.25 degree a minute
};

TEST_F(TimingTableImport, EveryWrittenLineImportsAtTheMomentOfItsEvent) {
    for (const PrecisionCase& c : {PrecisionCase{"minutes", timeasp::precisionMinutes, 0.5},
                                   PrecisionCase{"seconds", timeasp::precisionSeconds, 0.02}}) {
        SCOPED_TRACE(c.what);
        timeasp::TForm1 f;
        f.show();
        for (auto& row : f.S.PointSelect) row.fill(timeasp::notSelected);
        for (auto& row : f.S.AspectSelect) row.fill(timeasp::notSelected);
        f.S.PointSelect[timeasp::rowN][0] = timeasp::selected;   // natal Sun
        f.S.PointSelect[timeasp::rowT][10] = timeasp::selected;  // transit Ascendant
        f.S.AspectSelect[1][0] = timeasp::selected;              // natal-transit conjunction
        f.S.PrecisionMode = c.mode;
        f.Edit1->setText("20240101");
        f.Edit2->setText("20240103");
        clickButton(&f, "Button1");
        ASSERT_TRUE(f.Form3);
        const std::string written = f.S.OutputFileName;
        clickButton(f.Form3, "Button1");

        const std::vector<std::string> lines = runtime::readSjisLines(written);
        ASSERT_GE(lines.size(), 4u) << written;
        const double tableZone = chart3::TimingTableZone(lines[0], chart3::ZoneMinutes::Floor);
        const double zoneDays = f.S.ZoneDays;
        astro::PlanetPoints natal{};
        ASSERT_EQ(astro::PlanetPointDataRead(f.S.NatalET, 0, 0, f.S.BaseSettei.EPHEMERIS, f.S.BaseSettei.BUNTEN, 0, 0, 0, natal), 0);
        for (std::size_t i = 2; i < lines.size(); ++i) {
            SCOPED_TRACE(runtime::sjisToUtf8(lines[i]));
            dialogs::NatalDataRecord chart;
            KEB32horon001::TimingLineToChart(lines[i], tableZone, zoneDays, chart);
            const astro::EphmerisTime moment = astro::DYDTtoEphmerisTime(chart.Dymd, chart.Dhms, f.S.BaseSettei.ddu, 0);
            astro::PlanetPoints transit{};
            ASSERT_EQ(astro::PlanetPointDataRead(moment, 139.77, 35.7, f.S.BaseSettei.EPHEMERIS, f.S.BaseSettei.BUNTEN, 0, 0, 0, transit),
                      0);
            EXPECT_NEAR(astro::DC180(transit[10].LP - natal[0].LP), 0.0, c.tolerance);
        }
    }
}

}  // namespace
