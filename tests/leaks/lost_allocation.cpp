// Loses one allocation of a known size, for the check that the leak report
// of the sanitizer tree names it (expect_leak_report.cmake); or a
// fontconfig pattern and object set of ours, never destroyed, in a process
// whose Qt application lives to the end, as the tests' does, after Qt has
// added the glyph font and drawn text: Qt's font database and font engines
// then hold fontconfig patterns of their own at the end, and the check is
// that the report names ours and none of Qt's.
//
//   keb32_lost_allocation InMain
//   keb32_lost_allocation InQtsEventLoopAfterDrawingText
//   keb32_lost_allocation FontconfigObjectsAfterQtDrewText
#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <cstring>

namespace {

// 4321 bytes: a size no library allocation of the run is likely to share.
struct Lost {
    char bytes[4321];
};

Lost* volatile kept = nullptr;

// Never deleted: reachable to the end, as the tests' application is.
QGuiApplication* keptApplication = nullptr;

[[gnu::noinline]] void loseOne() {
    kept = new Lost{};
    kept = nullptr;
}

// A family's font files asked of fontconfig, as the text cell file does,
// the query's pattern and object set never destroyed.
[[gnu::noinline]] int loseFontconfigObjects() {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Sans"));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, nullptr);
    int files = 0;
    if (FcFontSet* set = FcFontList(nullptr, pattern, wanted)) {
        files = set->nfont;
        FcFontSetDestroy(set);
    }
    return files;
}

void drawText() {
    QImage page(200, 60, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setFont(QFont(QStringLiteral("Sans"), 12));
    painter.drawText(10, 40, QStringLiteral("Leak check 漏れ"));
    painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "InMain") == 0) {
        loseOne();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "InQtsEventLoopAfterDrawingText") == 0) {
        QGuiApplication app(argc, argv);
        QTimer::singleShot(0, &app, [&app] {
            drawText();
            loseOne();
            app.quit();
        });
        return app.exec();
    }
    if (argc == 2 && std::strcmp(argv[1], "FontconfigObjectsAfterQtDrewText") == 0) {
        keptApplication = new QGuiApplication(argc, argv);
        if (QFontDatabase::addApplicationFont(QStringLiteral(KEB32_GLYPH_FONT)) < 0) return 2;
        drawText();
        loseFontconfigObjects();
        return 0;
    }
    return 2;
}
