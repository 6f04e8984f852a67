#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tovik::language {
class TovikRecordSchema;
}

namespace tovik::web::passes {

// Reads the project's record schema once through the data loader; a schema already read is
// kept, and a missing or broken one leaves the records untyped.
void loadRecordSchema(const std::function<std::optional<std::string>(const std::string&)>& loadData,
                      std::shared_ptr<const language::TovikRecordSchema>& schema);

}  // namespace tovik::web::passes
