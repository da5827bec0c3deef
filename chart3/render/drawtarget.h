// Draw targets: what the chart's drawing primitives draw on. A target takes
// whole pixel coordinates (the primitives have truncated and, on paper,
// shifted them) and draws exactly what it is given: a pane image or a
// printer page through the window layer's canvas (canvastarget.h), or, in
// tests, a log of the calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chart3 {

// The face of every chart text.
inline constexpr const char* kChartFace = "ＭＳ ゴシック";

// Pen styles of the primitives: those of the form library's pen.
inline constexpr std::int32_t kPenSolid = 0;
inline constexpr std::int32_t kPenDash = 1;
inline constexpr std::int32_t kPenDot = 2;
inline constexpr std::int32_t kPenDashDot = 3;
inline constexpr std::int32_t kPenDashDotDot = 4;
inline constexpr std::int32_t kPenClear = 5;
inline constexpr std::int32_t kPenInsideFrame = 6;
inline constexpr std::int32_t kPenModeCopy = 4;

class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    // Face of the texts and colour of their opaque text cells.
    virtual void SetTextFace(const std::string& face) = 0;
    virtual void SetTextBrush(std::int32_t colour) = 0;
    // Fills x1 .. x2 - 1, y1 .. y2 - 1.
    virtual void Fill(int x1, int y1, int x2, int y2, std::int32_t colour) = 0;
    // A text whose cell of `height` pixels (ascent + descent) has its top
    // left corner at (x, y), the cell filled with the text brush first.
    virtual void Text(int x, int y, const std::string& text, std::int32_t colour, int height) = 0;
    // A line from (x1, y1) to (x2, y2); style 0 to 6 as the form library's
    // pen (6 drawn solid; 5 and anything above 6 draw nothing).
    virtual void Line(int x1, int y1, int x2, int y2, std::int32_t colour, std::int32_t style, std::int32_t mode,
                      int width) = 0;
    // The unfilled circle inside the box x1 .. x2 - 1, y1 .. y2 - 1, in a
    // pen style as Line's (a dotted time circle; most circles are solid).
    virtual void Circle(int x1, int y1, int x2, int y2, std::int32_t colour, int width,
                        std::int32_t style = kPenSolid) = 0;
    // The circle inside the same box filled with `fill`, outlined in
    // `colour` with a solid pen of `width`.
    virtual void FilledCircle(int x1, int y1, int x2, int y2, std::int32_t colour, std::int32_t fill, int width) = 0;
};

// One call a recording target received.
struct DrawCall {
    enum Kind { Face, Brush, Fill, Text, Line, Circle, FilledCircle };
    Kind kind = Text;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // text: x1, y1
    std::string text;                    // text, or the face
    std::int32_t colour = 0;
    std::int32_t fill = 0;  // a filled circle's inside
    int fontHeight = 0;
    std::int32_t penStyle = 0;
    std::int32_t penMode = 0;
    int penWidth = 0;
    bool operator==(const DrawCall&) const = default;
};

// Logs every call, in order; optionally passes each on to another target.
class RecordingTarget : public DrawTarget {
public:
    explicit RecordingTarget(DrawTarget* passOn = nullptr) : passOn_(passOn) {}
    void SetTextFace(const std::string& face) override;
    void SetTextBrush(std::int32_t colour) override;
    void Fill(int x1, int y1, int x2, int y2, std::int32_t colour) override;
    void Text(int x, int y, const std::string& text, std::int32_t colour, int height) override;
    void Line(int x1, int y1, int x2, int y2, std::int32_t colour, std::int32_t style, std::int32_t mode,
              int width) override;
    void Circle(int x1, int y1, int x2, int y2, std::int32_t colour, int width,
                std::int32_t style = kPenSolid) override;
    void FilledCircle(int x1, int y1, int x2, int y2, std::int32_t colour, std::int32_t fill, int width) override;

    // The texts, the lines or the circles alone, in order.
    std::vector<DrawCall> Of(DrawCall::Kind kind) const;
    std::vector<DrawCall> calls;

private:
    DrawTarget* passOn_;
};

// Draws recorded calls again on another target.
void ReplayCalls(const std::vector<DrawCall>& calls, DrawTarget& target);

}  // namespace chart3
