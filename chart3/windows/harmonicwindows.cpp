#include "harmonicwindows.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <cmath>
#include <string>
#include <vector>

#include "chart3/render/chartstate.h"
#include "chart3/render/wrappers.h"
#include "chart3/settings/mainwindow_iface.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/windowkeys.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"

namespace chart3 {

namespace {

// Caption entries of the main program (own) and of the common file.
constexpr int kOwn401Window = 240;
constexpr int kOwnHarmonicsOff = 241;
constexpr int kOwnNotANumber = 242;
constexpr int kOwnNegative = 243;
constexpr int kOwn403Window = 245;
constexpr int kOwnDividedOff = 246;
constexpr int kOwn404Window = 250;
constexpr int kOwnDialGroup = 251;
constexpr int kCommonDecide = 4;
constexpr int kCommonCancel = 2;

constexpr int kFirstNumber = 2;  // the radio items "2" to "51"
constexpr int kLastNumber = 51;
constexpr int kHiddenClicks = 5;  // releases above this show the hidden parts
constexpr std::int32_t kNoPoint = 24;

ChartVal& currentTab() { return ChartTab[CurrentTab]; }
ChartVal& currentCopy() { return ChartTabCopy[CurrentTab]; }

std::vector<std::string> harmonicItems() {
    std::vector<std::string> items;
    for (int n = kFirstNumber; n <= kLastNumber; ++n) items.push_back(std::to_string(n));
    return items;
}

platform::RadioGroup* harmonicGroup(QWidget* parent, const char* name, int y) {
    auto* g = platform::make<platform::RadioGroup>(parent, name, QString());
    g->SetItems(harmonicItems());
    g->SetColumns(5);
    g->setGeometry(8, y, 300, 188);
    return g;
}

std::string trimmed(const QLineEdit* edit) { return platform::ss(edit->text().trimmed()); }

std::string itemNumberText(int index) { return std::to_string(index + kFirstNumber) + ".0"; }

std::string own(int entry) { return Form001().OwnCaptions()[entry]; }
QString common(int entry) { return platform::qs(Form001().CommonCaptions()[entry]); }

// The window's height as the hidden gesture leaves it.
void setClientHeight(platform::Form& form, int height) { form.SetClientSize(form.width(), height); }

}  // namespace

// --- TForm401 --------------------------------------------------------------------------

TForm401::TForm401() : Form("Form401") {
    SetCaption("ハーモ数設定");
    SetClientSize(420, kForm401NatalHeight);
    SetKeyPreview(true);
    RadioGroup1 = harmonicGroup(this, "RadioGroup1", 6);
    Label1 = platform::make<QLabel>(this, "Label1", platform::qs("進行"));
    Label1->setGeometry(8, 208, 100, 16);
    RadioGroup2 = harmonicGroup(this, "RadioGroup2", 226);
    Label2 = platform::make<QLabel>(this, "Label2", platform::qs("経過"));
    Label2->setGeometry(8, 428, 100, 16);
    RadioGroup3 = harmonicGroup(this, "RadioGroup3", 446);
    Edit1 = platform::make<QLineEdit>(this, "Edit1", platform::qs("2.0"));
    Edit1->setGeometry(320, 14, 90, 22);
    Edit2 = platform::make<QLineEdit>(this, "Edit2", platform::qs("0"));
    Edit2->setGeometry(320, 234, 90, 22);
    Edit3 = platform::make<QLineEdit>(this, "Edit3", platform::qs("0"));
    Edit3->setGeometry(320, 454, 90, 22);
    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("決　　定"));
    Button1->setGeometry(320, 80, 90, 26);
    Button2 = platform::make<platform::Button>(this, "Button2", platform::qs("中　　止"));
    Button2->setGeometry(320, 114, 90, 26);
    Button3 = platform::make<platform::Button>(this, "Button3", platform::qs("調波解除"));
    Button3->setGeometry(320, 160, 90, 26);
    RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
    RadioGroup2->OnClick = [this] { RadioGroup2Click(); };
    RadioGroup3->OnClick = [this] { RadioGroup3Click(); };
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
}

void TForm401::HarmonicDialogPrepare() {
    SetCaption(own(kOwn401Window));
    Button1->setText(common(kCommonDecide));
    Button2->setText(common(kCommonCancel));
    Button3->setText(platform::qs(own(kOwnHarmonicsOff)));
    ChartVal& tab = currentTab();
    if (tab.HMN < 1.0) tab.HMN = 2.0;
    RadioGroup1->SetItemIndex(-1);
    Edit1->setText("2.0");
    if (tab.HMN == std::floor(tab.HMN) && tab.HMN >= kFirstNumber) {
        const int index = static_cast<int>(std::min<double>(tab.HMN, kLastNumber)) - kFirstNumber;
        RadioGroup1->SetItemIndex(index);
        Edit1->setText(platform::qs(itemNumberText(index)));
    }
    Edit2->setText("0");
    Edit3->setText("0");
}

void TForm401::RadioGroup1Click() { Edit1->setText(platform::qs(itemNumberText(RadioGroup1->ItemIndex()))); }
void TForm401::RadioGroup2Click() { Edit2->setText(platform::qs(itemNumberText(RadioGroup2->ItemIndex()))); }
void TForm401::RadioGroup3Click() { Edit3->setText(platform::qs(itemNumberText(RadioGroup3->ItemIndex()))); }

void TForm401::Button1Click() {
    std::string text = trimmed(Edit1);
    if (text.empty()) text = "0";
    double natal = 0.0;
    try {
        natal = runtime::StrToFloat(text);
    } catch (const runtime::EConvertError&) {
        platform::ShowMessage(own(kOwnNotANumber));
        natal = 0.0;
    }
    if (natal < 0.0) platform::ShowMessage(own(kOwnNegative));
    // Text that is no number raises the conversion error: nothing is stored.
    const double progressed = runtime::StrToFloat(trimmed(Edit2));
    const double transit = runtime::StrToFloat(trimmed(Edit3));
    for (ChartVal* v : {&currentTab(), &currentCopy()}) {
        v->HMN = natal;
        v->hnp = progressed;
        v->hnt = transit;
    }
    SetModalResult(platform::mrOk);
}

void TForm401::Button2Click() { SetModalResult(platform::mrOk); }

void TForm401::Button3Click() {
    ChartVal& tab = currentTab();
    tab.hnp = 0.0;
    tab.hnt = 0.0;
    ChartVal& copy = currentCopy();
    copy.HMN = 1.0;
    copy.hnp = 0.0;
    copy.hnt = 0.0;
    copy.dhp = kNoPoint;
    SetModalResult(platform::mrOk);
}

void TForm401::FormMouseUp(Qt::KeyboardModifiers modifiers) {
    std::int32_t& count = Form001().SpecialMode();
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if ((modifiers & all) == all) {
        ++count;
        if (count > kHiddenClicks) setClientHeight(*this, kForm401FullHeight);
    } else {
        count = 0;
        setClientHeight(*this, kForm401NatalHeight);
    }
}

void TForm401::mouseReleaseEvent(QMouseEvent* event) {
    Form::mouseReleaseEvent(event);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    platform::guarded([&] { FormMouseUp(modifiers); });
}

void TForm401::FormKeyUp(QKeyEvent& event) { platform::closeOnEscapeRelease(*this, event); }

void TForm401::FormClose(platform::CloseAction&) { Form001().SpecialMode() = 0; }

// --- TForm404 --------------------------------------------------------------------------

namespace {

// An orb box's number (0 for text that is no number), written back into the
// box so that the user sees the value used.
double orbShown(QLineEdit* box) {
    const double orb = SafeStrToFloat(platform::ss(box->text()));
    const QString shown = platform::qs(runtime::FloatToStr(orb));
    if (box->text() != shown) box->setText(shown);
    return orb;
}

}  // namespace

TForm404::TForm404() : Form("Form404") {
    SetCaption("ｴﾊﾞｰﾃﾞｨﾝ･ﾊｰﾓ設定");
    SetClientSize(380, 250);
    SetKeyPreview(true);
    RadioGroup1 = platform::make<platform::RadioGroup>(this, "RadioGroup1", platform::qs("ﾊｰﾓﾀﾞｲﾔﾙ選択　 　ﾊｰﾓ数"));
    RadioGroup1->SetItems({" 30゜dial HN=12", " 45゜dial HN=8", " 90゜dial HN=4", "180゜dial HN=2"});
    RadioGroup1->setGeometry(8, 6, 250, 110);
    StaticText1 = platform::make<QLabel>(this, "StaticText1");
    StaticText1->setGeometry(170, 6, 86, 16);
    CheckListBox1 = platform::make<QListWidget>(this, "CheckListBox1");
    CheckListBox1->setFlow(QListView::TopToBottom);
    CheckListBox1->setWrapping(true);
    CheckListBox1->setResizeMode(QListView::Adjust);
    CheckListBox1->setGridSize(QSize(80, 20));
    CheckListBox1->setGeometry(8, 124, 250, 66);
    CheckListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const char* pair : {"ＮーＮ", "ＮーＰ", "ＮーＴ", "ＰーＮ", "ＰーＰ", "ＰーＴ", "ＴーＮ", "ＴーＰ", "ＴーＴ"}) {
        auto* item = new QListWidgetItem(platform::qs(pair), CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    auto* orbLabel = platform::make<QLabel>(this, "Label1", platform::qs("オーブ"));
    orbLabel->setGeometry(8, 200, 60, 22);
    Edit1 = platform::make<QLineEdit>(this, "Edit1");
    Edit1->setGeometry(70, 200, 80, 22);
    Edit2 = platform::make<QLineEdit>(this, "Edit2");
    Edit2->setGeometry(160, 200, 80, 22);
    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("決　　定"));
    Button1->setGeometry(274, 14, 96, 26);
    Button4 = platform::make<platform::Button>(this, "Button4", platform::qs("調波解除"));
    Button4->setGeometry(274, 52, 96, 26);
    Button2 = platform::make<platform::Button>(this, "Button2", platform::qs("中　　止"));
    Button2->setGeometry(274, 90, 96, 26);
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    // An orb box shows the number it stands for as soon as it is left.
    for (QLineEdit* orb : {Edit1, Edit2}) on(orb, &QLineEdit::editingFinished, [orb] { orbShown(orb); });
}

void TForm404::Form404SetCaption() {
    SetCaption(own(kOwn404Window));
    Button1->setText(common(kCommonDecide));
    Button4->setText(platform::qs(own(kOwnHarmonicsOff)));
    Button2->setText(common(kCommonCancel));
    RadioGroup1->setTitle(platform::qs(own(kOwnDialGroup)));
    const double hmn = currentTab().HMN;
    StaticText1->setText(platform::qs("HN=" + runtime::FloatToStr(360.0 / hmn)));
    RadioGroup1->SetItemIndex(-1);
    if (hmn == std::floor(hmn)) {
        const int numbers[4] = {12, 8, 4, 2};
        for (int i = 0; i < 4; ++i)
            if (hmn == numbers[i]) RadioGroup1->SetItemIndex(i);
    }
    for (int i = 0; i < 9; ++i)
        CheckListBox1->item(i)->setCheckState(DialPairOff[static_cast<std::size_t>(i)] == 0 ? Qt::Checked
                                                                                            : Qt::Unchecked);
    Edit1->setText(platform::qs(runtime::FloatToStr(DialOrb)));
    Edit2->setText(platform::qs(runtime::FloatToStr(DialTightOrb)));
}

void TForm404::Button1Click() {
    ChartVal& tab = currentTab();
    const double numbers[4] = {12.0, 8.0, 4.0, 2.0};
    if (RadioGroup1->ItemIndex() >= 0) tab.HMN = numbers[RadioGroup1->ItemIndex()];
    ChartVal& copy = currentCopy();
    copy.dhp = tab.dhp;
    copy.HMN = tab.HMN;
    copy.HMNT = tab.HMNT;
    for (int i = 0; i < 9; ++i)
        DialPairOff[static_cast<std::size_t>(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked ? 0 : 1;
    DialOrb = orbShown(Edit1);
    DialTightOrb = orbShown(Edit2);
    SetModalResult(platform::mrOk);
}

void TForm404::Button2Click() { SetModalResult(platform::mrOk); }

void TForm404::Button4Click() {
    ChartVal& copy = currentCopy();
    copy.HMNT = 0;
    copy.HMN = 1.0;
    copy.dhp = kNoPoint;
    SetModalResult(platform::mrOk);
}

void TForm404::FormKeyUp(QKeyEvent& event) { platform::closeOnEscapeRelease(*this, event); }

// --- TForm403 --------------------------------------------------------------------------

TForm403::TForm403() : Form("Form403") {
    SetCaption("分割調波感受点");
    SetClientSize(300, 120);
    SetKeyPreview(true);
    ComboBox1 = platform::make<QComboBox>(this, "ComboBox1");
    ComboBox1->setFont(platform::uiFont("ＭＳ ゴシック", -16));
    for (unsigned point = 0; point < 24; ++point) ComboBox1->addItem(QString(QChar(char16_t(0xE000 + point))));
    ComboBox1->setGeometry(16, 16, 120, 28);
    Button1 = platform::make<platform::Button>(this, "Button1", platform::qs("決　　定"));
    Button1->setGeometry(180, 10, 110, 26);
    Button2 = platform::make<platform::Button>(this, "Button2", platform::qs("分割調波解除"));
    Button2->setGeometry(180, 46, 110, 26);
    Button3 = platform::make<platform::Button>(this, "Button3", platform::qs("中　　止"));
    Button3->setGeometry(180, 82, 110, 26);
    on(ComboBox1, &QComboBox::activated, [this] { ComboBox1Change(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
}

void TForm403::Form403SetCaption() {
    SetCaption(own(kOwn403Window));
    Button1->setText(common(kCommonDecide));
    Button2->setText(platform::qs(own(kOwnDividedOff)));
    Button3->setText(common(kCommonCancel));
}

void TForm403::ComboBox1Change() { currentTab().dhp = ComboBox1->currentIndex(); }

void TForm403::Button1Click() {
    currentCopy().dhp = currentTab().dhp;
    SetModalResult(platform::mrOk);
}

void TForm403::Button2Click() {
    currentCopy().dhp = kNoPoint;
    SetModalResult(platform::mrOk);
}

void TForm403::Button3Click() { SetModalResult(platform::mrOk); }

void TForm403::FormKeyUp(QKeyEvent& event) { platform::closeOnEscapeRelease(*this, event); }

}  // namespace chart3
