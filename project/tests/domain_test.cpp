/*
 * Checks how a typed host name is judged, normalised and turned into the DNS records a project
 * owner must add. Tables of inputs run through the validator and the record builder, while the
 * zone lookup is tested with single calls. The tests build on each other: a zone that can't be
 * told in the second test shows up in the third as records without a short name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "project/domains/project_domain.h"

namespace tovik::project {
namespace {

// Puts dots between labels only, so labels(3, 63) is 3 * 63 + 2 = 191 characters.
std::string labels(std::size_t count, std::size_t length) {
  std::string name;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) name += '.';
    name += std::string(length, 'a');
  }
  return name;
}

TEST(Domain, Validation) {
  // 4 labels of 63 plus 3 dots make 255 characters; cutting one label to 61 gives 253.
  const std::string name254 = labels(3, 63) + "." + std::string(62, 'b');
  const std::string name253 = labels(3, 63) + "." + std::string(61, 'b');
  // Guards the arithmetic: 191 + 1 + 62 = 254, one over the longest name the table accepts.
  ASSERT_EQ(name254.size(), 254u);
  struct Row {
    std::string domain;
    // nullopt means the domain is accepted.
    std::optional<ProjectDomainIssue> issue;
  };
  // Several rows break more than one rule and so pin which issue is reported: the https row also
  // holds a colon and slashes, and the "é" row is also over 300 characters long. A numeric first
  // label passes, but four numeric labels do not.
  const Row rows[] = {
      {"   ", ProjectDomainIssue::empty},
      {"https://shop.example.com", ProjectDomainIssue::hasScheme},
      {"shop.example.com/", ProjectDomainIssue::hasPath},
      {"shop.example.com/about", ProjectDomainIssue::hasPath},
      {"shop.example.com:8080", ProjectDomainIssue::hasPort},
      {"*.example.com", ProjectDomainIssue::wildcard},
      {"пример.рф", ProjectDomainIssue::needsPunycode},
      {"é" + std::string(300, 'a') + ".com", ProjectDomainIssue::needsPunycode},
      {name254, ProjectDomainIssue::tooLong},
      {name253, std::nullopt},
      {"localhost", ProjectDomainIssue::notAName},
      {"192.168.0.1", ProjectDomainIssue::notAName},
      {"-shop.example.com", ProjectDomainIssue::notAName},
      {"shop-.example.com", ProjectDomainIssue::notAName},
      {"a.b..c", ProjectDomainIssue::notAName},
      {"shop_1.example.com", ProjectDomainIssue::notAName},
      {std::string(64, 'a') + ".com", ProjectDomainIssue::notAName},
      {"  SHOP.Example.COM. ", std::nullopt},
      {"a.io", std::nullopt},
      {"xn--e1afmkfd.xn--p1ai", std::nullopt},
      {"1.example.com", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(validateProjectDomain(row.domain), row.issue) << row.domain;
  // Outer spaces and the final dot go and letters become lower case, which is why the same
  // spelling passes validation above.
  EXPECT_EQ(normalizeProjectDomain("  SHOP.Example.COM. "), "shop.example.com");
}

TEST(Domain, Zones) {
  EXPECT_EQ(dnsZoneOf("shop.example.com"), "example.com");
  EXPECT_EQ(dnsZoneOf("Example.COM."), "example.com");
  // Taking the last two labels would give "co.uk" here, so the expected answer is no zone rather
  // than a wrong one.
  EXPECT_EQ(dnsZoneOf("shop.example.co.uk"), std::nullopt);
  EXPECT_EQ(dnsZoneOf("example.com.au"), std::nullopt);
  EXPECT_EQ(dnsZoneOf("localhost"), std::nullopt);
}

TEST(Domain, SetupRecords) {
  const std::string address(hostingFrontEndAddress());
  struct Row {
    std::string domain;
    std::optional<std::string> verification;
    // The order counts, since vectors compare element by element: TXT comes before A.
    std::vector<DomainRecord> records;
  };
  // The last field is the name relative to the zone: "shop" under example.com, "@" for the zone
  // itself, nullopt when the zone is unknown. An unusable domain or an empty or absent
  // verification value gives no records at all.
  const Row rows[] = {
      {"Shop.Example.com",
       "user-42",
       {{"TXT", "_tovik-verify.shop.example.com", "tovik-verify=user-42", "_tovik-verify.shop"},
        {"A", "shop.example.com", address, "shop"}}},
      {"example.com",
       "user-42",
       {{"TXT", "_tovik-verify.example.com", "tovik-verify=user-42", "_tovik-verify"},
        {"A", "example.com", address, "@"}}},
      {"shop.example.co.uk",
       "u",
       {{"TXT", "_tovik-verify.shop.example.co.uk", "tovik-verify=u", std::nullopt},
        {"A", "shop.example.co.uk", address, std::nullopt}}},
      {"localhost", "u", {}},
      {"shop.example.com", "", {}},
      {"shop.example.com", std::nullopt, {}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(domainSetupFor(row.domain, row.verification), row.records) << row.domain;
}

}  // namespace
}  // namespace tovik::project
