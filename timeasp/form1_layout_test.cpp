// The timing-table settings window's layout under the suite's fonts: every
// text reads whole inside its control, no two controls cover each other and
// the items of each radio group sit apart inside their frame. The checks
// measure with the controls' own fonts, so they hold for whichever platform
// the tests run on (offscreen or a real display).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <vector>

#include "form1_test_support.h"
#include "platform/controls.h"

namespace timeasp {
namespace {

class SettingsLayout : public testing::ProgramFolder {};

std::string nameOf(const QWidget* w) { return w->objectName().toStdString(); }

// The width a button's text needs: the text plus the indicator of a radio
// button or check box, or the bevel of a push button.
int neededWidth(const QAbstractButton* b) {
    const int text = QFontMetrics(b->font()).horizontalAdvance(b->text());
    const QStyle* s = b->style();
    if (qobject_cast<const QRadioButton*>(b))
        return text + s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
               s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
    if (qobject_cast<const QCheckBox*>(b))
        return text + s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
               s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    return text + 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
}

TEST_F(SettingsLayout, EveryTextReadsWholeAndNoControlCoversAnother) {
    TForm1 f;
    f.show();
    QApplication::processEvents();
    const QImage picture = f.grab().toImage();
    ASSERT_TRUE(picture.save(QString::fromStdString(testing::picturePath("timeasp_settings_layout.png"))));

    std::vector<QWidget*> controls;
    for (QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) controls.push_back(w);
    ASSERT_GT(controls.size(), 50u);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(f.rect().contains(controls[i]->geometry())) << nameOf(controls[i]) << " leaves the window";
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << nameOf(controls[i]) << " covers " << nameOf(controls[j]);
    }

    for (const QLabel* l : f.findChildren<QLabel*>()) {
        if (l->text().isEmpty() || !l->isVisible()) continue;
        const QFontMetrics fm(l->font());
        const QRect r = l->contentsRect();
        EXPECT_LE(fm.horizontalAdvance(l->text()), r.width()) << nameOf(l) << " \"" << l->text().toStdString() << "\"";
        EXPECT_LE(fm.tightBoundingRect(l->text()).height(), r.height()) << nameOf(l);
    }
    for (const QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty() || !b->isVisible()) continue;
        EXPECT_LE(neededWidth(b), b->width()) << nameOf(b) << " \"" << b->text().toStdString() << "\"";
        if (!qobject_cast<const QPushButton*>(b)) {
            EXPECT_LE(QFontMetrics(b->font()).height(), b->height()) << nameOf(b) << " clips its line";
        }
    }

    // The items of a group lie inside its frame, below its title, and apart.
    for (const platform::RadioGroup* g : {f.RadioGroup1, f.RadioGroup3, f.RadioGroup4, f.RadioGroup7}) {
        for (int i = 0; i < g->Count(); ++i) {
            const QRect item = g->Item(i)->geometry();
            EXPECT_TRUE(g->contentsRect().contains(item)) << nameOf(g->Item(i)) << " leaves its frame";
            for (int j = i + 1; j < g->Count(); ++j)
                EXPECT_FALSE(item.intersects(g->Item(j)->geometry()))
                    << nameOf(g->Item(i)) << " covers " << nameOf(g->Item(j));
        }
    }
    // The period presets stand in four columns of two.
    const auto at = [&](int i) { return f.RadioGroup4->Item(i)->geometry(); };
    EXPECT_EQ(at(0).x(), at(1).x());
    EXPECT_LT(at(0).bottom(), at(1).top());
    EXPECT_LT(at(1).right(), at(2).left());
    EXPECT_EQ(at(6).x(), at(7).x());
}

}  // namespace
}  // namespace timeasp
