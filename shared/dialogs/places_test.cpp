// Place files and the place list.
#include "places.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include "datetime_testenv.h"
#include "platform/canvas.h"
#include "platform/listbox.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "runtime/sjis.h"

namespace {

using namespace platform::test;
using dialogs::NatPoDataRecord;
using dialogs::testing::ProgramFolderEnv;
using platform::qs;
using platform::ss;
namespace D1 = dialogs::KEB32tavocommD1;

// Each row's UTF-8 line is turned into CP932 before parsing, so ASCII and two-byte names go
// through the same byte reader. A row either expects no place or gives all four fields. "quoted
// fields" shows the quotes round each field are dropped. "blank after longitude" shows that a
// blank alone can end the longitude, and that the name and remark are trimmed. The link rows show
// that brackets are added to the name and that coordinates which are no place on the globe come
// back as 0.
TEST(PlaceFile, LinesReadAsLongitudeLatitudeNameAndRemark) {
    // The name is 100 'x' bytes followed by a quoted "q", so its quote marks start past byte 101.
    // The "quote beyond 101 bytes stays" row expects them kept in the name as they stand.
    const std::string longName = std::string(100, 'x') + "\"q\"";
    const struct {
        const char* name;
        std::string line;  // UTF-8
        bool place;
        double lon, lat;
        std::string placeName, remark;
    } rows[] = {
        {"plain", "139.6917,35.6895,東京,都庁", true, 139.6917, 35.6895, "東京", "都庁"},
        {"quoted fields", "\"-0.1276\",\"51.5072\",\"ロンドン\",\"\"", true, -0.1276, 51.5072, "ロンドン", ""},
        {"blank after longitude", "  151.2 -33.87, シドニー , 州都 ,", true, 151.2, -33.87, "シドニー", "州都"},
        {"fifth field ignored", "1,2,名,備考,余り", true, 1, 2, "名", "備考"},
        {"a longitude that is no number", "東,35,名,,", false, 0, 0, "", ""},
        {"sub-list link", "0,0,北海道,p\\na01", true, 0, 0, "[北海道]", "p\\na01"},
        // A link is a link whatever its coordinates hold; they show where
        // they are a place on the globe, else as 0.
        {"link with its coordinates", "141.35,43.06,北海道,p\\natjp01", true, 141.35, 43.06, "[北海道]", "p\\natjp01"},
        {"link with dashes", "-,-,北海道,p\\natjp01", true, 0, 0, "[北海道]", "p\\natjp01"},
        {"link with empty coordinates", ",,北海道,p\\natjp01", true, 0, 0, "[北海道]", "p\\natjp01"},
        {"link with numbers that are none", "nan,1e400,北海道,p\\natjp01", true, 0, 0, "[北海道]", "p\\natjp01"},
        {"link off the globe", "500,35,北海道,p\\natjp01", true, 0, 0, "[北海道]", "p\\natjp01"},
        {"quote beyond 101 bytes stays", "1,2," + longName + ",", true, 1, 2, longName, ""},
        {"two commas", "139.7,35.7,東京", false, 0, 0, "", ""},
        {"empty line", "", false, 0, 0, "", ""},
    };
    // No `why` is passed here, so a damaged line such as "a longitude that is no number" must give
    // nothing, while every link row must still give a place.
    for (const auto& r : rows) {
        auto place = dialogs::parsePlaceLine(runtime::utf8ToSjis(r.line));
        ASSERT_EQ(place.has_value(), r.place) << r.name;
        // A row expecting no place stops after the has_value check, and its other fields are not
        // compared.
        if (!place) continue;
        EXPECT_DOUBLE_EQ(place->Dlon, r.lon) << r.name;
        EXPECT_DOUBLE_EQ(place->Dlat, r.lat) << r.name;
        EXPECT_EQ(place->Dnat, r.placeName) << r.name;
        EXPECT_EQ(place->Dnay, r.remark) << r.name;
    }
}

// A line whose longitude or latitude cannot be read is damaged, never a
// place at 0: the reader says which number and why, with the name read.
TEST(PlaceFile, ALineWhoseNumberCannotBeReadIsNoPlace) {
    // 10 << 20 is 10,485,760 nines, more digits than make a number. The expected `why` quotes only
    // the first 32 of them and then an ellipsis, so the message stays short however long the field
    // is.
    const std::string digits(10 << 20, '9');
    const struct {
        std::string line;  // UTF-8
        std::string name;
        std::string why;
    } rows[] = {
        {"nan,35,ナン,", "ナン", "経度「nan」は数値として読めません"},
        {"139.7,inf,無限,", "無限", "緯度「inf」は数値として読めません"},
        {"-INF,35,負の無限,備考", "負の無限", "経度「-INF」は数値として読めません"},
        {"1e400,35,遠い,", "遠い", "経度「1e400」は数値として読めません"},
        {"139.7,-1e400,深い,", "深い", "緯度「-1e400」は数値として読めません"},
        {",35,経度なし,", "経度なし", "経度がありません"},
        // A blank ends the longitude, and one comma after it is passed over.
        {"139.7 ,,緯度なし,", "緯度なし", "緯度がありません"},
        {"139.7 ,  ,空白だけ,", "空白だけ", "緯度がありません"},
        // A comma ends the longitude; the next comma ends the latitude.
        {"139.5,,EmptyLat,test", "EmptyLat", "緯度がありません"},
        {"139.5, ,Blank,test", "Blank", "緯度がありません"},
        {"139.5,  ,Blanks,", "Blanks", "緯度がありません"},
        {"139.5,,EmptyLat4,test,x", "EmptyLat4", "緯度がありません"},
        {"\"139.5\",\"\",Quoted,test", "Quoted", "緯度がありません"},
        {"\"\",35,引用だけ,", "引用だけ", "経度がありません"},
        {"東,35,名,", "名", "経度「東」は数値として読めません"},
        {"139.7,35x,名,", "名", "緯度「35x」は数値として読めません"},
        {digits + ",35,長い,", "長い", "経度「" + digits.substr(0, 32) + "…」は数値として読めません"},
    };
    // Each line is read twice. Without `why` it must give nothing. With `why` it must give the
    // place with its name, and the reason saying which field failed and how.
    for (const auto& r : rows) {
        // Only the first 40 bytes go into the trace, so the ten-megabyte line does not flood a
        // failure message.
        SCOPED_TRACE(r.line.substr(0, 40));
        const std::string sjis = runtime::utf8ToSjis(r.line);
        EXPECT_FALSE(dialogs::parsePlaceLine(sjis).has_value());
        std::string why;
        const auto place = dialogs::parsePlaceLine(sjis, &why);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->Dnat, r.name);
        EXPECT_EQ(why, r.why);
    }
    // `why` starts out non-empty, which shows that a sound line clears it rather than leaving an
    // earlier reason behind.
    std::string why = "earlier";
    ASSERT_TRUE(dialogs::parsePlaceLine("139.7,35.7,x,", &why).has_value());
    EXPECT_EQ(why, "");
}

// The bounds themselves (±180 for longitude, ±90 for latitude) are accepted, and anything beyond
// them or NaN is refused. Only the start of the message is checked: the field's word and, for a
// number, its printed value. For example, longitude 500 must give a text opening with "経度 500 ".
TEST(PlaceProblem, APlaceOffTheGlobeIsRefusedWithTheValueNamed) {
    const struct {
        double longitude, latitude;
        const char* named;  // "" for a place on the globe
    } cases[] = {
        {139.7671, 35.6812, ""},
        {180, 90, ""},
        {-180, -90, ""},
        {0, 95, "緯度 95 "},
        {0, -90.5, "緯度 -90.5 "},
        {500, 0, "経度 500 "},
        {-180.01, 0, "経度 -180.01 "},
        {std::nan(""), 0, "経度 "},
        {0, std::nan(""), "緯度 "},
    };
    for (const auto& c : cases) {
        const std::string problem = dialogs::placeProblem(c.longitude, c.latitude);
        // An empty `named` marks a place on the globe, whose problem text must be empty.
        // rfind(named, 0) == 0 is a starts-with test.
        if (*c.named == 0)
            EXPECT_EQ(problem, "") << c.longitude << " " << c.latitude;
        else
            EXPECT_EQ(problem.rfind(c.named, 0), 0u) << problem;
    }
}

// Degrees and minutes add as degrees plus minutes / 60, so "3 5" gives 3 + 5/60. A leading S or W
// makes the value negative, as "S33.9" gives -33.9. Minutes keep their own sign, so "35 -30" gives
// 35 - 30/60 = 34.5. A blank after the letter leaves nothing read, so "S 33.9" gives 0. The result
// is false for any value of 0, so "0" and "N0" count as not valid.
TEST(PlaceFile, CoordinateTextsReadAsDegreesAndMinutes) {
    const struct {
        const char* text;
        bool valid;
        double value;
    } rows[] = {
        {"5", true, 5},
        {"3 5", true, 3 + 5 / 60.0},
        {"35.5", true, 35.5},
        {"35ﾟ41", true, 35 + 41 / 60.0},
        {"35ﾟ41'", true, 35 + 41 / 60.0},
        {"35 30", true, 35.5},
        {"35  30", true, 35.5},
        {"35:30", true, 35.5},
        {"S33.9", true, -33.9},
        {"w139.5", true, -139.5},
        {"-12", true, -12},
        {"E139ﾟ41'", true, 139 + 41 / 60.0},
        {"35 -30", true, 34.5},
        {"35°41", true, 35},  // a two-byte separator leaves the minutes unread
        {"S 33.9", false, 0},
        {"0", false, 0},
        {"N", false, 0},
        {"N0", false, 0},
        {"", false, 0},
    };
    // `value` starts at 99. The rows expecting 0 therefore show that the call stores its value
    // even when it returns false.
    for (const auto& r : rows) {
        double value = 99;
        EXPECT_EQ(D1::chachstr60(r.text, value), r.valid) << r.text;
        EXPECT_NEAR(value, r.value, 1e-12) << r.text;
    }
}

// The padding is the widest name minus the name's own width in bytes: "東京" is 4 CP932 bytes, so a
// widest name of 8 gives 4 blanks. Decimal rows put latitude first and cut to three decimals
// rather than rounding, so 35.6895 shows as 35.689 and 139.6917 as 139.691. Degree and minute rows
// also cut: 0.6895 × 60 = 41.37 gives 41'.
TEST(PlaceFile, RowsShowNamesOrNamesWithCoordinates) {
    const NatPoDataRecord tokyo{139.6917, 35.6895, "東京", "都庁", false};
    const NatPoDataRecord santiago{-70.6693, -33.4489, "Santiago", "", false};
    const NatPoDataRecord quito{-78.5, -0.25, "Quito", "x", false};
    // Without withData the row is the bare name, whatever widestName and decimal hold.
    EXPECT_EQ(dialogs::placeRowText(tokyo, 8, false, true), "東京");
    EXPECT_EQ(dialogs::placeRowText(tokyo, 8, true, true), "東京    N35.689 E139.691 都庁");
    EXPECT_EQ(dialogs::placeRowText(tokyo, 8, true, false), "東京    N35ﾟ41' E139ﾟ41' 都庁");
    // Santiago is exactly as wide as the widest name, so no blank comes before the latitude. The
    // longitude's degrees take three digits (W070.669). An empty remark still leaves the blank
    // after the longitude.
    EXPECT_EQ(dialogs::placeRowText(santiago, 8, true, true), "SantiagoS33.448 W070.669 ");
    EXPECT_EQ(dialogs::placeRowText(quito, 6, true, false), "Quito S 0ﾟ15' W 78ﾟ30' x");
    // No name gets more than 22 blanks.
    EXPECT_EQ(dialogs::placeRowText(tokyo, 60, true, true), "東京" + std::string(22, ' ') + "N35.689 E139.691 都庁");

    // Outside rows the minutes take two digits with a leading zero: 35.05 has 3 minutes and shows
    // as "35ﾟ03'". A minus sign comes before the degrees: -33.9 has 54 minutes and shows as
    // "-33ﾟ54'".
    EXPECT_EQ(dialogs::coordinateText(35.5, false), "35ﾟ30'");
    EXPECT_EQ(dialogs::coordinateText(35.05, false), "35ﾟ03'");
    EXPECT_EQ(dialogs::coordinateText(-33.9, false), "-33ﾟ54'");
    EXPECT_EQ(dialogs::coordinateText(-33.9, true), "-33.9");
    // Whole minutes, also where the binary fraction falls a hair short.
    EXPECT_EQ(dialogs::coordinateText(35 + 59 / 60.0, false), "35ﾟ59'");
    // 139.7 is held a hair below 139.7, so 0.7 × 60 comes out just under 42. A plain cut would
    // give 41, but 42 is expected.
    EXPECT_EQ(dialogs::coordinateText(139.7, false), "139ﾟ42'");
    // Inside a row, minutes below ten get a blank rather than a zero (" 3'", " 6'"), and longitude
    // degrees take three places ("W  0"). Here -0.1 gives 6 minutes and 51.05 gives 3.
    EXPECT_EQ(dialogs::placeRowText({-0.1, 51.05, "London", "", false}, 6, true, false), "LondonN51ﾟ 3' W  0ﾟ 6' ");
}

// A root list of three places, one of them a link to a sub-list of two.
class PlaceList : public ::testing::Test {
protected:
    // The root list exists only with the language extension and the sub-list only as ".dat", so
    // both branches of placeFileName are used. The remark "p\\na01" is the stem p\na01, which is
    // read from sys/p/na01.dat. CheckSyousu = 1 makes the boxes show decimal degrees, and
    // NatPoDataViewType = 0 shows names only.
    void SetUp() override {
        env.putText("sys/NATALPO.jpn",
                    "139.6917,35.6895,東京,都庁\r\n0,0,北海道,p\\na01\r\n135.5023,34.6937,大阪,府庁\r\n");
        env.putText("sys/p/na01.dat", "141.3469,43.0642,札幌,道庁\r\n140.729,41.7687,函館,\r\n");
        D1::CheckSyousu = 1;
        D1::NatPoDataViewType = 0;
        // These globals outlive each CoisNatPoData call. The remembered row per level (the root
        // row restored after Backspace comes from here) is cleared so that no test inherits
        // another's position.
        for (auto& row : D1::natpointdatafileDepthnumber) row = 0;
    }
    ProgramFolderEnv env;
};

platform::ListBox* list(platform::Form& f) { return find<platform::ListBox>(&f, "ListBox1"); }

// Only a press is sent, at the row's centre. A press alone selects the row and runs the click
// handler, which is enough to open a link at once.
void clickRow(platform::Form& f, int row) {
    auto* l = list(f);
    QPoint at = l->ItemRect(row).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, l->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(l->viewport(), &press);
}

// The double-click event follows clickRow's press at the same point, in the order a real double
// click arrives.
void doubleClickRow(platform::Form& f, int row) {
    clickRow(f, row);
    auto* l = list(f);
    QPoint at = l->ItemRect(row).center();
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, l->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(l->viewport(), &twice);
}

// Keys are sent to the list box, not to the form.
void pressKey(platform::Form& f, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(list(f), &down);
}

std::string boxText(platform::Form& f, const char* name) { return ss(find<QLineEdit>(&f, name)->text()); }

// The root list opens with a blank row 0 before its three places, and a sub-list opens with a back
// row. Clicking link row 2 descends and stores the stem at level 1. Clicking a place fills Edit1
// with the latitude and Edit2 with the longitude, as decimal text because CheckSyousu is 1. Return
// confirms the row that is selected.
TEST_F(PlaceList, DescendsIntoASubListGoesBackWithBackspaceAndConfirmsAPlace) {
    ModalDriver windows;
    windows.expect("Form97", [](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "計算地選択 Ver. 10.00");
        EXPECT_EQ(list(f)->Items(), (std::vector<std::string>{"  ", "東京", "[北海道]", "大阪"}));
        clickRow(f, 2);
        EXPECT_EQ(D1::natpointdatafileDepth, 1);
        EXPECT_EQ(D1::natpointdatafilename[1], "p\\na01");
        EXPECT_EQ(list(f)->Items(), (std::vector<std::string>{"[戻る]", "札幌", "函館"}));
        clickRow(f, 1);
        EXPECT_EQ(boxText(f, "Edit1"), "43.0642");
        EXPECT_EQ(boxText(f, "Edit2"), "141.3469");
        EXPECT_EQ(boxText(f, "Edit3"), "札幌");
        EXPECT_EQ(boxText(f, "Edit4"), "道庁");
        pressKey(f, Qt::Key_Backspace);
        EXPECT_EQ(D1::natpointdatafileDepth, 0);
        EXPECT_EQ(list(f)->ItemIndex(), 2);  // the row remembered for the root
        clickRow(f, 3);
        pressKey(f, Qt::Key_Return);
    });
    // The result carries the file's coordinates unchanged, with Dcan set because Return chose a
    // place.
    NatPoDataRecord r = dialogs::CoisNatPoData("出生地");
    EXPECT_TRUE(r.Dcan);
    EXPECT_EQ(r.Dnat, "大阪");
    EXPECT_EQ(r.Dnay, "府庁");
    EXPECT_DOUBLE_EQ(r.Dlon, 135.5023);
    EXPECT_DOUBLE_EQ(r.Dlat, 34.6937);
}

// Moving the selection with an arrow key acts at once. Down from row 1 onto link row 2 descends.
// Up from the first sub-list place onto back row 0 returns, and row 1 shows the root's names
// again. Button2 closes without a choice, so Dcan stays false.
TEST_F(PlaceList, ArrowKeysOpenASubListAndGoBackAtOnce) {
    ModalDriver windows;
    windows.expect("Form97", [](platform::Form& f) {
        clickRow(f, 1);
        pressKey(f, Qt::Key_Down);  // onto the link
        EXPECT_EQ(D1::natpointdatafileDepth, 1);
        clickRow(f, 1);
        pressKey(f, Qt::Key_Up);  // onto the back row
        EXPECT_EQ(D1::natpointdatafileDepth, 0);
        EXPECT_EQ(list(f)->Item(1), "東京");
        clickButton(&f, "Button2");
    });
    EXPECT_FALSE(dialogs::CoisNatPoData("").Dcan);
}

// There are two openings. The first double click returns the file's full 35.6895. In the second,
// Button5 switches the boxes to degrees and minutes, rewriting them as 35ﾟ41' and 139ﾟ41'. OK then
// reads the boxes back, so the result is 35 + 41/60 and the fraction of a minute is lost.
TEST_F(PlaceList, DoubleClickKeepsFullPrecisionOkInDegreesAndMinutesCutsToMinutes) {
    ModalDriver windows;
    windows.expect("Form97", [](platform::Form& f) { doubleClickRow(f, 1); });
    windows.expect("Form97", [](platform::Form& f) {
        clickRow(f, 1);
        clickButton(&f, "Button5");
        EXPECT_EQ(ss(find<QPushButton>(&f, "Button5")->text()), "度分表示");
        EXPECT_EQ(ss(find<QLabel>(&f, "Label5")->text()), "(-SW)60?60?");
        EXPECT_EQ(boxText(f, "Edit1"), "35ﾟ41'");
        EXPECT_EQ(boxText(f, "Edit2"), "139ﾟ41'");
        clickButton(&f, "Button1");
    });
    NatPoDataRecord full = dialogs::CoisNatPoData("");
    EXPECT_TRUE(full.Dcan);
    EXPECT_DOUBLE_EQ(full.Dlat, 35.6895);
    NatPoDataRecord cut = dialogs::CoisNatPoData("");
    EXPECT_TRUE(cut.Dcan);
    EXPECT_DOUBLE_EQ(cut.Dlat, 35 + 41 / 60.0);
    EXPECT_DOUBLE_EQ(cut.Dlon, 139 + 41 / 60.0);
    EXPECT_EQ(cut.Dnat, "東京");
}

// Three warnings are scripted in order. First, "N0" reads as 0, which chachstr60 reports as not
// valid. Second, the longitude box is empty. Third, link row 2 is double-clicked. Each one leaves
// the window open, and the last does not descend.
TEST_F(PlaceList, UnreadableCoordinatesAndDoubleClickedLinksWarnAndStay) {
    ScriptedDialogs boxes;
    boxes.expect(DialogKind::Warning, "座標エラー");
    boxes.expect(DialogKind::Warning, "座標エラー");
    boxes.expect(DialogKind::Warning, "座標エラー");
    ModalDriver windows;
    windows.expect("Form97", [](platform::Form& f) {
        typeInto(&f, "Edit1", "N0");  // on the equator: not valid
        typeInto(&f, "Edit2", "139.7");
        clickButton(&f, "Button1");
        typeInto(&f, "Edit1", "35.7");
        typeInto(&f, "Edit2", "");
        clickButton(&f, "Button1");
        EXPECT_TRUE(f.isVisible());
        // The row is selected without a press, so no click handler runs. A press on the link would
        // descend before the double click arrived.
        list(f)->SetItemIndex(2);
        auto* l = list(f);
        QPoint at = l->ItemRect(2).center();
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, l->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &twice);
        EXPECT_EQ(D1::natpointdatafileDepth, 0);
        // "S33 52" gives -(33 + 52/60), and "E151 12" gives 151 + 12/60 = 151.2. The remark is
        // returned with its blanks as typed.
        typeInto(&f, "Edit1", "S33 52");
        typeInto(&f, "Edit2", "E151 12");
        typeInto(&f, "Edit3", "シドニー");
        typeInto(&f, "Edit4", " 港 ");
        clickButton(&f, "Button1");
    });
    NatPoDataRecord r = dialogs::CoisNatPoData("");
    EXPECT_TRUE(r.Dcan);
    EXPECT_DOUBLE_EQ(r.Dlat, -(33 + 52 / 60.0));
    EXPECT_DOUBLE_EQ(r.Dlon, 151.2);
    EXPECT_EQ(r.Dnay, " 港 ");
}

// The first opening reads the root list into NatPoData, and then its file is removed. The second
// opening shows a plain box naming the missing file by folder and stem, without an extension. The
// list still shows the four rows held from before, and the close box leaves the result
// unconfirmed.
TEST_F(PlaceList, MissingListFileNamesItAndKeepsThePlacesHeld) {
    ModalDriver windows;
    windows.expect("Form97", [](platform::Form& f) { clickButton(&f, "Button2"); });
    dialogs::CoisNatPoData("");  // reads the root list
    std::filesystem::remove(env.sys() + "NATALPO.jpn");
    ScriptedDialogs boxes;
    boxes.expect(DialogKind::Plain, env.sys() + "NATALPOがありません");
    windows.expect("Form97", [](platform::Form& f) {
        EXPECT_EQ(list(f)->Count(), 4);
        closeBox(f);
    });
    EXPECT_FALSE(dialogs::CoisNatPoData("").Dcan);
}

TEST_F(PlaceList, APlaceOffTheGlobeIsLeftOutOfTheListAndNamed) {
    env.putText("sys/NATALPO.jpn",
                "139.6917,95,北極の先,\r\n"  // latitude 95
                "139.6917,35.6895,東京,都庁\r\n"
                "500,35,海の上,\r\n"  // longitude 500
                "1e308,35,遠く,\r\n"
                "139.6917,-90.5,南極の先,\r\n"
                "-180.01,-91,両方,\r\n"
                "135.5023,34.6937,大阪,府庁\r\n");
    ScriptedDialogs boxes;
    boxes.expect(DialogKind::Plain, env.sys() +
                                        "NATALPO.jpn の次の記録は場所が壊れているため読み込みません。"
                                        "\n1 行目「北極の先」：緯度「95」は -90 から 90 までの数ではありません。"
                                        "\n3 行目「海の上」：経度「500」は -180 から 180 までの数ではありません。"
                                        "\n4 行目「遠く」：経度「1E308」は -180 から 180 までの数ではありません。"
                                        "\n5 行目「南極の先」：緯度「-90.5」は -90 から 90 までの数ではありません。"
                                        "\n6 行目「両方」：経度「-180.01」は -180 から 180 までの数ではありません、"
                                        "緯度「-91」は -90 から 90 までの数ではありません。");
    ModalDriver windows;
    windows.expect("Form97", [](platform::Form& f) {
        EXPECT_EQ(list(f)->Items(), (std::vector<std::string>{"  ", "東京", "大阪"}));
        clickButton(&f, "Button2");
    });
    dialogs::CoisNatPoData("");
    EXPECT_EQ(boxes.records().size(), 1u);
}

// Unreadable numbers and a line off the globe are reported together in the same single box, whose
// opening text differs from the box for lines off the globe alone. Double-clicking 大阪 returns its
// longitude exactly as written in the file.
TEST_F(PlaceList, APlaceWhoseNumberCannotBeReadIsLeftOutOfTheListAndNamed) {
    env.putText("sys/NATALPO.jpn",
                "nan,35,ナン,\r\n"
                "139.6917,35.6895,東京,都庁\r\n"
                ",34.7,経度なし,\r\n"
                "1e400,35,遠く,\r\n"
                "500,35,海の上,\r\n"
                "135.5023,34.6937,大阪,府庁\r\n"
                "135.5,inf,無限,\r\n");
    ScriptedDialogs boxes;
    boxes.expect(DialogKind::Plain, env.sys() +
                                        "NATALPO.jpn の次の記録は壊れているため読み込みません。"
                                        "\n1 行目「ナン」：経度「nan」は数値として読めません。"
                                        "\n3 行目「経度なし」：経度がありません。"
                                        "\n4 行目「遠く」：経度「1e400」は数値として読めません。"
                                        "\n5 行目「海の上」：経度「500」は -180 から 180 までの数ではありません。"
                                        "\n7 行目「無限」：緯度「inf」は数値として読めません。");
    ModalDriver windows;
    windows.expect("Form97", [](platform::Form& f) {
        EXPECT_EQ(list(f)->Items(), (std::vector<std::string>{"  ", "東京", "大阪"}));
        doubleClickRow(f, 2);
    });
    const NatPoDataRecord chosen = dialogs::CoisNatPoData("");
    EXPECT_TRUE(chosen.Dcan);
    EXPECT_EQ(chosen.Dnat, "大阪");
    EXPECT_EQ(chosen.Dlon, 135.5023);
    EXPECT_EQ(boxes.records().size(), 1u);
}

// Each line left out is named with its own field, also an empty latitude
// after the longitude's comma; a link opens its list whatever its
// coordinates hold.
TEST_F(PlaceList, AnEmptyLatitudeIsNamedAndALinkIsALinkWhateverItsCoordinates) {
    // Each line whose latitude is empty or blank is left out and named. The "-,-" link is still
    // listed and still opens its sub-list.
    env.putText("sys/NATALPO.jpn",
                "139.5,,EmptyLat,test\r\n"
                "139.6917,35.6895,東京,都庁\r\n"
                "139.5, ,Blank,test\r\n"
                "139.5,,EmptyLat4,test,x\r\n"
                "-,-,北海道,p\\na01\r\n");
    ScriptedDialogs boxes;
    boxes.expect(DialogKind::Plain, env.sys() +
                                        "NATALPO.jpn の次の記録は壊れているため読み込みません。"
                                        "\n1 行目「EmptyLat」：緯度がありません。"
                                        "\n3 行目「Blank」：緯度がありません。"
                                        "\n4 行目「EmptyLat4」：緯度がありません。");
    ModalDriver windows;
    windows.expect("Form97", [](platform::Form& f) {
        EXPECT_EQ(list(f)->Items(), (std::vector<std::string>{"  ", "東京", "[北海道]"}));
        clickRow(f, 2);
        EXPECT_EQ(D1::natpointdatafileDepth, 1);
        EXPECT_EQ(list(f)->Items(), (std::vector<std::string>{"[戻る]", "札幌", "函館"}));
        clickButton(&f, "Button2");
    });
    dialogs::CoisNatPoData("");
    EXPECT_EQ(boxes.records().size(), 1u);
}

// The first opening confirms 大阪 by double click. The second is closed with the close box and gives
// an unconfirmed result, because a choice made in an earlier opening does not carry over.
TEST_F(PlaceList, CloseBoxAfterAnEarlierChoiceIsUnconfirmed) {
    ModalDriver windows;
    windows.expect("Form97", [](platform::Form& f) { doubleClickRow(f, 3); });
    windows.expect("Form97", [](platform::Form& f) { closeBox(f); });
    EXPECT_TRUE(dialogs::CoisNatPoData("").Dcan);
    NatPoDataRecord r = dialogs::CoisNatPoData("");
    EXPECT_FALSE(r.Dcan);
}

// Button4 switches to rows with coordinates and remark. The Tokyo row is padded to 8 bytes, the
// width of "[北海道]", and the list keeps at most one column. After the resize the OK button's
// distance to the right edge must be the same fixed number of pixels. A second click returns to
// names only.
TEST_F(PlaceList, ViewButtonShowsCoordinatesInOneColumn) {
    ModalDriver windows;
    windows.expect("Form97", [](platform::Form& f) {
        clickButton(&f, "Button4");
        EXPECT_EQ(list(f)->Item(1), "東京    N35.689 E139.691 都庁");
        EXPECT_LE(list(f)->Columns(), 1);
        f.resize(900, 500);
        f.grab().save(qs(dialogs::testing::picturePath("Form97.png")));
        // The buttons keep their distance to the right edge.
        auto* ok = find<QPushButton>(&f, "Button1");
        EXPECT_EQ(f.width() - ok->mapTo(&f, QPoint(0, 0)).x(), 692 - 608);
        clickButton(&f, "Button4");
        EXPECT_EQ(list(f)->Item(1), "東京");
        clickButton(&f, "Button2");
    });
    dialogs::CoisNatPoData("");
}

}  // namespace

namespace {

// This test runs only against the built place lists, and is skipped when they are absent. The
// settings file points the system folder at them and sets the language to jpn, so NATALPO.jpn is
// the root list. Row 1 must be a link; clicking it descends, and double-clicking the first place
// there confirms it.
TEST(ShippedPlaceList, APrefectureSubListOpensAndAPlaceInItIsChosen) {
    const std::string sys = dialogs::testing::shippedSystemFolder();
    if (sys.empty()) GTEST_SKIP() << "the shipped place lists are not built";
    ProgramFolderEnv env;
    env.put("TavoKEB32.dat", "SYS=" + sys + "\r\nZNE=+09:00\r\nLAG=jpn\r\n");
    D1::NatPoDataViewType = 0;
    ScriptedDialogs boxes;  // no message may appear
    ModalDriver windows;
    windows.expect("Form97", [](platform::Form& f) {
        EXPECT_EQ(list(f)->Item(1), "[北海道]");
        clickRow(f, 1);
        EXPECT_EQ(D1::natpointdatafileDepth, 1);
        EXPECT_GT(list(f)->Count(), 10);
        doubleClickRow(f, 1);
    });
    NatPoDataRecord r = dialogs::CoisNatPoData("");
    ASSERT_TRUE(r.Dcan);
    // Hokkaido lies between 41 and 46 degrees north, 139 and 146 east.
    EXPECT_GT(r.Dlat, 41);
    EXPECT_LT(r.Dlat, 46);
    EXPECT_GT(r.Dlon, 139);
    EXPECT_LT(r.Dlon, 146);
}

// This test checks the names view as it first opens. Each column holds the list's client height
// divided by the row height. Together the columns must cover every row, with no more than about
// one column to spare. Every column must be at least 2 pixels wider than the widest row, measured
// on a 1×1 image with the list's font. Row 1 sits directly under row 0, so rows fill each column
// from the top before the next column starts.
TEST(ShippedPlaceList, OpensWithReadableColumnsOfNames) {
    const std::string sys = dialogs::testing::shippedSystemFolder();
    if (sys.empty()) GTEST_SKIP() << "the shipped place lists are not built";
    ProgramFolderEnv env;
    env.put("TavoKEB32.dat", "SYS=" + sys + "\r\nZNE=+09:00\r\nLAG=jpn\r\n");
    D1::NatPoDataViewType = 0;
    ScriptedDialogs boxes;
    ModalDriver windows;
    windows.expect("Form97", [](platform::Form& f) {
        // As the window first opens: names view, columns as high as the list.
        platform::ListBox* l = list(f);
        const int rowsPerColumn = l->ClientHeight() / l->ItemHeight();
        EXPECT_GE(rowsPerColumn, 20);
        ASSERT_GT(l->Columns(), 1);
        EXPECT_GE(l->Columns() * rowsPerColumn, l->Count());
        EXPECT_LE(l->Columns() * (rowsPerColumn - 1), l->Count() + rowsPerColumn);
        // Every column wide enough for the longest name shown.
        const int columnWidth = l->ClientWidth() / l->Columns();
        QImage probe(1, 1, QImage::Format_RGB32);
        platform::Canvas c(probe);
        c.Font = l->Font;
        int widest = 0;
        for (int i = 0; i < l->Count(); ++i) widest = std::max(widest, c.TextWidth(l->Item(i)));
        EXPECT_GE(columnWidth, widest + 2);
        // The first rows stand at the top of the first column.
        EXPECT_EQ(l->ItemRect(1).left(), l->ItemRect(0).left());
        EXPECT_EQ(l->ItemRect(1).top(), l->ItemHeight());
        f.grab().save(qs(dialogs::testing::picturePath("Form97-first.png")));
        clickButton(&f, "Button2");
    });
    dialogs::CoisNatPoData("");
}

}  // namespace
