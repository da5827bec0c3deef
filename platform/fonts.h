// Fonts: the suite's face names mapped to installed fonts, the form
// library's height rules, and the glyph font placed first in every UI font.
//
// Face names: "ＭＳ ゴシック" (and "MS Gothic", "ＭＳ 明朝", "MS Mincho") are fixed
// pitch and map to Noto Sans Mono CJK JP, where a half-width character is
// half as wide as a full-width one, so columns line up by Shift-JIS byte
// counts. "ＭＳ Ｐゴシック", "MS UI Gothic", "メイリオ", "Yu Gothic UI" and every
// other face map to Noto Sans CJK JP.
//
// Heights: a negative height is the character height in pixels, a positive
// one the cell height, 0 the default (9 points); a size in points is
// height = -round(points * 96 / 72). Widgets (uiFont) take a negative height
// as the em size and lay out with Qt's metrics.
//
// Text cells on a canvas (textCell): the form library's rule holds for every
// face the suite maps: a text drawn at y fits between y and y + |height|,
// whether the height is negative or positive, so owner-drawn rows of that
// height never clip it. The Noto CJK faces reach further above and below
// their em square than the form library's Japanese faces (Japanese ink
// from 0.86 em above the baseline, Latin descenders to 0.28 em below), so
// the canvas draws them at the largest whole-pixel em that keeps the ink of
// Japanese, Latin, digits, brackets and the glyph font inside the cell
// (about cell / 1.14), bold included, with the baseline set to centre it;
// a regular cell's font lists the glyph font second (the same pixels).
// Fonts and cells are kept until the application ends.
#pragma once

#include <QFont>
#include <string>

namespace platform {

// Font style flags.
enum FontStyle : unsigned { fsBold = 1u, fsItalic = 2u, fsUnderline = 4u, fsStrikeOut = 8u };

// Family of the suite's glyph font once registered ("" before).
std::string glyphFontFamily();
// Registers the glyph font file with the application; true when it loaded.
// Later fonts made by uiFont() put its family first.
bool registerGlyphFont(const std::string& path);
// The installed family a face name maps to.
std::string mappedFamily(const std::string& faceName);
bool isFixedPitchFace(const std::string& faceName);
// A font for a face name and height, with the glyph font first.
QFont uiFont(const std::string& faceName, int height, unsigned style = 0);
// A font for captions, text that as a rule holds no glyphs (the tabs'
// names): uiFont's face alone, without the glyph font. It draws the same
// pixels as uiFont (the glyph font holds no other character and carries the
// mapped faces' line metrics), but the text engine makes one font for it
// instead of one of the glyph font for each script of the text and a search
// of the system's fonts for each. A glyph in a caption is still found among
// the application's fonts, only later. A bold caption's font is uiFont's.
QFont captionFont(const std::string& faceName, int height, unsigned style = 0);
// Puts the glyph font first in the family list of a font.
void putGlyphFontFirst(QFont& font);
// The application's default font becomes uiFont(faceName, height), and
// every existing widget's font gets the glyph font first.
void applyUiFont(const std::string& faceName, int height);
// Puts the glyph font first in the application's default font and in the
// font of every existing widget. Menu bars that take the application's font
// take its face alone, at its size, without the glyph font (their titles
// draw the same, and the text engine makes one font for them).
void useGlyphFontEverywhere();
// Height for a size in points at 96 pixels per inch.
int heightForPoints(int points);

// A text's cell as a canvas draws it: the font to draw with, the cell
// height in pixels (|height|; 12 for 0) and the distance from the cell's
// top to the baseline.
struct TextCell {
    QFont font;
    int height = 0;
    int baseline = 0;
};
const TextCell& textCell(const std::string& faceName, int height, unsigned style);
// Keeps the text cells measured in the file at `path` between runs (a
// program's start then measures none it measured before): a cell the file
// holds for the fonts now in use is taken from it; cells measured anew are
// written to it, all of them atomically, once the event loop runs again. A
// file that is missing, damaged or written for other font files, another
// Qt or another measure is ignored and written anew (textcellfile.h); one
// that cannot be written is left be. "" keeps none.
void keepTextCellsIn(const std::string& path);
// Forgets the text cells made and the ink measured so far in the process,
// and reads the kept ones again, as a new run would start (for tests).
void forgetTextCells();
// Renderings of the ink probe textCell has made so far in the process: a
// new cell costs at most two (and a new face or style once a measure at a
// reference size).
int textCellProbeRenderings();
// Rows of the pictures those renderings were drawn on, so far in the
// process: what a measure costs grows with them.
long long textCellProbeRows();
// Whether a cell above the reference size (a printer's) finds its ink on two
// narrow bands of rows round the top and the bottom the reference size
// foretells (true, the start) or on a picture of every row, which gives the
// same cell at tens of times the cost (for tests). Gives the one before.
bool measureLargeCellsOnBands(bool bands);

}  // namespace platform
