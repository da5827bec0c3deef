/*
 * Date-time entry dialog. Included by KEB32tavocomm.h inside its extern "C"
 * block; see that header for the conventions of this interface.
 *
 * Dates are yyyymmdd and times hhnnss, civil time of the zone of the basic
 * settings; day numbers are modified Julian days in universal time. State of
 * the dialog's unit that shares its name with state of other units carries
 * the prefix KEB32tavocommB2_.
 */
#ifndef KEB32_DATETIME_H
#define KEB32_DATETIME_H

#define KEB32_TQ_SIZE 3801

/* The date-time dialog: 1 when the user confirmed, 0 otherwise (also when
   a box did not hold a number as the window closed; the error is then
   reported in the run time's error box). The outputs are the numbers of the
   date and time boxes, the day number of the moment shown at opening and the
   state of the optional check box. zone is not used. */
KEB32_API uint8_t DyDtDataIn(double date, double time, double zone, int32_t calendarFlag, uint8_t showCheck,
                             const char* checkText, double* dateOut, double* timeOut, double* dayNumber,
                             uint8_t* checked);

/* The dialog's answer: 1 after OK, 0 after cancel or the close box. */
extern KEB32_API uint8_t functionresalt;
/* The moment shown and its parts, and the calendar flag (always 0). */
extern KEB32_API double KEB32tavocommB2_Jd, KEB32tavocommB2_YY, KEB32tavocommB2_MM, KEB32tavocommB2_DD,
    KEB32tavocommB2_HH, KEB32tavocommB2_MS, KEB32tavocommB2_SC, KEB32tavocommB2_DY, KEB32tavocommB2_DT;
extern KEB32_API int32_t KEB32tavocommB2_EPT;
/* The lunar-month table as last read by a date entry dialog. */
extern KEB32_API int32_t tq[KEB32_TQ_SIZE];

/* The dialog's copy of the basic settings and its caption table (0..500). */
KEB32_API void KEB32tavocommB2_tavoBaseSettei_Get(UtavoBaseSettei* settings);
KEB32_API void KEB32tavocommB2_tavoBaseSettei_Set(const UtavoBaseSettei* settings);
KEB32_API const char* KEB32tavocommB2_LanguageDataStr_Get(int32_t index);
KEB32_API void KEB32tavocommB2_LanguageDataStr_Set(int32_t index, const char* text);

#endif
