/*
 * Turns a counter value into the text of a description attribute by its TextForm, and the 32-bit
 * forms first cut it to its low 32 bits.
 */
#include "api/core/ResultFamily.h"

#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/MetaData.h"

namespace API {
namespace Detail {

std::string AttributeText(TextForm form, long long value) {
    switch (form) {
        case TextForm::Duration: return ToText(Duration(value));
        case TextForm::DataSize: return ToText(DataSize(value));
        case TextForm::DataSize32: return ToText(DataSize(Low32(value)));
        case TextForm::Decimal32: return std::to_string(Low32(value));
        case TextForm::Decimal: break;
    }
    // Decimal, and any value outside the enum, falls through to plain decimal text.
    return std::to_string(value);
}

}  // namespace Detail
}  // namespace API
