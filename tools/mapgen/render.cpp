#include "render.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "runtime/sjis.h"

namespace mapgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr QRgb kCoastColour = 0xff5a6f80;
constexpr QRgb kGridColour = 0xff7f9ab3;
constexpr QRgb kLabelColour = 0xff203040;
constexpr QRgb kCapitalColour = 0xffc81e1e;
constexpr QRgb kOfficeColour = 0xff1e4ec8;
// Scales (pixels per degree of longitude) from which detail is shown.
constexpr double kFineDetailScale = 15.0;    // fine coastlines
constexpr double kOfficeDotScale = 10.0;     // prefectural offices marked
constexpr double kOfficeLabelScale = 40.0;   // and named
constexpr double kCapitalLabelScale = 4.0;   // national capitals named
constexpr double kMunicipalityRadius = 1.8;  // pixels

double round(double v, double unit) { return std::round(v / unit) * unit; }

// Picture coordinates of a longitude and latitude (QPainter puts the centre of
// pixel x at x + 0.5).
QPointF toPixel(const Calibration& c, double lon, double lat) {
    return {c.px + lon * c.ox + 0.5, c.py - lat * c.oy + 0.5};
}

// The graticule spacing: the finest of the usual steps that gives at most
// nine lines across the picture.
double gridStep(const MapSpec& sheet, const Calibration& c) {
    if (sheet.gridStep > 0) {
        return sheet.gridStep;
    }
    const double span = kMapWidth / c.ox;
    for (double step : {0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 30.0}) {
        if (span / step <= 9.0) {
            return step;
        }
    }
    return 45.0;
}

QString degreeText(double value, const char* positive, const char* negative) {
    double wrapped = value;
    if (*positive == 'E') {
        wrapped = value - 360.0 * std::floor((value + 180.0) / 360.0);
    }
    const double a = std::fabs(wrapped);
    QString number = QString::number(a, 'f', a == std::floor(a) ? 0 : (a * 2 == std::floor(a * 2) ? 1 : 2));
    if (a == 0 || (*positive == 'E' && a == 180)) {
        return number + QStringLiteral("°");
    }
    return number + QStringLiteral("°") + QLatin1String(wrapped > 0 ? positive : negative);
}

QFont labelFont(int pixels, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Text on a light box, so it stays legible over land, sea and lines; `at`
// is the box's top-left corner. Returns the box.
QRectF boxedText(QPainter& p, const QPointF& at, const QString& text, const QFont& font, QRgb colour) {
    const QFontMetrics metrics(font);
    const QRectF box(at, QSizeF(metrics.horizontalAdvance(text) + 2, metrics.height()));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawRect(box);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(font);
    p.setPen(QColor::fromRgb(colour));
    p.drawText(box, Qt::AlignCenter, text);
    return box;
}

void drawLand(QPainter& p, const Calibration& c, const Land& land) {
    const double lonLeft = (0 - c.px) / c.ox, lonRight = (kMapWidth - c.px) / c.ox;
    const double latTop = c.py / c.oy, latBottom = (c.py - kMapHeight) / c.oy;
    const QRectF view(QPointF(lonLeft - 1, latBottom - 1), QPointF(lonRight + 1, latTop + 1));
    const bool fine = c.ox >= kFineDetailScale && land.fineBox.contains(view);
    const std::vector<LandRing>& rings = fine ? land.fine : land.coarse;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const LandRing& ring : rings) {
        for (double shift : {-360.0, 0.0, 360.0}) {
            if (!ring.bounds.translated(shift, 0).intersects(view)) {
                continue;
            }
            QPolygonF polygon;
            polygon.reserve(static_cast<int>(ring.points.size()));
            for (const QPointF& pt : ring.points) {
                polygon << toPixel(c, pt.x() + shift, pt.y());
            }
            path.addPolygon(polygon);
            path.closeSubpath();
        }
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(kLandColour));
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgb(kCoastColour), 0.8));
    p.drawPath(path);
}

std::vector<QRectF> drawGraticule(QPainter& p, const MapSpec& sheet, const Calibration& c) {
    std::vector<QRectF> labels;
    const double step = gridStep(sheet, c);
    const double lonLeft = (0 - c.px) / c.ox, lonRight = (kMapWidth - c.px) / c.ox;
    const double latTop = c.py / c.oy, latBottom = (c.py - kMapHeight) / c.oy;
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor::fromRgb(kGridColour), 0);
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    const QFont font = labelFont(11);
    const int textHeight = QFontMetrics(font).height();
    for (double lon = std::ceil(lonLeft / step) * step; lon <= lonRight; lon += step) {
        const double x = std::floor(toPixel(c, lon, 0).x());
        p.setPen(pen);
        p.drawLine(QPointF(x, 0), QPointF(x, kMapHeight));
        if (x > 40 && x < kMapWidth - 50) {
            labels.push_back(boxedText(p, QPointF(x + 2, 1), degreeText(lon, "E", "W"), font, kLabelColour));
        }
    }
    for (double lat = std::ceil(std::max(latBottom, -90.0) / step) * step; lat <= std::min(latTop, 90.0); lat += step) {
        const double y = std::floor(toPixel(c, 0, lat).y());
        p.setPen(pen);
        p.drawLine(QPointF(0, y), QPointF(kMapWidth, y));
        if (y > textHeight + 4 && y < kMapHeight - 4) {
            labels.push_back(
                boxedText(p, QPointF(1, y - textHeight - 1), degreeText(lat, "N", "S"), font, kLabelColour));
        }
    }
    return labels;
}

// The name box in the lower right corner.
QRectF titleBox(const MapSpec& sheet) {
    const QFontMetrics metrics(labelFont(13, true));
    const int width = metrics.horizontalAdvance(QString::fromUtf8(sheet.name));
    return QRectF(kMapWidth - width - 14, kMapHeight - 22, width + 10, 18);
}

// Where a point shows on the picture (trying the turns either side for the
// world maps); false when it is off the picture.
bool onPicture(const Calibration& c, double lon, double lat, QPointF& at) {
    const QRectF picture(0, 0, kMapWidth, kMapHeight);
    bool seen = false;
    for (double shift : {-360.0, 0.0, 360.0}) {
        const QPointF candidate = toPixel(c, lon + shift, lat);
        if (picture.contains(candidate)) {
            at = candidate;
            seen = true;
        }
    }
    return seen;
}

// A dot to be named: where it is, its own square, its name and font.
struct Dot {
    QPointF at;
    double radius;
    QString name;
    DrawnText::Kind kind;
    bool named;
};

// The marks and municipalities of a map: dots first, then their names, each
// right of its dot, else left, above or below, wherever it stays clear of
// every other name and dot, of the degree labels and of the name box (the
// capitals first, then the offices, then the municipalities of the map's
// prefecture, then the others). The names of capitals and offices may cover
// the dots of municipalities.
void drawMarks(QPainter& p, const MapSpec& sheet, const Calibration& c, const MapContent& content,
               std::vector<QRectF> taken, std::vector<DrawnText>* texts, std::vector<QPointF>* placeDots) {
    const QRectF picture(0, 0, kMapWidth, kMapHeight);
    p.setRenderHint(QPainter::Antialiasing, true);
    std::vector<Dot> dots;
    const std::vector<Mark>& marks = *content.marks;
    for (const Mark& m : marks) {
        const bool office = !m.national;
        if (office && (sheet.focus != Focus::Japan || c.ox < kOfficeDotScale)) {
            continue;
        }
        // Where offices are marked, Tokyo's office stands for the capital.
        const bool shownAsOffice =
            !office && sheet.focus == Focus::Japan && c.ox >= kOfficeDotScale &&
            std::any_of(marks.begin(), marks.end(), [&](const Mark& o) {
                return !o.national && std::fabs(o.lon - m.lon) < 0.1 && std::fabs(o.lat - m.lat) < 0.1;
            });
        QPointF at;
        if (shownAsOffice || !onPicture(c, m.lon, m.lat, at)) {
            continue;
        }
        const bool named = office ? c.ox >= kOfficeLabelScale : c.ox >= kCapitalLabelScale;
        dots.push_back({at, c.ox < 2 ? 1.8 : 3.0, m.name, office ? DrawnText::Office : DrawnText::Capital, named});
    }
    std::stable_sort(dots.begin(), dots.end(), [](const Dot& a, const Dot& b) { return a.kind < b.kind; });
    if (content.prefecture != 0 && content.places) {
        std::vector<Dot> own, others;
        for (const Place& place : *content.places) {
            QPointF at;
            if (onPicture(c, place.lon, place.lat, at)) {
                (place.prefecture == content.prefecture ? own : others)
                    .push_back({at, kMunicipalityRadius, place.name, DrawnText::Municipality, true});
            }
        }
        dots.insert(dots.end(), own.begin(), own.end());
        dots.insert(dots.end(), others.begin(), others.end());
    }

    // Dots: the municipalities under the capitals and offices.
    for (auto it = dots.rbegin(); it != dots.rend(); ++it) {
        const Dot& d = *it;
        const double r = d.radius;
        if (d.kind == DrawnText::Municipality) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(kMunicipalityColour));
            p.drawEllipse(d.at, r, r);
            if (placeDots) placeDots->push_back(d.at);
        } else {
            p.setPen(QPen(Qt::white, 1.0));
            p.setBrush(QColor::fromRgb(d.kind == DrawnText::Office ? kOfficeColour : kCapitalColour));
            if (d.kind == DrawnText::Office) {
                p.drawRect(QRectF(d.at.x() - r, d.at.y() - r, 2 * r, 2 * r));
            } else {
                p.drawEllipse(d.at, r, r);
            }
        }
    }
    const std::size_t firstDot = taken.size();
    for (const Dot& d : dots) {
        taken.push_back(QRectF(d.at.x() - d.radius, d.at.y() - d.radius, 2 * d.radius, 2 * d.radius));
    }

    // Names.
    const QFont markFont = labelFont(11);
    const QFont placeFont = labelFont(10);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const Dot& d = dots[i];
        if (!d.named) {
            continue;
        }
        const QFont& font = d.kind == DrawnText::Municipality ? placeFont : markFont;
        const QFontMetrics metrics(font);
        const QSizeF size(metrics.horizontalAdvance(d.name) + 2, metrics.height());
        const double gap = d.radius + 1;
        const QPointF at = d.at;
        const std::array<QRectF, 4> candidates{
            QRectF(QPointF(at.x() + gap, at.y() - size.height() / 2), size),
            QRectF(QPointF(at.x() - gap - size.width(), at.y() - size.height() / 2), size),
            QRectF(QPointF(at.x() - size.width() / 2, at.y() - gap - size.height()), size),
            QRectF(QPointF(at.x() - size.width() / 2, at.y() + gap), size)};
        const std::size_t own = firstDot + i;
        // A capital's or office's name may lie over the dots of
        // municipalities (the wards round an office), never over a name.
        const bool mark = d.kind != DrawnText::Municipality;
        const auto free = [&](const QRectF& place) {
            if (!picture.contains(place)) {
                return false;
            }
            for (std::size_t k = 0; k < taken.size(); ++k) {
                const bool municipalityDot =
                    k >= firstDot && k < firstDot + dots.size() && dots[k - firstDot].kind == DrawnText::Municipality;
                if (k != own && !(mark && municipalityDot) && taken[k].intersects(place)) {
                    return false;
                }
            }
            return true;
        };
        const auto found = std::find_if(candidates.begin(), candidates.end(), free);
        if (found == candidates.end()) {
            continue;
        }
        taken.push_back(*found);
        boxedText(p, found->topLeft(), d.name, font, kLabelColour);
        if (texts) texts->push_back({d.kind, *found, d.name});
    }
}

void drawTitle(QPainter& p, const MapSpec& sheet) {
    const QFont font = labelFont(13, true);
    const QString text = QString::fromUtf8(sheet.name);
    const QRectF box = titleBox(sheet);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor::fromRgb(kCoastColour), 0));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(box);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(font);
    p.setPen(QColor::fromRgb(kLabelColour));
    p.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

QList<QRgb> pictureColours() {
    QList<QRgb> colours{kSeaColour,     kLandColour,   kOffMapColour,       kCoastColour, kGridColour, kLabelColour,
                        kCapitalColour, kOfficeColour, kMunicipalityColour, 0xffffffff,   0xff000000};
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                colours.append(qRgb(r * 51, g * 51, b * 51));
            }
        }
    }
    for (int i = 0; colours.size() < 256; ++i) {
        // Blends of the sea and land with the line and text colours.
        const QRgb base = i % 2 ? kLandColour : kSeaColour;
        const QRgb ink = (i / 2) % 2 ? kCoastColour : kLabelColour;
        const double t = ((i / 4) % 7 + 1) / 8.0;
        const auto mix = [&](int a, int b) { return static_cast<int>(a + (b - a) * t + 0.5); };
        colours.append(qRgb(mix(qRed(base), qRed(ink)), mix(qGreen(base), qGreen(ink)), mix(qBlue(base), qBlue(ink))));
    }
    return colours;
}

QImage toPictureColours(const QImage& image, const QList<QRgb>& colours) {
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(colours);
    QHash<QRgb, uchar> nearest;
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = in[x] | 0xff000000u;
            if (colour == kLandColour || colour == kSeaColour) {
                out[x] = static_cast<uchar>(colours.indexOf(colour));
                continue;
            }
            auto found = nearest.constFind(colour);
            if (found == nearest.constEnd()) {
                int best = 0;
                long bestDistance = -1;
                for (int i = 0; i < colours.size(); ++i) {
                    // Land and sea keep their colours only where they are
                    // drawn plain, so that the colour of a pixel tells land
                    // from sea; blended edges take the nearest other colour.
                    if (colours[i] == kLandColour || colours[i] == kSeaColour) {
                        continue;
                    }
                    const long dr = qRed(colour) - qRed(colours[i]);
                    const long dg = qGreen(colour) - qGreen(colours[i]);
                    const long db = qBlue(colour) - qBlue(colours[i]);
                    const long distance = dr * dr + dg * dg + db * db;
                    if (bestDistance < 0 || distance < bestDistance) {
                        best = i;
                        bestDistance = distance;
                    }
                }
                found = nearest.insert(colour, static_cast<uchar>(best));
            }
            out[x] = *found;
        }
    }
    return indexed;
}

Calibration fitCalibration(const MapSpec& sheet) {
    const double lonC = (sheet.lonMin + sheet.lonMax) / 2, latC = (sheet.latMin + sheet.latMax) / 2;
    const double parallel = std::isnan(sheet.parallel) ? latC : sheet.parallel;
    const double shrink = std::cos(parallel * kPi / 180.0);
    const double perLat =
        std::min(kMapWidth / ((sheet.lonMax - sheet.lonMin) * shrink), kMapHeight / (sheet.latMax - sheet.latMin));
    Calibration c;
    c.oy = round(perLat, 1e-4);
    c.ox = round(perLat * shrink, 1e-4);
    // The box's centre at the middle pixel (column 322, row 200 of 645 x 400).
    c.px = round((kMapWidth - 1) / 2.0 - lonC * c.ox, 1e-3);
    c.py = round(kMapHeight / 2.0 + latC * c.oy, 1e-3);
    return c;
}

QString calibrationText(const Calibration& c) {
    return QStringLiteral("%1 %2 %3 %4\r\n")
        .arg(QString::number(c.px, 'f', 3), QString::number(c.py, 'f', 3), QString::number(c.ox, 'f', 4),
             QString::number(c.oy, 'f', 4));
}

std::vector<Mark> readMarks(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error((path + ": cannot be opened").toStdString());
    }
    std::vector<Mark> marks;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList f = line.split(',');
        if (line.startsWith('#') || f.size() != 4 || f[0] == QLatin1String("kind")) {
            continue;
        }
        bool lonOk = false, latOk = false;
        Mark m{f[0] == QLatin1String("nation"), f[1].toDouble(&lonOk), f[2].toDouble(&latOk), f[3]};
        if (!lonOk || !latOk) {
            throw std::runtime_error((path + ": bad line: " + line).toStdString());
        }
        marks.push_back(m);
    }
    return marks;
}

QImage drawMap(const MapSpec& sheet, const Calibration& c, const Land& land, const MapContent& content,
               std::vector<DrawnText>* texts, std::vector<QPointF>* dots) {
    QImage image(kMapWidth, kMapHeight, QImage::Format_RGB32);
    image.fill(kOffMapColour);
    QPainter p(&image);
    const double top = std::max(0.0, c.py - 90 * c.oy), bottom = std::min<double>(kMapHeight, c.py + 90 * c.oy + 1);
    p.fillRect(QRectF(0, top, kMapWidth, bottom - top), QColor::fromRgb(kSeaColour));
    drawLand(p, c, land);
    std::vector<QRectF> obstacles = drawGraticule(p, sheet, c);
    if (texts) {
        for (const QRectF& box : obstacles) texts->push_back({DrawnText::Grid, box, QString()});
    }
    obstacles.push_back(titleBox(sheet));
    drawMarks(p, sheet, c, content, obstacles, texts, dots);
    drawTitle(p, sheet);
    if (texts) texts->push_back({DrawnText::Title, titleBox(sheet), QString::fromUtf8(sheet.name)});
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor::fromRgb(kCoastColour), 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, kMapWidth - 1, kMapHeight - 1);
    return image;
}

int prefectureOfMap(int n) { return n >= 20 && n <= 66 ? n - 19 : 0; }

std::vector<Place> readPlaces(const QString& folder) {
    std::vector<Place> places;
    for (int code = 1; code <= 47; ++code) {
        const QString path = QDir(folder).filePath(QStringLiteral("natjp%1.jpn").arg(code, 2, 10, QLatin1Char('0')));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error((path + ": cannot be opened").toStdString());
        }
        const QString text = QString::fromStdString(runtime::sjisToUtf8(file.readAll().toStdString()));
        QString officeCity;
        bool first = true;
        for (QString line : text.split('\n')) {
            line.remove('\r');
            const QStringList f = line.split(',');
            if (f.size() < 3) {
                continue;
            }
            bool lonOk = false, latOk = false;
            const Place place{code, f[0].toDouble(&lonOk), f[1].toDouble(&latOk), f[2]};
            if (!lonOk || !latOk) {
                throw std::runtime_error((path + ": bad line: " + line).toStdString());
            }
            if (first) {
                // The office: named by its mark, as is the municipality it stands in.
                officeCity = f.value(3);
                first = false;
                continue;
            }
            if (place.name != officeCity) {
                places.push_back(place);
            }
        }
    }
    return places;
}

}  // namespace mapgen
