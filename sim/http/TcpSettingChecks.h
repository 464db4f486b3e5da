#pragma once
// The server's checks of the TCP setting rows (types/HTTPServerSettings.h),
// for sim/core/SettingHandlers.h: a window scale outside 0 to 8
// (InvalidConfig) and a congestion avoidance algorithm text it does not know
// (InvalidCongestionAvoider).

#include <string>

#include "sim/core/SettingHandlers.h"
#include "types/HTTPServerSettings.h"
#include "types/ServerErrors.h"

namespace loadspring {
namespace sim {

template <>
struct SettingCheck<Morvanta::Communication::Setting::TcpWindowScale> {
    static int apply(int scale) {
        if (scale < 0 || scale > 8)
            throw Morvanta::Communication::InvalidConfig("Window scale: " + std::to_string(scale));
        return scale;
    }
};

template <>
struct SettingCheck<Morvanta::Communication::Setting::TcpCongestionAlgorithmText> {
    static const std::string& apply(const std::string& text) {
        for (const char* known : {"none", "newreno", "newreno-with-cubic", "sack", "sack-with-cubic"}) {
            if (text == known) return text;
        }
        throw Morvanta::Communication::InvalidCongestionAvoider(text);
    }
};

}  // namespace sim
}  // namespace loadspring
