#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/keymap/keymap_binding.h"
#include "quillon/foundation/change_notifier.h"

namespace quillon {
struct SingleActivator;
}

namespace tovik::render {
class TovikStorageInterface;
}

namespace tovik::editor {

struct KeyStroke;

// The studio's key map: the default keys of the commands merged with the user's own, which are
// stored as a JSON object under "editorKeymap" holding only the keys that differ from the
// defaults. Also runs the capture of a new stroke for one command.
class KeymapController : public quillon::ChangeNotifier {
 public:
  static constexpr const char* kStorageKey = "editorKeymap";

  // Without storage the keys live in this process only.
  explicit KeymapController(std::shared_ptr<render::TovikStorageInterface> storage = nullptr);
  ~KeymapController() override;
  KeymapController(const KeymapController&) = delete;
  KeymapController& operator=(const KeymapController&) = delete;

  // Read afresh from storage on every call, in the commands' order.
  std::vector<KeymapBinding> bindings() const;
  // None for an unknown command or keys that do not parse.
  std::optional<quillon::SingleActivator> activatorFor(const std::string& id) const;

  const std::string& capturingId() const { return capturingId_; }
  const std::string& error() const { return error_; }

  void startCapture(const std::string& id);
  void cancelCapture();
  // Assigns the stroke to the command being captured; on a refusal the error is kept and the
  // capture goes on, so another stroke can be tried.
  void captureStroke(const KeyStroke& stroke);
  // The refusal text, or none once the keys are stored.
  [[nodiscard]] std::optional<std::string> assign(const std::string& id, const std::string& keys);
  void reset(const std::string& id);
  void clearError();

 private:
  std::map<std::string, std::string> custom_() const;
  void save_(const std::map<std::string, std::string>& custom);

  std::shared_ptr<render::TovikStorageInterface> storage_;
  std::string capturingId_;
  std::string error_;
};

}  // namespace tovik::editor
