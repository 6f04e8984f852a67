#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/diagnostics/tovik_issue.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {

// The problems view: the issues it is given under a header with severity filters and a close
// button; a tap on a row opens the issue's place.
class DiagnosticsPanelWidget : public quillon::StatefulView {
 public:
  static constexpr double kHeaderHeight = 30;
  static constexpr double kRowHeight = 24;

  explicit DiagnosticsPanelWidget(std::vector<analysis::TovikIssue> issues, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), issues(std::move(issues)) {}

  std::vector<analysis::TovikIssue> issues;
  // The editor texts' locale name: "ru" shows Russian messages where an issue has one.
  std::string locale = "en";
  std::function<void(const analysis::TovikIssue& issue)> onOpenIssue;
  std::function<void()> onClose;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "DiagnosticsPanelWidget"; }
};

}  // namespace tovik::editor
