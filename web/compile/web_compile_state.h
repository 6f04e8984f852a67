#pragma once

// What the steps of one page compile share. A compile starts from a fresh state; nothing of a
// page outlives its compile here.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "web/client/client_script_input.h"
#include "web/compile/client_records.h"
#include "web/compile/size_seeds.h"
#include "web/compile/switcher_record.h"
#include "web/compile_warning.h"
#include "web/reactive/style_hoister.h"
#include "web/web_node.h"

namespace tovik::web {

class OriginModel;

// Numbers the nodes the style sheet or the script must address.
class IdGen {
 public:
  int next() { return next_++; }

 private:
  int next_ = 0;
};

struct ScrollAxis {
  bool horizontal = false;
  bool reverse = false;
};

struct WebCompileState {
  WebCompileState();
  ~WebCompileState();
  WebCompileState(WebCompileState&&) noexcept;
  WebCompileState& operator=(WebCompileState&&) noexcept;

  // Records a warning unless an equal one is already recorded.
  void warn(const std::string& code, const std::string& message);
  // Lets the origin model see the trees instantiated since it last looked.
  void absorbInstantiatedTrees();

  std::vector<CompileWarning> warnings;
  std::optional<std::string> pageTitle;
  std::optional<std::string> pageDescription;
  std::vector<std::string> jsonLd;
  std::unordered_map<std::string, std::string> styleClasses;
  std::unordered_map<const WebNode*, bool> visibleCache;
  std::set<std::string> anchorIds;
  bool usesAnchors = false;
  std::set<const WebNode*> addressedNodes;
  std::set<const WebNode*> clientListNodes;
  std::vector<SwitcherRecord> switchers;
  std::vector<MediaSwitcher> mediaSwitchers;
  int switchGroupCount = 0;
  ClientRecords clientRecords;
  ClientValueExprs clientValueExprs;
  // The index variable of the list row being compiled, or null.
  VariablePtr currentIndex;
  // Trees made for symbolic list rows; the row's expressions resolve through them.
  std::vector<std::shared_ptr<language::TovikElement>> symbolicRoots;
  // How many of them the origin model has absorbed.
  std::size_t absorbedRoots = 0;
  std::vector<std::unordered_map<const language::TovikElement*, const WebNode*>> loopRecorders;
  // Variables bound to a form control's value: the control writes them.
  VariableSet valueBound;
  IdGen ids;
  bool usesColorCoerce = false;
  // The page's origin model, from the origin analysis until the plan is assembled.
  std::unique_ptr<OriginModel> origins;
  VariableSet numberStyleVars;
  VariableSet boolStyleVars;
  std::vector<WebNode*> containerNodes;
  // Layout builders' wrapper nodes and the variables carrying their width; the variables
  // carrying the enclosing layout builder's width while its children compile.
  ContainerWidthVars containerWidthVars;
  VariableSet widthVariables;
  std::vector<WebNode*> sizeClassNodes;
  int reactiveSlotCount = 0;
  language::TovikOrderedMap<std::string, std::string> keyframes;
  // Layout builders record a variable here before seeding it with a build-time value.
  SizeSeeds sizeSeeds;
  // Animated-size boxes in compile order; a box's position is its hook number.
  std::vector<const WebNode*> animatedSizes;
  std::optional<ScrollAxis> scrollAxis;
  bool pageScrollOff = false;
  std::shared_ptr<language::TovikExpressionContext> scrollPhysics;
  int clientListCount = 0;
  std::vector<ReactiveArc> reactiveArcs;
  std::vector<AnimatedDraw> strokeDraws;
  std::vector<TickerRecord> tickers;
  bool usesAspectFix = false;
  bool usesLoops = false;
};

// Adds the node to the list unless it is there already.
void registerNode(std::vector<WebNode*>& list, WebNode* node);

}  // namespace tovik::web
