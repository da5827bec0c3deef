/*
 * Builds the main menu window: a grid of buttons, each launching a file named in a menu text file,
 * with an icon beside each and a side panel of actions. FormCreate runs the start-up order:
 * settings, captions, the suite program-name table, then the menu file and a warning for texts
 * that cannot be shown. MenuRefresh redraws button captions and icons from the shared menu table.
 * Button clicks either start the entry's file or, with CheckBox1 ticked, go through
 * MenuProgramAssign, which changes the entry, rewrites the file with MenuDataWrite and refreshes.
 * MenuDataRead and MenuDataWrite keep the raw file bytes beside the decoded text so unchanged
 * lines are written back byte for byte.
 */
#include "menuwindow.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/menu.h"
#include "platform/programs.h"
#include "programs.h"
#include "runtime/damagedfile.h"
#include "runtime/exceptions.h"
#include "runtime/paths.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "shared/dialogs/basicsettings.h"
#include "shared/dialogs/natalselect.h"

namespace KEB32tavoktw {

using platform::make;
using platform::qs;

namespace {

// Lower case of the ASCII letters, as the menu compares file names.
std::string lowerCase(std::string text) {
    // Only single bytes are lowered, so multi-byte characters pass through unchanged.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The file-name part of a path ("\" and "/" both separate folders).
std::string fileNamePart(const std::string& path) {
    // With no separator the whole string is already the file name, e.g. "a.exe" stays "a.exe",
    // while "C:\x/b.EXE" gives "b.EXE".
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// True when CP932 bytes hold a byte sequence that is no character of the
// code page: the reader shows each such byte as U+FFFD, which no character
// of the code page is.
bool notShiftJis(const std::string& bytes) { return runtime::sjisToUtf8(bytes).find("\uFFFD") != std::string::npos; }

// Geometry of the window, in pixels.
constexpr int menuBarHeight = 24;
constexpr int rowHeight = 28;
constexpr int rowsPerColumn = 16;
constexpr int columnWidth = 236;
constexpr int buttonWidth = 200;
constexpr int buttonHeight = 26;
// The side panel starts 12 pixels right of the second button column, giving a window 662 pixels
// wide.
constexpr int sideX = 2 * columnWidth + 12;
constexpr int sideWidth = 170;

}  // namespace

// Fills the menu table from the menu file, where each entry takes two lines: its file name, then
// its title. Entries beyond the file's lines keep their values.
void MenuDataRead(MenuTable& menu) {
    const std::string path = runtime::hostPath(menuFileName).string();
    // A missing file leaves every entry as it was, so the menu starts empty on a first run.
    if (!runtime::fileExists(path)) return;
    std::vector<std::string> lines;
    try {
        lines = runtime::readSjisLines(path);
    } catch (const std::exception&) {
        return;  // read with I/O checking off: what could not be read stays as it was
    }
    // A file-name line without its title line still fills the entry; its title
    // reads as empty, as reading past the end of a text file does.
    for (std::size_t k = 0; k < menu.size() && 2 * k < lines.size(); ++k) {
        PTNS& entry = menu[k];
        // The raw bytes are kept so MenuDataWrite can write the line back unchanged.
        entry.fnameBytes = lines[2 * k];
        entry.titolBytes = 2 * k + 1 < lines.size() ? lines[2 * k + 1] : std::string();
        entry.fname = runtime::sjisToUtf8(entry.fnameBytes);
        entry.titol = runtime::sjisToUtf8(entry.titolBytes);
    }
}

// Returns an empty string when every file name and title decodes cleanly; otherwise a message
// naming the menu file and each undecodable field, with buttons numbered from 1.
std::string menuTextsNotShownMessage(const MenuTable& menu) {
    std::string named;
    for (std::size_t k = 0; k < menu.size(); ++k) {
        const PTNS& entry = menu[k];
        const std::pair<const char*, const std::string*> texts[] = {{"ファイル名", &entry.fnameBytes},
                                                                    {"タイトル", &entry.titolBytes}};
        for (const auto& [field, bytes] : texts) {
            if (!notShiftJis(*bytes)) continue;
            named += "\nボタン " + std::to_string(k + 1) + " の" + field + "「" +
                     runtime::shownValue(runtime::sjisToUtf8(*bytes)) + "」。";
        }
    }
    if (named.empty()) return named;
    return runtime::fullFilePath(menuFileName) +
           " の次のボタンの文字はシフトJISにないため、正しく表示できません（ファイルにはそのまま残します）。" + named;
}

// Writes every entry as a file-name line then a title line, the pairing MenuDataRead expects, so
// the file keeps one line pair per table entry.
void MenuDataWrite(const MenuTable& menu) {
    runtime::AtomicTextWriter out(runtime::hostPath(menuFileName).string());
    // A text as it was read goes back with the bytes it was read from; so
    // do bytes that are not Shift-JIS, which the start names as kept in the
    // file, also where a suite program's caption stands for them on the
    // button. Only an assignment of the entry lets them go.
    auto line = [&out](const std::string& text, const std::string& bytes) {
        // Raw bytes are used when the text still decodes to them (unchanged) or when they are not
        // Shift-JIS, so a caption substituted by MenuRefresh does not replace them; an empty bytes
        // field means the text is new and is written encoded.
        if (!bytes.empty() && (runtime::sjisToUtf8(bytes) == text || notShiftJis(bytes))) {
            out.writeSjis(bytes);
            out.writeSjis("\r\n");
        } else {
            out.writeLine(text);
        }
    };
    for (const PTNS& entry : menu) {
        line(entry.fname, entry.fnameBytes);
        line(entry.titol, entry.titolBytes);
    }
    // Nothing is written until commit, which follows the last entry.
    out.commit();
}

std::string menuFilePath(const std::string& fname) { return runtime::absoluteHostPath(fname).string(); }

// A missing file only gets a message. An executable regular file is started with the current
// folder as its working folder; anything else is handed to the desktop's default handler for that
// file.
void startMenuFile(const std::string& fname) {
    const std::string path = menuFilePath(fname);
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists()) {
        platform::ShowMessage(runtime::fileProblemText(path, runtime::FileProblem::Missing));
        return;
    }
    if (info.isFile() && info.isExecutable()) {
        platform::StartProgram(platform::ss(info.absoluteFilePath()), {}, platform::currentFolder());
    } else {
        QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
}

TForm1::TForm1() : Form("Form1") {
    // Single border, system menu and minimise button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(platform::uiFont("ＭＳ Ｐゴシック", -12));
    // 24 + 8 + 16 × 28 + 4 gives 484 pixels: one column of 16 rows below the menu bar.
    const int height = menuBarHeight + 8 + rowsPerColumn * rowHeight + 4;
    SetClientSize(sideX + sideWidth + 8, height);
    setFixedSize(sideX + sideWidth + 8, height);

    MainMenu1 = make<QMenuBar>(this, "MainMenu1");
    MainMenu1->setGeometry(0, 0, sideX + sideWidth + 8, menuBarHeight);
    N1 = new platform::MenuItem("N1", "", nullptr);
    File1 = new platform::MenuItem("File1", "", nullptr);
    Exit1 = new platform::MenuItem("Exit1", "", nullptr);
    // The menu items are owned by the window through setParent.
    for (platform::MenuItem* item : {N1, File1, Exit1}) {
        item->setParent(this);
        MainMenu1->addAction(item);
    }
    N1->OnClick = [this] { N1Click(); };
    File1->OnClick = [this] { File1Click(); };
    Exit1->OnClick = [this] { Exit1Click(); };

    for (int k = 0; k < menuEntries; ++k) {
        // Entries fill column by column: k = 17 is row 1 of column 1, at x = 244 and y = 60.
        const int x = 8 + (k / rowsPerColumn) * columnWidth;
        const int y = menuBarHeight + 8 + (k % rowsPerColumn) * rowHeight;
        const std::string number = std::to_string(k + 1);
        auto* image = make<platform::Image>(this, ("Image" + number).c_str());
        image->setGeometry(x, y + 1, iconSize, iconSize);
        image->SetPictureSize(iconSize, iconSize);
        image->Picture().fill(platform::toQColor(platform::clBtnFace));
        auto* button = make<platform::Button>(this, ("Button" + number).c_str(), QString());
        button->setGeometry(x + iconSize + 4, y, buttonWidth, buttonHeight);
        button->setStyleSheet("text-align: left; padding-left: 6px;");
        on(button, &QPushButton::clicked, [this, k] { MenuButtonRun(k); });
        // Clicking the icon forwards to the button, so both take the MenuButtonRun path.
        image->OnClick = [button] { button->click(); };
        Buttons[static_cast<std::size_t>(k)] = button;
        Images[static_cast<std::size_t>(k)] = image;
    }

    int y = menuBarHeight + 8;
    CheckBox1 = make<QCheckBox>(this, "CheckBox1");
    CheckBox1->setGeometry(sideX, y + 4, 18, 18);
    StaticText3 = make<QLabel>(this, "StaticText3");
    StaticText3->setGeometry(sideX + 20, y, sideWidth - 20, 26);
    // Labels have no click signal; eventFilter turns their left-button releases into
    // StaticText3Click and StaticText1Click.
    StaticText3->installEventFilter(this);
    y += 40;
    Button40 = make<platform::Button>(this, "Button40", QString());
    Button41 = make<platform::Button>(this, "Button41", QString());
    Button42 = make<platform::Button>(this, "Button42", QString());
    for (platform::Button* b : {Button40, Button41, Button42}) {
        b->setGeometry(sideX, y, sideWidth, 30);
        y += 38;
    }
    // The side buttons run the same handlers as the menu items.
    on(Button40, &QPushButton::clicked, [this] { N1Click(); });
    on(Button41, &QPushButton::clicked, [this] { File1Click(); });
    on(Button42, &QPushButton::clicked, [this] { Exit1Click(); });
    y += 10;
    StaticText1 = make<QLabel>(this, "StaticText1");
    StaticText1->setGeometry(sideX, y, sideWidth, 24);
    StaticText1->setCursor(Qt::PointingHandCursor);
    StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StaticText1->installEventFilter(this);
    y += 34;
    StaticText2 = make<QLabel>(this, "StaticText2");
    StaticText2->setGeometry(sideX, y, sideWidth, 96);
    StaticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText2->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    // Runs once the widgets exist, since it sets their captions.
    FormCreate();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A left-button release on either label runs its handler under platform::guarded and is
    // consumed; every other event goes to Form's own filter.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == StaticText1) {
            platform::guarded([this] { StaticText1Click(); });
            return true;
        }
        if (watched == StaticText3) {
            platform::guarded([this] { StaticText3Click(); });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void TForm1::readSettings() {
    // A nonzero result means the stored settings could not be used: the user is sent to the
    // settings dialog, and a second warning follows if the result is still unusable.
    if (dialogs::KEB32tavocommB1::readBasicSettingsAtStart(baseSettei) != 0) {
        platform::ShowMessage("基本設定の必要があります");
        dialogs::KEB32tavocommB1::BasicTAVOSettei(baseSettei);
        if (astro::TAVOsettei(baseSettei) != 0) {
            platform::ShowMessage("基本設定の必要があります。正常な動作ができません");
        }
    }
    // Comes after the settings, since the language is taken from them.
    platform::useQtTranslations(baseSettei.LANGUAGES);
}

void TForm1::setCaptions() {
    // Each menu item and its side button share one caption index, so both always show the same
    // text.
    SetCaption(menuCaptions[0]);
    Button40->setText(qs(menuCaptions[1]));
    N1->SetCaption(menuCaptions[1]);
    Button41->setText(qs(menuCaptions[2]));
    File1->SetCaption(menuCaptions[2]);
    StaticText1->setText(qs(menuCaptions[3]));
    StaticText3->setText(qs(menuCaptions[11]));
    Button42->setText(qs(commonCaptions[0]));
    Exit1->SetCaption(commonCaptions[0]);
}

void TForm1::buildProgramNameTable() {
    // P becomes the number of captions from 20 up to the first empty one;
    // when none up to 100 is empty it keeps its value.
    for (int n = programNameCaption; n <= 100; ++n) {
        if (menuCaptions[static_cast<std::size_t>(n)].empty()) {
            P = n - programNameCaption;
            break;
        }
    }
    // Halved because captions come in file-name/title pairs. With captions 20 to 25 filled and 26
    // empty, P goes 6 then 3, and entries 0 to 3 are copied from caption pairs (20,21) through
    // (26,27).
    P = P / 2;
    for (int b = 0; b <= P; ++b) {
        auto& entry = programNames[static_cast<std::size_t>(b)];
        entry.fname = menuCaptions[static_cast<std::size_t>(programNameCaption + 2 * b)];
        entry.titol = menuCaptions[static_cast<std::size_t>(programNameCaption + 2 * b + 1)];
    }
}

// Also rerun by File1Click after the settings change, so captions, menu and icons are reloaded in
// the same order.
void TForm1::FormCreate() {
    // Settings come first because the caption file names depend on them.
    readSettings();
    astro::LanguageDataRead(astro::captionFileName(baseSettei, astro::kCommonCaptionStem), commonCaptions);
    astro::LanguageDataRead(astro::captionFileName(baseSettei, menuCaptionStem), menuCaptions);
    setCaptions();
    // Needs menuCaptions, so it must follow their read.
    buildProgramNameTable();
    programFolder = platform::programFolder() + "/";
    MenuDataRead(menu);
    if (const std::string notShown = menuTextsNotShownMessage(menu); !notShown.empty()) platform::ShowMessage(notShown);
    MenuRefresh();
    StaticText2->setText(qs("\n" + menuCaptions[4] + "\n" + baseSettei.DTIMEZOME + "\n" + baseSettei.DTIMENAME));
}

void TForm1::MenuRefresh() {
    for (PTNS& entry : menu) {
        for (int j = 0; j <= P; ++j) {
            const PTNS& program = programNames[static_cast<std::size_t>(j)];
            // The stored file name is compared as is against the lowercased suite name, so an
            // entry gets the suite title only when its name is stored in lower case.
            if (entry.fname == lowerCase(program.fname)) entry.titol = program.titol;
        }
    }
    for (int i = 0; i < menuEntries; ++i) {
        const PTNS& entry = menu[static_cast<std::size_t>(i)];
        Buttons[static_cast<std::size_t>(i)]->setText(qs(entry.titol));
        platform::Image* image = Images[static_cast<std::size_t>(i)];
        // Every image starts from the button face, so an entry whose file has no
        // icon shows no icon of an earlier file.
        image->Picture().fill(platform::toQColor(platform::clBtnFace));
        if (!entry.fname.empty()) {
            // Icons are looked up through menuFilePath, so relative names are resolved the same
            // way as when the file is started.
            const QPixmap icon = fileIcon(menuFilePath(entry.fname), iconSize);
            if (!icon.isNull()) {
                QPainter painter(&image->Picture());
                painter.drawPixmap(QRect(0, 0, iconSize, iconSize), icon);
            }
        }
        image->update();
    }
}

// With CheckBox1 ticked a click edits the entry instead of starting it; an empty entry does
// nothing in run mode. The refresh runs in both cases.
void TForm1::MenuButtonRun(int k) {
    if (CheckBox1->isChecked()) {
        MenuProgramAssign(k);
    } else if (!menu[static_cast<std::size_t>(k)].fname.empty()) {
        startMenuFile(menu[static_cast<std::size_t>(k)].fname);
    }
    MenuRefresh();
}

void TForm1::MenuProgramAssign(int k) {
    PTNS& entry = menu[static_cast<std::size_t>(k)];
    platform::FileRequest request;
    request.initialDir = programFolder;
    request.filter = menuCaptions[10];
    // A chosen file replaces the entry; a cancelled dialog instead offers to clear it.
    if (const auto chosen = platform::dialogs().file(request)) {
        // The entry is the user's new one: nothing of the file's old lines stays.
        entry.fnameBytes.clear();
        entry.titolBytes.clear();
        entry.fname = *chosen;
        // Only the file-name part is matched, in lower case, so "C:\x\FOO.EXE" matches a suite
        // name "foo.exe".
        const std::string name = lowerCase(fileNamePart(*chosen));
        for (int c = 0; c <= P; ++c) {
            const PTNS& program = programNames[static_cast<std::size_t>(c)];
            if (name == lowerCase(program.fname)) entry.titol = program.titol;
        }
        // The title is asked for only when still empty after the lookup, and the prompt starts
        // from the full chosen path.
        if (entry.titol.empty()) {
            entry.titol = *chosen;
            platform::InputQuery(menuCaptions[8], menuCaptions[9] + *chosen, entry.titol);
        }
    } else if (platform::MessageDlg(menuCaptions[12], platform::MessageKind::Confirmation, platform::mbYesNo) ==
               platform::mrYes) {
        entry = PTNS{};
    }
    // The file is rewritten on every path, including a cancel with no clearing.
    MenuDataWrite(menu);
    MenuRefresh();
}

void TForm1::N1Click() {
    dialogs::CoisNatalData(true);
    // Restores the working folder that startMenuFile passes to started programs.
    platform::setCurrentFolder(programFolder);
}

void TForm1::File1Click() {
    dialogs::KEB32tavocommB1::BasicTAVOSettei(baseSettei);
    FormCreate();
}

void TForm1::Exit1Click() { Close(); }

// Shows the suite version from the settings and the menu's own version between caption texts 5 to
// 7.
void TForm1::StaticText1Click() {
    platform::ShowMessage(menuCaptions[5] + astro::TAVOvarsion(baseSettei) + "\n\n" + menuCaptions[6] + menuVersion +
                          "\n\n" + menuCaptions[7]);
}

}  // namespace KEB32tavoktw
