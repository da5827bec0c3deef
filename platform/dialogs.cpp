#include "platform/dialogs.h"

#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/modalkeys.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>
#include <cctype>
#include <clocale>
#include <memory>

#include "runtime/paths.h"

namespace platform {

namespace {

std::string& titleStore() {
    static std::string title;
    return title;
}

// "desc|pat;pat|desc|pat" -> Qt's "desc (pat pat);;desc (pat)". Qt shows the
// patterns in brackets after the description, so a description that ends
// with its own bracketed patterns ("Text files (*.txt)") gives them up.
QStringList qtFilters(const std::string& filter) {
    QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        if (patterns.trimmed().isEmpty()) continue;  // "desc|" names no files
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts[i].trimmed();
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open > 0 && description.endsWith(QLatin1Char(')'))) description = description.left(open).trimmed();
        out << description + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return out;
}

// The folder a file dialog opens in: the suite's folder text ("sysKEB32\",
// any letter case, relative to the current folder) as the host names it.
QString startFolder(const std::string& initialDir) {
    if (initialDir.empty()) return QString();
    return QString::fromStdString(runtime::absoluteHostPath(initialDir).string());
}

// Whether Qt's own texts are Japanese (useQtTranslations); the file dialogs
// then speak Japanese throughout, whatever the session's locale.
bool& qtJapanese() {
    static bool japanese = true;
    return japanese;
}

const QLocale& japaneseLocale() {
    static const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    return japanese;
}

// The default locale set for a while: the file types ("ASP ページ") are
// named in it.
class DefaultLocaleScope {
public:
    explicit DefaultLocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocaleScope() { QLocale::setDefault(previous_); }
    DefaultLocaleScope(const DefaultLocaleScope&) = delete;
    DefaultLocaleScope& operator=(const DefaultLocaleScope&) = delete;

private:
    QLocale previous_;
};

// Qt's file list writes sizes and dates in the session's locale; this view
// of it writes them in another.
class FileListInLocale final : public QIdentityProxyModel {
public:
    FileListInLocale(const QLocale& locale, QObject* parent) : QIdentityProxyModel(parent), locale_(locale) {}
    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int kSizeColumn = 1, kDateColumn = 3;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != kSizeColumn && index.column() != kDateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kDateColumn) return locale_.toString(files->lastModified(source), QLocale::ShortFormat);
        if (files->isDir(source)) return QString();
        return locale_.formattedDataSize(files->size(source));
    }

private:
    QLocale locale_;
};

// The least width of a dialog whose title bar shows `title` whole: the text
// in a bold face as title bars use it, and room for the icon and the
// buttons and margins beside it (ten squares of the line height); never
// wider than the screen.
int widthForTitle(const QWidget& dialog, const QString& title) {
    QFont bold = dialog.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int width = metrics.horizontalAdvance(title) + 10 * metrics.height();
    if (const QScreen* screen = dialog.screen()) width = std::min(width, screen->availableGeometry().width());
    return width;
}

class QtDialogService final : public DialogService {
public:
    int message(const MessageRequest& r) override {
        QMessageBox box(QApplication::activeWindow());
        switch (r.kind) {
            case MessageKind::Plain:
                box.setIcon(QMessageBox::NoIcon);
                break;
            case MessageKind::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case MessageKind::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case MessageKind::Error:
                box.setIcon(QMessageBox::Critical);
                break;
            case MessageKind::Confirmation:
                box.setIcon(QMessageBox::Question);
                break;
        }
        box.setWindowTitle(qs(r.caption.empty() ? applicationTitle() : r.caption));
        box.setText(qs(r.text));
        // Qt's box keeps to its layout's size: a row as wide as the title needs.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
            const QMargins margins = grid->contentsMargins();
            const int width = widthForTitle(box, box.windowTitle()) - margins.left() - margins.right();
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                          grid->columnCount());
        }
        struct Pair {
            unsigned bit;
            QMessageBox::StandardButton qt;
            int result;
        };
        static const Pair pairs[] = {
            {mbYes, QMessageBox::Yes, mrYes},
            {mbNo, QMessageBox::No, mrNo},
            {mbOK, QMessageBox::Ok, mrOk},
            {mbCancel, QMessageBox::Cancel, mrCancel},
            {mbAbort, QMessageBox::Abort, mrAbort},
            {mbRetry, QMessageBox::Retry, mrRetry},
            {mbIgnore, QMessageBox::Ignore, mrIgnore},
        };
        QMessageBox::StandardButtons set;
        for (const auto& p : pairs)
            if (r.buttons & p.bit) set |= p.qt;
        if (!set) set = QMessageBox::Ok;
        box.setStandardButtons(set);
        const ModalRunKeys keys;
        const int pressed = box.exec();
        for (const auto& p : pairs)
            if (pressed == p.qt) return p.result;
        return (r.buttons & mbCancel) ? mrCancel : mrOk;
    }

    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override {
        QInputDialog dlg(QApplication::activeWindow());
        dlg.setWindowTitle(qs(caption));
        dlg.setLabelText(qs(prompt));
        dlg.setTextValue(qs(initial));
        // Qt's box keeps to its layout's size: the prompt's line is widened.
        const QMargins margins = dlg.layout() ? dlg.layout()->contentsMargins() : QMargins();
        if (auto* label = dlg.findChild<QLabel*>())
            label->setMinimumWidth(widthForTitle(dlg, dlg.windowTitle()) - margins.left() - margins.right());
        const ModalRunKeys keys;
        if (dlg.exec() != QDialog::Accepted) return std::nullopt;
        return ss(dlg.textValue());
    }

    std::optional<std::string> file(const FileRequest& r) override {
        std::optional<DefaultLocaleScope> inJapanese;
        if (qtJapanese()) inJapanese.emplace(japaneseLocale());
        QFileDialog dlg(QApplication::activeWindow(), qs(r.title), startFolder(r.initialDir));
        // Qt's own dialog, so that it speaks the suite's language.
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        if (qtJapanese()) {
            dlg.setLocale(japaneseLocale());
            dlg.setProxyModel(new FileListInLocale(japaneseLocale(), &dlg));
        }
        // The size, type and date columns as wide as what they show.
        if (auto* details = dlg.findChild<QTreeView*>(QStringLiteral("treeView")))
            for (int column = 1; column <= 3; ++column)
                details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dlg.setFileMode(r.save || !r.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (r.save && r.appends) dlg.setOption(QFileDialog::DontConfirmOverwrite);
        const QStringList filters = qtFilters(r.filter);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            const int index = r.filterIndex - 1;
            if (index >= 0 && index < filters.size()) dlg.selectNameFilter(filters[index]);
        }
        if (!r.defaultExt.empty()) dlg.setDefaultSuffix(qs(r.defaultExt));
        if (!r.fileName.empty() && r.fileName.find('*') == std::string::npos) dlg.selectFile(qs(r.fileName));
        const ModalRunKeys keys;
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
        return ss(QFileInfo(dlg.selectedFiles().first()).absoluteFilePath());
    }

    std::optional<TColor> colour(TColor initial) override {
        const ModalRunKeys keys;
        QColor c = QColorDialog::getColor(toQColor(initial), QApplication::activeWindow());
        if (!c.isValid()) return std::nullopt;
        return fromQColor(c);
    }

    std::optional<std::string> font(const std::string& initialFace) override {
        bool ok = false;
        const ModalRunKeys keys;
        const QFont chosen = QFontDialog::getFont(&ok, uiFont(initialFace, -12), QApplication::activeWindow());
        if (!ok) return std::nullopt;
        return ss(chosen.family());
    }

    bool print(Printer& printer) override {
        QPrintDialog dlg(&printer.qtPrinter(), QApplication::activeWindow());
        const ModalRunKeys keys;
        return dlg.exec() == QDialog::Accepted;
    }
};

QtDialogService& qtService() {
    static QtDialogService service;
    return service;
}

DialogService*& current() {
    static DialogService* service = nullptr;
    return service;
}

}  // namespace

bool DialogService::print(Printer& /*printer*/) { return false; }

std::optional<std::string> DialogService::font(const std::string& /*initialFace*/) { return std::nullopt; }

DialogService& dialogs() {
    if (current()) return *current();
    // Qt's boxes need the application object, which a caller of the shared
    // library may not have made.
    ensureGuiApplication();
    return qtService();
}

DialogService* setDialogService(DialogService* service) {
    DialogService* previous = current();
    current() = service;
    return previous;
}

void ShowMessage(const std::string& text) { dialogs().message({MessageKind::Plain, {}, text, mbOK}); }

int MessageDlg(const std::string& text, MessageKind kind, unsigned buttons) {
    return dialogs().message({kind, {}, text, buttons});
}

void WarningBox(const std::string& text) { dialogs().message({MessageKind::Warning, {}, text, mbOK}); }

void ShowException(const std::exception& error) {
    // Every text of the suite is Japanese: a message without a character
    // beyond ASCII comes from a library or from a fault of the program
    // (an index out of range, memory exhausted). It is shown after a line
    // that says what happened and what to do.
    const std::string what = error.what();
    const bool ours =
        std::any_of(what.begin(), what.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const std::string text = ours ? what
                                  : "思いがけないエラーのため、この操作を中止しました。もう一度やり直しても同じときは、"
                                    "プログラムを起動し直してください。\n（エラーの内容：" +
                                        what + "）";
    dialogs().message({MessageKind::Error, {}, text, mbOK});
}

void ErrorBoxOnce::show(const std::exception& error) {
    std::string text = error.what();
    if (std::find(shown_.begin(), shown_.end(), text) != shown_.end()) return;
    // Noted before the box opens: a redraw while it is open meets the same
    // failure and stays silent.
    shown_.push_back(std::move(text));
    ShowException(error);
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& initial) {
    auto answer = dialogs().input(caption, prompt, initial);
    return answer ? *answer : initial;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    auto answer = dialogs().input(caption, prompt, value);
    if (!answer) return false;
    value = *answer;
    return true;
}

bool PrintDialogExecute(Printer& printer) { return dialogs().print(printer); }

std::optional<std::string> FontDialogExecute(const std::string& initialFace) { return dialogs().font(initialFace); }

void ensureGuiApplication() {
    // Made once and kept to the end of the process, never beside one the
    // process made itself; Qt keeps the arguments, which live as long.
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "KEB32tavocomm";
    static char* argv[] = {name, nullptr};
    // Qt sets the C library's locale from the environment as it starts: the
    // caller's own is put back, so that its numbers read and print as before.
    const char* callerLocale = std::setlocale(LC_ALL, nullptr);
    const std::string locale = callerLocale ? callerLocale : "C";
    new QApplication(argc, argv);
    std::setlocale(LC_ALL, locale.c_str());
    useQtTranslations("jpn");
}

bool useQtTranslations(const std::string& language) {
    // The translator is the application's child, so it ends with it; the
    // pointer forgets it then.
    static QTranslator* installed = nullptr;
    if (!QCoreApplication::instance()) return false;
    std::string code = language;
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool japanese = code.empty() || code == "jpn";
    qtJapanese() = japanese;
    if (!japanese) {
        if (installed) QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
        return false;
    }
    if (installed) return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed = translator.release();
    installed->setParent(QCoreApplication::instance());
    QObject::connect(installed, &QObject::destroyed, [] { installed = nullptr; });
    QCoreApplication::installTranslator(installed);
    return true;
}

void setApplicationTitle(const std::string& title) { titleStore() = title; }

std::string applicationTitle() { return titleStore(); }

}  // namespace platform
