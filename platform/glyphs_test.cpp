// The glyph font inside the UI fonts: every glyph code point drawn at the
// sizes the suite uses, distinct from every other and from the missing-glyph
// box; glyphs taken from it inside ordinary Japanese text; the gallery
// picture kept under the build folder for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <vector>

#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"

using namespace platform;

namespace {

// Code points of the glyphs: chart points 0..23, the user point, the 15
// aspects and the 12 signs.
std::vector<char32_t> glyphCodePoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 0xE000; c <= 0xE017; ++c) cps.push_back(c);
    cps.push_back(0xE01E);
    for (char32_t c = 0xE01F; c <= 0xE02D; ++c) cps.push_back(c);
    for (char32_t c = 0xE02F; c <= 0xE03A; ++c) cps.push_back(c);
    return cps;
}

std::string utf8(char32_t cp) { return QString::fromUcs4(&cp, 1).toStdString(); }

class GlyphFont : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::ensureApplication();
        ASSERT_TRUE(registerGlyphFont(KEB32_GLYPH_FONT)) << KEB32_GLYPH_FONT;
    }
};

// One glyph alone, black on white, at an em of px pixels, in a square of
// twice that size.
QImage renderAlone(const std::string& text, int px, const std::string& face = "ＭＳ Ｐゴシック") {
    QImage img(2 * px, 2 * px, QImage::Format_Grayscale8);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(uiFont(face, -px));
    p.setPen(Qt::black);
    p.drawText(QPoint(px / 4, px / 4 + QFontMetrics(p.font()).ascent() * 3 / 4), QString::fromStdString(text));
    return img;
}

int inkPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) ++n;
    return n;
}

int differingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 96) ++n;
    return n;
}

}  // namespace

TEST_F(GlyphFont, EveryGlyphIsDrawnDistinctAndNoneIsTheMissingGlyphBox) {
    const auto cps = glyphCodePoints();
    ASSERT_EQ(cps.size(), 52u);
    for (int px : {10, 14, 24, 48}) {
        // What the UI font shows for a private-use code point nobody supplies.
        const QImage missing = renderAlone(utf8(0xE018), px);
        std::vector<QImage> imgs;
        for (char32_t cp : cps) imgs.push_back(renderAlone(utf8(cp), px));
        // Pixels that must differ: one in a hundred of the em square, at least 3.
        const int minDiff = std::max(3, px * px / 100);
        for (std::size_t i = 0; i < cps.size(); ++i) {
            EXPECT_GT(inkPixels(imgs[i]), px / 2)
                << std::hex << "U+" << static_cast<unsigned>(cps[i]) << std::dec << " at " << px << " px is blank";
            EXPECT_GE(differingPixels(imgs[i], missing), minDiff)
                << std::hex << "U+" << static_cast<unsigned>(cps[i]) << std::dec << " at " << px
                << " px looks like the box";
            for (std::size_t j = i + 1; j < cps.size(); ++j) {
                EXPECT_GE(differingPixels(imgs[i], imgs[j]), minDiff)
                    << std::hex << "U+" << static_cast<unsigned>(cps[i]) << " and U+" << static_cast<unsigned>(cps[j])
                    << std::dec << " look alike at " << px << " px";
            }
        }
    }
}

TEST_F(GlyphFont, GlyphsInsideJapaneseTextComeFromTheGlyphFont) {
    const QString text = QString::fromUtf8("太陽\uE000は牡羊座\uE02Fの15度、月\uE001と合\uE01F");
    for (const char* face : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "メイリオ"}) {
        QTextLayout layout(text, uiFont(face, -14));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // The runs drawn with the glyph font carry exactly the glyphs of the
        // four private-use characters, in text order.
        QList<quint32> fromGlyphFont;
        int otherRuns = 0;
        QRawFont glyphRaw;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            if (run.rawFont().familyName() == qs(glyphFontFamily())) {
                fromGlyphFont += run.glyphIndexes();
                glyphRaw = run.rawFont();
            } else {
                ++otherRuns;
            }
        }
        ASSERT_TRUE(glyphRaw.isValid()) << face;
        EXPECT_EQ(fromGlyphFont, glyphRaw.glyphIndexesForString(QString::fromUtf8("\uE000\uE02F\uE001\uE01F"))) << face;
        EXPECT_EQ(fromGlyphFont.size(), 4) << face;
        EXPECT_GE(otherRuns, 1) << face;
    }
}

TEST_F(GlyphFont, AMenuBarDrawsItsTitlesAsWithTheGlyphFontFirst) {
    // Menu bars leave the glyph font out of their font (one font for the
    // text engine to make, not one per script): a bar of window titles is
    // as high and draws the same pixels as one given the application font
    // with the glyph font first, whichever of the suite's faces or the
    // system's own default that font names. A glyph in a title still draws.
    const QFont before = QApplication::font();
    const std::vector<std::string> titles = {"ファイル", "表示",   "座相",  "出生円",     "経過円", "調波",
                                             "機能",     "印刷",   "設定",  "バージョン", "終了",   "時期表（Ｔ）",
                                             "ｶﾅ表示",   "１２３", "星座", "合"};
    QFont defaultFace = before;  // the system's default face, as a program starts with
    for (const QFont& start : {defaultFace, uiFont("ＭＳ Ｐゴシック", -12), uiFont("ＭＳ ゴシック", -16)}) {
        QApplication::setFont(start);
        useGlyphFontEverywhere();
        QMenuBar withGlyphFontFirst, own;
        withGlyphFontFirst.setFont(QApplication::font());
        for (QMenuBar* bar : {&withGlyphFontFirst, &own})
            for (const std::string& t : titles) bar->addMenu(qs(t));
        const QSize size = withGlyphFontFirst.sizeHint();
        EXPECT_EQ(own.sizeHint(), size) << ss(start.family());
        for (QMenuBar* bar : {&withGlyphFontFirst, &own}) bar->resize(size);
        EXPECT_TRUE(own.grab().toImage() == withGlyphFontFirst.grab().toImage()) << ss(start.family());
    }
    QApplication::setFont(before);
}

TEST_F(GlyphFont, ACaptionFontDrawsAsTheUiFont) {
    // A caption's font leaves the glyph font out, and still draws names,
    // marks and a glyph among them as the font with the glyph font first
    // does, at the same line height.
    const char* captions[] = {"山田太郎",         " ＋ ",    "Taro Yamada gy", "ﾔﾏﾀﾞ ﾊﾅｺ", "花子（1985）",
                              "\uE02F星座\uE000", "【合成】"};
    for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "メイリオ"}) {
        for (unsigned style : {0u, unsigned{fsBold}}) {
            for (int height : {-12, -16, 20}) {
                const QFont ui = uiFont(face, height, style), caption = captionFont(face, height, style);
                const std::string where =
                    std::string(face) + " " + std::to_string(height) + " " + std::to_string(style);
                EXPECT_EQ(QFontMetrics(caption).height(), QFontMetrics(ui).height()) << where;
                EXPECT_EQ(QFontMetrics(caption).ascent(), QFontMetrics(ui).ascent()) << where;
                for (const char* text : captions) {
                    QImage drawn[2];
                    for (int i = 0; i < 2; ++i) {
                        drawn[i] = QImage(12 * std::abs(height), 3 * std::abs(height), QImage::Format_RGB32);
                        drawn[i].fill(Qt::white);
                        QPainter p(&drawn[i]);
                        p.setFont(i == 0 ? ui : caption);
                        p.setPen(Qt::black);
                        p.drawText(QPointF(2, 2 * std::abs(height)), QString::fromUtf8(text));
                    }
                    EXPECT_TRUE(drawn[0] == drawn[1]) << where << ": " << text;
                }
            }
        }
    }
}

TEST_F(GlyphFont, FixedPitchFaceAlignsColumnsByShiftJisBytes) {
    for (int h : {-12, -13, -16}) {
        QImage img(10, 10, QImage::Format_RGB32);
        Canvas c(img);
        c.Font.Name = "ＭＳ ゴシック";
        c.Font.Height = h;
        // One byte a column: a text is as wide as as many half-width
        // characters as its Shift-JIS form has bytes.
        const int two = c.TextWidth("AB");
        EXPECT_GT(two, 0);
        EXPECT_EQ(c.TextWidth("あ"), two) << h;
        EXPECT_EQ(c.TextWidth("ｱｲ"), two) << h;
        EXPECT_EQ(c.TextWidth("\uE000"), two) << h;
        EXPECT_EQ(c.TextWidth("12:\uE02F牡羊"), c.TextWidth("123456789")) << h;
        EXPECT_EQ(c.TextWidth("日本語テキスト"), c.TextWidth("ABCDEFGHIJKLMN")) << h;
    }
}

TEST_F(GlyphFont, GalleryPictureIsWritten) {
    const auto cps = glyphCodePoints();
    const int sizes[] = {10, 14, 24, 48};
    const int perLine = 26;
    auto step = [](int px) { return px * 13 / 10 + 4; };
    int height = 8;
    for (int px : sizes) height += 2 * (px * 3 / 2 + 6);
    height += 3 * 30;
    QImage img(perLine * step(48) + 16, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        Canvas c(img);
        c.Brush.Style = BrushStyle::Clear;
        c.Font.Name = "ＭＳ Ｐゴシック";
        int y = 8;
        for (int px : sizes) {
            c.Font.Height = -px;
            for (std::size_t i = 0; i < cps.size(); ++i) {
                if (i > 0 && i % perLine == 0) y += px * 3 / 2 + 6;
                c.TextOut(8 + static_cast<int>(i % perLine) * step(px), y, utf8(cps[i]));
            }
            y += px * 3 / 2 + 6;
        }
        for (const char* face : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "メイリオ"}) {
            c.Font.Name = face;
            c.Font.Height = -16;
            c.TextOut(
                8, y,
                std::string(face) +
                    ": 太陽\uE000は牡羊座\uE02Fの15度、月\uE001蟹座\uE032 合\uE01F 三分\uE022 Asc\uE00A MC\uE00B");
            y += 30;
        }
    }
    const QString path = QStringLiteral(KEB32_TEST_OUTPUT_DIR "/glyph_gallery.png");
    ASSERT_TRUE(img.save(path));
    EXPECT_TRUE(QImage(path).size() == img.size());
}
