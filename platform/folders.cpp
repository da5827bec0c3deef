/*
 * Provides a drive box and a folder list that work as a pair. The box lists the root, the home
 * folder and the program folder, without duplicates. The list shows the chain from the current
 * drive's root down to the open folder, then that folder's subfolders. SetDirList links the two
 * both ways. SetDrive moves the list to the folder last shown on that drive, and
 * FolderList::SetDirectory reports back through folderShown, which records the folder and selects
 * its drive with signals blocked.
 */
#include "platform/folders.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/filesystem.h"
#include "platform/form.h"
#include "runtime/exceptions.h"
#include "runtime/paths.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Each row keeps its full path here, because its text is only an indented last name.
constexpr int kPathRole = Qt::UserRole + 1;

// For example "/home/u/" becomes "/home/u", while "/" is kept as it is.
std::string normalFolder(const std::string& folder) {
    std::string s = runtime::absoluteHostPath(folder).string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// Matches whole path components: "/home/u" contains "/home/u/x" but not "/home/ux".
bool contains(const std::string& root, const std::string& path) {
    if (root == "/") return !path.empty() && path[0] == '/';
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

}  // namespace

DriveBox::DriveBox(QWidget* parent) : QComboBox(parent) {
    // Duplicates are skipped, so the index of each drives_ entry matches its combo item.
    for (const std::string& d : {std::string("/"), normalFolder(ss(QDir::homePath())), normalFolder(programFolder())}) {
        if (std::find(drives_.begin(), drives_.end(), d) == drives_.end()) drives_.push_back(d);
    }
    for (const auto& d : drives_) addItem(qs(d));
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(drives_.size())) SetDrive(drives_[static_cast<std::size_t>(index)]);
    });
}

std::string DriveBox::Drive() const { return drives_[static_cast<std::size_t>(shown_)]; }

// Picks the longest drive that contains the path. With drives "/", "/home/u" and "/home/u/prog",
// the path "/home/u/prog/sys" gives "/home/u/prog"; otherwise the result is "/".
std::string DriveBox::DriveOf(const std::string& path) const {
    const std::string p = normalFolder(path);
    std::string best = "/";
    for (const auto& d : drives_)
        if (contains(d, p) && d.size() > best.size()) best = d;
    return best;
}

void DriveBox::SetDrive(const std::string& drive) {
    // Any folder is first mapped to the drive that contains it.
    const std::string d = DriveOf(drive);
    const int index = static_cast<int>(std::find(drives_.begin(), drives_.end(), d) - drives_.begin());
    {
        // The blocker keeps setCurrentIndex from emitting signals again.
        QSignalBlocker block(this);
        setCurrentIndex(index);
    }
    // Nothing more is done when the drive is the same and the list is already inside it, so the
    // list keeps its folder.
    if (index == shown_ && dirList_ && contains(d, dirList_->Directory())) return;
    shown_ = index;
    if (OnChange) OnChange();
    if (dirList_) {
        const auto it = lastFolder_.find(d);
        // Goes back to the folder last shown on the drive if it still exists, otherwise to the
        // drive's root, so SetDirectory does not throw here.
        dirList_->SetDirectory(it != lastFolder_.end() && fs::is_directory(it->second) ? it->second : d);
    }
}

void DriveBox::SetDirList(FolderList* list) {
    dirList_ = list;
    if (list) list->driveBox_ = this;
}

void DriveBox::folderShown(const std::string& folder) {
    const std::string d = DriveOf(folder);
    // Remembers the folder for each drive so SetDrive can return to it. OnChange of the box is not
    // called from here.
    lastFolder_[d] = folder;
    const int index = static_cast<int>(std::find(drives_.begin(), drives_.end(), d) - drives_.begin());
    if (index != shown_) {
        QSignalBlocker block(this);
        shown_ = index;
        setCurrentIndex(index);
    }
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {}

void FolderList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) openItem(itemAt(event->position().toPoint()));
}

// Without a box, the chain starts at "/".
std::string FolderList::root() const { return driveBox_ ? driveBox_->DriveOf(directory_) : std::string("/"); }

void FolderList::SetDirectory(const std::string& folder) {
    const std::string f = normalFolder(folder);
    // A folder that is not a directory raises EInOutError with ENOENT and leaves the list
    // unchanged.
    if (!fs::is_directory(f)) throw runtime::EInOutError(folder, ENOENT);
    // The list is rebuilt on every call, but OnChange runs only when the folder really changes.
    const bool changed = f != directory_;
    directory_ = f;
    if (driveBox_) driveBox_->folderShown(f);
    Update();
    if (changed && OnChange) OnChange();
}

// The height the style gives a text-only row, measured with the sample "Ag".
int FolderList::textRowHeight() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Ag");
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
}

void FolderList::Update() {
    clear();
    if (directory_.empty()) return;
    // The open folder and the folders above it show an open-folder icon,
    // the subfolders a closed one, so the open folder stands apart from a
    // merely selected subfolder. A row keeps the height of a text-only row
    // (the style would add a margin around an icon), with the icon a little
    // smaller than the row.
    const int rowHeight = textRowHeight();
    // For example, with a 16-pixel small icon and a 20-pixel row the side is 16, and with a
    // 14-pixel row it is 12; it is never below 8.
    const int side =
        std::max(8, std::min(style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this), rowHeight - 2));
    setIconSize(QSize(side, side));
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon, nullptr, this);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon, nullptr, this);
    const std::string r = root();
    // The chain from the root down to the folder shown, then its subfolders.
    std::vector<std::string> chain;
    // Climbs to the drive's root, or to "/", whose parent is itself.
    for (fs::path p = directory_;; p = p.parent_path()) {
        chain.push_back(p.string());
        if (p.string() == r || p == p.parent_path()) break;
    }
    std::reverse(chain.begin(), chain.end());
    int depth = 0;
    for (const auto& c : chain) {
        // The root row shows its full path and the others their last name, indented two spaces per
        // level.
        const std::string label = c == r ? c : fs::path(c).filename().string();
        auto* item = new QListWidgetItem(openIcon, QString(depth * 2, QLatin1Char(' ')) + qs(label), this);
        item->setData(kPathRole, qs(c));
        ++depth;
    }
    // Selects the row of the open folder.
    setCurrentRow(static_cast<int>(chain.size()) - 1);
    std::vector<std::string> subs;
    for (const auto& e : listFolder(directory_))
        if (e.isFolder && !e.name.empty() && e.name[0] != '.') subs.push_back(e.name);
    std::sort(subs.begin(), subs.end(), [](const std::string& a, const std::string& b) {
        return QString::compare(qs(a), qs(b), Qt::CaseInsensitive) < 0;
    });
    for (const auto& s : subs) {
        // Subfolders sit one level deeper than the open folder.
        auto* item = new QListWidgetItem(closedIcon, QString(depth * 2, QLatin1Char(' ')) + qs(s), this);
        item->setData(kPathRole, qs((fs::path(directory_) / s).string()));
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* row = item(i);
        // The delegate's width is kept and the height is forced to the text-row height.
        row->setSizeHint(QSize(itemDelegate()->sizeHint(option, indexFromItem(row)).width(), rowHeight));
    }
}

void FolderList::openItem(QListWidgetItem* item) {
    if (!item) return;
    SetDirectory(ss(item->data(kPathRole).toString()));
}

void FolderList::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    // The row height and icon size follow the font and the style.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) Update();
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    // Return and Enter open the current row; all other keys go to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openItem(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace platform
