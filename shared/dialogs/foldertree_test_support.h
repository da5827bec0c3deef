// Drives the folder tree of the birth-data dialogs with real mouse and key
// events (test executables that link the Qt test library only).
#pragma once

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/folders.h"
#include "platform/form.h"

namespace dialogs::test_support {

// The row of a folder tree that shows the folder `name`, -1 when none does.
inline int folderRow(platform::FolderList* tree, const std::string& name) {
    for (int i = 0; i < tree->count(); ++i)
        if (platform::ss(tree->item(i)->text().trimmed()) == name) return i;
    return -1;
}

// The centre of a folder tree's row, laid out as shown.
inline QPoint folderRowCentre(platform::FolderList* tree, int row) {
    tree->doItemsLayout();
    return tree->visualItemRect(tree->item(row)).center();
}

// Drives a dialog's folder tree, starting in the birth-data folder "nat" of
// `programFolder`, which holds the one file `natFile`; `listed` gives what
// the dialog's file list shows. A click only selects a folder's row; a
// double click or Enter on the row opens the folder, and the file list then
// shows that folder's files.
inline void driveFolderTree(platform::FolderList* tree, const std::string& programFolder, const std::string& natFile,
                            const std::function<std::vector<std::string>()>& listed) {
    const std::string natFolder = programFolder + "/nat";
    const std::vector<std::string> natFiles{natFile}, none;
    ASSERT_EQ(tree->Directory(), natFolder);
    ASSERT_EQ(listed(), natFiles);

    // Up to the program folder: a double click on its row.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, folderRowCentre(tree, 0));
    ASSERT_EQ(tree->Directory(), programFolder);
    EXPECT_EQ(listed(), none);
    const int natRow = folderRow(tree, "nat");
    ASSERT_GT(natRow, 0);

    // A click selects the row and opens nothing.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, folderRowCentre(tree, natRow));
    EXPECT_EQ(tree->currentRow(), natRow);
    EXPECT_EQ(tree->Directory(), programFolder);
    EXPECT_EQ(listed(), none);

    // A double click opens it, and its file is listed.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, folderRowCentre(tree, natRow));
    EXPECT_EQ(tree->Directory(), natFolder);
    EXPECT_EQ(listed(), natFiles);

    // From the keyboard: the arrows move the selection, Enter opens.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(tree->Directory(), natFolder);
    QTest::keyClick(tree, Qt::Key_Return);
    ASSERT_EQ(tree->Directory(), programFolder);
    EXPECT_EQ(listed(), none);
    while (tree->currentRow() < natRow) QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->Directory(), programFolder);
    EXPECT_EQ(listed(), none);
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(tree->Directory(), natFolder);
    EXPECT_EQ(listed(), natFiles);
}

}  // namespace dialogs::test_support
