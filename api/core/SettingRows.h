#pragma once
// The client's side of settings as rows (types/SettingTable.h): per row, the
// script's NameSet / NameGet, with the getter following the row's rule and
// the setter keeping the value only after the server accepted it.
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
#include <utility>

#include "types/SettingTable.h"
#endif

#define LS_SETTING_DECLARE(Context, Name, GetCmd, SetCmd, Type, Check, Rule, Default, Help) \
    void Name##Set(Type value);                                                             \
    Type Name##Get() const;

#ifndef SWIG

namespace API {

// What the client keeps of the setting Row, by its rule.
template <class Row>
class SettingValue {
public:
    using Value = typename Row::Value;
    using Rule = Morvanta::Communication::Setting::Rule;

    // `ask()` sends the getter command, `send(value)` the setter command.
    template <class Ask>
    Value Get(Ask&& ask) {
        switch (Row::rule) {
            case Rule::AskedEveryTime: return std::forward<Ask>(ask)();
            case Rule::AskedOnce:
                if (!fValue) fValue = std::forward<Ask>(ask)();
                return *fValue;
            case Rule::AskedUntilSet: return fValue ? *fValue : std::forward<Ask>(ask)();
            case Rule::Held:
            case Rule::KeptLocally: break;
        }
        return fValue ? *fValue : Row::Default();
    }
    template <class Send>
    void Set(const Value& value, Send&& send) {
        std::forward<Send>(send)(value);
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
#define LS_SETTING_STATE(Context, Name, GetCmd, SetCmd, Type, Check, Rule, Default, Help) \
    ::API::SettingValue<Context::Name##Setting> f##Name;

// The row's getter and setter; Context is (Class, command namespace, the
// expression that reaches the members of LS_SETTING_STATE).
#define LS_SETTING_DEFINE(Context, Name, GetCmd, SetCmd, Type, Check, Rule, Default, Help)                             \
    void LS_SETTING_CONTEXT_CLASS Context::Name##Set(Type value) {                                                     \
        LS_SETTING_CONTEXT_STATE Context.f##Name.Set(                                                                  \
            value, [this](const Type& accepted) { Send<LS_SETTING_CONTEXT_NAMESPACE Context::SetCmd>(accepted); });    \
    }                                                                                                                  \
    Type LS_SETTING_CONTEXT_CLASS Context::Name##Get() const {                                                         \
        return LS_SETTING_CONTEXT_STATE Context.f##Name.Get(                                                           \
            [this] { return ::API::Detail::AskSetting<LS_SETTING_CONTEXT_NAMESPACE Context::Name##Setting>(*this); }); \
    }

#endif  // SWIG
