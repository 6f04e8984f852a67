#pragma once

#include <optional>
#include <string>

#include "app/logging/logger_mixin.h"
#include "base/http/http_request.h"

namespace tovik::app {

// The headers every renderer request carries: the device, the user agent, the language, the
// content type, then the custom headers documents set.
class CommonHttpHeaders : public LoggerMixin<CommonHttpHeaders> {
 public:
  CommonHttpHeaders(std::string deviceId, std::string userAgent, std::string acceptLanguage);

  // A new list in this order: X-Device-Uid, X-Device-Class, User-Agent, Accept-Language,
  // Content-Type, the custom headers, the extra ones; a later entry replaces an earlier one of
  // exactly the same name, in its place.
  base::HttpHeaderList getHeaders(const base::HttpHeaderList& extra = {}) const;
  // A non-empty value sets the custom header; none or an empty value removes it.
  void setHeader(const std::string& name, const std::optional<std::string>& value);
  void setLanguage(const std::string& acceptLanguage);

  const std::string& acceptLanguage() const { return acceptLanguage_; }
  const base::HttpHeaderList& customHeaders() const { return custom_; }

 private:
  std::string deviceId_;
  std::string userAgent_;
  std::string acceptLanguage_;
  base::HttpHeaderList custom_;
};

}  // namespace tovik::app
