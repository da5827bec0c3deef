// Loses one allocation of a known size, for the check that the leak report
// of the sanitizer tree names it (expect_leak_report.cmake).
//
//   keb32_lost_allocation InMain
//   keb32_lost_allocation InQtsEventLoopAfterDrawingText
#include <QFont>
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

[[gnu::noinline]] void loseOne() {
  kept = new Lost{};
  kept = nullptr;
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
      QImage page(200, 60, QImage::Format_ARGB32);
      page.fill(Qt::white);
      QPainter painter(&page);
      painter.setFont(QFont(QStringLiteral("Sans"), 12));
      painter.drawText(10, 40, QStringLiteral("Leak check 漏れ"));
      painter.end();
      loseOne();
      app.quit();
    });
    return app.exec();
  }
  return 2;
}
