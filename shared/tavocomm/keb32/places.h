/*
 * Place list and place map. Included by KEB32tavocomm.h inside its extern
 * "C" block; see that header for the conventions of this interface.
 *
 * State of the place-list unit that shares its name with state of other
 * units carries the prefix KEB32tavocommD1_, that of the place-map unit the
 * prefix KEB32tavocommD2_.
 */
#ifndef KEB32_PLACES_H
#define KEB32_PLACES_H

#define KEB32_PLACE_LIST_SIZE 10001
#define KEB32_PLACE_LIST_LEVELS 11

/* A calculation place. */
typedef struct NatPoDataRecord {
    double Dlon;               /* degrees, east positive */
    double Dlat;               /* degrees, north positive */
    char Dnat[KEB32_TEXT_MAX]; /* place name */
    char Dnay[KEB32_TEXT_MAX]; /* remark */
    uint8_t Dcan;              /* confirmed by a dialog */
} NatPoDataRecord;

/* The place list: Dcan set when the user chose a place (0 also when the
   program folder could not be made current; the error is then shown). */
KEB32_API NatPoDataRecord CoisNatPoData(const char* caption);
/* Reads the list file of the current level into NatPoData. */
KEB32_API void NatPoDataRead(void);
/* A coordinate text (trimmed) in degrees: 1 when the value is not 0. */
KEB32_API uint8_t chachstr60(const char* text, double* value);

/* The places of the list shown (0..10000) and how many were read. _Get and
   _Set return 0 when the index is out of range, else 1. */
KEB32_API uint8_t NatPoData_Get(int32_t index, NatPoDataRecord* place);
KEB32_API uint8_t NatPoData_Set(int32_t index, const NatPoDataRecord* place);
extern KEB32_API int32_t maxnPointnumber;
/* The list levels: file stems (0..10), the level shown, the row remembered
   per level. */
KEB32_API const char* natpointdatafilename_Get(int32_t index);
KEB32_API void natpointdatafilename_Set(int32_t index, const char* stem);
extern KEB32_API int32_t natpointdatafileDepth;
extern KEB32_API int32_t natpointdatafileDepthnumber[KEB32_PLACE_LIST_LEVELS];
/* View switches: rows with coordinates; coordinates in decimal degrees. */
extern KEB32_API uint8_t NatPoDataViewType, CheckSyousu, NatPoFileViewType;
/* The chosen place, the settings copy, captions, folders, map caption. */
KEB32_API void NatdataTemp_Get(NatPoDataRecord* place);
KEB32_API void NatdataTemp_Set(const NatPoDataRecord* place);
KEB32_API void tavoSetteiD_Get(UtavoBaseSettei* settings);
KEB32_API void tavoSetteiD_Set(const UtavoBaseSettei* settings);
KEB32_API const char* KEB32tavocommD1_LanguageDataStr_Get(int32_t index);
KEB32_API void KEB32tavocommD1_LanguageDataStr_Set(int32_t index, const char* text);
KEB32_API const char* KEB32tavocommD1_CurrentDir_Get(void);
KEB32_API void KEB32tavocommD1_CurrentDir_Set(const char* folder);
KEB32_API const char* KEB32tavocommD1_CurrentDirP_Get(void);
KEB32_API void KEB32tavocommD1_CurrentDirP_Set(const char* folder);
KEB32_API const char* FormCaption_Get(void);
KEB32_API void FormCaption_Set(const char* caption);

/* The place map: the point clicked, Dcan set when the user confirmed. */
KEB32_API NatPoDataRecord CoisNatPoMap(const char* caption);
/* Loads map n and its calibration: 0 when the calibration was read, 1 when
   it is missing (-1 when a value is not a number; the error is shown). */
KEB32_API int32_t ReadPlaces2(int32_t n);
KEB32_API void MapbottonDraw(int32_t page);
KEB32_API void Places2TitleView(void);
/* Calibration: pixel column of longitude 0, row of latitude 0, pixels per
   degree of longitude and of latitude. */
extern KEB32_API double mapPX, mapPY, mapOX, mapOY;
extern KEB32_API int32_t MaplineNumber, MapNumber;
KEB32_API void MapT_Get(NatPoDataRecord* place);
KEB32_API void MapT_Set(const NatPoDataRecord* place);
KEB32_API void MapR_Get(NatPoDataRecord* place);
KEB32_API void MapR_Set(const NatPoDataRecord* place);
KEB32_API const char* KEB32tavocommD2_LanguageDataStr_Get(int32_t index);
KEB32_API void KEB32tavocommD2_LanguageDataStr_Set(int32_t index, const char* text);
KEB32_API const char* KEB32tavocommD2_CurrentDir_Get(void);
KEB32_API void KEB32tavocommD2_CurrentDir_Set(const char* folder);
KEB32_API const char* KEB32tavocommD2_CurrentDirP_Get(void);
KEB32_API void KEB32tavocommD2_CurrentDirP_Set(const char* folder);

#endif
