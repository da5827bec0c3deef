#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <utility>

#include "platform/form.h"

namespace platform {

namespace {

constexpr const char* kFixedFamily = "Noto Sans Mono CJK JP";
constexpr const char* kProportionalFamily = "Noto Sans CJK JP";

std::string& glyphFamilyStore() {
    static std::string family;
    return family;
}

}  // namespace

std::string glyphFontFamily() { return glyphFamilyStore(); }

bool registerGlyphFont(const std::string& path) {
    const int id = QFontDatabase::addApplicationFont(qs(path));
    if (id < 0) return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return false;
    glyphFamilyStore() = ss(families.first());
    return true;
}

bool isFixedPitchFace(const std::string& faceName) {
    return faceName == "ＭＳ ゴシック" || faceName == "MS Gothic" || faceName == "ＭＳ 明朝" || faceName == "MS Mincho";
}

std::string mappedFamily(const std::string& faceName) {
    return isFixedPitchFace(faceName) ? kFixedFamily : kProportionalFamily;
}

void putGlyphFontFirst(QFont& font) {
    if (glyphFamilyStore().empty()) return;
    QStringList families = font.families();
    if (families.isEmpty()) families << font.family();
    const QString glyph = qs(glyphFamilyStore());
    families.removeAll(glyph);
    families.prepend(glyph);
    font.setFamilies(families);
}

int heightForPoints(int points) { return -static_cast<int>(std::lround(points * 96.0 / 72.0)); }

QFont uiFont(const std::string& faceName, int height, unsigned style) {
    // Charts draw many texts in few fonts: keep the fonts made.
    static std::map<std::tuple<std::string, int, unsigned, std::string>, QFont> made;
    const auto key = std::make_tuple(faceName, height, style, glyphFamilyStore());
    if (auto it = made.find(key); it != made.end()) return it->second;
    QFont f(qs(mappedFamily(faceName)));
    f.setFamilies({qs(mappedFamily(faceName))});
    f.setStyleHint(isFixedPitchFace(faceName) ? QFont::Monospace : QFont::SansSerif);
    // Unhinted advances keep half-width and full-width columns in step at
    // odd pixel sizes (6.5 + 6.5 = 13).
    f.setHintingPreference(QFont::PreferVerticalHinting);
    if (height < 0) {
        f.setPixelSize(-height);
    } else if (height > 0) {
        // Cell height: scale the em so that ascent + descent fill it.
        QFont probe = f;
        probe.setPixelSize(100);
        const QFontMetricsF m(probe);
        const double cell = m.ascent() + m.descent();
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(height * 100.0 / cell))));
    } else {
        f.setPixelSize(-heightForPoints(9));
    }
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    putGlyphFontFirst(f);
    made.emplace(key, f);
    return f;
}

namespace {

// The characters whose ink a text cell must hold: Japanese, brackets, Latin
// descenders, digits, marks and the glyph font (accented capitals, which
// reach higher, are not among them).
QString inkProbe() {
    QString sample = QString::fromUtf8("漢字國【】（）「」あア々ｱｸﾞ gjpqy|()[]{}/,;_0123456789°′″");
    if (!glyphFontFamily().empty()) {
        for (char16_t c = 0xE000; c <= 0xE03A; ++c) sample += QChar(c);
    }
    return sample;
}

// Rows the probe's ink covers when drawn with its baseline at row 0
// (anti-aliasing haze lighter than an eighth of the ink left out).
std::pair<int, int> inkRows(const QFont& font) {
    const QString probe = inkProbe();
    const int em = std::max(1, font.pixelSize());
    const int origin = 2 * em + 2;
    QImage img(em * static_cast<int>(probe.size()) + 4 * em, 4 * em + 4, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(em, origin), probe);
    }
    int first = img.height(), last = -1;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(line[x]) < 224) {
                first = std::min(first, y);
                last = y;
                break;
            }
        }
    }
    return {first - origin, last - origin};
}

}  // namespace

const TextCell& textCell(const std::string& faceName, int height, unsigned style) {
    static std::map<std::tuple<std::string, int, unsigned, std::string>, TextCell> made;
    const auto key = std::make_tuple(faceName, height, style, glyphFamilyStore());
    if (auto it = made.find(key); it != made.end()) return it->second;
    TextCell cell;
    cell.height = height == 0 ? -heightForPoints(9) : std::abs(height);
    // The largest whole-pixel em whose ink fits the cell (the Noto CJK faces
    // need about 1.14 em for it), with the baseline placed so that the ink
    // sits in the middle of the room left.
    for (int em = cell.height; em >= 1; --em) {
        QFont font = uiFont(faceName, -em, style);
        font.setHintingPreference(QFont::PreferNoHinting);
        const auto [top, bottom] = inkRows(font);
        const int inkHeight = bottom - top + 1;
        if (inkHeight > cell.height && em > 1) continue;
        cell.font = font;
        cell.baseline = -top + std::max(0, (cell.height - inkHeight) / 2);
        break;
    }
    return made.emplace(key, cell).first->second;
}

void applyUiFont(const std::string& faceName, int height) {
    QApplication::setFont(uiFont(faceName, height));
    useGlyphFontEverywhere();
}

void useGlyphFontEverywhere() {
    QFont app = QApplication::font();
    putGlyphFontFirst(app);
    QApplication::setFont(app);
    // Widgets that inherit their font follow the application's; the others
    // get the glyph font in their own.
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->testAttribute(Qt::WA_SetFont)) continue;
        QFont f = w->font();
        putGlyphFontFirst(f);
        w->setFont(f);
    }
}

}  // namespace platform
