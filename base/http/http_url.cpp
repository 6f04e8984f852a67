/*
 * Checks and rewrites URLs with libcurl's URL parser. Both public functions go through `parse`,
 * whose handle frees itself, also when an exception is thrown.
 */
#include "base/http/http_url.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

namespace base {

namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

UrlHandle parse(const std::string& url) {
  UrlHandle handle(curl_url(), &curl_url_cleanup);
  // Schemes libcurl cannot transfer still parse, and dot segments such as `/a/../b` stay as
  // written.
  if (curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS) !=
      CURLUE_OK) {
    throw std::invalid_argument("Malformed URL: " + url);
  }
  return handle;
}

std::string escape(const std::string& text) {
  char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
  std::string result = escaped ? escaped : "";
  curl_free(escaped);
  return result;
}

}  // namespace

void checkUrl(const std::string& url) { (void)parse(url); }

std::string replaceQuery(const std::string& url, const std::map<std::string, std::string>& parameters) {
  UrlHandle handle = parse(url);
  std::string query;
  // The map gives sorted, unique names: {b: "1", a: "x y"} becomes `a=x%20y&b=1`.
  for (const auto& [name, value] : parameters) {
    if (!query.empty()) query += '&';
    query += escape(name) + "=" + escape(value);
  }
  // Null removes the query altogether; no encoding flag, because the parts are already escaped.
  curl_url_set(handle.get(), CURLUPART_QUERY, query.empty() ? nullptr : query.c_str(), 0);
  char* text = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_URL, &text, 0) != CURLUE_OK)
    throw std::invalid_argument("Malformed URL: " + url);
  std::string result = text;
  curl_free(text);
  return result;
}

}  // namespace base
