#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/diagnostics/diagnostic_severity.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

using analysis::DiagnosticSeverity;

// Facts whose keys do not have the type their producers write.
class ScreenFactsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One tagged element of a rendered screen, as the screen facts describe it.
struct ScreenFactNode {
  std::int64_t id = 0;
  std::string name = "?";
  std::optional<std::int64_t> parentId;
  std::int64_t x = 0, y = 0;
  std::optional<std::int64_t> w, h;
  // Own wire flags followed by the letters inherited from the ancestors.
  std::string flags;
  std::optional<std::string> text;
  std::vector<std::string> moreTexts;
  bool isIcon = false;
  std::optional<std::int64_t> fontSize;
  std::optional<std::int64_t> fontWeight;
  std::optional<std::int64_t> maxLines;
  std::optional<std::string> background;
  std::optional<double> contrast;
  std::optional<std::string> sourceFile;
  std::optional<std::int64_t> sourceOffset;
  std::optional<std::vector<std::int64_t>> clip;
  std::optional<double> borderWidth;
  std::optional<double> borderRadius;

  [[nodiscard]] bool hasFlag(char letter) const { return flags.find(letter) != std::string::npos; }
  [[nodiscard]] bool hasAnyFlag(const char* letters) const { return flags.find_first_of(letters) != std::string::npos; }
  [[nodiscard]] bool hasBox() const { return w.has_value() && h.has_value(); }
  [[nodiscard]] bool nonVisual() const { return hasFlag('v'); }
  [[nodiscard]] bool showsContent() const { return (text && !text->empty()) || isIcon; }
  [[nodiscard]] bool isStack() const { return hasFlag('S'); }
  [[nodiscard]] bool clipsChildren() const { return hasFlag('C'); }
};

// The screen facts of one frame, decoded. Never changed after decoding; the two indexes are
// filled on first use.
class ScreenModel {
 public:
  // Reads a facts map (its version is the caller's to check). Throws ScreenFactsError at the
  // first key of the wrong type.
  static ScreenModel fromWire(const base::Json& facts);

  std::int64_t width = 0;
  std::int64_t height = 0;
  std::vector<ScreenFactNode> nodes;
  std::optional<std::string> target;
  std::optional<std::int64_t> viewportHeight;
  std::optional<std::int64_t> documentWidth;
  std::optional<std::int64_t> widestNodeId;
  std::optional<std::int64_t> layoutLoop;
  std::optional<std::int64_t> layoutLoopNodeId;
  std::vector<std::string> scriptErrors;
  std::optional<std::int64_t> hydratedVars;
  std::optional<std::int64_t> shaking;
  std::optional<std::int64_t> shakingNodeId;

  [[nodiscard]] const ScreenFactNode* nodeById(std::int64_t id) const;
  [[nodiscard]] const ScreenFactNode* parentOf(const ScreenFactNode& node) const;
  [[nodiscard]] const std::vector<const ScreenFactNode*>& childrenOf(const ScreenFactNode& node) const;
  [[nodiscard]] std::vector<const ScreenFactNode*> roots() const;
  // The node paints a colour of its own rather than sitting on its parent's.
  [[nodiscard]] bool introducesFill(const ScreenFactNode& node) const;
  [[nodiscard]] bool hasInk(const ScreenFactNode& node) const;
  [[nodiscard]] bool movedByTransform(const ScreenFactNode& node) const;
  [[nodiscard]] bool isTouch() const { return target == "ios" || target == "android"; }

 private:
  struct Indexes {
    std::map<std::int64_t, const ScreenFactNode*> byId;
    std::map<std::int64_t, std::vector<const ScreenFactNode*>> childrenOf;
  };
  const Indexes& indexes() const;
  // Shared so a copied model keeps working; rebuilt for the copy's own nodes.
  mutable std::shared_ptr<Indexes> indexes_;
  mutable const ScreenFactNode* indexedFirst_ = nullptr;
};

// What one screen check reports about one node.
struct Finding {
  std::string code;
  DiagnosticSeverity severity = DiagnosticSeverity::warning;
  ScreenFactNode node;
  std::string message;
  std::string messageRu;
};

// One entry of the ordered list of checks: a pure function of the model.
struct ScreenCheck {
  std::string code;
  std::function<std::vector<Finding>(const ScreenModel&)> run;
};

// The most ancestors any walk up the parent links looks at, so cycles end too.
inline constexpr int kScreenAncestorLimit = 1000;

}  // namespace tovik::agent_tools
