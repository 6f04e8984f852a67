#include "preview_engine/client/preview_guest.h"

#include <openssl/evp.h>

#include <filesystem>
#include <stdexcept>

#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "language/parser/tovik_element_parser.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace tovik::preview_engine {

using quillon::EncodableMap;
using quillon::EncodableValue;

namespace {

std::string previewParentFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Reading rules of commands: missing is none; a value of another kind fails the command.
std::optional<std::string> previewTextArgument(const EncodableValue& arguments, const char* key) {
  const EncodableValue* value = arguments.find(key);
  if (!value || value->isNull()) return std::nullopt;
  if (const auto* text = value->get<std::string>()) return *text;
  throw std::invalid_argument(std::string("\"") + key + "\" must be a text");
}

std::optional<double> previewNumberArgument(const EncodableValue& arguments, const char* key) {
  const EncodableValue* value = arguments.find(key);
  if (!value || value->isNull()) return std::nullopt;
  if (const auto* real = value->get<double>()) return *real;
  if (const auto* small = value->get<int32_t>()) return double(*small);
  if (const auto* large = value->get<int64_t>()) return double(*large);
  throw std::invalid_argument(std::string("\"") + key + "\" must be a number");
}

EncodableValue previewRequestId(const EncodableValue& arguments) {
  const EncodableValue* value = arguments.find("requestId");
  return value ? *value : EncodableValue();
}

std::string previewBase64(const std::vector<uint8_t>& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), int(bytes.size()));
  out.resize(size_t(std::max(written, 0)));
  return out;
}

}  // namespace

std::string findProjectRoot(const std::string& folder) {
  std::string current = folder;
  for (int tries = 0; tries < 6 && !current.empty(); ++tries) {
    if (std::filesystem::exists(std::filesystem::path(current) / "project.json")) return current;
    const std::string parent = previewParentFolder(current);
    if (parent == current) break;
    current = parent;
  }
  return folder;
}

PreviewGuest::PreviewGuest(quillon::HeadlessHost& host, SendEvent sendToHost)
    : host_(host), sendToHost_(std::move(sendToHost)) {}

void PreviewGuest::start(const std::optional<std::string>& initialDocument) {
  rebuild();
  if (initialDocument) (void)loadDocument(*initialDocument);
  sendToHost_("ready", {});
}

std::string PreviewGuest::fileName() const { return documentPath_.value_or("preview"); }

void PreviewGuest::setDocumentPath(const std::string& path) {
  documentPath_ = path;
  baseFolder_ = previewParentFolder(path);
  projectRoot_ = findProjectRoot(baseFolder_);
}

base::Future<void> PreviewGuest::handleHostCommand(const quillon::MethodCall& command) {
  const EncodableValue& args = command.arguments;
  const std::string& name = command.method;
  if (name == "openDocument") {
    if (auto path = previewTextArgument(args, "path")) co_await loadDocument(*path);
  } else if (name == "reloadDocument") {
    if (documentPath_) co_await loadDocument(*documentPath_);
  } else if (name == "updateContent") {
    if (auto text = previewTextArgument(args, "tovik")) co_await renderContent(*text, std::nullopt);
  } else if (name == "renderPreview") {
    const std::optional<std::string> entry = previewTextArgument(args, "entryPath");
    std::map<std::string, std::string> overrides;
    if (const EncodableValue* given = args.find("overrides")) {
      if (const auto* map = given->get<EncodableMap>()) {
        for (const auto& [key, value] : *map) {
          if (key.get<std::string>() && value.get<std::string>()) {
            overrides[*key.get<std::string>()] = *value.get<std::string>();
          }
        }
      }
    }
    if (entry) co_await renderEntry(*entry, std::move(overrides));
  } else if (name == "setAppearance") {
    if (auto brightness = previewTextArgument(args, "brightness")) {
      dark_ = *brightness != "light";
      rebuild();
    }
  } else if (name == "captureScreenshot") {
    captureScreenshot(previewRequestId(args), previewNumberArgument(args, "pixelRatio").value_or(2.0));
  }
}

base::Future<void> PreviewGuest::loadDocument(std::string path) {
  setDocumentPath(path);
  const int64_t generation = ++generation_;
  try {
    std::string text = base::readFile(path);
    if (generation_ != generation) co_return;
    co_await renderContent(std::move(text), generation);
  } catch (const std::exception& error) {
    if (generation_ != generation) co_return;
    setError("Ошибка загрузки файла: " + std::string(error.what()));
    sendToHost_("error", EncodableMap{{"message", std::string(error.what())}});
  }
}

base::Future<void> PreviewGuest::renderEntry(std::string entryPath, std::map<std::string, std::string> overrides) {
  overrides_ = std::move(overrides);
  setDocumentPath(entryPath);
  const int64_t generation = ++generation_;
  try {
    const auto unsaved = overrides_.find(entryPath);
    std::string text = unsaved != overrides_.end() ? unsaved->second : base::readFile(entryPath);
    if (generation_ != generation) co_return;
    co_await renderContent(std::move(text), generation);
  } catch (const std::exception& error) {
    if (generation_ != generation) co_return;
    setError("Ошибка загрузки файла: " + std::string(error.what()));
    sendToHost_("error", EncodableMap{{"message", std::string(error.what())}});
  }
}

base::Future<void> PreviewGuest::renderContent(std::string text, std::optional<int64_t> given) {
  const int64_t generation = given ? *given : ++generation_;
  try {
    language::TovikRootElementPtr root = co_await language::TovikElementParser::asyncFromString(
        text, fileName(), [this](const std::string& name) { return loadImport(name); });
    if (generation_ != generation) co_return;
    source_ = std::move(text);
    root_ = std::move(root);
    error_.reset();
    warnings_.clear();
    rebuild();
    sendToHost_("warning", EncodableMap{{"messages", quillon::EncodableList{}}, {"file", fileName()}});
    sendToHost_("error", EncodableMap{{"clear", true}});
  } catch (const std::exception& error) {
    if (generation_ != generation) co_return;
    setError("Ошибка парсинга: " + std::string(error.what()));
    sendToHost_("error", EncodableMap{{"message", std::string(error.what())}, {"stack", ""}});
  }
}

base::Future<std::optional<std::string>> PreviewGuest::loadImport(const std::string& name) {
  if (!documentPath_ || name.empty()) co_return std::nullopt;
  std::vector<std::string> candidates;
  const std::string joined = name.front() == '/' ? name : baseFolder_ + "/" + name;
  candidates.push_back(joined);
  if (std::filesystem::path(name).extension().empty()) candidates.push_back(joined + ".tovik");
  for (const std::string& candidate : candidates) {
    const std::string normal = std::filesystem::path(candidate).lexically_normal().string();
    // Imports come only from inside the project, whatever the name says.
    if (!base::isInsideRoot(projectRoot_, normal)) continue;
    if (const auto unsaved = overrides_.find(normal); unsaved != overrides_.end()) co_return unsaved->second;
    if (std::filesystem::is_regular_file(normal)) co_return base::readFile(normal);
  }
  co_return std::nullopt;
}

void PreviewGuest::setError(const std::string& message) {
  error_ = message;
  root_.reset();
  warnings_.clear();
  rebuild();
}

void PreviewGuest::rebuild() {
  quillon::ViewRef content;
  if (error_) {
    content = quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>(*error_));
  } else if (root_) {
    content = quillon::makeView<render::TovikBuilder>(root_);
  } else {
    content = quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>("Ожидание документа…"));
  }
  host_.setRootView(quillon::makeView<quillon::Theme>(
      dark_ ? quillon::ThemeData::dark() : quillon::ThemeData::light(), std::move(content)));
  if (forceGuestFrame) forceGuestFrame();
}

void PreviewGuest::captureScreenshot(const EncodableValue& requestId, double pixelRatio) {
  EncodableMap reply{{"requestId", requestId}};
  const quillon::Image& shown = host_.frame();
  if (shown.isNull() || pixelRatio <= 0 || !(pixelRatio <= 8)) {
    reply.emplace_back("error", "preview not rendered yet");
    sendToHost_("screenshot", std::move(reply));
    return;
  }
  // The shown frame is in device pixels; the picture is taken again at the asked ratio.
  const double ratio = host_.binding().viewMetrics(host_.viewId())->devicePixelRatio;
  const quillon::Size logical{shown.width() / ratio, shown.height() / ratio};
  host_.resize(logical, pixelRatio);
  host_.pump();
  const std::vector<uint8_t> png = host_.encodePng();
  host_.resize(logical, ratio);
  host_.pump();
  if (png.empty()) {
    reply.emplace_back("error", "the picture could not be encoded");
  } else {
    reply.emplace_back("png", previewBase64(png));
  }
  sendToHost_("screenshot", std::move(reply));
}

}  // namespace tovik::preview_engine
