#include "agents/http/turn_language.h"

#include "base/text/ascii.h"

namespace tovik::agents {

TurnLanguage turnLanguageOf(const std::optional<std::string>& locale) {
  if (!locale) return TurnLanguage::english;
  const std::string lower = base::asciiLowercase(*locale);
  const bool russian = lower.rfind("ru", 0) == 0 && (lower.size() == 2 || lower[2] == '-' || lower[2] == '_');
  return russian ? TurnLanguage::russian : TurnLanguage::english;
}

}  // namespace tovik::agents
