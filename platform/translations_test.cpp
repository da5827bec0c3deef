// Qt's own texts in the suite's language: the buttons of a message box read
// Japanese once the Japanese translations are in use, English otherwise.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "platform/dialogs.h"
#include "platform/testsupport/scripted_dialogs.h"

namespace {

std::string buttonText(QMessageBox& box, QMessageBox::StandardButton which) {
    // Without the mnemonic the form library showed: "はい(&Y)" reads "はい(Y)".
    return box.button(which)->text().remove(QStringLiteral("&")).toStdString();
}

TEST(QtTranslations, MessageBoxButtonsReadJapaneseForTheJapaneseLanguage) {
    platform::test::ensureApplication();
    ASSERT_TRUE(platform::useQtTranslations("jpn")) << "qt6-translations-l10n is not installed";
    {
        QMessageBox box(QMessageBox::Question, "確認", "削除しますか", QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(buttonText(box, QMessageBox::Yes).rfind("はい", 0), 0u) << buttonText(box, QMessageBox::Yes);
        EXPECT_EQ(buttonText(box, QMessageBox::No).rfind("いいえ", 0), 0u) << buttonText(box, QMessageBox::No);
        QMessageBox ok(QMessageBox::Warning, "", "x", QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(buttonText(ok, QMessageBox::Cancel).rfind("キャンセル", 0), 0u)
            << buttonText(ok, QMessageBox::Cancel);
    }
    EXPECT_FALSE(platform::useQtTranslations("eng"));
    {
        QMessageBox box(QMessageBox::Question, "", "x", QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(buttonText(box, QMessageBox::Yes), "Yes");
    }
    // The factory setting (no language yet) is Japanese.
    EXPECT_TRUE(platform::useQtTranslations("JPN"));
    EXPECT_TRUE(platform::useQtTranslations(""));
    QMessageBox box(QMessageBox::Question, "", "x", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(buttonText(box, QMessageBox::No).rfind("いいえ", 0), 0u);
    platform::useQtTranslations("eng");  // as the other tests of this binary expect
}

}  // namespace
