#pragma once

// What the HTTP agent writes into the chat for the person, in the turn's language: its error
// notes and the note of a turn stopped at the step limit.

#include <string>

#include "agents/http/turn_language.h"

namespace tovik::agents {

struct DeepSeekTexts {
  // An answer other than 200, by its kind.
  std::string unauthorized;
  std::string outOfBalance;
  std::string rateLimited;
  std::string upstream;
  std::string billingUnavailable;
  // Any other refused answer: these around its status code.
  std::string refusedBefore;
  std::string refusedAfter;
  // A stream that failed after 200, by its reason; the provider's error goes after its lead.
  std::string oversized;
  std::string silent;
  std::string interrupted;
  std::string notText;
  std::string providerErrorLead;
  // The turn's notes, appended to the reply in italics.
  std::string signInNote;
  std::string errorNoteBefore;
  std::string stepLimitNote;
  // A reply stopped at its size bound.
  std::string replyBoundNote;
};

[[nodiscard]] const DeepSeekTexts& deepSeekTexts(TurnLanguage language);

}  // namespace tovik::agents
