// mapgen: draws the place-map pictures KTSM000.BMP to KTSM069.BMP and their
// calibration files KTSM000.g2 to KTSM069.g2.
//
//   mapgen DATA_DIR PLACES_DIR OUT_DIR
//
// DATA_DIR holds land-50m.json (the whole world), land-10m-japan.json (fine
// coastlines around Japan, cut by clip_topology.py) and capitals.csv (written
// by tools/placelist); PLACES_DIR the prefectures' place lists natjp01.jpn to
// natjp47.jpn, whose municipalities the prefecture maps show.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "maps.h"
#include "render.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mapgen DATA_DIR PLACES_DIR OUT_DIR\n");
        return 2;
    }
    // Text is drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    const QDir data(QString::fromLocal8Bit(argv[1]));
    const QString placesDir = QString::fromLocal8Bit(argv[2]);
    const QDir out(QString::fromLocal8Bit(argv[3]));
    try {
        if (!out.mkpath(QStringLiteral("."))) {
            throw std::runtime_error("cannot make the output folder");
        }
        mapgen::Land land;
        land.coarse = mapgen::readLand(data.filePath(QStringLiteral("land-50m.json")));
        land.fine = mapgen::readLand(data.filePath(QStringLiteral("land-10m-japan.json")));
        land.fineBox = QRectF(QPointF(117, 19), QPointF(152, 49));
        const auto marks = mapgen::readMarks(data.filePath(QStringLiteral("capitals.csv")));
        const auto places = mapgen::readPlaces(placesDir);
        const QList<QRgb> colours = mapgen::pictureColours();
        for (int n = 0; n < mapgen::kMapCount; ++n) {
            const mapgen::MapSpec& sheet = mapgen::mapSpec(n);
            const mapgen::Calibration c = mapgen::fitCalibration(sheet);
            const QString stem = out.filePath(QStringLiteral("KTSM%1").arg(n, 3, 10, QLatin1Char('0')));
            const mapgen::MapContent content{&marks, &places, mapgen::prefectureOfMap(n)};
            const QImage image = mapgen::toPictureColours(mapgen::drawMap(sheet, c, land, content), colours);
            if (!image.save(stem + QStringLiteral(".BMP"), "BMP")) {
                throw std::runtime_error(("cannot write " + stem + ".BMP").toStdString());
            }
            QFile g2(stem + QStringLiteral(".g2"));
            if (!g2.open(QIODevice::WriteOnly) || g2.write(mapgen::calibrationText(c).toLatin1()) < 0) {
                throw std::runtime_error(("cannot write " + stem + ".g2").toStdString());
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mapgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
