#pragma once
// The client's side of settings as rows (types/SettingTable.h): per row, the
// script's setter and getter (named by the row's Methods), with the getter
// following the row's rule and the setter keeping the value only after the
// server accepted it. A row whose value travels as text (Wire Text) converts
// with the SettingTextOf of its type (api/core/SettingText.h), both ways.
//
// In the class (the declarations carry no comments: the area's .i file gives
// the help texts from the rows' phrases):
//
//   LS_AREA_SETTINGS(LS_SETTING_DECLARE, _)
//
// and in its source, with the state where the class keeps its local values
// (a member struct or its Impl, reached by the expression passed on):
//
//   struct Class::Impl { LS_AREA_SETTINGS(LS_SETTING_STATE, Command) };
//   LS_AREA_SETTINGS(LS_SETTING_DEFINE, (Class, Command, impl()))
//
// where Command is the area's command namespace.

#ifndef SWIG
#include <optional>
#include <string>
#include <utility>

#include "api/core/SettingText.h"
#include "types/SettingTable.h"
#endif

// The script's method names of a row, per Methods (types/SettingTable.h).
#define LS_SETTING_SETTER_SetGet(Name) Name##Set
#define LS_SETTING_GETTER_SetGet(Name) Name##Get
#define LS_SETTING_SETTER_DEFAULT_SetGet()
#define LS_SETTING_SETTER_EnableIsEnabled(Name) Name##Enable
#define LS_SETTING_GETTER_EnableIsEnabled(Name) Name##IsEnabled
#define LS_SETTING_SETTER_DEFAULT_EnableIsEnabled()
#define LS_SETTING_SETTER_EnablePrefixed(Name) Name##Enable
#define LS_SETTING_GETTER_EnablePrefixed(Name) Is##Name##Enabled
#define LS_SETTING_SETTER_DEFAULT_EnablePrefixed() = true

#define LS_SETTING_DECLARE(Context, Name, Methods, GetCmd, SetCmd, Type, Wire, Check, Rule, Default, Help) \
    void LS_SETTING_SETTER_##Methods(Name)(Type value LS_SETTING_SETTER_DEFAULT_##Methods());              \
    Type LS_SETTING_GETTER_##Methods(Name)() const;

#ifndef SWIG

namespace API {

// How a row's value travels (the row's Wire): as it is, or as its text.
template <class T>
struct SettingWireAsIs {
    using Script = T;
    static const T& ToWire(const T& value) { return value; }
    static T FromWire(const T& value) { return value; }
};
template <class T>
struct SettingWireText {
    using Script = T;
    static std::string ToWire(const T& value) { return SettingTextOf<T>::ToText(value); }
    static T FromWire(const std::string& text) { return SettingTextOf<T>::FromText(text); }
};

// What the client keeps of the setting Row, by its rule, as the script's
// value; Wire converts between the script's value and the row's.
template <class Row, class Wire = SettingWireAsIs<typename Row::Value>>
class SettingValue {
public:
    using Value = typename Wire::Script;
    using Rule = Morvanta::Communication::Setting::Rule;

    // `ask()` sends the getter command, `send(wire value)` the setter command;
    // a value that has no wire form raises before anything is sent.
    template <class Ask>
    Value Get(Ask&& ask) {
        switch (Row::rule) {
            case Rule::AskedEveryTime: return Wire::FromWire(std::forward<Ask>(ask)());
            case Rule::AskedOnce:
                if (!fValue) fValue = Wire::FromWire(std::forward<Ask>(ask)());
                return *fValue;
            case Rule::AskedUntilSet: return fValue ? *fValue : Wire::FromWire(std::forward<Ask>(ask)());
            case Rule::AskedWhileZero:
                if (!fValue || *fValue == Value()) fValue = Wire::FromWire(std::forward<Ask>(ask)());
                return *fValue;
            case Rule::Held:
            case Rule::KeptLocally: break;
        }
        return fValue ? *fValue : Wire::FromWire(Row::Default());
    }
    template <class Send>
    void Set(const Value& value, Send&& send) {
        std::forward<Send>(send)(Wire::ToWire(value));
        if (Row::rule != Rule::AskedEveryTime) fValue = value;
    }
    // Keeps a value the server took by another command (a part of another setting).
    void Keep(const Value& value) {
        if (Row::rule != Rule::AskedEveryTime) fValue = value;
    }

private:
    std::optional<Value> fValue;
};

namespace Detail {

// Sends the row's getter command; a setting kept locally has none, and its
// getter never asks.
template <class Row, class Object>
typename Row::Value AskSetting(const Object& object) {
    if constexpr (std::is_void<typename Row::GetCommand>::value) {
        return Row::Default();
    } else {
        return object.template Send<typename Row::GetCommand>();
    }
}

}  // namespace Detail
}  // namespace API

#define LS_SETTING_CONTEXT_CLASS(Class, Namespace, State) Class
#define LS_SETTING_CONTEXT_NAMESPACE(Class, Namespace, State) Namespace
#define LS_SETTING_CONTEXT_STATE(Class, Namespace, State) State

// The member that keeps one row's value; Context is the command namespace.
#define LS_SETTING_STATE(Context, Name, Methods, GetCmd, SetCmd, Type, Wire, Check, Rule, Default, Help) \
    ::API::SettingValue<Context::Name##Setting, ::API::SettingWire##Wire<Type>> f##Name;

// The row's getter and setter; Context is (Class, command namespace, the
// expression that reaches the members of LS_SETTING_STATE).
#define LS_SETTING_DEFINE(Context, Name, Methods, GetCmd, SetCmd, Type, Wire, Check, Rule, Default, Help)              \
    void LS_SETTING_CONTEXT_CLASS Context::LS_SETTING_SETTER_##Methods(Name)(Type value) {                             \
        LS_SETTING_CONTEXT_STATE Context.f##Name.Set(                                                                  \
            value, [this](const auto& accepted) { Send<LS_SETTING_CONTEXT_NAMESPACE Context::SetCmd>(accepted); });    \
    }                                                                                                                  \
    Type LS_SETTING_CONTEXT_CLASS Context::LS_SETTING_GETTER_##Methods(Name)() const {                                 \
        return LS_SETTING_CONTEXT_STATE Context.f##Name.Get(                                                           \
            [this] { return ::API::Detail::AskSetting<LS_SETTING_CONTEXT_NAMESPACE Context::Name##Setting>(*this); }); \
    }

#endif  // SWIG
