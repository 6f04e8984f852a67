/*
 * Maps a method and URL to a JSON file under the open project, serves it as a response and writes
 * it for successful answers. lookup and record both await the project folder, then call fileIn,
 * which joins the name from fileNameFor to the mock folder and resolves it inside the root.
 * Because both use the same naming, what record writes is what a later lookup of the same method
 * and URL finds.
 */
#include "app/http/http_mock_store.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "app/http/mock_url_parts.h"
#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "base/text/utf8.h"

namespace tovik::app {

namespace {

constexpr std::size_t kMaxStemLength = 80;

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

bool isSafeNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

// Mixes in whole UTF-16 units, so ASCII text hashes as it would byte by byte while other text does
// not. The unsigned product wraps modulo 2^32, as FNV-1a requires. The result is part of the file
// names, so changing it would orphan mocks already saved.
std::uint32_t fnv1a(std::u16string_view units) {
  std::uint32_t hash = 2166136261u;
  for (char16_t unit : units) {
    hash ^= unit;
    hash *= 16777619u;
  }
  return hash;
}

std::string nowIso8601() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Keeps only the part below one second: 1500042 microseconds since the epoch leave 500042,
  // printed as ".500042".
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<long long>(micros));
  return text;
}

}  // namespace

std::string HttpMockStore::fileNameFor(const std::string& method, const std::string& url) {
  const std::optional<MockUrlParts> parts = MockUrlParts::parse(url);
  std::string path = parts ? parts->path : "";
  for (char& c : path) {
    if (c == '/') c = '_';
  }
  std::string stem = upper(method) + "_" + (parts ? parts->host : "url") + path;
  for (char& c : stem) {
    if (!isSafeNameCharacter(c)) c = '_';
  }
  // Cut before the hash is appended, so long URLs that share their first 80 characters still
  // differ by hash. The stem is pure ASCII by now, so the cut cannot split a character.
  if (stem.size() > kMaxStemLength) stem.resize(kMaxStemLength);
  char hash[16];
  std::snprintf(hash, sizeof hash, "%x", fnv1a(base::toUtf16(upper(method) + " " + url)));
  return stem + "_" + hash + ".json";
}

std::optional<std::string> HttpMockStore::fileIn(const std::optional<std::string>& project,
                                                 const std::string& method, const std::string& url) {
  if (!project || project->empty()) return std::nullopt;
  try {
    return base::resolveInsideRoot(*project, std::string(kMockFolder) + "/" + fileNameFor(method, url));
  } catch (const std::exception& error) {
    std::cerr << "[http_mocks] refused a mock file outside the project: " << error.what() << std::endl;
    return std::nullopt;
  }
}

base::Future<std::optional<render::TovikHttpResponse>> HttpMockStore::lookup(const std::string& methodRef,
                                                                             const std::string& urlRef) {
  // Copied before the first co_await, since the caller's strings may be gone when the coroutine
  // resumes.
  const std::string method = methodRef;
  const std::string url = urlRef;
  const std::optional<std::string> project = co_await project_();
  const std::optional<std::string> file = fileIn(project, method, url);
  if (!file || !base::isFile(*file)) co_return std::nullopt;
  try {
    const std::optional<base::Json> mock = base::tryParseJson(base::readTextFile(*file));
    if (!mock || !mock->is_object()) co_return std::nullopt;
    render::TovikHttpResponse response;
    // A string body is served as it stands and any other JSON is written back compactly, so a
    // stored object {"a": 1} is served as {"a":1}. Without a body member the response text is
    // "null".
    const base::Json* body = base::getMember(*mock, "body");
    if (body && body->is_string()) {
      response.body = body->get<std::string>();
    } else {
      response.body = body ? base::writeCompactJson(*body) : "null";
    }
    response.statusCode = base::getInt(*mock, "statusCode").value_or(200);
    co_return response;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

base::Future<void> HttpMockStore::record(const std::string& methodRef, const std::string& urlRef,
                                         const render::TovikHttpResponse& response) {
  const std::string method = methodRef;
  const std::string url = urlRef;
  // Checked before the project is asked for, so an answer outside 200 to 299 costs no wait.
  if (response.statusCode < 200 || response.statusCode > 299) co_return;
  const std::string body = response.body;
  const std::int64_t status = response.statusCode;
  const std::optional<std::string> project = co_await project_();
  const std::optional<std::string> file = fileIn(project, method, url);
  if (!file) co_return;
  try {
    // The file name holds no "/", as fileNameFor replaces it, so the last slash ends the folder
    // part.
    base::makeDirectories(file->substr(0, file->rfind('/')));
    // A link made on the way would lead the write out of the project.
    if (!base::isInsideRoot(*project, *file)) co_return;
    base::Json mock = base::Json::object();
    mock["method"] = upper(method);
    mock["url"] = url;
    mock["statusCode"] = status;
    mock["savedAt"] = nowIso8601();
    // A body that parses is embedded as JSON rather than as an escaped string, so its original
    // spacing is not kept; other text is stored as a JSON string.
    std::optional<base::Json> decoded = base::tryParseJson(body);
    mock["body"] = decoded ? std::move(*decoded) : base::Json(body);
    base::writeFileAtomically(*file, base::writePrettyJson(mock));
  } catch (const std::exception&) {
    // Recording is best effort: a failed write leaves the request unrecorded.
  }
}

}  // namespace tovik::app
