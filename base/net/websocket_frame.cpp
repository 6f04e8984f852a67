/*
 * Turns WebSocket frames into bytes and bytes back into messages. The encoding side is stateless
 * functions that return strings for the caller to send. The reading side is a state machine:
 * `append` adds raw bytes to `buffer_`, and `next` is called repeatedly until it yields None,
 * since one append may hold several frames. Within `next`, `readHeader` checks the rules before
 * the payload is taken, data frames gather in `partial_`, and control frames go to `control`. A
 * failure or a close frame sets `done_`, which stops both `append` and `next` for good.
 */
#include "base/net/websocket_frame.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "base/text/base64.h"
#include "base/text/utf8.h"

namespace base::websocket {

namespace {

// Fixed by the protocol: both ends append this same text to the key before hashing, so changing a
// character makes every handshake fail.
constexpr std::string_view kAcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

// Guards the cast to `Opcode` in `readHeader`: 0x3 to 0x7 and 0xB to 0xF have no enumerator.
bool isKnownOpcode(std::uint8_t value) {
  return value <= 0x2 || (value >= 0x8 && value <= 0xA);
}

// Drops the bytes of an incomplete UTF-8 sequence at the end, so a cut text stays valid.
std::string_view cutToUtf8Boundary(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // `text[end]` is the first byte dropped. If it is a continuation byte, the cut falls inside a
  // character, so `end` moves back to that character's lead byte and drops it too. With a limit of
  // 123 and a three-byte character starting at 122, the result is 122 bytes.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

bool isControl(Opcode opcode) {
  return (static_cast<std::uint8_t>(opcode) & 0x8) != 0;
}

// Used for codes going out and coming in. 1005 and 1006 have constants but fall to the default,
// since they are local results and not wire values.
bool isValidCloseCode(std::uint16_t code) {
  if (code >= 3000 && code <= 4999) return true;
  switch (code) {
    case close_code::kNormal:
    case close_code::kGoingAway:
    case close_code::kProtocolError:
    case close_code::kUnsupportedData:
    case close_code::kInvalidPayload:
    case close_code::kPolicyViolation:
    case close_code::kMessageTooBig:
    case close_code::kMandatoryExtension:
    case close_code::kInternalError:
    case 1012:  // service restart
    case 1013:  // try again later
    case 1014:  // bad gateway
      return true;
    default:
      return false;
  }
}

// XOR undoes itself, so the same call masks and unmasks. The offset keeps the key in step when a
// payload is handled in pieces: a piece starting at offset 5 begins with `mask[1]`.
void applyMask(std::string& bytes, const MaskKey& mask, std::size_t offset) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ mask[(offset + i) % 4]);
  }
}

std::string encodeFrame(Opcode opcode, std::string_view payload, const std::optional<MaskKey>& mask) {
  return encodeFrame(Frame{true, opcode, std::string(payload)}, mask);
}

std::string encodeFrame(const Frame& frame, const std::optional<MaskKey>& mask) {
  if (isControl(frame.opcode) && (frame.payload.size() > kMaxControlPayload || !frame.fin)) {
    throw std::invalid_argument("websocket: a control frame must be whole and at most 125 bytes");
  }
  std::string out;
  // 14 is the longest header: 2 fixed bytes, 8 of extended length and 4 of mask key.
  out.reserve(frame.payload.size() + 14);
  out.push_back(static_cast<char>((frame.fin ? 0x80 : 0x00) | static_cast<std::uint8_t>(frame.opcode)));
  const std::uint8_t maskBit = mask ? 0x80 : 0x00;
  const std::uint64_t length = frame.payload.size();
  if (length < 126) {
    out.push_back(static_cast<char>(maskBit | length));
  } else if (length <= 0xFFFF) {
    // 126 announces a 16-bit length, high byte first: 300 is 0x012C, so the bytes 0x01 and 0x2C
    // follow.
    out.push_back(static_cast<char>(maskBit | 126));
    out.push_back(static_cast<char>(length >> 8));
    out.push_back(static_cast<char>(length & 0xFF));
  } else {
    out.push_back(static_cast<char>(maskBit | 127));
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<char>((length >> shift) & 0xFF));
  }
  if (!mask) return out + frame.payload;
  out.append(reinterpret_cast<const char*>(mask->data()), mask->size());
  std::string body = frame.payload;
  applyMask(body, *mask);
  return out + body;
}

std::string encodeFragmented(Opcode opcode, std::string_view payload, std::size_t fragmentBytes,
                             const std::optional<MaskKey>& mask) {
  if (fragmentBytes == 0) throw std::invalid_argument("websocket: fragments need a size");
  std::string out;
  std::size_t offset = 0;
  // The loop body runs before the test so that an empty payload still gives one final frame. Ten
  // bytes in fragments of 4 give payloads of 4, 4 and 2: the first carries the opcode, the others
  // are continuations, and the last has `fin` set.
  do {
    const std::size_t size = std::min(fragmentBytes, payload.size() - offset);
    const bool last = offset + size == payload.size();
    out += encodeFrame(Frame{last, offset == 0 ? opcode : Opcode::Continuation,
                             std::string(payload.substr(offset, size))},
                       mask);
    offset += size;
  } while (offset < payload.size());
  return out;
}

std::string closePayload(std::uint16_t code, std::string_view reason) {
  // The reason is dropped along with the code, because a payload cannot hold a reason without a
  // code before it.
  if (!isValidCloseCode(code)) return {};
  std::string out;
  out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
  out += cutToUtf8Boundary(reason, kMaxControlPayload - 2);
  return out;
}

std::optional<ClosePayload> parseClosePayload(std::string_view payload) {
  if (payload.empty()) return ClosePayload{};
  if (payload.size() == 1) return std::nullopt;
  const auto code = static_cast<std::uint16_t>((static_cast<std::uint8_t>(payload[0]) << 8) |
                                               static_cast<std::uint8_t>(payload[1]));
  std::string_view reason = payload.substr(2);
  if (!isValidCloseCode(code) || !isValidUtf8(reason)) return std::nullopt;
  return ClosePayload{code, std::string(reason)};
}

std::string acceptKeyFor(std::string_view secWebSocketKey) {
  const std::string input = std::string(secWebSocketKey) + std::string(kAcceptGuid);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLength = 0;
  if (EVP_Digest(input.data(), input.size(), digest, &digestLength, EVP_sha1(), nullptr) != 1) {
    throw std::runtime_error("websocket: SHA-1 is not available");
  }
  return encodeBase64(std::string_view(reinterpret_cast<const char*>(digest), digestLength));
}

FrameReader::FrameReader(Role role, std::size_t maxMessageBytes) : role_(role), maxMessageBytes_(maxMessageBytes) {}

void FrameReader::append(std::string_view bytes) {
  if (done_) return;
  buffer_.append(bytes);
}

// Drops all buffered bytes and the partial message. The caller sees the failure once; later calls
// to `next` give None.
Incoming FrameReader::fail(std::uint16_t code, std::string reason) {
  done_ = true;
  buffer_.clear();
  consumed_ = 0;
  partial_.clear();
  Incoming out;
  out.kind = Incoming::Kind::Failure;
  out.closeCode = code;
  out.reason = std::move(reason);
  return out;
}

// Reads without moving `consumed_`, so an incomplete header is simply parsed again from its start
// when more bytes have come. On an empty result, `failure` tells the cases apart: still None means
// wait, Failure means stop.
std::optional<FrameReader::Header> FrameReader::readHeader(Incoming& failure) {
  const std::string_view bytes = std::string_view(buffer_).substr(consumed_);
  if (bytes.size() < 2) return std::nullopt;
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  const auto second = static_cast<std::uint8_t>(bytes[1]);
  Header header;
  header.fin = (first & 0x80) != 0;
  if ((first & 0x70) != 0) {
    failure = fail(close_code::kProtocolError, "reserved bits set without an extension");
    return std::nullopt;
  }
  if (!isKnownOpcode(first & 0x0F)) {
    failure = fail(close_code::kProtocolError, "unknown opcode");
    return std::nullopt;
  }
  header.opcode = static_cast<Opcode>(first & 0x0F);
  header.masked = (second & 0x80) != 0;
  if (header.masked != (role_ == Role::Server)) {
    failure = fail(close_code::kProtocolError, role_ == Role::Server ? "client frames must be masked"
                                                                      : "server frames must not be masked");
    return std::nullopt;
  }
  std::size_t at = 2;
  const std::uint8_t shortLength = second & 0x7F;
  if (shortLength < 126) {
    header.length = shortLength;
  } else {
    const std::size_t extended = shortLength == 126 ? 2 : 8;
    if (bytes.size() < at + extended) return std::nullopt;
    for (std::size_t i = 0; i < extended; ++i) {
      header.length = (header.length << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    at += extended;
    if ((header.length >> 63) != 0) {
      failure = fail(close_code::kProtocolError, "length with its top bit set");
      return std::nullopt;
    }
  }
  if (isControl(header.opcode) && (!header.fin || header.length > kMaxControlPayload)) {
    failure = fail(close_code::kProtocolError, "fragmented or oversized control frame");
    return std::nullopt;
  }
  if (!isControl(header.opcode)) {
    const bool continuation = header.opcode == Opcode::Continuation;
    // Catches both mistakes at once: a continuation with no message open, and a new text or binary
    // frame while one is open.
    if (continuation != partialOpcode_.has_value()) {
      failure = fail(close_code::kProtocolError,
                     continuation ? "continuation without a message" : "new message inside a fragmented one");
      return std::nullopt;
    }
    const std::size_t sofar = continuation ? partial_.size() : 0;
    // Compares with the room left instead of adding, so a huge declared length cannot overflow the
    // sum. With a limit of 100 and 60 bytes gathered, a fragment of 41 exceeds the remaining 40
    // and fails.
    if (header.length > maxMessageBytes_ - std::min(sofar, maxMessageBytes_) || sofar > maxMessageBytes_) {
      failure = fail(close_code::kMessageTooBig, "message too big");
      return std::nullopt;
    }
  }
  if (header.masked) {
    // The key is waited for last, so the failures above are reported even before its bytes arrive.
    if (bytes.size() < at + 4) return std::nullopt;
    for (std::size_t i = 0; i < 4; ++i) header.mask[i] = static_cast<std::uint8_t>(bytes[at + i]);
    at += 4;
  }
  header.headerBytes = at;
  return header;
}

Incoming FrameReader::control(Opcode opcode, std::string payload) {
  Incoming out;
  if (opcode == Opcode::Ping || opcode == Opcode::Pong) {
    out.kind = opcode == Opcode::Ping ? Incoming::Kind::Ping : Incoming::Kind::Pong;
    out.opcode = opcode;
    out.payload = std::move(payload);
    return out;
  }
  auto close = parseClosePayload(payload);
  if (!close) return fail(close_code::kProtocolError, "malformed close frame");
  done_ = true;
  out.kind = Incoming::Kind::Close;
  out.opcode = Opcode::Close;
  out.closeCode = close->code;
  out.reason = std::move(close->reason);
  return out;
}

void FrameReader::compact() {
  if (consumed_ == buffer_.size()) {
    buffer_.clear();
    // Erasing moves the remaining bytes, so it waits until the read part is over 64 KiB and more
    // than half of the buffer. The cost then stays in proportion to the bytes read.
    consumed_ = 0;
  } else if (consumed_ > 64 * 1024 && consumed_ * 2 > buffer_.size()) {
    buffer_.erase(0, consumed_);
    consumed_ = 0;
  }
}

Incoming FrameReader::next() {
  while (!done_) {
    Incoming failure;
    auto header = readHeader(failure);
    // Returns None for an incomplete header or the Failure that `readHeader` stored.
    if (!header) return failure;
    // Nothing has been consumed yet, so the next call reads this header again with more payload
    // behind it.
    if (buffer_.size() - consumed_ - header->headerBytes < header->length) return {};
    std::string payload = buffer_.substr(consumed_ + header->headerBytes, header->length);
    consumed_ += header->headerBytes + header->length;
    // Must follow the copy of the payload, since it may erase the bytes the payload came from.
    compact();
    if (header->masked) applyMask(payload, header->mask);
    // Leaves `partial_` and `partialOpcode_` alone, so a ping between two fragments does not
    // disturb the message being joined.
    if (isControl(header->opcode)) return control(header->opcode, std::move(payload));
    // Continuations keep the opcode of the first fragment, which becomes the opcode of the whole
    // message.
    if (header->opcode != Opcode::Continuation) partialOpcode_ = header->opcode;
    partial_ += payload;
    if (!header->fin) continue;
    Incoming out;
    out.kind = Incoming::Kind::Message;
    out.opcode = *partialOpcode_;
    out.payload = std::move(partial_);
    partial_.clear();
    partialOpcode_.reset();
    // Checked on the joined text, because a character may be split between two fragments.
    if (out.opcode == Opcode::Text && !isValidUtf8(out.payload)) {
      return fail(close_code::kInvalidPayload, "text message is not UTF-8");
    }
    return out;
  }
  return {};
}

}  // namespace base::websocket
