#pragma once
// Base of the description printers: one object at one nesting level.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace API {

class MetaData;

class AbstractMetaDataPrinter {
public:
    // `level` 0 is the object the description was asked of; each level indents by two blanks.
    AbstractMetaDataPrinter(const MetaData* object, unsigned int level);
    virtual ~AbstractMetaDataPrinter();

    AbstractMetaDataPrinter(const AbstractMetaDataPrinter&) = delete;
    AbstractMetaDataPrinter& operator=(const AbstractMetaDataPrinter&) = delete;

    // Writes the description of the object and of its whole subtree.
    virtual void print(std::ostream& out) = 0;

protected:
    const MetaData* const fObject;
    const std::uint32_t fLevel;
    const std::string fIndentUnit;
    const std::string fIndent;
};

}  // namespace API
