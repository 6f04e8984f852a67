#pragma once

// Compiles one parsed page into a render plan: markup, style sheet, warnings and page data.
// A compiler is kept per locale and reused; every compile starts from reset page state.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "language/values/tovik_value.h"
#include "web/src/ambient.h"
#include "web/src/compile/render_plan.h"
#include "web/src/compile/script_fragments.h"
#include "web/src/compile_warning.h"
#include "web/src/web_node.h"
#include "web/src/web_register.h"

namespace tovik::language {
class TovikElement;
class TovikRootElement;
}  // namespace tovik::language

namespace tovik::web {

using AssetReader = std::function<std::optional<std::string>(const std::string& path)>;

enum class SourceStamps { off, on };

struct WebCompilerSettings {
  TovikWebAmbient ambient;
  AssetReader assetHead;
  AssetReader assetText;
  SourceStamps stampSources = SourceStamps::off;
};

// Numbers the nodes the style sheet or the script must address.
class IdGen {
 public:
  int next() { return next_++; }

 private:
  int next_ = 0;
};

class WebCompiler {
 public:
  explicit WebCompiler(WebCompilerSettings settings);

  // Mounts the tree and compiles it with the page data the generators published.
  RenderPlan compileToPlan(language::TovikRootElement& root, PageData data = {});

  // The builder register; compiles look builders up here.
  WebRegister& webRegister() { return register_; }
  const TovikWebAmbient& ambient() const { return ambient_; }

  // Records a warning unless an equal one is already recorded.
  void warn(const std::string& code, const std::string& message);
  const std::vector<CompileWarning>& warnings() const { return warnings_; }

  // Element compilation, shared by every compile method.
  WebNodePtr compileElement(language::TovikElement& element);
  WebNodePtr dispatch(language::TovikElement& element);
  std::vector<std::shared_ptr<language::TovikElement>> children(const language::TovikElement& element) const;
  std::vector<WebNodePtr> compileChildren(language::TovikElement& element);
  WebNodePtr passthroughChild(language::TovikElement& element);
  std::shared_ptr<language::TovikElement> childById(const language::TovikElement& element,
                                                    const std::string& id) const;
  WebNodePtr compileSlot(language::TovikElement& element, const std::string& id);

  bool droppedByCondition(const language::TovikElement& element) const;
  static bool truthy(const language::TovikValue& value);
  // The page variables a raw `if` value reads.
  static VariableSet conditionVars(const language::TovikValue& raw);
  bool hasVisibleContent(const WebNode& node);

  // Markup.
  static std::string canonStyle(const StyleMap& styles);
  static bool keepsInlineStyles(const WebNode& node);
  static bool keepsWhitespace(const WebNode& node);
  static std::string frozenText(language::TovikExpressionContext& expression);
  void buildStyleClasses(WebNode& root, std::string& css);
  std::string emitHtml(WebNode& node, std::string& css);

  // The address a site link takes: page alias of its first segment, then the locale prefix.
  std::string localised(const std::string& href) const;

 private:
  RenderPlan compileInner(language::TovikRootElement& root, PageData data);
  void resetPageState();
  void mountTree(language::TovikElement& element);
  void bindCondition(const language::TovikElement& element, WebNode& node);
  void bindIgnoring(const language::TovikElement& element, WebNode& node);
  void applyAnchor(const language::TovikElement& element, WebNode& node);
  void applyNavigationLink(const language::TovikElement& element, WebNode& node);
  void applyWebHint(const language::TovikElement& element, WebNode& node);
  void stampSource(const language::TovikElement& element, WebNode& node);
  void recordUnderLoop(const language::TovikElement& element, const WebNode* node);
  void noteBrowserWrites(const language::TovikElement& element);
  void collectValueBindings(const WebNode& node);
  void place(WebNode& node);
  bool changesInBrowser(const language::TovikSubscribeVariable* variable) const;
  void hoistRuledStyles(WebNode& node, std::string& css);

  WebRegister register_;
  TovikWebAmbient ambient_;
  AssetReader assetHead_;
  AssetReader assetText_;
  SourceStamps stampSources_;

  // Per-page state, reset at the start of every compile.
  std::vector<CompileWarning> warnings_;
  std::optional<std::string> pageTitle_;
  std::optional<std::string> pageDescription_;
  std::vector<std::string> jsonLd_;
  std::unordered_map<std::string, std::string> styleClasses_;
  std::unordered_map<const WebNode*, bool> visibleCache_;
  std::set<std::string> anchorIds_;
  bool usesAnchors_ = false;
  std::set<const WebNode*> addressedNodes_;
  std::set<const WebNode*> clientListNodes_;
  std::vector<std::unordered_map<const language::TovikElement*, const WebNode*>> loopRecorders_;
  // Variables the page changes in the browser: written by a handler or bound to a form value.
  VariableSet browserChanged_;
  IdGen ids_;
  bool usesColorCoerce_ = false;
};

}  // namespace tovik::web
