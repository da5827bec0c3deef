/*
 * Records drawing calls for tests and replays them. Each RecordingTarget method appends one
 * DrawCall holding its kind and the fields that call uses. It then forwards the same call to the
 * pass-on target when one is set, so a recording can sit in front of a real target. Of filters the
 * log by kind in recorded order, and ReplayCalls sends a log to any DrawTarget, mapping each field
 * back to the argument it came from.
 */
#include "drawtarget.h"

namespace chart3 {

namespace {

// A call on the box x1 .. x2, y1 .. y2 in a colour (fills and circles).
DrawCall boxCall(DrawCall::Kind kind, int x1, int y1, int x2, int y2, std::int32_t colour, int width = 0) {
    // Only the box, the colour and the pen width are filled in; boxCall serves Fill, Circle and
    // FilledCircle.
    DrawCall c;
    c.kind = kind;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.colour = colour;
    // Fill passes no width, so its penWidth is 0.
    c.penWidth = width;
    return c;
}

}  // namespace

void RecordingTarget::SetTextFace(const std::string& face) {
    DrawCall c;
    c.kind = DrawCall::Face;
    c.text = face;
    calls.push_back(c);
    // The call is logged first and then forwarded; with no pass-on target it is only recorded.
    if (passOn_) passOn_->SetTextFace(face);
}

void RecordingTarget::SetTextBrush(std::int32_t colour) {
    DrawCall c;
    c.kind = DrawCall::Brush;
    c.colour = colour;
    calls.push_back(c);
    if (passOn_) passOn_->SetTextBrush(colour);
}

void RecordingTarget::Fill(int x1, int y1, int x2, int y2, std::int32_t colour) {
    calls.push_back(boxCall(DrawCall::Fill, x1, y1, x2, y2, colour));
    if (passOn_) passOn_->Fill(x1, y1, x2, y2, colour);
}

void RecordingTarget::Text(int x, int y, const std::string& text, std::int32_t colour, int height) {
    DrawCall c;
    c.kind = DrawCall::Text;
    c.x1 = x;
    c.y1 = y;
    c.text = text;
    c.colour = colour;
    // The height goes into fontHeight, which ReplayCalls passes back as the height argument.
    c.fontHeight = height;
    calls.push_back(c);
    if (passOn_) passOn_->Text(x, y, text, colour, height);
}

void RecordingTarget::Line(int x1, int y1, int x2, int y2, std::int32_t colour, std::int32_t style, std::int32_t mode,
                           int width) {
    DrawCall c;
    c.kind = DrawCall::Line;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.colour = colour;
    // Style, mode and width are stored separately, so a replay gives the pen back unchanged.
    c.penStyle = style;
    c.penMode = mode;
    c.penWidth = width;
    calls.push_back(c);
    if (passOn_) passOn_->Line(x1, y1, x2, y2, colour, style, mode, width);
}

void RecordingTarget::Circle(int x1, int y1, int x2, int y2, std::int32_t colour, int width, std::int32_t style) {
    DrawCall c = boxCall(DrawCall::Circle, x1, y1, x2, y2, colour, width);
    // Style is set after boxCall, which has no style parameter.
    c.penStyle = style;
    calls.push_back(c);
    if (passOn_) passOn_->Circle(x1, y1, x2, y2, colour, width, style);
}

void RecordingTarget::FilledCircle(int x1, int y1, int x2, int y2, std::int32_t colour, std::int32_t fill, int width) {
    DrawCall c = boxCall(DrawCall::FilledCircle, x1, y1, x2, y2, colour, width);
    // The fill colour is stored apart from the outline colour.
    c.fill = fill;
    calls.push_back(c);
    if (passOn_) passOn_->FilledCircle(x1, y1, x2, y2, colour, fill, width);
}

// Returns copies in recorded order, or an empty vector when no call of that kind was made.
std::vector<DrawCall> RecordingTarget::Of(DrawCall::Kind kind) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : calls) {
        if (c.kind == kind) out.push_back(c);
    }
    return out;
}

// The log order is kept, so face and brush calls reach the target ahead of the calls that followed
// them when recorded.
void ReplayCalls(const std::vector<DrawCall>& calls, DrawTarget& target) {
    for (const DrawCall& c : calls) {
        switch (c.kind) {
            case DrawCall::Face:
                target.SetTextFace(c.text);
                break;
            case DrawCall::Brush:
                target.SetTextBrush(c.colour);
                break;
            case DrawCall::Fill:
                target.Fill(c.x1, c.y1, c.x2, c.y2, c.colour);
                break;
            case DrawCall::Text:
                target.Text(c.x1, c.y1, c.text, c.colour, c.fontHeight);
                break;
            case DrawCall::Line:
                target.Line(c.x1, c.y1, c.x2, c.y2, c.colour, c.penStyle, c.penMode, c.penWidth);
                break;
            case DrawCall::Circle:
                // Arguments go back in each method's own order: Circle takes width before style,
                // and FilledCircle takes fill before width.
                target.Circle(c.x1, c.y1, c.x2, c.y2, c.colour, c.penWidth, c.penStyle);
                break;
            case DrawCall::FilledCircle:
                target.FilledCircle(c.x1, c.y1, c.x2, c.y2, c.colour, c.fill, c.penWidth);
                break;
        }
    }
}

}  // namespace chart3
