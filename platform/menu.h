// A menu item: a QAction with an object name ("N202"), a check mark that
// only code changes, and a shortcut in the form library's encoding.
//
//   auto* n202 = new MenuItem("N202", "出生", menu);   // adds itself to menu
//   n202->OnClick = [this] { N202Click(); };
//   n202->SetChecked(true);           // choosing the item never toggles it
//   n202->SetShortCut(TextToShortCut("Ctrl+S"));
#pragma once

#include <QAction>
#include <string>

#include "platform/handler.h"
#include "platform/shortcut.h"

class QMenu;

namespace platform {

class MenuItem : public QAction {
    Q_OBJECT
public:
    // Adds the item to menu (when given) and names it.
    MenuItem(const std::string& name, const std::string& caption, QMenu* menu);

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetChecked(bool checked);
    bool Checked() const { return checked_; }
    void SetShortCut(TShortCut shortcut);
    TShortCut ShortCut() const { return shortcut_; }

    // Runs the item as the user's choice does.
    void Click();
    Handler<void()> OnClick;

private:
    bool checked_ = false;
    TShortCut shortcut_ = 0;
};

}  // namespace platform
