// The numbers of a settings file's lines as the text-file reader reads them:
// blanks, tabs and line ends skipped, then the text up to the next blank,
// tab or line end; with the line each stands on, so a reader can name the
// line of a number it cannot use.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace runtime {

class NumberCursor {
public:
    // `lines` (splitLines of the file's bytes) must outlive the cursor;
    // `lastLineEnded` says whether the file's bytes end in a line end.
    NumberCursor(const std::vector<std::string>& lines, bool lastLineEnded)
        : lines_(lines), lastLineEnded_(lastLineEnded) {}
    bool atLineStart() const { return column_ == 0; }
    bool done() const { return line_ >= lines_.size(); }
    const std::string& current() const { return lines_[line_]; }
    // The line being read (from 1); the last line once the file has run out.
    int lineNumber() const { return static_cast<int>(std::min(line_ + 1, lines_.size())); }
    void skip(std::size_t n) { column_ += n; }
    void nextLine() {
        ++line_;
        column_ = 0;
    }
    // The next token, or false at the end of the file.
    bool token(std::string& out) {
        while (line_ < lines_.size()) {
            const std::string& l = lines_[line_];
            while (column_ < l.size() && (l[column_] == ' ' || l[column_] == '\t')) ++column_;
            if (column_ < l.size()) break;
            nextLine();
        }
        if (line_ >= lines_.size()) return false;
        const std::string& l = lines_[line_];
        const std::size_t start = column_;
        while (column_ < l.size() && l[column_] != ' ' && l[column_] != '\t') ++column_;
        out = l.substr(start, column_ - start);
        return true;
    }
    // The last token ended the file, whose last line has no line end: the
    // file may have been cut inside it.
    bool tokenEndsCutFile() const {
        return !lastLineEnded_ && line_ + 1 == lines_.size() && column_ == lines_[line_].size();
    }

private:
    const std::vector<std::string>& lines_;
    bool lastLineEnded_;
    std::size_t line_ = 0;
    std::size_t column_ = 0;
};

}  // namespace runtime
