#pragma once

// The ambient namespaces (records, storage, navigator, …) and their methods as the schema tool
// shows them.

#include <optional>
#include <string>
#include <vector>

namespace tovik::language {
struct TovikNamespace;
}

namespace tovik::agent_tools {

class NamespaceSchema {
 public:
  [[nodiscard]] static bool has(const std::string& name);
  [[nodiscard]] static std::vector<std::string> search(const std::string& term);
  [[nodiscard]] static std::string compactLine(const std::string& entry);
  [[nodiscard]] static std::string fullMd(const std::string& name);
  [[nodiscard]] static std::string namespaceMd(const language::TovikNamespace& space);
  // For "records.x" when `records` has no method x: the methods it does have.
  [[nodiscard]] static std::optional<std::string> unknownMemberMd(const std::string& name);
  [[nodiscard]] static std::string methodBullets(const std::string& namespaceName);
  // The first sentence of a description's first line, ending with a full stop.
  [[nodiscard]] static std::string firstSentence(const std::string& description);
};

}  // namespace tovik::agent_tools
