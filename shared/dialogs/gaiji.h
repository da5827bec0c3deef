// Set-up of the user-defined character font: the suite's glyph font
// tavoeudc.tte, copied from the program folder into the system's font
// folder, registered for the code page of the basic settings and linked to
// the Japanese UI faces, then switched on (see platform/eudc.h for what these
// steps are on this system).
#pragma once

#include <string>

#include "shared/astro/captions.h"
#include "shared/astro/settings.h"

namespace dialogs {

namespace KEB32tavocommB1 {

// Module state of the basic-settings unit that the set-up reads or sets.
// They live here until the basic-settings dialog, which fills them, takes
// them into its own files.
extern astro::UtavoBaseSettei Use92BaseSettei;  // GCODEPAGE: the registry key's code page
extern std::string CurrentDirP;                 // program folder with trailing delimiter
extern astro::CaptionTable LanguageDataStr;     // captions 35 and 37: the messages
// The Windows folder with a trailing delimiter; set by GaijiKakunin.
extern std::string CurrentWinDirStr;

// Installs, registers and switches on the glyph font when needed, and
// tells the user when it cannot (captions 35 and 37). Idempotent: copies
// the font only when the Windows folder lacks it and writes only registry
// values that do not yet name it. Ends by making the program folder
// current. Called when the basic-settings dialog opens.
void GaijiKakunin();

}  // namespace KEB32tavocommB1

// The font file's name.
inline constexpr const char* kGlyphFontFile = "tavoeudc.tte";

}  // namespace dialogs
