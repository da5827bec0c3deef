#include "form1.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTabWidget>
#include <exception>

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/image.h"
#include "platform/listbox.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "shared/astro/helpers.h"
#include "shared/dialogs/basicsettings.h"
#include "shared/dialogs/natalselect.h"

namespace KEB32aisyou1 {

using platform::make;
using platform::qs;
using platform::ss;

namespace {

QLabel* labelAt(QWidget* parent, const char* name, int x, int y, int w) {
    auto* l = make<QLabel>(parent, name);
    l->setGeometry(x, y, w, 22);
    return l;
}

QLineEdit* editAt(QWidget* parent, const char* name, int x, int y, int w) {
    auto* e = make<QLineEdit>(parent, name);
    e->setGeometry(x, y, w, 22);
    return e;
}

platform::Button* buttonAt(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* b = make<platform::Button>(parent, name, qs(text));
    b->setGeometry(x, y, w, 25);
    return b;
}

ClockDate clockDate() {
    const platform::LocalDateTime now = platform::Now();
    return {now.year * 10000.0 + now.month * 100.0 + now.day, now.hour * 10000.0 + now.minute * 100.0 + now.second};
}

constexpr int bottomBar = 34;

}  // namespace

TForm1::TForm1() : Form("Form1") {
    SetCaption("相性");
    SetClientSize(608, 456);

    PageControl1 = make<QTabWidget>(this, "PageControl1");
    TabSheet1 = make<QWidget>(nullptr, "TabSheet1");
    TabSheet2 = make<QWidget>(nullptr, "TabSheet2");
    TabSheet3 = make<QWidget>(nullptr, "TabSheet3");
    TabSheet4 = make<QWidget>(nullptr, "TabSheet4");
    TabSheet5 = make<QWidget>(nullptr, "TabSheet5");
    PageControl1->addTab(TabSheet1, qs("相性座相"));
    PageControl1->addTab(TabSheet2, qs("相性上昇点"));
    PageControl1->addTab(TabSheet3, qs("相性ハーフサム"));
    PageControl1->addTab(TabSheet4, qs("座興相性"));
    PageControl1->addTab(TabSheet5, qs("設定"));
    Image1 = make<platform::Image>(TabSheet1, "Image1");
    Image3 = make<platform::Image>(TabSheet2, "Image3");
    Image2 = make<platform::Image>(TabSheet3, "Image2");
    Image4 = make<platform::Image>(TabSheet4, "Image4");

    Button4 = buttonAt(this, "Button4", "出生Ａ変更", 0, 0, 84);
    Button5 = buttonAt(this, "Button5", "出生Ｂ変更", 0, 0, 84);
    Button3 = buttonAt(this, "Button3", "印 刷", 0, 0, 70);
    StaticText157 = make<QLabel>(this, "StaticText157", qs("Volarin QN 相性座相"));
    StaticText157->setAlignment(Qt::AlignCenter);
    StaticText157->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StaticText157->installEventFilter(this);
    Button21 = buttonAt(this, "Button21", "基本設定", 0, 0, 84);
    Button1 = buttonAt(this, "Button1", "終 了", 0, 0, 84);

    // Settings page: orbs and harmonic on the left, the chartSlots beside them.
    StaticText3 = labelAt(TabSheet5, "StaticText3", 8, 8, 200);
    Label2 = labelAt(TabSheet5, "Label2", 16, 34, 90);
    Edit9 = editAt(TabSheet5, "Edit9", 110, 34, 60);
    Label14 = labelAt(TabSheet5, "Label14", 16, 62, 90);
    Edit3 = editAt(TabSheet5, "Edit3", 110, 62, 60);
    Label3 = labelAt(TabSheet5, "Label3", 8, 98, 100);
    Edit2 = editAt(TabSheet5, "Edit2", 110, 98, 60);
    Label4 = labelAt(TabSheet5, "Label4", 8, 126, 100);
    Edit1 = editAt(TabSheet5, "Edit1", 110, 126, 60);
    Button6 = buttonAt(TabSheet5, "Button6", "ライト", 8, 166, 80);
    Button22 = buttonAt(TabSheet5, "Button22", "ダーク", 92, 166, 80);
    Label20 = labelAt(TabSheet5, "Label20", 184, 8, 140);
    ListBox1 = make<platform::ListBox>(TabSheet5, "ListBox1");
    ListBox1->setGeometry(184, 34, 136, 174);
    ListBox1->SetItemHeight(17);
    Label1 = labelAt(TabSheet5, "Label1", 184, 214, 140);
    Edit4 = editAt(TabSheet5, "Edit4", 184, 238, 136);
    Button40 = buttonAt(TabSheet5, "Button40", "読込", 184, 268, 66);
    Button41 = buttonAt(TabSheet5, "Button41", "記憶", 254, 268, 66);

    on(PageControl1, &QTabWidget::currentChanged, [this] { PageControl1Change(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button21, &QPushButton::clicked, [this] { Button21Click(); });
    on(Button40, &QPushButton::clicked, [this] { Button40Click(); });
    on(Button41, &QPushButton::clicked, [this] { Button41Click(); });
    on(Button6, &QPushButton::clicked, [this] { Button6Click(); });
    on(Button22, &QPushButton::clicked, [this] { Button22Click(); });
    ListBox1->OnClick = [this] { ListBox1Click(); };
    on(Edit4, &QLineEdit::textChanged, [this] { Edit4Change(); });
    on(Edit9, &QLineEdit::textChanged, [this] { Edit9Change(); });
    on(Edit3, &QLineEdit::textChanged, [this] { Edit3Change(); });
    on(Edit2, &QLineEdit::textChanged, [this] { Edit2Change(); });
    on(Edit1, &QLineEdit::textChanged, [this] { Edit1Change(); });
    Image1->OnMouseUp = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image1MouseUp(x, y); };
    charts.onReadFailed = [] { platform::ShowMessage(outOfRangeMessage); };

    layoutControls();
    platform::guarded([this] { FormCreate(); });
}

void TForm1::layoutControls() {
    const int w = width(), h = height();
    PageControl1->setGeometry(0, 0, w, std::max(h - bottomBar, 40));
    const int y = h - bottomBar + 5;
    Button4->move(4, y);
    Button5->move(92, y);
    Button3->move(180, y);
    StaticText157->setGeometry(256, y, std::max(w - 256 - 184, 60), 25);
    Button21->move(w - 180, y);
    Button1->move(w - 92, y);
}

QSize TForm1::pageArea() const {
    // Every page has the area of the page shown; pages not shown may not
    // have been laid out yet.
    QSize area = PageControl1->currentWidget() ? PageControl1->currentWidget()->size() : QSize();
    if (area.width() < 40 || area.height() < 40) area = QSize(PageControl1->width() - 8, PageControl1->height() - 30);
    return area.expandedTo(QSize(40, 40));
}

void TForm1::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    layoutControls();
    platform::guarded([this] { FormResize(); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    return Form::eventFilter(watched, event);
}

void TForm1::programFolderCurrent() { platform::setCurrentFolder(platform::programFolder()); }

void TForm1::readBasicSettings() {
    if (astro::TAVOsettei(baseSettei) != 0) {
        platform::ShowMessage("基本設定の必要があります");
        dialogs::KEB32tavocommB1::BasicTAVOSettei(baseSettei);
        programFolderCurrent();
        if (astro::TAVOsettei(baseSettei) != 0) platform::ShowMessage("基本設定の必要があります。正常な動作ができません");
    }
}

void TForm1::setCaptions() {
    auto c = [this](int n) { return qs(captions[static_cast<std::size_t>(n)]); };
    SetCaption(captions[0]);
    Button3->setText(c(1));
    Button4->setText(c(2));
    Button5->setText(c(3));
    Button21->setText(c(4));
    StaticText157->setText(c(5));
    Label2->setText(c(7));
    Label14->setText(c(8));
    Button1->setText(qs(commonCaptions[0]));
    PageControl1->setTabText(0, c(21));
    PageControl1->setTabText(1, c(42));
    PageControl1->setTabText(2, c(22));
    PageControl1->setTabText(3, c(45));
    PageControl1->setTabText(4, c(23));
    Label20->setText(c(24));
    Label3->setText(c(25));
    Label4->setText(c(26));
    Label1->setText(c(27));
    StaticText3->setText(c(28));
    Button6->setText(c(29));
    Button22->setText(c(30));
    Button40->setText(c(40));
    Button41->setText(c(41));
}

void TForm1::readPersons() {
    const double zone = charts.sources.zone;
    platform::guarded([&] { charts.A = CompatPersonRead(programFolderPath, personFileA, zone, clockDate(), personBuffer); });
    platform::guarded([&] { charts.B = CompatPersonRead(programFolderPath, personFileB, zone, clockDate(), personBuffer); });
}

void TForm1::FormCreate() {
    programFolderPath = platform::programFolder() + "/";
    readBasicSettings();
    astro::LanguageDataRead(astro::captionFileName(baseSettei, astro::kCommonCaptionStem), commonCaptions);
    astro::LanguageDataRead(astro::captionFileName(baseSettei, ownCaptionStem), captions);
    charts.sources.zone = baseSettei.ddu;
    charts.sources.ephemeris = baseSettei.EPHEMERIS;
    charts.sources.BUNTEN = baseSettei.BUNTEN;
    setCaptions();
    readPersons();
    platform::guarded([this] { CompatSettingsRead(0); });
    slotNames = readSlotNames(baseSettei.SYSTEMDAT + slotNamesFile);
    ListBox1->SetItems(std::vector<std::string>(slotNames.begin(), slotNames.end()));
    charts.setComparisonDate(clockDate().date);
    {
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(pageAspects);
    }
    Button3->setEnabled(true);
    ListBox1->SetItemIndex(0);
    redrawPages();
    fillSettingsFields();
}

void TForm1::FormResize() {
    redrawPages();
    fillSettingsFields();
}

void TForm1::PageControl1Change() {
    Button3->setEnabled(PageControl1->currentIndex() != pageSettings);
    redrawPages();
    fillSettingsFields();
}

// ---- Pages ----

template <class Draw>
void TForm1::drawOn(platform::Image* image, Draw draw) {
    if (printing && printCanvas) {
        draw(*printCanvas, printSize.width(), printSize.height());
        return;
    }
    const QSize area = pageArea();
    image->setGeometry(0, 0, area.width(), area.height());
    image->SetPictureSize(area.width(), area.height());
    {
        platform::Canvas c(image->Picture());
        draw(c, area.width(), area.height());
    }
    image->update();
}

void TForm1::redrawPages() {
    charts.CompatChartsCompute();
    CompatPageAspects();
    CompatPageHalfSum();
    CompatPageAscendant();
    CompatPageEntertainment();
}

void TForm1::CompatPageAspects() {
    aspectValues = computeAspectPage(charts.chartSlots, settings);
    drawOn(Image1, [this](platform::Canvas& c, int w, int h) {
        const int u = drawAspectPage(c, w, h, printing, {charts, settings, captions}, aspectValues);
        if (!printing) aspectUnit = u;
    });
}

void TForm1::CompatPageAscendant() {
    ascendantValues = computeAscendantPage(charts.chartSlots, settings);
    drawOn(Image3, [this](platform::Canvas& c, int w, int h) {
        drawAscendantPage(c, w, h, printing, {charts, settings, captions}, ascendantValues);
    });
}

void TForm1::CompatPageHalfSum() {
    halfSumValues = computeHalfSumPage(charts.chartSlots, settings);
    drawOn(Image2, [this](platform::Canvas& c, int w, int h) {
        drawHalfSumPage(c, w, h, printing, {charts, settings, captions}, halfSumValues);
    });
}

void TForm1::CompatPageEntertainment() {
    entertainmentValues = charts.CompatEntertainment(captions, settings.OOA, settings.OOB);
    drawOn(Image4, [this](platform::Canvas& c, int w, int h) {
        drawEntertainmentPage(c, w, h, printing, {charts, settings, captions}, entertainmentValues);
    });
}

void TForm1::printPage(int page, platform::Canvas& canvas, int width, int height) {
    struct Printing {
        TForm1& f;
        ~Printing() {
            f.printing = false;
            f.printCanvas = nullptr;
        }
    } done{*this};
    printing = true;
    printCanvas = &canvas;
    printSize = QSize(width, height);
    charts.CompatChartsCompute();
    switch (page) {
        case pageAspects: CompatPageAspects(); break;
        case pageAscendant: CompatPageAscendant(); break;
        case pageHalfSum: CompatPageHalfSum(); break;
        case pageEntertainment: CompatPageEntertainment(); break;
        default: break;
    }
}

void TForm1::printPage(int page, platform::Printer& printer) {
    printer.SetTitle(applicationTitle);
    printer.BeginDoc();
    printPage(page, printer.canvas(), printer.PageWidth(), printer.PageHeight());
    printer.EndDoc();
}

void TForm1::Image1MouseUp(int /*x*/, int y) {
    const int u = aspectUnit;
    if (y < u) Button4Click();
    else if (u < y && y < 2 * u) Button5Click();
}

// ---- Commands ----

void TForm1::Button1Click() { Close(); }

void TForm1::Button4Click() { choosePerson(false); }
void TForm1::Button5Click() { choosePerson(true); }

void TForm1::choosePerson(bool personB) {
    const char* file = personB ? personFileB : personFileA;
    HandOverBackup backup;
    try {
        backup = backupHandOver(programFolderPath);
    } catch (const std::exception& e) {
        platform::ShowException(e);
        return;  // without a backup the hand-over file is not offered to the dialog
    }
    const NatalDataRecord chosen = dialogs::CoisNatalData(false);
    programFolderCurrent();
    if (!chosen.Dcan) return;
    platform::guarded([&] { keepChosenPerson(programFolderPath, file, backup); });
    platform::guarded([&] {
        NatalDataRecord& person = personB ? charts.B : charts.A;
        person = CompatPersonRead(programFolderPath, file, charts.sources.zone, clockDate(), personBuffer);
    });
    redrawPages();
}

void TForm1::Button21Click() {
    dialogs::KEB32tavocommB1::BasicTAVOSettei(baseSettei);
    programFolderCurrent();
    FormCreate();
}

// ---- Settings page ----

void TForm1::CompatSettingsRead(int slot) {
    if (!KEB32aisyou1::CompatSettingsRead(slotFileName(baseSettei.SYSTEMDAT, slot), settings)) {
        if (!captions[396].empty()) platform::ShowMessage(captions[396]);
        settings = darkScheme();
    }
}

void TForm1::CompatSettingsWrite(int slot) {
    try {
        KEB32aisyou1::CompatSettingsWrite(slotFileName(baseSettei.SYSTEMDAT, slot), settings);
    } catch (const std::exception&) {
        // The settings stay as they are; the slot file keeps what it held.
        platform::ShowMessage(captions[storeFailedCaption]);
    }
}

void TForm1::fillSettingsFields() {
    Edit9->setText(qs(runtime::FloatToStr(settings.OOA)));
    Edit3->setText(qs(runtime::FloatToStr(settings.OOB)));
    Edit2->setText(qs(runtime::FloatToStr(settings.HN)));
    Edit1->setText(qs(runtime::FloatToStr(settings.HOB)));
    const int i = ListBox1->ItemIndex();
    if (i >= 0) Edit4->setText(qs(ListBox1->Item(i)));
}

void TForm1::Edit9Change() { settings.OOA = astro::StringToFloatN(ss(Edit9->text())); }
void TForm1::Edit3Change() { settings.OOB = astro::StringToFloatN(ss(Edit3->text())); }
void TForm1::Edit2Change() { settings.HN = astro::StringToFloatN(ss(Edit2->text())); }
void TForm1::Edit1Change() { settings.HOB = astro::StringToFloatN(ss(Edit1->text())); }

void TForm1::ListBox1Click() {
    const int i = ListBox1->ItemIndex();
    if (i >= 0) Edit4->setText(qs(ListBox1->Item(i)));
}

void TForm1::Edit4Change() {
    const int i = ListBox1->ItemIndex();
    if (i < 0 || i >= slotCountFiles) return;
    slotNames[static_cast<std::size_t>(i)] = ss(Edit4->text());
    if (ListBox1->Item(i) == slotNames[static_cast<std::size_t>(i)]) return;
    ListBox1->SetItems(std::vector<std::string>(slotNames.begin(), slotNames.end()));
    ListBox1->SetItemIndex(i);
}

void TForm1::Button40Click() {
    const int i = ListBox1->ItemIndex();
    if (i < 0) return;
    try {
        CompatSettingsRead(i);
    } catch (const std::exception& e) {
        platform::ShowException(e);
    }
    fillSettingsFields();
}

void TForm1::Button41Click() {
    const int i = ListBox1->ItemIndex();
    if (i < 0) return;
    platform::guarded([this] { writeSlotNames(baseSettei.SYSTEMDAT + slotNamesFile, slotNames); });
    CompatSettingsWrite(i);
}

void TForm1::Button6Click() {
    settings = lightScheme();
    fillSettingsFields();
}

void TForm1::Button22Click() {
    settings = darkScheme();
    fillSettingsFields();
}

}  // namespace KEB32aisyou1
