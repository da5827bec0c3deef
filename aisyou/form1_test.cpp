// The compatibility window over a temporary program folder with the test
// ephemeris: start-up, persons chosen through the selection dialog, the
// setting slots of the settings page, and pictures of every page.
#include "form1.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/listbox.h"
#include "platform/stringgrid.h"
#include "platform/testsupport/fake_eudc.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_clock.h"
#include "platform/testsupport/test_printer.h"
#include "runtime/sjis.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "shared/astro/testsupport/program_folder_settings.h"
#include "shared/dialogs/dialogs_test_support.h"
#include "shared/dialogs/natalselect.h"
#include "versionlib.h"

namespace KEB32aisyou1 {
namespace {

namespace fs = std::filesystem;
using namespace platform::test;
namespace C1 = dialogs::KEB32tavocommC1;

const fs::path outputDir = KEB32_TEST_OUTPUT_DIR;

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string bytesOf(const fs::path& path) { return runtime::readFileBytes(path.string()); }

double turnOf(double degrees) { return std::remainder(degrees, 360.0); }

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string sjisLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return runtime::utf8ToSjis(text);
}

// Record lines (universal time).
const std::string lineA = "19800615 033000  139.692  035.690 \"東京\",\"山田花子\",\"\",1";
const std::string lineB = "19751102 214500  141.354  043.062 \"札幌\",\"佐藤一郎\",\"\",0";
const std::string lineC = "19991231 143000  135.500  034.700 \"大阪\",\"C\",\"x\",0";

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApplication();
        platform::registerGlyphFont(KEB32_GLYPH_FONT);
        fs::create_directories(dir.path() / "sys/langu");
        fs::create_directories(dir.path() / "nat");
        for (const char* f :
             {"langu/KEB32common.jpn", "langu/KEB32aisyou.jpn", "langu/KEB32timezone.jpn", "language.dat"})
            fs::copy_file(fs::path(KEB32_BUILD_SYSDIR) / f, dir.path() / "sys" / f);
        astro::UtavoBaseSettei s = astro::testing::programFolderSettings(dir.path(), KEB32_TEST_EPHEMERIS);
        s.NATALDATA = dir / "nat/";
        s.EQUINOXST = "1";
        astro::testing::writeProgramFolderSettings(s, dir.path());
        platform::setProgramFolder(dir.path().string());
        fs::current_path(dir.path());
    }
    void TearDown() override {
        fs::current_path(start);
        platform::setProgramFolder("");
    }
    fs::path path(const std::string& name) const { return dir.path() / name; }
    void writePersons() {
        writeBytes(path(personFileA), sjisLines({lineA}));
        writeBytes(path(personFileB), sjisLines({lineB}));
    }
    void writeSlot(int slot, const CompatSettings& s) { CompatSettingsWrite(slotFileName(dir / "sys/", slot), s); }
    static void savePicture(const QImage& image, const std::string& name) {
        ASSERT_TRUE(image.save(QString::fromStdString((outputDir / (name + ".png")).string())));
    }

    const fs::path start = fs::current_path();
    runtime::testing::TempDir dir;
    FixedClock clock{{2024, 3, 20, 15, 30, 0, 0}};
};

TEST_F(Window, FirstStartWithTheShippedSlotZeroOpensWithoutAMessageInTheDarkScheme) {
    fs::copy_file(fs::path(KEB32_BUILD_SYSDIR) / "aisyou00.ikt", dir.path() / "sys/aisyou00.ikt");
    ScriptedDialogs dlg;
    TForm1 form;
    EXPECT_TRUE(dlg.records().empty());
    EXPECT_EQ(form.settings, darkScheme());
}

TEST_F(Window, FirstStartWithoutPersonFilesDrawsEveryPageAtTheClocksMoment) {
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain);  // slot 0 was never stored
    TForm1 form;
    EXPECT_EQ(dlg.records()[0].text, form.captions[396]);
    EXPECT_EQ(form.charts.A.Dymd, 20240320);
    EXPECT_EQ(form.charts.A.Dhms, 153000);
    EXPECT_EQ(form.charts.A.Dlon, 0);
    EXPECT_EQ(form.charts.B.Dlat, 0);
    EXPECT_EQ(form.charts.B.Dnam, "");
    EXPECT_EQ(form.settings, darkScheme());
    int cells = 0;
    for (int c : form.aspectValues.grids.firstCount) cells += c;
    EXPECT_EQ(cells, 144);
    // Two charts of one moment and place: every point conjoins itself.
    for (int j = 0; j < gridPoints; ++j) EXPECT_EQ(form.aspectValues.grids.first[j][j].index, 0);
    EXPECT_EQ(form.Caption(), "相性");
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    EXPECT_EQ(form.ListBox1->ItemIndex(), 0);
    EXPECT_EQ(form.ListBox1->Item(9), "設定9");
}

TEST_F(Window, BasicSettingsBringBackSlotZeroAndTheProgramFolder) {
    writePersons();
    CompatSettings stored = darkScheme();
    stored.OOA = 7;
    writeSlot(0, stored);
    TForm1 form;
    typeInto(&form, "Edit9", "10");
    EXPECT_EQ(form.settings.OOA, 10);
    runtime::testing::TempDir fonts;
    writeBytes(fonts.path() / "tavoeudc.tte", "font");
    FakeEudc eudc(fonts.path().string());
    ScriptedDialogs dlg;
    ModalDriver windows;
    windows.expect("Form92", [&](platform::Form& f) {
        fs::current_path(dir.path() / "nat");  // as a dialog may leave it
        closeBox(f);
    });
    clickButton(&form, "Button21");
    EXPECT_EQ(form.settings.OOA, 7);
    EXPECT_EQ(fs::current_path(), dir.path());
    EXPECT_EQ(platform::ss(form.Edit9->text()), "7");
}

TEST_F(Window, ADamagedHandOverRecordIsNamedOnceForBothPersonsAndNotAgainAfterTheBasicSettings) {
    fs::copy_file(fs::path(KEB32_BUILD_SYSDIR) / "aisyou00.ikt", dir.path() / "sys/aisyou00.ikt");
    // No person files: both persons come from the hand-over file, whose first
    // record has no place.
    writeBytes(path("NatDTemp.tmp"),
               sjisLines({"19800615 033000  500.000  035.690 \"東京\",\"山田花子\",\"\",1", lineB}));
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain,
               path("NatDTemp.tmp").string() +
                   " の次の記録は場所が壊れているため読み込みません。\n1 行目「山田花子」：経度「500.000」"
                   "は -180 から 180 までの数ではありません。")
        .answer(platform::mrOk);
    TForm1 form;
    EXPECT_EQ(form.charts.A.Dnam, "佐藤一郎");
    EXPECT_EQ(form.charts.B.Dnam, "佐藤一郎");
    runtime::testing::TempDir fonts;
    writeBytes(fonts.path() / "tavoeudc.tte", "font");
    FakeEudc eudc(fonts.path().string());
    ModalDriver windows;
    windows.expect("Form92", [](platform::Form& f) { closeBox(f); });
    clickButton(&form, "Button21");
    EXPECT_EQ(dlg.records().size(), 1u);
}

TEST_F(Window, ChoosingPersonAKeepsAThreeRecordHandOverFileWhole) {
    writePersons();
    writeSlot(0, darkScheme());
    const std::string handOver = sjisLines({lineC, lineA, lineB});
    writeBytes(path(handOverFile), handOver);
    writeBytes(dir.path() / "nat/a.nat", sjisLines({"3", lineA, lineB, lineC}));
    TForm1 form;
    ASSERT_EQ(form.charts.A.Dnam, "山田花子");
    ModalDriver windows;
    windows.expect("Form94", [&](platform::Form& f) {
        auto& selection = static_cast<dialogs::TForm94&>(f);
        dialogs::test_support::clickRow(selection.ListBox1, dialogs::test_support::indexOf(C1::viewfilename, "a.nat"));
        ASSERT_EQ(selection.ListBox2->Count(), 3);
        dialogs::test_support::clickRow(selection.ListBox2, 2);
        fs::current_path(dir.path() / "nat");
        clickButton(&f, "Button4");
    });
    clickButton(&form, "Button4");
    EXPECT_EQ(bytesOf(path(handOverFile)), handOver);
    EXPECT_EQ(runtime::readTextLines(path(personFileA).string()), std::vector<std::string>{lineC});
    EXPECT_EQ(form.charts.A.Dnam, "C");
    EXPECT_EQ(form.charts.B.Dnam, "佐藤一郎");
    EXPECT_EQ(fs::current_path(), dir.path());
}

TEST_F(Window, ACancelledChoiceChangesNoPersonAndNoFile) {
    writePersons();
    writeSlot(0, darkScheme());
    writeBytes(path(handOverFile), sjisLines({lineC, lineA}));
    TForm1 form;
    const NatalDataRecord before = form.charts.B;
    ModalDriver windows;
    windows.expect("Form94", [](platform::Form& f) { closeBox(f); });
    clickButton(&form, "Button5");
    EXPECT_EQ(bytesOf(path(handOverFile)), sjisLines({lineC, lineA}));
    EXPECT_EQ(bytesOf(path(personFileB)), sjisLines({lineB}));
    EXPECT_EQ(form.charts.B.Dnam, before.Dnam);
    EXPECT_EQ(form.charts.B.Dymd, before.Dymd);
}

TEST_F(Window, ABackupThatCannotBeWrittenIsReportedAndTheDialogIsNotOffered) {
    writePersons();
    writeSlot(0, darkScheme());
    writeBytes(path(handOverFile), sjisLines({lineC, lineA}));
    fs::create_directories(path(handOverBackupFile));
    TForm1 form;
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Error);
    clickButton(&form, "Button4");
    EXPECT_EQ(bytesOf(path(handOverFile)), sjisLines({lineC, lineA}));
}

TEST_F(Window, AClickOnAPersonLineOfPageZeroChoosesThatPerson) {
    writePersons();
    writeSlot(0, darkScheme());
    TForm1 form;
    form.show();
    QApplication::processEvents();
    const int u = form.aspectUnit;
    ASSERT_GT(u, 4);
    ModalDriver windows;
    windows.expect("Form94", [](platform::Form& f) { closeBox(f); });
    form.Image1MouseUp(10, u / 2);
    EXPECT_EQ(windows.opened(), std::vector<std::string>{"Form94"});
    form.Image1MouseUp(10, u);  // the line between: nobody
    windows.expect("Form94", [](platform::Form& f) { closeBox(f); });
    form.Image1MouseUp(10, u + u / 2);
    EXPECT_EQ(windows.opened().size(), 2u);
}

TEST_F(Window, AFailedStoreKeepsTheSettingsAndTellsTheUser) {
    writePersons();
    writeSlot(0, darkScheme());
    fs::create_directories(dir.path() / "sys/aisyou00.ikt.d");
    TForm1 form;
    clickButton(&form, "Button6");  // light scheme
    fs::remove_all(dir.path() / "sys");  // the system folder gone since the start
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, form.captions[storeFailedCaption]);
    clickButton(&form, "Button41");
    EXPECT_EQ(form.settings, lightScheme());
}

TEST_F(Window, SlotsAreStoredAndLoadedAndRenamedSlotsPersist) {
    writePersons();
    writeSlot(0, darkScheme());
    fs::copy_file(fs::path(KEB32_BUILD_SYSDIR) / "aisyouc.ikt", dir.path() / "sys/aisyouc.ikt");
    {
        TForm1 form;
        form.ListBox1->SetItemIndex(3);
        form.ListBox1Click();
        typeInto(&form, "Edit4", "友人");
        typeInto(&form, "Edit9", "4.5");
        typeInto(&form, "Edit2", "16");
        clickButton(&form, "Button41");
        EXPECT_EQ(form.ListBox1->Item(3), "友人");
        typeInto(&form, "Edit9", "1");
        typeInto(&form, "Edit2", "8");
        EXPECT_EQ(form.settings.HN, 8);
        clickButton(&form, "Button40");
        EXPECT_EQ(form.settings.OOA, 4.5);
        EXPECT_EQ(form.settings.HN, 16);
        EXPECT_EQ(platform::ss(form.Edit2->text()), "16");
        // A slot never stored: its message and the dark scheme.
        form.ListBox1->SetItemIndex(5);
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Plain, form.captions[396]);
        clickButton(&form, "Button40");
        EXPECT_EQ(form.settings, darkScheme());
    }
    TForm1 again;
    EXPECT_EQ(again.ListBox1->Item(3), "友人");
}

TEST_F(Window, AMalformedSlotIsReportedAndStartUpGoesOn) {
    writePersons();
    writeBytes(dir.path() / "sys/aisyou00.ikt", "OOA:= 5.00\r\nOOB:= ?\r\n");
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, (dir.path() / "sys/aisyou00.ikt").string() +
                                      "（設定0）の 2 行目が読めませんでした。このファイルは読めた値のほかは標準の値（"
                                      "ダーク配色）にし、この設定を記憶するときに .bak として残します。");
    TForm1 form;
    EXPECT_EQ(form.settings.OOA, 5);
    EXPECT_EQ(form.settings.OOB, darkScheme().OOB);
    EXPECT_EQ(form.charts.A.Dnam, "山田花子");
}

// The values of the first `lines` lines of a slot file (CAW, CAT, CBA,
// CLI, CPL, CSI, CVA, CBN, CMA, OOA, OOB, HHN, HOB in the file's order)
// taken from `from`.
CompatSettings withLines(CompatSettings to, const CompatSettings& from, int lines) {
    std::int32_t CompatSettings::*const colours[] = {&CompatSettings::CBA, &CompatSettings::CLI, &CompatSettings::CPL,
                                                     &CompatSettings::CSI, &CompatSettings::CVA, &CompatSettings::CBN,
                                                     &CompatSettings::CMA};
    double CompatSettings::*const reals[] = {&CompatSettings::OOA, &CompatSettings::OOB, &CompatSettings::HN,
                                             &CompatSettings::HOB};
    for (int line = 0; line < lines; ++line) {
        if (line == 0) to.CAW = from.CAW;
        if (line == 1) to.CAT = from.CAT;
        if (line >= 2 && line < 9) to.*colours[line - 2] = from.*colours[line - 2];
        if (line >= 9) to.*reals[line - 9] = from.*reals[line - 9];
    }
    return to;
}

// A slot file with a value that cannot be read, or a colour the window does
// not offer: one message naming the file by its full path, the line and the
// slot; the values of the lines before it and the dark scheme's for the
// rest; the file kept as .bak before a store writes over it.
TEST_F(Window, ADamagedSlotIsNamedOnceWithItsLineAndKeptAsBakBeforeAStore) {
    writePersons();
    CompatSettings stored = lightScheme();
    stored.OOA = 4.5;
    stored.HN = 16;
    const struct {
        int line;  // from 0
        const char* text;
    } cases[] = {
        {2, "CBA:= abc"},          {9, "OOA:= nan"}, {12, "HOB:= 1e400"},
        {4, "CPL:=     16777216"}, {7, "CBN:= -1"},  {1, "CAT:= 1 2 3"},
    };
    const std::string slot = (dir.path() / "sys" / "aisyou00.ikt").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove(slot + ".bak");
        std::vector<std::string> lines = compatSettingsLines(stored);
        lines[static_cast<std::size_t>(c.line)] = c.text;
        const std::string damaged = sjisLines(lines);
        writeBytes(slot, damaged);
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Plain);
        TForm1 form;
        ASSERT_EQ(dlg.records().size(), 1u);
        const std::string& text = dlg.records()[0].text;
        EXPECT_TRUE(holds(text, slot + "（設定0）の " + std::to_string(c.line + 1) + " 行目")) << text;
        EXPECT_TRUE(holds(text, ".bak")) << text;
        EXPECT_EQ(form.settings, withLines(darkScheme(), stored, c.line));
        EXPECT_FALSE(fs::exists(slot + ".bak"));
        clickButton(&form, "Button41");
        EXPECT_EQ(bytesOf(slot + ".bak"), damaged);
        EXPECT_EQ(runtime::readTextLines(slot), compatSettingsLines(form.settings));
        EXPECT_EQ(dlg.records().size(), 1u);
    }
}

// A slot-name file holding a name that is no Shift-JIS text: one message
// naming the file by its full path and the line; the names that can be read
// are shown, the default name in place of that one, and the next store keeps
// the file as .bak before the names are written over it.
TEST_F(Window, ADamagedSlotNameFileIsNamedWithItsLineAndKeptAsBakBeforeAStore) {
    writePersons();
    writeSlot(0, darkScheme());
    const std::string names = (dir.path() / "sys" / "aisyouc.ikt").string();
    const std::string damaged = runtime::utf8ToSjis("昼\r\n夜\r\n") + "\x82\xff\r\n" + runtime::utf8ToSjis("友人\r\n");
    writeBytes(names, damaged);
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, names +
                                      " の 3 行目が読めませんでした。このファイルは読めた名前のほかは初期の名前で始め、"
                                      "この設定を記憶するときに .bak として残します。");
    TForm1 form;
    EXPECT_EQ(dlg.pending(), 0u);
    EXPECT_EQ(form.ListBox1->Item(1), "夜");
    EXPECT_EQ(form.ListBox1->Item(2), "設定2");
    EXPECT_EQ(form.ListBox1->Item(3), "友人");
    EXPECT_FALSE(fs::exists(names + ".bak"));
    form.ListBox1->SetItemIndex(1);
    clickButton(&form, "Button41");
    EXPECT_EQ(bytesOf(names + ".bak"), damaged);
    const std::vector<std::string> written = runtime::readTextLines(names);
    ASSERT_EQ(written.size(), 10u);
    EXPECT_EQ(written[0], "昼");
    EXPECT_EQ(written[2], "設定2");
    EXPECT_EQ(written[3], "友人");
    EXPECT_EQ(dlg.records().size(), 1u);
}

// Loading a damaged slot keeps nothing of the settings shown before: what
// its lines could not give is the dark scheme's.
TEST_F(Window, LoadingADamagedSlotKeepsNothingOfTheSettingsShownBefore) {
    writePersons();
    writeSlot(0, lightScheme());
    CompatSettings third = darkScheme();
    third.CAW[0] = 0x010203;
    third.OOA = 2;
    std::vector<std::string> lines = compatSettingsLines(third);
    lines[2] = "CBA:= abc";
    writeBytes(dir.path() / "sys" / "aisyou03.ikt", sjisLines(lines));
    TForm1 form;
    ASSERT_EQ(form.settings, lightScheme());
    form.ListBox1->SetItemIndex(3);
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain);
    clickButton(&form, "Button40");
    EXPECT_EQ(form.settings, withLines(darkScheme(), third, 2));
    ASSERT_EQ(dlg.records().size(), 1u);
    EXPECT_TRUE(holds(dlg.records()[0].text, (dir.path() / "sys" / "aisyou03.ikt").string() + "（設定3）の 3 行目"))
        << dlg.records()[0].text;
    // A damaged slot never loaded is kept as .bak too when a store writes
    // over it, and said so.
    const fs::path fifth = dir.path() / "sys" / "aisyou05.ikt";
    writeBytes(fifth, sjisLines(lines));
    form.ListBox1->SetItemIndex(5);
    dlg.expect(DialogKind::Plain, fifth.string() +
                                      "（設定5）の 3 行目が読めませんでした。このファイルは書き換える前に .bak "
                                      "として残しました。");
    clickButton(&form, "Button41");
    EXPECT_EQ(bytesOf(fifth.string() + ".bak"), sjisLines(lines));
    EXPECT_EQ(runtime::readTextLines(fifth.string()), compatSettingsLines(form.settings));
    EXPECT_EQ(dlg.records().size(), 2u);
}

TEST_F(Window, ZeroHarmonicDrawsTheHalfSumPage) {
    writePersons();
    CompatSettings s = darkScheme();
    s.HN = 0;
    writeSlot(0, s);
    TForm1 form;
    EXPECT_EQ(form.halfSumValues.harmonic, 1.0);
    for (const HalfSum& h : form.halfSumValues.a) EXPECT_TRUE(std::isfinite(h.h));
}

// Pictures of the four chart pages and the settings page, dark and light,
// at the design size and enlarged; page 0 printed to PDF and drawn at the
// size of an A4 page at 150 dpi with its print margin.
TEST_F(Window, PicturesOfEveryPage) {
    writePersons();
    writeSlot(0, darkScheme());
    writeSlot(1, lightScheme());
    TForm1 form;
    form.show();
    QApplication::processEvents();
    const char* names[4] = {"aspects", "ascendant", "halfsum", "entertainment"};
    platform::Image* images[4] = {form.Image1, form.Image3, form.Image2, form.Image4};
    for (int scheme = 0; scheme < 2; ++scheme) {
        form.ListBox1->SetItemIndex(scheme);
        clickButton(&form, "Button40");
        for (QSize size : {QSize(608, 456), QSize(960, 720)}) {
            form.resize(size);
            QApplication::processEvents();
            for (int page = 0; page < 5; ++page) {
                form.PageControl1->setCurrentIndex(page);
                QApplication::processEvents();
                const std::string tag = std::string(scheme ? "light" : "dark") + "-" + std::to_string(size.width());
                if (page < 4) {
                    const QImage& picture = images[page]->Picture();
                    ASSERT_FALSE(picture.isNull());
                    EXPECT_EQ(picture.pixelColor(picture.width() - 2, picture.height() - 2),
                              platform::toQColor(form.settings.CBA));
                    savePicture(picture, std::string("aisyou-") + names[page] + "-" + tag);
                }
                savePicture(form.grab().toImage(), "aisyou-window-" + std::to_string(page) + "-" + tag);
            }
        }
    }
    EXPECT_FALSE(form.Button3->isEnabled());  // the settings page is shown
    form.PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(form.Button3->isEnabled());

    QImage paper(1240, 1754, QImage::Format_RGB32);
    for (int page = 0; page < 4; ++page) {
        {
            platform::Canvas c(paper);
            form.printPage(page, c, paper.width(), paper.height());
        }
        EXPECT_FALSE(form.printing);
        EXPECT_EQ(paper.pixelColor(1, 1), platform::toQColor(form.settings.CBA));
        savePicture(paper, std::string("aisyou-") + names[page] + "-printed");
    }
    const int u = pageUnit(pageAspects, paper.width(), paper.height(), true);

    const std::string pdf = (outputDir / "aisyou-aspects.pdf").string();
    fs::remove(pdf);
    const platform::test::LowResolutionPrinter lowResolution;
    platform::Printer printer;
    printer.SetPdfOutput(pdf);
    form.printPage(pageAspects, printer);
    EXPECT_GT(fs::file_size(pdf), 1000u);
    EXPECT_GT(u, 20);
}

// ---- Keys, window size, colours, printing and the version box ----

namespace {

void pressKey(QWidget* target, const std::string& text, int key = 0) {
    const QString t = QString::fromStdString(text);
    if (key == 0)
        key = t.size() == 1 && t[0].unicode() < 128 ? static_cast<int>(t[0].toUpper().unicode())
                                                    : static_cast<int>(Qt::Key_unknown);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// Answers colour dialogs and notes the colour each one opened with.
class ColourDialogs final : public platform::DialogService {
public:
    ColourDialogs() : previous_(platform::setDialogService(this)) {}
    ~ColourDialogs() override { platform::setDialogService(previous_); }
    int message(const platform::MessageRequest& r) override {
        ADD_FAILURE() << "unexpected message " << r.text;
        return platform::mrOk;
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        ADD_FAILURE() << "unexpected input box";
        return std::nullopt;
    }
    std::optional<std::string> file(const platform::FileRequest&) override {
        ADD_FAILURE() << "unexpected file picker";
        return std::nullopt;
    }
    std::optional<platform::TColor> colour(platform::TColor initial) override {
        opened.push_back(initial);
        return answer;
    }
    std::vector<platform::TColor> opened;
    std::optional<platform::TColor> answer;

private:
    platform::DialogService* previous_;
};

}  // namespace

// A damaged ephemeris file (empty, garbage, one line of 10 MB) is named in
// one Japanese error box, not at each reading of each redraw.
TEST_F(Window, ADamagedEphemerisFileIsNamedInOneMessage) {
    writePersons();
    writeSlot(0, darkScheme());
    const std::string ephemeris = (dir.path() / "eph" / "TavoKEBephemeris.dat").string();
    fs::create_directories(dir.path() / "eph");
    const struct {
        const char* name;
        std::string bytes;
    } damages[] = {{"empty", ""}, {"garbage", std::string(4096, '\x93')}, {"a 10 MB line", std::string(10 << 20, '7')}};
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        writeBytes(ephemeris, damage.bytes);
        astro::UtavoBaseSettei s = astro::testing::programFolderSettings(dir.path(), ephemeris);
        s.NATALDATA = dir / "nat/";
        s.EQUINOXST = "1";
        astro::testing::writeProgramFolderSettings(s, dir.path());
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error, "暦表ファイルが壊れているか、読める形式ではありません：" + ephemeris);
        TForm1 form;
        form.show();
        QCoreApplication::processEvents();
        pressKey(&form, "s");
        form.redrawPages();
        EXPECT_EQ(dlg.records().size(), 1u);
    }
}

// A folder or a named pipe in place of the ephemeris file is named once by
// its full path and what it is, not as a moment out of the file's range at
// each reading.
TEST_F(Window, AnEphemerisFileThatIsNoFileIsNamedInOneMessage) {
    writePersons();
    writeSlot(0, darkScheme());
    const std::string ephemeris = (dir.path() / "eph" / "TavoKEBephemeris.dat").string();
    const struct {
        const char* name;
        std::function<void()> put;
        const char* word;
    } cases[] = {{"a folder", [&] { fs::create_directories(ephemeris); }, "フォルダー"},
                 {"a named pipe", [&] { ASSERT_EQ(::mkfifo(ephemeris.c_str(), 0600), 0); }, "名前付きパイプ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path() / "eph");
        fs::create_directories(dir.path() / "eph");
        c.put();
        astro::UtavoBaseSettei s = astro::testing::programFolderSettings(dir.path(), ephemeris);
        s.NATALDATA = dir / "nat/";
        s.EQUINOXST = "1";
        astro::testing::writeProgramFolderSettings(s, dir.path());
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Error);
        TForm1 form;
        form.show();
        QCoreApplication::processEvents();
        pressKey(&form, "s");
        form.redrawPages();
        ASSERT_EQ(dlg.records().size(), 1u);
        const std::string& text = dlg.records()[0].text;
        EXPECT_NE(text.find(ephemeris), std::string::npos) << text;
        EXPECT_NE(text.find(c.word), std::string::npos) << text;
        EXPECT_EQ(text.find("範囲外"), std::string::npos) << text;
    }
}

// ---- Charts the ephemeris file cannot serve ----

// The dark scheme with a background and a line colour of their own: in a
// region of a page, any pixel of neither colour is ink of a text drawn there.
CompatSettings markedScheme() {
    CompatSettings s = darkScheme();
    s.CBA = 0x102030;
    s.CLI = 0x405060;
    return s;
}

int inkIn(const QImage& picture, QRect area, const CompatSettings& s) {
    area = area.intersected(picture.rect());
    const QRgb background = platform::toQColor(s.CBA).rgb();
    const QRgb lines = platform::toQColor(s.CLI).rgb();
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const QRgb p = picture.pixel(x, y); p != background && p != lines) ++ink;
    return ink;
}

QRect cells(int x0, int y0, int x1, int y1) { return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)); }

// Where a page writes what is drawn from person A's charts (natal and
// progressed) or from both persons' (the grids, their counts and the
// relationship scores), and where it writes B's own values; pixels for a
// page unit u and the print margin.
struct PersonAreas {
    std::vector<QRect> ofA, ofB;
};

PersonAreas personAreas(int page, int u, int margin, int width) {
    const int m = page <= pageAscendant ? 5 : 0;
    auto t = [](double x) { return static_cast<int>(std::trunc(x)); };
    PersonAreas a;
    if (page == pageAspects || page == pageAscendant) {
        a.ofA = {cells(u + m, 4 * u, 13 * u + m, 16 * u),                 // first grid
                 cells(t(14.2 * u) + m, 4 * u, t(17.5 * u) + m, 16 * u),  // A's column
                 cells(22 * u + m, 4 * u, 34 * u + m, 16 * u),            // second grid
                 cells(m, 16 * u, 35 * u + m, 17 * u)};                   // counts
        a.ofB = {cells(t(17.7 * u) + m + 1, 4 * u, 21 * u + m, 16 * u)};
    }
    if (page == pageAspects) {
        a.ofA.push_back(cells(t(1.5 * u) + m, 17 * u, t(2.5 * u) + m, 22 * u));  // progressed aspects
        a.ofA.push_back(cells(4 * u + m, 17 * u, t(7.5 * u) + m, 22 * u));       // A progressed
        a.ofA.push_back(cells(t(11.5 * u) + m, 19 * u, 34 * u + m, 20 * u));     // A's Venus row
        a.ofB.push_back(cells(t(11.5 * u) + m, 21 * u, 34 * u + m, 22 * u));     // B's Venus row
    }
    if (page == pageHalfSum) {
        a.ofA = {cells(0, 3 * u, 19 * u, 25 * u)};
        a.ofB = {cells(19 * u, 3 * u, 27 * u, 25 * u)};
    }
    if (page == pageEntertainment) {
        a.ofA = {cells(0, 4 * u, width, 5 * u), cells(0, 8 * u, width, 22 * u)};
        a.ofB = {cells(0, 5 * u, width, 6 * u)};
    }
    for (auto* list : {&a.ofA, &a.ofB})
        for (QRect& r : *list) r.translate(margin, margin);
    return a;
}

// Person A's areas of each page hold nothing, B's hold their values; on
// screen and on a printed page.
void expectNothingOfA(TForm1& form, bool bDrawn, const std::string& name) {
    const char* names[4] = {"aspects", "ascendant", "halfsum", "entertainment"};
    platform::Image* images[4] = {form.Image1, form.Image3, form.Image2, form.Image4};
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        form.PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
        const QImage& picture = images[page]->Picture();
        ASSERT_TRUE(picture.save(
            QString::fromStdString((outputDir / ("aisyou-" + name + "-" + names[page] + ".png")).string())));
        const int u = pageUnit(static_cast<Page>(page), picture.width(), picture.height(), false);
        const PersonAreas areas = personAreas(page, u, 0, picture.width());
        for (const QRect& r : areas.ofA)
            EXPECT_EQ(inkIn(picture, r, form.settings), 0) << "screen " << r.x() << "," << r.y();
        if (bDrawn) {
            for (const QRect& r : areas.ofB)
                EXPECT_GT(inkIn(picture, r, form.settings), 0) << "screen " << r.x() << "," << r.y();
        }
    }
    QImage paper(1240, 1754, QImage::Format_RGB32);
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE("printed page " + std::to_string(page));
        {
            platform::Canvas c(paper);
            form.printPage(page, c, paper.width(), paper.height());
        }
        ASSERT_TRUE(paper.save(
            QString::fromStdString((outputDir / ("aisyou-" + name + "-" + names[page] + "-printed.png")).string())));
        const int u = pageUnit(static_cast<Page>(page), paper.width(), paper.height(), true);
        const PersonAreas areas = personAreas(page, u, static_cast<int>(std::trunc(3.0 * u)), paper.width());
        for (const QRect& r : areas.ofA)
            EXPECT_EQ(inkIn(paper, r, form.settings), 0) << "print " << r.x() << "," << r.y();
        if (bDrawn) {
            for (const QRect& r : areas.ofB)
                EXPECT_GT(inkIn(paper, r, form.settings), 0) << "print " << r.x() << "," << r.y();
        }
    }
}

// Checks that `dlg` showed one message, that it says a chart is outside the
// ephemeris file, and that it holds each of `parts` and none of `absent`.
void expectOneOutOfRangeMessage(const ScriptedDialogs& dlg, const std::vector<std::string>& parts,
                                const std::vector<std::string>& absent = {}) {
    ASSERT_EQ(dlg.records().size(), 1u);
    const std::string& text = dlg.records()[0].text;
    EXPECT_TRUE(holds(text, "天文暦の範囲外です。")) << text;
    for (const std::string& part : parts) EXPECT_TRUE(holds(text, part)) << part << "\n" << text;
    for (const std::string& part : absent) EXPECT_FALSE(holds(text, part)) << part << "\n" << text;
}

void useEphemeris(const fs::path& folder, const std::string& ephemeris) {
    astro::UtavoBaseSettei s = astro::testing::programFolderSettings(folder, ephemeris);
    s.NATALDATA = folder / "nat/";
    s.EQUINOXST = "1";
    astro::testing::writeProgramFolderSettings(s, folder);
}

// Person A born in 1750, before the test ephemeris (1899-12-01 on: moments
// of 1900 to 2100 are read): one message naming A's birth and the file's
// years; A's positions and all drawn from them left empty on every page
// and on paper, B's still drawn; no second message at the next step of the
// comparison moment, nor when A is chosen again.
TEST_F(Window, APersonTheEphemerisCannotServeIsNamedOnceAndNoneOfHisValuesAreDrawn) {
    const std::string line1750 = "17500115 030000  139.692  035.690 \"江戸\",\"江戸太郎\",\"\",0";
    writeBytes(path(personFileA), sjisLines({line1750}));
    writeBytes(path(personFileB), sjisLines({lineB}));
    writeSlot(0, markedScheme());
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain);
    TForm1 form;
    form.show();
    QApplication::processEvents();
    pressKey(&form, "s");
    expectNothingOfA(form, true, "unread-a");
    expectOneOutOfRangeMessage(
        dlg, {"Ａ（江戸太郎）の出生図：1750年1月15日 12時00分00秒", "1900年から2100年", KEB32_TEST_EPHEMERIS}, {"Ｂ"});
}

// A person who replaces a readable one keeps nothing of the earlier chart.
TEST_F(Window, APersonChosenOutsideTheEphemerisKeepsNothingOfTheEarlierPerson) {
    writePersons();
    writeSlot(0, markedScheme());
    const std::string line1750 = "17500115 030000  139.692  035.690 \"江戸\",\"江戸太郎\",\"\",0";
    writeBytes(dir.path() / "nat/a.nat", sjisLines({"2", lineA, line1750}));
    TForm1 form;
    form.show();
    QApplication::processEvents();
    ModalDriver windows;
    windows.expect("Form94", [&](platform::Form& f) {
        auto& selection = static_cast<dialogs::TForm94&>(f);
        dialogs::test_support::clickRow(selection.ListBox1, dialogs::test_support::indexOf(C1::viewfilename, "a.nat"));
        dialogs::test_support::clickRow(selection.ListBox2, 1);
        clickButton(&f, "Button4");
    });
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain);
    clickButton(&form, "Button4");
    ASSERT_EQ(form.charts.A.Dnam, "江戸太郎");
    expectNothingOfA(form, true, "unread-a-chosen");
    EXPECT_EQ(dlg.records().size(), 1u);
}

// An ephemeris file that ends before today, or none at all, both persons
// at the clock's moment: one message naming the moment and what the file
// covers, and neither ♈00.00 rows nor conjunctions of every pair drawn from
// points never read.
TEST_F(Window, AnEphemerisThatDoesNotCoverTodayGivesOneMessageAndNoValuesFromZeros) {
    fs::create_directories(dir.path() / "eph");
    const std::string shorter = (dir.path() / "eph" / "short.dat").string();
    // The test file cut after its block of 2000-02-05: moments up to 1999
    // are read.
    writeBytes(shorter, bytesOf(KEB32_TEST_EPHEMERIS).substr(0, 3660 * 1024));
    const std::string none = (dir.path() / "eph" / "none.dat").string();
    const struct {
        std::string ephemeris;
        std::string covered;
    } cases[] = {{shorter, shorter + " の範囲は1900年から1999年までです。"}, {none, none + " が見つかりません。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ephemeris);
        useEphemeris(dir.path(), c.ephemeris);
        writeSlot(0, markedScheme());
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Plain);
        TForm1 form;
        form.show();
        QApplication::processEvents();
        expectNothingOfA(form, false, "unread-today");
        // B is A's twin here: B's column, half sums and score are empty too.
        platform::Image* images[4] = {form.Image1, form.Image3, form.Image2, form.Image4};
        for (int page = 0; page < 4; ++page) {
            form.PageControl1->setCurrentIndex(page);
            QApplication::processEvents();
            const QImage& picture = images[page]->Picture();
            const int u = pageUnit(static_cast<Page>(page), picture.width(), picture.height(), false);
            for (const QRect& r : personAreas(page, u, 0, picture.width()).ofB)
                EXPECT_EQ(inkIn(picture, r, form.settings), 0) << page;
        }
        for (int j = 0; j < gridPoints; ++j)
            for (int k = 0; k < gridPoints; ++k) EXPECT_FALSE(form.aspectValues.grids.first[j][k].found());
        expectOneOutOfRangeMessage(dlg, {"\nＡの出生図：2024年3月20日 15時30分00秒",
                                         "\n経過図：2024年3月20日 0時00分00秒", "\n暦表ファイル " + c.covered});
    }
}

// Persons inside a shorter file, the comparison moment beyond it: only the
// transit chart is unread, and no contact of the half sums comes from it.
TEST_F(Window, AComparisonMomentBeyondTheFileLeavesOutTheTransitContactsAlone) {
    const std::string shorter = (dir.path() / "eph" / "short.dat").string();
    fs::create_directories(dir.path() / "eph");
    writeBytes(shorter, bytesOf(KEB32_TEST_EPHEMERIS).substr(0, 3660 * 1024));
    useEphemeris(dir.path(), shorter);
    writePersons();
    CompatSettings wide = markedScheme();
    wide.HOB = 50;  // every point touches every half sum
    writeSlot(0, wide);
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain);
    TForm1 form;
    int natal = 0;
    for (const auto& line : form.halfSumValues.contacts)
        for (const HalfSumContact& c : line) {
            EXPECT_NE(c.suffix, 't');
            if (c.suffix == 'n') ++natal;
        }
    EXPECT_GT(natal, 0);
    ASSERT_EQ(dlg.records().size(), 1u);
    EXPECT_TRUE(holds(dlg.records()[0].text, "経過図：2024年3月20日")) << dlg.records()[0].text;
    EXPECT_FALSE(holds(dlg.records()[0].text, "出生図")) << dlg.records()[0].text;
}

TEST_F(Window, EachKeyInEachOfItsFormsStepsTheComparisonMoment) {
    writePersons();
    writeSlot(0, darkScheme());
    TForm1 form;
    struct Case {
        const char* forms[3];
        double days;
    } cases[] = {
        {{"c", "C", "ｿ"}, -365.2422},   {{"v", "V", "ﾋ"}, 365.2422},     {{"z", "Z", "ﾂ"}, -7},
        {{"x", "X", "ｻ"}, 7},           {{"a", "A", "ﾁ"}, -1},           {{"s", "S", "ﾄ"}, 1},
        {{"q", "Q", "ﾀ"}, -1.0 / 24},   {{"w", "W", "ﾃ"}, 1.0 / 24},     {{"1", "!", "ﾇ"}, -1.0 / 1440},
        {{"2", "\"", "ﾌ"}, 1.0 / 1440}, {{"3", "#", "ｱ"}, -1.0 / 86400}, {{"4", "$", "ｳ"}, 1.0 / 86400},
    };
    for (const Case& c : cases) {
        for (const char* text : c.forms) {
            const double day = form.charts.comparisonDay;
            const EphmerisTime instant = form.charts.comparisonInstant;
            pressKey(&form, text);
            EXPECT_NEAR(form.charts.comparisonDay - day, c.days, 1e-9) << text;
            // Delta T changes by a few seconds in a year.
            EXPECT_NEAR(static_cast<double>(form.charts.comparisonInstant - instant), c.days * 86400, 5.0) << text;
        }
    }
    // A step of an hour moves the transit Moon and the moment of the
    // half-sum page.
    const double moon = form.charts.chartSlots[4].LP[1];
    pressKey(&form, "w");
    EXPECT_NEAR(turnOf(form.charts.chartSlots[4].LP[1] - moon), 0.55, 0.15);
    pressKey(&form, "k");  // no step
    pressKey(&form, "ｰ");
}

// Keys typed into a field of the settings page are the field's: letters and
// digits that step the moment elsewhere leave it where it is.
TEST_F(Window, KeysTypedIntoAFieldGoToTheFieldAlone) {
    writePersons();
    writeSlot(0, darkScheme());
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(pageSettings);
    form.Edit9->setFocus();
    form.Edit9->clear();
    const double day = form.charts.comparisonDay;
    for (const char* key : {"1", "2", ".", "5"}) pressKey(form.Edit9, key);
    EXPECT_EQ(platform::ss(form.Edit9->text()), "12.5");
    EXPECT_EQ(form.settings.OOA, 12.5);
    EXPECT_EQ(form.charts.comparisonDay, day);
    // On the window itself the same key still steps.
    form.setFocus();
    pressKey(&form, "s");
    EXPECT_NEAR(form.charts.comparisonDay - day, 1, 1e-9);
}

// An orb that is no number is refused with a message when the field is
// left; the old orb stays and the field shows it again.
TEST_F(Window, AnOrbThatIsNoNumberIsRefusedAndTheOldOrbStays) {
    writePersons();
    writeSlot(0, darkScheme());
    TForm1 form;
    form.show();
    form.PageControl1->setCurrentIndex(pageSettings);
    struct Case {
        const char* what;
        QLineEdit* field;
        double* value;
    };
    const Case cases[] = {
        {"wide orb", form.Edit9, &form.settings.OOA},
        {"tight orb", form.Edit3, &form.settings.OOB},
        {"half-sum orb", form.Edit1, &form.settings.HOB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.field->setText("3.5");
        ASSERT_EQ(*c.value, 3.5);
        const double day = form.charts.comparisonDay;
        platform::test::ScriptedDialogs dialogs;
        dialogs.expect(platform::test::DialogKind::Plain, notANumberMessage);
        c.field->setFocus();
        c.field->selectAll();
        for (const char* key : {"a", "b", "c"}) pressKey(c.field, key);
        EXPECT_EQ(platform::ss(c.field->text()), "abc");
        EXPECT_EQ(*c.value, 3.5);
        pressKey(c.field, "\r", Qt::Key_Return);
        EXPECT_EQ(*c.value, 3.5);
        EXPECT_EQ(platform::ss(c.field->text()), "3.5");
        EXPECT_EQ(form.charts.comparisonDay, day);
    }
}

TEST_F(Window, PageUpAndPageDownResizeTheWindowAndRedraw) {
    writePersons();
    writeSlot(0, darkScheme());
    TForm1 form;
    form.show();
    form.resize(620, 450);
    QApplication::processEvents();
    pressKey(&form, "", Qt::Key_PageDown);
    EXPECT_EQ(form.size(), QSize(620, 450));
    pressKey(&form, "", Qt::Key_PageUp);
    QApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(737, 535));
    EXPECT_EQ(form.Image1->Picture().width(), form.PageControl1->currentWidget()->width());
    form.resize(700, 500);
    QApplication::processEvents();
    pressKey(&form, "", Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(588, 420));
    // Never beyond the screen's available area.
    const QRect area = form.screen()->availableGeometry();
    form.resize(area.width() - 40, 500);
    pressKey(&form, "", Qt::Key_PageUp);
    EXPECT_LE(form.frameGeometry().width(), area.width());
}

TEST_F(Window, PaletteColoursDropOntoTheSwatchesAndTheAngleGrid) {
    writePersons();
    writeSlot(0, darkScheme());
    TForm1 form;
    form.StringGrid7MouseMove(2 * 28 + 5, 3 * 24 + 5);
    ASSERT_TRUE(form.StringGrid7StartDrag());
    EXPECT_EQ(form.dragColour, 0x0000FF);
    form.StringGrid6DragDrop(5, 4 * 27 + 3);
    EXPECT_EQ(form.settings.CPL, 0x0000FF);
    CompatSettings before = form.settings;
    form.StringGrid4DragDrop(62, 40);
    form.StringGrid4DragDrop(62 + 7 * 30 + 5, 40);  // k = 7: past the angles
    form.StringGrid4DragDrop(100, 95);              // below the grid's rows
    form.StringGrid6DragDrop(5, 7 * 27 + 1);        // below the swatches
    EXPECT_EQ(form.settings, before);
    form.StringGrid4DragDrop(62 + 2 * 30 + 5, 28);
    EXPECT_EQ(form.settings.CAW[2], 0x0000FF);
    form.StringGrid7MouseMove(5 * 28 + 2, 0);  // palette entry 30
    ASSERT_TRUE(form.StringGrid7StartDrag());
    form.StringGrid4DragDrop(62 + 6 * 30 + 1, 92);
    EXPECT_EQ(form.settings.CAT[6], 0xFFFFE0);
    // A pointer past the palette's six columns starts no drag.
    form.StringGrid7MouseMove(6 * 28 + 1, 10);
    EXPECT_FALSE(form.StringGrid7StartDrag());
    EXPECT_EQ(form.dragColour, 0xFFFFE0);
    // The next redraw shows the new colours.
    form.redrawPages();
    form.PageControl1->setCurrentIndex(pageSettings);
    form.show();
    QApplication::processEvents();
    const QImage swatches = form.StringGrid6->grab().toImage();
    EXPECT_EQ(swatches.pixelColor(10, 4 * 26 + 12), platform::toQColor(0x0000FF));
    savePicture(form.grab().toImage(), "aisyou-settings-after-drops");
}

TEST_F(Window, ColourDialogsOpenWithTheirColourAndKeepItOnCancel) {
    writePersons();
    writeSlot(0, darkScheme());
    TForm1 form;
    ColourDialogs dlg;
    dlg.answer = 0x123456;
    clickButton(&form, "Button9");
    EXPECT_EQ(form.settings.CVA, 0x123456);
    dlg.answer.reset();
    clickButton(&form, "Button12");
    EXPECT_EQ(form.settings.CBN, darkScheme().CBN);
    dlg.answer = 0x00AA00;
    clickButton(&form, "Button14");
    EXPECT_EQ(form.settings.CMA, 0x00AA00);
    // "その他" opens with the dialog's last colour and replaces palette entry 0.
    dlg.answer = 0x0A0B0C;
    clickButton(&form, "Button13");
    EXPECT_EQ(form.palette[0], 0x0A0B0C);
    EXPECT_EQ(dlg.opened, (std::vector<platform::TColor>{0xFFFFFF, 0x0000FF, 0x008000, 0x00AA00}));
    for (const char* b : {"Button7", "Button8", "Button10", "Button11"}) clickButton(&form, b);
    EXPECT_EQ(form.settings.CBA, 0x0A0B0C);
    EXPECT_EQ(form.settings.CLI, 0x0A0B0C);
    EXPECT_EQ(form.settings.CSI, 0x0A0B0C);
    EXPECT_EQ(form.settings.CPL, 0x0A0B0C);
}

TEST_F(Window, ThePrintButtonPrintsThePageShownOnePageEach) {
    const platform::test::LowResolutionPrinter lowResolution;
    writePersons();
    writeSlot(0, lightScheme());
    TForm1 form;
    for (int page = 0; page < 4; ++page) {
        form.PageControl1->setCurrentIndex(page);
        ASSERT_TRUE(form.Button3->isEnabled());
        const std::string pdf = (outputDir / ("aisyou-printed-page-" + std::to_string(page) + ".pdf")).string();
        fs::remove(pdf);
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Print).printToFile(pdf);
        clickButton(&form, "Button3");
        EXPECT_FALSE(form.printing);
        const std::string bytes = bytesOf(pdf);
        std::size_t pages = 0;
        for (std::size_t at = bytes.find("/Type /Page\n"); at != std::string::npos;
             at = bytes.find("/Type /Page\n", at + 1))
            ++pages;
        EXPECT_EQ(pages, 1u) << page;
    }
    const std::string cancelled = (outputDir / "aisyou-printed-cancelled.pdf").string();
    fs::remove(cancelled);
    {
        ScriptedDialogs dlg;
        dlg.expect(DialogKind::Print).cancel();
        clickButton(&form, "Button3");
    }
    EXPECT_FALSE(fs::exists(cancelled));
    EXPECT_FALSE(form.printing);
    form.PageControl1->setCurrentIndex(pageSettings);
    EXPECT_FALSE(form.Button3->isEnabled());
}

class VersionBox : public Window {
protected:
    std::string expected(const TForm1& form, const std::string& version) {
        return form.captions[18] + version + "\n" + form.captions[19] + " Ver.14.00\n" + form.captions[20];
    }
};

TEST_F(VersionBox, WithoutTheLibraryTheCaptionsShowAnEmptyVersion) {
    writePersons();
    writeSlot(0, darkScheme());
    TForm1 form;
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, expected(form, ""));
    form.StaticText157Click();
}

TEST_F(VersionBox, AStubLibraryGivesItsTextFromTheSettingsPassed) {
    writePersons();
    writeSlot(0, darkScheme());
    fs::copy_file(KEB32_VERSION_STUB, path(versionLibraryName));
    TForm1 form;
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, expected(form, "stub 1.2 jpn"));
    form.StaticText157Click();
}

TEST_F(VersionBox, TheSuitesOwnLibraryUnderTheNameGivesTheVersionFile) {
    writePersons();
    writeSlot(0, darkScheme());
    writeBytes(dir.path() / "sys/ktver.txt", runtime::utf8ToSjis("9.8.7 試験\r\nsecond\r\n"));
    fs::copy_file(KEB32_SUITE_LIBRARY, path(versionLibraryName));
    TForm1 form;
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, expected(form, "9.8.7 試験"));
    form.StaticText157Click();
}

TEST_F(VersionBox, ALibraryInTheCurrentFolderOnlyIsNotLoaded) {
    writePersons();
    writeSlot(0, darkScheme());
    runtime::testing::TempDir elsewhere;
    fs::copy_file(KEB32_VERSION_STUB, elsewhere.path() / versionLibraryName);
    TForm1 form;
    fs::current_path(elsewhere.path());
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Plain, expected(form, ""));
    form.StaticText157Click();
    fs::current_path(dir.path());
}

}  // namespace
}  // namespace KEB32aisyou1
