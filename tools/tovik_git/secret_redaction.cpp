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

bool tokenChar(char c) {
  // "=" and ":" end a run: they stand between a name and its secret.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '+' || c == '.';
}

// A key of a known shape: the prefix providers give theirs.
bool knownKeyShape(std::string_view run) {
  static const char* const prefixes[] = {"AKIA", "ASIA", "ghp_", "gho_", "ghu_", "ghs_", "ghr_", "github_pat_",
                                         "glpat-", "xoxb-", "xoxp-", "xoxa-", "xoxr-", "xoxs-", "sk-", "sk_live_",
                                         "rk_live_", "AIza", "npm_", "hf_"};
  for (const char* prefix : prefixes) {
    const std::string_view start(prefix);
    if (run.starts_with(start) && run.size() >= start.size() + 16) return true;
  }
  return false;
}

// Long, of upper and lower case letters and digits, and not a hexadecimal id (a commit's).
bool randomLooking(std::string_view run) {
  if (run.size() < 32) return false;
  bool upper = false;
  bool lower = false;
  bool digit = false;
  bool hex = true;
  for (char c : run) {
    upper = upper || std::isupper(static_cast<unsigned char>(c)) != 0;
    lower = lower || std::islower(static_cast<unsigned char>(c)) != 0;
    digit = digit || std::isdigit(static_cast<unsigned char>(c)) != 0;
    hex = hex && std::isxdigit(static_cast<unsigned char>(c)) != 0;
  }
  return upper && lower && digit && !hex;
}

// The word before `at` (over spaces, quotes and one ":" or "=") names a secret.
bool namedSecretBefore(std::string_view text, size_t at) {
  size_t end = at;
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '"' || text[end - 1] == '\'')) --end;
  if (end == 0 || (text[end - 1] != '=' && text[end - 1] != ':')) return false;
  --end;
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '"' || text[end - 1] == '\'')) --end;
  size_t start = end;
  while (start > 0 && tokenChar(text[start - 1])) --start;
  std::string word(text.substr(start, end - start));
  std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* name : {"key", "token", "secret", "password", "passwd", "pwd", "credential", "authorization"})
    if (word.find(name) != std::string::npos) return true;
  return false;
}

std::string withoutPrivateKeys(const std::string& text) {
  std::string out;
  size_t from = 0;
  while (true) {
    const size_t begin = text.find("-----BEGIN ", from);
    const size_t marker = begin == std::string::npos ? begin : text.find("PRIVATE KEY-----", begin);
    if (marker == std::string::npos) break;
    const size_t end = text.find("-----END ", marker);
    const size_t close = end == std::string::npos ? std::string::npos : text.find("-----", end + 9);
    out.append(text, from, begin - from).append("<redacted>");
    from = close == std::string::npos ? text.size() : close + 5;
  }
  out.append(text, std::min(from, text.size()), std::string::npos);
  return out;
}

}  // namespace

std::string redactKeyLike(const std::string& given) {
  const std::string text = withoutPrivateKeys(given);
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    if (!tokenChar(text[at])) {
      out.push_back(text[at++]);
      continue;
    }
    size_t end = at;
    while (end < text.size() && tokenChar(text[end])) ++end;
    const std::string_view run(text.data() + at, end - at);
    const bool secret = knownKeyShape(run) || randomLooking(run) || (run.size() >= 8 && namedSecretBefore(text, at));
    if (secret) {
      out.append("<redacted>");
    } else {
      out.append(run);
    }
    at = end;
  }
  return out;
}

std::string redactSecrets(const std::string& text, const Json& args) {
  std::string out = rewriteUrlPasswords(text, ":<redacted>");
  for (const std::string& secret : secretsOf(args)) out = replaceEvery(out, secret);
  return out;
}

std::string withoutUrlPasswords(const std::string& text) { return rewriteUrlPasswords(text, ""); }

}  // namespace tovik_git
