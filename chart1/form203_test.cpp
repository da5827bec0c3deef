// The single-wheel program's timing-table import: moments of CP932 lines
// in the basic settings' zone, previews undone on cancel, and the ways the
// command ends without importing.
#include "chart1/form203.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <filesystem>
#include <memory>

#include "chart1/calc.h"
#include "chart1/chartwrite.h"
#include "chart3/render/canvastarget.h"
#include "platform/canvas.h"
#include "chart1/form1.h"
#include "chart1/test_support.h"
#include "chart3/render/timinglines.h"
#include "platform/image.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/testsupport/test_printer.h"
#include "platform/windowkeys.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

namespace KEB32horon001 {
namespace {

using platform::test::clickButton;
using platform::test::DialogKind;
using platform::test::ModalDriver;
using platform::test::ScriptedDialogs;
using testing::ProgramFolder;
namespace fs = std::filesystem;

// The title line of a table written in a zone given as text.
std::string title(const std::string& zone) { return "[Aspect Time] by VolarinKEB" + zone + "    JST  2026/05/01"; }

// A timing table written as CP932 bytes with CR LF line ends.
void writeTable(const std::string& path, const std::vector<std::string>& utf8Lines) {
    std::string bytes;
    for (const std::string& line : utf8Lines) bytes += runtime::utf8ToSjis(line) + "\r\n";
    runtime::writeFileAtomic(path, bytes);
}

struct ImportCase {
    const char* name;
    const char* zone;  // of the table
    double basicZoneHours;
    const char* line;
    double date, time;
    const char* text;
};

class TimingLineMoments : public ::testing::TestWithParam<ImportCase> {};

TEST_P(TimingLineMoments, BecomeTheChartsMomentInTheBasicZoneAndItsTitle) {
    const ImportCase& c = GetParam();
    dialogs::NatalDataRecord chart;
    const double tableZone =
        chart3::TimingTableZone(runtime::utf8ToSjis(title(c.zone)), chart3::ZoneMinutes::Floor);
    TimingLineToChart(runtime::utf8ToSjis(c.line), tableZone, c.basicZoneHours / 24.0, chart);
    EXPECT_EQ(chart.Dymd, c.date);
    EXPECT_NEAR(chart.Dhms, c.time, 1e-6);
    EXPECT_EQ(chart.Dnam, c.text);
}

// Year 1-4, month 7-8, day 11-12, hour 15-16, minute 19-20; the text from
// byte 23, or from byte 27 after a second at 23-24 and 秒 at 25-26; all one
// byte later for a negative year.
INSTANTIATE_TEST_SUITE_P(
    Table, TimingLineMoments,
    ::testing::Values(
        ImportCase{"Zone9InZone9", "9", 9, "2026年05月01日12時35分  月 000 太陽", 20260501, 123500, "月 000 太陽"},
        ImportCase{"Zone9InZone8", "9", 8, "2026年05月01日12時35分  月 000 太陽", 20260501, 113500, "月 000 太陽"},
        // -210 minutes: 12:35 there is 16:05 universal time, 01:05 the next day at +9.
        ImportCase{"ZoneMinus3Point5", "-3.5", 9, "2026年05月01日12時35分  月 000 太陽", 20260502, 10500,
                   "月 000 太陽"},
        ImportCase{"Seconds", "9", 9, "2026年05月01日12時35分20秒  月 090 火星", 20260501, 123520, "月 090 火星"},
        ImportCase{"NegativeYear", "9", 9, "-0050年03月15日12時35分  月 120 金星", -500315, 123500, "月 120 金星"},
        ImportCase{"NegativeYearWithSeconds", "9", 9, "-0050年03月15日12時35分07秒  月 180 木星", -500315, 123507,
                   "月 180 木星"}),
    [](const ::testing::TestParamInfo<ImportCase>& p) { return std::string(p.param.name); });

struct Import : ProgramFolder {
    void SetUp() override {
        ProgramFolder::SetUp();
        form = std::make_unique<TForm1>();
        form->FormCreate();
        HoroData.Dnam = "前の題";
        keptDate = HoroData.Dymd;
        keptTime = HoroData.Dhms;
        table = dir / "sys/timeasp.asp";
        writeTable(table, {title("9"), "     山田 1970年01月01日12時00分 ", "2024年05月10日12時35分  月 000 太陽",
                           "2024年05月12日08時05分20秒  月 090 火星"});
    }
    void TearDown() override {
        form.reset();
        ProgramFolder::TearDown();
    }
    void expectUnchanged() {
        EXPECT_EQ(HoroData.Dymd, keptDate);
        EXPECT_EQ(HoroData.Dhms, keptTime);
        EXPECT_EQ(HoroData.Dnam, "前の題");
        EXPECT_EQ(fs::current_path(), dir.path());
    }
    static void select(platform::Form& f, int line) {
        platform::test::find<platform::ListBox>(&f, "ListBox1")->SetItemIndex(line);
    }
    // 時期表読込 with the table chosen in the file dialog and `line` chosen
    // with 決定 in the picker.
    void importLine(int line) {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::OpenFile).chooseFile(table);
        ModalDriver windows;
        windows.expect("Form203", [line](platform::Form& f) {
            select(f, line);
            clickButton(&f, "Button3");
        });
        form->N22Click();
    }

    std::unique_ptr<TForm1> form;
    std::string table;
    double keptDate = 0, keptTime = 0;
};

TEST_F(Import, TheChosenLineSetsTheChartAndTheFileDialogStartsInTheOutputFolder) {
    ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::OpenFile).chooseFile(table);
    ModalDriver windows;
    windows.expect("Form203", [](platform::Form& f) {
        EXPECT_EQ(platform::test::find<platform::ListBox>(&f, "ListBox1")->Count(), 4);
        EXPECT_EQ(platform::test::find<platform::Button>(&f, "Button1")->text().toStdString(), "中　　止");
        EXPECT_EQ(platform::test::find<platform::Button>(&f, "Button3")->text().toStdString(), "決　定");
        select(f, 3);
        clickButton(&f, "Button3");
    });
    form->N22Click();
    EXPECT_EQ(dialogs.records().at(0).file.initialDir, base.OUTPUTDAT);
    EXPECT_EQ(dialogs.records().at(0).file.filter, "時期表 Data (*.asp)|*.asp");
    EXPECT_EQ(HoroData.Dymd, 20240512);
    EXPECT_EQ(HoroData.Dhms, 80520);
    EXPECT_EQ(HoroData.Dnam, "月 090 火星");
    EXPECT_EQ(fs::current_path(), dir.path());
}

TEST_F(Import, TheImportedChartPrintsWithItsTitle) {
    const platform::test::LowResolutionPrinter lowResolution;
    importLine(2);
    ASSERT_EQ(HoroData.Dnam, "月 000 太陽");
    form->grab().save(QString::fromStdString(testing::picturePath("chart1-imported.png")));
    // The page the printer gets, written as a PDF to look at.
    const std::string pdf = testing::picturePath("chart1-imported-page.pdf");
    platform::Printer printer;
    printer.SetPdfOutput(pdf);
    printer.BeginDoc();
    Printing = true;
    chart3::RecordingTarget page;
    {
        chart3::CanvasTarget canvas(printer.canvas());
        chart3::RecordingTarget recorder(&canvas);
        ChartWrite(recorder, printer.PageWidth(), printer.PageHeight());
        page = recorder;
    }
    printer.EndDoc();
    Printing = false;
    bool titled = false;
    for (const chart3::DrawCall& c : page.Of(chart3::DrawCall::Text))
        if (c.text.find("月 000 太陽") != std::string::npos) titled = true;
    EXPECT_TRUE(titled) << "the event text is the printed chart's title";
    EXPECT_GT(fs::file_size(pdf), 1000u);
}

TEST_F(Import, APreviewShowsOnTheMainWindowAndCancelPutsTheChartBack) {
    ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::OpenFile).chooseFile(table);
    ModalDriver windows;
    QImage before = form->Image1->Picture().copy();
    windows.expect("Form203", [&](platform::Form& f) {
        select(f, 2);
        clickButton(&f, "Button2");
        EXPECT_EQ(HoroData.Dymd, 20240510);
        EXPECT_EQ(HoroData.Dhms, 123500);
        EXPECT_EQ(HoroData.Dnam, "月 000 太陽");
        EXPECT_NE(form->Image1->Picture(), before) << "the preview is drawn while the picker stays open";
        EXPECT_TRUE(f.InModalRun());
        clickButton(&f, "Button1");
    });
    form->N22Click();
    expectUnchanged();
}

TEST_F(Import, NothingIsImportedByEscapeTheTitleLineOrACancelledFileDialog) {
    {
        // An import first, so that a later Escape finds a picked line before it.
        importLine(2);
        ASSERT_EQ(HoroData.Dymd, 20240510);
        HoroData.Dymd = keptDate;
        HoroData.Dhms = keptTime;
        HoroData.Dnam = "前の題";
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::OpenFile).chooseFile(table);
        ModalDriver windows;
        windows.expect("Form203", [](platform::Form& f) {
            select(f, 3);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(platform::test::findWidget(&f, "ListBox1"), &release);
        });
        form->N22Click();
        expectUnchanged();
    }
    {
        importLine(0);  // the title line
        expectUnchanged();
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::OpenFile).cancel();
        form->N22Click();
        expectUnchanged();
    }
}

// A line of another era, previewed and then chosen: one message each time,
// and the chart keeps its date, title and points.
TEST_F(Import, ALineOutsideTheEphemerisLeavesTheChartAsItWasInPreviewAndImport) {
    writeTable(table, {title("9"), "     山田 1970年01月01日12時00分 ", "-0001年11月30日09時00分  月 000 太陽"});
    ASSERT_TRUE(HoroCalc());  // the chart shown, with its title
    const astro::EphmerisTime before = HoroTime;
    const double moon = HoroPoints[1].LP;
    ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::OpenFile).chooseFile(table);
    dialogs.expect(DialogKind::Plain, kEphemerisMessage);
    dialogs.expect(DialogKind::Plain, kEphemerisMessage);
    ModalDriver windows;
    windows.expect("Form203", [&](platform::Form& f) {
        select(f, 2);
        clickButton(&f, "Button2");
        expectUnchanged();
        EXPECT_EQ(HoroTime, before);
        clickButton(&f, "Button3");
    });
    form->N22Click();
    expectUnchanged();
    EXPECT_EQ(HoroTime, before);
    EXPECT_EQ(HoroPoints[1].LP, moon);
}

TEST_F(Import, AFileGoneBeforeItsLineIsReadIsReportedAndThePreviewUndone) {
    ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::OpenFile).chooseFile(table);
    dialogs.expect(DialogKind::Error);
    ModalDriver windows;
    windows.expect("Form203", [&](platform::Form& f) {
        select(f, 2);
        clickButton(&f, "Button2");
        fs::remove(table);
        clickButton(&f, "Button3");
    });
    form->N22Click();
    EXPECT_NE(dialogs.records().at(1).text.find(table), std::string::npos) << dialogs.records().at(1).text;
    expectUnchanged();
}

TEST_F(Import, AnUnreadableFileIsReportedWithItsPathAndNoPickerOpens) {
    ScriptedDialogs dialogs;
    const std::string folder = dir / "sys/folder.asp";
    fs::create_directories(folder);
    dialogs.expect(DialogKind::OpenFile).chooseFile(folder);
    dialogs.expect(DialogKind::Error);
    form->N22Click();
    EXPECT_NE(dialogs.records().at(1).text.find(folder), std::string::npos) << dialogs.records().at(1).text;
    expectUnchanged();
}

TEST_F(Import, ALineOfBytesThatAreNoCp932IsListedWithReplacementCharacters) {
    std::string bytes = runtime::utf8ToSjis(title("9")) + "\r\n";
    // 0xA0, 0xFD and 0xFF are no CP932 character.
    bytes += runtime::utf8ToSjis("2024年05月10日12時35分  ") + std::string(3000, 'x') + "\xA0\xFD\xFF" + "\r\n";
    runtime::writeFileAtomic(table, bytes);
    ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::OpenFile).chooseFile(table);
    ModalDriver windows;
    windows.expect("Form203", [](platform::Form& f) {
        const std::string line = platform::test::find<platform::ListBox>(&f, "ListBox1")->Item(1);
        EXPECT_EQ(line, "2024年05月10日12時35分  " + std::string(3000, 'x') + "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
        select(f, 1);
        clickButton(&f, "Button3");
    });
    form->N22Click();
    EXPECT_EQ(HoroData.Dymd, 20240510);
    EXPECT_EQ(HoroData.Dnam.substr(0, 3), "xxx");
}

TEST_F(Import, EnlargeAndReduceStepTheListFontAndTheWindowAndCentreIt) {
    TForm203 picker({});
    picker.show();
    const QSize frame = picker.frameGeometry().size() - picker.size();
    picker.resize(QSize(600, 200) - frame);
    const QRect screen = picker.screen()->geometry();
    const struct {
        const char* step;
        int points;  // after the step
        int outerWidth, outerHeight;
    } steps[] = {
        // 12 pixels are 9 points; the new size s scales by (s + 1) / s or (s - 1) / s.
        {"Button4", 10, 660, 220},     // 11 / 10
        {"Button4", 11, 720, 240},     // 12 / 11
        {"Button5", 10, 648, 216},     // 9 / 10
        {"Button5", 9, 576, 192},      // 8 / 9
        {"PageDown", 8, 504, 168},     // 7 / 8
        {"PageUp", 9, 560, 186},       // 10 / 9: 560, 186.7
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        const std::string step = s.step;
        if (step == "PageDown" || step == "PageUp") {
            QKeyEvent release(QEvent::KeyRelease, step == "PageUp" ? Qt::Key_PageUp : Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(picker.Button2, &release);
        } else {
            clickButton(&picker, s.step);
        }
        EXPECT_EQ(platform::listFontPoints(*picker.ListBox1), s.points);
        EXPECT_EQ(picker.frameGeometry().size(), QSize(s.outerWidth, s.outerHeight));
        EXPECT_EQ(picker.frameGeometry().left(), screen.left() + (screen.width() - s.outerWidth) / 2);
        EXPECT_EQ(picker.frameGeometry().top(), screen.top() + (screen.height() - s.outerHeight) / 2);
    }
}

}  // namespace
}  // namespace KEB32horon001
