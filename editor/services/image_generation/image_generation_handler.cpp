#include "editor/services/image_generation/image_generation_handler.h"

#include <ctime>
#include <exception>

#include "agent_tools/tools/generate_image_tool.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"
#include "editor/services/image_generation/image_style_block.h"
#include "platform/client/image_gen/image_gen_config.h"
#include "project/assets/tovik_asset_media.h"

namespace tovik::editor {
namespace {

std::string imagegenPathInRoot(const std::string& root, const std::string& path) {
  return !path.empty() && path[0] == '/' ? path : root + "/" + path;
}

}  // namespace

std::string imageSessionIdAt(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

ImageGenerationHandler::ImageGenerationHandler(Wiring wiring) : wiring_(std::move(wiring)) {
  if (!wiring_.now) wiring_.now = [] { return imageSessionIdAt(std::chrono::system_clock::now()); };
}

ImageGenerationHandler::~ImageGenerationHandler() {
  alive_.end();
  listening_.reset();
}

std::string ImageGenerationHandler::sessionId_(const std::string& root) const {
  // Two sessions within one second would share a folder and overwrite each other's record.
  const std::string base = wiring_.now();
  std::string id = base;
  for (int number = 2; base::pathExists(root + "/.tovik/generations/" + id); ++number)
    id = base + "-" + std::to_string(number);
  return id;
}

agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::ImageWindowOpened>>
ImageGenerationHandler::call(agent_tools::ImageRequest request) {
  using agent_tools::StudioError;
  const std::string root = wiring_.projectRoot ? wiring_.projectRoot() : "";
  if (root.empty()) co_return std::nullopt;
  if (controller_) co_return StudioError{kAlreadyOpen};
  const Client client = wiring_.client();
  const std::string prompt = request.prompt;
  auto session = std::make_shared<ImageGenerationSession>(client.generate, sessionId_(root), root, prompt,
                                                          request.purpose, wiring_.creditsReported);
  ImageGenerationController::Opening opening;
  opening.session = session;
  opening.kind = request.photo ? ImageKind::photo : ImageKind::graphic;
  if (wiring_.configStore) {
    const platform::ImageGenConfigStore store = wiring_.configStore();
    opening.quality = store.readQuality();
    opening.vendor = store.readVendor();
  }
  opening.styleBlock = ImageStyleBlock::read(root).line();
  const base::LifetimeToken alive = alive_.token();
  base::Future<std::vector<platform::ImageReference>> resolving =
      resolveReferences_(std::move(request.references), root);
  opening.references = co_await resolving;
  if (alive.ended()) co_return std::nullopt;
  // Fitting took a while: another request may have opened its dialog meanwhile.
  if (controller_) co_return StudioError{kAlreadyOpen};
  opening.referenceNotes = referenceNotes_;
  if (!client.local) opening.balance = wiring_.balance;
  opening.normaliser = wiring_.normaliser;
  opening.prompt = prompt;
  opening.targetWidth = request.width;
  opening.targetHeight = request.height;
  controller_ = std::make_shared<ImageGenerationController>(std::move(opening));
  listening_ = controller_->addListener([this] { publishProgress_(); });
  publishProgress_();
  if (!presenter_->present) {
    drop_();
    notAttached_.clear();
    co_return StudioError{kNotAvailable};
  }
  std::weak_ptr<ImageGenerationController> shown = controller_;
  try {
    (void)presenter_->present(controller_, [shown](const std::string& key) {
      const std::shared_ptr<ImageGenerationController> controller = shown.lock();
      return controller ? controller->previewBytes(key) : std::nullopt;
    });
  } catch (...) {
    // The dialog's own failures leave the session to its accept or cancel.
  }
  (void)finish_(controller_);
  co_return agent_tools::ImageWindowOpened{};
}

base::Future<std::vector<platform::ImageReference>> ImageGenerationHandler::resolveReferences_(
    std::vector<std::string> given, std::string root) {
  std::vector<platform::ImageReference> references;
  std::vector<std::string> notes;
  std::vector<std::string> paths;
  for (std::string& entry : given) {
    if (paths.size() == ImageGenerationController::kMaxReferences) break;
    if (base::trim(entry).empty()) continue;
    paths.push_back(std::move(entry));
  }
  // All fittings run at once; their answers are taken in the order of the paths.
  std::vector<base::Future<std::optional<project::FittedImage>>> fittings;
  for (const std::string& path : paths) fittings.push_back(fitOne_(imagegenPathInRoot(root, path)));
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::optional<project::FittedImage> fitted = co_await fittings[i];
    if (!fitted) continue;
    if (fitted->outcome == project::ImageFitOutcome::rejected) {
      notAttached_.push_back(paths[i] + " — " + fitted->reason);
      continue;
    }
    references.push_back(
        {std::string(fitted->bytes.begin(), fitted->bytes.end()), fitted->mimeType, paths[i]});
    notes.push_back(referenceNote(*fitted));
  }
  referenceNotes_ = std::move(notes);
  co_return references;
}

base::Future<std::optional<project::FittedImage>> ImageGenerationHandler::fitOne_(std::string path) {
  std::optional<project::FittedImage> fitted;
  try {
    if (!base::isFile(path) || !wiring_.normaliser) co_return std::nullopt;
    base::Future<project::FittedImage> fitting =
        wiring_.normaliser(base::readFileBytes(path), project::tovikAssetMime(path), referenceImageBudget());
    fitted = co_await fitting;
  } catch (...) {
    fitted.reset();
  }
  co_return fitted;
}

base::Future<void> ImageGenerationHandler::finish_(std::weak_ptr<ImageGenerationController> shown) {
  const base::LifetimeToken alive = alive_.token();
  std::optional<base::Json> report;
  try {
    // The wait holds neither the controller nor its session: the session's close is what resumes
    // it, so a hold would keep both, and this frame, for good when no close ever comes.
    base::Future<base::Json> reporting = shown.lock()->sharedSession()->report();
    report = co_await reporting;
  } catch (...) {
    report.reset();
  }
  const std::shared_ptr<ImageGenerationController> controller = shown.lock();
  if (alive.ended() || !controller || controller_ != controller) co_return;
  if (wiring_.configStore) {
    const platform::ImageGenConfigStore store = wiring_.configStore();
    store.writeQuality(controller->quality());
    store.writeVendor(controller->vendor());
  }
  drop_();
  if (!report) co_return;
  std::string suffix;
  if (!notAttached_.empty()) {
    suffix = "\n\nNot attached (the vendor would refuse these):\n";
    for (std::size_t i = 0; i < notAttached_.size(); ++i)
      suffix += (i ? "\n" : "") + ("- " + notAttached_[i]);
    notAttached_.clear();
  }
  const std::string journal = agent_tools::GenerateImageTool::renderJournal(*report) + suffix;
  std::vector<std::string> images;
  const std::string root = wiring_.projectRoot ? wiring_.projectRoot() : "";
  if (report->contains("accepted") && (*report)["accepted"].is_object()) {
    const base::Json& accepted = (*report)["accepted"];
    if (accepted.contains("path") && accepted["path"].is_string() &&
        !accepted["path"].get<std::string>().empty() && !root.empty())
      images.push_back(imagegenPathInRoot(root, accepted["path"].get<std::string>()));
  }
  if (wiring_.deliverJournal) wiring_.deliverJournal(journal, std::move(images));
}

void ImageGenerationHandler::publishProgress_() {
  if (!controller_) return progress_.setValue(std::nullopt);
  const ImageGenerationSession& session = controller_->session();
  progress_.setValue(ImageGenerationProgress{
      controller_->generating(), static_cast<int>(session.attempts().size()), session.creditsSpent()});
}

void ImageGenerationHandler::drop_() {
  listening_.reset();
  if (controller_) controller_->dispose();
  controller_.reset();
  publishProgress_();
}

}  // namespace tovik::editor
