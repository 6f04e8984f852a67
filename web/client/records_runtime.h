#pragma once

// The records block of a page script: the record schema as a script literal and the records
// store over local storage (`R$rec`, `_recGet`, `_recBind`).

#include <string>

namespace tovik::language {
class TovikRecordSchema;
}

namespace tovik::web {

// "{}" for an empty schema; otherwise collection name to field name to { t, d, f }.
std::string recordSchemaLiteral(const language::TovikRecordSchema& schema);
std::string recordsRuntime(const language::TovikRecordSchema& schema);

}  // namespace tovik::web
