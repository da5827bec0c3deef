#include "gaiji.h"

#include <exception>
#include <filesystem>

#include "platform/dialogs.h"
#include "platform/eudc.h"
#include "platform/filesystem.h"

namespace dialogs {

namespace KEB32tavocommB1 {

astro::UtavoBaseSettei Use92BaseSettei;
std::string CurrentDirP;
astro::CaptionTable LanguageDataStr;
std::string CurrentWinDirStr;

namespace {

constexpr const char* kFontMissingText = "tavoeudc.tteがありません。ＴＡＶＯを再インストールしてください。";
constexpr const char* kEudcFailedText = "ＫＴ外字の登録が出来ませんでした。外字エディタで登録して下さい。";

bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void GaijiKakunin() {
    platform::EudcService& sys = platform::eudc();
    std::string& caption35 = LanguageDataStr[35];
    std::string& caption37 = LanguageDataStr[37];

    // 1. The Windows folder, and the message for a missing font.
    CurrentWinDirStr = sys.windowsFolder() + "/";
    if (caption35.empty()) caption35 = kFontMissingText;
    const std::string installed = CurrentWinDirStr + kGlyphFontFile;

    // 2. Install the font when the Windows folder lacks it.
    if (!isFile(installed)) {
        const std::string source = CurrentDirP + kGlyphFontFile;
        if (!isFile(source)) {
            platform::ShowMessage(caption35);
        } else {
            sys.copyFile(source, installed);  // a failed copy is not reported here
        }
        const bool off = sys.enableEudc(false);
        if (caption37.empty()) caption37 = kEudcFailedText;
        if (!off) platform::ShowMessage(caption37);
    }

    // 3-5. Link the faces to the installed font.
    sys.openKey("eudc/" + Use92BaseSettei.GCODEPAGE);
    struct Face {
        const char* name;
        const char* gap;  // between the face and caption 37 in the failure message
    };
    static const Face faces[] = {
        {"ＭＳ Ｐゴシック", " "}, {"ＭＳ ゴシック", " "}, {"MS UI Gothic", ""}, {"メイリオ", ""}, {"Yu Gothic UI", ""},
    };
    const auto version = sys.majorVersion();
    const std::size_t count = version && *version >= 6 ? 5 : 3;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string value = sys.readString(faces[i].name);
        if (value.find(installed) != std::string::npos) continue;
        try {
            sys.writeString(faces[i].name, installed);
        } catch (const std::exception&) {
            platform::ShowMessage(std::string(faces[i].name) + faces[i].gap + caption37);
        }
    }
    sys.closeKey();

    // 6. Switch the characters on.
    if (!sys.enableEudc(true) && !caption37.empty()) platform::ShowMessage(caption37);

    // 7. The program folder becomes current.
    if (!CurrentDirP.empty()) platform::setCurrentFolder(CurrentDirP);
}

}  // namespace KEB32tavocommB1

}  // namespace dialogs
