/*
 * Serializes values to a tagged binary form and back. Writer appends a type byte, a size where the
 * type needs one, then the payload, recursing through lists and maps; Reader walks the same layout
 * and throws CodecError where the bytes run out. The method codec puts such values one after
 * another: name and arguments for a call, an envelope byte and then one value or three for a
 * result. Padding is counted from the start of the whole buffer, so one Writer or Reader must
 * serve the entire message.
 */
#include "quillon/services/standard_message_codec.h"

#include <cstring>

namespace quillon {
namespace {

// The byte that opens each value. The numbers are the wire format, so changing one breaks every
// peer. kLargeInt is read but not written.
enum Type : uint8_t {
  kNull = 0, kTrue = 1, kFalse = 2, kInt32 = 3, kInt64 = 4, kLargeInt = 5, kFloat64 = 6, kString = 7,
  kUint8List = 8, kInt32List = 9, kInt64List = 10, kFloat64List = 11, kList = 12, kMap = 13, kFloat32List = 14,
};

class Writer {
 public:
  std::vector<uint8_t> out;
  void byte(uint8_t b) { out.push_back(b); }
  template <typename T>
  void raw(T v) {
    uint8_t buf[sizeof(T)];
    std::memcpy(buf, &v, sizeof(T));  // the machines we run on are little-endian, as the format is
    out.insert(out.end(), buf, buf + sizeof(T));
  }
  // Pads with zeros to a multiple of n: a double whose tag is at offset 0 gets seven zeros and
  // starts at offset 8.
  void align(size_t n) {
    while (out.size() % n) out.push_back(0);
  }
  // Small sizes take one byte, and 254 and 255 announce a wider field: 200 is the byte C8, 300 is
  // FE 2C 01, and 70000 is FF followed by four bytes.
  void size(size_t n) {
    if (n < 254) {
      byte(uint8_t(n));
    } else if (n <= 0xffff) {
      byte(254);
      raw(uint16_t(n));
    } else {
      byte(255);
      raw(uint32_t(n));
    }
  }
  void value(const EncodableValue& v) {
    // The held alternative picks the `write` overload, so a new alternative in the variant needs
    // an overload of its own.
    std::visit([this](const auto& x) { write(x); }, v.value);
  }
  void write(std::monostate) { byte(kNull); }
  void write(bool b) { byte(b ? kTrue : kFalse); }
  void write(int32_t i) {
    byte(kInt32);
    raw(i);
  }
  void write(int64_t i) {
    byte(kInt64);
    raw(i);
  }
  void write(double d) {
    byte(kFloat64);
    align(8);
    raw(d);
  }
  void write(const std::string& s) {
    byte(kString);
    size(s.size());
    out.insert(out.end(), s.begin(), s.end());
  }
  void write(const std::vector<uint8_t>& b) {
    byte(kUint8List);
    size(b.size());
    out.insert(out.end(), b.begin(), b.end());
  }
  template <typename T>
  void typedList(uint8_t type, const std::vector<T>& v) {
    byte(type);
    size(v.size());
    // Comes after the size, whose length shifts where the elements begin: three int32 values at
    // offset 0 take the tag, the size, two zeros, then twelve bytes.
    align(sizeof(T));
    for (T x : v) raw(x);
  }
  void write(const std::vector<int32_t>& v) { typedList(kInt32List, v); }
  void write(const std::vector<int64_t>& v) { typedList(kInt64List, v); }
  void write(const std::vector<double>& v) { typedList(kFloat64List, v); }
  void write(const std::vector<float>& v) { typedList(kFloat32List, v); }
  void write(const EncodableList& l) {
    byte(kList);
    size(l.size());
    for (const auto& e : l) value(e);
  }
  void write(const EncodableMap& m) {
    byte(kMap);
    size(m.size());
    for (const auto& [k, e] : m) {
      value(k);
      value(e);
    }
  }
};

class Reader {
 public:
  // Keeps a reference, so the buffer must outlive the reader.
  explicit Reader(const std::vector<uint8_t>& b) : bytes(b) {}
  const std::vector<uint8_t>& bytes;
  size_t pos = 0;
  bool atEnd() const { return pos >= bytes.size(); }
  uint8_t byte() {
    need(1);
    return bytes[pos++];
  }
  void need(size_t n) const {
    // Compares with what is left, because `pos + n` could wrap for a huge n. `pos` moves only
    // after a check and so never passes the end, which keeps the subtraction from wrapping.
    if (n > bytes.size() - pos) throw CodecError("message is truncated");
  }
  template <typename T>
  T raw() {
    need(sizeof(T));
    T v;
    std::memcpy(&v, bytes.data() + pos, sizeof(T));
    pos += sizeof(T);
    return v;
  }
  void align(size_t n) {
    const size_t mod = pos % n;
    // Padding is skipped without looking at its content, but it has to be present.
    if (mod) {
      need(n - mod);
      pos += n - mod;
    }
  }
  size_t size() {
    const uint8_t b = byte();
    if (b < 254) return b;
    if (b == 254) return raw<uint16_t>();
    return raw<uint32_t>();
  }
  template <typename T>
  std::vector<T> typedList() {
    const size_t n = size();
    align(sizeof(T));
    // Dividing the remaining bytes avoids overflow in `n * sizeof(T)`, and checking before the
    // vector is made keeps a false count from allocating memory.
    if (n > (bytes.size() - pos) / sizeof(T)) throw CodecError("message is truncated");
    std::vector<T> v(n);
    std::memcpy(v.data(), bytes.data() + pos, n * sizeof(T));
    pos += n * sizeof(T);
    return v;
  }
  EncodableValue value(int depth = 0) {
    // Bounds the recursion, so that deeply nested input ends in an error and not in a stack
    // overflow. The outermost value is at depth 0; one at depth 513 throws.
    if (depth > 512) throw CodecError("message is nested too deeply");
    const uint8_t type = byte();
    switch (type) {
      case kNull: return {};
      case kTrue: return true;
      case kFalse: return false;
      case kInt32: return raw<int32_t>();
      case kInt64: return raw<int64_t>();
      case kFloat64:
        align(8);
        return raw<double>();
      // A large integer travels as text and comes back as a plain string, so encoding it again
      // gives kString.
      case kLargeInt:
      case kString: {
        const size_t n = size();
        need(n);
        std::string s(bytes.begin() + long(pos), bytes.begin() + long(pos + n));
        pos += n;
        return s;
      }
      case kUint8List: {
        const size_t n = size();
        need(n);
        std::vector<uint8_t> v(bytes.begin() + long(pos), bytes.begin() + long(pos + n));
        pos += n;
        return v;
      }
      case kInt32List: return typedList<int32_t>();
      case kInt64List: return typedList<int64_t>();
      case kFloat64List: return typedList<double>();
      case kFloat32List: return typedList<float>();
      case kList: {
        const size_t n = size();
        EncodableList l;
        // Nothing is reserved from n, which is unverified: a count larger than the data runs into
        // the truncation error.
        for (size_t i = 0; i < n; ++i) l.push_back(value(depth + 1));
        return l;
      }
      case kMap: {
        const size_t n = size();
        EncodableMap m;
        for (size_t i = 0; i < n; ++i) {
          EncodableValue k = value(depth + 1);
          EncodableValue v = value(depth + 1);
          m.emplace_back(std::move(k), std::move(v));
        }
        return m;
      }
      default: throw CodecError("unknown value type " + std::to_string(type));
    }
  }
};

}  // namespace

const EncodableValue* EncodableValue::find(const EncodableValue& key) const {
  const auto* map = get<EncodableMap>();
  if (!map) return nullptr;
  // A linear scan in which the first of duplicate keys wins. The type counts too: an int32 1 does
  // not find an int64 1.
  for (const auto& [k, v] : *map)
    if (k == key) return &v;
  return nullptr;
}

bool EncodableValue::operator==(const EncodableValue& other) const { return value == other.value; }

std::vector<uint8_t> StandardMessageCodec::encode(const EncodableValue& value) {
  Writer w;
  w.value(value);
  return std::move(w.out);
}

EncodableValue StandardMessageCodec::decode(const std::vector<uint8_t>& bytes) {
  // Zero bytes read as null, although `encode` writes null as one byte.
  if (bytes.empty()) return {};
  Reader r(bytes);
  EncodableValue v = r.value();
  if (!r.atEnd()) throw CodecError("message has trailing bytes");
  return v;
}

std::vector<uint8_t> StandardMethodCodec::encodeMethodCall(const MethodCall& call) {
  Writer w;
  w.value(call.method);
  w.value(call.arguments);
  return std::move(w.out);
}

MethodCall StandardMethodCodec::decodeMethodCall(const std::vector<uint8_t>& bytes) {
  Reader r(bytes);
  EncodableValue name = r.value();
  const auto* method = name.get<std::string>();
  if (!method) throw CodecError("method call without a method name");
  // A call that ends after its name has null arguments.
  EncodableValue args = r.atEnd() ? EncodableValue() : r.value();
  if (!r.atEnd()) throw CodecError("method call has trailing bytes");
  return {*method, std::move(args)};
}

std::vector<uint8_t> StandardMethodCodec::encodeResult(const MethodResult& result) {
  Writer w;
  if (result.success) {
    w.byte(0);
    w.value(result.value);
  } else {
    w.byte(1);
    w.value(result.errorCode);
    // An absent message is written as null to keep the details in third place.
    w.value(result.errorMessage ? EncodableValue(*result.errorMessage) : EncodableValue());
    w.value(result.errorDetails);
  }
  return std::move(w.out);
}

MethodResult StandardMethodCodec::decodeResult(const std::vector<uint8_t>& bytes) {
  Reader r(bytes);
  const uint8_t kind = r.byte();
  if (kind == 0) {
    MethodResult out = MethodResult::ok(r.value());
    if (!r.atEnd()) throw CodecError("result has trailing bytes");
    return out;
  }
  if (kind != 1) throw CodecError("unknown result envelope");
  EncodableValue code = r.value();
  EncodableValue message = r.value();
  EncodableValue details = r.value();
  // Decoded only to be dropped, though a malformed one still throws.
  if (!r.atEnd()) r.value();  // an optional stack trace
  const auto* c = code.get<std::string>();
  if (!c) throw CodecError("error result without a code");
  // Only the code is mandatory; a message that is not a string counts as none.
  const auto* m = message.get<std::string>();
  return MethodResult::error(*c, m ? std::optional<std::string>(*m) : std::nullopt, std::move(details));
}

}  // namespace quillon
