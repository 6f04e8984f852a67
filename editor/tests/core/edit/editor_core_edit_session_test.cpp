/*
 * Checks the two notifiers between the canvas and the inspector: one holds the selected element
 * and the other runs edits through whichever preview is attached. Listener counts are the main
 * measure, since a repeated state must stay silent while a real change must be heard. The expected
 * counts run through a whole test, so an added step shifts those after it. Edits return futures,
 * and the loop is run before they are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "editor/core/edit/edit_commands.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/edit/edit_session_controller.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/binding.h"

namespace tovik::editor {
namespace edit_session_test {

// Without a line the node gets no source at all, like an element that cannot be traced back to a
// file.
InspectorTreeNode sessionNode(const std::string& id, std::optional<std::int64_t> line) {
  InspectorTreeNode node;
  node.id = id;
  node.name = "Text";
  if (line) node.source = InspectorNodeSource{"home.tovik", *line, 2, std::nullopt, std::nullopt};
  return node;
}

// Counts notifications. The listener captures this object, so a Counter must not move while it is
// registered.
struct Counter {
  int count = 0;
  quillon::ListenerHandle handle;
  explicit Counter(quillon::ChangeNotifier& notifier) : handle(notifier.addListener([this] { ++count; })) {}
};

TEST(EditSelection, PublishResetAndRequests) {
  EditSelectionController selection;
  Counter heard(selection);
  selection.publish(std::string("A"), {sessionNode("1", 1)}, std::string("1"));
  // The selection belongs to artboard A, and an empty publish from B must not wipe it.
  selection.publish(std::string("B"), {}, std::nullopt);
  EXPECT_EQ(selection.selectedId(), "1") << "clearing from another artboard changes nothing";
  // Identical to the first publish, so the count stays at 1; the next one adds a node and is
  // heard.
  selection.publish(std::string("A"), {sessionNode("1", 1)}, std::string("1"));
  EXPECT_EQ(heard.count, 1);
  selection.publish(std::string("A"), {sessionNode("1", 1), sessionNode("2", 2)}, std::string("1"));
  EXPECT_EQ(heard.count, 2);
  selection.publish(std::string("A"), {}, std::nullopt);
  EXPECT_EQ(selection.artboardId(), "A");
  EXPECT_EQ(selection.selectedId(), std::nullopt);
  selection.reset();
  // Already empty, so only the first reset is heard: the clearing publish made 3 and that reset 4.
  selection.reset();
  EXPECT_EQ(heard.count, 4);
  selection.requestSelect(std::string(), std::string("7"));
  // Requests are events and not state: the same one sent twice counts twice, which takes the total
  // from 4 to 6.
  selection.requestSelect(std::string(), std::string("7"));
  EXPECT_EQ(selection.requestCount(), 2);
  EXPECT_EQ(heard.count, 6);
  selection.setEditMode(true);
  selection.setEditMode(true);
  EXPECT_EQ(heard.count, 7);
}

TEST(EditSelection, LiveSelectionAndReanchoring) {
  EditSelectionController selection;
  std::vector<InspectorTreeNode> nodes{sessionNode("a", 3), sessionNode("b", std::nullopt), sessionNode("c", 3)};
  publishLiveSelection(std::string("a"), selection, nodes);
  EXPECT_EQ(selection.artboardId(), "");
  EXPECT_EQ(selection.nodes().size(), 1u);
  // Node b has no source, so choosing it leaves nothing selected.
  publishLiveSelection(std::string("b"), selection, nodes);
  EXPECT_EQ(selection.selectedId(), std::nullopt);
  InspectorNodeSource source{"home.tovik", 3, 0, std::nullopt, std::nullopt};
  // With no nodes to search, the old id is kept for the time being.
  EXPECT_EQ(reanchorSelectedId(std::string("old"), source, {}), "old");
  EXPECT_EQ(reanchorSelectedId(std::string("old"), source, nodes), "a");
  source.line = 9;
  EXPECT_EQ(reanchorSelectedId(std::string("old"), source, nodes), std::nullopt);
}

TEST(EditSession, ApplyWithoutAPreviewAndErrorsAndGroups) {
  base::EventLoop loop;
  EditSessionController session;
  Counter heard(session);
  auto command = std::make_shared<DeleteCommand>(InspectorNodeSource{"f", 1, 0, std::nullopt, std::nullopt});
  auto result = session.apply(command);
  loop.runUntilIdle();
  // Without a preview the reason comes back in the future alone; the session's error text and its
  // listeners are left untouched.
  EXPECT_EQ(result.get(), "Превью не открыто — править нечем");
  EXPECT_EQ(session.error(), "");
  EXPECT_EQ(heard.count, 0);
  session.reportError("x");
  // The same error again is not announced, so the count stays at 1.
  session.reportError("x");
  EXPECT_EQ(heard.count, 1);
  session.toggleGroup("#style");
  session.toggleGroup("#style");
  EXPECT_TRUE(session.openGroups().empty());
  EXPECT_EQ(heard.count, 3);

  std::vector<bool> commits;
  // The first callback runs a command and is told whether to commit, the second reads a file's
  // text. This runner answers "bad" to show that its error reaches the caller.
  session.attach(
      [&](std::shared_ptr<const EditCommand>, bool commit) {
        commits.push_back(commit);
        return base::makeReadyFuture(std::optional<std::string>("bad"));
      },
      [](const std::string&) { return base::makeReadyFuture(std::optional<std::string>("text")); });
  EXPECT_TRUE(session.editable());
  auto applied = session.apply(command);
  auto previewed = session.preview(command);
  loop.runUntilIdle();
  EXPECT_EQ(applied.get(), "bad");
  // apply() commits and preview() does not, in the order they were called.
  EXPECT_EQ(commits, (std::vector<bool>{true, false}));
  session.detach();
  session.detach();
  EXPECT_FALSE(session.editable());
  // The count was 3 before the attach. The attach, the two edits and the detaches add three more,
  // and the repeated detach adds none.
  EXPECT_EQ(heard.count, 6);
}

TEST(EditSession, AttachDuringAFrameNotifiesAfterIt) {
  base::EventLoop loop;
  quillon::WidgetsQuillonBinding binding(&loop);
  EditSessionController session;
  Counter heard(session);
  // Stays at -1 until the callback has run once; the callback is persistent, and this keeps a
  // further frame from attaching again.
  int heardInFrame = -1;
  binding.scheduler().addPersistentFrameCallback([&](quillon::FrameDuration) {
    if (heardInFrame >= 0) return;
    session.attach([](std::shared_ptr<const EditCommand>, bool) { return base::makeReadyFuture(std::optional<std::string>()); },
                   [](const std::string&) { return base::makeReadyFuture(std::optional<std::string>()); });
    // Read right after attach(), still inside the frame, so a notification sent at once would show
    // up here as 1.
    heardInFrame = heard.count;
  });
  binding.scheduler().pumpFrame();
  EXPECT_EQ(heardInFrame, 0);
  // The notification was postponed and not lost: it arrives by the time pumpFrame() has returned.
  EXPECT_EQ(heard.count, 1);
}

}  // namespace edit_session_test
}  // namespace tovik::editor
