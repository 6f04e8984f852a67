/*
 * Assembles a request's headers from three layers: the device and fixed values, the custom
 * headers, then the extras of one request. put lets a later layer override an earlier one. Custom
 * headers and the language persist between calls, so a change shows in the next getHeaders but not
 * in lists already returned.
 */
#include "app/http/common_http_headers.h"

#include <algorithm>
#include <utility>

namespace tovik::app {

namespace {

// Names match case-sensitively, so "content-type" is added beside "Content-Type". The linear
// search keeps the order of insertion, which a sorted map would lose.
void put(base::HttpHeaderList& headers, const std::string& name, const std::string& value) {
  const auto found =
      std::find_if(headers.begin(), headers.end(), [&](const auto& held) { return held.first == name; });
  if (found != headers.end()) {
    found->second = value;
  } else {
    headers.emplace_back(name, value);
  }
}

}  // namespace

CommonHttpHeaders::CommonHttpHeaders(std::string deviceId, std::string userAgent, std::string acceptLanguage)
    : deviceId_(std::move(deviceId)),
      userAgent_(std::move(userAgent)),
      acceptLanguage_(std::move(acceptLanguage)) {
  log().debug("X-Device-Uid: " + deviceId_);
  log().debug("X-Device-Class: desktop");
  log().debug("User-Agent: " + userAgent_);
  log().debug("Accept-Language: " + acceptLanguage_);
}

base::HttpHeaderList CommonHttpHeaders::getHeaders(const base::HttpHeaderList& extra) const {
  base::HttpHeaderList headers = {{"X-Device-Uid", deviceId_},
                                  {"X-Device-Class", "desktop"},
                                  {"User-Agent", userAgent_},
                                  {"Accept-Language", acceptLanguage_},
                                  {"Content-Type", "application/json"}};
  for (const auto& [name, value] : custom_) put(headers, name, value);
  for (const auto& [name, value] : extra) put(headers, name, value);
  return headers;
}

// Removing a custom header uncovers the default of that name: after User-Agent is set to "x" and
// then to "", getHeaders gives userAgent_ again.
void CommonHttpHeaders::setHeader(const std::string& name, const std::optional<std::string>& value) {
  if (value && !value->empty()) {
    put(custom_, name, *value);
    return;
  }
  std::erase_if(custom_, [&](const auto& held) { return held.first == name; });
}

void CommonHttpHeaders::setLanguage(const std::string& acceptLanguage) {
  if (acceptLanguage == acceptLanguage_) return;
  log().debug("Set Accept-Language: " + acceptLanguage);
  acceptLanguage_ = acceptLanguage;
}

}  // namespace tovik::app
