/*
 * Prefers a data file ending in the given language and falls back to the plain .txt file when that
 * file is missing.
 */
#include "languagefile.h"

#include "runtime/paths.h"

namespace chart3 {

std::string languageFileName(const std::string& folder, const std::string& stem, const std::string& language) {
    const std::string own = folder + stem + "." + language;
    if (runtime::fileExists(own)) return own;
    return folder + stem + ".txt";
}

}  // namespace chart3
