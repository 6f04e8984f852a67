/*
 * Words the findings for unknown `$strings` keys and `$theme` tokens, in English and Russian. The
 * leading namespace is added here, so callers pass only what follows its dot.
 */
#include "analysis/validators/theme_token_messages.h"

namespace tovik::analysis {

// Serves the `$strings` namespace, with the whole dotted key as `path`.
FindingMessages unknownThemeTokenMessages(const std::string& path) {
  return {"Unknown string key '$strings." + path + "' — not in $strings.",
          "Ключа “$strings." + path + "” нет в $strings — на экране появится сам ключ."};
}

FindingMessages unknownThemePrefixMessages(const std::string& prefix) {
  return {
      "Unknown theme token '$theme." + prefix + "' — not in $theme (call tovik_tokens for the real names).",
      "Токена “$theme." + prefix + "” нет в $theme — подставится значение по умолчанию."};
}

}  // namespace tovik::analysis
