#include "natalentry.h"

#include <QApplication>
#include <QEvent>
#include <QSignalBlocker>
#include <exception>
#include <memory>
#include <optional>

#include "dialog_controls.h"
#include "places.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/paths.h"
#include "shared/astro/eras.h"
#include "shared/astro/helpers.h"
#include "shared/astro/settings.h"
#include "shared/astro/timescales.h"

namespace dialogs {

using platform::Button;
using platform::make;
using platform::qs;
using platform::ss;

namespace KEB32tavocommA1 {
std::string AddPathDirectory(const std::string& folder) {
    if (!folder.empty() && folder.back() == '\\') return folder;
    return folder + "\\";
}
}  // namespace KEB32tavocommA1

namespace {

namespace C1 = KEB32tavocommC1;
namespace D1 = KEB32tavocommD1;

// The dialog works on the selection unit's scratch values, the library
// unit's settings and the place-list unit's captions and folder.
astro::UtavoBaseSettei& settings() { return astro::KEB32tavocommA1::tavoBaseSettei; }
const astro::CaptionTable& captions() { return D1::LanguageDataStr; }

std::string trimmed(const QString& text) { return ss(text.trimmed()); }

// The sex items of the drop-down list: male, female, neutral.
constexpr int kSexItems = 3;

// Caption of the warning about a longitude or latitude that is not a number.
constexpr std::size_t kCoordinateWarning = 165;

constexpr int kClientWidth = 806;
constexpr int kClientHeight = 324;

// Splits the current day number into the scratch values.
void splitJd() {
    astro::JuliandaystoDYDT(C1::Jd, settings().ddu, C1::EPT, C1::YY, C1::MM, C1::DD, C1::HH, C1::MS, C1::SC, C1::DY,
                            C1::DT);
}

}  // namespace

TForm96::TForm96(bool csv) : Form("Form96"), csv_(csv) {
    SetCaption("出生データ入力");
    SetClientSize(kClientWidth, kClientHeight);
    setFont(platform::uiFont("ＭＳ ゴシック", -12));
    auto label = [this](const char* name, const char* text, int x, int y, int w) {
        return labelAt(this, name, text, x, y, w);
    };
    auto edit = [this](const char* name, int x, int y, int w) { return editAt(this, name, x, y, w); };
    StaticText4 = label("StaticText4", "姓　　名", 8, 6, 72);
    Edit5 = edit("Edit5", 84, 6, 300);
    int bottom = view.build(this, 34, "生年月日", "生時分秒");
    view.StaticText10->setGeometry(400, 6, 306, 22);
    int y = bottom + 6;
    StaticText11 = label("StaticText11", "出 生 地", 8, y, 72);
    StaticText8 = label("StaticText8", "地名", 84, y, 40);
    Edit7 = edit("Edit7", 126, y, 258);
    Button3 = make<Button>(this, "Button3", qs("一覧選択"));
    Button3->setGeometry(392, y - 1, 90, 24);
    y += 26;
    StaticText3 = label("StaticText3", "経度", 84, y, 40);
    Edit3 = edit("Edit3", 126, y, 100);
    StaticText6 = label("StaticText6", "緯度", 236, y, 40);
    Edit4 = edit("Edit4", 278, y, 106);
    y += 26;
    StaticText5 = label("StaticText5", "備　　考", 8, y, 72);
    Edit6 = edit("Edit6", 84, y, 300);
    StaticText7 = label("StaticText7", "性　　別", 400, y, 70);
    ComboBox1 = make<QComboBox>(this, "ComboBox1");
    ComboBox1->addItems({qs("男性"), qs("女性"), qs("無性")});
    ComboBox1->setGeometry(472, y, 100, 22);
    Button2 = make<Button>(this, "Button2", qs("中　止"));
    Button2->setGeometry(kClientWidth - 8 - 164, kClientHeight - 34, 80, 26);
    Button1 = make<Button>(this, "Button1", qs("決　定"));
    Button1->setGeometry(kClientWidth - 8 - 80, kClientHeight - 34, 80, 26);

    // Every change of the date or time box, typed or pasted, moves the
    // moment, so the date stored is always the one shown.
    on(Edit1, &QLineEdit::textChanged, [this] { Edit1KeyUp(); });
    on(Edit2, &QLineEdit::textChanged, [this] { Edit1KeyUp(); });
    on(Edit5, &QLineEdit::textChanged, [this] { Edit5Change(); });
    on(Edit6, &QLineEdit::textChanged, [this] { Edit6Change(); });
    on(Edit7, &QLineEdit::textChanged, [this] { Edit7Change(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    for (std::size_t i = 0; i < view.steps.size(); ++i) {
        on(view.steps[i], &QPushButton::clicked, [this, i] { StepClick(static_cast<int>(i)); });
    }
}

void TForm96::Form96SetCaption() {
    const astro::CaptionTable& c = captions();
    SetCaption(c[130] + " Ver.11.00");
    StaticText4->setText(qs(c[134]));
    view.StaticText1->setText(qs(c[131]));
    view.StaticText2->setText(qs(c[132]));
    view.StaticText13->setText(QString());
    view.setStepCaptions(c);
    StaticText11->setText(qs(c[140]));
    StaticText8->setText(qs(c[138]));
    StaticText3->setText(qs(c[133]));
    StaticText6->setText(qs(c[136]));
    Button3->setText(qs(c[141]));
    StaticText5->setText(qs(c[135]));
    StaticText7->setText(qs(c[137]));
    for (int i = 0; i < kSexItems; ++i) ComboBox1->setItemText(i, qs(c[static_cast<std::size_t>(24 + i)]));
    view.StaticText10->setText(qs(zoneLine(settings(), c)));
    Button2->setText(qs(c[2]));
    Button1->setText(qs(c[4]));
}

void TForm96::showDayNumber() { StaticText14->setText(qs(dayNumberLine(C1::Jd, C1::Jd > 0))); }

void TForm96::SetCaptionView() {
    const astro::CaptionTable& c = captions();
    splitJd();
    view.StaticText12->setText(qs(dateInWords(C1::YY, C1::MM, C1::DD, c)));
    view.StaticText13->setText(qs(timeInWords(C1::HH, C1::MS, C1::SC, c)));
    BornDataK.Dymd = C1::DY;
    BornDataK.Dhms = C1::DT;
    StaticText9->setText(qs(astro::Qgengoi(C1::DY, C1::YY, C1::MM, C1::DD)));
    {
        QSignalBlocker dateBox(Edit1);
        QSignalBlocker timeBox(Edit2);
        Edit1->setText(qs(runtime::FloatToStr(C1::DY)));
        Edit2->setText(qs(runtime::FloatToStr(C1::DT)));
    }
    showDayNumber();
}

void TForm96::Edit1KeyUp() {
    const astro::CaptionTable& c = captions();
    std::string dateText = ss(Edit1->text());
    std::string timeText = ss(Edit2->text());
    double date = astro::StringToFloatN(dateText.empty() ? "0" : dateText);
    double time = astro::StringToFloatN(timeText.empty() ? "0" : timeText);
    C1::Jd = astro::DYDTtoJuliandays(date, time, settings().ddu, 0);
    splitJd();
    showDayNumber();
    view.StaticText12->setText(qs(dateInWords(C1::YY, C1::MM, C1::DD, c)));
    view.StaticText13->setText(qs(timeInWords(C1::HH, C1::MS, C1::SC, c)));
    StaticText9->setText(qs(astro::Qgengoi(C1::DY, C1::YY, C1::MM, C1::DD)));
    BornDataK.Dymd = C1::DY;
    BornDataK.Dhms = C1::DT;
}

bool TForm96::Edit1KeyPress(char key) { return key != '\n'; }

void TForm96::warnIfNotCarried(const std::string& field, const std::string& text) {
    NatalDataRecord probe;
    if (field == "Dnam") probe.Dnam = text;
    if (field == "Dnat") probe.Dnat = text;
    if (field == "Dnay") probe.Dnay = text;
    // A double quote followed by a comma in the name or the remark has
    // always been warned about; the file format decides the rest.
    bool quoteComma = field != "Dnat" && text.find("\",") != std::string::npos;
    if (quoteComma || natalRecordProblem(probe, csv_)) platform::ShowMessage(captions()[143]);
}

void TForm96::Edit5Change() { warnIfNotCarried("Dnam", ss(Edit5->text())); }
void TForm96::Edit6Change() { warnIfNotCarried("Dnay", ss(Edit6->text())); }
void TForm96::Edit7Change() { warnIfNotCarried("Dnat", ss(Edit7->text())); }

void TForm96::StepClick(int index) {
    const DateTimeStep& s = dateTimeSteps[static_cast<std::size_t>(index)];
    double date = astro::StringToFloatN(ss(Edit1->text()));
    double time = astro::StringToFloatN(ss(Edit2->text()));
    C1::Jd = astro::JDplusYYMMDDHHMSSC(date, time, s.years, s.months, s.days, s.hours, s.minutes, s.seconds,
                                       settings().ddu, 0);
    SetCaptionView();
}

void TForm96::Button1Click() {
    // The date and time boxes must hold a calendar date and a clock time,
    // and the longitude and latitude boxes numbers; the dialog stays open
    // with what was typed otherwise.
    if (!view.boxesHoldAMoment()) return;
    const double date = runtime::StrToFloat(trimmed(Edit1->text()));
    const double time = runtime::StrToFloat(trimmed(Edit2->text()));
    double lon = 0, lat = 0;
    try {
        lon = runtime::StrToFloat(trimmed(Edit3->text()));
        lat = runtime::StrToFloat(trimmed(Edit4->text()));
    } catch (const runtime::EConvertError&) {
        platform::WarningBox(captions()[kCoordinateWarning]);
        return;
    }
    NatalDataRecord entered = BornDataK;
    entered.Dnam = ss(Edit5->text());
    entered.Dnay = ss(Edit6->text());
    entered.Dnat = ss(Edit7->text());
    // A text the file cannot carry would fail the write after the dialog
    // has closed and lose the whole edit: it is refused here.
    if (const std::optional<std::string> field = natalRecordProblem(entered, csv_)) {
        platform::WarningBox(notCarriedMessage(*field));
        return;
    }
    C1::Jd = astro::DYDTtoJuliandays(date, time, settings().ddu, 0);
    splitJd();
    entered.Dymd = C1::DY;
    entered.Dhms = C1::DT;
    entered.Dlon = lon;
    entered.Dlat = lat;
    // With no sex chosen the record is stored as male, the value every
    // reader gives a record whose sex it cannot read.
    entered.Dsex = ComboBox1->currentIndex() < 0 ? 0 : ComboBox1->currentIndex();
    entered.Dcan = true;
    BornDataK = entered;
    Close();
}

std::string TForm96::notCarriedMessage(const std::string& field) const {
    const QLabel* label = field == "Dnam" ? StaticText4 : field == "Dnat" ? StaticText11 : StaticText5;
    std::string message = boxName(ss(label->text())) + "の文字はこのファイルに書けません。";
    message += csv_ ? "CSV ファイルにはカンマ（,）と二重引用符（\"）が書けません。"
                    : "二重引用符とカンマの並び（\",）、改行、シフトJISにない文字は書けず、長さにも限りがあります。";
    return message + "直してから決定してください。";
}

void TForm96::Button2Click() { Close(); }

void TForm96::Button3Click() {
    NatPoDataRecord place = CoisNatPoData(captions()[140]);
    if (!place.Dcan) return;
    Edit7->setText(qs(place.Dnat));
    Edit3->setText(qs(runtime::FloatToStr(place.Dlon)));
    Edit4->setText(qs(runtime::FloatToStr(place.Dlat)));
}

void TForm96::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != this && w->isVisible() && !w->isMinimized()) w->showMinimized();
        }
    }
}

NatalDataRecord NatalDataIn(const NatalDataRecord& record, bool csv) {
    D1::CurrentDir = platform::programFolder();
    runtime::setCurrentFolder(D1::CurrentDir);
    astro::TAVOsettei(settings());
    astro::LanguageDataRead(astro::captionFileName(settings(), astro::kCommonCaptionStem), D1::LanguageDataStr);
    runtime::setCurrentFolder(D1::CurrentDir);
    checkLunarMonthTable(settings().SYSTEMDAT, captions());

    BornDataK = record;
    BornDataK.Dcan = false;
    if (BornDataK.Dymd == 0) {
        BornDataK.Dymd = clockDate();
        BornDataK.Dhms = clockTime();
    }
    NatalDataRecord result;
    try {
        auto form = std::make_unique<TForm96>(csv);
        form->Form96SetCaption();
        form->Edit5->setText(qs(BornDataK.Dnam));
        form->Edit7->setText(qs(BornDataK.Dnat));
        form->Edit6->setText(qs(BornDataK.Dnay));
        form->Edit3->setText(qs(runtime::FloatToStr(BornDataK.Dlon)));
        form->Edit4->setText(qs(runtime::FloatToStr(BornDataK.Dlat)));
        form->ComboBox1->setCurrentIndex(BornDataK.Dsex >= 0 && BornDataK.Dsex < kSexItems ? BornDataK.Dsex : -1);

        C1::Jd = astro::DYDTtoJuliandays(BornDataK.Dymd, BornDataK.Dhms, settings().ddu, 0);
        {
            QSignalBlocker dateBox(form->Edit1);
            QSignalBlocker timeBox(form->Edit2);
            form->Edit1->setText(qs(runtime::FormatFloat("00000000", BornDataK.Dymd)));
            form->Edit2->setText(qs(runtime::FormatFloat("000000", BornDataK.Dhms)));
        }
        form->StaticText14->setText(qs(dayNumberLine(C1::Jd, C1::Jd > 0)));
        splitJd();
        form->view.StaticText12->setText(qs(dateInWords(C1::YY, C1::MM, C1::DD, captions())));
        form->view.StaticText13->setText(qs(timeInWords(C1::HH, C1::MS, C1::SC, captions())));
        form->StaticText9->setText(qs(astro::Qgengoi(C1::DY, C1::YY, C1::MM, C1::DD)));

        form->ShowModal();
        result = BornDataK;
    } catch (const std::exception&) {
        platform::WarningBox(captions()[142]);
        result = NatalDataRecord{};
        result.Dsex = 0;
    }
    runtime::setCurrentFolder(D1::CurrentDir);
    return result;
}

}  // namespace dialogs
