#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "platform/client/image_gen/image_gen_config.h"
#include "platform/client/image_gen/image_gen_request.h"

namespace base {
class HttpClient;
struct HttpResponse;
}  // namespace base

namespace tovik::platform {

// Renews the platform session's token; it is given the token the service just refused.
using ImageTokenProvider =
    std::function<base::Future<std::optional<std::string>>(std::optional<std::string> stale)>;

// Sends one image generation request and reads the pictures, text and credits of the answer.
// survives-wait(this): the studio's one is held by a shared pointer in the image session's generate function;
// the session's callers hold it while its attempts wait.
class ImageGenClient {
 public:
  // The token provider belongs to proxy mode only.
  ImageGenClient(ImageGenConfig config, std::shared_ptr<base::HttpClient> http,
                 ImageTokenProvider tokens = {});

  // Fails with ImageGenArgumentError, ImageGenNotSignedInException, ImageGenApiException,
  // base::TimeoutError or the HTTP client's errors.
  base::Future<ImageGenResult> generate(ImageGenRequest request);

  const ImageGenConfig& config() const { return config_; }

 private:
  base::Future<base::HttpResponse> send_(std::string body, std::optional<std::string> stale);
  base::Future<std::string> bearer_(std::optional<std::string> stale);
  static ImageGenResult decode_(const base::HttpResponse& response);
  void checkTokenDestination_() const;

  ImageGenConfig config_;
  std::shared_ptr<base::HttpClient> http_;
  ImageTokenProvider tokens_;
  std::optional<std::string> lastToken_;
};

}  // namespace tovik::platform
