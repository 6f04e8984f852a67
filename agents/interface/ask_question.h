#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::agents {

// One question an agent asks the user: trimmed, never empty; options trimmed and never empty.
struct AskQuestion {
  std::string question;
  std::vector<std::string> options;
  bool multiSelect = false;
  // What the question is about, one entry a line (the names it would allow), shown under it in
  // a list of its own that scrolls, so the question and its answers stay in view however many.
  std::vector<std::string> details;

  // A question read from a tool call's argument map; none when it is not a map or has no
  // question. A member of the wrong kind throws TypeError.
  static std::optional<AskQuestion> tryParse(const base::Json& value);
  // The questions under "questions" when that is a list, else the arguments read as one question.
  static std::vector<AskQuestion> parseAll(const base::Json& arguments);

  std::string toString() const;
};

}  // namespace tovik::agents
