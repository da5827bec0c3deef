// Small controls of ours where Qt's behave differently from what the suite
// expects. Stock Qt widgets serve for the rest (see README.md).
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <string>
#include <vector>

#include "platform/handler.h"

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace platform {

// A push button. Unlike QPushButton in a dialog it is never pressed by Enter
// unless marked Default, Esc clicks the button marked Cancel, and a non-zero
// ModalResult is handed to its form after the click handlers ran.
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(const QString& text = {}, QWidget* parent = nullptr);
    void SetDefault(bool on);
    void SetCancel(bool on) { cancel_ = on; }
    bool IsCancel() const { return cancel_; }
    void SetModalResult(int result) { modalResult_ = result; }
    int ModalResult() const { return modalResult_; }

private:
    bool cancel_ = false;
    int modalResult_ = 0;
};

// A group of radio buttons with an item index (-1 = none), items laid out in
// Columns columns, filled top to bottom. Setting the index from code runs no
// handler; a user's click sets it and then runs OnClick.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString& title = {}, QWidget* parent = nullptr);

    void SetItems(const std::vector<std::string>& items);
    std::vector<std::string> Items() const;
    void SetItemText(int index, const std::string& text);
    int Count() const { return static_cast<int>(buttons_.size()); }
    void SetColumns(int columns);
    int Columns() const { return columns_; }

    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // The radio button of item index (object name "<group>_<index>"), for tests.
    QRadioButton* Item(int index) const;

    Handler<void()> OnClick;

private:
    void relayout();
    std::vector<QRadioButton*> buttons_;
    QButtonGroup* group_;
    QGridLayout* grid_;
    int columns_ = 1;
    int itemIndex_ = -1;
};

}  // namespace platform
