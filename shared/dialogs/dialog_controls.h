// Small helpers of the dialogs' windows: labels and edit boxes placed at
// fixed positions.
#pragma once

#include <QLabel>
#include <QLineEdit>

#include "platform/dialogs.h"
#include "platform/form.h"

namespace dialogs {

inline QLabel* labelAt(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* l = platform::make<QLabel>(parent, name, platform::qs(text));
    l->setGeometry(x, y, w, 22);
    return l;
}

inline QLineEdit* editAt(QWidget* parent, const char* name, int x, int y, int w) {
    auto* e = platform::make<QLineEdit>(parent, name);
    e->setGeometry(x, y, w, 22);
    return e;
}

}  // namespace dialogs
