#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/diagnostics/diagnostic_severity.h"
#include "base/json/json_fwd.h"

namespace tovik::analysis {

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
  bool isIcon = false;
  std::optional<std::string> background;
  std::optional<std::string> sourceFile;
  std::optional<std::int64_t> sourceOffset;

  bool hasFlag(char letter) const { return flags.find(letter) != std::string::npos; }
  bool hasBox() const { return w.has_value() && h.has_value(); }
  bool nonVisual() const { return hasFlag('v'); }
  bool showsContent() const { return (text && !text->empty()) || isIcon; }
};

// The screen facts of one frame, decoded. Never changed after decoding.
class ScreenModel {
 public:
  // Reads a facts map (its version is the caller's to check).
  static ScreenModel fromWire(const base::Json& facts);

  std::int64_t width = 0;
  std::int64_t height = 0;
  std::vector<ScreenFactNode> nodes;
  std::optional<std::string> target;

  const ScreenFactNode* nodeById(std::int64_t id) const;
  const ScreenFactNode* parentOf(const ScreenFactNode& node) const;
  // The node paints a colour of its own rather than sitting on its parent's.
  bool introducesFill(const ScreenFactNode& node) const;

 private:
  std::map<std::int64_t, std::size_t> byId_;
};

// What one screen check reports about one node.
struct Finding {
  std::string code;
  DiagnosticSeverity severity = DiagnosticSeverity::warning;
  ScreenFactNode node;
  std::string message;
  std::string messageRu;
};

}  // namespace tovik::analysis
