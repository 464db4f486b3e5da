#pragma once
// The message table of the API exceptions: one template per error code, with
// the additional info filled in.

#include <string>

namespace API {

// The template of the code; a code without a row comes back unchanged.
std::string GetErrorMessage(const std::string& code);

// The finished message. With info: every "%s" of the template is replaced by
// the info (a template without "%s" gets ". Info: " and the info appended).
// Without info: every ": %s" is removed and any other "%s" becomes "(null)".
std::string GetErrorMessage(const std::string& code, const std::string& info);

// True when the text contains "%s".
bool ErrorMessageHasArgument(const std::string& text);

}  // namespace API
