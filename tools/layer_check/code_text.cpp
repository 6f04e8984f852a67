#include "tools/layer_check/code_text.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace tovik::layers::text {
namespace {

std::size_t skipLiteral(const std::string& s, std::size_t i, std::string& out) {
  const char quote = s[i];
  out += quote;
  std::size_t j = i + 1;
  while (j < s.size() && s[j] != quote && s[j] != '\n') {
    const std::size_t step = s[j] == '\\' ? 2 : 1;
    out.append(std::min(step, s.size() - j), 'S');
    j += step;
  }
  if (j < s.size()) out += s[j];
  return j + 1;
}

std::size_t skipRawLiteral(const std::string& s, std::size_t i, std::string& out) {
  const std::size_t open = s.find('(', i);
  const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
  std::size_t end = s.find(close, open);
  end = end == std::string::npos ? s.size() : end + close.size();
  out += '"';
  for (std::size_t j = i + 1; j + 1 < end; ++j) out += s[j] == '\n' ? '\n' : 'S';
  out += '"';
  return end;
}

bool skippedFolder(const std::string& name, int depth) {
  return name.empty() || name[0] == '.' || name == "node_modules" ||
         (depth == 0 && name.rfind("build", 0) == 0);
}

bool isSourceFile(const std::filesystem::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

}  // namespace

bool isWord(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The text with comments blanked and literals' contents replaced, lines kept in place.
std::string codeOnly(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 2, "//") == 0) {
      const std::size_t end = std::min(s.find('\n', i), s.size());
      out.append(end - i, ' ');
      i = end;
    } else if (s.compare(i, 2, "/*") == 0) {
      const std::size_t close = s.find("*/", i + 2);
      const std::size_t end = close == std::string::npos ? s.size() : close + 2;
      for (; i < end; ++i) out += s[i] == '\n' ? '\n' : ' ';
    } else if (s.compare(i, 3, "R\"") == 0 ||
               (s.compare(i, 2, "R\"") == 0 && (i == 0 || !isWord(s[i - 1])))) {
      out += 'R';
      i = skipRawLiteral(s, i, out);
    } else if (s[i] == '"' ||
               (s[i] == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
      i = skipLiteral(s, i, out);
    } else {
      out += s[i++];
    }
  }
  return out;
}

bool isOpener(char c) { return c == '(' || c == '[' || c == '{'; }
bool isCloser(char c) { return c == ')' || c == ']' || c == '}'; }

// Index just past the bracket closing the one at `at`.
std::size_t pastGroup(const std::string& s, std::size_t at) {
  int depth = 0;
  for (std::size_t i = at; i < s.size(); ++i) {
    if (isOpener(s[i])) ++depth;
    if (isCloser(s[i]) && --depth == 0) return i + 1;
  }
  return s.size();
}

// Index of the bracket opening the one closing at `at`.
std::size_t groupStart(const std::string& s, std::size_t at) {
  int depth = 0;
  for (std::size_t i = at + 1; i-- > 0;) {
    if (isCloser(s[i])) ++depth;
    if (isOpener(s[i]) && --depth == 0) return i;
  }
  return 0;
}

std::size_t prevCode(const std::string& s, std::size_t at) {
  while (at > 0 && isSpace(s[at - 1])) --at;
  return at;  // s[at - 1] is the previous character, if any
}

std::string wordBefore(const std::string& s, std::size_t at) {
  std::size_t end = prevCode(s, at), begin = end;
  while (begin > 0 && isWord(s[begin - 1])) --begin;
  return s.substr(begin, end - begin);
}

std::size_t nextCode(const std::string& s, std::size_t at) {
  while (at < s.size() && isSpace(s[at])) ++at;
  return at;
}

bool isLambdaIntroducer(const std::string& s, std::size_t at) {
  if (at + 1 < s.size() && s[at + 1] == '[') return false;  // an attribute
  const std::size_t before = prevCode(s, at);
  if (before > 0) {
    const char c = s[before - 1];
    if (isWord(c) && wordBefore(s, at) != "return" && wordBefore(s, at) != "co_return" &&
        wordBefore(s, at) != "co_await")
      return false;
    if (c == ')' || c == ']' || c == '>') return false;
  }
  const std::size_t after = nextCode(s, pastGroup(s, at));
  return after < s.size() &&
         (s[after] == '(' || s[after] == '{' || s[after] == '<' || s.compare(after, 7, "mutable") == 0);
}

// The awaited operand: a postfix expression (names, calls, subscripts, members, template arguments).
std::size_t operandEnd(const std::string& s, std::size_t i) {
  i = nextCode(s, i);
  const std::size_t start = i;
  while (i < s.size()) {
    const char c = s[i];
    if (isWord(c)) {
      while (i < s.size() && isWord(s[i])) ++i;
    } else if (isOpener(c)) {
      i = pastGroup(s, i);
    } else if (s.compare(i, 2, "::") == 0 || s.compare(i, 2, "->") == 0) {
      i += 2;
    } else if (c == '.' || ((c == '*' || c == '&' || c == '!') && i == start)) {
      ++i;
    } else if (c == '<' && i > start && isWord(s[i - 1])) {
      std::size_t j = i + 1;
      int depth = 1;
      while (j < s.size() && depth > 0 &&
             (isWord(s[j]) || std::string(":<>,*& \n\t").find(s[j]) != std::string::npos)) {
        depth += s[j] == '<' ? 1 : s[j] == '>' ? -1 : 0;
        ++j;
      }
      const std::size_t after = nextCode(s, j);
      if (depth != 0 || after >= s.size() || (s[after] != '(' && s[after] != '{' && s[after] != ':')) break;
      i = j;
    } else if (isSpace(c)) {
      const std::size_t j = nextCode(s, i);
      if (j < s.size() && (s[j] == '(' || s[j] == '[' || s[j] == '.' || s.compare(j, 2, "->") == 0 ||
                           s.compare(j, 2, "::") == 0))
        i = j;
      else
        break;
    } else {
      break;
    }
  }
  return i;
}

int lineAt(const std::string& s, std::size_t at) {
  return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::vector<std::string> sourceFiles(const std::filesystem::path& sourceRoot) {
  std::vector<std::string> files;
  auto it = std::filesystem::recursive_directory_iterator(sourceRoot);
  for (; it != std::filesystem::recursive_directory_iterator(); ++it) {
    // Build folders sit at the top; a source folder deeper down may be named "build".
    if (it->is_directory() && skippedFolder(it->path().filename().string(), it.depth())) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && isSourceFile(it->path()))
      files.push_back(it->path().lexically_relative(sourceRoot).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tovik::layers::text
