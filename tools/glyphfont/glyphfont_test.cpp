// Single glyphs of the glyph font drawn large and checked by what can be
// seen, and the names of the bodies they stand for: which way the Moon's crescent opens (against the Moon symbol U+263D
// of a system font), the ring of Eris, the three letters of 1992 QB1. The
// picture of the chart-point glyphs is written into the build folder.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cstdlib>
#include <queue>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "shared/astro/captions.h"

namespace {

constexpr int em = 160;  // pixels of the em square the glyphs are drawn at

// One character alone in black on white, em pixels high, in a square of twice
// that, drawn in `family`.
QImage render(char32_t cp, const QString& family) {
    QImage img(2 * em, 2 * em, QImage::Format_Grayscale8);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont font(family);
    font.setPixelSize(em);
    font.setStyleStrategy(QFont::NoFontMerging);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(em / 2, em * 3 / 2), QString::fromUcs4(&cp, 1));
    return img;
}

bool ink(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    double cx = 0, cy = 0;  // centre of the ink
};

Box inkBox(const QImage& img) {
    Box b;
    long n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (ink(img, x, y)) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                b.cx += x, b.cy += y, ++n;
            }
    if (n) b.cx /= n, b.cy /= n;
    return b;
}

// Areas of blank pixels that ink closes in on every side (the counters of
// letters, the inside of a ring): their centres.
std::vector<QPoint> enclosedAreas(const QImage& img) {
    const int w = img.width(), h = img.height();
    std::vector<int> seen(static_cast<std::size_t>(w * h), 0);
    std::vector<QPoint> areas;
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            if (ink(img, sx, sy) || seen[static_cast<std::size_t>(sy * w + sx)]) continue;
            bool open = false;
            long n = 0, ax = 0, ay = 0;
            std::queue<QPoint> q;
            q.push({sx, sy});
            seen[static_cast<std::size_t>(sy * w + sx)] = 1;
            while (!q.empty()) {
                const QPoint p = q.front();
                q.pop();
                ++n, ax += p.x(), ay += p.y();
                if (p.x() == 0 || p.y() == 0 || p.x() == w - 1 || p.y() == h - 1) open = true;
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint r = p + d;
                    if (r.x() < 0 || r.y() < 0 || r.x() >= w || r.y() >= h) continue;
                    auto& s = seen[static_cast<std::size_t>(r.y() * w + r.x())];
                    if (s || ink(img, r.x(), r.y())) continue;
                    s = 1;
                    q.push(r);
                }
            }
            if (!open && n > em * em / 400) areas.push_back(QPoint(static_cast<int>(ax / n), static_cast<int>(ay / n)));
        }
    return areas;
}

class GlyphDrawings : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::test::ensureApplication();
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(KEB32_GLYPH_FONT));
        ASSERT_GE(id, 0) << KEB32_GLYPH_FONT;
        family() = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    static QString& family() {
        static QString f;
        return f;
    }
};

// The Moon as charts show it, ☽: its back to the right and its horns to the
// left, so the ink leans right of the middle of its box and the middle row
// is blank on the left.
TEST_F(GlyphDrawings, MoonCrescentOpensToTheLeft) {
    const QImage moon = render(0xE001, family());
    const Box b = inkBox(moon);
    ASSERT_GT(b.x1, b.x0);
    EXPECT_GT(b.cx, (b.x0 + b.x1) / 2.0) << "the crescent's back is not on the right";
    const int mid = (b.y0 + b.y1) / 2;
    for (int x = b.x0; x < b.x0 + (b.x1 - b.x0) * 2 / 5; ++x)
        EXPECT_FALSE(ink(moon, x, mid)) << "ink at the left of the middle row";

    // The same lean as the Moon symbol of a system font, where there is one.
    for (const QString& reference : {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols")}) {
        if (!QFontDatabase::families().contains(reference)) continue;
        if (!QRawFont::fromFont(QFont(reference)).supportsCharacter(char32_t{0x263D})) continue;
        const Box r = inkBox(render(0x263D, reference));
        EXPECT_EQ(r.cx > (r.x0 + r.x1) / 2.0, b.cx > (b.x0 + b.x1) / 2.0) << reference.toStdString();
    }
}

// Point 23 is Eris: a ring above a stem that ends in a downward arrowhead.
TEST_F(GlyphDrawings, PointTwentyThreeIsErisRingAboveItsArrow) {
    const QImage eris = render(0xE017, family());
    const Box b = inkBox(eris);
    const auto areas = enclosedAreas(eris);
    ASSERT_EQ(areas.size(), 1u) << "one ring";
    EXPECT_LT(areas[0].y(), (b.y0 + b.y1) / 2) << "the ring stands above the middle";
    EXPECT_NEAR(areas[0].x(), (b.x0 + b.x1) / 2, em / 20) << "the ring on the stem";
    // The arrowhead: the bottom rows are wider than the stem above them.
    auto width = [&](int y) {
        int l = b.x1, r = b.x0;
        for (int x = b.x0; x <= b.x1; ++x)
            if (ink(eris, x, y)) l = std::min(l, x), r = std::max(r, x);
        return r - l;
    };
    const int stem = width(b.y1 - (b.y1 - b.y0) / 3);
    EXPECT_GT(width(b.y1 - (b.y1 - b.y0) / 10), 2 * stem);
}

// Point 22 is 1992 QB1, drawn as its abbreviation: three letters side by
// side, with the counters of Q (one) and B (two), over most of the width.
TEST_F(GlyphDrawings, PointTwentyTwoIsQB1) {
    const QImage qb1 = render(0xE016, family());
    const Box b = inkBox(qb1);
    auto areas = enclosedAreas(qb1);
    ASSERT_EQ(areas.size(), 3u);
    std::sort(areas.begin(), areas.end(), [](const QPoint& p, const QPoint& q) { return p.x() < q.x(); });
    const int third = (b.x1 - b.x0) / 3;
    EXPECT_LT(areas[0].x(), b.x0 + third) << "Q's counter in the first third";
    for (int i : {1, 2}) {
        EXPECT_GE(areas[i].x(), b.x0 + third) << "B's counters in the middle third";
        EXPECT_LT(areas[i].x(), b.x0 + 2 * third);
    }
    EXPECT_LT(std::abs(areas[1].x() - areas[2].x()), em / 10) << "B's counters one above the other";
    EXPECT_GT(std::abs(areas[1].y() - areas[2].y()), em / 5);
    EXPECT_GT(b.x1 - b.x0, em * 7 / 10);
}

// The names of points 17 to 23, the bodies the glyphs stand for, are in the
// shipped common caption file.
TEST(ChartPointNames, FurtherBodiesAreNamedInTheCommonCaptionFile) {
    astro::CaptionTable captions{};
    ASSERT_EQ(astro::LanguageDataRead(KEB32_CAPTION_DIR "/KEB32common.jpn", captions), 0);
    const char* names[] = {"セレス", "パラス", "ジュノー", "ベスタ", "キローン", "１９９２ＱＢ１", "エリス"};
    for (int point = 17; point <= 23; ++point)
        EXPECT_EQ(captions[static_cast<std::size_t>(astro::kFurtherBodyNameCaption + point - 17)], names[point - 17])
            << "point " << point;
}

// The 24 chart-point glyphs large, with their numbers, for a look.
TEST_F(GlyphDrawings, ChartPointPictureIsWritten) {
    const int cell = 90;
    QImage img(12 * cell, 2 * cell + 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        QFont glyphs(family());
        glyphs.setPixelSize(56);
        QFont numbers;
        numbers.setPixelSize(12);
        for (int i = 0; i < 24; ++i) {
            const int x = (i % 12) * cell, y = (i / 12) * (cell + 10);
            p.setPen(QColor(200, 200, 200));
            p.drawRect(x, y, cell - 1, cell + 9);
            p.setPen(Qt::black);
            p.setFont(numbers);
            p.drawText(x + 4, y + 14, QString::number(i));
            p.setFont(glyphs);
            const char32_t cp = 0xE000 + static_cast<char32_t>(i);
            p.drawText(x + 17, y + 78, QString::fromUcs4(&cp, 1));
        }
    }
    const QString path = QStringLiteral(KEB32_TEST_OUTPUT_DIR "/chart_point_glyphs.png");
    ASSERT_TRUE(img.save(path));
    EXPECT_EQ(QImage(path).size(), img.size());
}

}  // namespace
