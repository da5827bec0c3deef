// Numbers typed into the analysis windows: every box that takes a number,
// given entries it cannot use, shows a message naming the box through the
// dialog service and keeps what it had; the Ebertin dial's orb boxes keep
// their rule (text that is no number is 0) and show the 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <string>

#include "chart3/render/chartstate.h"
#include "chart3/render/testsupport/handset_chart.h"
#include "chart3/settings/testsupport/standin_mainwindow.h"
#include "form502.h"
#include "form503.h"
#include "form505.h"
#include "harmonicwindows.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "shared/astro/timescales.h"

using platform::test::DialogKind;
using platform::test::ScriptedDialogs;

namespace chart3 {
namespace {

class TypedFields : public test::HandSetChartTest {
protected:
    void SetUp() override {
        HandSetChartTest::SetUp();
        CurrentTab = 0;
        ChartTab[0].Vgamen = 2;
        ChartTab[0].HMN = 4.0;
        MotionStart = astro::DYDTtoEphmerisTime(19850712, 143000, 0.0, 0);
        HalfSumHarmonic = 4.0;
        EphemerisIntervalDays = 2.0;
        EphemerisIntervalTime = 120000.0;
        EphemerisPointChoice = {-1, -1, -1, -1, -1, -1};
    }
    void TearDown() override {
        HalfSumHarmonic = kHalfSumDefaultHarmonic;
        EphemerisIntervalDays = 1.0;
        EphemerisIntervalTime = 0.0;
        DialOrb = 1.0;
        DialTightOrb = 0.5;
        HandSetChartTest::TearDown();
    }
};

// A box: how a text is entered into it (the dialogs answer the input
// boxes), and the value it keeps.
struct Box {
    const char* field;     // the name the message gives it
    const char* negative;  // a negative entry where none means anything, else nullptr
    std::function<void(ScriptedDialogs&, const std::string&)> enter;
    std::function<double()> kept;
};

TEST_F(TypedFields, EntriesABoxCannotUseAreRefusedWithAMessageAndChangeNothing) {
    TForm503 motion;
    TForm505 midpoints;
    TForm502 ephemeris;
    ephemeris.Edit1->setText("19850712");
    ephemeris.Edit2->setText("143000");
    ephemeris.Edit3->setText("2");
    ephemeris.Edit4->setText("120000");
    ephemeris.TENMONREKIview();
    const astro::EphmerisTime start = ephemeris.Start();
    ASSERT_EQ(ephemeris.Step(), 2 * 86400 + 12 * 3600);

    // The input box answered with the text, then the message.
    const auto typedInto = [](ScriptedDialogs& dialogs, const std::string& text) {
        dialogs.expect(DialogKind::Input).typeText(text);
        dialogs.expect(DialogKind::Plain);
    };
    const auto ephemerisBox = [&](QLineEdit* edit) {
        return [&ephemeris, edit](ScriptedDialogs& dialogs, const std::string& text) {
            dialogs.expect(DialogKind::Plain);
            edit->setText(QString::fromStdString(text));
            ephemeris.TENMONREKIview();
        };
    };
    const Box boxes[] = {
        {"年月日入力", nullptr, [&](ScriptedDialogs& d, const std::string& t) { typedInto(d, t), motion.N1Click(); },
         [] { return static_cast<double>(MotionStart); }},
        {"時分秒入力", "-143000",
         [&](ScriptedDialogs& d, const std::string& t) { typedInto(d, t), motion.N2Click(); },
         [] { return static_cast<double>(MotionStart); }},
        {"ハーモ数", "-8", [&](ScriptedDialogs& d, const std::string& t) { typedInto(d, t), midpoints.N6Click(); },
         [] { return HalfSumHarmonic; }},
        {"開始日", nullptr, ephemerisBox(ephemeris.Edit1), [&] { return static_cast<double>(ephemeris.Start()); }},
        {"開始時刻", "-143000", ephemerisBox(ephemeris.Edit2),
         [&] { return static_cast<double>(ephemeris.Start()); }},
        {"間隔の日数", nullptr, ephemerisBox(ephemeris.Edit3), [&] { return static_cast<double>(ephemeris.Step()); }},
        {"間隔の時分秒", "-120000", ephemerisBox(ephemeris.Edit4),
         [&] { return static_cast<double>(ephemeris.Step()); }},
    };
    for (const Box& box : boxes) {
        std::vector<std::string> entries = {"abc", "", "1e30"};
        if (box.negative) entries.push_back(box.negative);
        for (const std::string& entry : entries) {
            SCOPED_TRACE(std::string(box.field) + " \"" + entry + "\"");
            const double before = box.kept();
            ScriptedDialogs dialogs;
            box.enter(dialogs, entry);
            EXPECT_EQ(dialogs.pending(), 0u);
            ASSERT_FALSE(dialogs.records().empty());
            const std::string& message = dialogs.records().back().text;
            EXPECT_EQ(dialogs.records().back().kind, DialogKind::Plain);
            EXPECT_EQ(message.find(std::string("「") + box.field + "」"), 0u) << message;
            EXPECT_EQ(box.kept(), before);
        }
    }
    // The ephemeris table's boxes show the values in use again.
    EXPECT_EQ(ephemeris.Edit1->text().toStdString(), "19850712");
    EXPECT_EQ(ephemeris.Edit2->text().toStdString(), "143000");
    EXPECT_EQ(ephemeris.Edit3->text().toStdString(), "2");
    EXPECT_EQ(ephemeris.Edit4->text().toStdString(), "120000");
    EXPECT_EQ(ephemeris.Start(), start);
    EXPECT_EQ(EphemerisIntervalDays, 2.0);
}

TEST_F(TypedFields, AnIntervalOfNothingIsRefusedToo) {
    TForm502 ephemeris;
    ephemeris.Edit1->setText("19850712");
    ephemeris.Edit2->setText("143000");
    ephemeris.Edit3->setText("0");
    ephemeris.Edit4->setText("000000");
    ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Plain);
    ephemeris.TENMONREKIview();
    EXPECT_EQ(dialogs.records().back().text.find("「間隔」が 0 です"), 0u);
    EXPECT_EQ(ephemeris.Step(), 2 * 86400 + 12 * 3600);
    EXPECT_EQ(ephemeris.Edit3->text().toStdString(), "2");
}

TEST_F(TypedFields, UsableEntriesAreTaken) {
    TForm502 ephemeris;
    ephemeris.Edit1->setText("２０２４０３２０");  // full-width digits of an input method
    ephemeris.Edit2->setText("143000");
    ephemeris.Edit3->setText("-0.5");           // half a day back
    ephemeris.Edit4->setText("000000");
    ephemeris.TENMONREKIview();
    EXPECT_EQ(ephemeris.Start(), astro::DYDTtoEphmerisTime(20240320, 143000, 0.0, 0));
    EXPECT_EQ(ephemeris.Step(), -43200);
    ScriptedDialogs dialogs;
    TForm505 midpoints;
    dialogs.expect(DialogKind::Input).typeText(" 12 ");
    midpoints.N6Click();
    EXPECT_EQ(HalfSumHarmonic, 12.0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(TypedFields, AnOrbThatIsNoNumberIsZeroAndTheBoxShowsIt) {
    TForm404 dial;
    dial.Form404SetCaption();
    EXPECT_EQ(dial.Edit1->text().toStdString(), "1");
    dial.Edit1->setText("abc");
    dial.Edit2->setText("0.25");
    dial.Button1Click();
    EXPECT_EQ(DialOrb, 0.0);
    EXPECT_EQ(DialTightOrb, 0.25);
    EXPECT_EQ(dial.Edit1->text().toStdString(), "0");
    // Leaving the box shows the value it stands for at once.
    dial.Edit2->setText("x");
    emit dial.Edit2->editingFinished();
    EXPECT_EQ(dial.Edit2->text().toStdString(), "0");
}

}  // namespace
}  // namespace chart3
