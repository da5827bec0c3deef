// The base of the main chart program's analysis windows: a modal window with
// a picture Image1 that either fills an area of the client (and is drawn
// anew at every resize) or shows a picture of its own size with scroll bars;
// Escape released closes it with mrOk, Page Up and Page Down scale it when
// the window gives its factors; it opens centred on the main window.
//
// A window draws its picture in DrawPicture on a DrawTarget (a CanvasTarget
// on Image1's picture), so what it draws is tested on a RecordingTarget.
#pragma once

#include <QImage>
#include <QMargins>
#include <QSize>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/form.h"
#include "platform/windowkeys.h"

class QKeyEvent;
class QMenuBar;
class QResizeEvent;
class QScrollArea;
class QShowEvent;

namespace platform {
class Image;
class MenuItem;
}  // namespace platform

namespace chart3 {

class DrawTarget;

class AnalysisWindow : public platform::Form {
public:
    explicit AnalysisWindow(const std::string& name);
    ~AnalysisWindow() override;

    // Image1 fills the client area less these margins; its picture takes
    // the area's size at every resize.
    void SetImageFillsClient(QMargins margins);
    // Image1 shows a picture of `picture` pixels in the client area less
    // these margins, scrolling where the picture is larger.
    void SetImageScrolls(QMargins margins, QSize picture);
    // Page Up and Page Down scale the window (none: the keys do nothing).
    void SetPageKeys(const platform::PageKeyScale& scale) { pageKeys_ = scale; }
    // Whether the window is centred on the main window when it opens (it is
    // unless a window places itself).
    void SetCentredOnShow(bool centred) { centredOnShow_ = centred; }

    // A command on the window's menu bar (made with the first command), which
    // runs along the top of the client above the picture.
    platform::MenuItem* AddMenuCommand(const std::string& name, const std::string& caption,
                                       std::function<void()> onClick);
    // The client size that leaves width x height below the menu bar.
    void SetAreaSize(int width, int height);
    // The menu bar's height, 0 without one.
    int MenuBarHeight() const;

    // A picture put at the top left of every redraw, under what DrawPicture
    // draws (a null picture: none).
    void SetBackdrop(const QImage& picture) { backdrop_ = picture; }
    const QImage& Backdrop() const { return backdrop_; }

    // Draws the picture anew (the backdrop on a fresh picture in clWindow,
    // then DrawPicture).
    void RedrawPicture();
    // The picture as a bitmap on the clipboard.
    void CopyPictureToClipboard();

    void FormKeyUp(QKeyEvent& event) override;

    platform::Image* Image1;
    QScrollArea* ScrollBox1;  // holds Image1
    QMenuBar* MainMenu1 = nullptr;

    // Whether ring kind 0 to 2 of pane 1, which the windows draw from, could
    // not be read (a moment outside the ephemeris file: its points cleared).
    static bool RingUnreadShown(std::int32_t ring);

protected:
    // Draws the whole picture; the target's size is Image1's picture size.
    virtual void DrawPicture(DrawTarget& target) = 0;
    // Where one of `rings` could not be read (RingUnreadShown), the picture
    // says so in two lines at its top instead of drawing from the ring's
    // cleared points: true then, and the window draws nothing more.
    bool UnreadRingNotice(DrawTarget& target, std::initializer_list<std::int32_t> rings);
    // Keys after Escape and the Page keys (the window's own).
    virtual void AnalysisKeyUp(QKeyEvent& event);
    // Whether the picture's text can still be read at the window's present
    // size: a Page Down after which it cannot is taken back.
    virtual bool PictureReadable() const { return true; }

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutImage();
    bool fills_ = true;
    QMargins margins_;
    QSize picture_;
    std::optional<platform::PageKeyScale> pageKeys_;
    bool centredOnShow_ = true;
    QImage backdrop_;
};

}  // namespace chart3
