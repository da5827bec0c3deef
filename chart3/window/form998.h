// The main window's list window "サビアン" (chart3/windows/listwindow.h)
// with the main program's captions.
#pragma once

#include "chart3/windows/listwindow.h"

namespace chart3 {

// Captions from the caption files; the list centred on the main window.
void Form998SetCaption(TForm998& list);

}  // namespace chart3
