// A timing-table line double-clicked opens the main chart program at the
// listed event: the search of the timing-table program over two days of
// transit Ascendant conjunctions with the natal Sun, seen from Tokyo, and the
// main chart program started with the arguments the double click hands over.
// The opened chart's transit Ascendant stands on the natal Sun within the
// minute the line gives.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "chart3/render/chartstate.h"
#include "chart3/window/form001.h"
#include "platform/listbox.h"
#include "platform/testsupport/recording_programs.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "shared/astro/helpers.h"
#include "timeasp/form1_test_support.h"
#include "timeasp/form3.h"

namespace {

namespace fs = std::filesystem;
using platform::test::clickButton;

class TimingTableToChart : public timeasp::testing::ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        chart3::resetChartState();
        const fs::path built = KEB32_BUILD_SYSDIR;
        for (const char* f : {"langu/KEB32horoZK.jpn", "KEB32horoZK00.ikt", "KEB32horoZKc.ikt", "KEB32horoZKshortcut.ikt"})
            fs::copy_file(built / f, dir / (std::string("sys/") + f));
        // The program file the double click looks for; the start itself is
        // recorded and the program run below in this process.
        runtime::writeTextLines(dir / "KEB32horoZK", {"#!/bin/sh"});
        // The transit place the timing-table program keeps: Tokyo.
        runtime::writeTextLines(dir / "NatPTemp.tmp", {"139.770", "35.700", "東京", ""});
    }
    void TearDown() override {
        chart3::resetChartState();
        ProgramFolder::TearDown();
    }
};

TEST_F(TimingTableToChart, ADoubleClickedLineOpensTheChartOfItsEventAtTheSearchsPlace) {
    timeasp::TForm1 f;
    f.show();
    ASSERT_EQ(f.S.TransitPlace.Dlon, 139.77);
    for (auto& row : f.S.PointSelect) row.fill(timeasp::notSelected);
    for (auto& row : f.S.AspectSelect) row.fill(timeasp::notSelected);
    f.S.PointSelect[timeasp::rowN][0] = timeasp::selected;    // natal Sun
    f.S.PointSelect[timeasp::rowT][10] = timeasp::selected;   // transit Ascendant
    f.S.AspectSelect[1][0] = timeasp::selected;               // natal-transit conjunction
    f.S.PrecisionMode = timeasp::precisionMinutes;            // lines to the minute
    f.Edit1->setText("20240101");
    f.Edit2->setText("20240103");
    clickButton(&f, "Button1");
    ASSERT_TRUE(f.Form3);
    timeasp::TForm3& w = *f.Form3;
    ASSERT_GE(w.ListBox1->Count(), 3);

    // The double click hands over the moment, the name words and the place.
    platform::test::RecordingPrograms programs;
    const int index = 2;
    w.ListBox1->SetItemIndex(index);
    QTest::mouseDClick(w.ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier, w.ListBox1->ItemRect(index).center());
    ASSERT_EQ(programs.starts().size(), 1u);
    const std::vector<std::string> args = programs.starts()[0].arguments;
    SCOPED_TRACE(w.ListBox1->Item(index));

    // The main chart program started with them, in this process.
    platform::test::ModalDriver windows;
    double ascendant = -1, sun = -1, transitLongitude = 0;
    windows.expect("Form001", [&](platform::Form& form) {
        const chart3::ChartVal& tab = chart3::ChartTab[chart3::CurrentTab];
        transitLongitude = tab.TData.Dlon;
        ascendant = chart3::ChartPoints[10][2][1].LP;
        sun = chart3::ChartPoints[0][0][1].LP;
        form.Close();
    });
    EXPECT_EQ(chart3::RunMainChartProgram(args), 0);
    EXPECT_EQ(transitLongitude, 139.77);
    // The Ascendant moves a quarter of a degree a minute and more.
    EXPECT_NEAR(astro::DC180(ascendant - sun), 0.0, 0.5) << "Ascendant " << ascendant << " Sun " << sun;
    clickButton(&w, "Button1");
}

}  // namespace
