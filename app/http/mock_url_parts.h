#pragma once

#include <optional>
#include <string>

namespace tovik::app {

// The host and path of a URL as the mock file names use them.
struct MockUrlParts {
  // Lower case, without user, port or the brackets of an IPv6 address; empty for a relative URL.
  std::string host;
  // Without query and fragment; bytes outside printable ASCII percent-encoded.
  std::string path;

  // None when the text is not a URL (a broken authority or percent escape).
  static std::optional<MockUrlParts> parse(const std::string& url);
};

}  // namespace tovik::app
