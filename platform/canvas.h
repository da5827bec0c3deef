// Canvas: the one drawing interface for pane images, owner-drawn cells and
// items, the printer and the clipboard, in pixel coordinates, with the form
// library's pen, brush and font and its text rules.
//
//   QImage picture(645, 400, QImage::Format_RGB32);
//   {
//     platform::Canvas c(picture);
//     c.Brush.Color = platform::clWhite;
//     c.FillRect(QRect(0, 0, 645, 400));
//     c.Font.Name = "ＭＳ ゴシック"; c.Font.Height = -12;
//     c.TextOut(10, 10, "太陽\uE000");    // opaque: the brush fills the text cell
//   }                                      // painting ends with the canvas
#pragma once

#include <QPainter>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/fonts.h"

class QImage;
class QPaintDevice;
class QPrinter;

namespace platform {

enum class BrushStyle { Solid, Clear };
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

struct CanvasFont {
    std::string Name = "ＭＳ Ｐゴシック";
    int Height = -12;  // see fonts.h: negative = character height, positive = cell height
    TColor Color = clBlack;
    unsigned Style = 0;  // FontStyle flags
    void SetSize(int points) { Height = heightForPoints(points); }
};

struct CanvasBrush {
    TColor Color = clWhite;
    BrushStyle Style = BrushStyle::Solid;
};

struct CanvasPen {
    TColor Color = clBlack;
    int Width = 1;
    PenStyle Style = PenStyle::Solid;
};

class Canvas {
public:
    // Paints on a device (image, printer, widget in its paint event).
    explicit Canvas(QPaintDevice& device);
    // Paints through a painter someone else began (owner-drawn cells).
    explicit Canvas(QPainter& painter);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CanvasFont Font;
    CanvasBrush Brush;
    CanvasPen Pen;

    // Lines and shapes: rectangles and ellipses exclude their right and
    // bottom edges, as in the form library; shapes are filled with the brush
    // and outlined with the pen.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Polygon(const std::vector<QPoint>& points);
    void Polyline(const std::vector<QPoint>& points);
    void FillRect(const QRect& rect);   // brush only
    void FrameRect(const QRect& rect);  // one-pixel frame in the brush colour
    void DrawFocusRect(const QRect& rect);
    void SetPixel(int x, int y, TColor colour);

    // Text with its top-left corner at (x, y); it fits between y and
    // y + TextHeight(), which is |Font.Height| (see fonts.h). With a solid brush the text
    // cell is first filled with the brush colour (opaque background); with
    // a clear brush only the glyphs are drawn. Texts are shaped once per
    // font and kept (see shapedTextCapacity below).
    void TextOut(int x, int y, const std::string& text);
    // The same, clipped to rect.
    void TextRect(const QRect& rect, int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

    void Draw(int x, int y, const QImage& image);
    void StretchDraw(const QRect& rect, const QImage& image);

    // The underlying painter, for what the form library's canvas did not offer.
    QPainter& painter() { return *painter_; }

private:
    void applyPen();
    void applyBrush();
    void applyFont();
    const TextCell& cell();
    bool drawsKeptGlyphs() const;
    int deviceDpi();
    std::unique_ptr<QPainter> own_;
    QPainter* painter_;
    QPoint penPos_;
    // The cell of the last font asked for, with what it was asked for.
    const TextCell* cell_ = nullptr;
    CanvasFont cellFont_;
    std::string cellGlyphFamily_;
    int dpi_ = 0;
};

// The resolution, in dots per inch, every Printer made from now on prints
// at on its paper; 0 (the start) leaves each printer its own. Tests that look
// at what a page holds rather than at its dots set a lower one
// (testsupport/test_printer.h); the programs never set it. Gives the one before.
int setPrinterResolution(int dotsPerInch);

// Shaped texts kept between drawings. A text's width, and on a picture (a
// raster device drawn unscaled) its glyphs as shaped for its font, are kept
// per font, resolution and text for every canvas, so a pane drawn again
// shapes and measures none of the texts it drew before; colour, brush,
// position and clipping are applied at each drawing. At most
// shapedTextCapacity() texts are kept, the least recently used going first
// (0 keeps none: every text is shaped where drawn); they are let go when
// the application ends. Printers and scaled painters shape each text as
// they draw it, as do underlined or struck-out fonts and texts with
// control characters, whose widths alone are kept.
std::size_t shapedTextCapacity();
void setShapedTextCapacity(std::size_t texts);
std::size_t shapedTextsKept();

// The printer: pages drawn with a Canvas in device pixels. Output goes to the
// system printer, or to a PDF file when one is named (tests).
class Printer {
public:
    Printer();
    ~Printer();
    void SetTitle(const std::string& title);
    void SetPdfOutput(const std::string& path);
    // The pages are drawn into `page` instead (each over the last), a
    // picture of the printer's page size and resolution when made by
    // pagePicture(): a page drawn there is what the printer gets.
    void SetImageOutput(QImage& page);
    QImage pagePicture() const;
    void BeginDoc();
    void NewPage();
    void EndDoc();
    int PageWidth() const;
    int PageHeight() const;
    // Valid between BeginDoc and EndDoc.
    Canvas& canvas();
    // The Qt printer behind it (for the print dialog of the dialog service).
    QPrinter& qtPrinter() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<Canvas> canvas_;
    QImage* image_ = nullptr;
};

// The clipboard.
void clipboardSetImage(const QImage& image);
void clipboardSetText(const std::string& text);

}  // namespace platform
