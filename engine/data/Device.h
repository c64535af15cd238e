#pragma once

#include <string>

namespace engine {

enum class ScreenSleep {
    SystemSetting,  // the device's own time-out applies
    NeverSleep,
};

// What the game asks of the machine it runs on. Headless runs only record the
// screen-sleep request; the desktop backend applies it.
class Device {
public:
    static Device& instance();

    // The operating system as one line ("Linux 6.1.0-13-amd64 x86_64").
    std::string operatingSystem() const;
    // Tests pin the description; an empty text goes back to the real one.
    void overrideOperatingSystem(std::string text) { os_override_ = std::move(text); }

    void setScreenSleep(ScreenSleep mode) { screen_sleep_ = mode; }
    ScreenSleep screenSleep() const { return screen_sleep_; }

    // Back to the start-up state, for tests.
    void reset();

private:
    std::string os_override_;
    ScreenSleep screen_sleep_ = ScreenSleep::SystemSetting;
};

}  // namespace engine
