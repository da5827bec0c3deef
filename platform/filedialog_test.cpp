// The file picker as the user meets it: Qt's own dialog opens in the folder
// the suite names, written as the suite writes folders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <string>

#include "platform/dialogs.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/paths.h"
#include "runtime/testdir.h"

namespace {

namespace fs = std::filesystem;

// Opens the Qt picker on `initialDir` and gives the folder it shows, then
// cancels it.
std::string folderThePickerShows(const std::string& initialDir) {
    std::string shown = "(no dialog)";
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shown = dialog->directory().absolutePath().toStdString();
            dialog->reject();
        }
    });
    poll.start();
    platform::FileRequest request;
    request.initialDir = initialDir;
    request.fileName = "Natalpo.dat";
    request.filter = "システムデータ|Natalpo.dat";
    EXPECT_FALSE(platform::dialogs().file(request).has_value());
    return shown;
}

TEST(QtFilePicker, OpensInTheNamedFolderWrittenWithBackslashesInAnyCase) {
    platform::test::ensureApplication();
    runtime::testing::TempDir dir;
    const fs::path program = fs::canonical(dir.path());
    fs::create_directories(program / "sysKEB32" / "langu");
    runtime::CurrentFolderScope inProgram(program.string());
    const std::string sys = (program / "sysKEB32").string();
    struct Case {
        std::string initialDir, expected;
    } cases[] = {
        {"sysKEB32\\", sys},
        {"SYSkeb32\\LANGU\\", sys + "/langu"},
        {"sysKEB32/", sys},
        {sys + "/", sys},
    };
    for (const auto& c : cases) EXPECT_EQ(folderThePickerShows(c.initialDir), c.expected) << c.initialDir;
}

// The filter list as the picker shows it: each description once with its
// patterns, also where the description already names them in brackets.
TEST(QtFilePicker, EachFilterShowsItsPatternsOnce) {
    platform::test::ensureApplication();
    struct Case {
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"Dual Data files  (*.hD)|*.hD|Single Data files(*.h3)|*.h3",
         {"Dual Data files (*.hD)", "Single Data files (*.h3)"}},
        {"出生データ|*.nat;*.csv|全て|*.*", {"出生データ (*.nat *.csv)", "全て (*.*)"}},
    };
    for (const Case& c : cases) {
        QStringList shown{"(no dialog)"};
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->nameFilters();
                dialog->reject();
            }
        });
        poll.start();
        platform::FileRequest request;
        request.filter = c.filter;
        EXPECT_FALSE(platform::dialogs().file(request).has_value());
        EXPECT_EQ(shown, c.shown) << c.filter;
    }
}

}  // namespace
