// C exports of the birth-data files.
#include <cstring>

#include "cexport_util.h"
#include "natalfiles.h"
#include "runtime/cboundary.h"
#include "shared/tavocomm/KEB32tavocomm.h"

using dialogs::cexport::copyText;
using dialogs::cexport::fromC;
using dialogs::cexport::setText;
using dialogs::cexport::textOf;
using dialogs::cexport::toC;
using runtime::guardedExport;

namespace {

// Copies slot `index` of `store` into `out` and gives 1; a null `out` or an index outside 0 to
// size-1 gives 0 and writes nothing. For example, index 3 on a store holding 3 records gives 0.
template <typename Store>
uint8_t getSlot(const Store& store, int32_t index, ::NatalDataRecord* out) {
    if (!out || index < 0 || static_cast<std::size_t>(index) >= store.size()) return 0;
    toC(store[static_cast<std::size_t>(index)], out);
    return 1;
}

// Has the same checks as getSlot, and the C record is converted straight into the slot. The
// conversion runs guarded, so an error raised there is told and gives 0 instead of crossing into
// C.
template <typename Store>
uint8_t setSlot(Store& store, int32_t index, const ::NatalDataRecord* in) {
    if (!in || index < 0 || static_cast<std::size_t>(index) >= store.size()) return 0;
    return guardedExport(0, [&] {
        fromC(in, store[static_cast<std::size_t>(index)]);
        return 1;
    });
}

// The text results of these routines are held apart from the other groups'.
struct NatalFilesText;

// Each string getter in this file returns its text through this, under the file's own tag type.
const char* hold(const std::string& text) { return dialogs::cexport::hold<NatalFilesText>(text); }

}  // namespace

namespace C1 = dialogs::KEB32tavocommC1;
namespace C2 = dialogs::KEB32tavocommC2;

extern "C" {

// The three indexed stores share getSlot and setSlot, so each of them has the same bounds and null
// rules, and each gives 1 only when a record was actually copied.
KEB32_API uint8_t BornData_Get(int32_t i, ::NatalDataRecord* r) { return getSlot(dialogs::BornData, i, r); }
KEB32_API uint8_t BornData_Set(int32_t i, const ::NatalDataRecord* r) { return setSlot(dialogs::BornData, i, r); }
KEB32_API uint8_t BornDataS_Get(int32_t i, ::NatalDataRecord* r) { return getSlot(dialogs::BornDataS, i, r); }
KEB32_API uint8_t BornDataS_Set(int32_t i, const ::NatalDataRecord* r) { return setSlot(dialogs::BornDataS, i, r); }
KEB32_API uint8_t BornDataT_Get(int32_t i, ::NatalDataRecord* r) { return getSlot(dialogs::BornDataT, i, r); }
KEB32_API uint8_t BornDataT_Set(int32_t i, const ::NatalDataRecord* r) { return setSlot(dialogs::BornDataT, i, r); }
// The single record has no index, and so has no result; a null pointer is ignored in both
// directions.
KEB32_API void BornDataK_Get(::NatalDataRecord* r) {
    if (r) toC(dialogs::BornDataK, r);
}
KEB32_API void BornDataK_Set(const ::NatalDataRecord* r) {
    if (r) guardedExport([&] { fromC(r, dialogs::BornDataK); });
}

KEB32_API void n_Get(::NatCois* v) {
    if (!v) return;
    toC(C1::n, v);
}
// Only these three fields are taken from the caller, one by one, inside the guard.
KEB32_API void n_Set(const ::NatCois* v) {
    if (!v) return;
    guardedExport([&] {
        C1::n.DDirectory = v->DDirectory;
        C1::n.DFileName = v->DFileName;
        C1::n.DlistIndex = v->DlistIndex;
    });
}
KEB32_API const char* CurrentDir_Get(void) { return hold(C1::CurrentDir); }
KEB32_API void CurrentDir_Set(const char* v) { setText(C1::CurrentDir, v); }
KEB32_API const char* CurrentDirP_Get(void) { return hold(C1::CurrentDirP); }
KEB32_API void CurrentDirP_Set(const char* v) { setText(C1::CurrentDirP, v); }
KEB32_API const char* CH_Get(void) { return hold(C1::CH); }
KEB32_API void CH_Set(const char* v) { setText(C1::CH, v); }
KEB32_API const char* chz_Get(void) { return hold(C1::chz); }
KEB32_API void chz_Set(const char* v) { setText(C1::chz, v); }
// Indexed captions are read and written through the shared table helpers, which apply the same
// index handling as the other groups' tables.
KEB32_API const char* KEB32tavocommC1_LanguageDataStr_Get(int32_t index) {
    return dialogs::cexport::tableGet(C1::LanguageDataStr, index);
}
KEB32_API void KEB32tavocommC1_LanguageDataStr_Set(int32_t index, const char* text) {
    dialogs::cexport::tableSet(C1::LanguageDataStr, index, text);
}
KEB32_API const char* UseNatalDataDir_Get(void) { return hold(C2::UseNatalDataDir); }
KEB32_API void UseNatalDataDir_Set(const char* v) { setText(C2::UseNatalDataDir, v); }
KEB32_API const char* TempNatalDataDir_Get(void) { return hold(C2::TempNatalDataDir); }
KEB32_API void TempNatalDataDir_Set(const char* v) { setText(C2::TempNatalDataDir, v); }

// A folder that cannot be made current (the selection unit's check and
// readers, the writer's return to the program folder) and a journal copy
// that cannot be made raise the run time's I/O error: it is told, and the
// checks and the writer give 0.
KEB32_API uint8_t KEB32tavocommC1_NatalDataFileCheck(const char* path) {
    // A 0 here means either that the check failed or that an error was raised and told; the caller
    // cannot tell the two apart.
    return guardedExport(0, [&] { return C1::NatalDataFileCheck(textOf(path)) ? 1 : 0; });
}
KEB32_API void KEB32tavocommC1_NatalDataRead(const char* path) {
    guardedExport([&] { C1::NatalDataRead(textOf(path)); });
}
KEB32_API void KEB32tavocommC1_NatalDataReadNAT(const char* path) {
    guardedExport([&] { C1::NatalDataReadNAT(textOf(path)); });
}
KEB32_API void KEB32tavocommC1_NatalDataReadCSV(const char* path) {
    guardedExport([&] { C1::NatalDataReadCSV(textOf(path)); });
}

// The C2 check takes the folder and the file name as separate arguments, while the C1 check takes
// a single path.
KEB32_API uint8_t KEB32tavocommC2_NatalDataFileCheck(const char* folder, const char* fileName) {
    return guardedExport(0, [&] { return C2::NatalDataFileCheck(textOf(folder), textOf(fileName)) ? 1 : 0; });
}
KEB32_API void KEB32tavocommC2_NatalDataRead(const char* folder, const char* fileName) {
    guardedExport([&] { C2::NatalDataRead(textOf(folder), textOf(fileName)); });
}
// The C2 NAT and CSV readers take one path, like the C1 readers.
KEB32_API void KEB32tavocommC2_NatalDataReadNAT(const char* path) {
    guardedExport([&] { C2::NatalDataReadNAT(textOf(path)); });
}
KEB32_API void KEB32tavocommC2_NatalDataReadCSV(const char* path) {
    guardedExport([&] { C2::NatalDataReadCSV(textOf(path)); });
}
// Gives 1 only when the writer reports success; it gives 0 when the writer returns false or an
// error is raised.
KEB32_API uint8_t NatalDataWrite(const char* fileName) {
    return guardedExport(0, [&] { return C2::NatalDataWrite(textOf(fileName)) ? 1 : 0; });
}

}  // extern "C"
