/*
 * Passes files dropped on the window to a callback when the drop point falls inside this view's
 * laid-out box. The state listens from initState to dispose and measures the box at each drop, so
 * moves and resizes need no tracking.
 */
#include "agent_chat/chat_drop_target.h"

#include "quillon/rendering/render_box.h"
#include "quillon/services/file_drop.h"
#include "quillon/views/element.h"

namespace tovik::agent_chat {
namespace {

class ChatDropTargetState : public quillon::StateOf<ChatDropTarget> {
 public:
  void initState() override {
    listener_ = quillon::FileDrop::addListener(
        [this](quillon::Offset at, const std::vector<std::string>& paths) { onDrop_(at, paths); });
  }
  void dispose() override { quillon::FileDrop::removeListener(listener_); }
  quillon::ViewRef build(quillon::BuildContext&) override { return view().child; }

 private:
  void onDrop_(quillon::Offset at, const std::vector<std::string>& paths) {
    if (!mounted() || !view().onFiles) return;
    auto* box = dynamic_cast<quillon::RenderBox*>(context().findRenderObject());
    if (!box || !box->attached() || !box->hasSize()) return;
    const quillon::Offset origin = box->localToGlobal({0, 0});
    const quillon::Size size = box->size();
    // The right and bottom edges are outside: a box at x 100 with width 200 takes 100 up to but
    // not including 300, so adjoining targets never both claim a point.
    if (at.dx < origin.dx || at.dy < origin.dy || at.dx >= origin.dx + size.width ||
        at.dy >= origin.dy + size.height)
      return;
    view().onFiles(paths);
  }

  int listener_ = 0;
};

}  // namespace

std::unique_ptr<quillon::State> ChatDropTarget::createState() const {
  return std::make_unique<ChatDropTargetState>();
}

}  // namespace tovik::agent_chat
