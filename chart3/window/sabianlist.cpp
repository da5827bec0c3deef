// The main window's list windows of the degree texts (the Sabian table of
// the natal ring and the degree list of a double click) and the version
// window.
#include "chart3/render/sabian.h"
#include "chart3/settings/settingset.h"
#include "exports.h"
#include "form001.h"
#include "form800.h"
#include "form998.h"
#include "keysmouse.h"
#include "platform/dialogs.h"
#include "platform/listbox.h"
#include "runtime/textfile.h"

namespace chart3 {

void TForm001::ShowSabianList(const std::vector<std::string>& lines, int topLine, int selected) {
    auto list = std::make_unique<TForm998>();
    Form998 = list.get();
    struct Release {
        ~Release() { Form998 = nullptr; }
    } release;
    Form998SetCaption(*list);
    for (const std::string& line : lines) list->ListBox1->Add(line);
    list->ListBox1->SetTopIndex(topLine);
    list->ListBox1->SetItemIndex(selected);
    list->ShowModal();
}

void TForm001::N209Click() {
    if (SabianTable[0].empty()) SabianTextRead(tavoBaseSettei);
    const std::vector<std::string> lines = SabianTableLines();
    try {
        runtime::writeTextLines(SabianTableFileName(), lines);
    } catch (const std::exception&) {
        platform::ShowMessage(own(kCaptionFileFailed));
    }
    if (PointedDegree > 0)
        ShowSabianList(lines, PointedDegree - 1, PointedDegree);
    else
        ShowSabianList(lines, 0, -1);
}

void TForm001::Image1DblClick() {
    if (PointedDegree == -1) return;
    if (SabianTable[0].empty()) SabianTextRead(tavoBaseSettei);
    const std::vector<std::string> lines(SabianTable.begin(), SabianTable.end());
    ShowSabianList(lines, PointedDegree > 0 ? PointedDegree - 1 : 0, PointedDegree);
}

void TForm001::N800Click() {
    SettingToDialog();
    auto version = std::make_unique<TForm800>();
    Form800 = version.get();
    struct Release {
        ~Release() { Form800 = nullptr; }
    } release;
    version->FormCreate();
    version->ShowModal();
}

}  // namespace chart3
