#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::agents {

// A back end's model state; the editor runs agent-backed analysis only while ready.
enum class AgentModelStatus { notLoaded, loading, ready, error };

enum class AgentLogLevel { debug, info, warning, error };

// One line of a back end's diagnostic log, stamped with the clock when it is made.
class AgentLogEntry {
 public:
  // The message comes before the category.
  AgentLogEntry(AgentLogLevel level, std::string message, std::string category,
                std::shared_ptr<const base::Json> data = nullptr)
      : time(std::chrono::system_clock::now()),
        level(level),
        category(std::move(category)),
        message(std::move(message)),
        data(std::move(data)) {}

  const std::chrono::system_clock::time_point time;
  const AgentLogLevel level;
  const std::string category;
  const std::string message;
  // Structured details (token counts and the like), a JSON object, or none.
  const std::shared_ptr<const base::Json> data;
};

using AgentLogEntryPtr = std::shared_ptr<const AgentLogEntry>;

const char* modelStatusName(AgentModelStatus status);

}  // namespace tovik::agents
