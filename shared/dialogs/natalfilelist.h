// The birth-data file lists and record lists of the selection and
// maintenance dialogs: the files of a folder listed, sorted and shown, the
// records sorted and drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "natalfiles.h"

class QRect;

namespace platform {
class Canvas;
struct ItemState;
class ListBox;
}  // namespace platform

namespace dialogs {

// The packed date and time of a file's modification (the two 16-bit halves
// of the FAT form, date high) from seconds since 1970 UTC, in local time.
std::int32_t packedFileTime(std::int64_t modified);
// "yyyy/mm/dd hh:nn:ss" of a packed file time.
std::string packedFileTimeText(std::int32_t packed);

// Selection sort of records[0 .. count - 1] by a record order (0 none;
// 1, 2 name; 3, 4 date; 5, 6 month and day, then year; 7, 8 remark; odd
// ascending, even descending; 9 sex descending, 10 sex ascending). Of equal
// keys the earliest is taken first; swaps go through BornDataK.
void sortNatalRecords(NatalDataRecord* records, int count, int order);

// The birth-data files of a folder as a file list shows them.
struct FileListing {
    std::vector<std::string> names;
    std::vector<std::int32_t> sizes, times;
    std::vector<std::string> rows;
    std::int32_t nameWidth = 0, sizeWidth = 0;  // longest name in Shift-JIS bytes + 1, digits of the largest size + 1
};
// Lists the plain files of `folder` that pass `check`, sorted by the file
// sort state (key 0 none, 1 name, 2 size, 3 time; direction 0 ascending, 1
// descending), with rows of names only or detailed (name, size, time).
FileListing listNatalFiles(const std::string& folder, bool (*check)(const std::string& folder, const std::string& name),
                           std::int32_t sortKey, std::int32_t sortDirection, bool detailed);
// One step of the file sort cycle none, name, size, time (each ascending,
// then descending); false and nothing changed in a state off the cycle.
// `caption` gets the caption number of the new state.
bool nextFileSortState(std::int32_t& key, std::int32_t& direction, int& caption);
// Draws a record row in the colours of its sex and state.
void drawNatalRecordRow(platform::Canvas& canvas, int sex, const QRect& rect, platform::ItemState state,
                        const std::string& text);

// `text` with blanks that pad it to `width` columns of its Shift-JIS form,
// at most `most` of them.
std::string padToColumns(const std::string& text, std::size_t width, std::size_t most);

// Makes the program folder of the selection dialog current.
void makeProgramFolderCurrent();

// Shows that the file list is being gathered.
void showListingInProgress(platform::ListBox* list);
// Shows the rows of a listing with the file `chosen` selected (none when it
// is not listed).
void showFileListing(platform::ListBox* list, const FileListing& listing, const std::string& chosen);

}  // namespace dialogs
