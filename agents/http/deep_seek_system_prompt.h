#pragma once

#include <optional>
#include <string>

#include "agents/http/project_vocabulary.h"

namespace tovik::agents {

// What the system message of a conversation is composed from.
struct SystemPromptInputs {
  // The configuration's bounded_prompt and terse_prompt.
  bool bounded = false;
  bool terse = false;
  // On the home screen, with a working folder that is no project.
  bool home = false;
  std::optional<std::string> language;
  ProjectVocabulary vocabulary;
  // The index of the project's skills; empty without any.
  std::string skillIndex;
};

// The system message at the head of every conversation of the HTTP agent.
std::string buildDeepSeekSystemPrompt(const SystemPromptInputs& inputs);

}  // namespace tovik::agents
