/*
 * Sets the list window's captions from the main window's caption tables, records the main window
 * in CentreOn and centres the list on it.
 */
#include "form998.h"

#include "chart3/settings/mainwindow_iface.h"
#include "platform/controls.h"

namespace chart3 {

namespace {

// Caption entries.
constexpr int kOwnWindow = 474;
constexpr int kOwnEnlarge = 475;
constexpr int kOwnReduce = 476;
// Index into the common caption table, apart from the own table used for the title and the size
// buttons.
constexpr int kCommonClose = 1;

}  // namespace

void Form998SetCaption(TForm998& list) {
    MainWindowIface& mw = Form001();
    list.SetCaption(mw.OwnCaptions()[kOwnWindow]);
    list.Button1->setText(platform::qs(mw.CommonCaptions()[kCommonClose]));
    list.Button4->setText(platform::qs(mw.OwnCaptions()[kOwnEnlarge]));
    list.Button5->setText(platform::qs(mw.OwnCaptions()[kOwnReduce]));
    // CentreOn is set even when Window() returns null; only the move below is skipped then.
    list.CentreOn = mw.Window();
    if (QWidget* main = mw.Window()) {
        const QRect m = main->frameGeometry();
        list.move(m.left() + (m.width() - list.width()) / 2, m.top() + (m.height() - list.height()) / 2);
    }
}

}  // namespace chart3
