/*
 * Checks custom domains and builds the DNS records their owners have to create. The functions that
 * take a domain normalize it themselves, so callers may pass it as typed. Validation reports the
 * first rule that fails, and the records are built only after it passes, with short names wherever
 * the zone can be told from the labels.
 */
#include "project/domains/project_domain.h"

#include <algorithm>
#include <array>

#include "project/manifest/project_manifest.h"

#ifndef TOVIK_HOSTING_FRONT_END_IPV4
// Used only when the build does not define the address itself.
#define TOVIK_HOSTING_FRONT_END_IPV4 "203.0.113.10"
#endif

namespace tovik::project {
namespace {

constexpr std::array<std::string_view, 9> kSecondLevelLabels = {"co",  "com", "net", "org", "gov",
                                                                "edu", "ac",  "mil", "int"};

// Empty labels are kept, so "a..b" gives "a", "" and "b", and isHostLabel can refuse the middle
// one. The views point into the caller's string, which must outlive them.
std::vector<std::string_view> splitLabels(std::string_view domain) {
  std::vector<std::string_view> labels;
  std::size_t start = 0;
  while (true) {
    const auto dot = domain.find('.', start);
    labels.push_back(
        domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return labels;
}

// Capitals do not pass, so names have to be normalized first.
bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool isHostLabel(std::string_view label) {
  // DNS allows at most 63 bytes in a label.
  if (label.empty() || label.size() > 63) return false;
  if (!isLetterOrDigit(label.front()) || !isLetterOrDigit(label.back())) return false;
  return std::all_of(label.begin(), label.end(), [](char c) { return isLetterOrDigit(c) || c == '-'; });
}

std::optional<std::string> relativeToZone(const std::string& name, const std::optional<std::string>& zone) {
  if (!zone) return std::nullopt;
  if (name == *zone) return "@";
  const std::string ending = "." + *zone;
  if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
    return name.substr(0, name.size() - ending.size());
  }
  return std::nullopt;
}

}  // namespace

std::string_view hostingFrontEndAddress() { return TOVIK_HOSTING_FRONT_END_IPV4; }

std::string normalizeProjectDomain(std::string_view domain) { return normalizeDomain(domain); }

std::optional<ProjectDomainIssue> validateProjectDomain(std::string_view domain) {
  const std::string name = normalizeProjectDomain(domain);
  if (name.empty()) return ProjectDomainIssue::empty;
  if (name.find("://") != std::string::npos) return ProjectDomainIssue::hasScheme;
  if (name.find('/') != std::string::npos) return ProjectDomainIssue::hasPath;
  if (name.find(':') != std::string::npos) return ProjectDomainIssue::hasPort;
  if (name.find('*') != std::string::npos) return ProjectDomainIssue::wildcard;
  // The cast matters where char is signed, since bytes above 127 would be negative there.
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) > 127; })) {
    return ProjectDomainIssue::needsPunycode;
  }
  if (name.size() > 253) return ProjectDomainIssue::tooLong;
  const auto labels = splitLabels(name);
  if (labels.size() < 2) return ProjectDomainIssue::notAName;
  if (!std::all_of(labels.begin(), labels.end(), isHostLabel)) return ProjectDomainIssue::notAName;
  const std::string_view last = labels.back();
  // An IPv4 address would otherwise pass as four valid labels. The last label is known to be
  // non-empty here, so all_of cannot succeed on nothing.
  if (std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return ProjectDomainIssue::notAName;
  }
  return std::nullopt;
}

std::optional<std::string> dnsZoneOf(std::string_view domain) {
  const std::string name = normalizeProjectDomain(domain);
  const auto labels = splitLabels(name);
  if (labels.size() < 2) return std::nullopt;
  const std::string_view secondToLast = labels[labels.size() - 2];
  // In "shop.co.uk" the last two labels are "co.uk", under which others register names, so the
  // zone is left unknown instead of guessed.
  if (std::find(kSecondLevelLabels.begin(), kSecondLevelLabels.end(), secondToLast) !=
      kSecondLevelLabels.end()) {
    return std::nullopt;
  }
  return std::string(secondToLast) + "." + std::string(labels.back());
}

std::vector<DomainRecord> domainSetupFor(std::string_view domain,
                                         const std::optional<std::string>& verificationValue) {
  if (!verificationValue || verificationValue->empty() || validateProjectDomain(domain)) return {};
  const std::string name = normalizeProjectDomain(domain);
  const auto zone = dnsZoneOf(name);
  const std::string verifyName = std::string(kDomainVerifyLabel) + "." + name;
  return {
      DomainRecord{"TXT", verifyName, std::string(kDomainVerifyValuePrefix) + *verificationValue,
                   relativeToZone(verifyName, zone)},
      DomainRecord{"A", name, std::string(hostingFrontEndAddress()), relativeToZone(name, zone)},
  };
}

}  // namespace tovik::project
