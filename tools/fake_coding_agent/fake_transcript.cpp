/*
 * Writes a session's transcript as one JSON record per line, under a folder named after the
 * current directory. transcriptPath works out the file and creates its folder, so it has to run
 * before the append functions, which create no folders. Each append opens and closes the file, so
 * a reader can follow the records while the session runs.
 */
#include "tools/fake_coding_agent/fake_transcript.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>

namespace fake_agent {
namespace {

void makeFolders(const std::string& path) {
  // Makes each parent in turn: "/a/b" tries "/", then "/a", and the last call makes "/a/b".
  // Folders that already exist just fail with an ignored error.
  for (std::size_t at = 1; at != std::string::npos; at = path.find('/', at + 1)) {
    ::mkdir(path.substr(0, at).c_str(), 0755);
  }
  ::mkdir(path.c_str(), 0755);
}

}  // namespace

std::string configDir() {
  const char* configured = std::getenv("CLAUDE_CONFIG_DIR");
  if (configured && *configured) return configured;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.claude";
}

std::string transcriptPath(const std::string& sessionId) {
  char folder[PATH_MAX];
  std::string key = ::getcwd(folder, sizeof folder) ? folder : ".";
  char resolved[PATH_MAX];
  // Resolving links gives a folder one name whichever path led to it.
  if (::realpath(key.c_str(), resolved)) key = resolved;
  // One "-" per UTF-16 code unit of every other character.
  std::string encoded;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (keep) {
      encoded += static_cast<char>(c);
    } else if (c < 0x80 || c >= 0xC0) {
      encoded += c >= 0xF0 ? "--" : "-";
    }
  }
  key = encoded;
  const std::string dir = configDir() + "/projects/" + key;
  makeFolders(dir);
  return dir + "/" + sessionId + ".jsonl";
}

void appendRecord(const std::string& path, const nlohmann::json& record) {
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << record.dump() << "\n";
}

void appendUser(const std::string& path, const std::string& text) {
  appendRecord(path, {{"type", "user"}, {"message", {{"role", "user"}, {"content", text}}}});
}

void appendAnswer(const std::string& path, const std::string& text, int pieces, const std::string& model) {
  const std::size_t step = std::max<std::size_t>(1, text.size() / static_cast<std::size_t>(std::max(pieces, 1)));
  for (std::size_t at = 0; at < text.size(); at += step) {
    // Pieces are cut at character boundaries: the agent writes whole text blocks.
    std::size_t end = std::min(at + step, text.size());
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    // A character cut in half would make dump() throw, since the library refuses invalid UTF-8.
    appendRecord(path, {{"type", "assistant"},
                        {"message",
                         {{"model", model},
                          {"content", nlohmann::json::array({{{"type", "text"}, {"text", text.substr(at, end - at)}}})}}}});
    // Cancels the loop's own `at += step`, so the next piece starts at `end` even where that moved
    // past a character.
    at = end - step;
  }
  // Closes the turn, also for an empty text, which gets no piece records. The usage numbers are
  // fixed.
  appendRecord(path, {{"type", "assistant"},
                      {"message",
                       {{"model", model},
                        {"content", nlohmann::json::array()},
                        {"stop_reason", "end_turn"},
                        {"usage", {{"input_tokens", 120}, {"cache_read_input_tokens", 30}, {"output_tokens", 12}}}}}});
}

}  // namespace fake_agent
