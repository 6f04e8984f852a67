/*
 * Checks the settings block, a byte string carrying the program's settings, from the tool that
 * writes it to the table that reads it. The helpers build one good block and damaged copies of it;
 * the tests decode these through SettingsBlock directly or through TableData, which reports a bad
 * block when a value is asked for, not when it is constructed. Read from its end backwards, a
 * block holds a two-byte key length, a public key of that length and a payload encrypted in units
 * of the key size. The private key is not part of the block: TableData gets it from a reader
 * function.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/build_settings/build_private_key.h"
#include "app/build_settings/settings_block.h"
#include "app/build_settings/studio_service_urls.h"
#include "app/build_settings/table_data.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "tools/build_settings/settings_block_writer.h"

namespace tovik::app {
namespace table_data_test {

using Bytes = std::vector<std::uint8_t>;
using tools::SettingsBlockWriter;

const base::Json& settings() {
  // The 600 padding characters make the text longer than the 256 bytes of one key-sized unit, so
  // the payload has to span several of them.
  static const base::Json value = base::Json::parse(
      R"({"platformApiUrl": "https://p.example", "contentBaseUrl": "https://c.example", "version": "2.1.0",
          "serverUrl": "https://s.example", "buildNumber": 42, "storeManifestsBaseUrl": "https://m.example",
          "padding": ")" +
      std::string(600, 'x') + R"("})");
  return value;
}

const Bytes& goodBlock() {
  static const Bytes block = SettingsBlockWriter::write(settings());
  return block;
}

// Turns the outcome of decoding into text, so that a table of cases can compare messages. An
// exception other than StateError is not caught here and fails the test.
std::string loadError(const Bytes& block) {
  try {
    (void)SettingsBlock::decode(block);
  } catch (const StateError& error) {
    return error.what();
  }
  return "decoded";
}

Bytes withKeyLength(Bytes block, std::size_t length) {
  // The length is stored high byte first: 4000 becomes 15 and 160, since 15 * 256 + 160 = 4000.
  // The block is taken by value, so the shared good block stays intact.
  block[block.size() - 2] = static_cast<std::uint8_t>(length >> 8);
  block[block.size() - 1] = static_cast<std::uint8_t>(length & 0xff);
  return block;
}

TEST(TableData, ReadsTheBlockOfTheBuildTool) {
  // A 2048-bit public key with the exponent 65537 takes 270 bytes in DER form. Without it and the
  // two length bytes, whole 256-byte units must remain.
  ASSERT_EQ((goodBlock().size() - 2 - 270) % 256, 0u);
  TableData table(goodBlock(), [] { return std::optional<std::string>(); });
  EXPECT_EQ(table.getValue<std::string>(TableKeys::version), "2.1.0");
  EXPECT_EQ(table.getValue<std::string>(TableKeys::storeManifestsBaseUrl), "https://m.example");
  EXPECT_EQ(table.getValue<std::int64_t>(TableKeys::buildNumber), 42);
  EXPECT_EQ(table.getValue<std::string>(TableKeys::buildPrivateKey), std::nullopt);
  // The setting is present but is a number, so asking for a string throws instead of giving
  // nullopt.
  EXPECT_THROW((void)table.getValue<std::string>(TableKeys::buildNumber), StateError);
  EXPECT_THAT(studioServiceUrls(table),
              ::testing::ElementsAre("https://s.example", "https://p.example", "https://c.example", "https://m.example"));
}

TEST(TableData, ProgramCarriesItsOwnBlock) {
  TableData table(Bytes(compiledSettingsBlock().begin(), compiledSettingsBlock().end()));
  EXPECT_TRUE(table.getValue<std::string>(TableKeys::version).has_value());
  EXPECT_TRUE(table.getValue<std::int64_t>(TableKeys::buildNumber).has_value());
  for (TableKeys key : {TableKeys::aiProxyUrl, TableKeys::deepSeekApiUrl, TableKeys::deepSeekDocsUrl}) {
    EXPECT_THAT(table.getValue<std::string>(key).value_or(""), ::testing::StartsWith("https://"))
        << nameOf(key);
  }
}

TEST(TableData, BuildToolRefusesAPrivateKeyAmongItsInputs) {
  EXPECT_THROW(SettingsBlockWriter::write(base::Json::parse(R"({"buildPrivateKey": "00"})")),
               std::invalid_argument);
}

TEST(TableData, DamagedBlocksGiveTheirErrors) {
  const Bytes& good = goodBlock();
  // Dropping the first byte leaves the key and its length in place, so just the payload length is
  // wrong: size - 1 - 2 - 270 is the size - 273 in the message.
  Bytes shortPayload(good.begin() + 1, good.end());
  Bytes flipped = good;
  // Byte 10 lies in the payload, whose length stays right, so this case passes the length check
  // and fails in decryption.
  flipped[10] ^= 0xff;
  // A key that is a sequence of one integer, then its length.
  const Bytes oneElement = {0x30, 0x03, 0x02, 0x01, 0x05, 0x00, 0x05};
  const std::string prefix = "Failed to load table data: ";
  const std::vector<std::pair<Bytes, std::string>> cases = {
      {withKeyLength(good, 4000), "Invalid data format: insufficient bytes. Total: " +
                                      std::to_string(good.size()) + ", keyLength: 4000"},
      {withKeyLength(good, 0), "Failed to decode public key: Key bytes are empty"},
      {oneElement,
       "Failed to decode public key: Invalid ASN.1 structure: expected at least 2 elements, got 1. Key "
       "bytes length: 5"},
      {SettingsBlockWriter::writeText("{}", 1024),
       "Failed to decode public key: Unexpected key size: 128 bytes (expected 256 for 2048-bit key). Modulus "
       "bit "
       "length: 1024, Key bytes length: 140"},
      {shortPayload, "Invalid encrypted data length: " + std::to_string(good.size() - 273) +
                         " is not a multiple of keySize 256"},
  };
  for (const auto& [block, message] : cases) EXPECT_EQ(loadError(block), prefix + message);
  EXPECT_THAT(loadError(flipped), ::testing::StartsWith(prefix + "Failed to decrypt data: "));
  // This text is valid JSON but an array, and the table needs an object.
  EXPECT_THAT(loadError(SettingsBlockWriter::writeText("[1]")), ::testing::StartsWith(prefix));
  EXPECT_EQ(loadError(SettingsBlockWriter::writeText("{\"a\":1}")), "decoded");
}

TEST(TableData, FailedLoadingIsTriedAgain) {
  int reads = 0;
  TableData table(withKeyLength(goodBlock(), 0), [&] {
    ++reads;
    return std::optional<std::string>();
  });
  EXPECT_THROW((void)table.getValue<std::string>(TableKeys::version), StateError);
  EXPECT_THROW((void)table.getValue<std::string>(TableKeys::version), StateError);
  // The block is decoded before the private key is asked for, so a block that fails never reaches
  // the reader. The second call throws as the first did: a failed load does not leave an empty
  // table behind.
  EXPECT_EQ(reads, 0);
}

TEST(BuildPrivateKey, ComesFromAPrivateSettingFile) {
  base::TempDir folder("tovik-key-test");
  const std::string path = folder.file("build_private_key");
  const std::string key(64, 'a');
  EXPECT_EQ(BuildPrivateKey::read(path), std::nullopt);
  base::writeFileAtomically(path, key + "\n");
  ::chmod(path.c_str(), 0644);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(BuildPrivateKey::read(path), std::nullopt);
  // Reading the captured text also ends the capture. GoogleTest allows one stderr capture at a
  // time, so this has to come before the next one starts.
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("others can read it"));
  ::chmod(path.c_str(), 0600);
  // The line break written after the key is not part of the value.
  EXPECT_EQ(BuildPrivateKey::read(path), key);
  base::writeFileAtomically(path, "abc");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(BuildPrivateKey::read(path), std::nullopt);
  (void)::testing::internal::GetCapturedStderr();

  // The write may replace the file, so the mode is set again before the table reads it.
  base::writeFileAtomically(path, key);
  ::chmod(path.c_str(), 0600);
  TableData table(goodBlock(), [path] { return BuildPrivateKey::read(path); });
  EXPECT_EQ(table.getValue<std::string>(TableKeys::buildPrivateKey), key);
}

}  // namespace table_data_test
}  // namespace tovik::app
