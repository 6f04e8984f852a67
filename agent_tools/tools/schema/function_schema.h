#pragma once

// The expression functions as the schema tool shows them: names, call forms and references.

#include <string>
#include <vector>

namespace tovik::language {
class TovikExpressionFunction;
}

namespace tovik::agent_tools {

class FunctionSchema {
 public:
  [[nodiscard]] static std::vector<std::string> allNames();
  [[nodiscard]] static bool has(const std::string& name);
  [[nodiscard]] static std::vector<std::string> search(const std::string& term);
  [[nodiscard]] static std::string compactLine(const std::string& name);
  [[nodiscard]] static std::string fullMd(const std::string& name);
  // "name(list, (fn){…})"; "name(…)" without a signature.
  [[nodiscard]] static std::string signatureLine(const std::string& name, const language::TovikExpressionFunction& function);
  // Registers the built-in functions the first time.
  static void ensureRegistered();
};

}  // namespace tovik::agent_tools
