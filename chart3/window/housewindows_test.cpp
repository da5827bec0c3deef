// The windows that read house cusps, on a Campanus and an Egypt chart of
// 1985-07-12 14:30 in Tokyo: the classical methods' house cusps and the
// Arabic parts of houses against the reference library's houses (Swiss
// Ephemeris, tests only), and under Egypt the blank house values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#ifdef KEB32_SWE_EPHE_PATH
#include <swephexp.h>
#endif

#include "chart3/analysis/rulership.h"
#include "chart3/render/chartdriver.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/houses.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/settingset.h"
#include "chart3/windows/form504.h"
#include "chart3/windows/form508.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "shared/astro/coords.h"
#include "shared/astro/helpers.h"
#include "shared/astro/timescales.h"

#include "form001.h"
#include "window_test_support.h"

namespace chart3::test {
namespace {

using platform::Form;
using platform::test::ModalDriver;

constexpr double kDeg = 180.0 / astro::pi;

class HouseWindows : public RecordedWindow {
protected:
    void SetUp() override {
        RecordedWindow::SetUp();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
        useTestEphemerisAndCaptions(*form);
        for (int i = 0; i < 20; ++i) {
            form->ArabicPartTextA[static_cast<std::size_t>(i)] = form->CommonCaption[static_cast<std::size_t>(231 + i)];
            form->ArabicPartTextB[static_cast<std::size_t>(i)] = form->CommonCaption[static_cast<std::size_t>(251 + i)];
        }
        ASSERT_TRUE(readSettingSetFile((buildSys / "KEB32horoZK00.ikt").string(), WorkingSettingSet).opened);
        makeTabs(1);
        ChartVal& t = ChartTab[0];
        t.NData1[0] = {19850712, 143000, 139.75, 35.68, "東京", "", "", 0, true};
        t.TData = {20240320, 153000, 139.75, 35.68, "", "", "", 0, true};
        t.HMN = 1.0;
        t.dhp = 24;
        t.Vgamen = 0;
        form->resize(900, 640);
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        ClassicalRing = 0;
        RecordedWindow::TearDown();
    }
    void computeWith(std::uint8_t system) {
        ChartTab[0].TIHOUSE = system;
        ChartCompute(0, 1);
    }
    // The natal ring's cusps of houses 1 to 12 as the reference gives them
    // for the chart's sidereal angle (as the program defines it) and mean
    // obliquity ([1] .. [12]).
    std::array<double, 13> referenceCusps(int system) const {
        std::array<double, 13> cusps{};
#ifdef KEB32_SWE_EPHE_PATH
        const astro::EphmerisTime m = NatalMoment;
        const double ut = static_cast<double>(m - astro::EphmerisTimeToEphmerisTimeDeltaTime(m)) / 86400.0;
        const double revolutions = (ut - 40000.0) * 1.002737909 + 0.671262 + 139.75 / 360.0;
        double ascmc[10];
        swe_houses_armc((revolutions - std::floor(revolutions)) * 360.0, 35.68, astro::EA(m) * kDeg, system,
                        cusps.data(), ascmc);
#else
        (void)system;
#endif
        return cusps;
    }
    // The window at its opening size, then enlarged and reduced by its keys,
    // kept in the build folder.
    static void savePictures(QWidget& w, const std::string& name) {
        const auto save = [&](const std::string& suffix) {
            QApplication::processEvents();
            ASSERT_TRUE(w.grab().save(QString::fromStdString((outputDir / (name + suffix + ".png")).string())));
        };
        save("");
        QTest::keyRelease(&w, Qt::Key_PageUp);
        save("-pageup");
        QTest::keyRelease(&w, Qt::Key_PageDown);
        QTest::keyRelease(&w, Qt::Key_PageDown);
        save("-pagedown");
    }
    void openClassical(const std::string& picture) {
        std::array<std::optional<double>, 12> cusps{};
        ModalDriver windows;
        windows.expect("Form508", [&](Form& f) {
            auto& w = static_cast<TForm508&>(f);
            cusps = w.HouseCusps();
            savePictures(w, picture);
            QTest::keyRelease(&w, Qt::Key_Escape);
        });
        form->MenuItemNamed("N508")->Click();
        EXPECT_EQ(windows.pending(), 0u);
        classicalCusps = cusps;
    }
    ArabicParts openArabicParts(const std::string& picture) {
        ArabicParts parts{};
        ModalDriver windows;
        windows.expect("Form504", [&](Form& f) {
            auto& w = static_cast<TForm504&>(f);
            parts = w.Parts();
            savePictures(w, picture);
            QTest::keyRelease(&w, Qt::Key_Escape);
        });
        form->MenuItemNamed("N504")->Click();
        EXPECT_EQ(windows.pending(), 0u);
        return parts;
    }
    std::array<std::optional<double>, 12> classicalCusps{};
};

#ifdef KEB32_SWE_EPHE_PATH
TEST_F(HouseWindows, UnderCampanusTheClassicalMethodsShowEachHousesOwnCusp) {
    computeWith(houseCampanus);
    const std::array<double, 13> reference = referenceCusps('C');
    openClassical("houses-classical-campanus");
    for (int h = 1; h <= 12; ++h) {
        SCOPED_TRACE(h);
        ASSERT_TRUE(classicalCusps[static_cast<std::size_t>(h - 1)].has_value());
        EXPECT_NEAR(astro::DC180(*classicalCusps[static_cast<std::size_t>(h - 1)] - reference[h]), 0.0, 0.001);
    }
    // The 7th in Taurus and the 10th in Virgo (not the rows of the IC and
    // of the 4th's middle: Pisces and Aries).
    EXPECT_EQ(astro::signC(*classicalCusps[6]), 1);
    EXPECT_EQ(astro::signC(*classicalCusps[9]), 5);
}

TEST_F(HouseWindows, UnderCampanusThePartsOfHousesTakeTheCuspsOfThe8th9thAnd12th) {
    computeWith(houseCampanus);
    const std::array<double, 13> cusp = referenceCusps('C');
    const auto lp = [](int point) { return ChartPoints[static_cast<std::size_t>(point)][0][1].LP; };
    const auto ruler = [&](double longitude) { return lp(SignRuler[static_cast<std::size_t>(astro::signC(longitude))]); };
    const double asc = lp(10), moon = lp(1), saturn = lp(6);
    const struct {
        int part;
        double expected;
        const char* formula;
    } rows[] = {
        {11, asc + cusp[9] - ruler(cusp[9]), "ASC + 9th - its ruler"},
        {12, asc + ruler(cusp[8]) - saturn, "ASC + ruler of the 8th - Saturn"},
        {15, asc + cusp[8] - moon, "ASC + 8th - Moon"},
        {16, asc + cusp[12] - ruler(cusp[12]), "ASC + 12th - its ruler"},
    };
    const ArabicParts parts = openArabicParts("houses-arabicparts-campanus");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.formula);
        ASSERT_TRUE(parts[static_cast<std::size_t>(r.part)].has_value());
        EXPECT_NEAR(astro::DC180(*parts[static_cast<std::size_t>(r.part)] - r.expected), 0.0, 0.001);
    }
}
#endif

TEST_F(HouseWindows, UnderEgyptTheValuesOfHousesStayBlank) {
    computeWith(houseEgypt);
    openClassical("houses-classical-egypt");
    for (const auto& c : classicalCusps) EXPECT_FALSE(c.has_value());
    const ArabicParts parts = openArabicParts("houses-arabicparts-egypt");
    for (int k = 0; k < kArabicPartCount; ++k) {
        const bool ofHouses = k == 11 || k == 12 || k == 15 || k == 16;
        EXPECT_EQ(parts[static_cast<std::size_t>(k)].has_value(), !ofHouses) << k;
    }
}

}  // namespace
}  // namespace chart3::test
