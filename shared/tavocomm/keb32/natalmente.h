/*
 * Birth-data maintenance dialog, its record commands and its undo journal.
 * Included by KEB32tavocomm.h inside its extern "C" block.
 */
#ifndef KEB32_NATALMENTE_H
#define KEB32_NATALMENTE_H

/* Runs the maintenance window modally; 0 when an error was raised while it
   was set up, shown or released, else 1. */
KEB32_API uint8_t MenteNatalData(void);
/* Journals a birth-data file before its first change while the window is
   open (nothing otherwise). 0 when the journal copy could not be made. */
KEB32_API uint8_t NatalDataTempCeck(const char* path);
/* Puts every journalled file back (the cancel button). */
KEB32_API void NatalDataRestore(void);

/* Maintenance-unit state. */
extern KEB32_API int32_t TempNumber; /* records in the temporary store BornDataT */
extern KEB32_API int32_t TempDataFileNumber;
extern KEB32_API int32_t ColumnToSort2A, ColumnToSort2B;
extern KEB32_API uint8_t ChipHintView;
extern KEB32_API uint8_t KEB32tavocommC2_NatalDataViewType; /* record list: 0 names, 1 detailed */
extern KEB32_API int32_t KEB32tavocommC2_ListBoxFastNumber; /* row last clicked */
extern KEB32_API int32_t KEB32tavocommC2_ListBoxLastNumber; /* target row of the last drop */
KEB32_API const char* TempDataDirFile_Get(void);
KEB32_API void TempDataDirFile_Set(const char* value);
KEB32_API const char* CurrentDirectory_Get(void);
KEB32_API void CurrentDirectory_Set(const char* value);

#endif
