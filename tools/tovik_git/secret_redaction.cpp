#include "tools/tovik_git/secret_redaction.h"

#include <regex>

namespace tovik_git {

std::string redactSecrets(std::string text, const Json& args) {
  static const std::regex password(R"(([A-Za-z][A-Za-z0-9+.-]*://[^/@:\s]*):[^/@\s]*@)");
  text = std::regex_replace(text, password, "$1:<redacted>@");
  auto auth = args.find("auth");
  if (auth != args.end() && auth->is_object()) {
    auto token = auth->find("token");
    if (token != auth->end() && token->is_string()) {
      const std::string secret = token->get<std::string>();
      if (!secret.empty()) {
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
          text.replace(at, secret.size(), "<redacted>");
        }
      }
    }
  }
  return text;
}

}  // namespace tovik_git
