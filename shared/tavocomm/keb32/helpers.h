/*
 * Angle and text helpers. Included by KEB32tavocomm.h inside its
 * extern "C" block; see that header for the conventions of this interface.
 * Angles are degrees. Text results are UTF-8 held by the library, valid on
 * the calling thread until it calls the same routine again; DEGREEL's sign
 * goes to a caller buffer of KEB32_TEXT_MAX bytes.
 */
#ifndef KEB32_HELPERS_H
#define KEB32_HELPERS_H

KEB32_API double DC360(double x);
KEB32_API double DC180(double x);
KEB32_API double DC30(double x, int32_t capFlag);
KEB32_API int32_t signC(double x);
KEB32_API void DEGREED(double x, double* degrees, double* minutes, double* seconds);
KEB32_API void DEGREEL(double x, double* degrees, double* minutes, double* seconds, char* sign);
KEB32_API void DEGREEH(double x, double* hours, double* minutes, double* seconds);
KEB32_API double Marume(double x, double n);
KEB32_API int32_t DCint(int32_t a, int32_t b);
KEB32_API double DCx(double x, double n);
KEB32_API double DCxc(double x, double n);
KEB32_API const char* copys(const char* text, int32_t start, int32_t count);
KEB32_API const char* Extract34(const char* text);
KEB32_API double StringToFloatN(const char* text);
KEB32_API int32_t StringToIntegerN(const char* text);

#endif
