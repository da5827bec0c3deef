// Settings of the sanitizers for the developers' sanitizer build
// (KEB32_SANITIZE), built into every test and program, so that no
// environment variable is needed. Leaks are reported and end the process
// with a failing status, except what the libraries we use allocate and
// keep to the end of the process by design (below).
#define KEB32_SANITIZER_SETTING extern "C" __attribute__((visibility("default"), used)) const char*

// Where an allocation was made is recorded by the fast unwinder, which
// follows frame pointers. The libraries of the system (fontconfig among
// them) are built without them, so the stack it records of an allocation
// inside fontconfig ends in the library, without the frames of Qt or ours
// that called it. The executables that test our own calls into fontconfig
// (platform_tests, the leak checks; the cell files' font list in platform/
// is the only code of ours that calls it) are built with
// KEB32_SANITIZER_FULL_UNWIND: the full unwinder records the whole stack,
// and what is left out below is told by Qt's frames, so a fontconfig
// object of ours never destroyed is reported. It costs about four times
// the fast unwinder's time on every allocation, too much for every test
// and program of the tree, which leave out all of fontconfig's instead.
#ifdef KEB32_SANITIZER_FULL_UNWIND
KEB32_SANITIZER_SETTING __asan_default_options() {
    return "detect_leaks=1:print_suppressions=0:fast_unwind_on_malloc=0";
}
#else
KEB32_SANITIZER_SETTING __asan_default_options() { return "detect_leaks=1:print_suppressions=0"; }
#endif

KEB32_SANITIZER_SETTING __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// What LeakSanitizer does not report: an allocation is left out when any
// frame of the stack it was made from matches a line. So a line names a
// library that never calls back into our code, or a function of a library
// that only fills that library's own cache; never a library whose event
// loop or signals run our code (Qt Core, Gui, Widgets as a whole), nor a
// function of ours, nor, where the full unwinder serves, a library our
// code calls itself (fontconfig).
KEB32_SANITIZER_SETTING __lsan_default_suppressions() {
    return
        // What fontconfig keeps to the end of the process for Qt's text
        // engine: the configuration it loads when Qt's font database fills
        // (or when the first font is added to it), the patterns Qt's font
        // engines take for their fallback families and those of the fonts
        // added to its font database. Fontconfig's patterns hold their
        // values by offsets, which the leak check does not follow, so those
        // still in use are listed as lost. Qt's functions that take them
        // call fontconfig only, never code of ours.
        "leak:QFontconfigDatabase::populateFontDatabase\n"
        "leak:QFontEngineMultiFontConfig::getMatchPatternForFallback\n"
        "leak:QFontconfigDatabase::addApplicationFont\n"
#ifndef KEB32_SANITIZER_FULL_UNWIND
        // Without the full unwinder the stacks of those end in fontconfig.
        "leak:libfontconfig.so\n"
#endif
        ;
}
