#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/a_pincode_field.h"
#include "base/async/lifetime.h"
#include "quillon/foundation/change_notifier.h"

namespace quillon {
class FocusNode;
class TextEditingController;
}  // namespace quillon

namespace tovik::app {

class APincodeFieldState : public quillon::StateOf<APincodeField> {
 public:
  APincodeFieldState();
  ~APincodeFieldState() override;

  void initState() override;
  void didUpdateView(const quillon::View& oldView) override;
  void dispose() override;
  quillon::ViewRef build(quillon::BuildContext& context) override;

  const std::shared_ptr<quillon::TextEditingController>& controller() const { return controller_; }
  const std::shared_ptr<quillon::FocusNode>& focusNode() const { return focusNode_; }

 private:
  void onInputChanged();
  void onFocusChanged();
  void focusTextField();
  // Keeps only digits and at most `length` of them; true when the text had to change.
  bool restrictInput();
  void fillItems();
  quillon::ViewRef hiddenTextField();
  quillon::ViewRef cells();

  std::shared_ptr<quillon::FocusNode> focusNode_;
  std::shared_ptr<quillon::TextEditingController> controller_;
  std::vector<std::optional<std::string>> items_;
  // The text the cells show, to tell a real change from a refused one.
  std::string shownText_;
  bool focused_ = false;
  quillon::ListenerHandle focusListening_;
  quillon::ListenerHandle inputListening_;
  // Dropped on dispose, so a submission queued before cannot reach a dead field.
  base::Lifetime alive_;
};

}  // namespace tovik::app
