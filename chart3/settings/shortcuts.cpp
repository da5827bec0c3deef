#include "shortcuts.h"

#include <vector>

#include "mainwindow_iface.h"
#include "platform/menu.h"
#include "runtime/exceptions.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"

namespace chart3 {

const std::array<const char*, kShortcutCommandCount> ShortcutKeys = {
    "N001",  "N002",  "N030",  "N031",  "N010",  "N011",  "N012",  "N020",  "N021",  "N040",  "N099",  "N101",  "N102",
    "N103",  "N110",  "N111",  "N112",  "N113",  "N114",  "N116",  "N117",  "N118",  "N115",  "N131",  "N141",  "N142",
    "N143",  "N144",  "N145",  "N146",  "N147",  "N148",  "N149",  "N151",  "N152",  "N153",  "N154",  "N130",  "NA00",
    "NA01",  "NA002", "NA100", "NA101", "NA102", "NA103", "NA104", "NA105", "NA106", "NA107", "NA108", "NA109", "NA110",
    "NA111", "NA112", "N201",  "N202",  "N203",  "N204",  "N205",  "N206",  "N207",  "N208",  "N209",  "N211",  "N212",
    "N213",  "N214",  "N215",  "N221",  "N222",  "N223",  "N224",  "N225",  "N230",  "N252",  "N253",  "N254",  "N255",
    "N271",  "N272",  "N273",  "N274",  "N275",  "N276",  "N281",  "N282",  "N283",  "N284",  "N285",  "N286",  "N301",
    "N302",  "N303",  "N304",  "N305",  "N306",  "N307",  "N308",  "N309",  "N390",  "N311",  "N312",  "N313",  "N314",
    "N315",  "N316",  "N317",  "N318",  "N319",  "N360",  "N361",  "N362",  "N363",  "N364",  "N321",  "N322",  "N323",
    "N324",  "N325",  "N331",  "N332",  "N333",  "N334",  "N335",  "N336",  "N337",  "N338",  "N339",  "N341",  "N342",
    "N343",  "N344",  "N345",  "N346",  "N347",  "N348",  "N349",  "N350",  "N371",  "N372",  "N373",  "N374",  "N375",
    "N376",  "N381",  "N382",  "N383",  "N384",  "N385",  "N386",  "N401",  "N402",  "N403",  "N404",  "N405",  "N406",
    "N407",  "N501",  "N502",  "N503",  "N504",  "N505",  "N506",  "N507",  "N508",  "N509",  "N510",  "N601",  "N602",
    "N603",  "N604",  "N605",  "N701",  "N702",  "N703",  "N800",  "N900",
};

namespace {

std::array<std::string, kShortcutTextCount> makeShortcutTexts() {
    std::vector<std::string> t;
    std::vector<std::string> letters, digits, fkeys;
    for (char c = 'A'; c <= 'Z'; ++c) letters.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) digits.emplace_back(1, c);
    for (int i = 1; i <= 12; ++i) fkeys.push_back("F" + std::to_string(i));
    auto with = [&t](const std::vector<std::string>& prefixes, const std::vector<std::string>& keys) {
        for (const auto& p : prefixes)
            for (const auto& k : keys) t.push_back(p + k);
    };
    with({""}, letters);
    with({""}, digits);
    with({"Shift+", "Ctrl+", "Alt+"}, digits);
    with({"Ctrl+", "Shift+", "Alt+"}, letters);
    with({"Shift+Ctrl+", "Shift+Alt+", "Ctrl+Alt+", "Shift+Ctrl+Alt+"}, letters);
    with({""}, fkeys);
    with({"Ctrl+", "Shift+", "Alt+", "Shift+Ctrl+", "Shift+Alt+", "Shift+Ctrl+Alt+"}, fkeys);
    for (const char* s : {"Ins", "Shift+Ins", "Ctrl+Ins", "Del", "Shift+Del", "Ctrl+Del", "Alt+BkSp", "Shift+Alt+BkSp"})
        t.push_back(s);
    std::array<std::string, kShortcutTextCount> out;
    for (std::size_t i = 0; i < out.size() && i < t.size(); ++i) out[i] = t[i];
    return out;
}

// Where each command's name comes from: a run of commands under one menu
// path (caption numbers), one item caption each.
struct NameRun {
    std::vector<int> path;
    std::vector<int> items;
};

std::vector<int> range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<NameRun>& nameRuns() {
    static const std::vector<NameRun> runs = {
        {{1}, {2, 3, 225, 226, 4, 5, 6, 7, 8, 227, 9}},
        {{10}, join(range(11, 18), {184, 185, 186, 19, 24})},
        {{10, 25}, range(26, 34)},
        {{10, 144}, range(145, 148)},
        {{479}, join({23, 494, 495}, range(480, 493))},
        {{35}, range(36, 44)},
        {{35, 45}, range(46, 50)},
        {{35, 51}, range(52, 56)},
        {{35}, range(187, 191)},
        {{35, 279}, join(range(281, 286), range(301, 306))},
        {{57}, join(range(58, 65), {236, 228})},
        {{57, 66}, join(join(range(67, 73), {198, 199}), range(271, 275))},
        {{57, 74}, range(75, 79)},
        {{57, 80}, range(81, 89)},
        {{57, 90}, range(91, 100)},
        {{57, 280}, join(range(281, 286), range(301, 306))},
        {{101}, range(102, 108)},
        {{109}, range(110, 119)},
        {{120}, range(121, 125)},
        {{126}, {127, 128, 129}},
        {{}, {130, 131}},
    };
    return runs;
}

std::string trimBlanks(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

}  // namespace

const std::array<std::string, kShortcutTextCount> ShortcutTexts = makeShortcutTexts();

std::string shortcutMenuItemName(int command) {
    const std::string key = ShortcutKeys[static_cast<std::size_t>(command)];
    return key == "NA002" ? "NA02" : key;
}

void buildShortcutNames() {
    const astro::CaptionTable& own = Form001().OwnCaptions();
    std::size_t command = 0;
    for (const NameRun& run : nameRuns()) {
        std::string prefix;
        for (int c : run.path) prefix += own[static_cast<std::size_t>(c)] + "/";
        for (int item : run.items)
            if (command < ShortcutNames.size()) ShortcutNames[command++] = prefix + own[static_cast<std::size_t>(item)];
    }
}

void ShortcutDataRead(const std::string& fileName) {
    std::vector<std::string> lines;
    try {
        lines = runtime::readSjisLines(Form001().BaseSettei().SYSTEMDAT + fileName);
    } catch (const runtime::EInOutError&) {
        return;
    }
    for (const std::string& line : lines) {
        const std::string key = trimBlanks(line.substr(0, 5));
        const std::string text = line.size() > 5 ? trimBlanks(runtime::sjisToUtf8(line.substr(5, 256))) : "";
        if (text.empty()) continue;
        for (std::size_t i = 0; i < ShortcutKeys.size(); ++i)
            if (key == ShortcutKeys[i]) ShortcutCodes[i] = platform::TextToShortCut(text);
    }
}

std::array<std::string, kShortcutCommandCount> shortcutFileLines(
    const std::array<platform::TShortCut, kShortcutCommandCount>& codes) {
    std::array<std::string, kShortcutCommandCount> lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = (std::string(ShortcutKeys[i]) + "      ").substr(0, 6) + platform::ShortCutToText(codes[i]);
    return lines;
}

void ShortcutDataWrite() {
    const auto lines = shortcutFileLines(ShortcutCodes);
    runtime::writeTextLines(Form001().BaseSettei().SYSTEMDAT + kShortcutFile,
                            std::vector<std::string>(lines.begin(), lines.end()));
}

void ShortcutMenuSet() {
    MainWindowIface& mw = Form001();
    for (int i = 0; i < kShortcutCommandCount; ++i)
        if (platform::MenuItem* item = mw.MenuItemNamed(shortcutMenuItemName(i)))
            item->SetShortCut(ShortcutCodes[static_cast<std::size_t>(i)]);
}

}  // namespace chart3
