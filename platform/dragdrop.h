// Dragging a colour or a line style on the settings pages: a drag source
// (a palette or a line sample) starts the drag from a press of the left
// button, and a drop target (a colour grid, a swatch column) reports what
// was dropped and where, in pixels of the target.
//
//   makeDragSource(Palette->viewport(), [this](int x, int y) -> std::optional<DragData> {
//       if (!cellAt(x, y)) return std::nullopt;               // no drag
//       return DragData{DragKind::Colour, colourAt(x, y)};
//   });
//   makeDropTarget(Grid->viewport(), [](const DragData& d) { return d.kind == DragKind::Colour; },
//                  [this](const DragData& d, int x, int y) { GridDragDrop(d, x, y); });
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class QMimeData;
class QWidget;

namespace platform {

enum class DragKind { Colour, LineStyle };

// What is dragged: a colour (Windows order) or a pen style 0 to 4.
struct DragData {
    DragKind kind = DragKind::Colour;
    std::int32_t value = 0;
};

// The formats a drag carries its item in (one per kind; the value as a
// decimal number).
inline constexpr const char* kColourMime = "application/x-keb32-colour";
inline constexpr const char* kLineStyleMime = "application/x-keb32-linestyle";

// The item a drag's data carries, or nothing when it carries none of ours.
std::optional<DragData> dragDataOf(const QMimeData& mime);
// Data carrying an item, as a drag from a source hands it to the target.
QMimeData* mimeDataOf(const DragData& item);

// Makes `source` a drag source: a press of the left button at (x, y) asks
// `itemAt` for the item under it (nothing: no drag) and drags it; the press
// then reaches the widget as usual. `itemAt` runs through the handler
// guard (what it raises is shown and starts no drag).
void makeDragSource(QWidget* source, std::function<std::optional<DragData>(int x, int y)> itemAt);

// Makes `target` a drop target: a drag whose item `accepts` lets through
// may be dropped, and the drop calls `dropped` with the item and the drop's
// position in pixels of `target`, through the handler guard.
void makeDropTarget(QWidget* target, std::function<bool(const DragData&)> accepts,
                    std::function<void(const DragData&, int x, int y)> dropped);

}  // namespace platform
