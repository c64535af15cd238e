/*
 * Turns argv into a CommandLine in one pass from left to right, and holds the help text.
 * Reader::read hands each argument to readOne, which matches the option name and stores its value
 * through small parsers that write their target only on success. A failure leaves its message in
 * result_.error, which ends the pass. index_ is shared state: an option that takes the next
 * argument as its value moves it on, so that value is not read again as an option. The limits are
 * spelled out again in the messages and the usage text, so a changed constant needs those changed
 * too.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

constexpr int kSmallestWidth = 90;
constexpr int kSmallestHeight = 160;
constexpr int kLargestSide = 16384;
constexpr float kLongestRun = 86400.0f;

// Digits only, so signs and spaces are refused. At most nine of them keeps the value at 999999999
// or below, which fits even a 32-bit long, so strtol cannot overflow.
std::optional<long> wholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::strtol(std::string(text).c_str(), nullptr, 10);
}

// "720x1280": both sides whole numbers within the limits.
bool readSize(std::string_view text, engine::DesktopOptions& options) {
    // Splits at the first cross: "720x1280x2" leaves "1280x2" as the height and "720x" leaves
    // nothing, and wholeNumber refuses both.
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return false;
    const auto width = wholeNumber(text.substr(0, cross));
    const auto height = wholeNumber(text.substr(cross + 1));
    if (!width || !height || *width < kSmallestWidth || *height < kSmallestHeight || *width > kLargestSide ||
        *height > kLargestSide) {
        return false;
    }
    options.windowWidth = static_cast<int>(*width);
    options.windowHeight = static_cast<int>(*height);
    return true;
}

// Seconds of game time: a plain number from 0 up to a day.
bool readSeconds(std::string_view text, float& seconds) {
    // strtof needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // end must reach the end of the text, so "3s" fails. Empty text needs its own test because
    // there end equals both the start and the end. NaN would slip through the two range
    // comparisons, hence isfinite.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value) || value < 0.0f ||
        value > kLongestRun) {
        return false;
    }
    seconds = value;
    return true;
}

class Reader {
public:
    Reader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

    CommandLine read() {
        // Stopping at the first error keeps a later argument from overwriting its message. What
        // was read before it stays in the result, so "--help --bogus" still has help set.
        for (index_ = 1; index_ < argc_ && result_.error.empty(); ++index_) readOne(argv_[index_]);
        return result_;
    }

private:
    void readOne(std::string_view arg) {
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            // The first equals sign splits, so "--screenshot=a=b.png" gives the path "a=b.png".
            if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
                name = arg.substr(0, equals);
                inlineValue = arg.substr(equals + 1);
            }
        }
        if (name == "--help" || name == "-h") {
            flag(name, inlineValue, result_.help);
        } else if (name == "--verbose") {
            flag(name, inlineValue, result_.verbose);
        } else if (name == "--fullscreen") {
            flag(name, inlineValue, result_.desktop.fullscreen);
        } else if (name == "--headless") {
            result_.headless = true;
            // The seconds may be left out; anything after that is not an option is taken for them.
            std::optional<std::string_view> value = inlineValue;
            // "--headless 5" takes the 5, while "--headless --verbose" leaves --verbose for the
            // next turn of the loop. With no value at all, headlessSeconds keeps its default.
            if (!value && index_ + 1 < argc_ && !std::string_view(argv_[index_ + 1]).starts_with("-")) {
                value = argv_[++index_];
            }
            if (value && !readSeconds(*value, result_.headlessSeconds)) {
                malformed(name, *value, "a number of seconds from 0 to 86400");
            }
        } else if (name == "--window") {
            // When required finds no value it has already set the error, so the test of value
            // comes first and malformed does not replace that message.
            if (const auto value = required(name, inlineValue); value && !readSize(*value, result_.desktop)) {
                malformed(name, *value, "WIDTHxHEIGHT, from 90x160 to 16384x16384");
            }
        } else if (name == "--screenshot") {
            if (const auto value = required(name, inlineValue)) {
                if (value->empty())
                    malformed(name, *value, "a file name");
                else
                    result_.desktop.screenshotPath = std::string(*value);
            }
        } else if (name == "--after") {
            if (const auto value = required(name, inlineValue);
                value && !readSeconds(*value, result_.desktop.screenshotAfterSeconds)) {
                malformed(name, *value, "a number of seconds from 0 to 86400");
            }
        } else if (arg.starts_with("-")) {
            result_.error = "unknown option " + std::string(arg);
        } else {
            result_.error = "unexpected argument " + std::string(arg);
        }
    }

    // An inline value is refused even when empty: "--verbose=" is an error.
    void flag(std::string_view name, const std::optional<std::string_view>& inlineValue, bool& target) {
        if (inlineValue)
            result_.error = std::string(name) + " takes no value";
        else
            target = true;
    }

    // Takes the next argument even if it starts with a dash, unlike --headless, so "--after -1" is
    // reported as a bad value and not as an unknown option.
    std::optional<std::string_view> required(std::string_view name,
                                             const std::optional<std::string_view>& inlineValue) {
        if (inlineValue) return inlineValue;
        if (index_ + 1 < argc_) return std::string_view(argv_[++index_]);
        result_.error = std::string(name) + " needs a value";
        return std::nullopt;
    }

    void malformed(std::string_view name, std::string_view value, const char* expected) {
        result_.error = "bad value for " + std::string(name) + ": \"" + std::string(value) + "\" (expected " +
                        expected + ")";
    }

    int argc_;
    const char* const* argv_;
    int index_ = 1;
    CommandLine result_;
};

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) { return Reader(argc, argv).read(); }

const std::string& usageText() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::string text =
        "usage: duskhelm2 [options]\n"
        "  --window WIDTHxHEIGHT  window size in pixels (default 450x800; 90x160 up to 16384x16384)\n"
        "  --fullscreen           start full screen (F11 toggles)\n"
        "  --screenshot PATH      write a PNG of the window, then quit\n"
        "  --after SECONDS        game time before the screenshot (default 3)\n"
        "  --headless [SECONDS]   run without a window for that long (default 3), printing the scenes "
        "passed\n"
        "  --verbose              print the debug log on stderr too (it is always written to\n"
        "                         $XDG_STATE_HOME/duskhelm2/log.txt, by default ~/.local/state/duskhelm2/)\n"
        "  --help                 show this help\n";
    return text;
}
