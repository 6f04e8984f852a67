#include "web/compile/passes/load_record_schema.h"

#include <exception>

#include "language/records/tovik_record_schema.h"

namespace tovik::web::passes {

void loadRecordSchema(const std::function<std::optional<std::string>(const std::string&)>& loadData,
                      std::shared_ptr<const language::TovikRecordSchema>& schema) {
  if (!loadData || (schema && !schema->isEmpty())) return;
  try {
    std::optional<std::string> text = loadData("data/records/schema.tovik");
    if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) return;
    schema = std::make_shared<const language::TovikRecordSchema>(language::TovikRecordSchema::parse(*text));
  } catch (const std::exception&) {
    // A missing or broken schema leaves the records untyped; it is not a page fault.
  }
}

}  // namespace tovik::web::passes
