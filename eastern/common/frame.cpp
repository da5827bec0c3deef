/*
 * Implements the frame shared by the Eastern programs. Start-up reads the basic settings and the
 * hand-over file into NatalData, takes record 0 as the subject, then runs the program's
 * ProgramStartUp and CRTOut. All drawing goes through canvas(). While PrintPageOnto has set
 * Printing and printCanvas_, that is the printer's canvas; otherwise it is the screen canvas that
 * SetUpPage builds over Image1 and FinishPage releases. SetUpPage must run before the text and
 * line primitives, because it sets PageWidth, PageHeight, Unit and PrintMargin, which they use.
 * Ephemeris failures become a failed reading with one error box.
 */
#include "frame.h"

#include <QMenuBar>
#include <QPaintEngine>
#include <QResizeEvent>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "keystep.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/image.h"
#include "runtime/exceptions.h"
#include "runtime/paths.h"
#include "shared/astro/captions.h"
#include "shared/astro/ephemeris.h"
#include "shared/astro/helpers.h"
#include "shared/astro/rounding.h"
#include "shared/astro/timescales.h"
#include "shared/dialogs/basicsettings.h"
#include "shared/dialogs/natalselect.h"

namespace eastern {

namespace {

constexpr const char* kHandOverFile = "NatDTemp.tmp";

}  // namespace

// Integer division truncates. With kNineStarKiPage, a 1120x720 screen page gives min(1120/56,
// 720/36) = min(20, 20) = 20. A 4840x3280 printed page gives min(4800/60, 3240/36) = min(80, 90) =
// 80.
int pageUnit(const PageRule& rule, bool printing, int width, int height) {
    if (printing)
        return std::min((width - rule.printSubtract) / rule.printWidthDiv,
                        (height - rule.printSubtract) / rule.printHeightDiv);
    return std::min(width / rule.screenWidthDiv, height / rule.screenHeightDiv);
}

// With kFourPillarsPage and a unit of 20, the margin is 0 + trunc(2.5 x 20) = 50. With
// kNineStarKiPage it is always 20 + 0 = 20.
int printMarginOf(const PageRule& rule, int unit) {
    return rule.marginPixels + static_cast<int>(astro::Trunc(rule.marginUnits * unit));
}

bool useProgramGlyphFont() {
    const std::string path = platform::programFolder() + "/tavoeudc.tte";
    // The check short-circuits: registration is not tried when the file is absent, and the font is
    // put first only after it registered.
    if (!runtime::fileExists(path) || !platform::registerGlyphFont(path)) return false;
    platform::useGlyphFontEverywhere();
    return true;
}

void presentDateTime(double& date, double& time) {
    const platform::LocalDateTime now = platform::Now();
    // The result is a packed decimal, year x 10000 + month x 100 + day. The time is packed the
    // same way: 14:07:09 becomes 140709.
    date = now.year * 10000.0 + now.month * 100.0 + now.day;
    time = now.hour * 10000.0 + now.minute * 100.0 + now.second;
}

EasternFrame::EasternFrame(const std::string& name) : Form(name) {
    // The menu bar is kept inside the window rather than native, so its height counts in pageTop
    // and in SetUpPage's page area.
    MainMenu1 = platform::make<QMenuBar>(this, "MainMenu1");
    MainMenu1->setNativeMenuBar(false);
    Image1 = platform::make<platform::Image>(this, "Image1");
    Image1->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) { Image1MouseUp(b, m, x, y); };
}

EasternFrame::~EasternFrame() = default;

void EasternFrame::FormCreate() {
    // This is set first, so resizeEvent redraws from now on, even when a later start-up step
    // fails.
    started_ = true;
    ProgramDir = platform::programFolder() + "/";
    // The settings file lies in the program folder, the current folder of
    // the suite's programs.
    try {
        // A folder that cannot be made current is ignored, and start-up goes on in whatever folder
        // is current.
        platform::setCurrentFolder(ProgramDir);
    } catch (const std::exception&) {
    }
    // 1. A missing file leaves the settings empty, without a message; one
    // that is there but cannot be used is reported and the factory settings
    // take its place.
    dialogs::KEB32tavocommB1::readBasicSettingsAtStart(tavoBaseSettei);
    // 2. The zone of every conversion.
    ddu = tavoBaseSettei.ddu;
    // 3. is the program folder above. 4.
    ReadBirthHandOver();
    // 5. NATALMEMR 1: the present moment, without names or place.
    const std::int64_t natalmemr = NatalmemrWholeNumber ? astro::StringToIntegerN(tavoBaseSettei.NATALMEMR)
                                                        : astro::Trunc(astro::StringToFloatN(tavoBaseSettei.NATALMEMR));
    // Only record 0 is replaced. Its sex and any further hand-over records keep what was read.
    // With the real-number reading, "1.5" also counts as 1 here.
    if (natalmemr == 1) {
        dialogs::NatalDataRecord& r = NatalData[0];
        presentDateTime(r.Dymd, r.Dhms);
        r.Dnam.clear();
        r.Dnat.clear();
        r.Dnay.clear();
        r.Dlon = 0;
        r.Dlat = 0;
    }
    // 6.
    takeSubject(NatalData[0]);
    // 7.
    platform::guarded([this] {
        // ProgramStartUp must come first, since CRTOut draws with what the program set up there.
        ProgramStartUp();
        CRTOut();
    });
}

// The hand-over file: NAT record lines in universal time, read with the
// shared reader into NatalData from element 0 in civil time of the zone.
// A line without its quoted fields is skipped; records are counted in full
// (the reader takes at most 1001). With no record read, element 0 keeps its
// texts and takes the present date and time.
void EasternFrame::ReadBirthHandOver() {
    // The count is reset first, so a missing file or a file with no records leaves 0 and the
    // present-moment branch below applies.
    NatalDataCount = 0;
    if (auto path = platform::findFile(ProgramDir, kHandOverFile)) {
        dialogs::NatalDataRecordSet1000 records{};
        const int n = dialogs::readHandOverFile(*path, records, ddu);
        if (n > 0) {
            // With ReadsFirstRecordOnly, only one record is copied even when the file held more.
            // Elements past the count keep their earlier contents.
            NatalDataCount = ReadsFirstRecordOnly ? 1 : n;
            for (int i = 0; i < NatalDataCount; ++i)
                NatalData[static_cast<std::size_t>(i)] = records[static_cast<std::size_t>(i)];
        }
    }
    // Only the date and time of element 0 change; its name, place, remark and coordinates stay as
    // they were.
    if (NatalDataCount == 0) presentDateTime(NatalData[0].Dymd, NatalData[0].Dhms);
}

void EasternFrame::takeSubject(const dialogs::NatalDataRecord& r) {
    DataName = r.Dnam;
    DataPlace = r.Dnat;
    DataRemark = r.Dnay;
    DataDate = r.Dymd;
    DataTime = r.Dhms;
    DataLon = r.Dlon;
    DataLat = r.Dlat;
    DataSex = r.Dsex;
}

void EasternFrame::ChangeSubject() {
    dialogs::NatalDataRecord r;
    // The dialog may change the current folder. On an exception, the program folder is restored
    // before the exception is rethrown. On a normal return it is restored below, before the cancel
    // check, so a cancelled dialog restores it too.
    try {
        r = dialogs::CoisNatalData(true);
    } catch (...) {
        try {
            platform::setCurrentFolder(ProgramDir);
        } catch (const std::exception&) {
        }
        throw;
    }
    platform::setCurrentFolder(ProgramDir);
    // An unconfirmed record leaves the subject and the page untouched; SubjectChanged and CRTOut
    // do not run.
    if (!r.Dcan) return;
    takeSubject(r);
    SubjectChanged();
    CRTOut();
}

void EasternFrame::Print1Click() {
    platform::Printer printer;
    printer.SetTitle(Caption());
    if (!platform::PrintDialogExecute(printer)) return;
    printer.BeginDoc();
    PrintPageOnto(printer.canvas(), printer.PageWidth(), printer.PageHeight());
    printer.EndDoc();
}

void EasternFrame::PrintPageOnto(platform::Canvas& canvas, int width, int height) {
    // The guard resets Printing and printCanvas_ even when CRTOut throws, so later screen drawing
    // never goes to the printer's canvas.
    struct Reset {
        EasternFrame& f;
        ~Reset() {
            f.Printing = false;
            f.printCanvas_ = nullptr;
        }
    } reset{*this};
    Printing = true;
    printCanvas_ = &canvas;
    // SetUpPage takes these sizes in place of the window's while Printing is set.
    printWidth_ = width;
    printHeight_ = height;
    CRTOut();
}

void EasternFrame::Exit1Click() { Close(); }

std::string EasternFrame::productLine() const { return "ＴＡＶＯ 占術ソフトウェア集 "; }

std::string EasternFrame::creditLine() const { return "東洋占術の暦計算と盤面表示"; }

std::string EasternFrame::versionText(const std::string& programLine) const {
    return productLine() + astro::TAVOvarsion(tavoBaseSettei) + "\n" + programLine + "\n" + creditLine();
}

std::string EasternFrame::unservedEphemerisLine() const {
    // An empty problem line means the file itself is sound, so the moment must lie outside it.
    const std::string problem = astro::ephemerisFileProblemLine(tavoBaseSettei.EPHEMERIS);
    return problem.empty() ? std::string(kOutsideEphemerisLine) : problem;
}

void EasternFrame::VersionBox(const std::string& programLine) { platform::ShowMessage(versionText(programLine)); }

eastern::SunLongitudeReader EasternFrame::ephemerisSun() {
    SunLongitudeReader file = ephemerisSunReader(tavoBaseSettei.EPHEMERIS, tavoBaseSettei.BUNTEN);
    // The reader is moved into the closure and lives as long as it does. The closure also holds
    // this, so it must not outlive the frame.
    return [this, file = std::move(file)](astro::EphmerisTime moment, std::int32_t& code) {
        return ephemerisReading([&](std::int32_t& c) { return file(moment, c); }, code);
    };
}

double EasternFrame::ephemerisReading(const std::function<double(std::int32_t&)>& read, std::int32_t& code) {
    try {
        return read(code);
    } catch (const runtime::EInOutError& e) {
        // No file found under the name: a folder or another thing standing
        // there is named as the ephemeris file with what it is.
        const std::string problem =
            e.code() == ENOENT ? astro::ephemerisFileProblemText(tavoBaseSettei.EPHEMERIS) : std::string();
        // Only a not-found error is checked for something else standing under the file's name.
        // Every other error, or an empty description, is shown with the exception's own message.
        if (problem.empty())
            ephemerisError_.show(e);
        else
            ephemerisError_.show(std::runtime_error(problem));
        // The failure is reported as a reading outside the file would be, with value 0, so the
        // page shows its unserved line and does not stop.
        code = astro::ephemerisFileMissing;
        return 0.0;
    }
}

bool EasternFrame::StepDisplayMoment(std::string_view keyText) {
    const std::optional<double> step = keyStepDays(keyText);
    if (!step) return false;
    // The step is applied to the Julian day of the display moment in zone ddu. The conversion back
    // writes DisplayDate and DisplayTime directly; the separate components it also returns are
    // discarded.
    const double t = steppedDayNumber(astro::DYDTtoJuliandays(DisplayDate, DisplayTime, ddu, 0), *step);
    double y, mo, d, h, mi, s;
    astro::JuliandaystoDYDT(t, ddu, 0, y, mo, d, h, mi, s, DisplayDate, DisplayTime);
    return true;
}

// The menu's height counts only when the menu exists and is shown; otherwise the page starts at 0.
int EasternFrame::pageTop() const { return MainMenu1 && MainMenu1->isVisible() ? MainMenu1->height() : 0; }

void EasternFrame::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    if (MainMenu1) MainMenu1->setGeometry(0, 0, width(), MainMenu1->sizeHint().height());
    // The page is redrawn only after FormCreate began, and not while printing, when canvas() is
    // the printer's and a redraw would draw onto the paper.
    if (started_ && !Printing) platform::guarded([this] { CRTOut(); });
}

platform::Canvas& EasternFrame::SetUpPage(const PageRule& rule, platform::TColor background) {
    if (Printing && printCanvas_) {
        PageWidth = printWidth_;
        PageHeight = printHeight_;
    } else {
        // The previous screen canvas is released before Image1's picture is resized and a new
        // canvas is made over it.
        screenCanvas_.reset();
        const int top = MainMenu1 && !MainMenu1->isHidden() ? MainMenu1->sizeHint().height() : 0;
        // Both sizes are at least 1, even in a window narrower than PageRightStrip or shorter than
        // the menu bar.
        const int w = std::max(1, width() - PageRightStrip);
        const int h = std::max(1, height() - top);
        Image1->setGeometry(0, top, w, h);
        Image1->SetPictureSize(w, h);
        PageWidth = w;
        PageHeight = h;
        screenCanvas_ = std::make_unique<platform::Canvas>(Image1->Picture());
    }
    // Unit never drops below 1. A 40-pixel-wide screen with a divisor of 56 gives 0, which becomes
    // 1. On paper, a page narrower than printSubtract would otherwise give a negative unit.
    Unit = std::max(1, pageUnit(rule, Printing, PageWidth, PageHeight));
    PrintMargin = printMarginOf(rule, Unit);
    platform::Canvas& c = canvas();
    c.Pen.Color = background;
    c.Brush.Color = background;
    c.Brush.Style = platform::BrushStyle::Solid;
    // The fill covers the whole page, the printed margin included, so nothing from a previous
    // drawing shows through.
    c.FillRect(QRect(0, 0, PageWidth, PageHeight));
    return c;
}

void EasternFrame::FinishPage() {
    if (Printing) return;
    // The canvas is released so painting on the picture ends before the image is asked to repaint.
    // Printed pages keep their canvas until PrintPageOnto's guard clears it.
    screenCanvas_.reset();
    Image1->update();
}

platform::Canvas& EasternFrame::canvas() {
    if (Printing && printCanvas_) return *printCanvas_;
    // When not printing, this needs a SetUpPage since the last FinishPage, because only SetUpPage
    // creates the screen canvas.
    return *screenCanvas_;
}

void EasternFrame::textInField(platform::Canvas& c, const std::string& text, int px, int py, int shift,
                               TextField field) {
    // Without a field of its own a text ends at the page's edge, on paper as
    // far from the right edge as the margin is from the left.
    const int right = field.right > 0 ? static_cast<int>(astro::Trunc(field.right)) + shift : PageWidth - shift;
    const int bottom = field.bottom > 0 ? static_cast<int>(astro::Trunc(field.bottom)) + shift : PageHeight - shift;
    QPainter& p = c.painter();
    p.save();
    // QRect's corner points are inclusive, hence the minus 1. IntersectClip keeps any clip already
    // set, and the save/restore pair removes this one after the text.
    p.setClipRect(QRect(QPoint(0, 0), QPoint(right - 1, bottom - 1)), Qt::IntersectClip);
    c.TextOut(px, py, text);
    p.restore();
    textDrawn(text, px, py, c.Font.Height);
}

void EasternFrame::TextOutScreenOrPrinter(const std::string& text, platform::TColor fontColor,
                                          platform::TColor brushColor, double x, double y, double size,
                                          TextField field) {
    platform::Canvas& c = canvas();
    if (!Printing) c.Font.Name = PageFontName;  // the printer keeps the face the page set
    c.Font.Color = fontColor;
    c.Brush.Color = brushColor;
    c.Brush.Style = platform::BrushStyle::Solid;
    // The absolute value means a negative size gives the same font height as a positive one.
    c.Font.Height = static_cast<int>(astro::Trunc(std::fabs(size)));
    const int shift = Printing ? PrintMargin : 0;
    const int px = static_cast<int>(astro::Trunc(x)) + shift, py = static_cast<int>(astro::Trunc(y)) + shift;
    textInField(c, text, px, py, shift, field);
}

void EasternFrame::TextOutScreenOrPrinter(const std::string& text, platform::TColor fontColor, double x, double y,
                                          double sizeFactor, TextField field) {
    platform::Canvas& c = canvas();
    if (factorTextRule == FactorTextRule::FixedFace) c.Font.Name = "ＭＳ ゴシック";
    c.Font.Color = fontColor;
    c.Font.Height = static_cast<int>(astro::Trunc(sizeFactor * Unit));
    // FixedFace shifts its texts by the print margin on the screen as well as on paper.
    const int shift = (Printing || factorTextRule == FactorTextRule::FixedFace) ? PrintMargin : 0;
    const int px = static_cast<int>(astro::Trunc(x)) + shift, py = static_cast<int>(astro::Trunc(y)) + shift;
    textInField(c, text, px, py, shift, field);
}

void EasternFrame::LineScreenOrPrinter(platform::TColor color, platform::PenStyle style, PenMode mode, int x1, int y1,
                                       int x2, int y2) {
    platform::Canvas& c = canvas();
    c.Pen.Color = color;
    c.Pen.Style = style;
    const int shift = Printing ? PrintMargin : 0;
    QPainter& p = c.painter();
    const QPainter::CompositionMode before = p.compositionMode();
    // XOR is used only where the paint engine supports raster operations; elsewhere the line is
    // drawn in copy mode.
    if (mode == PenMode::Xor && p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    c.MoveTo(x1 + shift, y1 + shift);
    c.LineTo(x2 + shift, y2 + shift);
    // The previous composition mode is restored, so later drawing on the same painter is not
    // XORed.
    p.setCompositionMode(before);
}

}  // namespace eastern
