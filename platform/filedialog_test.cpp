// The file picker as the user meets it: Qt's own dialog opens in the folder
// the suite names, written as the suite writes folders.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>
#include <functional>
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

// The file list as a user whose session speaks English sees it: types and
// dates in Japanese, as everything else of the suite. The list fills in a
// thread of the dialog's own: it is waited for up to a minute, for a busy
// machine or a slow disk.
TEST(QtFilePicker, TheFileListNamesTypesAndDatesInJapaneseWhateverTheSessionsLocale) {
    platform::test::ensureApplication();
    // The suite's language is Japanese, whatever a test before this one chose.
    ASSERT_TRUE(platform::useQtTranslations("jpn")) << "qt6-translations-l10n is not installed";
    runtime::testing::TempDir dir;
    std::ofstream(dir.path() / "timing.asp") << "x";
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QString type, date;
    QTimer poll;
    poll.setInterval(20);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* view = dialog->findChild<QTreeView*>("treeView");
        if (view && view->model()) {
            const QAbstractItemModel* list = view->model();
            const QModelIndex root = view->rootIndex();
            for (int row = 0; row < list->rowCount(root); ++row) {
                if (list->index(row, 0, root).data().toString() != "timing.asp") continue;
                type = list->index(row, 2, root).data().toString();
                date = list->index(row, 3, root).data().toString();
            }
        }
        if (!type.isEmpty() || waited.elapsed() > 60000) dialog->reject();
    });
    poll.start();
    platform::FileRequest request;
    request.initialDir = dir.path().string() + "/";
    request.filter = "時期表 Data (*.asp)|*.asp";
    EXPECT_FALSE(platform::dialogs().file(request).has_value());
    // shared-mime-info's Japanese name of an ASP file; Japan's short date.
    EXPECT_EQ(type.toStdString(), "ASP ページ");
    EXPECT_TRUE(QRegularExpression("^\\d{4}/\\d{2}/\\d{2} \\d{1,2}:\\d{2}$").match(date).hasMatch())
        << date.toStdString();
    // The session's default locale is back.
    EXPECT_EQ(QLocale().language(), QLocale::English);
    QLocale::setDefault(before);
    platform::useQtTranslations("eng");  // as the other tests of this binary expect
}

// The input box and the message box are wide enough for their titles beside
// the title bar's buttons (a window manager's title bar clipped the title of
// a box as wide as Qt makes it).
TEST(QtBoxes, AreWideEnoughForTheirTitles) {
    platform::test::ensureApplication();
    const std::string title = "線幅をドット数で入力";
    const std::function<void()> boxes[] = {
        [&] { EXPECT_FALSE(platform::dialogs().input(title, "線幅を入力して下さい。", "1").has_value()); },
        [&] {
            platform::dialogs().message({platform::MessageKind::Plain, title, "範囲外です。", platform::mbOK});
        },
    };
    for (const auto& open : boxes) {
        int width = 0, needed = 0;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            width = box->width();
            QFont bold = box->font();
            bold.setBold(true);
            // The title, and for the icon, the three buttons and the margins
            // beside it at least eight squares of the line height.
            const QFontMetrics metrics(bold);
            needed = metrics.horizontalAdvance(QString::fromStdString(title)) + 8 * metrics.height();
            box->reject();
        });
        poll.start();
        open();
        EXPECT_GE(width, needed);
    }
}

}  // namespace
