/*
 * Joins texts with ", " between them: {"a","b"} gives "a, b"; an empty list gives empty text.
 */
#include "api/multicast/MulticastSupport.h"

namespace API {
namespace Detail {

std::string JoinTexts(const std::vector<std::string>& texts) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) joined += (i == 0 ? "" : ", ") + texts[i];
    return joined;
}

}  // namespace Detail
}  // namespace API
