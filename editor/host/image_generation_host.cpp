// The plug-in's side of agents' picture requests: the one handler and its image service client,
// the journal that goes back to the agent, and the dialog's actions that need the host.

#include <exception>

#include "editor/services/editor_locale.h"

#include "agents/interface/agent_interface.h"
#include "agents/interface/agent_message_context.h"
#include "app/build_settings/table_data.h"
#include "base/async/exception_text.h"
#include "base/http/curl_http_client.h"
#include "base/json/json.h"
#include "editor/core/fs/portal_file_chooser.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/plugin/file_path_dialog.h"
#include "editor/services/image_generation/image_generation_handler.h"
#include "editor/services/image_generation/image_generation_host_actions.h"
#include "editor/services/platform/editor_platform.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/controllers/platform_billing_controller.h"
#include "platform/client/image_gen/image_gen_client.h"
#include "platform/client/image_gen/image_gen_config.h"
#include "project/assets/tovik_asset_media.h"
#include "project/pictures/background_image_fitter.h"
#include "quillon/views/element.h"

namespace tovik::editor {
namespace {

// The AI proxy of this build; the settings file or the environment may name another service.
std::string imageProxyOfThisBuild() {
  // A missing setting and a table that throws both end as an empty text, so building the config
  // store does not fail because of this lookup.
  try {
    return app::TableData::instance().getValue<std::string>(app::TableKeys::aiProxyUrl).value_or("");
  } catch (const std::exception&) {
    return "";
  }
}

// Builds a new store at each call. The client wiring and the handler's configStore both go through
// here, so they read from the same home, environment and proxy.
platform::ImageGenConfigStore imageConfigStore() {
  return platform::ImageGenConfigStore(platform::ImageGenConfigStore::defaultHome(),
                                       platform::ImageGenConfigStore::processEnvironment(),
                                       imageProxyOfThisBuild());
}

// Reads the failure of a send whose returned future the caller drops; without it a lost journal
// would leave no trace.
base::Future<void> logJournalFailure(base::Future<void> sending) {
  std::exception_ptr failure;
  try {
    co_await sending;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    printDiagnosticLine("[imagegen] the journal did not reach the agent: " + base::exceptionText(failure));
}

}  // namespace

// Makes the handler once; later calls return at the first line. The wiring's lambdas hold this and
// a bare pointer to the fitter, so the plug-in and imageFitter_ must outlive every call the
// handler makes through them. The binding comes last because it needs the finished handler.
void TovikEditorPlugin::createImageGeneration_() {
  if (imageGeneration_) return;
  imageFitter_ = std::make_unique<project::BackgroundImageFitter>();
  ImageGenerationHandler::Wiring wiring;
  // Read at each call, so the handler follows a change of project; no open project gives an empty
  // text.
  wiring.projectRoot = [this] { return services_->projectState->projectPath.value().value_or(""); };
  wiring.client = [this] {
    // A fresh client per session, over the settings as they are now.
    const platform::ImageGenConfig config = imageConfigStore().read();
    const bool local = config.mode == platform::ImageGenBackendMode::local;
    platform::ImageTokenProvider tokens;
    // In local mode the provider stays an empty function and no platform token is asked for.
    // Otherwise the token is fetched when the client asks, with the stale one handed along.
    if (!local)
      tokens = [this](std::optional<std::string> stale) {
        return platform().client().freshAccessToken(stale);
      };
    auto client = std::make_shared<platform::ImageGenClient>(config, std::make_shared<base::CurlHttpClient>(),
                                                             std::move(tokens));
    // The lambda shares ownership of the client, which would otherwise end with this function
    // before the first request.
    return ImageGenerationHandler::Client{
        [client](platform::ImageGenRequest request) { return client->generate(std::move(request)); }, local};
  };
  // A balance not yet known is none rather than 0, so the handler can tell it from an empty
  // account.
  wiring.balance = [this]() -> std::optional<double> {
    const auto& credits = platform().billing().credits();
    if (!credits) return std::nullopt;
    return static_cast<double>(credits->amount);
  };
  wiring.deliverJournal = [this](std::string journal, std::vector<std::string> images) {
    deliverGenerationJournal_(std::move(journal), std::move(images));
  };
  // The balance goes to the same billing controller that the balance lambda above reads.
  wiring.creditsReported = [this](double balance) { platform().billing().creditsReportedByProxy(balance); };
  wiring.configStore = imageConfigStore;
  // The pointer is taken once, at wiring: replacing imageFitter_ while the handler lives would
  // leave it dangling.
  wiring.normaliser = [fitter = imageFitter_.get()](std::vector<std::uint8_t> bytes, std::string mimeType,
                                                    project::ImageBudget budget) {
    return fitter->fit(std::move(bytes), std::move(mimeType), std::move(budget));
  };
  imageGeneration_ = std::make_unique<ImageGenerationHandler>(std::move(wiring));
  bindImageGeneration_();
}

// Before the handler exists this answers with an empty placeholder, made once and kept. The
// handler's own value is another object, so a reference taken earlier does not follow it.
ImageGenerationProgressValue& TovikEditorPlugin::imageGenerationProgress() {
  if (imageGeneration_) return imageGeneration_->progress();
  if (!noGeneration_) noGeneration_ = std::make_unique<ImageGenerationProgressValue>(std::nullopt);
  return *noGeneration_;
}

// Without an agent the journal is dropped. A context is made only when there are pictures, so a
// journal of text alone is sent with none.
void TovikEditorPlugin::deliverGenerationJournal_(std::string journal, std::vector<std::string> images) {
  if (!services_->agent) return;
  std::optional<agents::AgentMessageContext> context;
  if (!images.empty()) {
    context.emplace();
    context->attachments.emplace();
    for (std::string& path : images) {
      // The type is worked out before the path is moved into the attachment, because afterwards
      // the string can no longer be relied on.
      const std::string mime = project::tovikAssetMime(path);
      context->attachments->push_back({std::move(path), mime});
    }
  }
  (void)logJournalFailure(services_->agent->sendMessage(journal, context));
}

// With no dialog open the report holds only "open": false, so readers must check that key before
// the others. The shared pointer keeps the controller alive while its fields are read.
base::Json TovikEditorPlugin::imageGenerationReport_() const {
  base::Json report = base::Json::object();
  const std::shared_ptr<ImageGenerationController> controller =
      imageGeneration_ ? imageGeneration_->controller() : nullptr;
  report["open"] = controller != nullptr;
  if (!controller) return report;
  report["prompt"] = controller->prompt();
  report["kind"] = nameOf(controller->kind());
  report["quality"] = nameOf(controller->quality());
  report["vendor"] = nameOf(controller->vendor());
  report["model"] = controller->modelId();
  report["size"] = controller->size();
  report["price"] = controller->price();
  report["generating"] = controller->generating();
  report["attempts"] = controller->session().attempts().size();
  report["references"] = controller->referenceCount();
  return report;
}

// Does not create the handler: when none exists, the action runs with a null controller.
base::Future<bool> TovikEditorPlugin::handleImageGenerationHostAction(ImageGenerationPlace place,
                                                                      std::string action) {
  ImageGenerationHosts hosts;
  hosts.chooseReference = [](ImageGenerationPlace place) {
    FileChooserRequest request;
    request.kind = FileChooserRequest::Kind::file;
    const auto texts = editorLocaleTexts();
    request.title = texts->fileChooserImages();
    request.filters = {{texts->fileChooserImages(), {"png", "webp", "jpg", "jpeg"}}};
    // The desktop's chooser answers later: the dialog may be gone by then, and with it its element.
    return chooseFileWithPortal(request, [place = std::move(place)](const FileChooserRequest& asked) {
      // The place is called again at this moment instead of keeping an element from before the
      // wait. A null element ends as a finished future without a path, the same shape as a dialog
      // that chose nothing.
      quillon::Element* at = place ? place() : nullptr;
      if (!at) return base::makeReadyFuture(std::optional<std::string>());
      return showFilePathDialog(*at, asked);
    });
  };
  hosts.showImage = slots_.showImageViewer;
  hosts.showTopUp = slots_.showCreditsTopUp;
  return runImageGenerationHostAction(imageGeneration_ ? imageGeneration_->controller() : nullptr, std::move(place),
                                      action, hosts);
}

}  // namespace tovik::editor
