/*
 * Checks that a streamed reply gives the same event payloads however its bytes are cut into
 * chunks. Each chunk passes through a UTF-8 decoder and then the event parser, both of which keep
 * unfinished input until the next chunk. A helper produces the cuts, and the tests compare each
 * reading with expected payloads or with a separate reader run under node. Malformed UTF-8 turns
 * the whole reading into one error value, so failures can be compared like any other result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents/http/deep_seek_sse_parser.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/support/node_peers.h"
#include "base/text/utf8_stream_decoder.h"

namespace tovik::agents {
namespace http_sse_parser_test {

using Chunks = std::vector<std::string>;

// What our reading of a byte stream gives: the payloads, or "utf-8" when the bytes are not UTF-8.
base::Json readOurs(const Chunks& chunks) {
  // One parser and one decoder serve the whole stream; new ones for each chunk would lose a
  // character or line cut at the border.
  DeepSeekSseParser parser;
  base::Utf8StreamDecoder decoder;
  base::Json payloads = base::Json::array();
  try {
    for (const std::string& chunk : chunks) {
      for (std::string& payload : parser.addChunk(decoder.decode(chunk)))
        payloads.push_back(std::move(payload));
    }
    // Raises the error for a stream that ends inside a character, which no later chunk would
    // reveal.
    decoder.finish();
  } catch (const base::Utf8DecodeError&) {
    // Payloads read before the bad bytes are dropped, so the result does not depend on where the
    // stream was cut.
    return {{"error", "utf-8"}};
  }
  return {{"payloads", payloads}};
}

// Every way of cutting the stream in two, and byte by byte.
std::vector<Chunks> splitsOf(const std::string& stream) {
  std::vector<Chunks> splits{{stream}};
  // Starts at 1 and stops before the end, so neither half is empty. A stream of 8 bytes gives 7
  // such pairs, 9 splits with the whole and the single bytes.
  for (std::size_t at = 1; at < stream.size(); ++at)
    splits.push_back({stream.substr(0, at), stream.substr(at)});
  Chunks bytes;
  for (char c : stream) bytes.emplace_back(1, c);
  splits.push_back(bytes);
  return splits;
}

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // `unsigned char` matters: a signed byte above 0x7f would be negative and index outside
  // `digits`. The byte 0xe2 gives `e2`.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST(DeepSeekSseParser, FramesEventsAsTheirEmptyLinesEndThem) {
  struct Case {
    const char* stream;
    std::vector<std::string> payloads;
  };
  // One space after the colon is dropped and a second is kept. Several data lines join with a line
  // break, while comments and other fields add nothing to a payload. An event without its closing
  // empty line is lost, and one without data gives no payload.
  const std::vector<Case> cases{
      {"data:x\n\ndata: x\n\ndata:  x\n\n", {"x", "x", " x"}},
      {"data: one\ndata: two\n\n", {"one\ntwo"}},
      {": keep-alive\nevent: delta\nid: 7\nretry: 10\ndata: a\n\n", {"a"}},
      {"data: a\r\n\r\n\n\ndata: b\r\n\r\n", {"a", "b"}},
      {"data: done\n\ndata: lost", {"done"}},
      {"event: only\n\n", {}},
  };
  for (const Case& c : cases) {
    for (const Chunks& split : splitsOf(c.stream)) {
      EXPECT_EQ(readOurs(split)["payloads"], base::Json(c.payloads)) << c.stream;
    }
  }
}

TEST(DeepSeekSseParser, UnicodeSplitAnywhereIsKeptAndMalformedBytesFail) {
  const std::string stream = "data: {\"content\":\"Привет 😀\"}\n\n";
  for (const Chunks& split : splitsOf(stream)) {
    EXPECT_EQ(readOurs(split)["payloads"], base::Json({"{\"content\":\"Привет 😀\"}"}));
  }
  // In turn: a byte UTF-8 never uses, an overlong form, a surrogate, a value above U+10FFFF, a
  // character broken off by a line break, and one cut short by the end of the stream after a
  // complete event.
  for (const std::string bad : {"data: \xff\n\n", "data: \xc0\xaf\n\n", "data: \xed\xa0\x80\n\n",
                                "data: \xf4\x90\x80\x80\n\n", "data: \xe2\x82\n\n", "data: ok\n\n\xe2\x82"}) {
    EXPECT_EQ(readOurs({bad}), base::Json({{"error", "utf-8"}})) << hex(bad);
  }
}

// The same splits through an independent reader (node's strict TextDecoder and eventsource-parser).
TEST(DeepSeekSseParser, AgreesWithAnIndependentReaderOnEverySplit) {
  base::EventLoop loop;
  const std::vector<std::string> streams{
      "data: {\"choices\":[{\"delta\":{\"content\":\"hi\"}}]}\r\n\r\n"
      "data: {\"choices\":[{\"delta\":{\"content\":\"ё\"},\"finish_reason\":\"stop\"}]}\r\n\r\ndata: "
      "[DONE]\r\n\r\n",
      "data:x\ndata:  y\n\n: comment\nevent: e\nid: 1\ndata: z\n\n\n\ndata: lost\n",
      "data: Привет 😀\r\n\r\n",
      "data: a\n\n\xe2\x82",
      "data: \xed\xa0\x80\n\n",
  };
  std::vector<Chunks> cases;
  for (const std::string& stream : streams) {
    for (Chunks& split : splitsOf(stream)) cases.push_back(std::move(split));
  }
  base::Json encoded = base::Json::array();
  for (const Chunks& chunks : cases) {
    base::Json list = base::Json::array();
    // Hex carries the malformed bytes to the peer unchanged, since JSON text cannot hold bytes
    // that are not UTF-8.
    for (const std::string& chunk : chunks) list.push_back(hex(chunk));
    encoded.push_back(list);
  }
  base::TempDir folder{"tovik-sse-peer"};
  base::writeFileAtomically(folder.file("cases.json"), encoded.dump());
  const base::Json theirs =
      base::Json::parse(node_peers::runPeer("agents", "sse_peer.mjs", {folder.file("cases.json")}));
  // Results are paired with cases by position, so a different count must stop the test before the
  // loop indexes into them.
  ASSERT_EQ(theirs.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The whole value is compared, so both readers must agree on the failures as well as on the
    // payloads.
    EXPECT_EQ(readOurs(cases[i]), theirs[i]) << "case " << i << ": " << encoded[i].dump();
  }
}

}  // namespace http_sse_parser_test
}  // namespace tovik::agents
