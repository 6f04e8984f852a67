/*
 * Shows a message from a markup document and falls back to another view when that document isn't
 * ready or fails. The state parses the markup at once, or starts a load when it has imports, and
 * then seeds the message's variables into the resulting tree. New markup replaces the tree, while
 * new variables alone only update values in the existing one. A generation counter and a lifetime
 * token make late loads harmless. The functions at the end collect the states of all surfaces
 * below an element, so their outcome can be inspected.
 */
#include "agent_chat/blocks/chat_message_surface.h"

#include "base/async/lifetime.h"
#include "base/json/json.h"
#include "editor/core/chrome/chrome_document_load.h"
#include "editor/core/chrome/chrome_document_view.h"
#include "language/values/tovik_json.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/views/layout_views.h"

namespace tovik::agent_chat {
namespace {

// Converts by writing the JSON as text and decoding it again. A value the decoder refuses becomes
// a default value, so one bad variable doesn't fail the surface.
language::TovikValue tovikValueOf(const base::Json& json) {
  language::TovikJsonResult read = language::tovikJsonDecode(json.dump());
  return read.ok ? read.value : language::TovikValue();
}

class ChatMessageSurfaceState : public quillon::StateOf<ChatMessageSurface>, public ChatMessageSurfaceFacts {
 public:
  void initState() override { parse(); }

  void didUpdateView(const quillon::View& old) override {
    const auto& before = static_cast<const ChatMessageSurface&>(old);
    // Parsing seeds the variables as well, so a change of both needs only the first branch. A new
    // document path or import loader alone doesn't start a new parse.
    if (before.markup != view().markup) {
      failed_ = false;
      parse();
    } else if (before.variables != view().variables) {
      seed();
    }
  }

  void dispose() override { alive_.end(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    // A surface still waiting for its imports has no tree but hasn't failed, so failed() stays
    // false while the fallback shows.
    if (failed_ || !tree_) return view().fallback ? view().fallback(context) : quillon::SizedBox::shrink();
    return editor::chromeDocumentView(
        tree_, [this](const std::string& action) { return handleAction(action); }, position_);
  }

  bool failed() const override { return failed_; }
  language::TovikRootElementPtr tree() const override { return tree_; }

 private:
  bool handleAction(const std::string& action) {
    // The view's own handler goes first. Only an action it doesn't take is sent up from the place
    // where this document sits.
    if (view().onAction && view().onAction(action)) return true;
    return editor::sendChromeActionUp(*position_, action);
  }

  void parse() {
    // Marks earlier loads as outdated. If a load started at generation 1 and the markup then
    // changes, the counter is 2 and the old result is dropped when it arrives.
    ++generation_;
    tree_ = nullptr;
    editor::ChromeMarkupParse result = editor::parseChromeMarkup(view().markup, view().documentPath);
    if (result.needsImports) {
      loadWithImports();
      return;
    }
    if (!result.tree) {
      fail(result.reason);
      return;
    }
    tree_ = std::move(result.tree);
    seed();
  }

  // Imports arrive later; until then the fallback shows.
  void loadWithImports() {
    editor::ChromeDocumentRequest request;
    // The markup is copied into the closure, so the request doesn't depend on the view that
    // started it.
    request.source = [text = view().markup] {
      return base::makeReadyFuture(std::optional<std::string>(text));
    };
    request.documentPath = view().documentPath;
    if (const ChatMarkupLoader& imports = view().imports) request.importLoader = imports;
    const int generation = generation_;
    const base::LifetimeToken alive = alive_.token();
    (void)editor::loadChromeDocument(std::move(request), {})
        .then([this, alive, generation](editor::ChromeDocumentLoad load) {
          // The token is tested first, because after dispose this state may be gone and
          // generation_ must not be read.
          if (alive.ended() || generation != generation_) return;
          if (load.kind != editor::ChromeDocumentLoad::Kind::loaded) {
            setState([this, &load] { fail(load.reason); });
            return;
          }
          // The result comes outside the normal update cycle, so the change is wrapped in setState
          // to ask for a rebuild. The direct path through parse doesn't need this.
          setState([this, &load] {
            tree_ = std::move(load.tree);
            seed();
          });
        });
  }

  // Each name keeps its variable for the life of the surface: a rebuilt document keeps reading it.
  void seed() {
    // Variables that arrive during a load are skipped here and picked up when the load finishes,
    // since seed then reads the current view.
    if (!tree_ || !view().variables) return;
    for (const auto& [name, row] : *view().variables) {
      language::TovikValue value = tovikValueOf(row);
      auto found = variables_.find(name);
      if (found == variables_.end())
        found = variables_.emplace(name, std::make_shared<language::TovikSubscribeVariable>(std::move(value)))
                    .first;
      else
        found->second->setValue(std::move(value));
      // Set on each pass because a newly parsed tree doesn't have the variables yet.
      tree_->params.set(name, language::TovikValue(found->second));
    }
  }

  void fail(const std::string& reason) {
    // Stays set until the markup changes. New variables alone don't retry, as seed returns when
    // there is no tree.
    failed_ = true;
    tree_ = nullptr;
    quillon::debugPrint(chatSurfaceFailureLine(view().documentPath, reason));
  }

  bool failed_ = false;
  language::TovikRootElementPtr tree_;
  std::map<std::string, language::TovikSubscribeVariablePtr> variables_;
  std::shared_ptr<editor::ChromeContentPosition> position_ =
      std::make_shared<editor::ChromeContentPosition>();
  int generation_ = 0;
  base::Lifetime alive_;
};

void collectSurfaces(quillon::Element& element, std::vector<const ChatMessageSurfaceFacts*>& into) {
  if (auto* facts = dynamic_cast<const ChatMessageSurfaceFacts*>(element.stateOrNull()))
    into.push_back(facts);
  // The walk goes on below a surface it has found, so nested surfaces are listed too, each after
  // the one around it.
  element.visitChildren([&](quillon::Element& child) { collectSurfaces(child, into); });
}

}  // namespace

std::unique_ptr<quillon::State> ChatMessageSurface::createState() const {
  return std::make_unique<ChatMessageSurfaceState>();
}

// The pointers belong to the element tree and are valid only while those states live, so use them
// before the tree changes.
std::vector<const ChatMessageSurfaceFacts*> chatMessageSurfacesUnder(quillon::Element& root) {
  std::vector<const ChatMessageSurfaceFacts*> surfaces;
  collectSurfaces(root, surfaces);
  return surfaces;
}

std::string chatSurfaceFailureLine(const std::string& documentPath, const std::string& reason) {
  return "[chat] " + documentPath + ": " + reason + " — показана нативная плитка";
}

}  // namespace tovik::agent_chat
