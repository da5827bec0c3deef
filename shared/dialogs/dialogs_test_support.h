// Helpers shared by the dialog tests: files written and read byte for byte,
// texts shown by a form, clicks on list rows, and basic settings over a
// temporary program folder.
#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/filesystem.h"
#include "platform/form.h"
#include "platform/listbox.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/sjis.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"
#include "shared/astro/settings.h"

namespace dialogs::test_support {

// The folder the tests started in (the build folder): the dialogs make the
// program folder current.
inline const std::filesystem::path startFolder = std::filesystem::current_path();

// The build's system folder (captions, place list, maps), found from the
// test executable wherever the tests run from.
inline std::filesystem::path builtSystemFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "sysKEB32";
}

// Where a test saves a picture of a window: beside the test executable in
// the build folder, never the current folder.
inline std::string picturePathBesideTests(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// True when some pixel of the picture has exactly this colour.
inline bool hasColour(const QImage& picture, const QColor& colour) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour) return true;
    return false;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string bytesOf(const std::string& path) { return runtime::readFileBytes(path); }

// The text of a named edit box or label of a form (empty when it has neither).
inline std::string text(platform::Form& f, const char* name) {
    if (auto* e = platform::test::find<QLineEdit>(&f, name)) return platform::ss(e->text());
    if (auto* l = platform::test::find<QLabel>(&f, name)) return platform::ss(l->text());
    return {};
}

// The first position of `name` in a list of names, -1 when it is not there.
inline int indexOf(const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// A birth-data file of `lines` as it is stored: the count first, CR LF
// line ends, Shift JIS.
inline std::string natFileBytes(const std::vector<std::string>& lines) {
    std::string text = std::to_string(lines.size()) + "\r\n";
    for (const std::string& l : lines) text += l + "\r\n";
    return runtime::utf8ToSjis(text);
}

// Clicks a shown row of a list as the user does.
inline void clickRow(platform::ListBox* list, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QPoint at = list->ItemRect(row).center();
    ASSERT_FALSE(list->ItemRect(row).isEmpty()) << "row " << row << " is not shown";
    QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      mods);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        mods);
    QApplication::sendEvent(list->viewport(), &press);
    QApplication::sendEvent(list->viewport(), &release);
}

// Makes `dir` the program folder, with its system and birth-data folders
// "sys/" and "nat/" (and the application the windows need).
inline void makeProgramFolder(const runtime::testing::TempDir& dir) {
    platform::test::ensureApplication();
    std::filesystem::create_directories(dir / "sys");
    std::filesystem::create_directories(dir / "nat");
    platform::setProgramFolder(dir.path().string());
}

// Basic settings over `dir`: system folder "sys/", birth data "nat/",
// language "jpn", zone +09:00 JST.
inline astro::UtavoBaseSettei baseSettings(const runtime::testing::TempDir& dir) {
    astro::UtavoBaseSettei s;
    s.SYSTEMDAT = dir / "sys/";
    s.NATALDATA = dir / "nat/";
    s.LANGUAGES = "jpn";
    s.DTIMEZOME = "+09:00";
    s.DTIMENAME = "JST";
    return s;
}

// The captions and colours of a real installation for a picture of a window
// (the merged caption file of the build, when the test runs from its build
// folder), written to `dir`.
inline void writeInstalledLook(const runtime::testing::TempDir& dir) {
    namespace fs = std::filesystem;
    const fs::path captions = builtSystemFolder() / "langu/KEB32common.jpn";
    fs::create_directories(dir / "sys/langu");
    if (fs::exists(captions)) fs::copy_file(captions, dir / "sys/langu/KEB32common.jpn");
    astro::UtavoBaseSettei s = baseSettings(dir);
    s.SEXCOLORm = 0xFFF0E0;
    s.SEXCOLORf = 0xE0E0FF;
    s.SEXCOLORn = 0xE0FFE0;
    s.SEXCOLORc = 0x800000;
    s.SEXCOLORct = 0xFFFFFF;
    astro::writeBasicSettings(s, dir / "TavoKEB32.dat");
}

// The rows of a one-column list wider than the list scroll sideways far
// enough to show their last character: the widest row is measured in the
// list's own font, as the rows are drawn (2 pixels in from the left).
inline void expectWidestRowReachable(platform::ListBox* list) {
    ASSERT_LE(list->Columns(), 1);
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::Canvas measure(scratch);
    measure.Font = list->Font;
    int rowWidth = 0;
    for (int i = 0; i < list->Count(); ++i) rowWidth = std::max(rowWidth, 2 + measure.TextWidth(list->Item(i)));
    ASSERT_GT(rowWidth, list->ClientWidth()) << "the rows fit the list";
    QScrollBar* bar = list->horizontalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
    EXPECT_LE(list->ItemRect(0).left() + rowWidth, list->ClientWidth());
}

}  // namespace dialogs::test_support
