#include "programs.h"

#include <QColor>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cctype>

#include "platform/fonts.h"

namespace KEB32tavoktw {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// One face per program: the background colour and the character drawn on it.
struct IconFace {
    QColor colour;
    const char* mark;
};
constexpr std::size_t programCount = suitePrograms.size();
const std::array<IconFace, programCount>& iconFaces() {
    static const std::array<IconFace, programCount> faces = {{
        {QColor(0x1f, 0x4e, 0x9c), "三"},  // triple-wheel chart
        {QColor(0x2e, 0x7d, 0x9a), "一"},  // single-wheel chart
        {QColor(0x3a, 0x7d, 0x3a), "時"},  // timing table
        {QColor(0xc0, 0x39, 0x6b), "相"},  // compatibility
        {QColor(0x8a, 0x5a, 0x1e), "九"},  // Nine Star Ki
        {QColor(0x6b, 0x3f, 0xa0), "四"},  // Four Pillars
        {QColor(0x1e, 0x6f, 0x6f), "宿"},  // lunar mansions
        {QColor(0x9a, 0x2b, 0x2b), "紫"},  // Zi Wei Dou Shu
        {QColor(0x44, 0x44, 0x44), "Ｔ"},  // the menu
    }};
    return faces;
}

}  // namespace

std::optional<std::size_t> suiteProgramIndex(std::string_view path) {
    const auto cut = path.find_last_of("/\\");
    std::string name = lowered(cut == std::string_view::npos ? path : path.substr(cut + 1));
    if (name.size() > 4 && name.ends_with(".exe")) name.resize(name.size() - 4);
    for (std::size_t i = 0; i < suitePrograms.size(); ++i) {
        if (name == lowered(suitePrograms[i])) return i;
    }
    return std::nullopt;
}

QPixmap suiteProgramIcon(std::size_t index, int size) {
    const IconFace& face = iconFaces().at(index);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal edge = size / 12.0;
    const QRectF square(0.5, 0.5, size - 1.0, size - 1.0);
    p.setPen(QPen(face.colour.darker(140), 1.0));
    p.setBrush(face.colour);
    p.drawRoundedRect(square, edge * 2, edge * 2);
    // A thin ring: the chart wheel every program of the suite draws.
    p.setPen(QPen(QColor(255, 255, 255, 110), std::max(1.0, size / 24.0)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(square.adjusted(edge * 1.5, edge * 1.5, -edge * 1.5, -edge * 1.5));
    QFont font = platform::uiFont("ＭＳ Ｐゴシック", -std::max(8, size * 2 / 3), platform::fsBold);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(square, Qt::AlignCenter, QString::fromUtf8(face.mark));
    return pixmap;
}

QPixmap fileIcon(const std::string& hostPath, int size) {
    if (auto index = suiteProgramIndex(hostPath)) return suiteProgramIcon(*index, size);
    const QFileInfo info(QString::fromStdString(hostPath));
    if (!info.exists()) return {};
    const QFileIconProvider provider;
    QIcon icon = provider.icon(info);
    if (icon.isNull()) {
        icon = provider.icon(info.isDir() ? QFileIconProvider::Folder : QFileIconProvider::File);
    }
    return icon.pixmap(size, size);
}

}  // namespace KEB32tavoktw
