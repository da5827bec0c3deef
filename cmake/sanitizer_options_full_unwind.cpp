// The sanitizers' settings of an executable whose target sets the property
// KEB32_FULL_UNWIND (see sanitizer_options.cpp).
#define KEB32_SANITIZER_FULL_UNWIND 1
#include "sanitizer_options.cpp"
