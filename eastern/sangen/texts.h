// The interpretation texts of the Nine Star Ki page: one text for each
// palace and overlay star, one text for each palace, and the titles. The
// texts are this suite's own wording; each is at most 141 characters, so
// the page's three lines of 47 hold it whole.
#pragma once

#include <string>

namespace sangen {

// Longest text the page shows (three lines of 47 characters).
inline constexpr std::size_t kTextCharacters = 141;
inline constexpr std::size_t kLineCharacters = 47;

// The title of palace p (0..8) and overlay star e (1..9): palace name +
// "宮にて" + the star's full name + "掛かり".
std::string ReadingTitle(int palace, int overlay);
// The text of palace p and overlay star e.
std::string ReadingText(int palace, int overlay);
// The text of palace p: "　" + palace name + "宮" + "　" + its meaning.
std::string PalaceText(int palace);

// The piece `line` (0, 1, 2) of a text cut into 47-character pieces.
std::string TextLine(const std::string& text, int line);

}  // namespace sangen
