/*
 * Shows the timing search's results and starts the main chart program at a listed event. Listing
 * builds a point source and a TimingSearch over the shared settings and hooks the search's yield,
 * line output, messages and date into this window. While the search runs, only the stop button,
 * the list and the title bar are live, and FormCloseQuery refuses to close. The free functions
 * turn a listed line into chart arguments: chartStartParameters cuts columns from the line's CP932
 * bytes, parameterWords splits them at blanks, and chartStartArguments keeps seven words and
 * appends the transit place. FormClose runs onClosed and defers the window's deletion.
 */
#include "form3.h"

#include "form1.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/filesystem.h"
#include "platform/fonts.h"
#include "platform/listbox.h"
#include "platform/programs.h"
#include "runtime/exceptions.h"
#include "runtime/numbers.h"
#include "runtime/sjis.h"

namespace timeasp {

namespace {

constexpr int clientWidth = 492;
constexpr int clientHeight = 376;
// The list fills the client area except a 33-pixel band (376 - 343) at the bottom, which holds the
// buttons; resizeEvent keeps that band at any size.
constexpr int listHeight = 343;

// The end the close command sets.
constexpr EphmerisTime closedEnd = -1000000;

// CP932 bytes in these two ranges begin a two-byte character; every other byte is a character by
// itself.
bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// `count` bytes of a CP932 text from byte `from` (counted from 1), cut at
// its end and never inside a two-byte character.
std::string bytesAt(const std::string& b, std::size_t from, std::size_t count) {
    // `from` counts from 1, so 0 and any start past the text give an empty result.
    if (from == 0 || from > b.size()) return {};
    std::size_t start = from - 1;
    std::size_t end = std::min(b.size(), start + count);
    // Is the byte before `end` a lead byte whose trail lies beyond? Walk the
    // characters from the start of the text to know.
    std::size_t i = 0;
    // A trail byte can also fall in a lead range, so a byte cannot be judged alone. Example: "ab"
    // followed by a two-byte character, with from 2 and count 2, gives start 1 and end 3; at i 2
    // the character needs bytes 2 and 3, so end becomes 2 and the result is "b".
    while (i < end) {
        const std::size_t width = isLeadByte(static_cast<unsigned char>(b[i])) ? 2 : 1;
        if (i + width > end) {
            end = i;
            break;
        }
        i += width;
    }
    return start < end ? b.substr(start, end - start) : std::string();
}

}  // namespace

std::string chartStartParameters(const std::string& line) {
    const std::string b = runtime::utf8ToSjisLossy(line);
    // A line that begins with '-' has every column one byte further on, and the year keeps its
    // minus sign.
    const std::size_t shift = !b.empty() && b[0] == '-' ? 1 : 0;
    auto at = [&](std::size_t from, std::size_t count) { return bytesAt(b, from + shift, count); };
    // Example: year "2024", month "01", day "05", hour "12" and minute "30" give " 20240105 123000
    // ", which is followed by the text. A blank minute gives " 20240105 120000 ".
    std::string p = " " + bytesAt(b, 1, 4 + shift) + at(7, 2) + at(11, 2) + " " + at(15, 2);
    const std::string minute = at(19, 2);
    p += minute == "  " ? "0000 " : minute + "00 ";
    p += at(24, 80);
    // The bytes are converted back to UTF-8 before the limit is applied, because the limit counts
    // characters rather than bytes.
    std::string text = runtime::sjisToUtf8(p);
    // At most 79 characters.
    std::size_t chars = 0, i = 0;
    while (i < text.size() && chars < maxParameterChars) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The length of each UTF-8 sequence comes from its first byte. The resize below never
        // grows the text, even if the last sequence is cut short.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++chars;
    }
    text.resize(std::min(i, text.size()));
    return text;
}

// Runs of blanks and blanks at either end yield no empty words. For example, " 20240105 123000
// Sun" becomes the three words "20240105", "123000" and "Sun".
std::vector<std::string> parameterWords(const std::string& parameters) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : parameters) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::vector<std::string> chartStartArguments(const std::string& line, const NatalDataRecord& place) {
    constexpr std::size_t kMomentAndNameWords = 7;
    std::vector<std::string> args = parameterWords(chartStartParameters(line));
    // Fixing the count at seven puts the longitude, latitude and place name at indexes 7, 8 and 9
    // for any line.
    args.resize(kMomentAndNameWords);
    args.push_back(runtime::FloatToStr(place.Dlon));
    args.push_back(runtime::FloatToStr(place.Dlat));
    args.push_back(place.Dnat);
    return args;
}

TForm3::TForm3(TimeAspectSettings& settings, std::function<void()> onClosed)
    : Form("Form3"), s_(settings), onClosed_(std::move(onClosed)) {
    SetCaption("時期表");
    setFont(platform::uiFont("ＭＳ ゴシック", -12));
    SetClientSize(clientWidth, clientHeight);
    ListBox1 = platform::make<platform::ListBox>(this, "ListBox1");
    ListBox1->Font.Name = "ＭＳ ゴシック";
    ListBox1->Font.Height = -12;
    ListBox1->SetItemHeight(12);
    ListBox1->OnDblClick = [this] { ListBox1DblClick(); };
    Button1 = platform::make<platform::Button>(this, "Button1", QString("閉じる"));
    Button2 = platform::make<platform::Button>(this, "Button2", QString("中止"));
    // Close stays off until a search has ended; stop is the default button.
    Button1->setEnabled(false);
    Button2->SetDefault(true);
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    // The window starts with the idle frame, which has the system menu, minimize and close boxes.
    searchFlags(false);
    centreOnScreen(*this);
}

TForm3::~TForm3() = default;

void TForm3::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    const int w = width(), h = height();
    // Example at 492 by 376: the list is 343 high, close sits at x 408 and y 347, and stop sits 84
    // pixels further left.
    ListBox1->setGeometry(0, 0, w, h - (clientHeight - listHeight));
    Button1->setGeometry(w - 84, h - 29, 78, 24);
    Button2->setGeometry(w - 168, h - 29, 78, 24);
}

void TForm3::searchFlags(bool searching) {
    const bool shown = isVisible();
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (!searching) flags |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    // Setting window flags hides a shown Qt widget, so a window that was visible is shown again.
    setWindowFlags(flags);
    if (shown) show();
}

// Each run replaces the previous source and search, so ListLines and the list both start empty.
void TForm3::Listing() {
    searching_ = true;
    searchFlags(true);
    Button1->setEnabled(false);
    Button2->setEnabled(true);
    ListBox1->Clear();
    source_ = std::make_unique<EphemerisPointSource>(s_);
    search_ = std::make_unique<TimingSearch>(s_, *source_);
    // The yield hook lets clicks run during the search. Stop reaches Button2Click, and close
    // attempts reach FormCloseQuery.
    search_->hooks.yield = [] { QCoreApplication::processEvents(); };
    search_->hooks.addLine = [this](const std::string& line) { ListBox1->Add(line); };
    search_->hooks.message = [](const std::string& text) { platform::ShowMessage(text); };
    search_->hooks.today = [] {
        const platform::LocalDateTime now = platform::Now();
        return std::array<int, 3>{now.year, now.month, now.day};
    };
    try {
        search_->Listing();
    } catch (const std::exception& e) {
        // A period that is no number, a failed write of the file: the
        // engine has discarded the file; the window is given back.
        platform::ShowException(e);
    }
    // This point is reached after both a finished run and an exception, so the window always
    // returns to its idle state.
    searching_ = false;
    s_.FileOutputOn = 0;
    searchFlags(false);
    Button2->setEnabled(false);
    Button1->setEnabled(true);
}

void TForm3::Button2Click() {
    if (search_) search_->StopSearch();
}

void TForm3::Button1Click() {
    if (search_) search_->SearchEndET = closedEnd;
    Close();
}

void TForm3::FormCloseQuery(bool& canClose) {
    // The search works on this window's list and state: it is not freed
    // under the search.
    if (searching_) canClose = false;
}

void TForm3::FormClose(platform::CloseAction& action) {
    // deleteLater defers deletion until control returns to the event loop, so the caller of Close
    // can still use the window.
    action = platform::CloseAction::Free;
    if (onClosed_) onClosed_();
    deleteLater();
}

void TForm3::ListBox1DblClick() {
    if (searching_ || !search_) return;
    const int index = ListBox1->ItemIndex();
    // The index is checked against ListLines, not the list's item count. An index of -1, meaning
    // no selection, returns here.
    if (index < 0 || index >= static_cast<int>(search_->ListLines.size())) return;
    // The chart opens at the event's moment and at the place it was found for.
    RunProgram(kMainChartProgram,
               chartStartArguments(search_->ListLines[static_cast<std::size_t>(index)], s_.TransitPlace));
}

void TForm3::RunProgram(const std::string& fileName, const std::vector<std::string>& arguments) {
    const auto program = platform::findFile(platform::programFolder(), fileName);
    // The program is looked up in the program folder rather than the current folder, and it starts
    // with the program folder as its working folder.
    if (!program) return;
    platform::StartProgram(*program, arguments, platform::programFolder());
}

}  // namespace timeasp
