#include "platform/controls.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include "platform/form.h"

namespace platform {

Button::Button(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAutoDefault(false);
    // Connected first, so the form takes the result before the window's own
    // click handlers run; the run ends when control returns to the caller.
    connect(this, &QPushButton::clicked, this, [this] {
        if (modalResult_ == 0) return;
        for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
            if (auto* f = qobject_cast<Form*>(w)) {
                f->SetModalResult(modalResult_);
                return;
            }
        }
    });
}

void Button::SetDefault(bool on) { setDefault(on); }

RadioGroup::RadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this)) {
    // The items share the frame below the title evenly, with narrow
    // margins, as the form library's group did: a group sized for its items
    // in the suite's font shows each item's line and indicator whole.
    grid_->setContentsMargins(6, 2, 6, 2);
    grid_->setVerticalSpacing(0);
    group_->setExclusive(false);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        SetItemIndex(id);
        if (OnClick) OnClick();
    });
}

void RadioGroup::SetItems(const std::vector<std::string>& items) {
    for (auto* b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(qs(items[i]), this);
        b->setObjectName(objectName() + QStringLiteral("_") + QString::number(i));
        b->setAutoExclusive(false);
        group_->addButton(b, static_cast<int>(i));
        buttons_.push_back(b);
    }
    itemIndex_ = -1;
    relayout();
}

std::vector<std::string> RadioGroup::Items() const {
    std::vector<std::string> out;
    for (auto* b : buttons_) out.push_back(ss(b->text()));
    return out;
}

void RadioGroup::SetItemText(int index, const std::string& text) {
    if (index >= 0 && index < Count()) buttons_[static_cast<std::size_t>(index)]->setText(qs(text));
}

void RadioGroup::SetColumns(int columns) {
    columns_ = columns < 1 ? 1 : columns;
    relayout();
}

void RadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= Count()) index = -1;
    itemIndex_ = index;
    for (int i = 0; i < Count(); ++i) {
        QSignalBlocker block(buttons_[static_cast<std::size_t>(i)]);
        buttons_[static_cast<std::size_t>(i)]->setChecked(i == index);
    }
}

QRadioButton* RadioGroup::Item(int index) const {
    return index >= 0 && index < Count() ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

void RadioGroup::relayout() {
    const int n = Count();
    const int perColumn = (n + columns_ - 1) / columns_;
    for (auto* b : buttons_) grid_->removeWidget(b);
    for (int i = 0; i < n; ++i) {
        grid_->addWidget(buttons_[static_cast<std::size_t>(i)], perColumn ? i % perColumn : 0,
                         perColumn ? i / perColumn : 0);
    }
}

}  // namespace platform
