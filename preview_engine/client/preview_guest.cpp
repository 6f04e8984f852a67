/*
 * Loads a project's document, shows it in a headless host and answers the studio's commands about
 * it. Commands enter through handleHostCommand, and replies and events leave through sendToHost_,
 * most with the request's id. A document goes through renderContent, which parses it, warms its
 * caches and then swaps the members that rebuild() turns into the whole view. generation_ numbers
 * the renders, so that one overtaken during an await gives up without touching those members.
 * Questions about layout wait in whenDrawn until the newest build is drawn. Element ids such as
 * "e12" are positions in a walk of the drawn tree, so they hold only while that tree stays as it
 * is.
 */
#include "preview_engine/client/preview_guest.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "base/async/exception_text.h"
#include "base/async/lifetime.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"
#include "language/parser/tovik_element_parser.h"
#include "preview_engine/client/file_view_factory.h"
#include "preview_engine/client/guest_element_queries.h"
#include "preview_engine/client/preview_ambient_sources.h"
#include "preview_engine/client/preview_document_content.h"
#include "preview_engine/client/preview_error_stack.h"
#include "preview_engine/client/preview_guest_texts.h"
#include "preview_engine/client/preview_import_resolver.h"
#include "preview_engine/client/preview_project_fonts.h"
#include "preview_engine/client/preview_records_command.h"
#include "preview_engine/client/preview_source_location.h"
#include "preview_engine/client/preview_state_values.h"
#include "preview_engine/client/preview_variables.h"
#include "preview_engine/client/project_file_storage.h"
#include "preview_engine/protocol/preview_bridge_names.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/painting/font_registry.h"
#include "quillon/rendering/render_box.h"
#include "quillon/rendering/render_object_kind.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/rendering/render_repaint_boundary.h"
#include "quillon/rendering/render_view.h"
#include "quillon/theme/theme.h"
#include "quillon/views/global_key.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"
#include "render/builders/precache/precache_collector.h"
#include "render/builders/precache/precache_coordinator.h"
#include "render/builders/widgets/data/tovik_http_data_builder.h"
#include "render/builders/widgets/data/tovik_json_data_builder.h"
#include "render/builders/widgets/scrolling/tovik_lazy_column_readers.h"
#include "render/components/images/tovik_project_image_provider.h"
#include "render/components/records/tovik_records_controller.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/scaling/scaled_widgets_quillon_binding.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/screen_facts_collector.h"
#include "render/screen_facts/screen_facts_encoder.h"
#include "render/screen_facts/screen_text_facts.h"

namespace tovik::preview_engine {

using quillon::EncodableList;
using quillon::EncodableMap;
using quillon::EncodableValue;

namespace {

// Works on the text alone: "a/b" gives "a", "/a" gives "/", and "a" gives an empty text. "/" gives
// itself, so a climb has to check for a parent equal to its child.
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

// The same number can arrive as a double or as an integer of either width, so 390 and 390.0 both
// give 390.0. A text such as "390" is not converted and fails the command.
std::optional<double> previewNumberArgument(const EncodableValue& arguments, const char* key) {
  const EncodableValue* value = arguments.find(key);
  if (!value || value->isNull()) return std::nullopt;
  if (const auto* real = value->get<double>()) return *real;
  if (const auto* small = value->get<int32_t>()) return double(*small);
  if (const auto* large = value->get<int64_t>()) return double(*large);
  throw std::invalid_argument(std::string("\"") + key + "\" must be a number");
}

std::optional<bool> previewBoolArgument(const EncodableValue& arguments, const char* key) {
  const EncodableValue* value = arguments.find(key);
  if (!value || value->isNull()) return std::nullopt;
  if (const auto* flag = value->get<bool>()) return *flag;
  throw std::invalid_argument(std::string("\"") + key + "\" must be a boolean");
}

// The id is handed back just as it came, whatever its kind, so the asker can match the reply.
// Without one the reply carries null.
EncodableValue previewRequestId(const EncodableValue& arguments) {
  const EncodableValue* value = arguments.find("requestId");
  return value ? *value : EncodableValue();
}

std::string previewBase64(const std::vector<uint8_t>& bytes) {
  // Four characters for each started group of three bytes: 5 bytes give 4 * ((5 + 2) / 3) = 8, and
  // none give 0. EVP_EncodeBlock also writes a closing zero after them, which falls on the
  // string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), int(bytes.size()));
  out.resize(size_t(std::max(written, 0)));
  return out;
}

// Design widths the content's scopes gave are dropped; a new document sets its own again.
void previewResetDesignScaling() {
  if (auto* binding = render::ScaledWidgetsQuillonBinding::instanceOrNull()) binding->resetAllViewScaling();
}

// One decimal, halves away from zero: 12.34 becomes 123.4, then 123, then 12.3.
double previewRound1(double value) { return std::round(value * 10) / 10; }

// Width and height come from the unrounded edges, so left plus width can differ slightly from the
// rounded right edge: 0.26 to 10.54 gives left 0.3 and width 10.3, while the right edge alone
// would round to 10.5.
void previewPutRect(EncodableMap& map, const quillon::Rect& rect) {
  map.emplace_back("left", previewRound1(rect.left));
  map.emplace_back("top", previewRound1(rect.top));
  map.emplace_back("width", previewRound1(rect.right - rect.left));
  map.emplace_back("height", previewRound1(rect.bottom - rect.top));
}

EncodableValue previewOptionalText(const std::optional<std::string>& text) {
  return text ? EncodableValue(*text) : EncodableValue();
}

EncodableValue previewOptionalMap(std::optional<EncodableMap> map) {
  return map ? EncodableValue(std::move(*map)) : EncodableValue();
}

// Gives null for no badge or an empty label, and rebuild() then adds no layer. The badge's place
// is in the preview root's coordinates, which fit here because both lie at the top left of the
// same stack.
quillon::ViewRef previewBadgeView(const std::optional<PreviewBadge>& badge, bool selection) {
  if (!badge || badge->label.empty()) return nullptr;
  // The badge sits 17 above the element, and just inside its top edge when there is no room: a top
  // of 30 gives 13, while a top of 10 would give -7 and so becomes 11. Written as a negation, the
  // test also sends a NaN to the second case.
  double top = badge->rect.top - 17;
  if (!(top >= 0)) top = badge->rect.top + 1;
  quillon::TextStyle style;
  style.color = quillon::Color(0xFFFFFFFF);
  style.fontSize = 10;
  style.height = 1.0;
  quillon::BoxDecoration decoration;
  // The selection's badge is opaque and the hover's is the same blue at about 70 percent (0xB3 of
  // 0xFF), so the two can be told apart when both show.
  decoration.color = quillon::Color(selection ? 0xFF2196F3 : 0xB32196F3);
  quillon::StackParentData place;
  place.left = badge->rect.left;
  place.top = top;
  return quillon::makeView<quillon::Positioned>(
      place, quillon::makeView<quillon::DecoratedBox>(
                 decoration,
                 quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(4, 2, 4, 2),
                                                     quillon::makeView<quillon::Text>(badge->label, style))));
}

quillon::ViewRef previewWarningBanner(const std::vector<std::string>& warnings) {
  std::string text;
  for (const std::string& warning : warnings) text += (text.empty() ? "" : "\n") + warning;
  quillon::TextStyle style;
  style.color = quillon::Color(0xFFFFE0E0);
  style.fontSize = 11;
  style.fontFamily = "DejaVu Sans Mono";
  quillon::BoxDecoration decoration;
  decoration.color = quillon::Color(0xFF5A1010);
  quillon::StackParentData place;
  // Left and right are both set, so the banner spans the full width, and its height follows the
  // text because no bottom is given.
  place.left = 0;
  place.top = 0;
  place.right = 0;
  return quillon::makeView<quillon::Positioned>(
      place,
      quillon::makeView<quillon::DecoratedBox>(
          decoration, quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(6),
                                                          quillon::makeView<quillon::Text>(text, style))));
}

}  // namespace

// Looks in the folder itself and at most five folders above it, and the nearest one with a
// project.json wins. From "/a/b" it tries "/a/b", "/a" and "/", then stops because the parent of
// "/" is "/" itself. When nothing is found the folder given is returned, so the result is never a
// sign of failure.
std::string findProjectRoot(const std::string& folder) {
  std::string current = folder;
  for (int tries = 0; tries < 6 && !current.empty(); ++tries) {
    if (std::filesystem::exists(std::filesystem::path(current) / "project.json")) return current;
    std::string parent = previewParentFolder(current);
    if (parent == ".") parent.clear();
    if (parent.empty() || parent == current) break;
    current = parent;
  }
  return folder;
}

// The diagnostics reach back into this object only through these three functions. The project root
// is asked for on each call, since setDocumentPath changes it with the document.
PreviewGuest::PreviewGuest(quillon::HeadlessHost& host, SendEvent sendToHost)
    : host_(host),
      sendToHost_(std::move(sendToHost)),
      inspector_(GuestInspector::instance()),
      viewFactory_(std::make_shared<FileViewFactory>()),
      diagnostics_(PreviewDiagnostics::Setup{
          [this](const std::string& kind, EncodableMap data) { sendToHost_(kind, std::move(data)); },
          [this](std::function<void()> callback) { afterNextFrame(std::move(callback)); },
          [this] { return projectRoot_; }}),
      rootKey_(std::make_shared<quillon::GlobalKey>("preview root")) {
  reportProblem = [](const std::string& problem) {
    std::fprintf(stderr, "tovik_studio --preview: %s\n", problem.c_str());
  };
  // A route's document shown later moves what is selected.
  viewFactory_->setViewLoaded([this, alive = alive_.token()] {
    // The view factory is shared and may outlive this object, so the callback asks the token
    // before it touches any member.
    if (alive.alive()) reanchorSelection();
  });
}

// The token ends first, so callbacks still queued in the scheduler or the loop find it ended and
// do nothing. The render host's hooks are shared by the whole process and one of them captures
// this object, so they are taken out here, but only if this guest put them in.
PreviewGuest::~PreviewGuest() {
  alive_.end();
  rendered_.close();
  if (markupHooksInstalled_) {
    render::tovikRenderHost().content.devViewLoader = nullptr;
    render::tovikRenderHost().content.markupChanged.reset();
  }
}

void PreviewGuest::installProjectMarkupHooks() {
  // Interface documents shown inside the preview read the project (unsaved texts first), and
  // load again after every render.
  render::tovikRenderHost().content.devViewLoader =
      [this, alive = alive_.token()](const std::string& name) {
        // A loader copied out of the host can still be called after the guest has ended; it then
        // answers that there is no such document.
        if (alive.ended()) return base::makeReadyFuture(std::optional<std::string>());
        return base::makeReadyFuture(resolveImport(baseFolder_, name, overrides(), projectDir_.value_or(baseFolder_)));
      };
  render::tovikRenderHost().content.markupChanged = rendered_.stream();
  markupHooksInstalled_ = true;
}

// root is taken by reference across an await: renderContent holds the owning pointer in its own
// frame until this is done. Failures end here, so a resource that cannot be fetched does not turn
// into a failed render.
base::Future<void> PreviewGuest::warmCaches(const language::TovikRootElement& root) {
  try {
    const std::vector<render::PrecacheRequest> requests = render::collectPrecacheRequests(root);
    co_await render::PrecacheCoordinator::warmAll(requests);
  } catch (const std::exception&) {
    // What cannot be warmed is loaded when its element asks for it.
  }
}

// The first rebuild gives the host a view before any document is there. The load is not awaited,
// so "ready" does not mean that the document is shown; a failure to read or parse it comes as an
// error event of its own.
void PreviewGuest::start(const std::optional<std::string>& initialDocument) {
  rebuild();
  if (initialDocument) (void)loadDocument(*initialDocument);
  sendToHost_(bridge_event::ready, {});
}

const std::map<std::string, std::string>& PreviewGuest::overrides() const { return viewFactory_->unsavedTexts(); }

// Content can be rendered before any document was opened; messages and positions then carry the
// name "preview".
std::string PreviewGuest::fileName() const { return documentPath_.value_or("preview"); }

// The callback is registered before the frame is forced, so a frame drawn at once still runs it.
// Without forceGuestFrame it waits for whatever frame comes next. It is dropped if the guest ends
// first.
void PreviewGuest::afterNextFrame(std::function<void()> callback) {
  const base::LifetimeToken alive = alive_.token();
  host_.binding().scheduler().addPostFrameCallback(
      [alive, callback = std::move(callback)](quillon::FrameDuration) {
        if (alive.alive()) callback();
      });
  if (forceGuestFrame) forceGuestFrame();
}

void PreviewGuest::whenDrawn(std::function<void()> callback) {
  // Both conditions are needed: undrawnRender_ covers a rebuild whose frame has not run, and
  // hasScheduledFrame covers changes made inside the views without a rebuild. With neither, the
  // layout is current and the callback runs before this returns.
  if (!undrawnRender_ && !host_.binding().scheduler().hasScheduledFrame()) {
    callback();
    return;
  }
  // The answer waits until the frame has been sent too: with a large document, walking what the
  // frame drew takes longer than drawing it, and the studio shows the frame first.
  base::EventLoop* loop = base::EventLoop::currentOrNull();
  const base::LifetimeToken alive = alive_.token();
  afterNextFrame([loop, alive, callback = std::move(callback)]() mutable {
    // Without an event loop there is nothing to post to, so the callback runs directly after the
    // frame.
    if (!loop) return callback();
    loop->post([alive, callback = std::move(callback)] {
      if (alive.alive()) callback();
    });
  });
}

// Moves everything derived from the path together, so relative names, the view factory and the
// diagnostics' root agree. projectDir_ is not among them: it changes only in
// refreshAmbientSources.
void PreviewGuest::setDocumentPath(const std::string& path) {
  documentPath_ = path;
  baseFolder_ = previewParentFolder(path);
  viewFactory_->setBaseFolder(baseFolder_);
  projectRoot_ = findProjectRoot(baseFolder_);
}

// Unknown names do nothing. An argument of the wrong kind throws and fails the returned future,
// while opening, updating or rendering without its main argument is passed over in silence.
base::Future<void> PreviewGuest::handleHostCommand(const quillon::MethodCall& command) {
  const EncodableValue& args = command.arguments;
  const std::string& name = command.method;
  if (name == bridge_command::openDocument) {
    if (auto path = previewTextArgument(args, "path")) co_await loadDocument(*path);
  } else if (name == bridge_command::reloadDocument) {
    if (documentPath_) co_await loadDocument(*documentPath_);
  } else if (name == bridge_command::updateContent) {
    // Only the text is new: the document path, the project folder and the unsaved texts stay, so
    // imports resolve as before. With no generation given, renderContent takes the next one.
    if (auto text = previewTextArgument(args, "tovik")) co_await renderContent(*text, std::nullopt);
  } else if (name == bridge_command::renderPreview) {
    const std::optional<std::string> entry = previewTextArgument(args, "entryPath");
    // Pairs that are not text to text are skipped rather than failing the render. The map replaces
    // the earlier one as a whole, so a command without overrides also drops the unsaved texts of
    // the command before.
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
  } else if (name == bridge_command::setAppearance) {
    const std::optional<std::string> brightness = previewTextArgument(args, "brightness");
    const std::optional<std::string> locale = previewTextArgument(args, "locale");
    if (const auto theme = render::TovikThemeController::current(); theme && brightness)
      theme->setSystemBrightness(*brightness);
    if (const auto strings = render::TovikStringsController::current(); strings && locale)
      strings->setSystemLocale(*locale);
    // Everything but "light" counts as dark. The view is made again only when that changes,
    // whereas the theme and strings controllers above are told each time.
    if (brightness && (*brightness != "light") != dark_) {
      dark_ = *brightness != "light";
      rebuild();
    }
  } else if (name == bridge_command::setEnvironment) {
    std::optional<double> width = previewNumberArgument(args, "width");
    // A width of zero, below zero or NaN means no design width, and the document is then laid out
    // at the window's own size.
    if (width && !(*width > 0)) width.reset();
    if (width != designWidth_) {
      designWidth_ = width;
      rebuild();
    }
  } else if (name == bridge_command::captureScreenshot) {
    co_await captureScreenshot(previewRequestId(args),
                               previewNumberArgument(args, "pixelRatio").value_or(2.0));
  } else if (name == bridge_command::inspectState) {
    inspectState(previewRequestId(args));
  } else if (name == bridge_command::inspectSelection) {
    // Answers with the same event as inspectState but only with the picked element's name and
    // source, which needs neither a tree walk nor the variables.
    sendToHost_(bridge_event::state,
                EncodableMap{{"requestId", previewRequestId(args)}, {"selection", collectPick()}});
  } else if (name == bridge_command::records) {
    co_await handleRecordsCommand(args, sendToHost_);
  } else if (name == bridge_command::setState) {
    setState(args);
  } else if (name == bridge_command::highlightElement) {
    highlightElement(args);
  } else if (name == bridge_command::clearHighlight) {
    clearHighlight(previewRequestId(args));
  } else if (name == bridge_command::inspectTree) {
    const EncodableValue* since = args.find("sinceTree");
    // A stamp of another kind is treated as none, so the whole tree is sent; the text reader used
    // elsewhere would fail the command.
    const std::string* stamp = since ? since->get<std::string>() : nullptr;
    inspectTree(previewRequestId(args), stamp ? std::optional<std::string>(*stamp) : std::nullopt);
  } else if (name == bridge_command::inspectScreen) {
    inspectScreen(previewRequestId(args));
  } else if (name == bridge_command::setSelectMode) {
    setSelectMode(previewBoolArgument(args, "enabled").value_or(false));
  } else if (name == bridge_command::commitSelection) {
    commitSelection(args);
  } else if (name == bridge_command::refreshAmbient) {
    if (documentPath_) refreshAmbientSources(baseFolder_);
  } else if (name == bridge_command::refreshAssets) {
    refreshAssets(args);
  }
}

// The path is taken by value, because a reload passes documentPath_ itself and setDocumentPath
// assigns to that member. The document is read from disk even if an unsaved text is held for it;
// renderEntry is the way that prefers unsaved texts.
base::Future<void> PreviewGuest::loadDocument(std::string path) {
  // Compared before setDocumentPath overwrites the member, or no document would ever count as
  // changed.
  const bool changed = documentPath_ != path;
  setDocumentPath(path);
  // ambientDir_ is the folder the project's sources were last applied for. Opening another
  // document from the same folder leaves them as they are; the refresh command applies them again
  // regardless.
  if (baseFolder_ != ambientDir_) {
    refreshAmbientSources(baseFolder_);
    ambientDir_ = baseFolder_;
  }
  // Taking a number makes every older render stale. If render 4 is waiting for its imports when 5
  // starts, 4 finds 5 in generation_ when it resumes and returns without changing the view.
  const int64_t generation = ++generation_;
  previewResetDesignScaling();
  // The path of the same document is kept, so that renderContent can find the selected element
  // again in the new tree.
  if (changed) selectionPath_.reset();
  try {
    std::string text = base::readFile(path);
    if (generation_ != generation) co_return;
    co_await renderContent(std::move(text), generation);
  } catch (const std::exception& error) {
    // A failure of an overtaken load is dropped, so it cannot cover the newer document with an
    // error. Parse failures do not get this far: renderContent handles its own.
    if (generation_ != generation) co_return;
    setError(previewGuestTexts().fileLoadFailedLead + std::string(error.what()));
    sendToHost_(bridge_event::error, EncodableMap{{"message", std::string(error.what())}});
  }
}

// The unsaved texts go in first, because the entry's own text, its imports and its source
// positions are all looked up in them. Apart from that it follows loadDocument, but also forgets
// data remembered from earlier renders.
base::Future<void> PreviewGuest::renderEntry(std::string entryPath,
                                             std::map<std::string, std::string> unsavedTexts) {
  viewFactory_->setUnsavedTexts(std::move(unsavedTexts));
  const bool changed = documentPath_ != entryPath;
  setDocumentPath(entryPath);
  if (changed && baseFolder_ != ambientDir_) {
    refreshAmbientSources(baseFolder_);
    ambientDir_ = baseFolder_;
  }
  // These memories are shared by the process and outlive a document's tree. Emptied here, they
  // make the new render ask again for JSON data, images and HTTP answers rather than show those
  // from before the project changed.
  render::TovikJsonDataBuilder::clearMemo();
  render::TovikProjectImageProvider::evictAll();
  render::TovikHttpDataBuilder::clearHttpMemo();
  installProjectMarkupHooks();
  const int64_t generation = ++generation_;
  // Rendering the same entry again, as after an edit, keeps the design scaling and the selection.
  if (changed) {
    previewResetDesignScaling();
    selectionPath_.reset();
  }
  try {
    // Unsaved texts are found by exact path, so the entry has to be spelled like its key. An entry
    // with an unsaved text is not read from disk at all and need not exist there.
    const auto unsaved = overrides().find(entryPath);
    std::string text = unsaved != overrides().end() ? unsaved->second : base::readFile(entryPath);
    if (generation_ != generation) co_return;
    co_await renderContent(std::move(text), generation);
  } catch (const std::exception& error) {
    if (generation_ != generation) co_return;
    setError(previewGuestTexts().fileLoadFailedLead + std::string(error.what()));
    sendToHost_(bridge_event::error, EncodableMap{{"message", std::string(error.what())}});
  }
}

base::Future<void> PreviewGuest::renderContent(std::string text, std::optional<int64_t> given) {
  // A caller that already took a number passes it on, so its own checks and those here compare the
  // same one. Taking a second number would make the caller's render look overtaken.
  const int64_t generation = given ? *given : ++generation_;
  diagnostics_.beginRender();
  auto observer = std::make_shared<PreviewDegradeObserver>(diagnostics_.sources());
  try {
    language::TovikRootElementPtr root = co_await language::TovikElementParser::asyncFromString(
        text, fileName(), [this](const std::string& name) { return loadImport(name); }, observer.get());
    // Checked again after each await, since another command may have started a render in the
    // meantime.
    if (generation_ != generation) co_return;
    co_await warmCaches(*root);
    if (generation_ != generation) co_return;
    std::vector<std::string> messages = observer->messages();
    // From here to the end nothing is awaited, so source, root, error and warnings change together
    // and rebuild() cannot see one render's root with another's text.
    source_ = std::move(text);
    root_ = std::move(root);
    error_.reset();
    warnings_ = messages;
    // The clear goes first: the build below may already report this render's own errors.
    sendToHost_(bridge_event::error, EncodableMap{{"clear", true}});
    rebuild();
    diagnostics_.resetDataDiagnostics(messages, fileName());
    EncodableList list;
    for (const std::string& message : messages) list.emplace_back(message);
    // Sent with an empty list as well, so each finished render states its own warnings and not
    // just those that have some.
    sendToHost_(bridge_event::warning, EncodableMap{{"messages", std::move(list)}, {"file", fileName()}});
    viewFactory_->reload();
    if (!rendered_.isClosed()) rendered_.add({});
    // The new elements have tags and sizes only once a frame has laid them out, so the selection
    // is looked up after it. If yet another render began before that frame, its own callback does
    // the work.
    afterNextFrame([this, generation] {
      if (generation_ == generation) reanchorSelection();
    });
  } catch (const std::exception& error) {
    if (generation_ != generation) co_return;
    // The last good document is not kept on screen: setError drops it, and the parse message takes
    // its place.
    setError(previewGuestTexts().parseFailedLead + std::string(error.what()));
    sendToHost_(bridge_event::error, EncodableMap{{"message", std::string(error.what())},
                                                  {"stack", previewErrorStack(error, fileName())}});
  }
}

// Relative names are resolved from the document's folder, so without a document path there is
// nothing to resolve against and the import is answered with none.
base::Future<std::optional<std::string>> PreviewGuest::loadImport(const std::string& name) {
  if (!documentPath_) co_return std::nullopt;
  co_return resolveImport(baseFolder_, name, overrides(), projectDir_.value_or(baseFolder_));
}

// The project folder is the parent of the document's folder: "/work/app/screens" gives
// "/work/app". This differs from projectRoot_, which is found by climbing to a project.json. A
// folder name without a slash gives no project, and the document's own folder then serves as the
// source.
void PreviewGuest::refreshAmbientSources(const std::string& documentFolder) {
  std::optional<std::string> project = previewParentFolder(documentFolder);
  if (project->empty()) project.reset();
  const bool changed = project != projectDir_;
  projectDir_ = project;
  // projectDir_ already holds the new folder when the hooks run, so whatever they open again can
  // be placed by it. Both run before the records are attached, and a refresh of the same project
  // skips them.
  if (changed) {
    if (projectHooks.resetRecords) projectHooks.resetRecords();
    if (projectHooks.resetStorage) projectHooks.resetStorage();
  }
  if (const auto records = render::TovikRegister::recordsController();
      records && render::tovikRenderHost().services.defaultDataLoader)
    (void)records->attachProject(render::tovikRenderHost().services.defaultDataLoader);
  applyPreviewAmbientSources(projectDir_.value_or(documentFolder));
  diagnostics_.clearMissingTranslations();
  (void)registerProjectFonts();
}

// Not awaited by its caller, so the guest may be gone when it resumes. The token and the loader
// are therefore kept in locals, and no member is touched after the await until the token is asked.
base::Future<void> PreviewGuest::registerProjectFonts() {
  const std::shared_ptr<render::TovikDataLoaderInterface> loader =
      render::tovikRenderHost().services.defaultDataLoader;
  if (!loader) co_return;
  const base::LifetimeToken alive = alive_.token();
  base::Future<bool> registered =
      registerPreviewProjectFonts(loader, [this, alive](const std::string& problem) {
        if (alive.alive() && reportProblem) reportProblem(problem);
      });
  const bool added = co_await registered;
  // Text laid out before the font came keeps its old measure until its subtree is made anew.
  if (added && alive.alive()) rebuild();
}

// Drops the root and warnings, so the error stands alone. rebuild() prefers error_ over root_,
// which is why renderContent has to reset the error before it shows a new document.
void PreviewGuest::setError(const std::string& message) {
  error_ = message;
  root_.reset();
  warnings_.clear();
  rebuild();
}

// Makes the whole view anew from the members; nothing is patched in place, so a change to any
// member read here shows only after a call. An error goes before a document, and a document before
// the waiting text. Layers are added from back to front.
void PreviewGuest::rebuild() {
  quillon::ViewRef content;
  if (error_) {
    quillon::TextStyle monospace;
    monospace.fontFamily = "monospace";
    content = quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>(*error_, monospace));
  } else if (root_) {
    // Keyed by the fonts' generation: a newly registered font lays the document out again.
    content = quillon::makeView<quillon::KeyedSubtree>(
        previewDocumentContent(root_, source_, designWidth_,
                               dark_ ? quillon::Brightness::dark : quillon::Brightness::light),
        quillon::makeValueKey(quillon::FontRegistry::generation()));
  } else {
    quillon::TextStyle grey;
    grey.color = quillon::Color(0xFF9E9E9E);
    content = quillon::makeView<quillon::Center>(
        quillon::makeView<quillon::Text>(previewGuestTexts().waitingForDocument, grey));
  }
  quillon::ViewList layers;
  // rootKey_ marks the layer that previewRoot() finds. Badges, catcher and banner are its
  // siblings, so they are not in the element ids, the measured bounds or the screenshots.
  layers.push_back(quillon::makeView<quillon::RepaintBoundary>(std::move(content), rootKey_));
  if (selectMode_) {
    auto catcher = std::make_shared<quillon::Listener>();
    // Opaque, so that the catcher takes the pointer over its whole area and a click that picks a
    // button in the document does not also press it.
    catcher->behavior = quillon::HitTestBehavior::opaque;
    const base::LifetimeToken alive = alive_.token();
    catcher->onPointerDown = [this, alive](const quillon::PointerEvent& event) {
      if (alive.alive()) pickCommit(event.position);
    };
    catcher->onPointerHover = [this, alive](const quillon::PointerEvent& event) {
      if (alive.alive()) pickHover(event.position);
    };
    auto cursor = std::make_shared<quillon::MouseRegion>(catcher);
    cursor->cursor = quillon::SystemMouseCursor::precise;
    cursor->opaque = false;
    quillon::StackParentData fill;
    // All four edges at zero stretch the catcher over the whole stack.
    fill.left = fill.top = fill.right = fill.bottom = 0;
    layers.push_back(quillon::makeView<quillon::Positioned>(fill, cursor));
  }
  if (auto badge = previewBadgeView(hoverBadge_, false)) layers.push_back(std::move(badge));
  if (auto badge = previewBadgeView(selectionBadge_, true)) layers.push_back(std::move(badge));
  if (!warnings_.empty()) layers.push_back(previewWarningBanner(warnings_));
  // The studio's brightness reaches the document only as the platform's, through its media data.
  host_.setRootView(quillon::makeView<quillon::Theme>(
      quillon::ThemeData::dark(),
      quillon::makeView<quillon::Stack>(std::move(layers), quillon::AlignmentDirectional::topStart(),
                                        quillon::StackFit::expand)));
  // The views are built now and drawn by the frame asked for: until then, what they show is not known.
  undrawnRender_ = true;
  // The flag is raised before this frame is asked for: if forceGuestFrame drew at once, raising it
  // afterwards would leave it set, and whenDrawn would keep waiting for a frame that had already
  // come.
  afterNextFrame([this] { undrawnRender_ = false; });
}

// How much larger or smaller the window shows its view's layout: a design width lays the view
// out at that many pixels and scales its picture to the window.
static double shownScaleOf(std::int64_t viewId) {
  // A design width of 390 in a window 780 wide gives 2. Without a binding, without a scale, or
  // with one that is not above zero, the view counts as shown at its own size.
  const auto* binding = render::ScaledWidgetsQuillonBinding::instanceOrNull();
  const std::optional<double> scale = binding ? binding->viewScale(viewId) : std::nullopt;
  return scale && *scale > 0 ? *scale : 1;
}

// Each path that returns sends one screenshot event with the request's id. With nothing drawn yet
// it carries neither a picture nor an error.
base::Future<void> PreviewGuest::captureScreenshot(EncodableValue requestId, double pixelRatio) {
  EncodableMap reply{{"requestId", requestId}};
  const quillon::Image& shown = host_.frame();
  if (shown.isNull() || !previewRoot()) {
    sendToHost_(bridge_event::screenshot, std::move(reply));
    co_return;
  }
  // The negated comparisons also refuse a NaN. The upper limit bounds the picture's memory, which
  // grows with the square of the ratio: 8 takes 16 times the pixels of 2.
  if (!(pixelRatio > 0) || !(pixelRatio <= 8)) {
    reply.emplace_back("error", "the pixel ratio must be above 0 and at most 8");
    sendToHost_(bridge_event::screenshot, std::move(reply));
    co_return;
  }
  // The picture is taken again at the asked ratio, at the size the studio last gave: a resize
  // that came after the last frame holds, rather than being undone by the frame's older size.
  const quillon::PlatformViewMetrics metrics = *host_.binding().viewMetrics(host_.viewId());
  // Physical size divided by ratio is the logical size the layout uses: 1600 by 1000 at ratio 2 is
  // 800 by 500. Asked for ratio 3, the host draws 2400 by 1500, and the layout stays the same.
  const double ratio = metrics.devicePixelRatio;
  const quillon::Size logical{metrics.physicalSize.width / ratio, metrics.physicalSize.height / ratio};
  // A frame runs the loop, so the studio's next resize can arrive inside it: it waits and then
  // holds, where going back to the size read above would undo it.
  std::vector<uint8_t> png;
  {
    // Clears the flag however the block is left, also when drawing or encoding throws. A flag left
    // set would make resize() hold back every later size.
    struct Capturing {
      bool& flag;
      ~Capturing() { flag = false; }
    } ends{capturing_};
    capturing_ = true;
    host_.resize(logical, pixelRatio);
    host_.pump();
    // Only the preview root: the select layer, the badges and the warning banner lie above it.
    // It is taken at the size the window shows it, where a device's layout is scaled to fit.
    if (auto* boundary = dynamic_cast<quillon::RenderRepaintBoundary*>(previewRoot()))
      png = boundary->toImage(pixelRatio * shownScaleOf(host_.viewId())).encodePng();
  }
  // Takes the held size and empties the member in one step, so that it cannot be applied again
  // after the next capture. Without one, the size and ratio read before the capture come back.
  const ShownAt after = std::exchange(resizeAfterCapture_, std::nullopt).value_or(ShownAt{logical, ratio});
  host_.resize(after.logicalSize, after.devicePixelRatio);
  // Draws once more, so that the host's current frame has the window's ratio again and not the
  // capture's.
  host_.pump();
  if (png.empty()) {
    reply.emplace_back("error", "the picture could not be encoded");
  } else {
    reply.emplace_back("png", previewBase64(png));
  }
  sendToHost_(bridge_event::screenshot, std::move(reply));
}

// While a capture draws, only the newest size is remembered: of two resizes that arrive then, the
// second holds.
void PreviewGuest::resize(quillon::Size logicalSize, double devicePixelRatio) {
  if (capturing_) {
    resizeAfterCapture_ = ShownAt{logicalSize, devicePixelRatio};
    return;
  }
  host_.resize(logicalSize, devicePixelRatio);
}

// Looked up on each call, and null until the keyed layer is mounted. The render tree owns the
// object and may replace it in a frame, so callers use the pointer at once and do not store it.
quillon::RenderBox* PreviewGuest::previewRoot() const {
  quillon::Element* element = host_.binding().buildOwner().elementForGlobalKey(rootKey_);
  return element ? dynamic_cast<quillon::RenderBox*>(element->findRenderObject()) : nullptr;
}

// The place in this list is the number in an element's id, so nodes without a tag stay in as null;
// leaving them out would shift every id after them. Ids are written from node.index in the other
// walks, so all of them have to number the same nodes in the same order.
std::vector<OrderedElement> PreviewGuest::orderedElements() const {
  std::vector<OrderedElement> out;
  quillon::RenderBox* root = previewRoot();
  if (!root) return out;
  for (const render::ScreenNode& node :
       render::collectScreenFacts(*root, render::ScreenWalkDetail::withoutKinds))
    out.push_back({node.depth, node.tag ? node.tag->element() : nullptr});
  return out;
}

// Gives the ids of the elements at a point in the order of the hit path, each once. Hovering takes
// the first, and commitAt steps through the rest. Hits on objects that are not sized inspector
// tags have no id and are passed over.
std::vector<std::string> PreviewGuest::hitTestElementIds(quillon::Offset rootPoint) const {
  std::vector<std::string> ids;
  quillon::RenderBox* root = previewRoot();
  if (!root || !root->hasSize()) return ids;
  quillon::HitTestResult result;
  if (!root->hitTest(result, rootPoint)) return ids;
  const std::vector<render::ScreenNode> nodes =
      render::collectScreenFacts(*root, render::ScreenWalkDetail::withoutKinds);
  for (const quillon::HitTestEntry& entry : result.path()) {
    const auto* tag = dynamic_cast<const render::RenderInspectorTag*>(entry.target);
    if (!tag || !tag->hasSize()) continue;
    for (const render::ScreenNode& node : nodes) {
      if (node.tag != tag) continue;
      const std::string id = "e" + std::to_string(node.index);
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
      break;
    }
  }
  return ids;
}

// The whole rest of the id must be a number: "e12" gives 12, while "e12x" stops after two of three
// characters and gives null. Numbers too large for an int make stoi throw, which is caught, and
// "e-1" fails the range check. A valid id can still give null when its node has no tag.
std::shared_ptr<language::TovikElement> PreviewGuest::elementForBoundsId(const std::string& id) const {
  if (id.size() < 2 || id[0] != 'e') return nullptr;
  int index = -1;
  try {
    size_t used = 0;
    index = std::stoi(id.substr(1), &used);
    if (used != id.size() - 1) return nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
  const std::vector<OrderedElement> ordered = orderedElements();
  if (index < 0 || index >= int(ordered.size())) return nullptr;
  return ordered[size_t(index)].element;
}

std::optional<quillon::Offset> PreviewGuest::toRootPoint(quillon::Offset windowPoint) const {
  quillon::RenderBox* root = previewRoot();
  if (!root) return std::nullopt;
  return root->globalToLocal(windowPoint);
}

// Runs on each pointer move in select mode. Over an empty place it returns early, so the last
// hovered element stays hovered.
void PreviewGuest::pickHover(quillon::Offset windowPoint) {
  const std::optional<quillon::Offset> point = toRootPoint(windowPoint);
  if (!point) return;
  const std::vector<std::string> hits = hitTestElementIds(*point);
  if (hits.empty()) return;
  // Remembered so that commitHovered can select what the pointer was last over, even when the
  // command comes after the pointer stopped moving.
  hoverId_ = hits.front();
  hoverPoint_ = point;
  const auto element = elementForBoundsId(hits.front());
  if (!element) return;
  inspector_->hover(element);
  // The selected element already has its own badge, so hovering it shows no second one. The inner
  // check keeps pointer moves over it from making the view again each time.
  if (element == inspector_->selected()) {
    if (hoverBadge_) {
      hoverBadge_.reset();
      rebuild();
    }
  } else {
    updateBadge(element, false);
  }
}

void PreviewGuest::pickCommit(quillon::Offset windowPoint) {
  if (const std::optional<quillon::Offset> point = toRootPoint(windowPoint)) commitAt(*point);
}

// Elements that enclose each other share the point, so clicking again at the same place can reach
// another of them. The comparison needs the previous point, so lastPickPoint_ is set after it.
// Without a selection the point never counts as the same.
void PreviewGuest::commitAt(quillon::Offset rootPoint) {
  const std::vector<std::string> hits = hitTestElementIds(rootPoint);
  if (hits.empty()) return;
  const bool samePoint = inspector_->selected() && samePickPoint(lastPickPoint_, rootPoint);
  drillIndex_ = drillIndex(int(hits.size()), drillIndex_, samePoint);
  lastPickPoint_ = rootPoint;
  commitId(hits[size_t(drillIndex_)]);
}

// Pointer picks and select commands all end here. The tag path is stored because the element
// belongs to this render's tree, and the path is what finds its counterpart in the next. An id
// that matches nothing changes nothing and sends no event.
void PreviewGuest::commitId(const std::string& id) {
  const auto element = elementForBoundsId(id);
  if (!element) return;
  selectionPath_ = tagPathTo(orderedElements(), element.get());
  // Selected before its badge is updated: updateBadge goes on following an element only if the
  // inspector already holds it as the selected one.
  inspector_->select(element);
  updateBadge(element, true);
  const auto hovered = inspector_->hovered();
  if (!hovered || hovered == element) {
    hoverBadge_.reset();
    rebuild();
  }
  EncodableMap data{{"id", id}};
  if (auto location = sourceLocationOf(*element)) data.emplace_back("source", std::move(*location));
  sendToHost_(bridge_event::selected, std::move(data));
}

// The point is preferred, since it is looked up in the present layout and can step through
// enclosing elements. A remembered id may mean another element after the tree has changed.
void PreviewGuest::commitHovered() {
  if (hoverPoint_) {
    commitAt(*hoverPoint_);
  } else if (hoverId_) {
    commitId(*hoverId_);
  }
}

// Measures the element's first tag against the preview root. An element without a tag, or not laid
// out yet, gives no value, and its badge goes away.
void PreviewGuest::updateBadge(const std::shared_ptr<language::TovikElement>& element, bool selection) {
  std::optional<PreviewBadge> value;
  quillon::RenderBox* root = previewRoot();
  render::RenderInspectorTag* tag = element ? inspector_->firstTag(*element) : nullptr;
  if (tag && root && tag->hasSize()) {
    // Both corners are mapped, not just the origin, so a scale between the element and the root
    // changes the badge's rectangle too. The label still takes the tag's own size.
    const quillon::Offset origin = tag->localToGlobal({0, 0}, root);
    const quillon::Offset corner = tag->localToGlobal({tag->size().width, tag->size().height}, root);
    value = PreviewBadge{badgeLabel(element->name, selection, tag->size()),
                         quillon::Rect::fromLTRB(origin.dx, origin.dy, corner.dx, corner.dy)};
  }
  std::optional<PreviewBadge>& slot = selection ? selectionBadge_ : hoverBadge_;
  // This comparison is what lets the following come to rest: scheduleBadgeSync calls back after
  // each frame, and a rebuild without a change would ask for another frame without end.
  if (slot != value) {
    slot = std::move(value);
    rebuild();
  }
  if (element && element == inspector_->selected()) scheduleBadgeSync();
}

// Each callback runs after a frame, updates the badge and, through updateBadge, schedules the
// next. With nothing selected the chain stops by itself.
void PreviewGuest::scheduleBadgeSync() {
  if (badgeSyncScheduled_) return;
  badgeSyncScheduled_ = true;
  const base::LifetimeToken alive = alive_.token();
  // The badge follows layout frame by frame while something is selected; no frame is asked for.
  host_.binding().scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
    if (alive.ended()) return;
    // Lowered before updateBadge, which schedules the next callback and would find the flag still
    // set and give up.
    badgeSyncScheduled_ = false;
    if (const auto selected = inspector_->selected()) updateBadge(selected, true);
  });
}

// A new render makes new element objects, so the selected one belongs to the old tree. Its stored
// path, with its name, file and start when known, picks the counterpart. If nothing is laid out
// yet the selection is left alone for a later call.
void PreviewGuest::reanchorSelection() {
  if (!selectionPath_) return;
  const std::vector<OrderedElement> ordered = orderedElements();
  if (ordered.empty()) return;
  const auto selected = inspector_->selected();
  const auto target =
      reanchorTarget(ordered, *selectionPath_, selected ? selected->name : std::nullopt,
                     selected ? selected->file() : std::nullopt, selected ? selected->start : std::nullopt);
  // The selection goes but selectionPath_ stays, so a later render or a document that loads
  // afterwards can bring the element back.
  if (!target) {
    inspector_->select(nullptr);
    if (selectionBadge_) {
      selectionBadge_.reset();
      rebuild();
    }
    return;
  }
  inspector_->select(target);
  updateBadge(target, true);
  // Stored again from the new tree, since the element may now sit at another place than the old
  // path says.
  selectionPath_ = tagPathTo(ordered, target.get());
}

// Reads unsaved texts before files, so that positions refer to the text that was rendered. The
// reader captures this object, so an index has to be used up while the guest lives, as its callers
// do with a local one.
PreviewSourceIndex PreviewGuest::sourceIndex() const {
  return PreviewSourceIndex([this](const std::string& path) {
    if (const auto unsaved = overrides().find(path); unsaved != overrides().end()) return unsaved->second;
    return base::readFile(path);
  });
}

std::optional<EncodableMap> PreviewGuest::sourceLocationOf(const language::TovikElement& element) const {
  PreviewSourceIndex sources = sourceIndex();
  return resolveSourceLocation(element, sources);
}

EncodableValue PreviewGuest::collectPick() const {
  const auto selected = inspector_->selected();
  if (!selected) return {};
  return EncodableMap{{"name", previewOptionalText(selected->name)},
                      {"source", previewOptionalMap(sourceLocationOf(*selected))}};
}

EncodableValue PreviewGuest::collectSelection() const {
  const auto selected = inspector_->selected();
  if (!selected) return {};
  EncodableList ancestry;
  std::vector<std::string> names;
  // The document's root holds the elements; it is not one of them.
  for (const language::TovikElement* at = selected.get(); at && at->parent; at = at->parent)
    if (at->name) names.insert(names.begin(), *at->name);
  // Outermost first and with the selected element itself last: for c inside b inside a, the list
  // is a, b, c. Elements without a name are left out.
  for (const std::string& name : names) ancestry.emplace_back(name);
  EncodableMap out{{"ancestry", std::move(ancestry)}};
  const std::vector<OrderedElement> ordered = orderedElements();
  // Found by comparing the element objects, not names. An element that is not in the drawn tree
  // gets no id, but its name and source are still sent.
  for (size_t i = 0; i < ordered.size(); ++i) {
    if (ordered[i].element != selected) continue;
    out.emplace_back("id", "e" + std::to_string(i));
    break;
  }
  out.emplace_back("name", previewOptionalText(selected->name));
  if (quillon::RenderBox* root = previewRoot()) {
    if (const auto bounds = inspector_->boundsOf(*selected, *root)) previewPutRect(out, *bounds);
  }
  out.emplace_back("source", previewOptionalMap(sourceLocationOf(*selected)));
  return out;
}

EncodableList PreviewGuest::collectTree() const {
  EncodableList tree;
  quillon::RenderBox* root = previewRoot();
  if (!root) return tree;
  // One index serves the whole walk instead of a new one for each element, as sourceLocationOf
  // would make.
  PreviewSourceIndex sources = sourceIndex();
  quillon::RenderObjectKindReader kinds;
  for (const render::ScreenNode& node :
       render::collectScreenFacts(*root, render::ScreenWalkDetail::withoutKinds)) {
    // Nodes without bounds are left out, but the ids keep the numbering of the full walk: if node
    // 3 has none, "e2" is followed by "e4". Depth is the walk's too.
    if (!node.bounds) continue;
    const auto element = node.tag ? node.tag->element() : nullptr;
    EncodableMap item;
    // Room for all an entry can hold: id, name, depth, the four numbers of the rectangle, source
    // and the resolved text.
    item.reserve(9);
    item.emplace_back("id", "e" + std::to_string(node.index));
    item.emplace_back("name", element && element->name ? *element->name : std::string("?"));
    item.emplace_back("depth", int64_t(node.depth));
    previewPutRect(item, *node.bounds);
    item.emplace_back(
        "source", element ? previewOptionalMap(resolveSourceLocation(*element, sources)) : EncodableValue());
    // Only the first paragraph's text: the rest of what the screen checks read of a text
    // (its icons, style and lines) is not asked for here.
    if (const quillon::RenderParagraph* paragraph =
            node.tag ? render::resolvedParagraphOf(*node.tag, kinds) : nullptr) {
      std::string text = paragraph->text().toPlainText();
      if (!text.empty()) item.emplace_back("resolvedText", std::move(text));
    }
    tree.emplace_back(std::move(item));
  }
  return tree;
}

EncodableValue PreviewGuest::captureRootSize() const {
  quillon::RenderBox* root = previewRoot();
  if (!root || !root->hasSize()) return {};
  return EncodableMap{{"width", previewRound1(root->size().width)},
                      {"height", previewRound1(root->size().height)}};
}

// Storage is listed only when the host's storage is the project's own file storage; with any other
// the list is empty. Stored values are sent in their text form.
void PreviewGuest::inspectState(const EncodableValue& requestId) {
  EncodableList storage;
  if (const auto files =
          std::dynamic_pointer_cast<ProjectFileStorage>(render::tovikRenderHost().services.defaultStorage)) {
    for (const auto& [key, value] : files->entries()) {
      storage.emplace_back(EncodableMap{{"key", key}, {"value", language::tovikTextForm(value)}});
    }
  }
  EncodableMap data{
      {"requestId", requestId}, {"variables", collectEveryVariable()}, {"storage", std::move(storage)}};
  if (documentPath_) data.emplace_back("document", *documentPath_);
  data.emplace_back("selection", collectSelection());
  sendToHost_(bridge_event::state, std::move(data));
}

void PreviewGuest::mountLazyRowVariables() {
  // The variables of a long column's rows not built are made as building would make them, so
  // that the studio sees and sets every row's; a row built later shows what was set.
  if (quillon::Element* element = host_.binding().rootElement(host_.viewId()))
    render::tovikMountLazyRowVariables(*element);
}

// The rows have to be mounted before the variables are read, or a long column would show only the
// rows built so far. This changes the running tree, which is why it is not const like the other
// collectors.
EncodableList PreviewGuest::collectEveryVariable() {
  if (!root_) return {};
  mountLazyRowVariables();
  return collectVariables(*root_);
}

// Mounts the rows first, like the listing above, so each variable the studio was shown can also be
// set. False means no document or no such variable, and setState answers both as not found.
bool PreviewGuest::setAnyVariable(const std::string& target, const language::TovikValue& raw) {
  if (!root_) return false;
  mountLazyRowVariables();
  return setVariable(*root_, target, raw);
}

void PreviewGuest::setState(const EncodableValue& arguments) {
  const EncodableValue requestId = previewRequestId(arguments);
  // Every "setState" is answered, also one whose target is not a text.
  const EncodableValue* given = arguments.find("target");
  std::optional<std::string> target;
  if (given && !given->isNull()) {
    target = given->get<std::string>() ? *given->get<std::string>()
                                       : language::tovikTextForm(tovikValueFromEncodable(*given));
  }
  // A target that is not a text is never looked up; its text form serves only the error message. A
  // value left out sets the variable to an empty TovikValue.
  const bool textTarget = given && given->get<std::string>();
  const EncodableValue* value = arguments.find("value");
  const language::TovikValue raw = value ? tovikValueFromEncodable(*value) : language::TovikValue();
  if (textTarget && setAnyVariable(*target, raw)) {
    sendToHost_(bridge_event::stateSet, EncodableMap{{"requestId", requestId}, {"ok", true}});
    if (forceGuestFrame) forceGuestFrame();
    return;
  }
  sendToHost_(
      bridge_event::stateSet,
      EncodableMap{{"requestId", requestId}, {"error", "variable not found: " + target.value_or("null")}});
}

// The arguments are captured by copy, because the callback may run a frame later, when the command
// they came with is gone.
void PreviewGuest::highlightElement(const EncodableValue& arguments) {
  whenDrawn([this, arguments] { highlightDrawnElement(arguments); });
}

void PreviewGuest::highlightDrawnElement(const EncodableValue& arguments) {
  const EncodableValue requestId = previewRequestId(arguments);
  const std::optional<std::string> id = previewTextArgument(arguments, "id");
  const auto element = id ? elementForBoundsId(*id) : nullptr;
  if (!element) {
    sendToHost_(bridge_event::bounds, EncodableMap{{"requestId", requestId},
                                                   {"error", "element not found: " + id.value_or("null")}});
    return;
  }
  inspector_->select(element);
  updateBadge(element, true);
  EncodableMap data{{"requestId", requestId}, {"ok", true}, {"name", previewOptionalText(element->name)}};
  if (quillon::RenderBox* root = previewRoot()) {
    if (const auto bounds = inspector_->boundsOf(*element, *root)) previewPutRect(data, *bounds);
  }
  sendToHost_(bridge_event::bounds, std::move(data));
}

// The path is dropped along with the selection; otherwise the next render would find the element
// again and select it. Selecting null also ends the badge's following of frames.
void PreviewGuest::clearHighlight(const EncodableValue& requestId) {
  selectionPath_.reset();
  inspector_->select(nullptr);
  if (selectionBadge_) {
    selectionBadge_.reset();
    rebuild();
  }
  sendToHost_(bridge_event::bounds, EncodableMap{{"requestId", requestId}, {"ok", true}, {"cleared", true}});
}

void PreviewGuest::inspectTree(const EncodableValue& requestId, const std::optional<std::string>& sinceTree) {
  // An asker that holds the newest frame's tree is told so at once, even while a new one is built.
  if (sinceTree && *sinceTree == treeStamp()) return answerTree(requestId, sinceTree);
  // A tree built but not drawn yet has no sizes, and its walk would hold the frame back.
  whenDrawn([this, requestId, sinceTree] { answerTree(requestId, sinceTree); });
}

// Process 4711 after 82 frames gives "4711/82". Every frame counts, also one that changed nothing,
// so an old stamp costs a needless walk at worst and does not pass off an old tree as new.
std::string PreviewGuest::treeStamp() const {
  return std::to_string(::getpid()) + "/" + std::to_string(host_.binding().scheduler().frameCount());
}

void PreviewGuest::answerTree(const EncodableValue& requestId, const std::optional<std::string>& sinceTree) {
  // The tree only changes in a frame: an asker that holds the tree of this guest's newest frame is
  // told so, rather than sent the whole tree again (with a large document, walking it is the
  // guest's work). The process is in the stamp, so a restarted guest's frames never match.
  const std::string stamp = treeStamp();
  // The tree goes in in place below: a braced list would copy the whole tree once more.
  EncodableMap answer{{"requestId", requestId}, {"treeStamp", stamp}};
  // Room for the five entries of a full answer, so the map does not move the tree while the last
  // ones are added.
  answer.reserve(5);
  if (sinceTree && *sinceTree == stamp) {
    answer.emplace_back("unchanged", true);
    sendToHost_(bridge_event::bounds, std::move(answer));
    return;
  }
  answer.emplace_back("tree", collectTree());
  answer.emplace_back("variables", collectEveryVariable());
  answer.emplace_back("root", captureRootSize());
  sendToHost_(bridge_event::bounds, std::move(answer));
}

void PreviewGuest::inspectScreen(const EncodableValue& requestId) {
  whenDrawn([this, requestId] { answerScreenFacts(requestId); });
}

void PreviewGuest::answerScreenFacts(const EncodableValue& requestId) {
  quillon::RenderBox* root = previewRoot();
  // A sized root is not enough: the host must also have produced a frame, or the answer is an
  // error that the asker can act on by trying again.
  if (!root || !root->hasSize() || host_.frame().isNull()) {
    sendToHost_(bridge_event::bounds,
                EncodableMap{{"requestId", requestId}, {"error", "preview not rendered yet"}});
    return;
  }
  // Built in place: a list's entries would be copied, and the facts of a large document are large.
  EncodableMap answer;
  answer.emplace_back("requestId", requestId);
  answer.emplace_back("facts", everyRowsScreenFacts(*root));
  sendToHost_(bridge_event::bounds, std::move(answer));
}

std::string PreviewGuest::everyRowsScreenFacts(quillon::RenderBox& root) {
  // The checks read the whole document: a long column's rows out of view are built for the walk
  // and let go after it.
  quillon::Element* element = host_.binding().rootElement(host_.viewId());
  quillon::PipelineOwner* pipeline = host_.binding().pipelineOwner(host_.viewId());
  // Without the element tree or the pipeline the extra rows cannot be built, so the facts cover
  // the rows that are there.
  if (!element || !pipeline) return render::screenFactsJson(root);
  return render::tovikEveryRowScreenFactsJson(*element, root, *pipeline);
}

// Turning the mode off forgets the hover in full, so a later command cannot commit it. The
// selection and its badge stay. The rebuild puts in or takes out the catcher layer.
void PreviewGuest::setSelectMode(bool enabled) {
  selectMode_ = enabled;
  if (!enabled) {
    hoverId_.reset();
    hoverPoint_.reset();
    inspector_->hover(nullptr);
    hoverBadge_.reset();
  }
  rebuild();
}

void PreviewGuest::commitSelection(const EncodableValue& arguments) {
  // Read before the wait, so an argument of the wrong kind fails the command itself. Only a full
  // pair counts as a point: with x or y alone, the hovered element is committed.
  const std::optional<double> x = previewNumberArgument(arguments, "x");
  const std::optional<double> y = previewNumberArgument(arguments, "y");
  // A point is looked up in the layout the screen shows.
  whenDrawn([this, x, y] {
    if (x && y) {
      pickCommit({*x, *y});
    } else {
      commitHovered();
    }
  });
}

// Only drops the images held for these paths and makes no new view; they are read again when next
// asked for. Entries that are not texts are skipped, and without a list nothing happens.
void PreviewGuest::refreshAssets(const EncodableValue& arguments) {
  const EncodableValue* paths = arguments.find("paths");
  const auto* list = paths ? paths->get<EncodableList>() : nullptr;
  if (!list) return;
  for (const EncodableValue& path : *list) {
    if (const auto* text = path.get<std::string>()) render::TovikProjectImageProvider::evictPath(*text);
  }
}

}  // namespace tovik::preview_engine
