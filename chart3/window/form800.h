// The version window "version": the suite's version, the program's
// version and its release history. A click anywhere or Esc closes it.
#pragma once

#include <string>
#include <vector>

#include "platform/form.h"
#include "shared/astro/captions.h"

class QKeyEvent;
class QMouseEvent;
class QPlainTextEdit;

namespace platform {
class Button;
}

namespace chart3 {

// The release history, oldest first: 42 lines.
const std::vector<std::string>& ReleaseHistory();

// The version text: lines separated by a carriage return alone. `own`
// gives own entries 471 to 473, `suiteVersion` the suite version text.
std::string VersionText(const astro::CaptionTable& own, const std::string& suiteVersion);

class TForm800 : public platform::Form {
public:
    TForm800();

    // Captions and the version text (the suite version from the basic
    // settings); the window centred on the main window.
    void FormCreate();

    void Button1Click();  // also a click on the form or the memo
    void FormKeyUp(QKeyEvent& event) override;

    platform::Button* Button1;
    QPlainTextEdit* Memo1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

inline TForm800* Form800 = nullptr;

}  // namespace chart3
