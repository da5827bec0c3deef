/*
 * Basic-settings dialog, language list, time-zone table and ephemeris range.
 * Included by KEB32tavocomm.h inside its extern "C" block; see that header
 * for the conventions of this interface.
 */
#ifndef KEB32_BASICSETTINGS_H
#define KEB32_BASICSETTINGS_H

/*
 * BasicTAVOSettei: runs the basic-settings dialog (creating the application
 * object when the caller has none) and returns 1 when the window has
 * closed, 0 when it could not be run. Its only change to *settings is
 * EQUINOXST := "2"; saved settings reach the caller through TavoKEB32.dat.
 */
KEB32_API uint8_t BasicTAVOSettei(UtavoBaseSettei* settings);

/* SetteiWrite: writes the dialog's settings to TavoKEB32.dat in the program folder. */
KEB32_API void SetteiWrite(void);

/* SetteiKakunin: checks the system folder and the ephemeris file of the dialog's settings. */
KEB32_API void SetteiKakunin(void);

/*
 * checkEphemeris: the first and last block's first day and date of an
 * ephemeris file. Returns 0 when read, 1 when the file does not exist, 2
 * when it holds no whole block or cannot be read (values unchanged then).
 */
KEB32_API int32_t checkEphemeris(const char* fileName, double* firstDay, double* lastDay, double* firstDate,
                                 double* lastDate);

/*
 * LanguageRead: reads SYSTEMDAT + "language.dat" of *settings into
 * languageData and MaxLanguageDataNumber. Returns 0 when read, 1 when the
 * file is missing, 2 when it cannot be read; the single entry "日本語",
 * "jpn", "932" is in place after 1 and 2.
 */
KEB32_API int32_t LanguageRead(const UtavoBaseSettei* settings);

/* timezoneDataRead: reads the time-zone region texts of the dialog's language. */
KEB32_API void timezoneDataRead(void);

/* The dialog's working copy of the settings: _Get copies it out, _Set in. */
KEB32_API void Use92BaseSettei_Get(UtavoBaseSettei* settings);
KEB32_API void Use92BaseSettei_Set(const UtavoBaseSettei* settings);

/*
 * Texts of the dialog's unit: the program folder without and with a
 * trailing delimiter, and caption index of its caption table ("" out of range; _Set ignores an index out of range, NULL
 * as "").
 */
KEB32_API const char* KEB32tavocommB1_CurrentDir_Get(void);
KEB32_API void KEB32tavocommB1_CurrentDir_Set(const char* text);
KEB32_API const char* KEB32tavocommB1_CurrentDirP_Get(void);
KEB32_API void KEB32tavocommB1_CurrentDirP_Set(const char* text);
KEB32_API const char* KEB32tavocommB1_LanguageDataStr_Get(int32_t index);
KEB32_API void KEB32tavocommB1_LanguageDataStr_Set(int32_t index, const char* text);

/*
 * Tables: TimeZoneData (39 zone offsets, entry 0 empty, item i is entry
 * i + 1), TimeZoneDataN (38 proposed zone names), TimeZoneDataS (39 region
 * texts), languageData (33: names 0-10, codes 11-21, code pages 22-32).
 */
KEB32_API const char* TimeZoneData_Get(int32_t index);
KEB32_API void TimeZoneData_Set(int32_t index, const char* text);
KEB32_API const char* TimeZoneDataN_Get(int32_t index);
KEB32_API void TimeZoneDataN_Set(int32_t index, const char* text);
KEB32_API const char* TimeZoneDataS_Get(int32_t index);
KEB32_API void TimeZoneDataS_Set(int32_t index, const char* text);
KEB32_API const char* languageData_Get(int32_t index);
KEB32_API void languageData_Set(int32_t index, const char* text);

/* Number of languages listed; zone item shown. */
extern KEB32_API int32_t MaxLanguageDataNumber;
extern KEB32_API int32_t TimeZoneDataNumber;
/* Range last found by checkEphemeris in the dialog: first and last date, first and last day. */
extern KEB32_API double fastD;
extern KEB32_API double lastD;
extern KEB32_API double fastj;
extern KEB32_API double lastj;

#endif
