// The analysis windows' keys: Escape on release, once wherever the focus is,
// and the Page keys' scaled sizes.
#include "platform/windowkeys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include "platform/form.h"
#include "platform/shortcut.h"
#include "platform/testsupport/scripted_dialogs.h"

using namespace platform;

namespace {

// A small form with key preview on, so keys sent to its child edit reach FormKeyUp; the counters
// show how often the handler ran and how often it closed the form.
class TFormKit : public Form {
public:
    TFormKit() : Form("FormKit") {
        SetKeyPreview(true);
        SetClientSize(320, 200);
        // The edit is the target of the sent events, so key preview is exercised rather than the
        // form's own key handling.
        Edit1 = make<QLineEdit>(this, "Edit1");
    }
    void FormKeyUp(QKeyEvent& event) override {
        ++keyUps;
        if (closeOnEscapeRelease(*this, event)) ++closes;
    }
    QLineEdit* Edit1;
    int keyUps = 0;
    int closes = 0;
};

TEST(WindowKeys, EscapeClosesWithOkOnReleaseOnceWhereverTheFocusIs) {
    test::ensureApplication();
    TFormKit form;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    int result = -1;
    // The keys are sent from a zero-delay timer because ShowModal runs its own loop and returns
    // only once the form closes.
    QTimer::singleShot(0, &form, [&] {
        QApplication::sendEvent(form.Edit1, &press);
        EXPECT_TRUE(form.InModalRun()) << "a press alone closes nothing";
        EXPECT_EQ(form.ModalResult(), mrNone);
        QApplication::sendEvent(form.Edit1, &release);
    });
    result = form.ShowModal();
    EXPECT_EQ(result, mrOk);
    // One key-up shows the release reached FormKeyUp once although it was sent to the edit, and
    // the press did not reach it at all.
    EXPECT_EQ(form.keyUps, 1);
    EXPECT_EQ(form.closes, 1);
}

TEST(WindowKeys, PageKeysScaleBySeparateFactorsAndShrinkOnlyAboveTheWidth) {
    // The order is enlarge, reduce, shrinkAbove, centre. The two factors are nearly reciprocal, so
    // one Page Up followed by one Page Down roughly restores the size.
    const PageKeyScale arrangement{1.4142, 0.7071, 300, false};
    const QSize screen(1920, 1080);
    const struct {
        int key;
        QSize window;
        std::optional<QSize> result;
    } cases[] = {
        {34, {300, 300}, std::nullopt},    // not above 300
        {34, {301, 301}, QSize(212, 212)}, // 301 x 0.7071 = 212.8
        {33, {400, 300}, QSize(565, 424)}, // 565.68, 424.26
        {33, {1500, 900}, QSize(1920, 1080)},
        {27, {400, 300}, std::nullopt},
    };
    // Each row is traced with its key and width, so a failure names the row.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " at " + std::to_string(c.window.width()));
        EXPECT_EQ(PageKeySize(c.key, c.window, screen, arrangement), c.result);
    }
    // Without a known screen the size is not held back.
    EXPECT_EQ(PageKeySize(33, {1500, 900}, QSize(), arrangement), QSize(2121, 1272));
}

TEST(WindowKeys, AListFontStepScalesTheWindowByTheNewSizeAndKeepsItsMinimum) {
    // No area is passed, so the default invalid QSize leaves only the minimum to bound each
    // result.
    const QSize minimum(400, 150);
    const struct {
        const char* name;
        int points;
        QSize outer;
        bool enlarge;
        std::optional<ListFontStep> result;
    } cases[] = {
        {"larger: 10 points, times 11 / 10", 9, {600, 200}, true, ListFontStep{10, {660, 220}}},
        {"smaller: 8 points, times 7 / 8", 9, {600, 200}, false, ListFontStep{8, {525, 175}}},
        {"sides truncated: 534.67 x 201.33", 2, {401, 151}, true, ListFontStep{3, {534, 201}}},
        {"never below 400 x 150", 9, {420, 160}, false, ListFontStep{8, {400, 150}}},
        {"9 points shrink to 8 (11 pixels), the window to its minimum", 9, {410, 155}, false,
         ListFontStep{8, {400, 150}}},
        {"8 points do not shrink: 7 points are 9 pixels", 8, {600, 200}, false, std::nullopt},
        {"1 point does not shrink", 1, {600, 200}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ListFontStep> r = ListFontStepSize(c.points, c.outer, c.enlarge, minimum);
        // The presence check is an ASSERT, so the dereferences below never touch an empty
        // optional.
        ASSERT_EQ(r.has_value(), c.result.has_value());
        if (!r) continue;
        EXPECT_EQ(r->points, c.result->points);
        EXPECT_EQ(r->outer, c.result->outer);
    }
}

TEST(WindowKeys, PageDownOnAShownWindowScalesItsOuterSizeAndCentresItWhenAsked) {
    test::ensureApplication();
    TFormKit form;
    // The window is resized and shown, and processEvents lets the show take effect, before its
    // frame is measured.
    form.resize(400, 300);
    form.show();
    QApplication::processEvents();
    const QSize frame = form.frameGeometry().size() - form.size();
    const QSize outer = form.frameGeometry().size();
    ASSERT_TRUE(pageKeyResize(form, 34, {1.4142, 0.7071, 300, true}));
    // The expected outer size is truncated as PageKeySize does, starting from the measured frame
    // size.
    const QSize want(static_cast<int>(outer.width() * 0.7071), static_cast<int>(outer.height() * 0.7071));
    // form.size() is the inner size, so adding the frame gives the outer size that setOuterSize
    // aimed for.
    EXPECT_EQ(form.size() + frame, want);
    const QRect area = form.screen()->availableGeometry();
    // Centring is checked on the left edge only: the frame's left is the area's left plus half the
    // spare width.
    EXPECT_EQ(form.frameGeometry().left(), area.left() + (area.width() - want.width()) / 2);
    // PageKeySize gives nothing for this key, so nothing is resized and false is returned.
    EXPECT_FALSE(pageKeyResize(form, 36, {1.4142, 0.7071, 300, true}));  // Home
}

TEST(WindowKeys, AListFontStepStopsAtTheAvailableArea) {
    const QSize minimum(400, 150), area(800, 600);
    const struct {
        const char* name;
        QSize outer;
        std::optional<QSize> result;
    } cases[] = {
        {"grows inside the area: times 11 / 10", {600, 200}, QSize(660, 220)},
        {"cut to the area's width", {760, 300}, QSize(800, 330)},
        {"cut to the area's height", {500, 580}, QSize(550, 600)},
        {"as wide as the area: no larger", {800, 300}, std::nullopt},
        {"as high as the area: no larger", {500, 600}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts at 9 points, so the window grows by 11/10; 760x300 becomes 836x330,
        // which is cut to 800 wide while the height stays 330.
        const std::optional<ListFontStep> r = ListFontStepSize(9, c.outer, true, minimum, area);
        ASSERT_EQ(r.has_value(), c.result.has_value());
        if (r) {
            EXPECT_EQ(r->outer, *c.result);
        }
    }
    // Reducing is never held back by the area.
    EXPECT_EQ(ListFontStepSize(9, {800, 600}, false, minimum, area)->outer, QSize(700, 525));
}

// Page Up on a window near the area's lower right corner: its size is held
// to the area and the window moved back onto it. A Page Down after which
// the window's text would not read is taken back.
TEST(WindowKeys, PageUpKeepsTheWindowOnTheAreaAndPageDownKeepsItsTextReadable) {
    test::ensureApplication();
    TFormKit form;
    form.resize(400, 300);
    form.show();
    QApplication::processEvents();
    const QRect area = form.screen()->availableGeometry();
    // Placed near the lower right corner, so a Page Up would reach past the area unless the window
    // is moved back.
    form.move(area.right() - 420, area.bottom() - 320);
    QApplication::processEvents();
    ASSERT_TRUE(area.contains(form.frameGeometry()));
    for (int k = 0; k < 3; ++k) {
        // shrinkAbove 0 lets Page Down act at any width, and centre false sends placement through
        // the move-back branch.
        pageKeyResize(form, 33, {1.4142, 0.7071, 0, false});
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(form.frameGeometry())) << "Page Up " << k + 1;
    }
    const QSize before = form.frameGeometry().size();
    // The text is as high as a twentieth of the window's height.
    const auto readable = [&] { return form.height() / 20 >= kLeastReadableTextPixels; };
    int reduced = 0;
    // Each true adds 1, so reduced counts the reductions that were kept; once readable refuses,
    // the attempts that follow are undone.
    for (int k = 0; k < 6; ++k) reduced += pageKeyResize(form, 34, {1.4142, 0.7071, 0, false}, readable);
    EXPECT_GE(form.height() / 20, kLeastReadableTextPixels);
    // The window did shrink, yet its text height never fell below the readable least.
    EXPECT_LT(form.frameGeometry().height(), before.height());
    EXPECT_LT(reduced, 6);
}

}  // namespace
