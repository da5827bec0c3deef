// The frame shared by the Eastern programs: one main window that shows one
// page drawn from one subject (a birth record) and, in Nine Star Ki, one
// display moment. The frame owns the start-up, the hand-over file, the
// choice of a new subject, the page set-up and drawing primitives that
// serve screen and printer alike, printing, the version box and the
// stepping of the display moment.
//
// A program derives its TForm1 from EasternFrame, builds its menus in its
// constructor, ends the constructor with FormCreate(), and implements
// ProgramStartUp (its own start-up steps) and CRTOut (recompute and draw).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "runtime/damagedfile.h"
#include "sexagenary.h"
#include "shared/astro/settings.h"
#include "shared/dialogs/natalfiles.h"

class QMenuBar;
class QResizeEvent;

namespace platform {
class Image;
}

namespace eastern {

// How a program derives its unit and margin from the page size: the unit
// is the smaller of (width - sub) / wdiv and (height - sub) / hdiv,
// truncated; the print margin is `marginPixels` plus `marginUnits` x unit,
// truncated.
struct PageRule {
    int screenWidthDiv = 56, screenHeightDiv = 36;
    int printSubtract = 40, printWidthDiv = 60, printHeightDiv = 36;
    int marginPixels = 20;
    double marginUnits = 0.0;
};
inline constexpr PageRule kNineStarKiPage{56, 36, 40, 60, 36, 20, 0.0};
inline constexpr PageRule kFourPillarsPage{42, 27, 0, 48, 28, 0, 2.5};

// The unit of a page and its print margin.
int pageUnit(const PageRule& rule, bool printing, int width, int height);
int printMarginOf(const PageRule& rule, int unit);

// Which text rule TextOutScreenOrPrinter follows with a size factor.
enum class FactorTextRule {
    // Four Pillars and lunar mansions: font colour set, brush untouched;
    // margin on the printer only.
    Plain,
    // Zi Wei: the fixed-pitch face set before each text; margin on the
    // screen and the printer alike.
    FixedFace,
};

// The field of a page's text: the text is cut at its right and bottom
// edges (page pixels, the print margin not added; 0 is the page's own
// edge, on paper the margin's width before it), so a long text never runs
// into its neighbour or off the paper.
struct TextField {
    double right = 0;
    double bottom = 0;
};

// Pen modes of the line primitive.
enum class PenMode { Copy, Xor };

// The one line a page shows instead of pillars when a Sun reading of the
// engine lay outside the ephemeris file.
inline constexpr const char* kOutsideEphemerisLine = "この日時は暦表ファイルの範囲外です";

// The current local date and time as the frame's Doubles yyyymmdd, hhnnss.
void presentDateTime(double& date, double& time);

// Registers the suite's glyph font (tavoeudc.tte in the program folder) and
// puts it first in the application's fonts, so that the sign glyphs (private
// use characters) draw instead of empty boxes; false when the file is missing
// or cannot be read. A program's main calls it once after the application.
bool useProgramGlyphFont();

class EasternFrame : public platform::Form {
public:
    explicit EasternFrame(const std::string& name = "Form1");
    ~EasternFrame() override;

    // The start-up: basic settings (a failed read is ignored), zone, program
    // folder, hand-over file, the present moment when NATALMEMR is 1, the
    // subject from record 0; then ProgramStartUp and CRTOut. An exception
    // from those two is shown with the standard error box and ends the
    // start-up there (the page is drawn at the next resize).
    void FormCreate();

    // Recompute what depends on the subject and the display moment, set up
    // the page and draw it. Runs at every resize once the start-up began.
    virtual void CRTOut() = 0;

    // Reads NatDTemp.tmp of the program folder into NatalData (see the .cpp).
    void ReadBirthHandOver();

    // 出生変更: the selection dialog; a confirmed record becomes the subject,
    // SubjectChanged runs, then CRTOut. The program folder is made current
    // again afterwards in any case.
    void ChangeSubject();

    // 印刷: the print dialog; when confirmed the page is drawn on the printer.
    void Print1Click();
    // Draws the printed page onto a canvas of a page of width x height
    // pixels: what Print1Click draws on the printer's canvas.
    void PrintPageOnto(platform::Canvas& canvas, int width, int height);
    // 終了.
    void Exit1Click();
    // The image's mouse-up handler does nothing.
    void Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

    // ﾊﾞｰｼﾞｮﾝ: product line with the suite's version text, the program's line,
    // the credit line.
    void VersionBox(const std::string& programLine);
    std::string versionText(const std::string& programLine) const;
    // The line a page shows instead of what the ephemeris file could not
    // serve: what is wrong with the file, or kOutsideEphemerisLine when the
    // file is sound and the moment lies outside it.
    std::string unservedEphemerisLine() const;

    // The engines' readings of the ephemeris file of the basic settings.
    // A file that cannot be read at all (missing, unreadable, damaged, a
    // folder or another thing under its name, named as the ephemeris file
    // with what stands there) is reported in the standard error box once,
    // not at every redraw (another failure, with another message, is
    // reported once as well), and the reading fails as one outside the file
    // does (code 1, no position): the page says that the moment cannot be
    // read.
    eastern::SunLongitudeReader ephemerisSun();
    // The same for any reading: `read` runs with `code`; its value, or 0.
    double ephemerisReading(const std::function<double(std::int32_t&)>& read, std::int32_t& code);

    // Steps the display moment by the key's step, rounded down to a whole
    // minute; false (nothing changed) for a key without a step.
    bool StepDisplayMoment(std::string_view keyText);

    // Page set-up: page size from the window's client area (screen) or the
    // printer's page, unit and margin by the rule, the page filled with the
    // background. FinishPage shows the drawn image.
    platform::Canvas& SetUpPage(const PageRule& rule, platform::TColor background);
    void FinishPage();
    platform::Canvas& canvas();

    // Nine Star Ki: the chosen face (on the screen; the printer keeps the
    // face the page set), font and brush colour, font height trunc(|size|);
    // position truncated, plus the margin on the printer.
    void TextOutScreenOrPrinter(const std::string& text, platform::TColor fontColor, platform::TColor brushColor,
                                double x, double y, double size, TextField field = {});
    // Four Pillars, lunar mansions (FactorTextRule::Plain) and Zi Wei
    // (FixedFace): font colour set, font height trunc(factor x unit).
    void TextOutScreenOrPrinter(const std::string& text, platform::TColor fontColor, double x, double y,
                                double sizeFactor, TextField field = {});
    // Every text of these two primitives is cut at its field.
    // A line from (x1, y1) to (x2, y2); the margin added on the printer.
    void LineScreenOrPrinter(platform::TColor color, platform::PenStyle style, PenMode mode, int x1, int y1, int x2,
                             int y2);

    // --- state -------------------------------------------------------------
    astro::UtavoBaseSettei tavoBaseSettei;        // basic settings, read at start-up
    double ddu = 0.0;                             // zone offset of every conversion
    std::string ProgramDir;                       // program folder, ending in "/"
    dialogs::NatalDataRecordSet1000 NatalData{};  // records of the hand-over file
    int NatalDataCount = 0;                       // records read
    bool ReadsFirstRecordOnly = false;            // Zi Wei: the file's first record only
    // How NATALMEMR is read: false (Nine Star Ki, Four Pillars) as a real
    // number truncated ("1.5" is 1); true (lunar mansions, Zi Wei) as a whole
    // number, 0 for any other text.
    bool NatalmemrWholeNumber = false;

    // The subject.
    std::string DataName, DataPlace, DataRemark;
    double DataDate = 0, DataTime = 0, DataLon = 0, DataLat = 0;
    std::int32_t DataSex = 0;

    // The display moment (Nine Star Ki).
    double DisplayDate = 0, DisplayTime = 0;

    bool Printing = false;
    int PageWidth = 0, PageHeight = 0;
    int Unit = 1;
    int PrintMargin = 0;
    std::string PageFontName = "ＭＳ ゴシック";  // face of the Nine Star Ki texts
    int PageRightStrip = 0;                      // screen pixels at the right kept free of the page (a button strip)
    FactorTextRule factorTextRule = FactorTextRule::Plain;

    QMenuBar* MainMenu1 = nullptr;
    platform::Image* Image1 = nullptr;

protected:
    // The program's own start-up steps (settings, tables, colours).
    virtual void ProgramStartUp() {}
    // After a new subject was taken from the selection dialog.
    virtual void SubjectChanged() {}
    // The product and credit lines of the version box.
    virtual std::string productLine() const;
    virtual std::string creditLine() const;
    // Every text drawn by TextOutScreenOrPrinter, where it went (device
    // pixels, margin included) and its font height: a seam for tests.
    virtual void textDrawn(const std::string& /*text*/, int /*x*/, int /*y*/, int /*height*/) {}

    void resizeEvent(QResizeEvent* event) override;
    // Sets the subject from a record.
    void takeSubject(const dialogs::NatalDataRecord& record);
    // Top of the page area below the menu bar.
    int pageTop() const;

private:
    // Draws a text whose position is (px, py) in device pixels, cut at its
    // field, and tells textDrawn.
    void textInField(platform::Canvas& c, const std::string& text, int px, int py, int shift, TextField field);

    bool started_ = false;
    platform::ErrorBoxOnce ephemerisError_;
    platform::Canvas* printCanvas_ = nullptr;  // the printed page's canvas while printing
    int printWidth_ = 0, printHeight_ = 0;
    std::unique_ptr<platform::Canvas> screenCanvas_;
};

}  // namespace eastern
