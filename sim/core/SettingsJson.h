#pragma once
// The stored values of a settings table (SettingHandlers.h) as the members
// of a JSON object of the control endpoint: each row under its name, texts
// as JSON strings, flags as true or false, numbers as numbers.

#include <sstream>
#include <string>
#include <type_traits>

#include "sim/core/ControlText.h"
#include "sim/core/SettingHandlers.h"

namespace loadspring {
namespace sim {

template <class... Rows>
void AddSettingsJson(control::JsonObject& json,
                     const SettingValues<Morvanta::Communication::Setting::Table<Rows...>>& values) {
    const auto add = [&json](const char* name, const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same<Value, std::string>::value) {
            json.add(name, control::Json(value));
        } else if constexpr (std::is_same<Value, bool>::value) {
            json.add(name, value);
        } else if constexpr (std::is_floating_point<Value>::value) {
            std::ostringstream text;
            text << value;
            json.add(name, text.str());
        } else {
            json.add(name, static_cast<long long>(value));
        }
    };
    (add(Rows::name, values.template get<Rows>()), ...);
}

}  // namespace sim
}  // namespace loadspring
