// A JSON reader of our own rather than nlohmann's: JavaScript's JSON.parse accepts escaped
// unpaired surrogates ("\ud800"), which our writer produces for WTF-8 texts, and nlohmann
// refuses them. They are read back into WTF-8.

#include <charconv>
#include <cstdio>
#include <functional>
#include <limits>
#include <string_view>
#include <unordered_set>

#include "base/json/json.h"
#include "base/text/utf8.h"

namespace base {

JsonParseError::JsonParseError(const std::string& message, std::size_t offset, std::size_t line,
                               std::size_t column)
    : std::runtime_error(message), offset_(offset), line_(line), column_(column) {}

namespace {

// Deep enough for any real document, shallow enough that the recursive reader, writer and
// destructor stay well inside the stack.
constexpr int kMaxDepth = 2000;

// The members of one object as they are read. A repeated key keeps its first place and takes the
// last value, as JSON.parse does. Small objects find a repeat by a scan; past a few keys a hash
// set of member positions takes over, so an object of many keys reads in linear time.
class ObjectMembers {
 public:
  explicit ObjectMembers(Json::object_t& members)
      : members_(members), positions_(0, KeyHash{&members_}, KeyEqual{&members_}) {}

  void add(std::string key, Json value) {
    if (Json* existing = find(key)) {
      *existing = std::move(value);
      return;
    }
    if (members_.size() == members_.capacity()) grow();
    members_.Container::emplace_back(std::move(key), std::move(value));
    if (!positions_.empty()) {
      positions_.insert(members_.size() - 1);
    } else if (members_.size() > kScannedKeys) {
      for (std::size_t position = 0; position < members_.size(); ++position) positions_.insert(position);
    }
  }

 private:
  static constexpr std::size_t kScannedKeys = 16;

  // A member's key is const, so the vector would copy every member, values and all, each time it
  // grows: the values are moved to the larger storage here and only the keys are copied.
  void grow() {
    using Container = Json::object_t::Container;
    Container& current = members_;
    Container grown;
    grown.reserve(current.empty() ? 4 : current.size() * 2);
    for (auto& member : current) grown.emplace_back(member.first, std::move(member.second));
    current.swap(grown);
  }

  // By position: the map's own operator[] takes a key.
  static const Json::object_t::value_type& memberAt(const Json::object_t& members, std::size_t position) {
    return members.Container::operator[](position);
  }

  // Positions are hashed and compared by the key stored there; a key being read is looked up as
  // it is, without a copy.
  struct KeyHash {
    using is_transparent = void;
    const Json::object_t* members;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    std::size_t operator()(std::size_t position) const { return (*this)(memberAt(*members, position).first); }
  };
  struct KeyEqual {
    using is_transparent = void;
    const Json::object_t* members;
    std::string_view keyAt(std::size_t position) const { return memberAt(*members, position).first; }
    bool operator()(std::size_t a, std::size_t b) const { return keyAt(a) == keyAt(b); }
    bool operator()(std::string_view a, std::size_t b) const { return a == keyAt(b); }
    bool operator()(std::size_t a, std::string_view b) const { return keyAt(a) == b; }
  };

  Json* find(std::string_view key) {
    if (positions_.empty()) {
      for (auto& [name, value] : members_)
        if (name == key) return &value;
      return nullptr;
    }
    const auto found = positions_.find(key);
    return found == positions_.end() ? nullptr : &members_.Container::operator[](*found).second;
  }

  Json::object_t& members_;
  std::unordered_set<std::size_t, KeyHash, KeyEqual> positions_;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Json readDocument() {
    // A UTF-8 byte-order mark at the very start is tolerated, as editors write one.
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    skipWhitespace();
    Json value = readValue(0);
    skipWhitespace();
    if (pos_ < text_.size()) fail("unexpected " + describe(pos_) + " after the value");
    return value;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const { failAt(pos_, what); }

  [[noreturn]] void failAt(std::size_t offset, const std::string& what) const {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text_.size(); ++i) {
      if (text_[i] == '\n') ++line, lineStart = i + 1;
    }
    const std::size_t column = offset - lineStart + 1;
    throw JsonParseError("JSON syntax error at line " + std::to_string(line) + ", column " +
                             std::to_string(column) + ": " + what,
                         offset, line, column);
  }

  std::string describe(std::size_t offset) const {
    if (offset >= text_.size()) return "end of input";
    const auto c = static_cast<unsigned char>(text_[offset]);
    if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "byte 0x%02X", c);
    return buffer;
  }

  void skipWhitespace() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++pos_;
    }
  }

  bool consumeLiteral(std::string_view literal) {
    if (text_.substr(pos_).starts_with(literal)) {
      pos_ += literal.size();
      return true;
    }
    return false;
  }

  Json readValue(int depth) {
    if (pos_ >= text_.size()) fail("unexpected end of input; expected a value");
    switch (text_[pos_]) {
      case '{':
        return readObject(depth + 1);
      case '[':
        return readArray(depth + 1);
      case '"':
        return readString();
      case 't':
        if (consumeLiteral("true")) return true;
        break;
      case 'f':
        if (consumeLiteral("false")) return false;
        break;
      case 'n':
        if (consumeLiteral("null")) return nullptr;
        break;
      default:
        if (text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9')) return readNumber();
        break;
    }
    fail("unexpected " + describe(pos_) + "; expected a value");
  }

  Json readObject(int depth) {
    if (depth > kMaxDepth) fail("nesting too deep");
    ++pos_;  // '{'
    Json object = Json::object();
    skipWhitespace();
    if (pos_ < text_.size() && text_[pos_] == '}') {
      ++pos_;
      return object;
    }
    ObjectMembers members(object.get_ref<Json::object_t&>());
    for (;;) {
      skipWhitespace();
      if (pos_ >= text_.size() || text_[pos_] != '"')
        fail("unexpected " + describe(pos_) + "; expected a key");
      std::string key = readString();
      skipWhitespace();
      if (pos_ >= text_.size() || text_[pos_] != ':') fail("unexpected " + describe(pos_) + "; expected ':'");
      ++pos_;
      skipWhitespace();
      members.add(std::move(key), readValue(depth));
      skipWhitespace();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == '}') {
        ++pos_;
        return object;
      }
      fail("unexpected " + describe(pos_) + "; expected ',' or '}'");
    }
  }

  Json readArray(int depth) {
    if (depth > kMaxDepth) fail("nesting too deep");
    ++pos_;  // '['
    Json array = Json::array();
    skipWhitespace();
    if (pos_ < text_.size() && text_[pos_] == ']') {
      ++pos_;
      return array;
    }
    for (;;) {
      skipWhitespace();
      array.push_back(readValue(depth));
      skipWhitespace();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        return array;
      }
      fail("unexpected " + describe(pos_) + "; expected ',' or ']'");
    }
  }

  int hexDigit(std::size_t offset) const {
    if (offset >= text_.size()) return -1;
    const char c = text_[offset];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // At a 'u' after a backslash: the four hex digits as a UTF-16 unit.
  char32_t readUnitEscape() {
    char32_t unit = 0;
    for (std::size_t i = 1; i <= 4; ++i) {
      const int digit = hexDigit(pos_ + i);
      if (digit < 0) failAt(pos_ + i, "invalid \\u escape");
      unit = unit * 16 + static_cast<char32_t>(digit);
    }
    pos_ += 5;
    return unit;
  }

  // Where the run of plain ASCII (no quote, backslash or control character) from `at` ends.
  std::size_t plainStringRunEnd(std::size_t at) const {
    while (at < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at]);
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++at;
    }
    return at;
  }

  std::string readString() {
    ++pos_;  // '"'
    std::string out;
    for (;;) {
      // Plain text is copied a run at a time, not a character at a time.
      if (const std::size_t end = plainStringRunEnd(pos_); end > pos_) {
        out.append(text_.data() + pos_, end - pos_);
        pos_ = end;
      }
      if (pos_ >= text_.size()) fail("unterminated string");
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c < 0x20) fail("control character in a string must be escaped");
      if (c == '\\') {
        ++pos_;
        if (pos_ >= text_.size()) fail("unterminated string");
        const char escape = text_[pos_];
        switch (escape) {
          case '"':
            out.push_back('"');
            ++pos_;
            break;
          case '\\':
            out.push_back('\\');
            ++pos_;
            break;
          case '/':
            out.push_back('/');
            ++pos_;
            break;
          case 'b':
            out.push_back('\b');
            ++pos_;
            break;
          case 'f':
            out.push_back('\f');
            ++pos_;
            break;
          case 'n':
            out.push_back('\n');
            ++pos_;
            break;
          case 'r':
            out.push_back('\r');
            ++pos_;
            break;
          case 't':
            out.push_back('\t');
            ++pos_;
            break;
          case 'u': {
            char32_t unit = readUnitEscape();
            if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(pos_).starts_with("\\u")) {
              const std::size_t save = pos_;
              ++pos_;
              const char32_t low = readUnitEscape();
              if (low >= 0xDC00 && low <= 0xDFFF) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
              } else {
                pos_ = save;
              }
            }
            appendCodePoint(out, unit);
            break;
          }
          default:
            fail("invalid escape \\" + std::string(1, escape));
        }
        continue;
      }
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        ++pos_;
        continue;
      }
      const std::size_t start = pos_;
      const char32_t codePoint = decodeCodePoint(text_, pos_);
      if (codePoint == kReplacementCharacter && pos_ - start == 1) failAt(start, "invalid UTF-8 in a string");
      out.append(text_.substr(start, pos_ - start));
    }
  }

  Json readNumber() {
    const std::size_t start = pos_;
    auto digits = [&] {
      const std::size_t first = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ - first;
    };
    const bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '0') {
      ++pos_;
    } else if (digits() == 0) {
      fail("invalid number");
    }
    bool integral = true;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      integral = false;
      ++pos_;
      if (digits() == 0) fail("invalid number: expected a digit after '.'");
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      integral = false;
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (digits() == 0) fail("invalid number: expected a digit in the exponent");
    }
    // from_chars rather than strtod: it does not depend on the process's locale.
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    if (integral) {
      // Non-negative integers are stored unsigned, as nlohmann's own reader does.
      if (negative) {
        std::int64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc()) return value;
      } else {
        std::uint64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc()) return value;
      }
      // Too large for 64 bits: read as a real, as JavaScript does.
    }
    double value = 0;
    if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
      // Beyond the range of a double: JavaScript gives an infinity, or zero for a tiny one.
      const std::string_view number(first, static_cast<std::size_t>(last - first));
      const auto exponent = number.find_first_of("eE");
      const bool tiny =
          exponent != std::string_view::npos && number.size() > exponent + 1 && number[exponent + 1] == '-';
      value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
      if (negative) value = -value;
    }
    return value;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

Json parseJson(std::string_view text) { return Reader(text).readDocument(); }

std::optional<Json> tryParseJson(std::string_view text) {
  try {
    return parseJson(text);
  } catch (const JsonParseError&) {
    return std::nullopt;
  }
}

}  // namespace base
