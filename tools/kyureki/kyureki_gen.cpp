// kyureki_gen: generates the old-calendar month table kyuM from the month
// table of the old Japanese lunisolar calendar.
//
// Usage: kyureki_gen <kyureki_JDN.csv> <output .cpp>
//
// The input holds one row per old-calendar year: year, intercalary month
// (NA or 0 for none), then the Julian day numbers of the first days of the
// year's 12 or 13 months in time order (data/kyureki/README.md). The output
// is the C++ definition of kyuM: the months from the first month of 593 up to
// and including the month that holds the table's last day, one entry per
// month with its length in days, and a 0 before each intercalary month.
//
// The input is checked before anything is written: every year has 12
// ordinary months and at most one intercalary month, the years follow one
// another without gaps, and every month has 29 or 30 days. Any fault stops
// the tool with a message and exit status 1.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Modified Julian day = Julian day number - this (the day number counts days
// that begin at local midnight).
constexpr std::int64_t jdnToMjd = 2400001;
// First day of the table: old-calendar 593, month 1, day 1 (推古天皇元年1月1日).
constexpr std::int64_t firstDay = -462312;
// The table runs to the end of the month that holds this day (early 1874), so
// that every day up to 1872-12-31 lies inside it.
constexpr std::int64_t lastCoveredDay = 5570;

struct Month {
    std::int64_t year;   // old-calendar year
    int number;          // 1 to 12
    bool intercalary;    // true: the intercalary month after month `number`
    std::int64_t first;  // modified Julian day of day 1
};

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

std::vector<std::string> splitCsvLine(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.push_back(cell);
            cell.clear();
        } else if (c != '\r') {
            cell += c;
        }
    }
    cells.push_back(cell);
    return cells;
}

bool isMissing(const std::string& cell) { return cell.empty() || cell == "NA"; }

std::int64_t parseInteger(const std::string& cell, int lineNo) {
    std::size_t used = 0;
    std::int64_t v = 0;
    try {
        v = std::stoll(cell, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != cell.size()) {
        fail("line " + std::to_string(lineNo) + ": not a whole number: \"" + cell + "\"");
    }
    return v;
}

std::vector<Month> readMonths(std::istream& in) {
    std::vector<std::pair<int, std::string>> rows;  // line number, text
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (lineNo > 1 && !line.empty() && line != "\r") {
            rows.emplace_back(lineNo, line);
        }
    }
    std::vector<Month> months;
    std::int64_t previousYear = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        lineNo = rows[r].first;
        line = rows[r].second;
        const auto cells = splitCsvLine(line);
        if (cells.size() != 15) {
            fail("line " + std::to_string(lineNo) + ": expected 15 columns, found " + std::to_string(cells.size()));
        }
        const std::int64_t year = parseInteger(cells[0], lineNo);
        if (previousYear != 0 && year != previousYear + 1) {
            fail("line " + std::to_string(lineNo) + ": year " + std::to_string(year) + " does not follow " +
                 std::to_string(previousYear));
        }
        previousYear = year;
        const int leap = isMissing(cells[1]) ? 0 : static_cast<int>(parseInteger(cells[1], lineNo));
        if (leap < 0 || leap > 12) {
            fail("line " + std::to_string(lineNo) + ": intercalary month " + std::to_string(leap));
        }
        std::vector<std::int64_t> firsts;
        bool ended = false;
        for (std::size_t c = 2; c < cells.size(); ++c) {
            if (isMissing(cells[c])) {
                ended = true;
                continue;
            }
            if (ended) {
                fail("line " + std::to_string(lineNo) + ": a month after a missing one");
            }
            firsts.push_back(parseInteger(cells[c], lineNo) - jdnToMjd);
        }
        // The closing row may hold fewer months; it only ends the month before it.
        const std::size_t expected = leap != 0 ? 13 : 12;
        const bool closingRow = r + 1 == rows.size() && leap == 0 && !firsts.empty();
        if (firsts.size() != expected && !closingRow) {
            fail("line " + std::to_string(lineNo) + ": year " + std::to_string(year) + " has " +
                 std::to_string(firsts.size()) + " months, expected " + std::to_string(expected));
        }
        int number = 0;
        for (std::size_t i = 0; i < firsts.size(); ++i) {
            const bool intercalary = leap != 0 && static_cast<int>(i) == leap;
            if (!intercalary) {
                ++number;
            }
            months.push_back({year, number, intercalary, firsts[i]});
        }
    }
    if (months.size() < 2) {
        fail("no months read");
    }
    for (std::size_t i = 0; i + 1 < months.size(); ++i) {
        const std::int64_t length = months[i + 1].first - months[i].first;
        if (length != 29 && length != 30) {
            fail("month " + std::to_string(months[i].number) + " of year " + std::to_string(months[i].year) + " has " +
                 std::to_string(length) + " days");
        }
    }
    return months;
}

void writeTable(const std::vector<Month>& months, std::ostream& out) {
    std::size_t begin = 0;
    while (begin < months.size() && months[begin].first != firstDay) {
        ++begin;
    }
    if (begin == months.size() || months[begin].number != 1 || months[begin].intercalary) {
        fail("no month 1 begins on day " + std::to_string(firstDay));
    }
    std::size_t end = begin;  // one past the last month of the table
    while (end + 1 < months.size() && months[end].first <= lastCoveredDay) {
        ++end;
    }
    if (months[end].first <= lastCoveredDay) {
        fail("the input ends before day " + std::to_string(lastCoveredDay));
    }

    std::size_t entries = 0;
    std::size_t markers = 0;
    std::ostringstream body;
    for (std::size_t i = begin; i < end; ++i) {
        if (i == begin || months[i].year != months[i - 1].year) {
            if (i != begin) {
                body << "\n";
            }
            body << "    /* " << months[i].year << " */";
        }
        if (months[i].intercalary) {
            body << " 0,";
            ++entries;
            ++markers;
        }
        body << " " << (months[i + 1].first - months[i].first) << ",";
        ++entries;
    }
    body << "\n";

    out << "// Generated by tools/kyureki from data/kyureki/kyureki_JDN.csv; do not edit.\n"
           "// Source and licences: data/kyureki/README.md (jcalendaR, MIT licence,\n"
           "// Copyright (c) 2021 indenkun; calendar map of manakai/data-locale).\n"
           "//\n"
           "// The old Japanese lunisolar calendar as a run of lunar months from day "
        << firstDay
        << "\n"
           "// (593, month 1, day 1) to day "
        << (months[end].first - 1)
        << ": each entry is the length of a month in days;\n"
           "// a 0 marks the next entry as the intercalary month of the month before it.\n"
           "// One line per old-calendar year. "
        << entries << " entries, " << markers
        << " intercalary months.\n"
           "#include \"eras.h\"\n"
           "\n"
           "namespace astro {\n"
           "\n"
           "extern \"C\" [[gnu::visibility(\"default\")]] const std::int32_t kyuM[] = {\n"
        << body.str()
        << "};\n"
           "\n"
           "} // namespace astro\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kyureki_gen <kyureki_JDN.csv> <output .cpp>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) {
            fail(std::string("cannot open ") + argv[1]);
        }
        const auto months = readMonths(in);
        std::ostringstream text;
        writeTable(months, text);
        std::ofstream out(argv[2], std::ios::binary);
        out << text.str();
        out.close();
        if (!out) {
            fail(std::string("cannot write ") + argv[2]);
        }
    } catch (const std::exception& e) {
        std::cerr << "kyureki_gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
