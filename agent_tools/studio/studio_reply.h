#pragma once

// What a part of the studio answers a tool: its typed report or the failure the agent reads. The
// tool server turns these into its JSON; inside the studio they stay typed.

#include <optional>
#include <string>
#include <variant>

#include "base/async/future.h"

namespace tovik::agent_tools {

struct StudioError {
  std::string message;
};

// A card went on screen asking the person; the text tells the agent to wait for their answer.
struct ConsentAsked {
  std::string text;
};

template <typename T>
using StudioReply = std::variant<T, StudioError>;

// An act that waits for the person: asked, done at once, or refused.
template <typename T>
using ConsentReply = std::variant<ConsentAsked, T, StudioError>;
using ConsentCard = std::variant<ConsentAsked, StudioError>;

// None: the part was there and answered nothing.
template <typename Reply>
using StudioAnswer = base::Future<std::optional<Reply>>;

template <typename T>
ConsentReply<T> consentReply(const ConsentCard& card) {
  if (const ConsentAsked* asked = std::get_if<ConsentAsked>(&card)) return *asked;
  return std::get<StudioError>(card);
}

}  // namespace tovik::agent_tools
