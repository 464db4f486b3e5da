#pragma once
// The text form of a setting value that travels as text (a settings row with
// Wire Text, types/SettingTable.h): specialised beside the value's type,
//
//   template <>
//   struct SettingTextOf<Algorithm> {
//       static std::string ToText(Algorithm value);           // may raise: nothing is sent
//       static Algorithm FromText(const std::string& text);   // a reply naming no value raises
//   };

namespace API {

template <class T>
struct SettingTextOf;

}  // namespace API
