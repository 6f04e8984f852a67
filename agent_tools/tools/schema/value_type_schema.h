#pragma once

// The value types (the shapes of nested object parameters) as the schema tool shows them,
// forgiving the names agents bring from the UI toolkit.

#include <string>
#include <vector>

namespace tovik::analysis {
class BuilderRegistry;
struct ValueTypeMetadata;
}  // namespace tovik::analysis

namespace tovik::agent_tools {

class ValueTypeSchema {
 public:
  explicit ValueTypeSchema(const analysis::BuilderRegistry& catalogue) : catalogue_(catalogue) {}

  [[nodiscard]] bool has(const std::string& name) const { return resolve(name) != nullptr; }
  [[nodiscard]] std::vector<std::string> allNames() const;
  [[nodiscard]] std::vector<std::string> search(const std::string& term) const;
  [[nodiscard]] std::string compactLine(const std::string& name) const;
  [[nodiscard]] std::string fullMd(const std::string& name) const;
  // Exact, then an alias, then without case, then an alias without case.
  [[nodiscard]] const analysis::ValueTypeMetadata* resolve(const std::string& name) const;

 private:
  const analysis::BuilderRegistry& catalogue_;
};

}  // namespace tovik::agent_tools
