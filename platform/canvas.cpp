#include "platform/canvas.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPrinter>
#include <QTextLayout>
#include <cmath>
#include <functional>
#include <list>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/applicationkept.h"
#include "platform/form.h"

namespace platform {

namespace {

// One kept text: its width as TextWidth gives it and, once drawn on a
// picture, its glyph runs with the baseline at y = 0.
struct ShapedText {
    enum class Glyphs { NotYet, Runs, DrawnPlain };
    int width = 0;
    Glyphs glyphs = Glyphs::NotYet;
    QList<QGlyphRun> runs;
};

// A text in a font at a resolution. The cell stands for its font: cells
// are kept until the application ends, and so are the texts shaped in them.
struct ShapedKey {
    const TextCell* cell;
    int dpi;
    std::string_view text;
    bool operator==(const ShapedKey&) const = default;
};

struct ShapedKeyHash {
    using is_transparent = void;
    std::size_t operator()(const ShapedKey& k) const {
        const std::size_t h = std::hash<std::string_view>{}(k.text);
        return h ^ (std::hash<const void*>{}(k.cell) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)) ^
               static_cast<std::size_t>(k.dpi);
    }
};

// The kept texts, most recently used first. Their glyph runs hold font
// engines of the running application, so they go when it ends, as the
// fonts and cells do (applicationkept.h).
class ShapedTexts {
public:
    // The kept text, or a new one made by `make`; nullptr when none are kept.
    template <typename Make>
    ShapedText* find(const TextCell& cell, int dpi, const std::string& text, Make make) {
        if (capacity_ == 0) return nullptr;
        if (auto it = index_.find(ShapedKey{&cell, dpi, text}); it != index_.end()) {
            order_.splice(order_.begin(), order_, it->second);
            return &it->second->shaped;
        }
        trimTo(capacity_ - 1);
        order_.push_front(Entry{&cell, dpi, text, make()});
        index_.emplace(keyOf(order_.front()), order_.begin());
        return &order_.front().shaped;
    }
    std::size_t capacity() const { return capacity_; }
    void setCapacity(std::size_t texts) {
        capacity_ = texts;
        trimTo(capacity_);
    }
    std::size_t size() const { return order_.size(); }

private:
    struct Entry {
        const TextCell* cell;
        int dpi;
        std::string text;  // the key's view of the text points here: list entries stay put
        ShapedText shaped;
    };
    static ShapedKey keyOf(const Entry& e) { return ShapedKey{e.cell, e.dpi, e.text}; }
    void trimTo(std::size_t texts) {
        while (order_.size() > texts) {
            index_.erase(keyOf(order_.back()));
            order_.pop_back();
        }
    }
    std::size_t capacity_ = 4096;
    std::list<Entry> order_;
    std::unordered_map<ShapedKey, std::list<Entry>::iterator, ShapedKeyHash> index_;
};

ShapedTexts& shapedTexts() { return keptUntilApplicationEnds<ShapedTexts>(); }

// Texts drawn through a layout exactly as the painter draws them: one line,
// left to right, nothing that breaks, tabs or draws a decoration.
bool layoutDrawsAsPainter(const QString& text, const QFont& font) {
    if (font.underline() || font.strikeOut() || font.overline()) return false;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

// The glyph runs of a text, positioned with the baseline at y = 0, and the
// advance of its line (the width a painter's font metrics give the text).
QList<QGlyphRun> glyphRunsOf(const QString& text, const QFont& font, QPaintDevice* device,
                             Qt::LayoutDirection direction, qreal* advance = nullptr) {
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    const qreal baseline = line.y() + line.ascent();
    if (advance) *advance = line.horizontalAdvance();
    QList<QGlyphRun> runs = line.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) p.ry() -= baseline;
        run.setPositions(positions);
    }
    return runs;
}

// Gives a text to be drawn its glyph runs, or marks it drawn plain where a
// layout would not draw it as the painter does; `advance`, when given, gets
// the runs' line advance (the width the font metrics give the text).
void shapeForDrawing(ShapedText& shaped, const std::string& text, const QFont& font, QPaintDevice* device,
                     Qt::LayoutDirection direction, qreal* advance = nullptr) {
    const QString q = qs(text);
    if (layoutDrawsAsPainter(q, font)) {
        shaped.runs = glyphRunsOf(q, font, device, direction, advance);
        shaped.glyphs = ShapedText::Glyphs::Runs;
    } else {
        shaped.glyphs = ShapedText::Glyphs::DrawnPlain;
    }
}

// A text's width in whole pixels on a device.
int widthOf(const TextCell& cell, QPaintDevice& device, const std::string& text) {
    return static_cast<int>(std::lround(QFontMetricsF(cell.font, &device).horizontalAdvance(qs(text))));
}

// The kept text (measured when new); nullptr when no texts are kept.
ShapedText* keptText(const TextCell& cell, QPaintDevice& device, int dpi, const std::string& text) {
    return shapedTexts().find(cell, dpi, text, [&] {
        ShapedText made;
        made.width = widthOf(cell, device, text);
        return made;
    });
}

}  // namespace

std::size_t shapedTextCapacity() { return shapedTexts().capacity(); }

void setShapedTextCapacity(std::size_t texts) { shapedTexts().setCapacity(texts); }

std::size_t shapedTextsKept() { return shapedTexts().size(); }

Canvas::Canvas(QPaintDevice& device) : own_(std::make_unique<QPainter>(&device)), painter_(own_.get()) {}

Canvas::Canvas(QPainter& painter) : painter_(&painter) {}

Canvas::~Canvas() = default;

void Canvas::applyPen() {
    if (Pen.Style == PenStyle::Clear) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    QPen p(toQColor(Pen.Color));
    p.setWidth(Pen.Width < 1 ? 1 : Pen.Width);
    switch (Pen.Style) {
        case PenStyle::Dash:
            p.setStyle(Qt::DashLine);
            break;
        case PenStyle::Dot:
            p.setStyle(Qt::DotLine);
            break;
        case PenStyle::DashDot:
            p.setStyle(Qt::DashDotLine);
            break;
        case PenStyle::DashDotDot:
            p.setStyle(Qt::DashDotDotLine);
            break;
        default:
            p.setStyle(Qt::SolidLine);
            break;
    }
    p.setCapStyle(Qt::FlatCap);
    painter_->setPen(p);
}

void Canvas::applyBrush() {
    if (Brush.Style == BrushStyle::Clear) {
        painter_->setBrush(Qt::NoBrush);
    } else {
        painter_->setBrush(toQColor(Brush.Color));
    }
}

const TextCell& Canvas::cell() {
    // A pane draws its texts in a few fonts: the cell of the last one is
    // kept until the font (or the glyph font behind every face) changes.
    if (!cell_ || cellFont_.Name != Font.Name || cellFont_.Height != Font.Height || cellFont_.Style != Font.Style ||
        cellGlyphFamily_ != glyphFontFamily()) {
        cell_ = &textCell(Font.Name, Font.Height, Font.Style);
        cellFont_ = Font;
        cellGlyphFamily_ = glyphFontFamily();
    }
    return *cell_;
}

int Canvas::deviceDpi() {
    if (dpi_ == 0) dpi_ = painter_->device()->logicalDpiY();
    return dpi_;
}

// Kept glyph runs draw as the painter would draw the text on a raster
// device without scaling; printers (whose files carry the characters) and
// scaled painters draw the text itself.
bool Canvas::drawsKeptGlyphs() const {
    const QPaintEngine* engine = painter_->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    const QTransform& t = painter_->deviceTransform();
    return t.type() == QTransform::TxNone ||
           (t.type() == QTransform::TxTranslate && t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy()));
}

void Canvas::applyFont() { painter_->setFont(cell().font); }

void Canvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

void Canvas::LineTo(int x, int y) {
    applyPen();
    painter_->drawLine(penPos_, QPoint(x, y));
    penPos_ = QPoint(x, y);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    applyPen();
    applyBrush();
    const QRect r(x1, y1, x2 - x1, y2 - y1);
    if (Pen.Style == PenStyle::Clear) {
        FillRect(r);
    } else {
        // A one-pixel pen covers the pixels x1 .. x2 - 1 and y1 .. y2 - 1.
        painter_->drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    applyPen();
    applyBrush();
    painter_->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void Canvas::Polygon(const std::vector<QPoint>& points) {
    applyPen();
    applyBrush();
    painter_->drawPolygon(points.data(), static_cast<int>(points.size()));
}

void Canvas::Polyline(const std::vector<QPoint>& points) {
    applyPen();
    painter_->drawPolyline(points.data(), static_cast<int>(points.size()));
    if (!points.empty()) penPos_ = points.back();
}

void Canvas::FillRect(const QRect& rect) {
    if (Brush.Style == BrushStyle::Clear) return;
    painter_->fillRect(rect, toQColor(Brush.Color));
}

void Canvas::FrameRect(const QRect& rect) {
    painter_->save();
    painter_->setPen(toQColor(Brush.Color));
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(rect.adjusted(0, 0, -1, -1));
    painter_->restore();
}

void Canvas::DrawFocusRect(const QRect& rect) {
    painter_->save();
    QPen p(toQColor(clBlack));
    p.setStyle(Qt::DotLine);
    painter_->setPen(p);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(rect.adjusted(0, 0, -1, -1));
    painter_->restore();
}

void Canvas::SetPixel(int x, int y, TColor colour) {
    painter_->save();
    painter_->setPen(toQColor(colour));
    painter_->drawPoint(x, y);
    painter_->restore();
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    const TextCell& c = cell();
    const bool drawsGlyphs = drawsKeptGlyphs();
    ShapedText* kept = shapedTexts().find(c, deviceDpi(), text, [&] {
        // A new text drawn as glyph runs is shaped once, for its runs and
        // its width together: the advance of the runs' line is the width
        // the font metrics give.
        ShapedText made;
        qreal advance = 0;
        if (drawsGlyphs) shapeForDrawing(made, text, c.font, painter_->device(), painter_->layoutDirection(), &advance);
        made.width = made.glyphs == ShapedText::Glyphs::Runs ? static_cast<int>(std::lround(advance))
                                                             : widthOf(c, *painter_->device(), text);
        return made;
    });
    const bool glyphs = kept && drawsGlyphs;
    if (glyphs && kept->glyphs == ShapedText::Glyphs::NotYet)  // measured before, drawn now
        shapeForDrawing(*kept, text, c.font, painter_->device(), painter_->layoutDirection());
    const int width = kept ? kept->width : widthOf(c, *painter_->device(), text);
    if (Brush.Style == BrushStyle::Solid) {
        painter_->fillRect(QRect(x, y, width, c.height), toQColor(Brush.Color));
    }
    painter_->setPen(toQColor(Font.Color));
    if (glyphs && kept->glyphs == ShapedText::Glyphs::Runs) {
        const QPointF origin(x, y + c.baseline);
        for (const QGlyphRun& run : kept->runs) painter_->drawGlyphRun(origin, run);
    } else {
        applyFont();
        painter_->drawText(QPointF(x, y + c.baseline), qs(text));
    }
    penPos_ = QPoint(x + width, y);
}

void Canvas::TextRect(const QRect& rect, int x, int y, const std::string& text) {
    painter_->save();
    if (Brush.Style == BrushStyle::Solid) painter_->fillRect(rect, toQColor(Brush.Color));
    painter_->setClipRect(rect, Qt::IntersectClip);
    const BrushStyle keep = Brush.Style;
    Brush.Style = BrushStyle::Clear;
    TextOut(x, y, text);
    Brush.Style = keep;
    painter_->restore();
}

int Canvas::TextWidth(const std::string& text) {
    const TextCell& c = cell();
    if (const ShapedText* kept = keptText(c, *painter_->device(), deviceDpi(), text)) return kept->width;
    return widthOf(c, *painter_->device(), text);
}

int Canvas::TextHeight(const std::string& /*text*/) { return cell().height; }

void Canvas::Draw(int x, int y, const QImage& image) { painter_->drawImage(QPoint(x, y), image); }

void Canvas::StretchDraw(const QRect& rect, const QImage& image) { painter_->drawImage(rect, image); }

namespace {
int printerResolution = 0;
}  // namespace

int setPrinterResolution(int dotsPerInch) { return std::exchange(printerResolution, dotsPerInch); }

Printer::Printer() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    if (printerResolution > 0) printer_->setResolution(printerResolution);
}

Printer::~Printer() { canvas_.reset(); }

void Printer::SetTitle(const std::string& title) { printer_->setDocName(qs(title)); }

void Printer::SetPdfOutput(const std::string& path) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(qs(path));
}

void Printer::SetImageOutput(QImage& page) {
    image_ = &page;
    // What the drawing asks of the printer (its dots per inch) is the picture's.
    printer_->setResolution(page.logicalDpiX());
}

QImage Printer::pagePicture() const {
    QImage page(printer_->width(), printer_->height(), QImage::Format_RGB32);
    page.setDotsPerMeterX(static_cast<int>(std::lround(printer_->logicalDpiX() / 0.0254)));
    page.setDotsPerMeterY(static_cast<int>(std::lround(printer_->logicalDpiY() / 0.0254)));
    page.fill(Qt::white);
    return page;
}

void Printer::BeginDoc() {
    if (image_) {
        canvas_ = std::make_unique<Canvas>(*image_);
    } else {
        canvas_ = std::make_unique<Canvas>(*printer_);
    }
}

void Printer::NewPage() {
    if (!image_) printer_->newPage();
}

void Printer::EndDoc() { canvas_.reset(); }

int Printer::PageWidth() const { return image_ ? image_->width() : printer_->width(); }

int Printer::PageHeight() const { return image_ ? image_->height() : printer_->height(); }

Canvas& Printer::canvas() { return *canvas_; }

void clipboardSetImage(const QImage& image) { QApplication::clipboard()->setImage(image); }

void clipboardSetText(const std::string& text) { QApplication::clipboard()->setText(qs(text)); }

}  // namespace platform
