/*
 * Builds a printer's indentation as two spaces per level, so a printer at level 3 starts 6 spaces
 * in.
 */
#include "api/core/AbstractMetaDataPrinter.h"

namespace API {

AbstractMetaDataPrinter::AbstractMetaDataPrinter(const MetaData* object, unsigned int level)
    : fObject(object), fLevel(level), fIndentUnit("  "), fIndent(fIndentUnit.size() * level, ' ') {}

AbstractMetaDataPrinter::~AbstractMetaDataPrinter() = default;

}  // namespace API
