/*
 * KEB32tavocomm: the suite's shared library. It exports the routines and
 * tables of the astronomy and calendar library and of the shared dialogs by
 * name, with C linkage, for outside callers.
 *
 * Conventions of this interface:
 *  - numbers: Double double, Integer int32_t, Byte uint8_t, Int64 int64_t,
 *    Boolean uint8_t (0 or 1); a var parameter is a pointer;
 *  - text in: const char*, UTF-8, NUL-terminated;
 *  - a text result: const char* to UTF-8 held by the library, valid on the
 *    calling thread until that thread calls the same routine again;
 *  - a var text parameter: a caller buffer of KEB32_TEXT_MAX bytes;
 *  - records: C structs, fields in declared order, text as
 *    char[KEB32_TEXT_MAX] UTF-8;
 *  - global records and tables with text: accessors Name_Get / Name_Set;
 *  - errors: no routine ends its caller. An error raised under a routine
 *    (a file or folder that cannot be used, memory exhausted) is shown in
 *    the suite's error box, naming the file by its full path, and the
 *    routine returns its failure result where it has one, else 0, an empty
 *    text or the record as it was. A result that the routine's comment gives
 *    for a file that cannot be read is returned without a box.
 */
#ifndef KEB32TAVOCOMM_H
#define KEB32TAVOCOMM_H

#include <stdint.h>

#define KEB32_TEXT_MAX 1024

#if defined(KEB32_BUILDING_TAVOCOMM)
#define KEB32_API __attribute__((visibility("default")))
#else
#define KEB32_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One header per group of routines. */
#if __has_include("keb32/timescales.h") /* time scales and calendar */
#include "keb32/timescales.h"
#endif
#if __has_include("keb32/helpers.h") /* angle and text helpers */
#include "keb32/helpers.h"
#endif
#if __has_include("keb32/coords.h") /* coordinate conversions and corrections */
#include "keb32/coords.h"
#endif
#if __has_include("keb32/ephemeris.h") /* ephemeris file and point reader */
#include "keb32/ephemeris.h"
#endif
#if __has_include("keb32/angles.h") /* chart angles */
#include "keb32/angles.h"
#endif
#if __has_include("keb32/lighttime.h") /* light time */
#include "keb32/lighttime.h"
#endif
#if __has_include("keb32/moon.h") /* analytic Moon */
#include "keb32/moon.h"
#endif
#if __has_include("keb32/eras.h") /* Japanese eras and old calendar */
#include "keb32/eras.h"
#endif
#if __has_include("keb32/settings.h") /* basic settings record and file */
#include "keb32/settings.h"
#endif
#if __has_include("keb32/captions.h") /* caption files and version text */
#include "keb32/captions.h"
#endif
#if __has_include("keb32/gaiji.h") /* user-defined character font set-up */
#include "keb32/gaiji.h"
#endif
#if __has_include("keb32/natalfiles.h") /* birth-data files */
#include "keb32/natalfiles.h"
#endif
#if __has_include("keb32/basicsettings.h") /* basic-settings dialog */
#include "keb32/basicsettings.h"
#endif
#if __has_include("keb32/datetime.h") /* date-time entry dialog */
#include "keb32/datetime.h"
#endif
#if __has_include("keb32/places.h") /* place list and place map */
#include "keb32/places.h"
#endif
#if __has_include("keb32/natalentry.h") /* birth-record entry dialog */
#include "keb32/natalentry.h"
#endif
#if __has_include("keb32/natalmente.h") /* birth-data maintenance dialog and record commands */
#include "keb32/natalmente.h"
#endif
#if __has_include("keb32/natalselect.h") /* birth-data selection dialog and hand-over */
#include "keb32/natalselect.h"
#endif

#ifdef __cplusplus
}
#endif

#endif
