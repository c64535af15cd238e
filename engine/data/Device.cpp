/*
 * Describes the operating system from uname, unless an override text is set, and keeps that
 * override and the screen-sleep request in one shared instance.
 */
#include "engine/data/Device.h"

#include <sys/utsname.h>

namespace engine {

Device& Device::instance() {
    static Device device;
    return device;
}

std::string Device::operatingSystem() const {
    if (!os_override_.empty()) return os_override_;
    utsname names{};
    if (uname(&names) != 0) return "Unknown OS";
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

void Device::reset() {
    os_override_.clear();
    screen_sleep_ = ScreenSleep::SystemSetting;
}

}  // namespace engine
