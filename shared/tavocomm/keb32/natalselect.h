/*
 * Birth-data selection dialog, hand-over and history files. Included by
 * KEB32tavocomm.h inside its extern "C" block (after natalfiles.h, whose
 * record types it uses).
 */
#ifndef KEB32_NATALSELECT_H
#define KEB32_NATALSELECT_H

/* Shows the selection window; the record under the cursor, Dcan 1 when the
   user confirmed. The chosen records are in NatDTemp.tmp. */
KEB32_API NatalDataRecord CoisNatalData(uint8_t multiSelect);
/* Remembers a chosen file and record index (NatCTemp.tmp, NatCmen.tmp); 0. */
KEB32_API int32_t NatalDataFileChoisWrite(const char* path, int32_t index);
/* The remembered choice, checked against the disk and the settings. */
KEB32_API NatCois NatalDataFileChoisRead(void);

/* Selection-unit state. */
extern KEB32_API int32_t sorttype;
extern KEB32_API int32_t NatalDataFastCois;
extern KEB32_API uint8_t ResultType;
extern KEB32_API int32_t maxfilenumber;
extern KEB32_API double kDataLon, kDataLat;
extern KEB32_API uint8_t KEB32tavocommC1_NatalDataViewType;
extern KEB32_API int32_t KEB32tavocommC1_ListBoxFastNumber;
extern KEB32_API int32_t KEB32tavocommC1_ListBoxLastNumber;
/* comboxstr, 12 texts (0..11): _Get gives "" and _Set changes nothing out of
   range. */
KEB32_API const char* comboxstr_Get(int32_t index);
KEB32_API void comboxstr_Set(int32_t index, const char* text);

#endif
