// Birth-record entry dialog (window TForm96, routine NatalDataIn): name,
// birth date and time (civil time of the zone of the basic settings),
// birthplace with longitude and latitude, remark and sex of one record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "datetime.h"
#include "natalfiles.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace dialogs {

// The entry dialog's unit.
namespace KEB32tavocommA1 {
// The folder text with a trailing backslash: a text that already ends in
// one is returned unchanged. An empty text is outside the contract.
std::string AddPathDirectory(const std::string& folder);
}  // namespace KEB32tavocommA1

class TForm96 : public platform::Form {
public:
    // csv: the record goes to a CSV file (else a NAT file); the name, place
    // and remark boxes warn about what that format cannot carry.
    explicit TForm96(bool csv = false);

    void SetCaptionView();
    void Form96SetCaption();

    // Refreshes the moment from the date and time boxes (run on every
    // change of either box, typed or pasted).
    void Edit1KeyUp();
    // A typed line feed becomes no character.
    bool Edit1KeyPress(char key);
    void Edit5Change();
    void Edit6Change();
    void Edit7Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void StepClick(int index);  // Button41Click .. Button76Click

    QLabel* StaticText4;
    QLineEdit* Edit5;  // name
    DateTimeControls view;
    QLineEdit*& Edit1 = view.Edit1;
    QLineEdit*& Edit2 = view.Edit2;
    QLabel*& StaticText9 = view.StaticText9;
    QLabel*& StaticText14 = view.StaticText14;
    QLabel* StaticText11;
    QLabel* StaticText8;
    QLineEdit* Edit7;  // place
    QLabel* StaticText3;
    QLineEdit* Edit3;  // longitude
    QLabel* StaticText6;
    QLineEdit* Edit4;  // latitude
    platform::Button* Button3;
    QLabel* StaticText5;
    QLineEdit* Edit6;  // remark
    QLabel* StaticText7;
    QComboBox* ComboBox1;
    platform::Button* Button2;
    platform::Button* Button1;

protected:
    // WMSysCommand: minimising the dialog minimises the whole application.
    void changeEvent(QEvent* event) override;

private:
    void warnIfNotCarried(const std::string& field, const std::string& text);
    // The refusal of a field (Dnam, Dnat, Dnay) the file cannot carry.
    std::string notCarriedMessage(const std::string& field) const;
    void showDayNumber();
    bool csv_;
};

// The entry dialog. After OK every field comes from the dialog and Dcan is
// set; after cancel or the close box Dcan is clear and the record is the
// template, with the date and time last shown. A template date of 0 opens on
// the computer's clock. csv says the record goes to a CSV file.
NatalDataRecord NatalDataIn(const NatalDataRecord& record, bool csv = false);

}  // namespace dialogs
