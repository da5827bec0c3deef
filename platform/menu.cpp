#include "platform/menu.h"

#include <QMenu>

#include "platform/form.h"

namespace platform {

MenuItem::MenuItem(const std::string& name, const std::string& caption, QMenu* menu) : QAction(qs(caption), menu) {
    setObjectName(qs(name));
    if (menu) menu->addAction(this);
    connect(this, &QAction::triggered, this, [this] {
        // Qt toggles a checkable action on its own; put the mark back.
        if (isCheckable()) {
            QSignalBlocker block(this);
            QAction::setChecked(checked_);
        }
        if (OnClick) OnClick();
    });
}

void MenuItem::SetCaption(const std::string& caption) { setText(qs(caption)); }

std::string MenuItem::Caption() const { return ss(text()); }

void MenuItem::SetChecked(bool checked) {
    checked_ = checked;
    QSignalBlocker block(this);
    // Unchecked items show no mark at all, as in the form library.
    setCheckable(checked);
    QAction::setChecked(checked);
}

void MenuItem::SetShortCut(TShortCut shortcut) {
    shortcut_ = shortcut;
    setShortcut(toKeySequence(shortcut));
}

void MenuItem::Click() {
    if (isEnabled()) trigger();
}

}  // namespace platform
