/*
 * Builds site and content addresses by putting a project's slug in front of a fixed host, and
 * moves addresses from the older site domain to the current one. A missing or empty slug gives no
 * address; the slug is not checked or escaped.
 */
#include "platform/client/api/tovik_hosting.h"

namespace tovik::platform {
namespace {

std::optional<std::string> urlFor(const std::optional<std::string>& slug, const std::string& host) {
  if (!slug || slug->empty()) return std::nullopt;
  return "https://" + *slug + "." + host;
}

}  // namespace

std::optional<std::string> TovikHosting::siteUrlFor(const std::optional<std::string>& slug) {
  return urlFor(slug, kSiteDomain);
}

std::optional<std::string> TovikHosting::contentBaseUrlFor(const std::optional<std::string>& slug) {
  return urlFor(slug, kContentHost);
}

std::optional<std::string> TovikHosting::correctPlatformUrl(const std::optional<std::string>& url) {
  if (!url) return std::nullopt;
  // The leading dot limits the match to a host with a name in front of it, so the bare older
  // domain stays as it is.
  const std::string older = std::string(".") + kOlderSiteDomain;
  std::string corrected = *url;
  const std::size_t at = corrected.find(older);
  if (at != std::string::npos) corrected.replace(at, older.size(), std::string(".") + kSiteDomain);
  return corrected;
}

}  // namespace tovik::platform
