// C exports of the place list and the place map.
#include "cexport_util.h"
#include "placemap.h"
#include "places.h"
#include "runtime/cboundary.h"
#include "shared/astro/export_settings.h"
#include "shared/tavocomm/KEB32tavocomm.h"

namespace D1 = dialogs::KEB32tavocommD1;
namespace D2 = dialogs::KEB32tavocommD2;
using namespace dialogs::cexport;
using runtime::guardedExport;

namespace {

::NatPoDataRecord toC(const dialogs::NatPoDataRecord& p) {
    ::NatPoDataRecord c{};
    // Converts a place into its C form; the text fields are copied by copyText into the C record's
    // own storage.
    c.Dlon = p.Dlon;
    c.Dlat = p.Dlat;
    copyText(c.Dnat, p.Dnat);
    copyText(c.Dnay, p.Dnay);
    // Dcan crosses as exactly 1 or 0.
    c.Dcan = p.Dcan ? 1 : 0;
    return c;
}

// Any nonzero Dcan reads as true. For example, a Dcan of 2 from C becomes true and comes back as 1
// through toC.
dialogs::NatPoDataRecord fromC(const ::NatPoDataRecord& c) { return {c.Dlon, c.Dlat, c.Dnat, c.Dnay, c.Dcan != 0}; }

// A null out-pointer is ignored, so the getters below need no check of their own.
void get(const dialogs::NatPoDataRecord& p, ::NatPoDataRecord* out) {
    if (out) *out = toC(p);
}

// False when nothing was copied in.
bool set(dialogs::NatPoDataRecord& p, const ::NatPoDataRecord* in) {
    if (!in) return false;
    // fromC finishes before `p` is assigned, so an error raised during the conversion leaves `p`
    // as it was and gives false.
    return guardedExport(false, [&] {
        p = fromC(*in);
        return true;
    });
}

}  // namespace

extern "C" {

// An error raised under a routine (a program folder that cannot be made
// current, a list or calibration file that cannot be read) is told; a
// dialog then gives the empty place with Dcan 0, ReadPlaces2 -1.
KEB32_API ::NatPoDataRecord CoisNatPoData(const char* caption) {
    // When an error is raised, the caller gets a value-initialized record, whose Dcan is 0.
    return guardedExport(::NatPoDataRecord{}, [&] { return toC(dialogs::CoisNatPoData(textOf(caption))); });
}

KEB32_API void NatPoDataRead(void) {
    guardedExport([] { D1::NatPoDataRead(); });
}

// Whatever the parser left in `v` (0 unless it set it) is written even when it reports failure;
// the result is 1 only on success. On a raised error `value` is left untouched and 0 is returned.
KEB32_API uint8_t chachstr60(const char* text, double* value) {
    return guardedExport(0, [&] {
        double v = 0;
        const bool read = D1::chachstr60(textOf(text), v);
        if (value) *value = v;
        return read ? 1 : 0;
    });
}

// The index is checked against placeListSize, not against the container's size. For example, an
// index equal to placeListSize gives 0 and copies nothing.
KEB32_API uint8_t NatPoData_Get(int32_t index, ::NatPoDataRecord* place) {
    if (!place || index < 0 || index >= dialogs::placeListSize) return 0;
    get(D1::NatPoData[static_cast<std::size_t>(index)], place);
    return 1;
}
KEB32_API uint8_t NatPoData_Set(int32_t index, const ::NatPoDataRecord* place) {
    if (!place || index < 0 || index >= dialogs::placeListSize) return 0;
    return set(D1::NatPoData[static_cast<std::size_t>(index)], place) ? 1 : 0;
}
KEB32_API const char* natpointdatafilename_Get(int32_t index) { return tableGet(D1::natpointdatafilename, index); }
KEB32_API void natpointdatafilename_Set(int32_t index, const char* stem) {
    tableSet(D1::natpointdatafilename, index, stem);
}
// The Set form drops set's result, so the caller cannot see whether anything was copied in.
KEB32_API void NatdataTemp_Get(::NatPoDataRecord* place) { get(D1::NatdataTemp, place); }
KEB32_API void NatdataTemp_Set(const ::NatPoDataRecord* place) { set(D1::NatdataTemp, place); }
KEB32_API void tavoSetteiD_Get(::UtavoBaseSettei* settings) {
    if (settings) astro::cexport::toC(D1::tavoSetteiD, *settings);
}
KEB32_API void tavoSetteiD_Set(const ::UtavoBaseSettei* settings) {
    if (settings) guardedExport([&] { D1::tavoSetteiD = astro::cexport::fromC(*settings); });
}
KEB32_API const char* KEB32tavocommD1_LanguageDataStr_Get(int32_t index) {
    return tableGet(D1::LanguageDataStr, index);
}
KEB32_API void KEB32tavocommD1_LanguageDataStr_Set(int32_t index, const char* text) {
    tableSet(D1::LanguageDataStr, index, text);
}
KEB32_API const char* KEB32tavocommD1_CurrentDir_Get(void) { return hold(D1::CurrentDir); }
KEB32_API void KEB32tavocommD1_CurrentDir_Set(const char* folder) { setText(D1::CurrentDir, folder); }
KEB32_API const char* KEB32tavocommD1_CurrentDirP_Get(void) { return hold(D1::CurrentDirP); }
KEB32_API void KEB32tavocommD1_CurrentDirP_Set(const char* folder) { setText(D1::CurrentDirP, folder); }
KEB32_API const char* FormCaption_Get(void) { return hold(D1::FormCaption); }
KEB32_API void FormCaption_Set(const char* caption) { setText(D1::FormCaption, caption); }

KEB32_API ::NatPoDataRecord CoisNatPoMap(const char* caption) {
    return guardedExport(::NatPoDataRecord{}, [&] { return toC(dialogs::CoisNatPoMap(textOf(caption))); });
}

// -1 is the result when an error is raised inside ReadPlaces2.
KEB32_API int32_t ReadPlaces2(int32_t n) {
    return guardedExport(-1, [&] { return D2::ReadPlaces2(n); });
}
KEB32_API void MapbottonDraw(int32_t page) {
    guardedExport([&] { D2::MapbottonDraw(page); });
}
KEB32_API void Places2TitleView(void) {
    guardedExport([] { D2::Places2TitleView(); });
}
// The two map records use the same null and conversion rules as NatdataTemp.
KEB32_API void MapT_Get(::NatPoDataRecord* place) { get(D2::MapT, place); }
KEB32_API void MapT_Set(const ::NatPoDataRecord* place) { set(D2::MapT, place); }
KEB32_API void MapR_Get(::NatPoDataRecord* place) { get(D2::MapR, place); }
KEB32_API void MapR_Set(const ::NatPoDataRecord* place) { set(D2::MapR, place); }
KEB32_API const char* KEB32tavocommD2_LanguageDataStr_Get(int32_t index) {
    return tableGet(D2::LanguageDataStr, index);
}
KEB32_API void KEB32tavocommD2_LanguageDataStr_Set(int32_t index, const char* text) {
    tableSet(D2::LanguageDataStr, index, text);
}
KEB32_API const char* KEB32tavocommD2_CurrentDir_Get(void) { return hold(D2::CurrentDir); }
KEB32_API void KEB32tavocommD2_CurrentDir_Set(const char* folder) { setText(D2::CurrentDir, folder); }
KEB32_API const char* KEB32tavocommD2_CurrentDirP_Get(void) { return hold(D2::CurrentDirP); }
KEB32_API void KEB32tavocommD2_CurrentDirP_Set(const char* folder) { setText(D2::CurrentDirP, folder); }

}  // extern "C"
