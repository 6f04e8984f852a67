/*
 * Checks an image request, writes it as a JSON body and reads the answer back into pictures, text
 * and credits. The client calls validate before toWire, which makes no checks of its own. Reading
 * is strict about the types of some members, which throw when wrong, but lenient about a picture
 * without usable data, which is skipped, and about incomplete credits, which become none.
 */
#include "platform/client/image_gen/image_gen_request.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "base/json/json.h"
#include "base/text/base64.h"
#include "platform/client/image_gen/image_catalog.h"
#include "platform/client/image_gen/image_gen_errors.h"

namespace tovik::platform {
namespace {

// Empty text is blank too. Only ASCII white space counts, so a prompt of no-break spaces passes.
bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string::npos; }

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

// An absent or null member passes; only a present value of another type throws. `is` points to one
// of Json's own type tests, so one helper serves them all.
void requireType(const base::Json& json, const char* key, bool (base::Json::*is)() const noexcept,
                 const char* what) {
  const auto found = json.find(key);
  if (found != json.end() && !found->is_null() && !((*found).*is)()) {
    throw std::invalid_argument(std::string("image answer: \"") + key + "\" is not " + what);
  }
}

// Whole values below 1e15 get one decimal, so 12 prints as "12.0"; 12.5 prints as "12.5". Infinity
// and NaN fail the first test and take the general format.
std::string creditText(double value) {
  if (value == std::floor(value) && std::abs(value) < 1e15) return fmt::format("{:.1f}", value);
  return fmt::format("{}", value);
}

}  // namespace

// Counts the raw bytes. Base64 in toWire turns each 3 bytes into 4 characters, so the body is
// about a third larger than this sum.
std::int64_t ImageGenRequest::referenceBytes() const {
  std::int64_t total = 0;
  for (const ImageReference& reference : references)
    total += static_cast<std::int64_t>(reference.bytes.size());
  return total;
}

// The model is looked up before the size, because the allowed sizes are those of that model's
// offerings. Both limits are inclusive: with maxReferences at 4, four references pass and a fifth
// is refused.
void ImageGenRequest::validate(const ImageGenConfig& config) const {
  if (isBlank(prompt)) throw ImageGenArgumentError("prompt is empty");
  const std::optional<ImageModel> found = ImageCatalog::modelById(model);
  if (!found) {
    std::vector<std::string> ids;
    for (const ImageModel& known : ImageCatalog::models()) ids.push_back(known.id);
    throw ImageGenArgumentError("unknown model \"" + model + "\"; expected one of " + joined(ids));
  }
  std::vector<std::string> sizes;
  for (const ImageOffering& offering : found->offerings) sizes.push_back(offering.size());
  // Sizes are compared as exact text with what offering.size() returns.
  if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) {
    throw ImageGenArgumentError("size \"" + size + "\" is not one " + model + " makes; expected one of " +
                                joined(sizes));
  }
  if (static_cast<std::int64_t>(references.size()) > config.maxReferences) {
    throw ImageGenArgumentError("at most " + std::to_string(config.maxReferences) + " references, got " +
                                std::to_string(references.size()));
  }
  if (referenceBytes() > config.maxReferenceBytes) {
    throw ImageGenArgumentError("references weigh " + std::to_string(referenceBytes()) + " bytes, over the " +
                                std::to_string(config.maxReferenceBytes) + " ceiling");
  }
}

base::Json ImageGenRequest::toWire() const {
  base::Json json = base::Json::object();
  json["model"] = model;
  json["prompt"] = prompt;
  json["size"] = size;
  // With no references the key is left out altogether, not sent as an empty list.
  if (!references.empty()) {
    base::Json list = base::Json::array();
    for (const ImageReference& reference : references) {
      list.push_back({{"mimeType", reference.mimeType}, {"data", base::encodeBase64(reference.bytes)}});
    }
    json["references"] = std::move(list);
  }
  return json;
}

// A null pointer stands for an answer without the "tovik" member. Zero is a valid number here, so
// a balance of 0 still gives credits.
std::optional<ImageGenCredits> ImageGenCredits::fromWire(const base::Json* json) {
  if (!json || !json->is_object()) return std::nullopt;
  const auto spent = json->find("creditsSpent"), balance = json->find("creditsBalance");
  if (spent == json->end() || balance == json->end() || !spent->is_number() || !balance->is_number()) {
    return std::nullopt;
  }
  return ImageGenCredits{spent->get<double>(), balance->get<double>()};
}

std::string ImageGenCredits::toString() const {
  return "ImageGenCredits(spent: " + creditText(spent) + ", balance: " + creditText(balance) + ")";
}

ImageGenResult ImageGenResult::fromWire(const base::Json& json, std::optional<std::string> requestId) {
  // These checks come before the pictures are decoded, so a malformed answer fails early.
  // "finishReason" and "usage" are checked although the result does not keep them.
  requireType(json, "text", &base::Json::is_string, "text");
  requireType(json, "finishReason", &base::Json::is_string, "text");
  requireType(json, "usage", &base::Json::is_object, "an object");
  requireType(json, "tovik", &base::Json::is_object, "an object");
  ImageGenResult result;
  result.requestId = std::move(requestId);
  // A missing "images", or one that is not an array, is no error; the result is then empty and
  // isEmpty() tells the caller.
  if (const auto images = json.find("images"); images != json.end() && images->is_array()) {
    for (const base::Json& image : *images) {
      if (!image.is_object()) continue;
      // A wrong type here fails the whole answer, while missing or undecodable "data" below drops
      // just this picture. The dimensions themselves are not kept.
      requireType(image, "width", &base::Json::is_number, "a number");
      requireType(image, "height", &base::Json::is_number, "a number");
      const auto data = image.find("data");
      if (data == image.end() || !data->is_string()) continue;
      std::optional<std::string> bytes = base::decodeBase64(data->get<std::string>());
      if (!bytes) continue;
      const auto mime = image.find("mimeType");
      // The type falls back to "image/png" when "mimeType" is absent or not text.
      result.images.push_back({std::move(*bytes), mime != image.end() && mime->is_string()
                                                      ? mime->get<std::string>()
                                                      : "image/png"});
    }
  }
  // requireType lets null through, so the type is tested again; null leaves the text empty.
  if (const auto text = json.find("text"); text != json.end() && text->is_string()) result.text = *text;
  const auto tovik = json.find("tovik");
  result.credits = ImageGenCredits::fromWire(tovik != json.end() ? &*tovik : nullptr);
  return result;
}

}  // namespace tovik::platform
