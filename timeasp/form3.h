// The timing-table program's result window: the list that the search fills
// while it runs, the stop and close buttons, and the start of the main
// chart program at a double-clicked event. It is the suite's one modeless
// window; the settings window hides while it is open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "search.h"

namespace platform {
class Button;
class ListBox;
}  // namespace platform

namespace timeasp {

// The main chart program started at an event.
inline constexpr const char* kMainChartProgram = "KEB32horoZK";
// The longest parameter text the program start takes (characters).
constexpr int maxParameterChars = 79;

// The parameter text of the main chart program for an event line: " ",
// the date yyyymmdd, " ", the hour, the minute and "00" ("0000" for a line
// without minutes), " " and 80 bytes of the event text from byte 24 of the
// line's CP932 form. A line of a negative year takes its year from bytes 1
// to 5 and every later column one byte further on. The text is cut to its
// first 79 characters, never inside a character.
std::string chartStartParameters(const std::string& line);
// The arguments of a parameter text: its words between blanks.
std::vector<std::string> parameterWords(const std::string& parameters);
// The arguments of the main chart program for an event line found at a
// transit place: the date, the time and the five name words of the line's
// parameter text (missing words empty, further words left off, as the
// program reads no more), then the place's longitude and latitude (degrees,
// east and north positive) and its name.
std::vector<std::string> chartStartArguments(const std::string& line, const NatalDataRecord& place);

class TForm3 : public platform::Form {
public:
    // The settings set the search reads; onClosed runs when the window has
    // closed (the settings window shows itself again).
    TForm3(TimeAspectSettings& settings, std::function<void()> onClosed);
    ~TForm3() override;

    // The search over the settings set, the list its sink; pending window
    // messages run between its steps.
    void Listing();
    bool Searching() const { return searching_; }
    const TimingSearch* Search() const { return search_.get(); }

    void Button1Click();  // close
    void Button2Click();  // stop
    void ListBox1DblClick();
    // Starts a program of the program folder with the parameter text's
    // words as its arguments; nothing happens when the file is missing.
    static void RunProgram(const std::string& fileName, const std::vector<std::string>& arguments);

    void FormCloseQuery(bool& canClose) override;
    void FormClose(platform::CloseAction& action) override;

    platform::ListBox* ListBox1;
    platform::Button* Button1;
    platform::Button* Button2;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void searchFlags(bool searching);

    TimeAspectSettings& s_;
    std::function<void()> onClosed_;
    std::unique_ptr<PointSource> source_;
    std::unique_ptr<TimingSearch> search_;
    bool searching_ = false;
};

}  // namespace timeasp
