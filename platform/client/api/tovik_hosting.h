#pragma once

#include <optional>
#include <string>

namespace tovik::platform {

// The addresses of published sites and of published apps' content, from project slugs.
struct TovikHosting {
  static constexpr const char* kSiteDomain = "tovik.site";
  static constexpr const char* kContentHost = "content.tovik.site";
  // The site domain of older platform answers.
  static constexpr const char* kOlderSiteDomain = "tovik-sites.net";

  static std::optional<std::string> siteUrlFor(const std::optional<std::string>& slug);
  static std::optional<std::string> contentBaseUrlFor(const std::optional<std::string>& slug);
  // The older site domain, where it first appears, becomes the current one.
  static std::optional<std::string> correctPlatformUrl(const std::optional<std::string>& url);
};

}  // namespace tovik::platform
