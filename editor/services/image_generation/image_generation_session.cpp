#include "editor/services/image_generation/image_generation_session.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <span>
#include <utility>

#include "agent_tools/tools/add_asset_tool.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor_ui/l10n/editor_status_texts.h"
#include "platform/client/image_gen/image_gen_errors.h"
#include "project/pictures/image_probe.h"

namespace tovik::editor {
namespace {

std::string printed(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string padded(int index) { return (index < 10 ? "0" : "") + std::to_string(index); }
std::string twoDecimals(double value) { return printed("%.2f", value); }

std::string lastComponent(const std::string& name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string extensionWithDot(const std::string& file) {
  const std::size_t dot = file.rfind('.');
  return dot == std::string::npos ? std::string() : file.substr(dot);
}

std::int64_t roundedUp(double credits) { return static_cast<std::int64_t>(std::ceil(credits)); }

// Swallows the attempt's outcome, so the report can wait for it without failing.
base::Future<void> settled(base::Future<GenerationAttempt> attempt) {
  try {
    (void)co_await attempt;
  } catch (...) {
  }
}

void sizeFrom(const std::vector<std::uint8_t>& bytes, std::optional<std::int64_t>& width,
              std::optional<std::int64_t>& height) {
  const std::optional<project::TovikImageProbe> probe =
      project::probeImage(std::span<const std::uint8_t>(bytes));
  if (!probe || !probe->size()) return;
  width = probe->size()->width;
  height = probe->size()->height;
}

}  // namespace

std::string generatedImageExtension(const std::string& mimeType) {
  if (mimeType == "image/png") return "png";
  if (mimeType == "image/jpeg" || mimeType == "image/jpg") return "jpg";
  if (mimeType == "image/webp") return "webp";
  return "bin";
}

std::chrono::milliseconds GenerationAttempt::took() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(finishedAt - startedAt);
}

base::Json GenerationAttempt::toJson() const {
  base::Json json = base::Json::object();
  json["index"] = index;
  json["prompt"] = prompt;
  json["model"] = model;
  json["size"] = size;
  json["references"] = references;
  json["files"] = files;
  if (width) json["width"] = *width;
  if (height) json["height"] = *height;
  json["creditsSpent"] = creditsSpent;
  json["tookMs"] = took().count();
  if (requestId) json["requestId"] = *requestId;
  if (refusal) json["refusal"] = *refusal;
  if (error) json["error"] = *error;
  json["accepted"] = accepted;
  return json;
}

std::string AcceptedImage::readableWeight() const {
  if (byteLength < 1048576)
    return std::to_string(std::llround(static_cast<double>(byteLength) / 1024.0)) + " KB";
  return printed("%.1f", static_cast<double>(byteLength) / 1048576.0) + " MB";
}

base::Json AcceptedImage::toJson() const {
  base::Json json = base::Json::object();
  json["prompt"] = attempt.prompt;
  json["path"] = path;
  if (width) json["width"] = *width;
  if (height) json["height"] = *height;
  json["weight"] = readableWeight();
  if (!note.empty()) json["note"] = note;
  return json;
}

ImageGenerationSession::ImageGenerationSession(Generate generate, std::string id, std::string projectRoot,
                                               std::string originalPrompt, std::string purpose,
                                               CreditsBalance creditsBalance)
    : client_(std::move(generate)),
      id_(std::move(id)),
      projectRoot_(std::move(projectRoot)),
      originalPrompt_(std::move(originalPrompt)),
      purpose_(std::move(purpose)),
      creditsBalance_(std::move(creditsBalance)),
      closed_(std::make_shared<base::Promise<void>>()) {}

std::string ImageGenerationSession::archive() const { return projectRoot_ + "/.tovik/generations/" + id_; }
std::string ImageGenerationSession::archivePath() const { return ".tovik/generations/" + id_ + "/"; }

base::Future<GenerationAttempt> ImageGenerationSession::generate(
    std::string model, std::string prompt, std::vector<platform::ImageReference> references,
    std::string size) {
  base::Future<GenerationAttempt> attempt =
      generate_(std::move(model), std::move(prompt), std::move(references), std::move(size));
  lastGeneration_ = settled(attempt);
  return attempt;
}

base::Future<GenerationAttempt> ImageGenerationSession::generate_(
    std::string model, std::string prompt, std::vector<platform::ImageReference> references,
    std::string size) {
  GenerationAttempt attempt;
  attempt.index = static_cast<int>(attempts_.size()) + 1;
  attempt.prompt = prompt;
  attempt.model = model;
  attempt.size = size;
  attempt.startedAt = base::EventLoop::current().now();
  platform::ImageGenRequest request{prompt, model, size, references};
  std::optional<std::string> failure;
  try {
    base::Future<platform::ImageGenResult> asked = client_(std::move(request));
    const platform::ImageGenResult result = co_await asked;
    const std::size_t count = result.images.size();
    // The pictures are paid for once they came back: one that cannot be saved is an error of
    // the attempt, which keeps its credits and the pictures saved before it.
    try {
      for (std::size_t number = 0; number < count; ++number) {
        const platform::GeneratedImage& image = result.images[number];
        const std::string name = padded(attempt.index) +
                                 (count == 1 ? "" : "-" + std::to_string(number + 1)) + "." +
                                 generatedImageExtension(image.mimeType);
        base::makeDirectories(archive());
        base::writeFileAtomically(archive() + "/" + name, image.data);
        attempt.files.push_back(name);
      }
    } catch (const std::exception& unsaved) {
      attempt.error = editor_ui::editorStatusTexts().pictureNotSaved + unsaved.what();
    }
    if (count > 0) {
      const std::string& first = result.images.front().data;
      sizeFrom(std::vector<std::uint8_t>(first.begin(), first.end()), attempt.width, attempt.height);
    }
    if (result.credits) {
      attempt.creditsSpent = result.credits->spent;
      if (creditsBalance_) creditsBalance_(result.credits->balance);
    }
    creditsSpent_ += attempt.creditsSpent;
    for (const platform::ImageReference& reference : references) attempt.references.push_back(reference.name);
    attempt.requestId = result.requestId;
    if (count == 0) attempt.refusal = result.text;
  } catch (const platform::ImageGenApiException& refused) {
    failure = refused.userMessage();
  } catch (const platform::ImageGenArgumentError& rejected) {
    failure = rejected.message();
  }
  if (failure) {
    attempt.references.clear();
    attempt.files.clear();
    attempt.creditsSpent = 0;
    attempt.error = *failure;
  }
  attempt.finishedAt = base::EventLoop::current().now();
  attempts_.push_back(attempt);
  writeManifests_();
  co_return attempt;
}

void ImageGenerationSession::keepReferences(const std::vector<platform::ImageReference>& references) {
  const std::string folder = archive() + "/refs";
  for (std::size_t position = 0; position < references.size(); ++position) {
    std::string name = lastComponent(references[position].name);
    // A name that would be the folder itself or its parent gets a number instead.
    if (name.empty() || name == "." || name == "..") name = "ref-" + std::to_string(position + 1);
    try {
      base::makeDirectories(folder);
      base::writeFileAtomically(folder + "/" + name, references[position].bytes);
    } catch (...) {
      // A reference that cannot be kept leaves the session going.
    }
  }
}

std::string ImageGenerationSession::fileStem_() const {
  std::string stem;
  bool dash = false;
  for (const char raw : purpose_) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
    const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (keep) {
      if (dash && !stem.empty()) stem += '-';
      stem += c;
      dash = false;
    } else {
      dash = true;
    }
  }
  return stem.empty() ? "generated-" + id_ : stem;
}

base::Future<std::optional<AcceptedImage>> ImageGenerationSession::accept(GenerationAttempt attempt) {
  if (attempt.files.empty()) co_return std::nullopt;
  const std::string source = archive() + "/" + attempt.files.front();
  agent_tools::AddAssetTool tool(projectRoot_);
  base::Json args = base::Json::object();
  args["source"] = source;
  args["name"] = fileStem_() + extensionWithDot(source);
  args["dir"] = "data/images";
  base::Future<agent_tools::AssetLanding> landing = tool.land(args);
  const agent_tools::AssetLanding landed = co_await landing;
  const auto* asset = std::get_if<agent_tools::AssetLanded>(&landed);
  if (!asset) co_return std::nullopt;
  AcceptedImage image;
  image.path = asset->path;
  image.byteLength = asset->bytes.size();
  image.note = asset->note;
  sizeFrom(asset->bytes, image.width, image.height);
  for (GenerationAttempt& kept : attempts_)
    if (kept.index == attempt.index) kept.accepted = true;
  attempt.accepted = true;
  image.attempt = attempt;
  accepted_ = image;
  writeManifests_();
  co_return image;
}

std::optional<std::vector<std::uint8_t>> ImageGenerationSession::bytesOf(
    const GenerationAttempt& attempt) const {
  if (attempt.files.empty()) return std::nullopt;
  try {
    return base::readFileBytes(archive() + "/" + attempt.files.front());
  } catch (...) {
    return std::nullopt;
  }
}

void ImageGenerationSession::close(bool cancelled) {
  if (cancelled) cancelled_ = true;
  writeManifests_();
  if (!closedDone_) {
    closedDone_ = true;
    closed_->setValue();
  }
}

base::Future<base::Json> ImageGenerationSession::report() {
  const base::LifetimeToken alive = alive_.token();
  base::Future<void> closing = closed_->future();
  co_await closing;
  if (alive.ended()) throw base::BrokenPromise();
  if (lastGeneration_) {
    base::Future<void> last = *lastGeneration_;
    co_await last;
    if (alive.ended()) throw base::BrokenPromise();
  }
  co_return toJson();
}

base::Json ImageGenerationSession::toJson() const {
  base::Json json = base::Json::object();
  base::Json attempts = base::Json::array();
  for (const GenerationAttempt& attempt : attempts_) attempts.push_back(attempt.toJson());
  json["attempts"] = std::move(attempts);
  if (accepted_) json["accepted"] = accepted_->toJson();
  json["originalPrompt"] = originalPrompt_;
  json["archive"] = archivePath();
  json["creditsSpent"] = roundedUp(creditsSpent_);
  json["cancelled"] = cancelled_;
  json["purpose"] = purpose_;
  return json;
}

std::string ImageGenerationSession::indexMarkdown() const {
  std::string text = "# Image generation — " + id_ + "\n\nAsked for: «" + originalPrompt_ + "»\n";
  if (!purpose_.empty()) text += "For: " + purpose_ + "\n";
  text += "\n| # | prompt | model | size | result | credits |\n|--:|---|---|---|---|--:|\n";
  for (const GenerationAttempt& attempt : attempts_) {
    std::string result;
    if (attempt.error) {
      result = "failed — " + *attempt.error;
    } else if (attempt.refusal) {
      result = "declined by the model";
    } else {
      for (const std::string& file : attempt.files) result += (result.empty() ? "" : ", ") + file;
    }
    text += "| " + std::to_string(attempt.index) + " | " + attempt.prompt + " | " + attempt.model + " | " +
            attempt.size + " | " + result + " | " + twoDecimals(attempt.creditsSpent) + " |\n";
  }
  text += "\nSpent: " + twoDecimals(creditsSpent_) + " credits (" + std::to_string(roundedUp(creditsSpent_)) +
          " taken — the wallet moves in whole credits).\n";
  if (accepted_) {
    text += "Kept attempt " + std::to_string(accepted_->attempt.index) + " as `" + accepted_->path + "`.\n";
  } else if (cancelled_) {
    text += "Nothing was kept.\n";
  } else {
    text += "No choice made yet.\n";
  }
  if (base::isDirectory(archive() + "/refs")) text += "\nReferences used are copied under `refs/`.\n";
  return text;
}

void ImageGenerationSession::writeManifests_() const {
  try {
    base::makeDirectories(archive());
    base::writeFileAtomically(archive() + "/session.json", toJson().dump(2));
    base::writeFileAtomically(archive() + "/INDEX.md", indexMarkdown());
  } catch (...) {
    // The session goes on; the next change writes them again.
  }
}

}  // namespace tovik::editor
