/*
 * Implements the system EudcService on Qt. The font folder is the user's generic data location
 * plus "/fonts", a key is a group in an INI settings file, and switching on registers the glyph
 * font with the application's font database. One static SystemEudc serves eudc() unless
 * setEudcService has installed another pointer. openKey must come before writeString, and
 * readString gives "" while no key is open. The font id and the settings object are dropped by a
 * post routine when the application ends.
 */
#include "platform/eudc.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <memory>
#include <stdexcept>

#include "platform/fonts.h"
#include "platform/form.h"

namespace platform {

namespace {

constexpr const char* kFontFile = "tavoeudc.tte";

class SystemEudc final : public EudcService {
public:
    std::string windowsFolder() override {
        return ss(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/fonts"));
    }

    bool copyFile(const std::string& from, const std::string& to) override {
        QDir().mkpath(QFileInfo(qs(to)).absolutePath());
        // QFile::copy does not overwrite an existing file, so the old copy is removed first.
        QFile::remove(qs(to));
        return QFile::copy(qs(from), qs(to));
    }

    bool enableEudc(bool on) override {
        // Without an application instance there is no font database to register with.
        if (!QGuiApplication::instance()) return false;
        if (!on) {
            if (fontId_ >= 0) QFontDatabase::removeApplicationFont(fontId_);
            fontId_ = -1;
            return true;
        }
        // A font that is already registered is not added a second time.
        if (fontId_ >= 0) return true;
        const std::string path = windowsFolder() + "/" + kFontFile;
        fontId_ = QFontDatabase::addApplicationFont(qs(path));
        forgetAtApplicationEnd();
        // Both the application-font registration and registerGlyphFont must succeed before the
        // family is put first in the UI fonts.
        if (fontId_ < 0 || !registerGlyphFont(path)) return false;
        useGlyphFontEverywhere();
        return true;
    }

    std::optional<int> majorVersion() override { return 10; }

    void openKey(const std::string& key) override {
        const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/KEB32/eudc.conf");
        // Replaces any earlier settings object, dropping its group.
        settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
        settings_->beginGroup(qs(key));
        forgetAtApplicationEnd();
    }

    std::string readString(const std::string& name) override {
        return settings_ ? ss(settings_->value(qs(name)).toString()) : std::string();
    }

    void writeString(const std::string& name, const std::string& value) override {
        if (!settings_) throw std::runtime_error("no key open");
        settings_->setValue(qs(name), qs(value));
        // The write is flushed at once, so a failure shows in status() and is raised as
        // std::runtime_error.
        settings_->sync();
        if (settings_->status() != QSettings::NoError) throw std::runtime_error("registry write failed");
    }

    void closeKey() override {
        if (settings_) settings_->endGroup();
        settings_.reset();
    }

private:
    // The application's fonts and a key left open end with the application:
    // the service forgets them then (the key's settings object must not
    // outlive it).
    void forgetAtApplicationEnd();

    std::unique_ptr<QSettings> settings_;
    int fontId_ = -1;
    bool forgetting_ = false;
};

SystemEudc& systemEudc() {
    static SystemEudc service;
    return service;
}

void SystemEudc::forgetAtApplicationEnd() {
    // forgetting_ keeps to one post routine per application, and the routine clears it so a later
    // application registers again.
    if (forgetting_) return;
    forgetting_ = true;
    qAddPostRoutine([] {
        SystemEudc& s = systemEudc();
        s.settings_.reset();
        s.fontId_ = -1;
        s.forgetting_ = false;
    });
}

// The installed pointer is not owned; setEudcService returns the previous one so a test can put it
// back.
EudcService*& installed() {
    static EudcService* service = nullptr;
    return service;
}

}  // namespace

EudcService& eudc() { return installed() ? *installed() : systemEudc(); }

EudcService* setEudcService(EudcService* service) {
    EudcService* previous = installed();
    installed() = service;
    return previous;
}

}  // namespace platform
