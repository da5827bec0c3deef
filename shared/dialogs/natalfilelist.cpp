// The birth-data file lists and record lists shared by the selection and
// maintenance dialogs.
#include "natalfilelist.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/canvas.h"
#include "platform/filesystem.h"
#include "platform/folders.h"
#include "platform/form.h"
#include "platform/listbox.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "shared/astro/settings.h"

namespace dialogs {

namespace {

namespace C1 = KEB32tavocommC1;
using platform::qs;

// Caption number of the unsorted file state; nextFileSortState gives the six sorted states the
// numbers 86 to 91.
constexpr int capSortNone = 85;  // 85 to 91: the file sort states

// Sort keys of the record sort orders 1 to 10.
int compareRecords(const NatalDataRecord& a, const NatalDataRecord& b, int order) {
    // Date first, then time: Dymd 19850312 with Dhms 143000 gives the key 19850312.143.
    auto dateKey = [](const NatalDataRecord& r) { return r.Dymd + r.Dhms / 1000000.0; };
    // Month and day first, then year, then time: Dymd 19850312 with Dhms 143000 gives year 1985
    // and the key 312 * 1000 + 1985 + 0.143 = 313985.143.
    auto monthDayKey = [](const NatalDataRecord& r) {
        double year = std::trunc(r.Dymd / 10000.0);
        return (r.Dymd - year * 10000.0) * 1000.0 + year + r.Dhms / 1000000.0;
    };
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // Pairs the orders into one key each: 1 and 2 give 1, 3 and 4 give 2, and so on up to 9 and
    // 10, which give 5. The direction is left to the caller.
    switch ((order + 1) / 2) {
        case 1:
            return qs(a.Dnam).compare(qs(b.Dnam));
        case 2:
            return cmp(dateKey(a), dateKey(b));
        case 3:
            return cmp(monthDayKey(a), monthDayKey(b));
        case 4:
            return qs(a.Dnay).compare(qs(b.Dnay));
        case 5:
            return cmp(a.Dsex, b.Dsex);
        default:
            return 0;
    }
}

}  // namespace

// Width is counted in Shift-JIS bytes. "abc" with width 6 gets 3 blanks. A text already at or past
// the width gets none.
std::string padToColumns(const std::string& text, std::size_t width, std::size_t most) {
    std::size_t len = runtime::sjisByteLength(text);
    return text + std::string(len < width ? std::min(width - len, most) : 0, ' ');
}

void makeProgramFolderCurrent() { platform::setCurrentFolder(C1::CurrentDir); }

// The list is cleared and repainted so that the placeholder shows in place of any earlier rows.
void showListingInProgress(platform::ListBox* list) {
    list->Clear();
    list->Add("ファイル情報取得中");
    list->repaint();
}

void showFileListing(platform::ListBox* list, const FileListing& l, const std::string& chosen) {
    list->SetItems(l.rows);
    int selected = -1;
    for (std::size_t i = 0; i < l.names.size(); ++i)
        if (l.names[i] == chosen) selected = static_cast<int>(i);
    list->SetItemIndex(selected);
}

// Selection sort of slots 0 .. count - 1 of a store by one of the record
// orders (0 none, odd ascending, even descending; sex: 9 descending, 10
// ascending); of equal keys the earliest is taken first.
void sortNatalRecords(NatalDataRecord* records, int count, int order) {
    // Any order outside 1 to 10 leaves the store as it is.
    if (order <= 0 || order > 10) return;
    // Order 4 (date, even) sorts largest first. Order 9 sorts by sex, largest first, and order 10
    // smallest first.
    bool largestFirst = (order <= 8) ? order % 2 == 0 : order == 9;
    for (int i = 0; i + 1 < count; ++i) {
        int best = i;
        for (int j = i + 1; j < count; ++j) {
            int c = compareRecords(records[j], records[best], order);
            // A strict comparison, so a later equal record never displaces the one already chosen.
            if (largestFirst ? c > 0 : c < 0) best = j;
        }
        if (best != i) {
            // BornDataK serves as the swap buffer and is left holding the last record swapped.
            BornDataK = records[i];
            records[i] = records[best];
            records[best] = BornDataK;
        }
    }
}

std::int32_t packedFileTime(std::int64_t modified) {
    std::time_t t = static_cast<std::time_t>(modified);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The year counts from 1980 in bits 25 and up, the month in 4 bits at 21, and the day in 5
    // bits at 16.
    std::uint32_t date =
        static_cast<std::uint32_t>(((tm.tm_year + 1900 - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    // The hour takes 5 bits at 11 and the minute 6 bits at 5. Seconds are halved into 5 bits, so
    // an odd second loses one.
    std::uint32_t time = static_cast<std::uint32_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    return static_cast<std::int32_t>((date << 16) | time);
}

std::string packedFileTimeText(std::int32_t packed) {
    std::uint32_t p = static_cast<std::uint32_t>(packed);
    char text[32];
    // The fields unpack as they were packed; the seconds are doubled, so 37 s shows as 36.
    std::snprintf(text, sizeof text, "%04u/%02u/%02u %02u:%02u:%02u", (p >> 25) + 1980, (p >> 21) & 15, (p >> 16) & 31,
                  (p >> 11) & 31, (p >> 5) & 63, (p & 31) * 2);
    return text;
}

FileListing listNatalFiles(const std::string& folder, bool (*check)(const std::string&, const std::string&),
                           std::int32_t sortKey, std::int32_t sortDirection, bool detailed) {
    FileListing l;
    for (const platform::FolderEntry& e : platform::listFolder(folder)) {
        // Folders and names starting with '.' are never listed.
        if (e.isFolder || e.name.empty() || e.name[0] == '.') continue;
        if (!check(folder, e.name)) continue;
        l.names.push_back(e.name);
        // Sizes are cut to 32 bits and kept as signed.
        l.sizes.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(e.size)));
        l.times.push_back(packedFileTime(e.modified));
        l.nameWidth = std::max(l.nameWidth,
                               static_cast<std::int32_t>(std::min<std::size_t>(runtime::sjisByteLength(e.name), 255)));
        // Digits less one: a size of 12345 gives trunc(log10(12345.1)) = 4. A size of 0 gives -1,
        // which the max keeps at 0.
        l.sizeWidth = std::max(
            l.sizeWidth, static_cast<std::int32_t>(std::trunc(
                             std::log(static_cast<double>(static_cast<std::uint32_t>(e.size)) + 0.1) / 2.302585093)));
    }
    // The +1 turns the digit count into a column count (4 becomes 5). For names it adds one column
    // of space.
    l.nameWidth += 1;
    l.sizeWidth += 1;
    const std::size_t count = l.names.size();
    // Only keys 1 to 3 sort. With direction 1 each pass takes the largest remaining file, so the
    // list ends up descending.
    if (sortKey >= 1 && sortKey <= 3 && count >= 2) {
        auto less = [&](std::size_t a, std::size_t b) {
            if (sortKey == 1) return l.names[a] < l.names[b];
            if (sortKey == 2) return l.sizes[a] < l.sizes[b];
            return l.times[a] < l.times[b];
        };
        for (std::size_t i = 0; i + 1 < count; ++i) {
            std::size_t best = i;
            for (std::size_t j = i + 1; j < count; ++j)
                if (sortDirection == 1 ? less(best, j) : less(j, best)) best = j;
            std::swap(l.names[i], l.names[best]);
            std::swap(l.sizes[i], l.sizes[best]);
            std::swap(l.times[i], l.times[best]);
        }
    } else if (sortKey == 0 && sortDirection == 1) {
        std::reverse(l.names.begin(), l.names.end());
        std::reverse(l.sizes.begin(), l.sizes.end());
        std::reverse(l.times.begin(), l.times.end());
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!detailed) {
            l.rows.push_back(l.names[i]);
            continue;
        }
        // The name is padded to the name column, with at most 94 blanks.
        std::string name = padToColumns(l.names[i], static_cast<std::size_t>(l.nameWidth), 94);
        char size[32];
        // %*d right-aligns the size within sizeWidth columns.
        std::snprintf(size, sizeof size, "%*d ", static_cast<int>(l.sizeWidth), static_cast<int>(l.sizes[i]));
        l.rows.push_back(name + " " + size + " " + packedFileTimeText(l.times[i]));
    }
    return l;
}

void drawNatalRecordRow(platform::Canvas& c, int sex, const QRect& rect, platform::ItemState state,
                        const std::string& text) {
    const astro::UtavoBaseSettei& s = astro::KEB32tavocommA1::tavoBaseSettei;
    // Sex 1 and 2 each have their own colour pair. Any other value uses the third pair.
    platform::TColor back = sex == 1 ? s.SEXCOLORf : sex == 2 ? s.SEXCOLORn : s.SEXCOLORm;
    platform::TColor fore = sex == 1 ? s.SEXCOLORft : sex == 2 ? s.SEXCOLORnt : s.SEXCOLORmt;
    // Focus overrides the sex colours and adds a focus rectangle. A row that is selected but not
    // focused swaps its two colours.
    if (state.focused) {
        back = s.SEXCOLORc;
        fore = s.SEXCOLORct;
    } else if (state.selected) {
        std::swap(back, fore);
    }
    c.Brush.Color = back;
    c.Font.Color = fore;
    c.FillRect(rect);
    if (state.focused) c.DrawFocusRect(rect);
    c.TextOut(rect.left() + 2, rect.top(), text);
}

bool nextFileSortState(std::int32_t& key, std::int32_t& direction, int& captionNumber) {
    struct Step {
        std::int32_t fromA, fromB, toA, toB, caption;
    };
    // Each step maps (key, direction) to the next state and its caption. For example, (1, 1) goes
    // to (2, 0) with caption 88, and (3, 1) wraps to (0, 0) with capSortNone.
    static const Step cycle[] = {{0, 0, 1, 0, 86}, {1, 0, 1, 1, 87}, {1, 1, 2, 0, 88},         {2, 0, 2, 1, 89},
                                 {2, 1, 3, 0, 90}, {3, 0, 3, 1, 91}, {3, 1, 0, 0, capSortNone}};
    for (const Step& s : cycle) {
        if (s.fromA == key && s.fromB == direction) {
            key = s.toA;
            direction = s.toB;
            captionNumber = s.caption;
            return true;
        }
    }
    return false;
}

}  // namespace dialogs
