// The print and font dialogs of the dialog service, answered by the scripted service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/testsupport/scripted_dialogs.h"

using namespace platform;
using namespace platform::test;

namespace {

// Builds the path under the test output folder given to the build, so each test's PDF lands with
// the other test output.
std::string outputPath(const std::string& name) { return std::string(KEB32_TEST_OUTPUT_DIR) + "/" + name; }

TEST(PrintDialog, ConfirmedPrintWritesThePageToTheChosenPdf) {
    ScriptedDialogs dlg;
    const std::string pdf = outputPath("print_dialog_confirmed.pdf");
    // Removing any earlier file means the "%PDF-" check below can only pass on output written by
    // this run.
    std::filesystem::remove(pdf);
    // The scripted service answers the next print dialog by printing to the given file instead of
    // showing anything.
    dlg.expect(DialogKind::Print).printToFile(pdf);
    Printer printer;
    ASSERT_TRUE(PrintDialogExecute(printer));
    printer.BeginDoc();
    printer.canvas().TextOut(100, 100, "印刷");
    printer.EndDoc();
    // Only the first five bytes are read, since a PDF file starts with the "%PDF-" header.
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    ASSERT_EQ(dlg.records().size(), 1u);
    EXPECT_EQ(dlg.records()[0].kind, DialogKind::Print);
}

TEST(PrintDialog, CancelledPrintDialogAnswersFalse) {
    ScriptedDialogs dlg;
    dlg.expect(DialogKind::Print).cancel();
    Printer printer;
    EXPECT_FALSE(PrintDialogExecute(printer));
}

}  // namespace

namespace {

TEST(FontDialog, ChosenFaceComesBackAndCancelGivesNothing) {
    ScriptedDialogs dlg;
    // The two scripted font dialogs are answered in order. The first, expected to open on "ＭＳ
    // ゴシック", chooses "ＭＳ 明朝". The second is cancelled, so the second call gives nullopt.
    dlg.expect(DialogKind::Font, "ＭＳ ゴシック").chooseFont("ＭＳ 明朝");
    dlg.expect(DialogKind::Font).cancel();
    EXPECT_EQ(FontDialogExecute("ＭＳ ゴシック"), std::optional<std::string>("ＭＳ 明朝"));
    EXPECT_EQ(FontDialogExecute("ＭＳ 明朝"), std::nullopt);
}

}  // namespace
