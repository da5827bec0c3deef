// The file in which a program keeps its measured text cells between runs
// (keepTextCellsIn in fonts.h), and what makes its contents valid.
//
// The file opens with the identity of everything a measure depends on: the
// measure's own inputs (probe text, reference size, rules), the Qt version
// and platform, and each file that can change the ink of a glyph, by path,
// size and modification time: the font files of the faces the suite maps,
// the glyph font, fontconfig's configuration and the rendering libraries.
// Cells follow, one a line; the last line counts them and carries a
// checksum of everything before it. A file whose identity differs (a font
// updated, Qt upgraded) or that fails any check (cut short, edited, not a
// cell file at all) yields nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::textcellfile {

struct Cell {
    std::string face;
    int height = 0;
    unsigned style = 0;
    std::string glyphFamily;
    int em = 0;
    int baseline = 0;
};

// The identity of the fonts now in use. `inputs` names what the measure
// itself depends on; `families` are the installed families faces map to,
// `glyphFontPath` the registered glyph font ("" when none).
std::string identity(std::string_view inputs, const std::vector<std::string>& families,
                     const std::string& glyphFontPath);

// The file's bytes for the cells measured under `identity`.
std::string format(std::string_view identity, const std::vector<Cell>& cells);

// The cells of a file written under `identity`; nothing when the file was
// written under another or is damaged in any way.
std::optional<std::vector<Cell>> parse(std::string_view bytes, std::string_view identity);

}  // namespace platform::textcellfile
