// Layout checks of a window at the size it is shown: which texts its
// controls cut. Measured with each control's own font and style, so the
// checks hold on whichever platform the tests run (offscreen or a display).
#pragma once

#include <QWidget>
#include <string>
#include <vector>

namespace platform::test {

// One line per visible control under root whose text does not show whole:
// a label, a push button, a radio button or check box (with its indicator),
// a drop-down list (each of its items) or a group box's title; and any
// radio button or check box whose indicator is cut by its own height.
// Empty when every text reads whole. The controls named in dataControls
// show the user's data (paths, file names), not captions, and are passed
// over.
std::vector<std::string> clippedTexts(const QWidget* root, const std::vector<std::string>& dataControls = {});

}  // namespace platform::test
