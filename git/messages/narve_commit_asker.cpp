/*
 * Builds an asker for a model server on this machine's loopback address. The port comes from the
 * environment and the token from a file under the home folder; a health check then decides whether
 * there is an asker at all. Each question is a POST whose streamed answer passes through a UTF-8
 * decoder into the event reader, which picks out the final reply.
 */
#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "base/files/file_system.h"
#include "base/http/curl_http_client.h"
#include "base/http/http_client.h"
#include "base/json/json.h"
#include "base/text/utf8_stream_decoder.h"
#include "git/messages/commit_askers.h"
#include "git/messages/done_event_reader.h"

namespace tovik::git {
namespace {

constexpr int kDefaultPort = 8765;
constexpr std::chrono::seconds kHealthTimeout{2};

// Takes the first non-empty home variable, HOME before USERPROFILE. A missing file, malformed JSON
// or a token that is not a string gives no token instead of an error.
std::optional<std::string> tokenOf(const AskerEnvironment& environment) {
  std::string home;
  for (const char* name : {"HOME", "USERPROFILE"}) {
    if (auto found = environment.find(name); found != environment.end() && !found->second.empty()) {
      home = found->second;
      break;
    }
  }
  try {
    const std::string path = home + "/.tovik/llm/narve.json";
    if (!std::filesystem::exists(path)) return std::nullopt;
    const std::optional<base::Json> parsed = base::tryParseJson(base::readTextFile(path));
    if (!parsed || !parsed->is_object()) return std::nullopt;
    auto token = parsed->find("token");
    if (token == parsed->end() || !token->is_string()) return std::nullopt;
    return token->get<std::string>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

base::Future<bool> healthy(std::shared_ptr<base::HttpClient> client, std::string base) {
  base::HttpRequest request;
  request.url = base + "/health";
  request.totalTimeout = kHealthTimeout;
  try {
    auto sent = client->send(std::move(request));
    const base::HttpResponse response = co_await sent;
    co_return response.statusCode == 200;
  } catch (const std::exception&) {
    co_return false;
  }
}

base::Future<std::string> askServer(std::shared_ptr<base::HttpClient> client, std::string base,
                                    std::optional<std::string> token, std::string system, std::string user) {
  base::HttpRequest request;
  request.method = "POST";
  request.url = base + "/task/stream";
  request.headers = {{"content-type", "application/json"}};
  // Without a token the header is left out entirely, not sent empty.
  if (token) request.headers.emplace_back("x-narve-token", *token);
  request.body = base::writeCompactJson(
      base::Json{{"session", "commit-message"}, {"question", system + "\n\n" + user}, {"locale", "en"}});
  auto sent = client->sendStreamed(std::move(request));
  base::HttpStreamedResponse response = co_await sent;
  if (response.statusCode != 200) {
    // The body is cancelled before the throw, since nobody will read the rest of it.
    if (response.body) response.body->cancel();
    throw std::runtime_error("narve answered " + std::to_string(response.statusCode));
  }
  DoneEventReader reader;
  base::Utf8StreamDecoder decoder;
  // Stops as soon as the "done" event has ended, even if the server keeps the stream open.
  while (response.body && !reader.finished()) {
    auto read = response.body->next();
    const std::optional<std::string> chunk = co_await read;
    if (!chunk) {
      decoder.finish();
      break;
    }
    // The decoder outlives the loop's steps because a chunk may end in the middle of a multi-byte
    // character.
    reader.add(decoder.decode(*chunk));
  }
  if (response.body) response.body->cancel();
  // Lets an event that was still open when the stream ended count as the reply.
  reader.finish();
  co_return reader.reply();
}

}  // namespace

int narvePortOf(const AskerEnvironment& environment) {
  auto found = environment.find("TOVIK_NARVE_PORT");
  if (found == environment.end()) return kDefaultPort;
  const std::string& text = found->second;
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return kDefaultPort;
  const size_t end = text.find_last_not_of(" \t\r\n") + 1;
  int port = 0;
  const auto [at, error] = std::from_chars(text.data() + start, text.data() + end, port);
  // The number must fill the whole trimmed text: " 9000 " gives 9000, while "90x" stops early and
  // gives 8765, as does a value too large for int.
  return error == std::errc() && at == text.data() + end ? port : kDefaultPort;
}

base::Future<std::optional<CommitAsker>> narveCommitAsker(AskerEnvironment environment,
                                                          std::shared_ptr<base::HttpClient> client) {
  if (!client) client = std::make_shared<base::CurlHttpClient>();
  const std::string base = "http://127.0.0.1:" + std::to_string(narvePortOf(environment));
  const std::optional<std::string> token = tokenOf(environment);
  auto checked = healthy(client, base);
  const bool ready = co_await checked;
  if (!ready) co_return std::nullopt;
  // Captures copies, so the address and token stay as they were when the asker was built.
  co_return CommitAsker([client, base, token](std::string system, std::string user) {
    return askServer(client, base, token, std::move(system), std::move(user));
  });
}

}  // namespace tovik::git
