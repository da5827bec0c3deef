// The drive box and folder list of the birth-data dialogs. Linux has no
// drives: the "drives" are the roots a user keeps data under: the file
// system root "/", the home folder and the program folder. The drive of a
// path is the root that contains it most closely.
//
//   DriveComboBox1 = make<DriveBox>(this, "DriveComboBox1");
//   DirectoryListBox1 = make<FolderList>(this, "DirectoryListBox1");
//   DriveComboBox1->SetDirList(DirectoryListBox1);
//   DriveComboBox1->OnChange = [this] { DriveComboBox1Change(); };
//   DirectoryListBox1->OnChange = [this] { DirectoryListBox1Change(); };
//
// As in the form library, setting the drive or the folder from code runs
// the control's OnChange when the value changes; a drive change moves a
// linked folder list to the folder last shown on that drive (at first the
// drive's root), which runs the folder list's OnChange.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <map>
#include <string>
#include <vector>

#include "platform/handler.h"

namespace platform {

class FolderList;

class DriveBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveBox(QWidget* parent = nullptr);
    // The roots offered: "/", the home folder, the program folder (each once).
    const std::vector<std::string>& Drives() const { return drives_; }
    // The root shown (a folder path without trailing delimiter; "/" for the root).
    std::string Drive() const;
    void SetDrive(const std::string& drive);
    // The root containing a path (relative paths count from the current folder).
    std::string DriveOf(const std::string& path) const;
    void SetDirList(FolderList* list);
    Handler<void()> OnChange;

private:
    friend class FolderList;
    void folderShown(const std::string& folder);
    std::vector<std::string> drives_;
    std::map<std::string, std::string> lastFolder_;
    FolderList* dirList_ = nullptr;
    int shown_ = 0;
};

class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);
    // The folder shown, without trailing delimiter.
    std::string Directory() const { return directory_; }
    // Shows a folder: its parents from the drive's root down, then its
    // subfolders. Raises runtime::EInOutError when the folder does not exist.
    void SetDirectory(const std::string& folder);
    // Rereads the subfolders.
    void Update();
    Handler<void()> OnChange;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class DriveBox;
    void openItem(QListWidgetItem* item);
    std::string root() const;
    int textRowHeight() const;
    std::string directory_;
    DriveBox* driveBox_ = nullptr;
};

}  // namespace platform
