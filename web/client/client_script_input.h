#pragma once

// What the client script writer reads of one compile: the compiled tree, the origin model and
// the per-compile records the element compilers and resolvers filled. Nodes are borrowed from
// the compiled tree, which outlives the write; a node is addressed through its number, read
// when the script is written, so records made before placement stay valid.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "language/values/tovik_value.h"
#include "web/compile/client_records.h"
#include "web/compile/script_fragments.h"
#include "web/compile/switcher_record.h"
#include "web/web_node.h"

namespace tovik::language {
class TovikCallbackVariable;
class TovikRecordSchema;
class TovikExpressionContext;
}  // namespace tovik::language

namespace tovik::web {

class OriginModel;

using ExpressionPtr = std::shared_ptr<language::TovikExpressionContext>;
using CallbackPtr = std::shared_ptr<language::TovikCallbackVariable>;
using WarnFunction = std::function<void(const std::string& code, const std::string& message)>;
using ValueTable = std::vector<std::pair<std::string, language::TovikValue>>;

enum class PreviewExposure { off, on };

// A data filter whose where-callback reads a variable that changes in the browser. The
// unfiltered rows are published in the page data under `dataKey`.
struct ClientFilter {
  std::string dataKey;
  CallbackPtr where;
  bool operator==(const ClientFilter&) const = default;
};

// One geometry input of an arc: a variable, an expression, a number, or nothing.
struct ArcInput {
  VariablePtr variable;
  ExpressionPtr expression;
  std::optional<double> number;
  bool operator==(const ArcInput&) const = default;
};

struct ReactiveArc {
  const WebNode* node = nullptr;
  ArcInput value, sweep, startAngle;
  double centreX = 0, centreY = 0, radius = 0;
  bool filled = false;
  bool useCentre = false;
  bool operator==(const ReactiveArc&) const = default;
};

struct AnimatedDraw {
  const WebNode* node = nullptr;
  VariablePtr reactiveVariable;
  ExpressionPtr reactiveExpression;
  double value = 1;
  bool operator==(const AnimatedDraw&) const = default;
};

// A handler the browser runs every `periodMs` while its last statement gives true.
struct TickerRecord {
  ExpressionPtr body;
  int id = 0;
  int periodMs = 1000;
  bool operator==(const TickerRecord&) const = default;
};

// The per-compile fields the client script reads beyond the compile methods' records.
struct ClientScriptFields {
  std::vector<ClientFilter> clientFilters;
  ExpressionPtr scrollLockExpr;
  VariableSet numberStyleVars;
  VariableSet boolStyleVars;
  std::vector<SwitcherRecord> switchers;
  std::vector<ReactiveArc> reactiveArcs;
  std::vector<AnimatedDraw> animatedDraws;
  std::vector<TickerRecord> tickers;
  // The project's record schema; null or empty when the project declares none.
  std::shared_ptr<const language::TovikRecordSchema> recordSchema;
  std::vector<const WebNode*> animatedSizeNodes;
  bool hasLoops = false;
  // Variable to the script expression giving its first value in the browser.
  ClientValueExprs clientValueExprs;
};

struct ClientScriptInput {
  WebNode* root = nullptr;
  const OriginModel* origins = nullptr;
  // The compile methods' records (data elements, observers, lists); borrowed, may be null.
  const ClientRecords* records = nullptr;
  ClientScriptFields fields;
  // The ambient's brightness variable; kept in the state only when emitted code reads it.
  VariablePtr themeVariable;
  // Icons ask the material font for bare names (`TovikWebAmbient::bareMaterialIcons`).
  bool bareMaterialIcons = false;
  PreviewExposure exposure = PreviewExposure::off;
  WarnFunction warn;
};

}  // namespace tovik::web
