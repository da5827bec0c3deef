#include <gtest/gtest.h>

#include <QImage>
#include <QMenuBar>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "chart1/calc.h"
#include "chart1/chartwrite.h"
#include "chart1/form1.h"
#include "chart1/test_support.h"
#include "chart3/render/canvastarget.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/testsupport/fake_eudc.h"
#include "platform/testsupport/test_printer.h"
#include "runtime/textfile.h"
#include "shared/astro/timescales.h"

namespace KEB32horon001 {
namespace {

using platform::test::DialogKind;
using testing::ProgramFolder;
namespace fs = std::filesystem;

struct MainWindow : ProgramFolder {
    std::unique_ptr<TForm1> start() {
        auto form = std::make_unique<TForm1>();
        form->FormCreate();
        return form;
    }
};

TEST_F(MainWindow, FirstStartDrawsThePresentMomentAtLongitudeZeroWithTheFactorySettings) {
    auto form = start();
    EXPECT_EQ(HoroData.Dymd, 20240506);
    EXPECT_EQ(HoroData.Dhms, 70809);
    EXPECT_EQ(HoroData.Dlon, 0.0);
    EXPECT_EQ(HoroData.Dlat, 0.0);
    EXPECT_EQ(Settei.CWX, 800);
    EXPECT_EQ(Settei.NOD, 1);
    EXPECT_EQ(BaseSettei.BUNTEN, 2);
    EXPECT_EQ(HouseSystemNames[4], "Koch");
    EXPECT_EQ(NodeKindNames[2], "平均位置");
    EXPECT_EQ(SetteiPalette[14], 0x0070F0);
    // The fixed-equinox epoch: the first day of the month at 0 h.
    EXPECT_EQ(Settei.SYU, astro::DYDTtoEphmerisTime(20240501, 0, BaseSettei.ddu, 0));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 500);
    EXPECT_EQ(form->Image1->Picture().size(), form->Image1->size());
    EXPECT_GT(DrawUnit, 5.0);
    EXPECT_TRUE(form->N2->isEnabled());
    EXPECT_TRUE(form->Print2->isEnabled());
    EXPECT_TRUE(form->close1->isEnabled());
    EXPECT_TRUE(form->kihonsettei->isEnabled());
    form->show();
    form->grab().save(QString::fromStdString(testing::picturePath("chart1-window.png")));
}

TEST_F(MainWindow, ClosingStoresTheSizeTheSettingsAndThePlace) {
    runtime::writeTextLines(placeFile(), {" 1.3976710000000000E+0002", " 3.5681200000000000E+0001", "東京", "駅"});
    auto form = start();
    EXPECT_EQ(HoroData.Dnat, "東京");
    form->show();
    form->close1Click();
    const std::vector<std::string> lines = runtime::readTextLines(settingsFile());
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[44], "WSF:= 0");
    EXPECT_EQ(runtime::readTextLines(placeFile())[2], "東京");
    EXPECT_FALSE(fs::exists(settingsFile() + ".bak"));
}

TEST_F(MainWindow, ADamagedSettingsFileIsReportedAndKeptAsBackup) {
    runtime::writeTextLines(settingsFile(), {"THO:= 4", "PLT:= 0 0 0", "AST:= 0"});
    runtime::writeTextLines(placeFile(), {"東京"});
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain, placeFile() + " の 1 行目が読めませんでした。このファイルは初期値で始め、閉じるときに .bak として残します。");
    dialogs.expect(DialogKind::Plain, settingsFile() + " の 3 行目が読めませんでした。このファイルは初期値で始め、閉じるときに .bak として残します。");
    auto form = start();
    EXPECT_EQ(Settei.THO, 0);
    form->close1Click();
    EXPECT_EQ(runtime::readTextLines(settingsFile() + ".bak")[0], "THO:= 4");
    EXPECT_EQ(runtime::readTextLines(placeFile() + ".bak")[0], "東京");
    EXPECT_EQ(runtime::readTextLines(settingsFile()).size(), 45u);
}

TEST_F(MainWindow, AMissingCaptionFileIsNamedOnceAndTheNamesStayEmpty) {
    fs::remove(dir / "sys/langu/KEB32common.jpn");
    platform::test::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain);
    auto form = start();
    EXPECT_NE(dialogs.records().at(0).text.find("KEB32common.jpn"), std::string::npos);
    EXPECT_EQ(HouseSystemNames[0], "");
}

TEST_F(MainWindow, TheStoredWindowSizeAndTheMaximisedFlagAreTaken) {
    std::vector<std::string> lines = {"CWX:= 640", "CWY:= 420"};
    runtime::writeTextLines(settingsFile(), lines);
    {
        auto form = start();
        EXPECT_EQ(form->width(), 640);
        EXPECT_EQ(form->height(), 420);
    }
    lines.push_back("WSF:= 1");
    runtime::writeTextLines(settingsFile(), lines);
    auto form = start();
    EXPECT_TRUE(form->isMaximized());
}

TEST_F(MainWindow, AfterTheBasicSettingsThePositionModeIsThatOfTheBasicFile) {
    runtime::writeTextLines(settingsFile(), {"TBU:= 0"});
    base.BUNTEN = 3;
    base.EQUINOXST = "3";
    astro::testing::writeProgramFolderSettings(base, dir.path());
    for (const char* f : {"langu/KEB32timezone.jpn", "language.dat"})
        fs::copy_file(std::string(KEB32_BUILD_SYSDIR) + f, dir / (std::string("sys/") + f));
    auto form = start();
    EXPECT_EQ(BaseSettei.BUNTEN, 0);
    runtime::testing::TempDir fonts;
    runtime::writeTextLines(fonts / "tavoeudc.tte", {"font"});
    platform::test::FakeEudc eudc(fonts.path().string());
    platform::test::ScriptedDialogs dialogs;
    platform::test::ModalDriver windows;
    fs::create_directories(dir / "nat");
    windows.expect("Form92", [&](platform::Form& f) {
        fs::current_path(dir / "nat");  // as a dialog may leave it
        platform::test::closeBox(f);
    });
    form->kihonsetteiClick();
    EXPECT_EQ(fs::current_path(), dir.path());
    EXPECT_EQ(BaseSettei.BUNTEN, 3);
    form->close1Click();
    EXPECT_EQ(runtime::readTextLines(settingsFile())[9], "TBU:= 3");
}

TEST_F(MainWindow, APrintedPageHasItsMarginAndThePaperLayout) {
    const platform::test::LowResolutionPrinter lowResolution;
    auto form = start();
    const std::string pdf = dir / "page.pdf";
    platform::Printer printer;
    printer.SetPdfOutput(pdf);
    printer.BeginDoc();
    Printing = true;
    {
        chart3::CanvasTarget target(printer.canvas());
        ChartWrite(target, printer.PageWidth(), printer.PageHeight());
    }
    printer.EndDoc();
    EXPECT_GT(fs::file_size(pdf), 1000u);
    fs::copy_file(pdf, testing::picturePath("chart1-page.pdf"), fs::copy_options::overwrite_existing);
    const HoroLayout l = horoLayout(printer.PageWidth(), printer.PageHeight(), 13, 0, true);
    EXPECT_EQ(PrintMargin, l.margin);

    // The same page as a picture.
    QImage page(printer.PageWidth() / 2, printer.PageHeight() / 2, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        chart3::CanvasTarget target(page);
        ChartWrite(target, page.width(), page.height());
    }
    Printing = false;
    page.save(QString::fromStdString(testing::picturePath("chart1-page.png")));
    EXPECT_EQ(page.pixelColor(page.width() - 2, page.height() - 2), QColor(Qt::white));
}

}  // namespace
}  // namespace KEB32horon001
