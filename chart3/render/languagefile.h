// The file of a language-dependent text of the system data folder.
#pragma once

#include <string>

namespace chart3 {

// folder + stem + "." + language when that file exists, else
// folder + stem + ".txt".
std::string languageFileName(const std::string& folder, const std::string& stem, const std::string& language);

}  // namespace chart3
