#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "agents/http/chat_message.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {

// Puts together the tool calls of one completion from the fragments streamed for each index:
// names and arguments are joined in arrival order, an id that arrives replaces the last.
class ToolCallAccumulator {
 public:
  // Fragments without a numeric index are skipped.
  void add(const base::Json& fragments);
  // By ascending index; a call whose id never came is "call_" + its index.
  std::vector<ToolCall> build() const;

 private:
  struct Partial {
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::string arguments;
  };
  std::map<long long, Partial> partials_;
};

}  // namespace tovik::agents
