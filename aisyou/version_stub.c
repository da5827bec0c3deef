/* A stand-in outside version library for the version box tests: its
 * TAVOvarsion names the language code of the settings it was given. */
#include <stdio.h>

#include "shared/tavocomm/KEB32tavocomm.h"

__attribute__((visibility("default"))) const char* TAVOvarsion(const UtavoBaseSettei* settings) {
    static char text[KEB32_TEXT_MAX + 16];
    snprintf(text, sizeof text, "stub 1.2 %s", settings->LANGUAGES);
    return text;
}
