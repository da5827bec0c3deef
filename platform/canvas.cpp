#include "platform/canvas.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QImage>
#include <QPrinter>
#include <cmath>
#include <utility>

#include "platform/form.h"

namespace platform {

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

const TextCell& Canvas::cell() const { return textCell(Font.Name, Font.Height, Font.Style); }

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
    applyFont();
    const TextCell& c = cell();
    const int width = TextWidth(text);
    if (Brush.Style == BrushStyle::Solid) {
        painter_->fillRect(QRect(x, y, width, c.height), toQColor(Brush.Color));
    }
    painter_->setPen(toQColor(Font.Color));
    painter_->drawText(QPointF(x, y + c.baseline), qs(text));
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
    return static_cast<int>(std::lround(QFontMetricsF(cell().font, painter_->device()).horizontalAdvance(qs(text))));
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
