// The dialog service: every message box, confirmation, input box, file
// picker and colour picker of the suite goes through here, never straight to
// Qt, so that tests can answer them (ScriptedDialogs in the test-support
// library). The production service shows Qt dialogs.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/form.h"

namespace platform {

class Printer;

// Kind of a message box (its icon and default caption).
enum class MessageKind {
    Plain,  // ShowMessage: no icon, OK button
    Information,
    Warning,
    Error,
    Confirmation,  // a question
};

// Button sets: an OR of these. The answer is the ModalResult of the button
// pressed (mrOk, mrYes, ...); closing the box without a button gives
// mrCancel when the set has Cancel, else the first button's result.
enum MessageButton : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
constexpr unsigned mbYesNo = mbYes | mbNo;
constexpr unsigned mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr unsigned mbOKCancel = mbOK | mbCancel;

struct MessageRequest {
    MessageKind kind = MessageKind::Plain;
    std::string caption;  // empty: the application title
    std::string text;
    unsigned buttons = mbOK;
};

// File picker. The filter uses the form library's form: pairs of
// description and patterns separated by '|' ("出生データ|*.nat;*.csv|全て|*.*").
struct FileRequest {
    bool save = false;
    std::string title;
    std::string initialDir;  // a folder as the suite writes it ("sysKEB32\\", relative to the current folder)
    std::string fileName;    // proposed name (may be a pattern such as "*.*")
    std::string filter;
    int filterIndex = 1;     // 1-based, as the form library counts
    std::string defaultExt;  // without the dot; appended when the name has none
    bool mustExist = false;  // open: refuse names that do not exist
    bool appends = false;    // save: the chosen file is added to, not replaced (no replace question)
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Returns the ModalResult of the button pressed.
    virtual int message(const MessageRequest& request) = 0;
    // Input box: the text typed, or nothing when cancelled.
    virtual std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                             const std::string& initial) = 0;
    // File picker: the chosen full path, or nothing when cancelled.
    virtual std::optional<std::string> file(const FileRequest& request) = 0;
    // Colour picker: the chosen colour, or nothing when cancelled.
    virtual std::optional<TColor> colour(TColor initial) = 0;
    // Print dialog for a printer: true when the user confirms (the printer
    // then prints where and as the user chose), false when cancelled. A
    // service that has no print dialog declines.
    virtual bool print(Printer& printer);
    // Font dialog: the face name chosen, or nothing when cancelled. A service
    // that has no font dialog declines.
    virtual std::optional<std::string> font(const std::string& initialFace);
};

// The service in use: the Qt one unless a test installed another.
DialogService& dialogs();
// Installs a service (nullptr restores the Qt one); returns the previous.
DialogService* setDialogService(DialogService* service);

// Shorthands in the form library's terms.
void ShowMessage(const std::string& text);
int MessageDlg(const std::string& text, MessageKind kind, unsigned buttons);
// A warning box with an OK button ("a warning box" in the window handlers).
void WarningBox(const std::string& text);
// The standard error box of the run time for an exception escaping a
// handler: an I/O error (EInOutError), a conversion error (EConvertError) or
// any other. The box shows the exception's message.
void ShowException(const std::exception& error);

// The standard error box for a failure that every redraw meets again (a
// file read at each redraw that cannot be read): each failure's text is
// shown once; the same failure again is not shown.
class ErrorBoxOnce {
public:
    void show(const std::exception& error);

private:
    std::vector<std::string> shown_;
};
// Input box: the typed text, or the initial text when cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& initial);
// Input query: true and value replaced when confirmed.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

// The print dialog ("印刷" commands): true when the user confirms.
bool PrintDialogExecute(Printer& printer);

// The font dialog: the chosen face name, or nothing when cancelled.
std::optional<std::string> FontDialogExecute(const std::string& initialFace);

// Creates the application object when the process has none, for callers of
// the shared library that are not Qt programs (a C program, a script): the
// Qt dialog service and every window make it before they show anything, so
// that a message or window of the library shows as in the suite's programs
// instead of ending the caller. Never made when the process has one.
void ensureGuiApplication();

// Qt's own texts (the buttons of message and input boxes, the file, colour
// and font pickers) in the suite's language: Japanese for the language code
// "jpn" and for "" (the factory setting), Qt's English for any other.
// Programs call it at start-up and again once the basic settings are read;
// ensureGuiApplication does it for Japanese. True when the Japanese
// translations (Debian's qt6-translations-l10n) are installed and in use.
bool useQtTranslations(const std::string& language);

// The application title shown as the caption of boxes without one.
void setApplicationTitle(const std::string& title);
std::string applicationTitle();

}  // namespace platform
