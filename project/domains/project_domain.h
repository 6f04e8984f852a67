#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/domains/domain_record.h"

namespace tovik::project {

// What can be wrong with a custom domain.
enum class ProjectDomainIssue {
  empty,
  hasScheme,
  hasPath,
  hasPort,
  wildcard,
  needsPunycode,
  tooLong,
  notAName
};

inline constexpr std::string_view kDomainVerifyLabel = "_tovik-verify";
inline constexpr std::string_view kDomainVerifyValuePrefix = "tovik-verify=";

// The IPv4 address of the hosting front end that custom domains point at; a build setting
// (TOVIK_HOSTING_FRONT_END_IPV4).
std::string_view hostingFrontEndAddress();

// White space removed at both ends, lower case, one trailing "." removed.
std::string normalizeProjectDomain(std::string_view domain);
// The first issue of the normalized domain, or nullopt for a valid one.
std::optional<ProjectDomainIssue> validateProjectDomain(std::string_view domain);
// The last two labels, unless the second-to-last is a second-level label such as "co".
std::optional<std::string> dnsZoneOf(std::string_view domain);
// The TXT ownership record and the A record, or nothing for an invalid domain or an empty
// verification value.
std::vector<DomainRecord> domainSetupFor(std::string_view domain,
                                         const std::optional<std::string>& verificationValue);

}  // namespace tovik::project
