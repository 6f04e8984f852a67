/*
 * Declares the exception that carries a platform answer's status with the details read from its
 * body and headers. Made from a status alone, it has every other field empty.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tovik::platform {

// A non-2xx answer of the platform, read from its problem-details body.
class PlatformApiException : public std::exception {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;

  explicit PlatformApiException(int status) : status(status) {}
  static PlatformApiException fromResponse(int status, const std::string& body, const Headers& headers);

  int status = 0;
  std::optional<std::string> code;
  std::optional<std::string> title;
  std::optional<std::string> detail;
  std::vector<std::string> errors;
  std::vector<std::string> violations;
  // Empty unless the header held a plain count of seconds.
  std::optional<std::chrono::seconds> retryAfter;
  std::optional<std::int64_t> requiredKopecks;
  std::optional<std::int64_t> balanceKopecks;
  std::optional<std::int64_t> amountKopecks;
  std::optional<std::int64_t> limit;
  std::optional<std::int64_t> used;

  std::string toString() const;
  const char* what() const noexcept override;

 private:
  // Mutable because what() is const yet has to store the text its pointer refers to.
  mutable std::string what_;
};

}  // namespace tovik::platform
