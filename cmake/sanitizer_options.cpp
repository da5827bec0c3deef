// Settings of the sanitizers for the developers' sanitizer build
// (KEB32_SANITIZE), built into every test and program, so that no
// environment variable is needed. Leaks are not reported: the libraries we
// use (fontconfig, Qt's caches) keep memory to the end by design.
#define KEB32_SANITIZER_SETTING extern "C" __attribute__((visibility("default"), used)) const char*

KEB32_SANITIZER_SETTING __asan_default_options() { return "detect_leaks=0"; }

KEB32_SANITIZER_SETTING __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
