/*
 * Sorts a failed answer into an ImageGenErrorKind and carries it in an exception with the status
 * and the raw body. The kind is settled at construction; the client decides by it whether to send
 * again, and userMessage turns it into text for the person.
 */
#include "platform/client/image_gen/image_gen_errors.h"

#include "base/json/json.h"
#include "platform/client/image_gen/image_gen_texts.h"

namespace tovik::platform {
namespace {

// The body's code outranks the status: a 503 with "billing_unavailable" is billingUnavailable, not
// upstream. A code of another type compares unequal, and the status decides.
ImageGenErrorKind classify(int status, const std::string& body) {
  try {
    const base::Json json = base::parseJson(body);
    if (json.is_object()) {
      const auto code = json.find("code");
      if (code != json.end() && *code == "billing_unavailable") return ImageGenErrorKind::billingUnavailable;
    }
  } catch (...) {
    // A body that is not JSON carries no code.
  }
  switch (status) {
    case 400:
      return ImageGenErrorKind::badRequest;
    case 401:
      return ImageGenErrorKind::unauthorized;
    case 402:
      return ImageGenErrorKind::outOfCredits;
    case 403:
      return ImageGenErrorKind::forbidden;
    case 429:
      return ImageGenErrorKind::rateLimited;
    default:
      break;
  }
  // Statuses such as 404, and a 200 with an unreadable body, end as other.
  return status >= 500 && status <= 599 ? ImageGenErrorKind::upstream : ImageGenErrorKind::other;
}

}  // namespace

std::string textOf(ImageGenErrorKind kind) {
  switch (kind) {
    case ImageGenErrorKind::unauthorized:
      return "ImageGenErrorKind.unauthorized";
    case ImageGenErrorKind::outOfCredits:
      return "ImageGenErrorKind.outOfCredits";
    case ImageGenErrorKind::rateLimited:
      return "ImageGenErrorKind.rateLimited";
    case ImageGenErrorKind::upstream:
      return "ImageGenErrorKind.upstream";
    case ImageGenErrorKind::billingUnavailable:
      return "ImageGenErrorKind.billingUnavailable";
    case ImageGenErrorKind::badRequest:
      return "ImageGenErrorKind.badRequest";
    case ImageGenErrorKind::forbidden:
      return "ImageGenErrorKind.forbidden";
    case ImageGenErrorKind::other:
      break;
  }
  return "ImageGenErrorKind.other";
}

// classify runs twice because the base class is built before kind_ exists. The members follow in
// declaration order, so kind_ must stay declared after statusCode_ and body_, which it reads;
// `body` is moved only after the message has used it.
ImageGenApiException::ImageGenApiException(int statusCode, std::string body)
    : std::runtime_error("ImageGenApiException(" + std::to_string(statusCode) + ", " +
                         textOf(classify(statusCode, body)) + "): " + body),
      statusCode_(statusCode),
      body_(std::move(body)),
      kind_(classify(statusCode_, body_)) {}

std::string ImageGenApiException::userMessage() const { return imageGenUserMessage(kind_, statusCode_); }

}  // namespace tovik::platform
