// The basic-settings dialog and its files.
#include "basicsettings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "shared/astro/ephemeris.h"
#include "shared/astro/helpers.h"

namespace dialogs {

namespace KEB32tavocommA1 {

std::array<std::string, 39> TimeZoneData = {
    "",       "-12:00", "-11:00", "-10:00", "-09:30", "-09:00", "-08:00", "-07:00", "-06:00", "-05:00",
    "-04:30", "-04:00", "-03:30", "-03:00", "-01:00", " 00:00", "+01:00", "+02:00", "+03:00", "+03:30",
    "+04:00", "+04:30", "+05:00", "+05:30", "+06:00", "+06:30", "+07:00", "+08:00", "+08:45", "+09:00",
    "+09:30", "+10:00", "+10:30", "+11:00", "+11:30", "+12:00", "+12:45", "+13:00", "+14:00",
};

std::array<std::string, 38> TimeZoneDataN = [] {
    std::array<std::string, 38> names{};
    names[14] = "UTC";
    names[timeZoneItemJST] = "JST";
    return names;
}();

std::array<std::string, 39> TimeZoneDataS{};
std::array<std::string, 33> languageData{};

}  // namespace KEB32tavocommA1

namespace KEB32tavocommB1 {

std::string CurrentDir;

#define KEB32_EXPORTED_DATA __attribute__((visibility("default")))
extern "C" {
KEB32_EXPORTED_DATA std::int32_t MaxLanguageDataNumber = 0;
KEB32_EXPORTED_DATA std::int32_t TimeZoneDataNumber = 0;
KEB32_EXPORTED_DATA double fastD = 0;
KEB32_EXPORTED_DATA double lastD = 0;
KEB32_EXPORTED_DATA double fastj = 0;
KEB32_EXPORTED_DATA double lastj = 0;
}
#undef KEB32_EXPORTED_DATA

}  // namespace KEB32tavocommB1

TForm92* Form92 = nullptr;

namespace {

namespace A1 = KEB32tavocommA1;
namespace B1 = KEB32tavocommB1;

const char* const kLanguageList = "language.dat";
const char* const kRegionStem = "KEB32timezone.";
const char* const kSystemFolder = "sysKEB32";
const char* const kPlaceFile = "Natalpo.dat";
const char* const kVersion = " Ver.12.00";
const char* const kBuiltInCaption = " ＶolarinＱＮの基本設定 ver12.00 ";

// Equinox items: true geometric, mean geometric, true apparent, mean
// apparent, fixed equinox; the full reset and a missing choice take item 2.
const char* const kEquinoxItems[] = {"真幾", "平幾", "真視", "平視", "固定"};
constexpr int kEquinoxDefault = 2;

// Factory colours of the samples male, female, neutral, focus.
constexpr std::array<std::int32_t, 4> kFactoryBackground = {16776960, 65535, 65280, 0};
constexpr std::array<std::int32_t, 4> kFactoryText = {0, 0, 0, 16777215};

const char* const kNoListAtOpening1 = "指定された";
const char* const kNoListAtOpening2 =
    "にlanguage.datがありません。とりあえずの動作をさせるために起動フォルダを基準にシステムデータの"
    "設定を初期化しますが、最初の使用や必要な場合は「ディレクトリ設定初期化」、続いて「設定保存」の"
    "ボタンを使用してください。";
const char* const kNoListForFolder =
    "システムデータに言語設定用ファイルが見つかりませんでした。設定を確認してください。";
const char* const kNoListAfterReset =
    "システムデータに言語設定用ファイルlanguage.datが見つかりませんでした。再インストールが必要かも！。";
const char* const kZoneNotInList = "地方時が一覧にありません。一覧から地方時を選んでから保存してください。";

const std::string& caption(int n) { return B1::LanguageDataStr[static_cast<std::size_t>(n)]; }

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void enterProgramFolder() {
    if (B1::CurrentDir.empty()) B1::CurrentDir = trimmed(platform::programFolder());
    platform::setCurrentFolder(B1::CurrentDir);
}

// The folders and the ephemeris file show as the user expects them on this
// system, with "/"; the settings keep the text they were written with
// ("sysKEB32\" stays relative and keeps its backslash) until the user names
// another place.
std::string shownPath(std::string stored) {
    std::replace(stored.begin(), stored.end(), '\\', '/');
    return stored;
}

// Where a folder or file text leads, absolute (a relative text starts in the
// program folder), for comparing two texts.
std::filesystem::path placeOf(const std::string& path) {
    return runtime::absoluteHostPath(runtime::withoutPathDelimiter(path), B1::CurrentDir);
}

// The text to keep for a place shown or chosen in the dialog: the stored
// text while both lead to the same place, else the new one.
std::string storedPath(const std::string& chosen, const std::string& stored) {
    if (chosen.empty() || stored.empty()) return chosen;
    return placeOf(chosen) == placeOf(stored) ? stored : chosen;
}

std::string inQuotes(const std::string& text) { return "\"" + text + "\" "; }

std::string dateText(double date) { return runtime::FormatFloat("00000000", date); }

void setFallbackLanguage() {
    A1::languageData[0] = "日本語";
    A1::languageData[11] = "jpn";
    A1::languageData[22] = "932";
    B1::MaxLanguageDataNumber = 1;
}

// The state word of the remembering setting.
std::string stateWord() {
    const bool captions = !caption(22).empty() && !caption(23).empty();
    if (B1::Use92BaseSettei.NATALMEMRint == 0) return captions ? caption(23) : "記憶";
    return captions ? caption(22) : "忘却";
}

// A label whose click runs a handler (the colour samples).
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    platform::Handler<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && OnClick) OnClick();
        QLabel::mousePressEvent(event);
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Files

namespace KEB32tavocommB1 {

std::int32_t checkEphemeris(const std::string& fileName, double& firstDay, double& lastDay, double& firstDate,
                            double& lastDate) {
    return astro::ephemerisRange(fileName, firstDay, lastDay, firstDate, lastDate);
}

std::int32_t LanguageRead(const astro::UtavoBaseSettei& settings) {
    MaxLanguageDataNumber = 0;
    const std::string folder = runtime::withPathDelimiter(settings.SYSTEMDAT);
    if (!runtime::fileExists(folder + kLanguageList)) {
        setFallbackLanguage();
        enterProgramFolder();
        return 1;
    }
    platform::setCurrentFolder(folder);
    const std::vector<std::string> lines = runtime::readTextLines(kLanguageList);
    int n = 0;
    for (std::size_t at = 0; at < lines.size(); at += 3, ++n) {
        if (n >= KEB32tavocommA1::maxLanguages) continue;
        const auto line = [&](std::size_t k) { return at + k < lines.size() ? lines[at + k] : std::string(); };
        A1::languageData[static_cast<std::size_t>(n)] = line(0);
        A1::languageData[static_cast<std::size_t>(11 + n)] = line(1);
        A1::languageData[static_cast<std::size_t>(22 + n)] = line(2);
    }
    MaxLanguageDataNumber = std::min(n, KEB32tavocommA1::maxLanguages);
    enterProgramFolder();
    return 0;
}

void timezoneDataRead() {
    const std::string fileName = runtime::withPathDelimiter(Use92BaseSettei.SYSTEMDAT) + "langu" +
                                 runtime::pathDelimiterOf(Use92BaseSettei.SYSTEMDAT) + kRegionStem +
                                 Use92BaseSettei.LANGUAGES;
    if (runtime::fileExists(fileName)) {
        const std::vector<std::string> lines = runtime::readTextLines(fileName);
        for (std::size_t i = 0; i < A1::TimeZoneDataS.size(); ++i)
            A1::TimeZoneDataS[i] = i < lines.size() ? lines[i] : std::string();
    }
    enterProgramFolder();
}

void SetteiWrite() {
    enterProgramFolder();
    try {
        astro::writeBasicSettings(Use92BaseSettei, CurrentDirP + astro::kBasicSettingsFile);
    } catch (const runtime::EInOutError&) {
        platform::ShowMessage(inQuotes(CurrentDir) + caption(39));
    }
    enterProgramFolder();
}

void SetteiKakunin() {
    const auto opens = [](const std::string& fileName) {
        return runtime::fileExists(fileName) && std::ifstream(runtime::hostPath(fileName)).good();
    };
    if (!opens(runtime::withPathDelimiter(Use92BaseSettei.SYSTEMDAT) + kPlaceFile)) {
        Use92BaseSettei.SYSTEMDAT = CurrentDirP + "sys" + runtime::pathDelimiterOf(CurrentDirP);
        platform::ShowMessage(inQuotes(Use92BaseSettei.SYSTEMDAT) + caption(40));
    }
    if (!opens(Use92BaseSettei.EPHEMERIS)) platform::ShowMessage(inQuotes(Use92BaseSettei.EPHEMERIS) + caption(38));
    enterProgramFolder();
}

void resetUnitState() {
    Use92BaseSettei = {};
    LanguageDataStr = {};
    A1::TimeZoneDataS = {};
    A1::languageData = {};
    CurrentDir.clear();
    CurrentDirP.clear();
    CurrentWinDirStr.clear();
    MaxLanguageDataNumber = 0;
    TimeZoneDataNumber = 0;
    fastD = lastD = fastj = lastj = 0;
}

std::int32_t readBasicSettingsAtStart(astro::UtavoBaseSettei& settings) {
    const runtime::FileProblem problem = astro::basicSettingsProblem();
    if (problem == runtime::FileProblem::Missing) return 1;
    if (problem == runtime::FileProblem::None && astro::TAVOsettei(settings) == 0) return 0;
    settings = astro::factoryBasicSettings(platform::programFolder());
    const runtime::FileProblem shown =
        problem == runtime::FileProblem::None ? runtime::FileProblem::NotReadable : problem;
    platform::ShowMessage("基本設定のファイル " + runtime::fileProblemText(astro::kBasicSettingsFile, shown) +
                          "基本設定は初期値で始めます。");
    return 0;
}

bool BasicTAVOSettei(astro::UtavoBaseSettei& settings) {
    CurrentDir = trimmed(platform::programFolder());
    CurrentDirP = runtime::withPathDelimiter(CurrentDir);
    platform::setCurrentFolder(CurrentDir);
    astro::TAVOsettei(Use92BaseSettei);
    settings.EQUINOXST = "2";

    auto form = std::make_unique<TForm92>();
    Form92 = form.get();
    struct Release {
        ~Release() { Form92 = nullptr; }
    } release;
    GaijiKakunin();

    auto& s = Use92BaseSettei;
    if (runtime::fileExists(runtime::withPathDelimiter(s.SYSTEMDAT) + kLanguageList)) {
        // An unreadable list must not keep the user from the one place where
        // the settings are fixed: report it and go on with the fallback entry.
        try {
            LanguageRead(s);
        } catch (const runtime::EInOutError& e) {
            setFallbackLanguage();
            platform::ShowException(e);
        }
        form->ComboBox2->clear();
        for (int k = 0; k < MaxLanguageDataNumber; ++k)
            form->ComboBox2->addItem(platform::qs(A1::languageData[static_cast<std::size_t>(k)]));
    } else {
        platform::ShowMessage(std::string(kNoListAtOpening1) + s.SYSTEMDAT + kNoListAtOpening2);
        s.SYSTEMDAT = CurrentDirP + kSystemFolder + runtime::pathDelimiterOf(CurrentDirP);
    }

    enterProgramFolder();
    try {
        timezoneDataRead();
    } catch (const runtime::EInOutError& e) {
        platform::ShowException(e);
    }
    enterProgramFolder();
    astro::LanguageDataRead(astro::captionFileName(s, astro::kCommonCaptionStem), LanguageDataStr);

    form->Edit1->setText(platform::qs(shownPath(s.SYSTEMDAT)));
    form->Edit2->setText(platform::qs(shownPath(s.NATALDATA)));
    form->Edit3->setText(platform::qs(shownPath(s.EPHEMERIS)));
    form->Edit4->setText(platform::qs(shownPath(s.OUTPUTDAT)));
    const int equinox = astro::StringToIntegerN(s.EQUINOXST);
    form->ComboBox1->setCurrentIndex(equinox >= 0 && equinox < form->ComboBox1->count() ? equinox : -1);
    form->StaticText102->setText(platform::qs(stateWord()));

    TimeZoneDataNumber = KEB32tavocommA1::timeZoneItemUnknown;
    for (int i = 0; i < KEB32tavocommA1::timeZoneItems; ++i)
        if (A1::TimeZoneData[static_cast<std::size_t>(i + 1)] == s.DTIMEZOME) TimeZoneDataNumber = i;
    form->ComboBox3->setCurrentIndex(TimeZoneDataNumber);
    form->StaticText114->setText(platform::qs(A1::TimeZoneDataS[static_cast<std::size_t>(TimeZoneDataNumber)]));
    // The stored zone name is shown (and so saved again); only a settings
    // file without one gets the name proposed for the zone.
    form->Edit5->setText(platform::qs(
        s.DTIMENAME.empty() ? A1::TimeZoneDataN[static_cast<std::size_t>(TimeZoneDataNumber)] : s.DTIMENAME));

    form->Form92SetCaption();
    form->ShowModal();
    enterProgramFolder();
    return true;
}

}  // namespace KEB32tavocommB1

// ---------------------------------------------------------------------------
// The window

TForm92::TForm92() : Form("Form92") {
    using platform::Button;
    using platform::make;
    SetCaption("ＶolarinＫＥＢの基本設定");
    SetClientSize(735, 381);
    setFont(platform::uiFont("ＭＳ Ｐゴシック", -12));

    const auto label = [this](const char* name, const char* text, int x, int y, int w) {
        QLabel* l = make<QLabel>(this, name, QString::fromUtf8(text));
        l->setGeometry(x, y, w, 21);
        return l;
    };
    const auto button = [this](const char* name, const char* text, int x, int y, int w) {
        Button* b = make<Button>(this, name, QString::fromUtf8(text));
        b->setGeometry(x, y, w, 23);
        return b;
    };
    const auto edit = [this](const char* name, int x, int y, int w) {
        QLineEdit* e = make<QLineEdit>(this, name);
        e->setGeometry(x, y, w, 21);
        return e;
    };

    // Folders and the ephemeris file.
    StaticText1 = label("StaticText1", "システムデータ", 12, 12, 120);
    Edit1 = edit("Edit1", 136, 12, 500);
    Button1 = button("Button1", "参　　照", 644, 11, 80);
    StaticText2 = label("StaticText2", "出生データ", 12, 40, 120);
    Edit2 = edit("Edit2", 136, 40, 500);
    Button2 = button("Button2", "参　　照", 644, 39, 80);
    StaticText4 = label("StaticText4", "作成データ格納先", 12, 68, 120);
    Edit4 = edit("Edit4", 136, 68, 500);
    Button4 = button("Button4", "参　　照", 644, 67, 80);
    StaticText3 = label("StaticText3", "天文暦ファイル名", 12, 96, 120);
    Edit3 = edit("Edit3", 136, 96, 500);
    Button3 = button("Button3", "参　　照", 644, 95, 80);
    StaticText104 = label("StaticText104", "", 136, 122, 300);
    Button20 = button("Button20", "ディレクトリ設定初期化", 484, 122, 240);

    // Language, equinox, remembering, zone.
    StaticText10 = label("StaticText10", "言語設定", 12, 164, 120);
    ComboBox2 = make<QComboBox>(this, "ComboBox2");
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setGeometry(136, 164, 130, 22);
    ComboBox2->setEditText(QStringLiteral("日本語"));
    StaticText103 = label("StaticText103", "", 274, 164, 150);

    StaticText6 = label("StaticText6", "春分点設定", 12, 194, 120);
    ComboBox1 = make<QComboBox>(this, "ComboBox1");
    for (const char* item : kEquinoxItems) ComboBox1->addItem(QString::fromUtf8(item));
    ComboBox1->setGeometry(136, 194, 80, 22);
    ComboBox1->setCurrentIndex(kEquinoxDefault);

    StaticText9 = label("StaticText9", "出生データ位置記憶", 12, 224, 120);
    StaticText102 = label("StaticText102", "忘却", 136, 224, 60);
    Button6 = button("Button6", "変更", 204, 223, 62);

    StaticText7 = label("StaticText7", "地方時設定", 12, 254, 120);
    ComboBox3 = make<QComboBox>(this, "ComboBox3");
    ComboBox3->setEditable(true);
    ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 0; i < KEB32tavocommA1::timeZoneItems; ++i)
        ComboBox3->addItem(platform::qs(A1::TimeZoneData[static_cast<std::size_t>(i + 1)]));
    ComboBox3->setGeometry(136, 254, 80, 22);
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->setEditText(QStringLiteral("地方時"));
    Button21 = button("Button21", "－", 220, 253, 26);
    Button22 = button("Button22", "＋", 248, 253, 26);
    Edit5 = edit("Edit5", 282, 254, 70);
    StaticText114 = label("StaticText114", "地方時採用地方", 136, 282, 290);
    StaticText114->setGeometry(136, 282, 290, 44);
    StaticText114->setWordWrap(true);
    StaticText114->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Colours of birth records.
    StaticText5 = label("StaticText5", "出生データ選択色", 448, 164, 276);
    StaticText11 = label("StaticText11", "背景色", 556, 188, 80);
    StaticText13 = label("StaticText13", "文字色", 644, 188, 80);
    const char* sampleNames[] = {"StaticText110", "StaticText111", "StaticText112", "StaticText113"};
    const char* sampleTexts[] = {"男性", "女性", "中性", "選択色"};
    QLabel** samples[] = {&StaticText110, &StaticText111, &StaticText112, &StaticText113};
    const char* backgroundButtons[] = {"Button9", "Button12", "Button13", "Button14"};
    const char* textButtons[] = {"Button16", "Button17", "Button18", "Button19"};
    Button** backgroundSlots[] = {&Button9, &Button12, &Button13, &Button14};
    Button** textSlots[] = {&Button16, &Button17, &Button18, &Button19};
    for (int k = 0; k < 4; ++k) {
        const int y = 210 + 26 * k;
        auto* sample = make<ClickLabel>(this, sampleNames[k], QString::fromUtf8(sampleTexts[k]));
        sample->setGeometry(448, y, 96, 22);
        sample->setAlignment(Qt::AlignCenter);
        sample->setAutoFillBackground(true);
        sample->OnClick = [this, k] { changeBackground(k); };
        *samples[k] = sample;
        *backgroundSlots[k] = button(backgroundButtons[k], "変更", 556, y, 80);
        *textSlots[k] = button(textButtons[k], "変更", 644, y, 80);
    }
    Button7 = button("Button7", "出生色初期化", 556, 316, 168);

    // Bottom row.
    Button5 = button("Button5", "全初期化", 12, 348, 120);
    Button15 = button("Button15", "設定保存", 424, 348, 96);
    Button10 = button("Button10", "中　　止", 526, 348, 96);
    Button11 = button("Button11", "閉じる", 628, 348, 96);

    const std::pair<Button*, void (TForm92::*)()> handlers[] = {
        {Button1, &TForm92::Button1Click},   {Button2, &TForm92::Button2Click},   {Button3, &TForm92::Button3Click},
        {Button4, &TForm92::Button4Click},   {Button5, &TForm92::Button5Click},   {Button6, &TForm92::Button6Click},
        {Button7, &TForm92::Button7Click},   {Button9, &TForm92::Button9Click},   {Button10, &TForm92::Button10Click},
        {Button11, &TForm92::Button11Click}, {Button12, &TForm92::Button12Click}, {Button13, &TForm92::Button13Click},
        {Button14, &TForm92::Button14Click}, {Button15, &TForm92::Button15Click}, {Button16, &TForm92::Button16Click},
        {Button17, &TForm92::Button17Click}, {Button18, &TForm92::Button18Click}, {Button19, &TForm92::Button19Click},
        {Button20, &TForm92::Button20Click}, {Button21, &TForm92::Button21Click}, {Button22, &TForm92::Button22Click},
    };
    for (const auto& [b, handler] : handlers) on(b, &QPushButton::clicked, [this, h = handler] { (this->*h)(); });
    on(ComboBox1, &QComboBox::activated, [this] { ComboBox1Change(); });
    on(ComboBox2, &QComboBox::activated, [this] { ComboBox2Change(); });
    on(ComboBox2->lineEdit(), &QLineEdit::textEdited, [this] { ComboBox2Change(); });
    on(ComboBox3, &QComboBox::activated, [this] { ComboBox3Change(); });
    on(ComboBox3->lineEdit(), &QLineEdit::textEdited, [this] { ComboBox3Change(); });

    background_ = kFactoryBackground;
    text_ = kFactoryText;
    showSamples();
    FormCreate();
}

int TForm92::selectedItem(const QComboBox* box) {
    const int index = box->currentIndex();
    if (index >= 0 && box->currentText() == box->itemText(index)) return index;
    return box->findText(box->currentText(), Qt::MatchExactly);
}

bool TForm92::languageListExists() const {
    return runtime::fileExists(runtime::withPathDelimiter(B1::Use92BaseSettei.SYSTEMDAT) + kLanguageList);
}

void TForm92::showStateWord() { StaticText102->setText(platform::qs(stateWord())); }

void TForm92::showSamples() {
    QLabel* samples[] = {StaticText110, StaticText111, StaticText112, StaticText113};
    for (std::size_t k = 0; k < 4; ++k) platform::setWidgetColours(samples[k], background_[k], text_[k]);
}

// "No.= ", the code page, the gap, then the code as ".code" in double quotes.
void TForm92::showLanguageLine(int language, const char* gap) {
    const auto k = static_cast<std::size_t>(language);
    StaticText103->setText(
        platform::qs("No.= " + A1::languageData[22 + k] + gap + "\"." + A1::languageData[11 + k] + "\""));
}

void TForm92::readCaptions() {
    astro::LanguageDataRead(astro::captionFileName(B1::Use92BaseSettei, astro::kCommonCaptionStem),
                            B1::LanguageDataStr);
}

int TForm92::reloadLanguages() {
    const int result = B1::LanguageRead(B1::Use92BaseSettei);
    ComboBox2->clear();
    for (int k = 0; k < B1::MaxLanguageDataNumber; ++k)
        ComboBox2->addItem(platform::qs(A1::languageData[static_cast<std::size_t>(k)]));
    ComboBox2->setCurrentIndex(0);
    showLanguageLine(0, " ");
    return result;
}

void TForm92::languagedatChk() { reloadLanguages(); }

void TForm92::Form92SetCaption() {
    if (!caption(10).empty()) {
        SetCaption(caption(10) + kVersion);
        const std::pair<QWidget*, int> texts[] = {
            {StaticText1, 11},   {StaticText2, 12},   {StaticText4, 14},  {StaticText3, 13},   {Button1, 29},
            {Button2, 29},       {Button4, 29},       {Button3, 29},      {Button20, 34},      {StaticText10, 19},
            {StaticText6, 16},   {StaticText9, 18},   {Button6, 30},      {StaticText7, 17},   {StaticText114, 28},
            {StaticText5, 15},   {StaticText11, 20},  {StaticText13, 21}, {StaticText110, 24}, {StaticText111, 25},
            {StaticText112, 26}, {StaticText113, 27}, {Button9, 30},      {Button12, 30},      {Button13, 30},
            {Button14, 30},      {Button16, 30},      {Button17, 30},     {Button18, 30},      {Button19, 30},
            {Button7, 32},       {Button5, 31},       {Button15, 33},     {Button10, 2},       {Button11, 1},
        };
        for (const auto& [widget, n] : texts) {
            const QString text = platform::qs(caption(n));
            if (auto* l = qobject_cast<QLabel*>(widget))
                l->setText(text);
            else if (auto* b = qobject_cast<QPushButton*>(widget))
                b->setText(text);
        }
    } else {
        SetCaption(kBuiltInCaption);
    }
    showStateWord();

    auto& s = B1::Use92BaseSettei;
    background_ = {s.SEXCOLORm, s.SEXCOLORf, s.SEXCOLORn, s.SEXCOLORc};
    text_ = {s.SEXCOLORmt, s.SEXCOLORft, s.SEXCOLORnt, s.SEXCOLORct};
    showSamples();

    const int equinox = astro::StringToIntegerN(s.EQUINOXST);
    ComboBox1->setCurrentIndex(equinox >= 0 && equinox < ComboBox1->count() ? equinox : -1);

    ComboBox2->clear();
    for (int k = 0; k < B1::MaxLanguageDataNumber; ++k)
        ComboBox2->addItem(platform::qs(A1::languageData[static_cast<std::size_t>(k)]));
    if (B1::MaxLanguageDataNumber > 0) {
        int chosen = 0;
        for (int k = 0; k < B1::MaxLanguageDataNumber; ++k)
            if (A1::languageData[static_cast<std::size_t>(11 + k)] == s.LANGUAGES) chosen = k;
        ComboBox2->setCurrentIndex(chosen);
        showLanguageLine(chosen, "    ");
    } else {
        setFallbackLanguage();
    }

    // A damaged or unreadable ephemeris file shows an unknown range, so that
    // the user can still choose another one here.
    B1::fastj = B1::lastj = 0;
    try {
        B1::checkEphemeris(s.EPHEMERIS, B1::fastj, B1::lastj, B1::fastD, B1::lastD);
        StaticText104->setText(platform::qs(dateText(B1::fastD) + " ～ " + dateText(B1::lastD)));
    } catch (const runtime::EInOutError&) {
        StaticText104->setText(QStringLiteral("?"));
    }
}

void TForm92::Button1Click() {
    auto& s = B1::Use92BaseSettei;
    platform::FileRequest request;
    request.initialDir = s.SYSTEMDAT;
    request.fileName = kPlaceFile;
    request.filter = caption(11) + "|" + kPlaceFile;
    if (const auto chosen = platform::dialogs().file(request)) {
        std::string folder = runtime::endsWithPathDelimiter(*chosen)
                                 ? *chosen
                                 : runtime::withPathDelimiter(runtime::folderOfPath(*chosen));
        if (folder.empty()) folder = runtime::withPathDelimiter(request.initialDir);
        s.SYSTEMDAT = storedPath(folder, s.SYSTEMDAT);
        const int result = reloadLanguages();
        if (s.LANGUAGES.empty()) s.LANGUAGES = "jpn";
        readCaptions();
        Form92SetCaption();
        if (result == 1) platform::ShowMessage(kNoListForFolder);
    }
    Edit1->setText(platform::qs(shownPath(s.SYSTEMDAT)));
}

void TForm92::Button2Click() {
    auto& s = B1::Use92BaseSettei;
    platform::FileRequest request;
    request.initialDir = s.NATALDATA;
    request.fileName = "0";
    request.filter = caption(12) + "|*.*";
    if (const auto chosen = platform::dialogs().file(request))
        s.NATALDATA = storedPath(runtime::folderOfPath(*chosen), s.NATALDATA);
    Edit2->setText(platform::qs(shownPath(s.NATALDATA)));
}

void TForm92::Button4Click() {
    auto& s = B1::Use92BaseSettei;
    platform::FileRequest request;
    request.initialDir = s.OUTPUTDAT;
    request.fileName = "*.*";
    request.filter = "|";
    if (const auto chosen = platform::dialogs().file(request))
        s.OUTPUTDAT = storedPath(runtime::folderOfPath(*chosen), s.OUTPUTDAT);
    Edit4->setText(platform::qs(shownPath(s.OUTPUTDAT)));
}

void TForm92::Button3Click() {
    auto& s = B1::Use92BaseSettei;
    platform::FileRequest request;
    request.initialDir = runtime::folderOfPath(s.EPHEMERIS);
    request.filter = caption(13) + "|*.dat";
    const auto chosen = platform::dialogs().file(request);
    if (!chosen) return;
    B1::fastj = B1::lastj = 0;
    std::int32_t result = 0;
    try {
        result = B1::checkEphemeris(*chosen, B1::fastj, B1::lastj, B1::fastD, B1::lastD);
    } catch (const runtime::EInOutError& e) {
        platform::ShowException(e);
        return;
    }
    s.EPHEMERIS = storedPath(*chosen, s.EPHEMERIS);
    Edit3->setText(platform::qs(shownPath(s.EPHEMERIS)));
    if (result == 0) {
        StaticText104->setText(platform::qs(dateText(B1::fastD) + "～" + dateText(B1::lastD)));
    } else {
        platform::ShowMessage(caption(38));
        StaticText104->setText(QStringLiteral("?"));
    }
}

void TForm92::resetFolders() {
    const std::string& p = B1::CurrentDirP;
    const char d = runtime::pathDelimiterOf(p);
    Edit1->setText(platform::qs(p + kSystemFolder + d));
    Edit2->setText(platform::qs(p + "nat" + d));
    Edit4->setText(platform::qs(p + "out" + d));
}

void TForm92::Button20Click() {
    const std::string& p = B1::CurrentDirP;
    const std::string eph = p + "eph" + runtime::pathDelimiterOf(p);
    resetFolders();
    std::string proposal = eph + "tavoephemeris.dat";
    for (const char* name : {"tavoephemerisK.dat", "tavoephemerisW.dat", "tavoephemeris.dat"})
        if (runtime::fileExists(eph + name)) proposal = eph + name;
    Edit3->setText(platform::qs(proposal));
    B1::Use92BaseSettei.SYSTEMDAT = platform::ss(Edit1->text());
    languagedatChk();
    if (!languageListExists()) platform::ShowMessage(kNoListAfterReset);
}

void TForm92::Button5Click() {
    const std::string& p = B1::CurrentDirP;
    resetFolders();
    Edit3->setText(platform::qs(p + "eph" + runtime::pathDelimiterOf(p) + "TavoKEBephemeris.dat"));
    background_ = kFactoryBackground;
    text_ = kFactoryText;
    showSamples();
    ComboBox1->setCurrentIndex(kEquinoxDefault);
    ComboBox3->setCurrentIndex(KEB32tavocommA1::timeZoneItemJST);
    Edit5->setText(QStringLiteral("JST"));
    B1::Use92BaseSettei.NATALMEMRint = 0;
    B1::Use92BaseSettei.SYSTEMDAT = platform::ss(Edit1->text());
    languagedatChk();
    ComboBox2->setCurrentIndex(0);
    showStateWord();
    if (!languageListExists()) platform::ShowMessage(kNoListAfterReset);
}

void TForm92::Button7Click() {
    background_ = kFactoryBackground;
    text_ = kFactoryText;
    showSamples();
    auto& s = B1::Use92BaseSettei;
    s.SEXCOLORm = background_[0];
    s.SEXCOLORf = background_[1];
    s.SEXCOLORn = background_[2];
    s.SEXCOLORc = background_[3];
    s.SEXCOLORmt = text_[0];
    s.SEXCOLORft = text_[1];
    s.SEXCOLORnt = text_[2];
    s.SEXCOLORct = text_[3];
}

void TForm92::changeBackground(int sample) {
    auto& s = B1::Use92BaseSettei;
    std::int32_t* fields[] = {&s.SEXCOLORm, &s.SEXCOLORf, &s.SEXCOLORn, &s.SEXCOLORc};
    const auto k = static_cast<std::size_t>(sample);
    if (const auto colour = platform::dialogs().colour(*fields[k])) {
        *fields[k] = *colour;
        background_[k] = *colour;
        showSamples();
    }
}

void TForm92::changeText(int sample) {
    auto& s = B1::Use92BaseSettei;
    std::int32_t* fields[] = {&s.SEXCOLORmt, &s.SEXCOLORft, &s.SEXCOLORnt, &s.SEXCOLORct};
    const auto k = static_cast<std::size_t>(sample);
    if (const auto colour = platform::dialogs().colour(*fields[k])) {
        *fields[k] = *colour;
        text_[k] = *colour;
        showSamples();
    }
}

void TForm92::Button9Click() { changeBackground(0); }
void TForm92::Button12Click() { changeBackground(1); }
void TForm92::Button13Click() { changeBackground(2); }
void TForm92::Button14Click() { changeBackground(3); }
void TForm92::Button16Click() { changeText(0); }
void TForm92::Button17Click() { changeText(1); }
void TForm92::Button18Click() { changeText(2); }
void TForm92::Button19Click() { changeText(3); }

void TForm92::Button6Click() {
    auto& s = B1::Use92BaseSettei;
    s.NATALMEMRint = static_cast<std::uint8_t>((s.NATALMEMRint + 1) % 2);
    s.NATALMEMR = std::to_string(s.NATALMEMRint);
    showStateWord();
}

void TForm92::ComboBox1Change() { B1::Use92BaseSettei.EQUINOXST = std::to_string(ComboBox1->currentIndex()); }

void TForm92::ComboBox2Change() {
    if (!languageListExists()) return;
    auto& s = B1::Use92BaseSettei;
    const int chosen = std::max(selectedItem(ComboBox2), 0);
    showLanguageLine(chosen, " ");
    const auto k = static_cast<std::size_t>(chosen);
    s.LANGUAGES = A1::languageData[11 + k];
    s.GCODEPAGE = A1::languageData[22 + k];
    readCaptions();
    if (s.SEXCOLORf == 0 && s.SEXCOLORft == 0) Button7Click();
    Form92SetCaption();
}

void TForm92::ComboBox3Change() {
    const int item = selectedItem(ComboBox3);
    if (item < 0) return;
    const auto i = static_cast<std::size_t>(item);
    B1::TimeZoneDataNumber = item;
    B1::Use92BaseSettei.DTIMEZOME = A1::TimeZoneData[i + 1];
    StaticText114->setText(platform::qs(A1::TimeZoneDataS[i]));
    Edit5->setText(platform::qs(A1::TimeZoneDataN[i]));
}

void TForm92::stepZone(int step) {
    const int n = KEB32tavocommA1::timeZoneItems;
    const int item = std::max(selectedItem(ComboBox3), 0);
    ComboBox3->setCurrentIndex((item + step + n) % n);
    ComboBox3Change();
}

void TForm92::Button21Click() { stepZone(-1); }
void TForm92::Button22Click() { stepZone(+1); }

void TForm92::takeControls(bool alwaysLanguage) {
    auto& s = B1::Use92BaseSettei;
    s.SYSTEMDAT = runtime::withPathDelimiter(storedPath(platform::ss(Edit1->text()), s.SYSTEMDAT));
    const bool takeLanguage = alwaysLanguage || languageListExists();
    s.NATALDATA = runtime::withPathDelimiter(storedPath(platform::ss(Edit2->text()), s.NATALDATA));
    s.OUTPUTDAT = runtime::withPathDelimiter(storedPath(platform::ss(Edit4->text()), s.OUTPUTDAT));
    s.EPHEMERIS = storedPath(platform::ss(Edit3->text()), s.EPHEMERIS);
    s.SEXCOLORm = background_[0];
    s.SEXCOLORf = background_[1];
    s.SEXCOLORn = background_[2];
    s.SEXCOLORc = background_[3];
    s.SEXCOLORmt = text_[0];
    s.SEXCOLORft = text_[1];
    s.SEXCOLORnt = text_[2];
    s.SEXCOLORct = text_[3];
    if (ComboBox1->currentIndex() < 0) ComboBox1->setCurrentIndex(kEquinoxDefault);
    s.EQUINOXST = std::to_string(ComboBox1->currentIndex());
    const int zone = selectedItem(ComboBox3);
    s.DTIMEZOME = A1::TimeZoneData[static_cast<std::size_t>(zone + 1)];
    s.DTIMENAME = platform::ss(Edit5->text());
    s.NATALMEMR = std::to_string(s.NATALMEMRint);
    if (takeLanguage && B1::MaxLanguageDataNumber > 0) {
        const auto k = static_cast<std::size_t>(std::max(selectedItem(ComboBox2), 0));
        s.LANGUAGES = A1::languageData[11 + k];
        s.GCODEPAGE = A1::languageData[22 + k];
    }
}

void TForm92::Button15Click() {
    // A typed zone that is no item of the list would be stored as an empty
    // zone, which every program reads as universal time.
    if (selectedItem(ComboBox3) < 0) {
        platform::WarningBox(kZoneNotInList);
        return;
    }
    takeControls(false);
    B1::SetteiWrite();
    if (!languageListExists()) {
        platform::ShowMessage(kNoListAfterReset);
    } else {
        readCaptions();
        Form92SetCaption();
    }
}

void TForm92::Button11Click() {
    takeControls(true);
    Close();
}

void TForm92::Button10Click() { Close(); }

}  // namespace dialogs
