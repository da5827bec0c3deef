// Settings of the sanitizers for the developers' sanitizer build
// (KEB32_SANITIZE), built into every test and program, so that no
// environment variable is needed. Leaks are reported and end the process
// with a failing status, except what the libraries we use allocate and
// keep to the end of the process by design (below).
#define KEB32_SANITIZER_SETTING extern "C" __attribute__((visibility("default"), used)) const char*

KEB32_SANITIZER_SETTING __asan_default_options() { return "detect_leaks=1:print_suppressions=0"; }

KEB32_SANITIZER_SETTING __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// What LeakSanitizer does not report: an allocation is left out when any
// frame of the stack it was made from matches a line. So a line names a
// library that never calls back into our code, or a function of a library
// that only fills that library's own cache; never a library whose event
// loop or signals run our code (Qt Core, Gui, Widgets as a whole), nor a
// function of ours.
KEB32_SANITIZER_SETTING __lsan_default_suppressions() {
    return
        // The fontconfig patterns Qt's text engine keeps to the end of the
        // process: those its font engines cache for their fallback
        // families and those of the fonts added to its font database.
        // Fontconfig is built without frame pointers, so the stack recorded
        // for them ends in the library and Qt's function is not in it. The
        // library calls no code of ours.
        "leak:libfontconfig.so\n";
}
