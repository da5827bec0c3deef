// Canvas rules: colour byte order, opaque and clear text, font heights,
// shapes excluding their right and bottom edges, printer and clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPrinter>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/dialogs.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_printer.h"

using namespace platform;

namespace {
class CanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::ensureApplication();
        registerGlyphFont(KEB32_GLYPH_FONT);
    }
};
}  // namespace

TEST_F(CanvasTest, ColoursAreInWindowsOrderRedInTheLowByte) {
    struct Row {
        TColor colour;
        int r, g, b;
    };
    const Row rows[] = {{0x0000FF, 255, 0, 0},
                        {clLime, 0, 255, 0},
                        {clBlue, 0, 0, 255},
                        {clAqua, 0, 255, 255},
                        {0x123456, 0x56, 0x34, 0x12}};
    for (const auto& row : rows) {
        EXPECT_EQ(toQColor(row.colour), QColor(row.r, row.g, row.b)) << std::hex << row.colour;
        EXPECT_EQ(fromQColor(QColor(row.r, row.g, row.b)), row.colour);
    }
    QImage img(4, 4, QImage::Format_RGB32);
    Canvas c(img);
    c.Brush.Color = rgb(10, 20, 30);
    c.FillRect(QRect(0, 0, 4, 4));
    c.painter().end();
    EXPECT_EQ(QColor(img.pixel(1, 1)), QColor(10, 20, 30));
}

TEST_F(CanvasTest, TextBackgroundIsOpaqueOnlyWithASolidBrush) {
    for (bool solid : {true, false}) {
        QImage img(120, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        int w = 0, h = 0;
        {
            Canvas c(img);
            c.Font.Name = "ＭＳ ゴシック";
            c.Font.Height = -16;
            c.Font.Color = clBlack;
            c.Brush.Color = clRed;
            c.Brush.Style = solid ? BrushStyle::Solid : BrushStyle::Clear;
            c.TextOut(10, 5, "- -");
            w = c.TextWidth("- -");
            h = c.TextHeight("- -");
        }
        // The blank between the dashes: red under an opaque text, white under a clear one.
        const QColor inCell(img.pixel(10 + w / 2, 5 + 1));
        EXPECT_EQ(inCell, solid ? QColor(255, 0, 0) : QColor(255, 255, 255)) << "solid=" << solid;
        // Nothing outside the text cell.
        EXPECT_EQ(QColor(img.pixel(10 + w + 1, 5 + h / 2)), QColor(255, 255, 255));
        EXPECT_EQ(QColor(img.pixel(9, 5 + h / 2)), QColor(255, 255, 255));
        EXPECT_EQ(QColor(img.pixel(10 + w / 2, 5 + h)), QColor(255, 255, 255));
    }
}

TEST_F(CanvasTest, FontHeightRules) {
    // Negative: character height; points at 96 dpi; positive: cell height.
    EXPECT_EQ(heightForPoints(9), -12);
    EXPECT_EQ(heightForPoints(10), -13);
    EXPECT_EQ(heightForPoints(12), -16);
    EXPECT_EQ(uiFont("ＭＳ ゴシック", -13).pixelSize(), 13);
    for (int cell : {13, 16, 20, 29}) {
        const QFont f = uiFont("ＭＳ Ｐゴシック", cell);
        EXPECT_NEAR(QFontMetrics(f).height(), cell, 1) << cell;
        EXPECT_LT(f.pixelSize(), cell);
    }
    EXPECT_EQ(mappedFamily("ＭＳ ゴシック"), "Noto Sans Mono CJK JP");
    EXPECT_EQ(mappedFamily("ＭＳ Ｐゴシック"), "Noto Sans CJK JP");
    EXPECT_EQ(mappedFamily("Yu Gothic UI"), "Noto Sans CJK JP");
    EXPECT_EQ(uiFont("ＭＳ ゴシック", -12).families().first().toStdString(), glyphFontFamily());
}

// The rows a text's ink covers on a white picture: first and last, -1 when
// blank. Anti-aliasing haze lighter than an eighth of the ink (what a
// neighbouring row drawn over it would not be missed for) does not count.
std::pair<int, int> inkRows(const QImage& img) {
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) < 224) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// Every face the suite maps, and the sample of what the windows write:
// Japanese, Latin descenders, brackets, glyphs and digits.
const char* const kFaces[] = {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "MS UI Gothic", "メイリオ"};
const std::string kCellSample = "漢字（東京）【ｱｸﾞ】gjy|Qp 1992 \uE000\uE001\uE02F\uE01F 12°34′";

// The sample drawn by a canvas at (4, margin) on a white picture, and the
// text height the canvas reports.
std::pair<QImage, int> drawnCell(const char* face, int h, unsigned style, int margin) {
    const int cellHeight = std::abs(h);
    QImage img(900 * std::max(1, cellHeight / 20), cellHeight + 2 * margin, QImage::Format_RGB32);
    img.fill(Qt::white);
    int reported = 0;
    {
        Canvas c(img);
        c.Font.Name = face;
        c.Font.Height = h;
        c.Font.Style = style;
        c.Brush.Style = BrushStyle::Clear;
        c.TextOut(4, margin, kCellSample);
        reported = c.TextHeight(kCellSample);
    }
    return {img, reported};
}

// The ink stays between y and y + |height| and uses that cell: it reaches
// within two pixels of either edge (one at small sizes, a sixteenth more
// at large ones).
void expectInkFillsItsCell(const QImage& img, int margin, int cellHeight, const std::string& where) {
    const auto [first, last] = inkRows(img);
    ASSERT_GE(first, 0) << where;
    EXPECT_GE(first, margin) << where;
    EXPECT_LE(last, margin + cellHeight - 1) << where;
    const int slack = cellHeight >= 16 ? 2 + cellHeight / 16 : 1;
    EXPECT_LE(first, margin + slack) << where;
    EXPECT_GE(last, margin + cellHeight - 1 - slack) << where;
}

TEST_F(CanvasTest, TextFitsInACellAsHighAsTheFontHeight) {
    // Owner-drawn rows are as high as their font: every face the suite maps,
    // at the heights its windows use, keeps Japanese, Latin descenders,
    // brackets and glyphs between y and y + |height|, and fills that cell.
    const int heights[] = {-8, -9, -10, -11, -12, -13, -14, -15, -16, -18, -20, -24, -32, -48, 10, 12, 13, 16, 20};
    QImage sheet(1100, 40 * 19 * 2, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    int sheetY = 4;
    for (const char* face : kFaces) {
        for (unsigned style : {0u, unsigned{fsBold}}) {
            for (int h : heights) {
                const int top = 6;
                const int cellHeight = std::abs(h);
                const auto [img, reported] = drawnCell(face, h, style, top);
                const std::string where =
                    std::string(face) + " height " + std::to_string(h) + " style " + std::to_string(style);
                EXPECT_EQ(reported, cellHeight) << where;
                expectInkFillsItsCell(img, top, cellHeight, where);
                if (h == -12 || h == -16 || h == 20) {
                    QPainter p(&sheet);
                    p.drawImage(QPoint(4, sheetY), img);
                    p.setPen(Qt::red);
                    p.drawLine(0, sheetY + top - 1, 3, sheetY + top - 1);
                    p.drawLine(0, sheetY + top + cellHeight, 3, sheetY + top + cellHeight);
                    sheetY += img.height() + 2;
                }
            }
        }
    }
    EXPECT_TRUE(sheet.copy(0, 0, sheet.width(), sheetY).save(KEB32_TEST_OUTPUT_DIR "/text_cells.png"));
}

TEST_F(CanvasTest, ACellAtPrinterSizeTakesAtMostTwoRenderingsOnFewRowsAndHoldsItsText) {
    // A printer at 1200 dots per inch turns the windows' fonts into cells of
    // a few hundred pixels. Finding the em of such a cell renders the probe
    // text at most twice (the face's measure at the reference size is made
    // once, here by the warm-up cell), on fewer rows in all than the cell
    // has (a picture of the whole text is four ems high, over three cells),
    // and the text keeps to its cell. One face of each of the two families
    // the faces map to.
    for (const char* face : {"ＭＳ ゴシック", "ＭＳ Ｐゴシック"}) {
        for (unsigned style : {0u, unsigned{fsBold}}) {
            (void)textCell(face, -13, style);
            for (int h : {-151, 209, -437}) {
                const std::string where =
                    std::string(face) + " height " + std::to_string(h) + " style " + std::to_string(style);
                const int before = textCellProbeRenderings();
                const long long rowsBefore = textCellProbeRows();
                (void)textCell(face, h, style);
                EXPECT_LE(textCellProbeRenderings() - before, 2) << where;
                EXPECT_LT(textCellProbeRows() - rowsBefore, std::abs(h)) << where;
                const int top = 6;
                const auto [img, reported] = drawnCell(face, h, style, top);
                EXPECT_EQ(reported, std::abs(h)) << where;
                expectInkFillsItsCell(img, top, std::abs(h), where);
            }
        }
    }
}

TEST_F(CanvasTest, APrinterCellFoundOnTwoBandsOfRowsIsTheCellOfAPictureOfEveryRow) {
    // Printer cells find their ink on two narrow bands of rows; the em and
    // the baseline are those a picture of every row gives, for both
    // families, regular and bold, from just above the reference size up.
    struct Cell {
        int em, baseline;
    };
    const struct {
        const char* face;
        unsigned style;
        int height;
    } cells[] = {{"ＭＳ ゴシック", 0, 76},    {"ＭＳ ゴシック", 0, 209},       {"ＭＳ ゴシック", fsBold, 437},
                 {"ＭＳ Ｐゴシック", 0, 151}, {"ＭＳ Ｐゴシック", fsBold, 97}, {"ＭＳ Ｐゴシック", fsBold, 303}};
    auto measured = [&](bool bands) {
        const bool before = measureLargeCellsOnBands(bands);
        forgetTextCells();
        std::vector<Cell> found;
        for (const auto& c : cells) {
            const TextCell& cell = textCell(c.face, c.height, c.style);
            found.push_back({cell.font.pixelSize(), cell.baseline});
        }
        measureLargeCellsOnBands(before);
        forgetTextCells();
        return found;
    };
    const std::vector<Cell> onBands = measured(true), onWholePictures = measured(false);
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        const std::string where = std::string(cells[i].face) + " height " + std::to_string(cells[i].height) +
                                  " style " + std::to_string(cells[i].style);
        EXPECT_GT(onWholePictures[i].em, 64) << where << ": above the reference size";
        EXPECT_EQ(onBands[i].em, onWholePictures[i].em) << where;
        EXPECT_EQ(onBands[i].baseline, onWholePictures[i].baseline) << where;
    }
}

TEST_F(CanvasTest, OpaqueTextFillsExactlyItsCell) {
    for (int h : {-12, -16, 13}) {
        QImage img(200, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        int w = 0;
        {
            Canvas c(img);
            c.Font.Name = "ＭＳ Ｐゴシック";
            c.Font.Height = h;
            c.Brush.Color = clYellow;
            c.TextOut(10, 10, "日付 gy");
            w = c.TextWidth("日付 gy");
        }
        EXPECT_EQ(QColor(img.pixel(10 + w - 1, 10)), QColor(Qt::yellow)) << h;
        EXPECT_EQ(QColor(img.pixel(10 + w - 1, 10 + std::abs(h) - 1)), QColor(Qt::yellow)) << h;
        EXPECT_EQ(QColor(img.pixel(10 + w - 1, 10 + std::abs(h))), QColor(Qt::white)) << h;
        EXPECT_EQ(QColor(img.pixel(10 + w - 1, 9)), QColor(Qt::white)) << h;
        EXPECT_EQ(QColor(img.pixel(10 + w, 12)), QColor(Qt::white)) << h;
    }
}

namespace {

// Texts drawn in turn on one picture, the same text in several fonts,
// colours and brushes, a text changed by a character, clipped and moved
// texts, an underlined font and a tab (drawn as the painter draws them),
// and a text as large as on a printer's page.
struct TextStep {
    const char* face;
    int height;
    unsigned style;
    TColor colour;
    BrushStyle brush;
    const char* text;
    int x, y;
    bool clipped = false;
    QPoint moved = {};  // the painter's own offset
};

const TextStep kTextSteps[] = {
    {"ＭＳ ゴシック", -16, 0, clBlack, BrushStyle::Solid, "太陽\uE000 12°34′ gy", 4, 4},
    {"ＭＳ Ｐゴシック", -16, 0, clRed, BrushStyle::Solid, "太陽\uE000 12°34′ gy", 4, 24},
    {"ＭＳ ゴシック", -16, fsBold, clBlue, BrushStyle::Clear, "太陽\uE000 12°34′ gy", 4, 44},
    {"ＭＳ ゴシック", -16, 0, clGreen, BrushStyle::Solid, "太陽\uE000 12°35′ gy", 4, 64},
    {"ＭＳ ゴシック", -21, 0, clBlack, BrushStyle::Solid, "太陽\uE000 12°34′ gy", 4, 84},
    {"ＭＳ ゴシック", 13, 0, clPurple, BrushStyle::Solid, "牡羊座\uE02F (AqZ) <b>", 4, 110},
    {"ＭＳ ゴシック", -16, 0, clBlack, BrushStyle::Solid, "太陽\uE000 12°34′ gy", 50, 130, true},
    {"ＭＳ ゴシック", -16, 0, clMaroon, BrushStyle::Solid, "太陽\uE000 12°34′ gy", 4, 150, false, {3, 2}},
    {"ＭＳ Ｐゴシック", -14, fsUnderline, clBlack, BrushStyle::Solid, "下線 under", 4, 172},
    {"ＭＳ Ｐゴシック", -14, 0, clBlack, BrushStyle::Solid, "a\tb", 4, 192},
    {"ＭＳ ゴシック", -16, 0, clBlack, BrushStyle::Solid, "", 4, 212},
    {"ＭＳ ゴシック", -150, 0, clBlack, BrushStyle::Solid, "陽\uE000g", 4, 230},  // a printer page's size
};

QImage drawnTextSteps(int dotsPerInch) {
    QImage img(480, 390, QImage::Format_RGB32);
    img.setDotsPerMeterX(static_cast<int>(std::lround(dotsPerInch / 0.0254)));
    img.setDotsPerMeterY(static_cast<int>(std::lround(dotsPerInch / 0.0254)));
    img.fill(Qt::white);
    Canvas c(img);
    c.Brush.Color = clYellow;
    for (const TextStep& s : kTextSteps) {
        c.Font.Name = s.face;
        c.Font.Height = s.height;
        c.Font.Style = s.style;
        c.Font.Color = s.colour;
        c.Brush.Style = s.brush;
        c.painter().save();
        c.painter().translate(s.moved);
        if (s.clipped) {
            c.TextRect(QRect(s.x + 10, s.y + 3, 60, 10), s.x, s.y, s.text);
        } else {
            c.TextOut(s.x, s.y, s.text);
        }
        c.painter().restore();
    }
    return img;
}

}  // namespace

TEST_F(CanvasTest, KeptTextsDrawTheSamePixelsAsTextsShapedWhereDrawn) {
    const std::size_t capacity = shapedTextCapacity();
    for (int dpi : {96, 600}) {
        setShapedTextCapacity(0);
        const QImage plain = drawnTextSteps(dpi);
        plain.save(QString(KEB32_TEST_OUTPUT_DIR "/text_steps_%1dpi.png").arg(dpi));
        const struct {
            const char* what;
            std::size_t keep;
        } runs[] = {{"cold", capacity}, {"warm", capacity}, {"two kept, the others let go", 2}};
        for (const auto& r : runs) {
            setShapedTextCapacity(r.keep);
            const QImage kept = drawnTextSteps(dpi);
            EXPECT_TRUE(kept == plain) << r.what << " at " << dpi << " dpi";
            if (kept != plain) kept.save(QString(KEB32_TEST_OUTPUT_DIR "/text_steps_%1dpi_kept_%2.png").arg(dpi).arg(r.keep));
        }
        setShapedTextCapacity(capacity);
    }
}

TEST_F(CanvasTest, TextsKeptBeforeTheCellsWereForgottenAreNotDrawnInTheNewCells) {
    // Forgotten cells make way for new ones: a text shaped in an old cell
    // must not be taken for the same text in a new cell of another size.
    // A canvas keeps the cell of its font, so one that drew before the cells
    // were forgotten draws on in its old cell, and that in its own size.
    // Each is drawn and measured as with no texts kept.
    const int heights[] = {-13, -20, -31, -44, -57, -76};
    struct Drawn {
        QImage picture;
        int width = 0;
    };
    struct Open {
        QImage picture{900, 100, QImage::Format_RGB32};
        Canvas canvas{picture};
        Drawn draw(int h) {
            canvas.Brush.Style = BrushStyle::Solid;
            canvas.Brush.Color = clWhite;
            canvas.FillRect(picture.rect());
            canvas.Font.Name = "ＭＳ ゴシック";
            canvas.Font.Height = h;
            canvas.Brush.Style = BrushStyle::Clear;
            canvas.TextOut(4, 4, kCellSample);
            return {picture.copy(), canvas.TextWidth(kCellSample)};
        }
    };
    auto drawn = [](int h) { return Open().draw(h); };
    const std::size_t capacity = shapedTextCapacity();
    setShapedTextCapacity(0);
    std::map<int, Drawn> plain;
    for (int h : heights) plain[h] = drawn(h);
    setShapedTextCapacity(capacity);
    std::map<int, std::unique_ptr<Open>> open;
    for (int h : heights) (void)open.emplace(h, std::make_unique<Open>()).first->second->draw(h);
    forgetTextCells();
    auto expectPlain = [&](const Drawn& d, int h, const char* where) {
        EXPECT_EQ(d.width, plain[h].width) << "height " << h << where;
        EXPECT_TRUE(d.picture == plain[h].picture) << "height " << h << where;
    };
    for (auto h = std::rbegin(heights); h != std::rend(heights); ++h) expectPlain(drawn(*h), *h, ", a new cell");
    // The largest height draws its kept glyphs from Qt's glyph cache of its
    // size, which the new cell's measure may have filled again in between:
    // after other tests of the process drew at printer sizes, its pixels may
    // then differ by antialiasing alone. Its size still must not.
    for (int h : heights) {
        const Drawn again = open[h]->draw(h);
        if (h == heights[std::size(heights) - 1]) {
            EXPECT_EQ(again.width, plain[h].width) << "height " << h << ", the cell made before";
            EXPECT_EQ(inkRows(again.picture), inkRows(plain[h].picture)) << "height " << h << ", the cell made before";
        } else {
            expectPlain(again, h, ", the cell made before");
        }
    }
}

TEST_F(CanvasTest, KeptTextsAreBoundedAndMeasuredAsDrawn) {
    const std::size_t capacity = shapedTextCapacity();
    setShapedTextCapacity(0);
    EXPECT_EQ(shapedTextsKept(), 0u);
    setShapedTextCapacity(5);
    QImage img(200, 40, QImage::Format_RGB32);
    {
        Canvas c(img);
        for (int i = 0; i < 12; ++i) {
            c.TextOut(0, 0, std::to_string(i * 1000));
            EXPECT_LE(shapedTextsKept(), 5u) << i;
        }
        EXPECT_EQ(shapedTextsKept(), 5u);
        // The same text kept in two fonts: each width is the one measured afresh.
        c.Font.Height = -12;
        const int small = c.TextWidth("11000");
        c.Font.Height = -24;
        const int large = c.TextWidth("11000");
        setShapedTextCapacity(0);
        EXPECT_EQ(c.TextWidth("11000"), large);
        c.Font.Height = -12;
        EXPECT_EQ(c.TextWidth("11000"), small);
        EXPECT_GT(large, small);
    }
    setShapedTextCapacity(capacity);
}

TEST_F(CanvasTest, ATextFirstDrawnIsAsWideAsItsMeasure) {
    // A text drawn before it was measured is shaped once, for its glyphs and
    // its width: the width is the one the font's metrics give the text.
    const std::size_t capacity = shapedTextCapacity();
    const char* texts[] = {"",
                           " ",
                           "a ",
                           " a",
                           "太陽\uE000 12°34′ gy",
                           "AV To WA Ty",
                           "ｱｸﾞｶﾞ",
                           "【座相】（）",
                           "\uE02F\uE01F",
                           "12.5   ",
                           "fi fl ffi",
                           "e\u0301a\u0308",
                           "−0.5°",
                           "ABC漢字abc"};
    const struct {
        const char* face;
        int height;
        unsigned style;
        int dpi;
    } fonts[] = {{"ＭＳ ゴシック", -12, 0, 96},
                 {"ＭＳ Ｐゴシック", -16, 0, 96},
                 {"ＭＳ ゴシック", 13, fsBold, 96},
                 {"ＭＳ Ｐゴシック", 37, fsBold, 96},
                 {"ＭＳ ゴシック", -16, 0, 600}};
    for (const auto& f : fonts) {
        QImage img(400, 80, QImage::Format_RGB32);
        img.setDotsPerMeterX(static_cast<int>(std::lround(f.dpi / 0.0254)));
        img.setDotsPerMeterY(static_cast<int>(std::lround(f.dpi / 0.0254)));
        img.fill(Qt::white);
        Canvas c(img);
        c.Font.Name = f.face;
        c.Font.Height = f.height;
        c.Font.Style = f.style;
        for (const char* t : texts) {
            setShapedTextCapacity(0);  // forgets every kept text
            const int measured = c.TextWidth(t);
            setShapedTextCapacity(capacity);
            c.TextOut(4, 4, t);
            EXPECT_EQ(c.TextWidth(t), measured) << f.face << " " << f.height << " at " << f.dpi << " dpi: " << t;
        }
    }
    setShapedTextCapacity(capacity);
}

TEST_F(CanvasTest, RectangleExcludesItsRightAndBottomEdges) {
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        Canvas c(img);
        c.Pen.Color = clBlack;
        c.Brush.Color = clYellow;
        c.Rectangle(2, 3, 12, 9);
    }
    EXPECT_EQ(QColor(img.pixel(2, 3)), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(11, 8)), QColor(Qt::black));
    EXPECT_EQ(QColor(img.pixel(12, 8)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(11, 9)), QColor(Qt::white));
    EXPECT_EQ(QColor(img.pixel(6, 6)), QColor(Qt::yellow));
}

TEST_F(CanvasTest, PrinterWritesPagesToPdfWithTheGlyphFontEmbedded) {
    const std::string path = KEB32_TEST_OUTPUT_DIR "/printer_test.pdf";
    QFile::remove(QString::fromStdString(path));
    Printer p;
    p.SetTitle("チャート");
    p.SetPdfOutput(path);
    p.BeginDoc();
    EXPECT_GT(p.PageWidth(), 1000);
    p.canvas().Font.Height = -60;
    p.canvas().TextOut(100, 100, "太陽\uE000 牡羊座\uE02F");
    p.NewPage();
    p.canvas().Rectangle(100, 100, 600, 600);
    p.EndDoc();
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    EXPECT_TRUE(pdf.contains("TavoEUDC"));
}

// The paper of a PDF's first page ("/MediaBox [...]").
QByteArray mediaBoxOf(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray pdf = f.readAll();
    const qsizetype at = pdf.indexOf("/MediaBox");
    return at < 0 ? QByteArray() : pdf.mid(at, pdf.indexOf(']', at) - at);
}

TEST_F(CanvasTest, ALowResolutionPrinterPrintsTheSamePaperInFewerDotsWhileItLives) {
    const auto printOne = [](const std::string& path) {
        Printer p;
        test::ScriptedDialogs dlg;
        dlg.expect(test::DialogKind::Print).printToFile(path);
        EXPECT_TRUE(PrintDialogExecute(p));
        p.BeginDoc();
        p.canvas().Rectangle(10, 10, p.PageWidth() - 10, p.PageHeight() - 10);
        p.EndDoc();
        return std::pair{QSize(p.PageWidth(), p.PageHeight()), p.qtPrinter().logicalDpiX()};
    };
    const std::string full = KEB32_TEST_OUTPUT_DIR "/printer_full.pdf";
    const std::string low = KEB32_TEST_OUTPUT_DIR "/printer_low.pdf";
    const auto [fullPage, fullDpi] = printOne(full);
    QSize lowPage;
    {
        test::LowResolutionPrinter lower;
        const auto [page, dpi] = printOne(low);
        lowPage = page;
        EXPECT_EQ(dpi, test::LowResolutionPrinter::kDotsPerInch);
    }
    EXPECT_EQ(fullDpi, 1200);
    const double scale = double(test::LowResolutionPrinter::kDotsPerInch) / fullDpi;
    EXPECT_NEAR(lowPage.width(), fullPage.width() * scale, 1.0);
    EXPECT_NEAR(lowPage.height(), fullPage.height() * scale, 1.0);
    ASSERT_FALSE(mediaBoxOf(full).isEmpty());
    EXPECT_EQ(mediaBoxOf(low), mediaBoxOf(full)) << "the same paper";
    // Afterwards a printer has its own resolution again.
    Printer after;
    EXPECT_EQ(after.qtPrinter().logicalDpiX(), fullDpi);
}

TEST_F(CanvasTest, ClipboardTakesPicturesAndText) {
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(QColor(0, 128, 255));
    clipboardSetImage(img);
    const QImage back = QApplication::clipboard()->image();
    EXPECT_EQ(back.size(), img.size());
    clipboardSetText("出生データ");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "出生データ");
}
