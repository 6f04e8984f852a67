/*
 * Turns expression values into compact JSON text and JSON text back into values. Encoding walks
 * the value recursively, appending to one string and stopping at the first failure, whose message
 * becomes the result's error. Decoding lets the nlohmann parser send events to a handler that
 * keeps a stack of the containers still open and puts each finished value into the innermost one.
 * Both directions limit nesting, which bounds the recursion of the one and the stack of the other.
 */
#include "language/values/tovik_json.h"

#include <cmath>
#include <unordered_set>

#include "base/json/json.h"
#include "base/text/utf8.h"

namespace tovik::language {

namespace {

void writeString(std::string& out, std::string_view text) {
  static const char* const kHex = "0123456789abcdef";
  out += '"';
  std::size_t offset = 0;
  while (offset < text.size()) {
    std::size_t start = offset;
    // Decoding moves offset past the character, so start to offset spans its bytes and each
    // continue below goes on to the next character.
    char32_t c = base::decodeCodePoint(text, offset);
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\b': out += "\\b"; continue;
      case '\t': out += "\\t"; continue;
      case '\n': out += "\\n"; continue;
      case '\f': out += "\\f"; continue;
      case '\r': out += "\\r"; continue;
      default: break;
    }
    if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    } else if (c == base::kReplacementCharacter && !(offset - start == 3)) {
      // A U+FFFD really present in the text takes three bytes, so any other width means the
      // decoder substituted it.
      out += "\xEF\xBF\xBD";  // a stray byte is written as U+FFFD
    } else {
      out.append(text.substr(start, offset - start));
    }
  }
  out += '"';
}

struct Writer {
  std::string out;
  std::string error;
  // Containers on the path from the root to the current value, known by address. Ones already
  // finished are not in it.
  std::unordered_set<const void*> open;

  bool write(const TovikValue& value, int depth) {
    using Kind = TovikValue::Kind;
    // The root has depth 0, so a value at depth 512 is still written and one at 513 is refused.
    if (depth > kTovikMaxJsonDepth) {
      error = "nesting deeper than " + std::to_string(kTovikMaxJsonDepth) + " levels";
      return false;
    }
    switch (value.kind()) {
      case Kind::none: out += "null"; return true;
      case Kind::boolean: out += value.asBool() ? "true" : "false"; return true;
      case Kind::integer: out += std::to_string(value.asInt()); return true;
      case Kind::real:
        if (!std::isfinite(value.asReal())) {
          error = "the number " + tovikTextForm(value) + " has no JSON form";
          return false;
        }
        out += tovikRealToText(value.asReal());
        return true;
      case Kind::text: writeString(out, value.asText()); return true;
      case Kind::list: {
        const void* id = value.asList().get();
        // A failed insert means this list is still being written further up, so going on would
        // never end.
        if (!open.insert(id).second) {
          error = "a list contains itself";
          return false;
        }
        out += '[';
        bool first = true;
        for (const auto& item : value.asList()->items) {
          if (!first) out += ',';
          first = false;
          if (!write(item, depth + 1)) return false;
        }
        out += ']';
        // Removing the list once it is finished lets the same list appear again beside itself, as
        // in [a, a], without counting as a cycle.
        open.erase(id);
        return true;
      }
      case Kind::map: {
        const void* id = value.asMap().get();
        if (!open.insert(id).second) {
          error = "a map contains itself";
          return false;
        }
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.asMap()->entries()) {
          // JSON object keys must be strings, so an integer key fails the whole encoding instead
          // of being converted.
          if (!key.isText()) {
            error = "the map key " + tovikTextForm(key) + " (" + tovikTypeName(key) + ") is not a text";
            return false;
          }
          if (!first) out += ',';
          first = false;
          writeString(out, key.asText());
          out += ':';
          if (!write(item, depth + 1)) return false;
        }
        out += '}';
        open.erase(id);
        return true;
      }
      default:
        error = "a " + tovikTypeName(value) + " has no JSON form";
        return false;
    }
  }
};

// Builds values straight from the SAX events, so deep documents are refused before they are built.
class Reader : public nlohmann::json_sax<nlohmann::ordered_json> {
 public:
  TovikValue result;
  std::string error;

  bool null() override { return add(TovikValue()); }
  bool boolean(bool value) override { return add(value); }
  bool number_integer(number_integer_t value) override { return add(std::int64_t{value}); }
  bool number_unsigned(number_unsigned_t value) override {
    // The parser reports non-negative whole numbers as unsigned. 9223372036854775808 is one past
    // INT64_MAX, so it becomes a real, possibly rounded.
    if (value > static_cast<number_unsigned_t>(INT64_MAX)) return add(static_cast<double>(value));
    return add(static_cast<std::int64_t>(value));
  }
  bool number_float(number_float_t value, const string_t&) override { return add(value); }
  bool string(string_t& value) override { return add(std::move(value)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return open(TovikValue::map()); }
  // The key waits here until add stores the value that follows it.
  bool key(string_t& value) override {
    pendingKey_ = std::move(value);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(TovikValue::list()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    if (error.empty()) {
      error = ex.what();
      // The library's messages start with a bracketed exception id; only the part after "] " is
      // kept.
      auto colon = error.find("] ");
      if (colon != std::string::npos) error = error.substr(colon + 2);
      (void)position;
    }
    return false;
  }

 private:
  bool add(TovikValue value) {
    // With no container open, the value is the document's root.
    if (stack_.empty()) {
      result = std::move(value);
      return true;
    }
    TovikValue& top = stack_.back();
    if (top.isList()) {
      top.asList()->items.push_back(std::move(value));
    } else {
      top.asMap()->set(TovikValue(std::move(pendingKey_)), std::move(value));
    }
    return true;
  }
  bool open(TovikValue container) {
    // The check comes before the container is stored or pushed, so at most 512 are open at once.
    if (static_cast<int>(stack_.size()) >= kTovikMaxJsonDepth) {
      error = "nesting deeper than " + std::to_string(kTovikMaxJsonDepth) + " levels";
      return false;
    }
    TovikValue copy = container;
    // The container joins its parent before it is pushed; otherwise it would be added to itself.
    // This also uses up the pending key before inner keys overwrite it: in {"a":{"b":1}} the inner
    // map is stored under "a" before "b" arrives. Items added later through the stack reach the
    // parent because both values refer to one container.
    add(std::move(copy));
    stack_.push_back(std::move(container));
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  // The open containers, outermost first; the last one receives new values.
  std::vector<TovikValue> stack_;
  std::string pendingKey_;
};

}  // namespace

TovikJsonResult tovikJsonEncode(const TovikValue& value) {
  Writer writer;
  TovikJsonResult result;
  if (writer.write(value, 0)) {
    result.ok = true;
    // The text is handed over only on success, so a partly written one never reaches the caller.
    result.value = std::move(writer.out);
  } else {
    result.error = std::move(writer.error);
  }
  return result;
}

TovikJsonResult tovikJsonDecode(std::string_view text) {
  Reader reader;
  TovikJsonResult result;
  // The last two arguments make text after the first value an error and refuse comments.
  bool ok = nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &reader,
                                              nlohmann::detail::input_format_t::json, true, false);
  if (ok && reader.error.empty()) {
    result.ok = true;
    result.value = std::move(reader.result);
  } else {
    // The general message covers a parse that stopped without leaving one of its own.
    result.error = reader.error.empty() ? std::string("unreadable JSON") : reader.error;
  }
  return result;
}

}  // namespace tovik::language
