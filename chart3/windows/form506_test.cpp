// The astro-cartography map on fixture map files and on the shipped world
// map: its unit while open and after each way of closing, the page wrap,
// the presets and grid clicks, what a missing, broken or unusable file
// leaves, 表示 with nothing chosen, and the lines of the tab's inner ring,
// kept as a picture in the build folder.
#include "form506.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>

#include "chart3/analysis/cartography.h"
#include "chart3/render/canvastarget.h"
#include "chart3/render/chartstate.h"
#include "chart3/render/pointrows.h"
#include "chart3/render/primitives.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/stringgrid.h"
#include "platform/testsupport/layout_checks.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/exceptions.h"
#include "runtime/testdir.h"
#include "shared/astro/captions.h"
#include "shared/astro/timescales.h"

// The blocks of `largeNew` bytes or more asked of operator new while
// `countingNew` is set, on any thread of the test program.
namespace {
std::atomic<bool> countingNew{false};
std::atomic<std::size_t> largeNew{0};
std::atomic<std::size_t> largeBlocks{0};
void* counted(std::size_t n) {
    if (countingNew.load(std::memory_order_relaxed) && n >= largeNew.load(std::memory_order_relaxed))
        largeBlocks.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n == 0 ? 1 : n);
}
}  // namespace

// The whole program's, the libraries' included, so that every block is
// given back the way it came.
#define KEB32_TEST_ALLOCATION __attribute__((visibility("default")))
KEB32_TEST_ALLOCATION void* operator new(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
KEB32_TEST_ALLOCATION void* operator new[](std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
KEB32_TEST_ALLOCATION void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
KEB32_TEST_ALLOCATION void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
KEB32_TEST_ALLOCATION void operator delete(void* p) noexcept { std::free(p); }
KEB32_TEST_ALLOCATION void operator delete[](void* p) noexcept { std::free(p); }
KEB32_TEST_ALLOCATION void operator delete(void* p, std::size_t) noexcept { std::free(p); }
KEB32_TEST_ALLOCATION void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
KEB32_TEST_ALLOCATION void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
KEB32_TEST_ALLOCATION void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace chart3 {
namespace {

using platform::Form;
using platform::test::ModalDriver;

const std::filesystem::path outputDir = KEB32_TEST_OUTPUT_DIR;
const std::filesystem::path buildSys = KEB32_BUILD_SYSDIR;

// Fixture maps: 0 blue and calibrated, 1 green with a scale of no pixel a
// turn, 2 red without a calibration, 3 a text in place of a picture, 4 grey
// with a calibration that is not numbers; 5 has no files.
void writeMap(const std::filesystem::path& g, int n, QColor colour, const char* calibration) {
    const std::string stem = (g / ("KTSM00" + std::to_string(n))).string();
    QImage picture(640, 400, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(stem + ".BMP"), "BMP"));
    if (calibration) std::ofstream(stem + ".g2") << calibration;
}

class MapWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::test::ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
    }
    void SetUp() override {
        resetChartState();
        const auto g = dir.path() / "g";
        std::filesystem::create_directories(g);
        writeMap(g, 0, Qt::blue, "322 200\r\n1.75 1.75\r\n");
        writeMap(g, 1, Qt::green, "100 100 0.001 2\r\n");
        writeMap(g, 2, Qt::red, nullptr);
        std::ofstream(g / "KTSM003.BMP") << "no picture";
        writeMap(g, 4, Qt::gray, "1 2 three 4\r\n");
        for (int i = 320; i <= 332; ++i) main.own[static_cast<std::size_t>(i)] = "own" + std::to_string(i);
        main.common[1] = "閉じる";
        for (int i = 326; i <= 395; ++i) main.common[static_cast<std::size_t>(i)] = "map" + std::to_string(i - 326);
        main.settings.ddu = 9.0 / 24.0;
        CurrentTab = 0;
        DrawUnit = 7;
    }
    void TearDown() override {
        AstroMapPage = AstroMapNumber = 0;
        AstroMapPoints.fill(0);
        AstroMapLines.fill(0);
        AstroMapX0 = AstroMapY0 = AstroMapXScale = AstroMapYScale = 0;
        AstroMapSavedUnit = 0;
        resetChartState();
        DrawUnit = 1.0;
    }
    dialogs::MapCalibration held() const { return {AstroMapX0, AstroMapY0, AstroMapXScale, AstroMapYScale}; }
    // The window as its menu item prepares it.
    std::unique_ptr<TForm506> opened() {
        auto f = std::make_unique<TForm506>();
        f->Form506SetCaption();
        f->MapPageTitleView();
        f->MapPictureRead(0);
        return f;
    }
    static QColor pixel(TForm506& f, int x, int y) { return f.Image1->Picture().pixelColor(x, y); }
    // The map picture as loaded, no line on it.
    static bool plainMap(TForm506& f) {
        const QImage& b = f.Backdrop();
        return f.Image1->Picture().copy(0, 0, b.width(), b.height()).convertToFormat(b.format()) == b;
    }

    runtime::testing::TempDir dir;
    test::StandInMainWindow main{dir.path().string() + "/"};
};

TEST_F(MapWindow, TheUnitIsTenWhileOpenAndComesBackOnEveryWayOfClosing) {
    const struct {
        const char* how;
        std::function<void(Form&)> close;
        int result;
    } rows[] = {
        {"閉じる", [](Form& f) { platform::test::clickButton(&f, "Button3"); }, platform::mrOk},
        {"Escape released", [](Form& f) { QTest::keyRelease(&f, Qt::Key_Escape); }, platform::mrOk},
        {"the close box", [](Form& f) { platform::test::closeBox(f); }, platform::mrClose},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.how);
        DrawUnit = 7;
        double whileOpen = 0;
        ModalDriver windows(ModalDriver::Loops::Real);
        windows.expect("Form506", [&](Form& f) {
            whileOpen = DrawUnit;
            r.close(f);
        });
        auto f = opened();
        EXPECT_EQ(f->ShowModal(), r.result);
        EXPECT_EQ(windows.pending(), 0u);
        EXPECT_EQ(whileOpen, 10);
        EXPECT_EQ(DrawUnit, 7);
    }
}

TEST_F(MapWindow, CaptionsAndPagesWrapBetweenTheFirstAndTheLast) {
    auto f = opened();
    EXPECT_EQ(f->Caption(), "own320　出生");
    EXPECT_EQ(platform::ss(f->Buttons[3]->text()), "閉じる");
    EXPECT_EQ(platform::ss(f->Buttons[13]->text()), "own332");
    f->RadioGroup1->SetItemIndex(5);
    const struct {
        const char* why;
        void (TForm506::*click)();
        std::int32_t page;
    } rows[] = {
        {"up from the first page", &TForm506::Button1Click, 6},
        {"down from the last", &TForm506::Button2Click, 0},
        {"down", &TForm506::Button2Click, 1},
        {"up", &TForm506::Button1Click, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        ((*f).*r.click)();
        EXPECT_EQ(AstroMapPage, r.page);
        EXPECT_EQ(AstroMapNumber, 10 * r.page + 5);
        EXPECT_EQ(f->RadioGroup1->Items().front(), "map" + std::to_string(10 * r.page));
        EXPECT_EQ(f->RadioGroup1->Items().back(), "map" + std::to_string(10 * r.page + 9));
    }
    f->RadioGroup1->Item(2)->click();  // as the user does
    EXPECT_EQ(AstroMapNumber, 2);
    EXPECT_EQ(pixel(*f, 10, 10), QColor(Qt::red));
}

// With the shipped captions, the buttons and the names of all seven pages
// of maps read whole.
TEST_F(MapWindow, EveryCaptionAndMapNameReadsWhole) {
    astro::LanguageDataRead((buildSys / "langu" / "KEB32horoZK.jpn").string(), main.own);
    astro::LanguageDataRead((buildSys / "langu" / "KEB32common.jpn").string(), main.common);
    auto f = opened();
    f->show();
    QApplication::processEvents();
    for (std::int32_t page = 0; page < 7; ++page) {
        SCOPED_TRACE(page);
        AstroMapPage = page;
        f->MapPageTitleView();
        EXPECT_EQ(platform::test::clippedTexts(f.get()), std::vector<std::string>{});
    }
    EXPECT_EQ(f->Caption(), main.own[320] + "　" + main.common[406]);
}

TEST_F(MapWindow, PresetsAndGridClicksSetTheFlags) {
    auto f = opened();
    auto points = [](std::initializer_list<int> on) {
        std::array<std::uint8_t, kMapPoints> a{};
        for (int p : on) a[static_cast<std::size_t>(p)] = 1;
        return a;
    };
    auto lines = [](std::initializer_list<int> on) {
        std::array<std::uint8_t, kMapLineKinds> a{};
        for (int k : on) a[static_cast<std::size_t>(k)] = 1;
        return a;
    };
    f->Button6Click();
    EXPECT_EQ(AstroMapPoints, points({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
    f->Button5Click();
    EXPECT_EQ(AstroMapPoints, points({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << "標準";
    f->Button4Click();
    EXPECT_EQ(AstroMapPoints, points({}));
    const struct {
        int button;
        std::array<std::uint8_t, kMapLineKinds> want;
    } rows[] = {
        {13, lines({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})}, {9, lines({0, 12})}, {10, lines({7})},
        {11, lines({0, 7, 12})}, {12, lines({0, 5, 7, 8, 12})}, {8, lines({})},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        AstroMapLines = lines({1, 2, 3});
        platform::test::clickButton(f.get(), "Button" + std::to_string(r.button));
        EXPECT_EQ(AstroMapLines, r.want);
    }
    // A click toggles the column under it, 20 pixels a column.
    QWidget* cells = f->StringGrid1->viewport();
    QTest::mouseClick(cells, Qt::LeftButton, {}, QPoint(45, 9));
    EXPECT_EQ(AstroMapPoints, points({2}));
    QTest::mouseClick(cells, Qt::LeftButton, {}, QPoint(59, 3));
    EXPECT_EQ(AstroMapPoints, points({}));
    QTest::mouseClick(f->StringGrid3->viewport(), Qt::LeftButton, {}, QPoint(12 * 20 + 5, 9));
    EXPECT_EQ(AstroMapLines, lines({12}));
}

// What each map file leaves: the picture loaded, and which calibration is
// held afterwards, starting from map 0's.
TEST_F(MapWindow, AMissingOrUnusableFileKeepsWhatWasHeldBefore) {
    const dialogs::MapCalibration map0{322, 200, 1.75, 1.75};
    const struct {
        const char* why;
        std::int32_t map;
        bool result;
        QColor picture;
        bool throws;
    } rows[] = {
        {"no files: nothing changes", 5, true, Qt::blue, false},
        {"a scale of no pixel a turn is refused", 1, true, Qt::green, false},
        {"no calibration file", 2, true, Qt::red, false},
        {"no picture", 3, false, Qt::blue, true},
        {"a calibration that is not numbers", 4, false, Qt::gray, true},
        {"calibrated", 0, false, Qt::blue, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        auto f = opened();
        ASSERT_EQ(held(), map0);
        if (r.throws) {
            EXPECT_THROW(f->MapPictureRead(r.map), runtime::EInOutError);
        } else {
            EXPECT_EQ(f->MapPictureRead(r.map), r.result);
        }
        EXPECT_EQ(pixel(*f, 100, 100), r.picture);
        EXPECT_EQ(held(), map0);
    }
    // No calibration read yet in this run: the green map draws no line.
    auto f = opened();
    AstroMapX0 = AstroMapY0 = AstroMapXScale = AstroMapYScale = 0;
    AstroMapPoints.fill(1);
    AstroMapLines.fill(1);
    f->RadioGroup1->Item(1)->click();
    f->Button7Click();
    EXPECT_TRUE(plainMap(*f));
}

// A map item whose picture is no picture, or whose calibration is not
// numbers: the error box of the run time, and the window stays open.
TEST_F(MapWindow, ABrokenMapFileIsReportedAndTheWindowStays) {
    platform::test::ScriptedDialogs boxes;
    boxes.expect(platform::test::DialogKind::Error);
    boxes.expect(platform::test::DialogKind::Error);
    bool open = false;
    ModalDriver windows(ModalDriver::Loops::Real);
    windows.expect("Form506", [&](Form& shown) {
        auto& f = static_cast<TForm506&>(shown);
        f.RadioGroup1->Item(3)->click();
        f.RadioGroup1->Item(4)->click();
        open = f.isVisible();
        platform::test::clickButton(&f, "Button3");
    });
    opened()->ShowModal();
    EXPECT_EQ(boxes.pending(), 0u);
    EXPECT_TRUE(open);
}

TEST_F(MapWindow, ShowWithNothingChosenOnlyReloadsThePicture) {
    auto f = opened();
    const QImage plain = f->Image1->Picture().copy();
    AstroMapPoints[0] = 1;
    AstroMapLines[kMapLineMc] = 1;
    f->Button7Click();
    ASSERT_NE(f->Image1->Picture(), plain) << "a line drawn";
    const struct {
        const char* why;
        int point, kind;
    } rows[] = {{"no point", -1, kMapLineMc}, {"no line kind", 0, -1}, {"neither", -1, -1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        AstroMapPoints.fill(0);
        AstroMapLines.fill(0);
        if (r.point >= 0) AstroMapPoints[static_cast<std::size_t>(r.point)] = 1;
        if (r.kind >= 0) AstroMapLines[static_cast<std::size_t>(r.kind)] = 1;
        f->Button7Click();
        EXPECT_EQ(f->Image1->Picture(), plain);
    }
}

// Relative luminance of a colour and the contrast ratio of two (WCAG 2).
double luminance(QColor c) {
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every line colour stands out from the land, sea and blank areas of every
// shipped map (a contrast of 3 at least, as for graphics), and every label
// from its cell (4.5, as for text).
TEST_F(MapWindow, LinesAndLabelsStandOutOnEveryShippedMap) {
    if (!std::filesystem::exists(buildSys / "g" / "KTSM069.BMP")) GTEST_SKIP() << "the maps are not built";
    const std::int32_t lines[] = {kMapMcColour, kMapIcColour, kMapRed};
    for (int n = 0; n < 70; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "KTSM%03d.BMP", n);
        QImage map;
        ASSERT_TRUE(map.load(QString::fromStdString((buildSys / "g" / name).string()))) << name;
        std::map<QRgb, int> counts;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x) ++counts[map.pixel(x, y)];
        for (const auto& [rgb, count] : counts) {
            if (count < map.width() * map.height() / 20) continue;  // areas of at least 5 %
            for (const std::int32_t line : lines)
                EXPECT_GE(contrast(QColor(rgb), platform::toQColor(line)), 3.0)
                    << name << " " << QColor(rgb).name().toStdString() << " against " << std::hex << line;
        }
    }
    for (const std::int32_t line : lines)
        EXPECT_GE(contrast(platform::toQColor(kMapLabelCell), platform::toQColor(line)), 4.5) << std::hex << line;
}

// The lines of the inner ring of the tab's view, at the moment of that
// ring's record, drawn on the shipped world map (map 10) and kept.
TEST_F(MapWindow, ShowDrawsTheLinesOfTheInnerRingOnTheWorldMap) {
    if (!std::filesystem::exists(buildSys / "g" / "KTSM010.g2")) GTEST_SKIP() << "the maps are not built";
    main.settings.SYSTEMDAT = buildSys.string() + "/";
    ChartVal& tab = ChartTab[0];
    tab.NData1[0] = {19870615, 93000, 139.7, 35.7, "", "", "", 0, true};
    tab.TData = {20240320, 153000, 139.7, 35.7, "", "", "", 0, true};
    for (std::size_t p = 0; p < kMapPoints; ++p) {
        ChartPoints[p][0][kPaneFirst].RA = 20.0 + 31.0 * static_cast<double>(p);
        ChartPoints[p][0][kPaneFirst].DC = -24.0 + 2.1 * static_cast<double>(p);
        ChartPoints[p][2][kPaneFirst].RA = 200.0 + 31.0 * static_cast<double>(p);
        ChartPoints[p][2][kPaneFirst].DC = 24.0 - 2.1 * static_cast<double>(p);
    }
    for (std::int32_t view : {2, 4}) {
        SCOPED_TRACE(view);
        tab.Vgamen = view;
        AstroMapPage = 0;
        const std::size_t ring = view == 4 ? 2 : 0;
        const dialogs::NatalDataRecord& record = view == 4 ? tab.TData : tab.NData1[0];
        auto f = opened();
        f->Button2Click();  // page 1, the world
        f->RadioGroup1->Item(0)->click();
        ASSERT_EQ(AstroMapNumber, 10);
        f->Button5Click();   // 標準
        f->Button12Click();  // メジャー
        f->Button7Click();
        // The window names the ring it draws.
        const char* ringName = view == 4 ? "経過" : "出生";
        EXPECT_EQ(f->Caption(), std::string("own320　") + ringName);
        EXPECT_EQ(platform::ss(f->Label1->text()), std::string("線を描く円：") + ringName);
        // The Sun's MC line: dashed in its colour at its column.
        const double day = astro::DYDTtoJuliandays(record.Dymd, record.Dhms, 9.0 / 24.0, 0);
        EXPECT_EQ(DayNumber, day);
        const double m = MapCulminationLongitude(ChartPoints[0][ring][kPaneFirst].RA, day, 139.7);
        const double w = MapTurnWidth(held());
        double x = m * AstroMapXScale + AstroMapX0;
        x -= std::floor(x / w) * w;
        int drawn = 0;
        for (int y = 2; y < 398; ++y) drawn += pixel(*f, static_cast<int>(x), y) == platform::toQColor(kMapMcColour);
        EXPECT_GT(drawn, 100) << "at column " << x;
        if (view == 2) {
            ModalDriver windows(ModalDriver::Loops::Real);
            windows.expect("Form506", [&](Form& shown) {
                ASSERT_TRUE(shown.grab().save(QString::fromStdString((outputDir / "Form506-world.png").string())));
                QTest::keyRelease(&shown, Qt::Key_Escape);
            });
            f->ShowModal();
        }
    }
}

// A ring that could not be read (its points cleared by the chart
// computation) has no lines: 表示 leaves the map as it is below the two
// lines at its top that say so, where it drew the lines of zeros.
TEST_F(MapWindow, ARingThatCouldNotBeReadDrawsNoLines) {
    ChartVal& tab = ChartTab[0];
    tab.NData1[0] = {19870615, 93000, 139.7, 35.7, "", "", "", 0, true};
    tab.Vgamen = 2;
    for (std::size_t p = 0; p < kMapPoints; ++p) {
        ChartPoints[p][0][kPaneFirst].RA = 20.0 + 31.0 * static_cast<double>(p);
        ChartPoints[p][0][kPaneFirst].DC = -24.0 + 2.1 * static_cast<double>(p);
    }
    auto f = opened();
    f->Button5Click();   // 標準
    f->Button12Click();  // メジャー
    f->Button7Click();
    ASSERT_FALSE(plainMap(*f)) << "the lines of the ring read";
    for (auto& point : ChartPoints) point[0][kPaneFirst] = astro::PlanetPointData{};
    RingUnread[0][kPaneFirst] = true;
    f->Button7Click();
    const QImage& b = f->Backdrop();
    const int notice = 48;
    EXPECT_EQ(f->Image1->Picture().copy(0, notice, b.width(), b.height() - notice).convertToFormat(b.format()),
              b.copy(0, notice, b.width(), b.height() - notice));
    EXPECT_NE(f->Image1->Picture().copy(0, 0, b.width(), notice).convertToFormat(b.format()),
              b.copy(0, 0, b.width(), notice))
        << "the notice";
}

// Each label stands on its white cell beside its own line: no pixel of the
// cell (the white of the label drawn alone) is painted by the line, for the
// ASC/DSC curve and a circle, whose lines go on past the label's vertex.
TEST(Cartography, NoLabelIsCrossedByItsOwnLine) {
    platform::test::ensureApplication();
    constexpr double kLabelUnit = 16;
    const QColor grey(128, 128, 128);
    // A world map of 630 pixels a turn, longitude 0 at column 322; the
    // ASC/DSC curve and the sextile circle.
    const dialogs::MapCalibration world{322, 200, 1.75, 1.75};
    std::array<std::uint8_t, kMapLineKinds> chosen{};
    chosen[kMapLineAscDsc] = chosen[5] = 1;
    const auto shapes = MapLineShapes(world, -10, 10, chosen, kLabelUnit);
    ASSERT_EQ(shapes.size(), 2u);
    for (const MapLineShape& shape : shapes) {
        SCOPED_TRACE("kind " + std::to_string(shape.kind));
        ASSERT_GE(shape.labelAfter, 0);
        ASSERT_LT(static_cast<std::size_t>(shape.labelAfter) + 1, shape.vertices.size()) << "the line goes on";
        QImage alone(static_cast<int>(kMapWidth), static_cast<int>(kMapHeight), QImage::Format_RGB32);
        QImage drawn = alone;
        alone.fill(grey);
        drawn.fill(grey);
        const std::string label = "\uE000" + kMapLineLabels[static_cast<std::size_t>(shape.kind)];
        {
            CanvasTarget target(alone);
            MapTextWrite(target, label, kMapRed, shape.labelX, shape.labelY, 1, kLabelUnit);
        }
        {
            CanvasTarget target(drawn);
            MapLinesDraw(target, {shape}, "\uE000", kLabelUnit);
        }
        int cell = 0, crossed = 0;
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                if (alone.pixelColor(x, y) != Qt::white) continue;
                ++cell;
                if (drawn.pixelColor(x, y) != Qt::white) ++crossed;
            }
        }
        EXPECT_GT(cell, 100) << "the label has its white cell";
        EXPECT_EQ(crossed, 0) << "pixels of the label's cell painted by its line";
        drawn.save(QString::fromStdString((outputDir / ("map-label-kind" + std::to_string(shape.kind) + ".png")).string()));
    }
}

// 表示 again computes the lines into the lists of the last 表示: three
// points with all 13 kinds (ten circles of 721 vertices a point) ask for no
// block of a circle's vertices anew, and draw what they drew before; fewer
// chosen afterwards draw only those, as in a window just opened.
TEST_F(MapWindow, ShowAgainTakesTheLinesStorageOfTheLastShow) {
    for (std::size_t p = 0; p < kMapPoints; ++p) {
        ChartPoints[p][0][kPaneFirst].RA = 20.0 + 31.0 * static_cast<double>(p);
        ChartPoints[p][0][kPaneFirst].DC = -24.0 + 2.1 * static_cast<double>(p);
    }
    auto f = opened();
    AstroMapPoints[0] = AstroMapPoints[5] = AstroMapPoints[9] = 1;
    AstroMapLines.fill(1);
    largeNew = 721 * sizeof(MapVertex);
    largeBlocks = 0;
    countingNew = true;
    f->Button7Click();
    countingNew = false;
    EXPECT_GE(largeBlocks.load(), 30u) << "the first 表示 makes its lists";
    const QImage three = f->Image1->Picture().copy();
    largeBlocks = 0;
    countingNew = true;
    f->Button7Click();
    countingNew = false;
    EXPECT_EQ(largeBlocks.load(), 0u);
    EXPECT_EQ(f->Image1->Picture(), three);

    AstroMapPoints.fill(0);
    AstroMapLines.fill(0);
    AstroMapPoints[5] = 1;
    AstroMapLines[kMapLineMc] = 1;
    AstroMapLines[kMapLineAscDsc] = 1;
    f->Button7Click();
    auto fresh = opened();
    fresh->Button7Click();
    EXPECT_EQ(f->Image1->Picture(), fresh->Image1->Picture());
}
}  // namespace
}  // namespace chart3
