#include "tools/tovik_git/secret_redaction.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string_view>
#include <vector>

#include "tools/tovik_git/url_userinfo.h"

namespace tovik_git {
namespace {

bool endsAuthority(char c) { return c == '/' || std::isspace(static_cast<unsigned char>(c)) != 0; }

// Copies the text, writing `replacement` in place of ":password" in every "://user:password@"
// it holds. Each character is looked at a bounded number of times.
std::string rewriteUrlPasswords(std::string_view text, std::string_view replacement) {
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;
  size_t from = 0;
  while (true) {
    const size_t marker = text.find("://", from);
    if (marker == std::string_view::npos) break;
    const size_t start = marker + 3;
    size_t end = start;
    while (end < text.size() && !endsAuthority(text[end])) ++end;
    // The last "@" ends the user information: a password may hold an unescaped "@".
    const std::string_view authority = text.substr(start, end - start);
    const size_t at = authority.rfind('@');
    const size_t colon = at == std::string_view::npos ? at : authority.substr(0, at).find(':');
    if (colon != std::string_view::npos) {
      out.append(text.substr(copied, start + colon - copied));
      out.append(replacement);
      copied = start + at;
    }
    // A "://" may begin on the last character looked at ("x://a://u:p@h").
    from = end > start ? end - 1 : start;
  }
  out.append(text.substr(copied));
  return out;
}

// Every copy of `secret` in the text replaced, in one pass.
std::string replaceEvery(const std::string& text, const std::string& secret) {
  if (secret.empty()) return text;
  const std::boyer_moore_horspool_searcher searcher(secret.begin(), secret.end());
  std::string out;
  out.reserve(text.size());
  auto cursor = text.begin();
  while (true) {
    const auto found = std::search(cursor, text.end(), searcher);
    out.append(cursor, found);
    if (found == text.end()) break;
    out.append("<redacted>");
    cursor = found + static_cast<std::ptrdiff_t>(secret.size());
  }
  return out;
}

// The token of "auth" and the password of "url", as sent and as the remote would read it.
std::vector<std::string> secretsOf(const Json& args) {
  std::vector<std::string> secrets;
  if (!args.is_object()) return secrets;
  if (const auto auth = args.find("auth"); auth != args.end() && auth->is_object()) {
    if (const auto token = auth->find("token"); token != auth->end() && token->is_string())
      secrets.push_back(token->get<std::string>());
  }
  if (const auto url = args.find("url"); url != args.end() && url->is_string()) {
    if (const auto info = userInfoOf(url->get<std::string>()); info && info->password) {
      secrets.push_back(*info->password);
      secrets.push_back(percentDecoded(*info->password));
    }
  }
  // Longer secrets first, so that one holding another is replaced whole.
  std::sort(secrets.begin(), secrets.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return secrets;
}

}  // namespace

std::string redactSecrets(const std::string& text, const Json& args) {
  std::string out = rewriteUrlPasswords(text, ":<redacted>");
  for (const std::string& secret : secretsOf(args)) out = replaceEvery(out, secret);
  return out;
}

std::string withoutUrlPasswords(const std::string& text) { return rewriteUrlPasswords(text, ""); }

}  // namespace tovik_git
