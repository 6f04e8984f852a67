/*
 * Turns file names into text that JSON can carry, and back. quotedPath passes plain names through
 * and otherwise escapes byte by byte, with sequenceAt deciding which bytes form valid characters;
 * unquotedPath reverses this and returns anything that isn't a complete quoted form unchanged.
 */
#include "tools/tovik_git/path_quoting.h"

#include <cstdio>

#include "tools/tovik_git/utf8_repair.h"

namespace tovik_git {
namespace {

// The length of the well-formed UTF-8 sequence at `at`, 0 when the byte there starts none.
size_t sequenceAt(std::string_view text, size_t at) {
  // Tries the shortest length first, so only one character is taken. A lone 0xE9 matches at no
  // length and gives 0.
  for (size_t length = 1; length <= 4 && at + length <= text.size(); ++length) {
    if (isWellFormedUtf8(text.substr(at, length))) return length;
  }
  return 0;
}

void appendOctal(std::string& out, unsigned char byte) {
  // Holds a backslash, three digits and the terminating NUL: byte 255 becomes \377.
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\%03o", byte);
  out += escape;
}

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// Zero means the letter names no escape, which makes unquotedPath give up on the whole text.
char namedEscape(char c) {
  switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"': return '"';
    case '\\': return '\\';
    default: return 0;
  }
}

}  // namespace

std::string quotedPath(std::string_view path) {
  // Valid UTF-8 leaves here untouched, even with backslashes or control characters; those are
  // escaped only once something else forces quoting.
  if (isWellFormedUtf8(path) && (path.empty() || path.front() != '"')) return std::string(path);
  std::string out = "\"";
  for (size_t at = 0; at < path.size();) {
    const auto byte = static_cast<unsigned char>(path[at]);
    const size_t length = sequenceAt(path, at);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (length == 0 || byte < 0x20 || byte == 0x7F) {
      appendOctal(out, byte);
    } else {
      out.append(path.substr(at, length));
      at += length;
      continue;
    }
    ++at;
  }
  return out + "\"";
}

std::string unquotedPath(std::string_view path) {
  if (path.size() < 2 || path.front() != '"' || path.back() != '"') return std::string(path);
  const std::string_view inner = path.substr(1, path.size() - 2);
  std::string out;
  for (size_t at = 0; at < inner.size(); ++at) {
    if (inner[at] != '\\') {
      out += inner[at];
      continue;
    }
    if (at + 3 < inner.size() && isOctal(inner[at + 1]) && isOctal(inner[at + 2]) && isOctal(inner[at + 3])) {
      // Each digit holds three bits: \351 is 3*64 + 5*8 + 1 = 233, the byte 0xE9.
      out += static_cast<char>(((inner[at + 1] - '0') << 6) | ((inner[at + 2] - '0') << 3) | (inner[at + 3] - '0'));
      at += 3;
    } else if (at + 1 < inner.size() && namedEscape(inner[at + 1]) != 0) {
      out += namedEscape(inner[at + 1]);
      ++at;
    } else {
      return std::string(path);  // not a quoted form: a name of its own
    }
  }
  return out;
}

}  // namespace tovik_git
