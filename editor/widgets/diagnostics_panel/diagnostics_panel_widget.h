#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/diagnostics/tovik_issue.h"
#include "base/async/future.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {

// The problems list under the code editor: the issues it is given, grouped by file, under count
// badges that filter by severity; rows open the issue's place and offer a fix, a jump to the
// data and an ignore that asks for a reason; "Fix all (N)" fixes every fixable issue.
class DiagnosticsPanelWidget : public quillon::StatefulView {
 public:
  static constexpr double kHeaderHeight = 30;

  explicit DiagnosticsPanelWidget(std::vector<analysis::TovikIssue> issues, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), issues(std::move(issues)) {}

  // In the hub's order: severity, then file, then line.
  std::vector<analysis::TovikIssue> issues;
  // The editor texts' locale name: "ru" shows Russian texts and messages.
  std::string locale = "en";
  std::function<void(const analysis::TovikIssue& issue)> onOpen;
  std::function<void()> onClose;
  std::function<base::Future<void>(const analysis::TovikIssue& issue)> onFix;
  std::function<base::Future<void>(const std::vector<analysis::TovikIssue>& issues)> onFixAll;
  std::function<base::Future<void>(const analysis::TovikIssue& issue, const std::string& reason)> onIgnore;
  std::function<void(const analysis::TovikIssue& issue)> onReveal;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "DiagnosticsPanelWidget"; }
};

// What the ignore dialog gives back: the reason, empty when the user gave none.
struct IgnoreDecision {
  std::string reason;
};

// A row's action or "Fix all": starts only while not busy, and is busy until it ends (also when
// it fails; the failure passes on). Returns a ready future when it did not start.
base::Future<void> runWhileIdle(const std::shared_ptr<bool>& busy, const std::function<void()>& changed,
                                std::function<base::Future<void>()> action);

}  // namespace tovik::editor
