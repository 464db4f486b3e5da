/*
 * Prints one MetaData object and its subtree as indented text: a header line with the object's
 * name, one "name: value" line per attribute, then a new printer one level deeper for each child,
 * and a closing brace. Each getter's result or exception becomes the printed value through
 * AttributeText, so a failing getter does not end the printout unless its exception is of a type
 * not handled there. The indentation comes from the fields of AbstractMetaDataPrinter.
 */
#include "api/core/MetaDataPlainTextPrinter.h"

#include <ostream>
#include <utility>
#include <vector>

#include "api/core/ErrorMessages.h"
#include "api/core/Exceptions.h"
#include "api/core/MetaData.h"
#include "rpc/Exception.h"

namespace API {

namespace {

// The handlers are tried in order, so CounterUnavailable is matched before the Exception and
// std::exception handlers below it.
std::string AttributeText(const MetaData::Getter& getter) {
    try {
        std::string text = getter();
        return text.empty() ? std::string("(empty)") : text;
    } catch (const PrivateExceptions::CounterUnavailable&) {
        return "(unavailable)";
    } catch (const Exception& e) {
        return "(Error: " + GetErrorMessage(e.GetCode(), e.GetAdditionalInfo()) + ")";
    } catch (const Morvanta::RPC::Exception& e) {
        const std::vector<std::string>& names = e.getTypeNames();
        // The last of the RPC exception's type names is the key for the message; an empty list
        // passes an empty name.
        return "(Error: " + GetErrorMessage(names.empty() ? std::string() : names.back(), e.getMessage()) + ")";
    } catch (const std::exception& e) {
        return std::string("(Caught exception: ") + e.what() + ")";
    }
}

}  // namespace

MetaDataPlainTextPrinter::MetaDataPlainTextPrinter(const MetaData* object, unsigned int level)
    : AbstractMetaDataPrinter(object, level) {}

MetaDataPlainTextPrinter::~MetaDataPlainTextPrinter() = default;

void MetaDataPlainTextPrinter::print(std::ostream& out) {
    out << fIndent << fObject->GetMetaDataName() << ": {\n";
    // A getter may register attributes or children; work on copies.
    const std::vector<MetaData::AttributeMap::value_type> attributes(fObject->GetAttributeGetters().begin(),
                                                                     fObject->GetAttributeGetters().end());
    for (const auto& attribute : attributes) {
        out << fIndent << fIndentUnit << attribute.first << ": ";
        out << AttributeText(attribute.second) << '\n';
    }
    // The child is printed by a new printer at fLevel + 1, which yields one more step of
    // indentation.
    fObject->ForEachMetaDataChild(
        [&](const MetaData& child) { MetaDataPlainTextPrinter(&child, fLevel + 1).print(out); });
    out << fIndent << "}\n";
}

}  // namespace API
