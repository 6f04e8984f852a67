#include "editor/preview/web/public_address.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>

namespace tovik::editor {
namespace {

bool publicText(const std::string& text) {
  sockaddr_storage storage{};
  if (text.find(':') == std::string::npos) {
    auto& four = reinterpret_cast<sockaddr_in&>(storage);
    four.sin_family = AF_INET;
    EXPECT_EQ(inet_pton(AF_INET, text.c_str(), &four.sin_addr), 1) << text;
  } else {
    auto& six = reinterpret_cast<sockaddr_in6&>(storage);
    six.sin6_family = AF_INET6;
    EXPECT_EQ(inet_pton(AF_INET6, text.c_str(), &six.sin6_addr), 1) << text;
  }
  return isPublicAddress(reinterpret_cast<const sockaddr&>(storage));
}

TEST(PublicAddress, OnlyAddressesOfThePublicInternetPass) {
  for (const char* address : {"8.8.8.8", "1.1.1.1", "93.184.216.34", "100.63.255.255", "100.128.0.0",
                              "172.15.255.255", "172.32.0.0", "169.253.255.255", "223.255.255.255",
                              "2606:4700:4700::1111", "2a00:1450:4001::200e", "::ffff:8.8.8.8",
                              "64:ff9b::808:808", "2002:808:808::1"})
    EXPECT_TRUE(publicText(address)) << address;
  for (const char* address :
       {"0.0.0.0", "0.1.2.3", "10.0.0.1", "10.255.255.255", "100.64.0.1", "100.127.255.255", "127.0.0.1",
        "127.255.0.1", "169.254.169.254", "172.16.0.1", "172.31.255.255", "192.0.0.8", "192.0.2.1",
        "192.168.1.1", "198.18.0.1", "198.51.100.7", "203.0.113.9", "224.0.0.1", "239.255.255.250",
        "240.0.0.1", "255.255.255.255", "::", "::1", "::ffff:10.0.0.1", "::ffff:127.0.0.1",
        "::ffff:169.254.169.254", "::ffff:192.168.1.1", "::10.0.0.1", "64:ff9b::a00:1", "2002:a00:1::1",
        "2002:7f00:1::", "fc00::1", "fd00::1", "fdff:ffff::1", "fe80::1", "febf::1", "fec0::1", "ff02::1",
        "2001:db8::1", "2001::1", "100::1", "4000::1"})
    EXPECT_FALSE(publicText(address)) << address;
}

}  // namespace
}  // namespace tovik::editor
