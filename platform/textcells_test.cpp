// Text cells kept between runs: the kept cells are the measured ones, and a
// kept file that is damaged or was written for other fonts is never trusted.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/textcellfile.h"
#include "runtime/testdir.h"
#include "runtime/textfile.h"

using namespace platform;

namespace {

constexpr const char* kFaces[] = {"ＭＳ ゴシック", "ＭＳ Ｐゴシック"};

struct Measured {
    std::string face;
    int height;
    unsigned style;
    int em;
    int baseline;
};

class KeptTextCells : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::ensureApplication();
        registerGlyphFont(KEB32_GLYPH_FONT);
    }
    void SetUp() override { path_ = dir_ / "cells"; }
    // The cells taken from the test's file go too: a later test in the same
    // process measures its own.
    void TearDown() override {
        keepTextCellsIn("");
        forgetTextCells();
    }

    // A new run keeping its cells in the file: nothing measured before.
    void newRun() {
        keepTextCellsIn(path_);
        forgetTextCells();
    }
    // The event loop runs: cells measured meanwhile are written.
    static void idle() { QCoreApplication::processEvents(); }

    static Measured cellOf(const std::string& face, int height, unsigned style) {
        const TextCell& c = textCell(face, height, style);
        return {face, height, style, c.font.pixelSize(), c.baseline};
    }

    std::string bytes() const { return runtime::readFileBytes(path_); }
    void write(const std::string& b) const { std::ofstream(path_, std::ios::binary | std::ios::trunc) << b; }
    // The identity the file opens with: what comes before its first cell.
    std::string identityOfFile() const {
        const std::string b = bytes();
        return b.substr(0, b.find("cell\t"));
    }

    runtime::testing::TempDir dir_;
    std::string path_;
};

TEST_F(KeptTextCells, ANewRunTakesEveryCellFromTheFileAsMeasuredAndMeasuresNone) {
    // Small and large cells, both families, regular and bold: the first run
    // measures them without a file, the next one takes them from the file.
    std::vector<int> heights;
    for (int h = 1; h <= 48; ++h) heights.push_back(h);
    for (int h : {57, 64, 73, 96, 128, 151, 160, -12, -13, -16, 0}) heights.push_back(h);
    keepTextCellsIn("");
    forgetTextCells();
    std::vector<Measured> measured;
    for (const char* face : kFaces)
        for (unsigned style : {0u, unsigned{fsBold}})
            for (int h : heights) measured.push_back(cellOf(face, h, style));

    newRun();
    for (const Measured& m : measured) (void)textCell(m.face, m.height, m.style);
    EXPECT_FALSE(std::filesystem::exists(path_)) << "written only once the event loop runs";
    idle();
    ASSERT_TRUE(std::filesystem::exists(path_));

    newRun();
    const int before = textCellProbeRenderings();
    for (const Measured& m : measured) {
        const Measured kept = cellOf(m.face, m.height, m.style);
        const std::string where = m.face + " height " + std::to_string(m.height) + " style " + std::to_string(m.style);
        EXPECT_EQ(kept.em, m.em) << where;
        EXPECT_EQ(kept.baseline, m.baseline) << where;
    }
    EXPECT_EQ(textCellProbeRenderings(), before);
}

TEST_F(KeptTextCells, ADamagedOrStaleFileIsMeasuredAnewAndWrittenAgain) {
    // The file kept for one cell, each time spoilt another way, with its em
    // made absurd wherever the spoiling leaves the cells readable: a cell
    // taken from it would show.
    const std::string face = kFaces[0];
    const int height = 19;
    newRun();
    const Measured truth = cellOf(face, height, 0);
    idle();
    const std::string good = bytes();
    const std::string identity = identityOfFile();
    ASSERT_TRUE(textcellfile::parse(good, identity));
    const std::string liar = textcellfile::format(identity, {{face, height, 0, glyphFontFamily(), 3, 1}});

    auto replaced = [](std::string s, const std::string& from, const std::string& to) {
        const auto at = s.find(from);
        return at == std::string::npos ? std::string() : s.replace(at, from.size(), to);
    };
    const std::string emField = "\t" + std::to_string(truth.em) + "\t" + std::to_string(truth.baseline) + "\n";
    const struct {
        const char* what;
        std::function<std::string()> contents;  // none: a folder in its place
    } cases[] = {
        {"empty", [] { return std::string(); }},
        {"cut in half", [&] { return liar.substr(0, liar.size() / 2); }},
        {"last line cut", [&] { return liar.substr(0, liar.size() - 3); }},
        {"a cell edited", [&] { return replaced(good, emField, "\t3\t1\n"); }},
        {"a line added", [&] { return liar + "cell\t" + face + "\t20\t0\tX\t3\t1\n"; }},
        {"another count", [&] { return replaced(liar, "end\t1\t", "end\t2\t"); }},
        {"not a cell file", [] { return std::string("[settings]\r\nA=1\r\n"); }},
        {"another Qt",
         [&] {
             return textcellfile::format(replaced(identity, "qt\t", "qt\t5."),
                                         {{face, height, 0, glyphFontFamily(), 3, 1}});
         }},
        {"a font file changed",
         [&] {
             return textcellfile::format(replaced(identity, ".tte\t", ".tte\t1"),
                                         {{face, height, 0, glyphFontFamily(), 3, 1}});
         }},
        {"a folder", nullptr},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(path_);
        if (c.contents) {
            const std::string contents = c.contents();
            ASSERT_FALSE(contents.empty() && std::string(c.what) != "empty") << c.what;
            write(contents);
        } else {
            std::filesystem::create_directory(path_);
        }
        newRun();
        const int before = textCellProbeRenderings();
        const Measured cell = cellOf(face, height, 0);
        EXPECT_EQ(cell.em, truth.em) << c.what;
        EXPECT_EQ(cell.baseline, truth.baseline) << c.what;
        EXPECT_GT(textCellProbeRenderings(), before) << c.what << ": measured anew";
        idle();
        if (c.contents) {
            EXPECT_EQ(bytes(), good) << c.what << ": written anew";
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(path_)) << c.what;
        }
    }
    // The untouched file is taken as it stands.
    std::filesystem::remove_all(path_);
    write(liar);
    newRun();
    EXPECT_EQ(cellOf(face, height, 0).em, 3);
}

TEST(TextCellFile, AFontFileReplacedOrTouchedChangesTheIdentity) {
    test::ensureApplication();
    runtime::testing::TempDir dir;
    const std::string font = dir / "glyphs.tte";
    std::ofstream(font) << "glyphs";
    const std::string before = textcellfile::identity("m", {"Noto Sans CJK JP"}, font);
    EXPECT_EQ(textcellfile::identity("m", {"Noto Sans CJK JP"}, font), before);
    EXPECT_NE(before.find(font), std::string::npos);
    EXPECT_NE(textcellfile::identity("n", {"Noto Sans CJK JP"}, font), before) << "another measure";
    const auto written = std::filesystem::last_write_time(font);
    std::filesystem::last_write_time(font, written + std::chrono::seconds(1));
    EXPECT_NE(textcellfile::identity("m", {"Noto Sans CJK JP"}, font), before) << "touched";
    std::ofstream(font) << "other glyphs";
    std::filesystem::last_write_time(font, written);
    EXPECT_NE(textcellfile::identity("m", {"Noto Sans CJK JP"}, font), before) << "another size";
    std::filesystem::remove(font);
    EXPECT_NE(textcellfile::identity("m", {"Noto Sans CJK JP"}, font), before) << "gone";
}

}  // namespace

namespace {

TEST(TextCellFont, DrawsEveryCharacterAsTheFontWithTheGlyphFontFirst) {
    // A cell's font may list its families in another order than the
    // widgets' fonts (glyph font first), but only where the pixels do not
    // change: Japanese, Latin, digits, marks and glyphs side by side.
    test::ensureApplication();
    registerGlyphFont(KEB32_GLYPH_FONT);
    const QString text = QString::fromUtf8("太陽\uE000 12°34′ gy【あア】\uE02F\uE01F (AqZ) ｱｸﾞ\uE03A");
    for (const char* face : kFaces) {
        for (unsigned style : {0u, unsigned{fsBold}}) {
            for (int height : {-12, -16, 13, 20, 37, -150}) {
                const TextCell& cell = textCell(face, height, style);
                QFont glyphFirst = cell.font;
                putGlyphFontFirst(glyphFirst);
                QImage drawn[2];
                for (int i = 0; i < 2; ++i) {
                    const int em = cell.font.pixelSize();
                    drawn[i] = QImage(em * static_cast<int>(text.size()), 3 * em, QImage::Format_RGB32);
                    drawn[i].fill(Qt::white);
                    QPainter p(&drawn[i]);
                    p.setFont(i == 0 ? cell.font : glyphFirst);
                    p.setPen(Qt::black);
                    p.drawText(QPointF(2, 2 * em), text);
                }
                EXPECT_TRUE(drawn[0] == drawn[1]) << face << " height " << height << " style " << style;
            }
        }
    }
}

}  // namespace
