// Conversion of the basic settings record to and from its C form, for the
// C export wrappers of every unit that passes the record and for programs
// that hand the record to an outside library.
#pragma once

#include <cstring>
#include <string>

#include "shared/astro/settings.h"
#include "shared/tavocomm/KEB32tavocomm.h"

namespace astro::cexport {

// Copies UTF-8 text into a caller's buffer of KEB32_TEXT_MAX bytes, cut at a
// character boundary when it does not fit.
inline void copyText(char (&out)[KEB32_TEXT_MAX], const std::string& text) {
    std::size_t n = text.size();
    if (n > KEB32_TEXT_MAX - 1) {
        n = KEB32_TEXT_MAX - 1;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

inline std::string textOf(const char (&in)[KEB32_TEXT_MAX]) { return std::string(in, strnlen(in, KEB32_TEXT_MAX)); }

inline void toC(const UtavoBaseSettei& s, ::UtavoBaseSettei& c) {
    copyText(c.SYSTEMDAT, s.SYSTEMDAT);
    copyText(c.NATALDATA, s.NATALDATA);
    copyText(c.EPHEMERIS, s.EPHEMERIS);
    copyText(c.OUTPUTDAT, s.OUTPUTDAT);
    copyText(c.NATALMEMR, s.NATALMEMR);
    copyText(c.DTIMEZOME, s.DTIMEZOME);
    copyText(c.DTIMENAME, s.DTIMENAME);
    copyText(c.EQUINOXST, s.EQUINOXST);
    copyText(c.LANGUAGES, s.LANGUAGES);
    copyText(c.GCODEPAGE, s.GCODEPAGE);
    c.SEXCOLORmt = s.SEXCOLORmt;
    c.SEXCOLORft = s.SEXCOLORft;
    c.SEXCOLORnt = s.SEXCOLORnt;
    c.SEXCOLORct = s.SEXCOLORct;
    c.SEXCOLORm = s.SEXCOLORm;
    c.SEXCOLORf = s.SEXCOLORf;
    c.SEXCOLORn = s.SEXCOLORn;
    c.SEXCOLORc = s.SEXCOLORc;
    c.ddu = s.ddu;
    c.BUNTEN = s.BUNTEN;
    c.NATALMEMRint = s.NATALMEMRint;
}

inline UtavoBaseSettei fromC(const ::UtavoBaseSettei& c) {
    UtavoBaseSettei s;
    s.SYSTEMDAT = textOf(c.SYSTEMDAT);
    s.NATALDATA = textOf(c.NATALDATA);
    s.EPHEMERIS = textOf(c.EPHEMERIS);
    s.OUTPUTDAT = textOf(c.OUTPUTDAT);
    s.NATALMEMR = textOf(c.NATALMEMR);
    s.DTIMEZOME = textOf(c.DTIMEZOME);
    s.DTIMENAME = textOf(c.DTIMENAME);
    s.EQUINOXST = textOf(c.EQUINOXST);
    s.LANGUAGES = textOf(c.LANGUAGES);
    s.GCODEPAGE = textOf(c.GCODEPAGE);
    s.SEXCOLORmt = c.SEXCOLORmt;
    s.SEXCOLORft = c.SEXCOLORft;
    s.SEXCOLORnt = c.SEXCOLORnt;
    s.SEXCOLORct = c.SEXCOLORct;
    s.SEXCOLORm = c.SEXCOLORm;
    s.SEXCOLORf = c.SEXCOLORf;
    s.SEXCOLORn = c.SEXCOLORn;
    s.SEXCOLORc = c.SEXCOLORc;
    s.ddu = c.ddu;
    s.BUNTEN = c.BUNTEN;
    s.NATALMEMRint = c.NATALMEMRint;
    return s;
}

}  // namespace astro::cexport
