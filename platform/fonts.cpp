#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/applicationkept.h"
#include "platform/form.h"
#include "platform/textcellfile.h"
#include "runtime/exceptions.h"
#include "runtime/textfile.h"

namespace platform {

namespace {

constexpr const char* kFixedFamily = "Noto Sans Mono CJK JP";
constexpr const char* kProportionalFamily = "Noto Sans CJK JP";

std::string& glyphFamilyStore() {
    static std::string family;
    return family;
}

std::string& glyphFontPathStore() {
    static std::string path;
    return path;
}

using FontKey = std::tuple<std::string, int, unsigned, std::string>;

// The rows a text cell's ink probe covers at the reference em, relative to
// the baseline.
struct ProbeInk {
    int top = 0;
    int bottom = -1;
    QString extremes;  // the characters whose ink reaches within 5 % of the top or the bottom
};

// Text cells kept in a file between runs (keepTextCellsIn): the cells read
// from it, with those measured since, and whether they still need writing.
struct KeptCells {
    std::string path;                              // "" while none are kept
    bool read = false;                             // the file was read for the fonts now in use
    std::string identity;                          // of those fonts (textcellfile.h)
    std::map<FontKey, std::pair<int, int>> cells;  // em and baseline
    bool writePending = false;
};

// The fonts and text cells made so far. Their fonts hold font engines of the
// running application, so they go when it ends (applicationkept.h), and
// the glyph font's family, registered with that application, with them.
struct FontCaches {
    ~FontCaches() {
        glyphFamilyStore().clear();
        glyphFontPathStore().clear();
    }
    std::map<FontKey, QFont> fonts;
    std::map<FontKey, TextCell> cells;
    // Cells forgotten by forgetTextCells. A cell stands for its font where
    // texts shaped in it are kept (canvas.cpp, by the cell's address), so a
    // cell lives as long as the application: a forgotten one is only moved
    // here, and a new cell never takes the place of an old one.
    std::vector<std::map<FontKey, TextCell>> forgottenCells;
    // Ink of the probe text at the reference em, per family and style.
    std::map<std::tuple<std::string, unsigned, std::string>, ProbeInk> referenceInk;
    // Rows of the probe's ink at each em measured, per family and style:
    // neighbouring cells measure the same ems.
    std::map<std::tuple<std::string, unsigned, std::string, int>, std::pair<int, int>> probeRows;
    KeptCells kept;
};

FontCaches& caches() { return keptUntilApplicationEnds<FontCaches>(); }

}  // namespace

std::string glyphFontFamily() { return glyphFamilyStore(); }

bool registerGlyphFont(const std::string& path) {
    const int id = QFontDatabase::addApplicationFont(qs(path));
    if (id < 0) return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return false;
    caches().kept.read = false;                 // kept cells are for the fonts in use: read them again
    glyphFamilyStore() = ss(families.first());  // forgotten with the fonts when the application ends
    glyphFontPathStore() = path;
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
    auto& made = caches().fonts;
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

QFont captionFont(const std::string& faceName, int height, unsigned style) {
    QFont font = uiFont(faceName, height, style);
    // A bold text with the glyph font first draws otherwise: it keeps it.
    if (!(style & fsBold)) font.setFamilies({qs(mappedFamily(faceName))});
    return font;
}

namespace {

// The characters whose ink a text cell must hold: Japanese, brackets, Latin
// descenders, digits, marks and the glyphs of the glyph font (accented
// capitals, which reach higher, are not among them). Only the code points the
// glyph font holds: for one that no font supplies, the text engine would ask
// every font of the system at every size measured, only to draw the box of a
// missing glyph that no chart text ever shows.
QString inkProbe() {
    QString sample = QString::fromUtf8("漢字國【】（）「」あア々ｱｸﾞ gjpqy|()[]{}/,;_0123456789°′″");
    if (!glyphFontFamily().empty()) {
        // Chart points 0 to 23, the user point, the aspects and the signs.
        for (const auto& [first, last] :
             {std::pair<char16_t, char16_t>{0xE000, 0xE017}, {0xE01E, 0xE02D}, {0xE02F, 0xE03A}})
            for (char16_t c = first; c <= last; ++c) sample += QChar(c);
    }
    return sample;
}

// A white picture to measure ink on, used again for the next text of the
// same size: only the rows a drawing touched are made white again.
struct InkCanvas {
    QImage image;
    int touchedFirst = 0, touchedLast = -1;  // rows that may hold other than white
};

int probeRenderings = 0;
long long probeRows = 0;  // rows of the pictures the probe was drawn on

// Rows the ink of a text covers when drawn with its baseline at row 0,
// among the rows `top` to `bottom` (relative to the baseline; anti-aliasing
// haze lighter than an eighth of the ink left out): only those rows are
// rendered, on a picture as high as they are, and the ink they hold comes
// out as on a picture of every row (the rows are drawn at the same place
// relative to the baseline, a whole number of rows away). No ink gives
// {bottom + 1, top - 1}.
std::pair<int, int> inkRows(const QFont& font, const QString& text, InkCanvas& canvas, int top, int bottom) {
    const int em = std::max(1, font.pixelSize());
    const int origin = -top;  // the baseline's row on the picture
    const QSize size(em * static_cast<int>(text.size()) + 4 * em, bottom - top + 1);
    const int width = size.width(), height = size.height();
    probeRows += height;
    const QRgb white = QColor(Qt::white).rgb();
    QImage& img = canvas.image;
    if (img.size() != size) {
        img = QImage(size, QImage::Format_RGB32);
        img.fill(white);
    } else {
        for (int y = canvas.touchedFirst; y <= canvas.touchedLast; ++y)
            std::fill_n(reinterpret_cast<QRgb*>(img.scanLine(y)), width, white);
    }
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(em, origin), text);
    }
    // Only the first and the last inked row count: look from the top and from
    // the bottom, passing over untouched (pure white) rows a whole row at a
    // time. The rows between the outermost touched ones are cleared next time.
    const std::vector<QRgb> whiteRow(static_cast<std::size_t>(width), white);
    const std::size_t rowBytes = whiteRow.size() * sizeof(QRgb);
    enum class Row { White, Haze, Ink };
    auto row = [&](int y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        if (std::memcmp(line, whiteRow.data(), rowBytes) == 0) return Row::White;
        return std::any_of(line, line + width, [](QRgb px) { return qGray(px) < 224; }) ? Row::Ink : Row::Haze;
    };
    canvas.touchedFirst = height;
    canvas.touchedLast = -1;
    int first = 0;
    for (; first < height; ++first) {
        const Row r = row(first);
        if (r == Row::White) continue;
        canvas.touchedFirst = std::min(canvas.touchedFirst, first);
        canvas.touchedLast = first;
        if (r == Row::Ink) break;
    }
    if (first == height) return {bottom + 1, top - 1};  // no ink
    int last = height - 1;
    for (;; --last) {
        const Row r = row(last);
        if (r == Row::White) continue;
        canvas.touchedLast = std::max(canvas.touchedLast, last);
        if (r == Row::Ink) break;
    }
    return {first - origin, last - origin};
}

// The rows of a picture that surely holds the ink of a text: two ems above
// and below the baseline.
std::pair<int, int> inkRows(const QFont& font, const QString& text, InkCanvas& canvas) {
    const int em = std::max(1, font.pixelSize());
    return inkRows(font, text, canvas, -(2 * em + 2), 2 * em + 1);
}

bool measureOnBands = true;  // measureLargeCellsOnBands

// The em at which the probe's ink is measured once per face and style, and
// the largest em at which a check renders the whole probe (a few thousand
// pixels wide); above it a check renders only the characters that reach
// highest and lowest at the reference em.
constexpr int kReferenceEm = 64;

QFont cellFont(const std::string& faceName, int em, unsigned style) {
    QFont font = uiFont(faceName, -em, style);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Regular texts take the glyph font after the mapped family: it holds
    // only private-use code points that no installed font has, so every
    // character comes from the same font, drawn the same, as with it first.
    // But the text engine makes a font of the first family for each script
    // a text holds (Han, kana, Latin, ...) unless that family supports Latin,
    // as the Noto faces do and the glyph font does not, and a later family
    // once for all scripts: a new size then costs two fonts, not one per
    // script. A bold glyph font drawn as a later family comes out thinner,
    // so bold texts keep it first.
    if (!glyphFontFamily().empty() && !(style & fsBold))
        font.setFamilies({qs(mappedFamily(faceName)), qs(glyphFontFamily())});
    return font;
}

const ProbeInk& referenceInk(const std::string& faceName, unsigned style) {
    auto& known = caches().referenceInk;
    const auto key = std::make_tuple(mappedFamily(faceName), style, glyphFamilyStore());
    if (auto it = known.find(key); it != known.end()) return it->second;
    const QFont font = cellFont(faceName, kReferenceEm, style);
    const QString probe = inkProbe();
    ProbeInk ink;
    ink.top = kReferenceEm;
    std::vector<std::pair<QChar, std::pair<int, int>>> rows;
    ++probeRenderings;
    InkCanvas canvas;  // one picture for all the characters, each drawn alone
    for (QChar c : probe) {
        if (c.isSpace()) continue;
        const auto r = inkRows(font, QString(c), canvas);
        if (r.second < r.first) continue;  // no ink
        rows.emplace_back(c, r);
        ink.top = std::min(ink.top, r.first);
        ink.bottom = std::max(ink.bottom, r.second);
    }
    const int near = std::max(2, kReferenceEm / 20);
    for (const auto& [c, r] : rows)
        if (r.first <= ink.top + near || r.second >= ink.bottom - near) ink.extremes += c;
    return known.emplace(key, ink).first->second;
}

// The rows the ink of the probe's extremes covers at an em above the
// reference em (a printer's cell of a few hundred pixels). That ink is the
// reference ink scaled to the em, give or take a reference pixel's worth
// of rows (em / 64) and a few of haze and rounding: only a band of rows
// round the scaled top and one round the scaled bottom are rendered,
// reaching em / 16 + 4 rows either way, where a picture of the whole text
// has four ems of rows to fill and look through. The bands' rows are drawn
// as on that picture, so the top and the bottom found inside them are its
// own. Where the ink reaches a band's outer edge, or a band holds none, the
// whole picture decides.
std::pair<int, int> inkRowsAtLargeEm(const QFont& font, const ProbeInk& reference, InkCanvas& canvas) {
    const int em = std::max(1, font.pixelSize());
    const int slack = em / 16 + 4;
    auto scaled = [&](int row) { return static_cast<int>(std::lround(double(row) * em / kReferenceEm)); };
    const int top = scaled(reference.top), bottom = scaled(reference.bottom);
    const auto upper = inkRows(font, reference.extremes, canvas, top - slack, top + slack);
    const auto lower = inkRows(font, reference.extremes, canvas, bottom - slack, bottom + slack);
    const bool upperHolds = upper.first <= upper.second && upper.first > top - slack;
    const bool lowerHolds = lower.first <= lower.second && lower.second < bottom + slack;
    if (upperHolds && lowerHolds) return {upper.first, lower.second};
    return inkRows(font, reference.extremes, canvas);
}

// What a measure depends on besides the fonts: the probe, the reference em
// and the rules below (their version: count it up when they change).
std::string measureInputs() {
    return "rules 1\treference em " + std::to_string(kReferenceEm) + "\tprobe " + ss(inkProbe());
}

// Kept cells beyond this many are measured anew in each run.
constexpr std::size_t kKeptCellsAtMost = 4096;

// The kept cells, read from their file for the fonts now in use the first
// time they are asked for.
KeptCells* keptCells() {
    KeptCells& kept = caches().kept;
    if (kept.path.empty()) return nullptr;
    if (!kept.read) {
        kept.read = true;
        kept.cells.clear();
        kept.identity =
            textcellfile::identity(measureInputs(), {kFixedFamily, kProportionalFamily}, glyphFontPathStore());
        try {
            if (const auto cells = textcellfile::parse(runtime::readFileBytes(kept.path), kept.identity))
                for (const auto& c : *cells)
                    kept.cells.emplace(std::make_tuple(c.face, c.height, c.style, c.glyphFamily),
                                       std::make_pair(c.em, c.baseline));
        } catch (const runtime::EInOutError&) {
            // no file (or no regular file): the cells are measured and written anew
        }
    }
    return &kept;
}

void writeKeptCells() {
    KeptCells& kept = caches().kept;
    kept.writePending = false;
    if (kept.path.empty() || !kept.read) return;
    std::vector<textcellfile::Cell> cells;
    for (const auto& [key, value] : kept.cells)
        cells.push_back(
            {std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key), value.first, value.second});
    try {
        runtime::writeFileAtomic(kept.path, textcellfile::format(kept.identity, cells));
    } catch (const runtime::EInOutError&) {
        // a folder that cannot be written: the cells are measured again next run
    }
}

// A cell measured now goes to the file once the event loop runs again, with
// the others measured until then.
void keepCell(const FontKey& key, int em, int baseline) {
    KeptCells* kept = keptCells();
    if (!kept || kept->cells.size() >= kKeptCellsAtMost) return;
    kept->cells.insert_or_assign(key, std::make_pair(em, baseline));
    if (kept->writePending || !QCoreApplication::instance()) return;
    kept->writePending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), writeKeptCells);
}

}  // namespace

int textCellProbeRenderings() { return probeRenderings; }

long long textCellProbeRows() { return probeRows; }

bool measureLargeCellsOnBands(bool bands) { return std::exchange(measureOnBands, bands); }

void forgetTextCells() {
    FontCaches& c = caches();
    c.forgottenCells.push_back(std::exchange(c.cells, {}));
    c.referenceInk.clear();
    c.probeRows.clear();
    keepTextCellsIn(c.kept.path);
}

void keepTextCellsIn(const std::string& path) {
    KeptCells& kept = caches().kept;
    kept.path = path;
    kept.read = false;
    kept.cells.clear();
}

const TextCell& textCell(const std::string& faceName, int height, unsigned style) {
    auto& made = caches().cells;
    const auto key = std::make_tuple(faceName, height, style, glyphFamilyStore());
    if (auto it = made.find(key); it != made.end()) return it->second;
    TextCell cell;
    cell.height = height == 0 ? -heightForPoints(9) : std::abs(height);
    if (KeptCells* kept = keptCells()) {
        if (const auto it = kept->cells.find(key); it != kept->cells.end()) {
            cell.font = cellFont(faceName, it->second.first, style);
            cell.baseline = it->second.second;
            return made.emplace(key, cell).first->second;
        }
    }
    // The largest whole-pixel em whose ink fits the cell (the Noto CJK faces
    // need about 1.14 em for it), with the baseline placed so that the ink
    // sits in the middle of the room left. The ink scales with the em: the
    // em comes from the probe's ink at the reference em, and one or two
    // renderings at the cell's size settle the last pixel.
    const ProbeInk& reference = referenceInk(faceName, style);
    const int referenceHeight = std::max(1, reference.bottom - reference.top + 1);
    const QString probe = inkProbe();
    InkCanvas canvas;
    auto measure = [&](int em) {
        const auto rowsKey = std::make_tuple(mappedFamily(faceName), style, glyphFamilyStore(), em);
        auto& measured = caches().probeRows;
        if (const auto it = measured.find(rowsKey); it != measured.end()) return it->second;
        ++probeRenderings;
        const QFont font = cellFont(faceName, em, style);
        const auto rows = em <= kReferenceEm ? inkRows(font, probe, canvas)
                          : measureOnBands   ? inkRowsAtLargeEm(font, reference, canvas)
                                             : inkRows(font, reference.extremes, canvas);
        return measured.emplace(rowsKey, rows).first->second;
    };
    auto fits = [&](const std::pair<int, int>& rows) { return rows.second - rows.first + 1 <= cell.height; };
    int em = std::max(1, cell.height * kReferenceEm / referenceHeight);
    auto rows = measure(em);
    if (fits(rows)) {
        if (const auto larger = measure(em + 1); fits(larger)) {
            ++em;
            rows = larger;
        }
    } else if (em > 1) {
        --em;
        rows = measure(em);
        if (!fits(rows)) {
            // Still too high (never seen): scale the measured ink down to the cell.
            const int ink = rows.second - rows.first + 1;
            const int scaled = std::max(1, em * (cell.height - 1) / ink);
            const int top = static_cast<int>(std::floor(double(rows.first) * scaled / em));
            rows = {top, top + std::min(cell.height, static_cast<int>(std::ceil(double(ink) * scaled / em))) - 1};
            em = scaled;
        }
    }
    const int inkHeight = rows.second - rows.first + 1;
    cell.font = cellFont(faceName, em, style);
    cell.baseline = -rows.first + std::max(0, (cell.height - inkHeight) / 2);
    keepCell(key, em, cell.baseline);
    return made.emplace(key, cell).first->second;
}

void applyUiFont(const std::string& faceName, int height) {
    QApplication::setFont(uiFont(faceName, height));
    useGlyphFontEverywhere();
}

void useGlyphFontEverywhere() {
    QFont app = QApplication::font();
    putGlyphFontFirst(app);
    QApplication::setFont(app);  // (this drops the menu bars' font set by an earlier call)
    // A menu bar shows its window's titles, Japanese text without glyphs.
    // With the glyph font first they come from the suite's face (the one the
    // application font names, or the proportional one that stands in for
    // the system's face, which has no Japanese), and the glyph font carries
    // that face's line metrics: named alone at the same size, the face draws
    // the same bar. The text engine then makes one font for the bar, where
    // the glyph font first costs a font of it and a search of the system's
    // fonts for each script of the titles (kanji, kana, ...): a few
    // milliseconds of a program's start. A glyph in a title is still found
    // among the fonts the application holds.
    QFont bar = app;
    QString face = qs(kProportionalFamily);
    for (const QString& family : app.families())
        if (family != qs(glyphFamilyStore())) {
            if (family == qs(kFixedFamily)) face = family;
            break;
        }
    bar.setFamilies({face});
    QApplication::setFont(bar, "QMenuBar");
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
