/*
 * Birth-data files. Included by KEB32tavocomm.h inside its extern "C"
 * block; see that header for the conventions of this interface.
 *
 * Records in memory hold civil time of the basic settings' zone; files hold
 * universal time. Routines of the selection unit carry the prefix
 * KEB32tavocommC1_, those of the maintenance unit KEB32tavocommC2_, where the
 * two units have routines of the same name.
 */
#ifndef KEB32_NATALFILES_H
#define KEB32_NATALFILES_H

/* One birth record. */
typedef struct NatalDataRecord {
    double Dymd;               /* date yyyymmdd, negated for negative years */
    double Dhms;               /* time hhnnss */
    double Dlon;               /* degrees, east positive */
    double Dlat;               /* degrees, north positive */
    char Dnam[KEB32_TEXT_MAX]; /* name */
    char Dnat[KEB32_TEXT_MAX]; /* place */
    char Dnay[KEB32_TEXT_MAX]; /* remark */
    int32_t Dsex;              /* 0 male, 1 female, 2 neutral */
    uint8_t Dcan;              /* confirmed by a dialog */
} NatalDataRecord;

/* The remembered file choice. */
typedef struct NatCois {
    char DDirectory[KEB32_TEXT_MAX];
    char DFileName[KEB32_TEXT_MAX];
    int32_t DlistIndex;
} NatCois;

/* Record counts: n >= 0 records in slots 0..n-1; -1 not a usable file;
   -2 (maintenance unit) nothing read since the dialog opened. */
extern KEB32_API int32_t KEB32tavocommC1_maxnatnumber;
extern KEB32_API int32_t KEB32tavocommC2_maxnatnumber;

/* Scratch values and view state of the selection unit. */
extern KEB32_API double Jd, yymmdd, hhmmss, YY, MM, DD, HH, MS, SC, DY, DT, DataLon, DataLat;
extern KEB32_API int32_t EPT;
extern KEB32_API int32_t maxlennam, maxlensiz;
extern KEB32_API uint8_t NatalFileViewType;
extern KEB32_API int32_t ColumnToSortA, ColumnToSortB;
extern KEB32_API int32_t ListBoxMouseX, ListBoxMouseY;

/* The stores: BornData and BornDataS slots 0..10000, BornDataT 0..1000.
   _Get copies a slot out, _Set copies it in; 0 when the index is out of
   range, else 1. */
KEB32_API uint8_t BornData_Get(int32_t index, NatalDataRecord* record);
KEB32_API uint8_t BornData_Set(int32_t index, const NatalDataRecord* record);
KEB32_API uint8_t BornDataS_Get(int32_t index, NatalDataRecord* record);
KEB32_API uint8_t BornDataS_Set(int32_t index, const NatalDataRecord* record);
KEB32_API uint8_t BornDataT_Get(int32_t index, NatalDataRecord* record);
KEB32_API uint8_t BornDataT_Set(int32_t index, const NatalDataRecord* record);
KEB32_API void BornDataK_Get(NatalDataRecord* record);
KEB32_API void BornDataK_Set(const NatalDataRecord* record);

/* Selection-unit texts. */
KEB32_API void n_Get(NatCois* value);
KEB32_API void n_Set(const NatCois* value);
KEB32_API const char* CurrentDir_Get(void);
KEB32_API void CurrentDir_Set(const char* value);
KEB32_API const char* CurrentDirP_Get(void);
KEB32_API void CurrentDirP_Set(const char* value);
/* The reader's two text buffers. */
KEB32_API const char* CH_Get(void);
KEB32_API void CH_Set(const char* value);
KEB32_API const char* chz_Get(void);
KEB32_API void chz_Set(const char* value);
/* The caption table of the selection unit, which the maintenance unit
   shares: entries 0..500; _Get gives "" and _Set changes nothing out of
   range. */
KEB32_API const char* KEB32tavocommC1_LanguageDataStr_Get(int32_t index);
KEB32_API void KEB32tavocommC1_LanguageDataStr_Set(int32_t index, const char* text);
/* Maintenance-unit folders. */
KEB32_API const char* UseNatalDataDir_Get(void);
KEB32_API void UseNatalDataDir_Set(const char* value);
KEB32_API const char* TempNatalDataDir_Get(void);
KEB32_API void TempNatalDataDir_Set(const char* value);

/* Selection unit. */
KEB32_API uint8_t KEB32tavocommC1_NatalDataFileCheck(const char* path);
KEB32_API void KEB32tavocommC1_NatalDataRead(const char* path);
KEB32_API void KEB32tavocommC1_NatalDataReadNAT(const char* path);
KEB32_API void KEB32tavocommC1_NatalDataReadCSV(const char* path);

/* Maintenance unit. NatalDataWrite returns 1 when the file was written. */
KEB32_API uint8_t KEB32tavocommC2_NatalDataFileCheck(const char* folder, const char* fileName);
KEB32_API void KEB32tavocommC2_NatalDataRead(const char* folder, const char* fileName);
KEB32_API void KEB32tavocommC2_NatalDataReadNAT(const char* path);
KEB32_API void KEB32tavocommC2_NatalDataReadCSV(const char* path);
KEB32_API uint8_t NatalDataWrite(const char* fileName);

#endif
