#pragma once
// The plain-text description of an object tree:
//
//     LoadspringInterface: {
//       Name: trunk-1-4
//       LoadspringPort: {
//         MDL: 1514
//       }
//     }
//
// Attributes in byte-wise name order, then children in list order, two more
// blanks per level; an empty value prints "(empty)". An error raised by a
// getter is printed in place of the value:
//   API::PrivateExceptions::CounterUnavailable    (unavailable)
//   API::Exception                                (Error: <message from the table>)
//   Morvanta::RPC::Exception (server errors too)  (Error: <message for its last type name>)
//   std::exception                                (Caught exception: <what()>)
// Anything else leaves print().

#include "api/core/AbstractMetaDataPrinter.h"

namespace API {

class MetaDataPlainTextPrinter : public AbstractMetaDataPrinter {
public:
    MetaDataPlainTextPrinter(const MetaData* object, unsigned int level);
    ~MetaDataPlainTextPrinter() override;

    void print(std::ostream& out) override;
};

}  // namespace API
