/*
 * Walks every widget under a root and reports, as readable lines, each caption that is wider or
 * taller than the room its control gives it. Labels are measured line by line against their
 * contents rectangle. Buttons, drop-down lists and group boxes each go to their own check, which
 * adds the style's indicator, margin or sub-control geometry to the font's text advance. All
 * checks append to one shared output vector.
 */
#include "layout_checks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace platform::test {

namespace {

// Formats one finding as the object name, the quoted text and the needed and available pixels,
// e.g. okButton "Apply" needs 52 pixels, has 48.
std::string describe(const QWidget* w, const QString& text, int needed, int has) {
    return w->objectName().toStdString() + " \"" + text.toStdString() + "\" needs " + std::to_string(needed) +
           " pixels, has " + std::to_string(has);
}

// Whether w and every parent up to root are shown.
bool shown(const QWidget* w, const QWidget* root) { return w->isVisibleTo(root) && w->width() > 0; }

// The needed width is the text advance plus what sits beside the text: the indicator and label
// spacing for radio buttons and check boxes, or the button margin and two frame widths for
// anything else.
void checkButton(const QAbstractButton* b, std::vector<std::string>& out) {
    const QFontMetrics fm(b->font());
    const int text = fm.horizontalAdvance(b->text());
    const QStyle* s = b->style();
    int indicator = 0, indicatorHeight = 0;
    if (qobject_cast<const QRadioButton*>(b)) {
        indicator = s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
                    s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
        indicatorHeight = s->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, b);
    } else if (qobject_cast<const QCheckBox*>(b)) {
        indicator = s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                    s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        indicatorHeight = s->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, b);
    } else {
        // For example, a margin of 6 and a frame width of 2 add 10 pixels to the text.
        indicator = s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                    2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    }
    const int needed = text + indicator;
    // Empty captions are never reported for width, but the indicator-height check below still runs
    // for them.
    if (!b->text().isEmpty() && needed > b->width()) out.push_back(describe(b, b->text(), needed, b->width()));
    if (indicatorHeight > b->height())
        out.push_back(b->objectName().toStdString() + " cuts its indicator: " + std::to_string(indicatorHeight) +
                      " pixels high, has " + std::to_string(b->height()));
    // Push buttons are left out of the line-height check. Other buttons report when one text line
    // of their font is taller than the widget.
    if (!qobject_cast<const QPushButton*>(b) && !b->text().isEmpty() && fm.height() > b->height())
        out.push_back(b->objectName().toStdString() + " cuts its line: " + std::to_string(fm.height()) +
                      " pixels high, has " + std::to_string(b->height()));
}

// Each item's text is checked against the style's edit-field rectangle for the box's current frame
// and editability, because any item may become the shown one.
void checkComboBox(const QComboBox* c, std::vector<std::string>& out) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    // An editable box shows its text inside the line edit's margins.
    const int room = field.width() - (c->isEditable() ? 4 : 0);
    const QFontMetrics fm(c->font());
    for (int i = 0; i < c->count(); ++i) {
        const int needed = fm.horizontalAdvance(c->itemText(i));
        if (needed > room) out.push_back(describe(c, c->itemText(i), needed, room));
    }
}

// Untitled group boxes are skipped. A title's room is the style's label rectangle, cut off at the
// box's right edge.
void checkGroupTitle(const QGroupBox* g, std::vector<std::string>& out) {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const int needed = QFontMetrics(g->font()).horizontalAdvance(g->title());
    // For example, a label at x 8 that is 200 wide, in a box 150 wide, leaves 142 pixels.
    const int room = std::min(label.width(), g->width() - label.left());
    if (needed > room) out.push_back(describe(g, g->title(), needed, room));
}

}  // namespace

// Visits every descendant, not only direct children. Each widget goes to the first kind it
// matches, in the order label, button, drop-down list, group box.
std::vector<std::string> clippedTexts(const QWidget* root, const std::vector<std::string>& dataControls) {
    std::vector<std::string> out;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        // isVisibleTo also fails for controls under a hidden parent, so whole hidden panels drop
        // out, as do controls with zero width.
        if (!shown(w, root)) continue;
        // Matching is by each widget's own object name, so the children of a data control are
        // still checked.
        if (std::find(dataControls.begin(), dataControls.end(), w->objectName().toStdString()) != dataControls.end())
            continue;
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            // Word-wrapped and rich-text labels are not measured, because their drawn width is not
            // the plain advance of the text.
            if (l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText) continue;
            const QFontMetrics fm(l->font());
            const QRect r = l->contentsRect();
            // Each explicit line break starts a separately measured line, so only the lines that
            // are too long are reported.
            for (const QString& line : l->text().split(QChar('\n'))) {
                const int needed = fm.horizontalAdvance(line);
                if (needed > r.width()) out.push_back(describe(l, line, needed, r.width()));
            }
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            checkButton(b, out);
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            checkComboBox(c, out);
        } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            checkGroupTitle(g, out);
        }
    }
    return out;
}

}  // namespace platform::test
