// The guest's commands, each through the real guest program, in the order its dispatcher
// tests them: inspection, selection, state, records and the commands without a reply.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "preview_engine/tests/guest_preview_harness.h"

namespace tovik::preview_engine {
namespace guest_preview_commands_test {

using guest_preview_harness::GuestEvent;
using quillon::EncodableList;
using quillon::EncodableMap;
using quillon::EncodableValue;

// Two boxes, each in an aligner: a point inside the inner box hits all four tagged elements.
constexpr char kNestedDocument[] =
    "Align alignment: topLeft\n"
    "  Container width: 300 height: 200 color: \"#FF0000FF\"\n"
    "    Align alignment: topLeft\n"
    "      Container width: 100 height: 100 color: \"#FF00FF00\"\n";

// Declares five variables over two elements, with count on both. The tests below expect ids in
// walk order: v0 count and v1 title on the Align, then v2 count, v3 flag and v4 items on the
// Container. A change in order or number here shifts those ids.
constexpr char kVariablesDocument[] =
    "Align alignment: topLeft @count: 1 @title: \"a\"\n"
    "  Container width: 10 height: 10 @count: 2 @flag: false @items: [1, 2]\n";

// Each test gets a fixture, and so a guest program, of its own: selection, variables and request
// ids start afresh and no test depends on an earlier one.
class GuestPreviewCommands : public guest_preview_harness::GuestProjectHarness {
 protected:
  GuestPreviewCommands() : GuestProjectHarness("tovik-commands-") {}

  // Gives a shared null value for a missing key, so lookups can be nested and a failed one shows
  // up as a mismatch. The reference points into the event: with a temporary from ask it holds only
  // to the end of that statement.
  static const EncodableValue& field(const GuestEvent& event, const char* key) {
    static const EncodableValue none;
    const EncodableValue* value = event.data.find(key);
    return value ? *value : none;
  }
  static const EncodableValue& field(const EncodableValue& map, const char* key) {
    static const EncodableValue none;
    const EncodableValue* value = map.find(key);
    return value ? *value : none;
  }
  // The selected event is not matched by a request id, so the event count taken before sending
  // tells this commit's answer from those of earlier commits. If none comes within runUntil's
  // limit the result is "none", which equals no element id and fails the comparison.
  std::string selectedAfterCommit(double x, double y) {
    const size_t before = events.size();
    send("commitSelection", EncodableMap{{"x", x}, {"y", y}});
    if (!runUntil([&] { return eventAfter(before, "selected") != nullptr; })) return "none";
    return *field(*eventAfter(before, "selected"), "id").get<std::string>();
  }
};

// The document is one chain, each element holding the next, so an element's index in the tree is
// also its depth: the inner Container is tree[3], id e3, depth 3.
TEST_F(GuestPreviewCommands, InspectTreeNumbersTheTaggedElementsWithTheirSourceAndTheRootSize) {
  ASSERT_TRUE(showDocument(entry, kNestedDocument));
  const auto reply = ask("inspectTree", {}, "bounds");
  ASSERT_TRUE(reply);
  const auto& tree = *field(*reply, "tree").get<EncodableList>();
  ASSERT_EQ(tree.size(), 4u);
  const char* names[] = {"Align", "Container", "Align", "Container"};
  for (size_t i = 0; i < tree.size(); ++i) {
    EXPECT_EQ(field(tree[i], "id"), EncodableValue("e" + std::to_string(i)));
    EXPECT_EQ(field(tree[i], "name"), EncodableValue(names[i]));
    EXPECT_EQ(field(tree[i], "depth"), EncodableValue(int64_t(i)));
  }
  EXPECT_EQ(field(tree[1], "width"), EncodableValue(300.0));
  EXPECT_EQ(field(tree[3], "height"), EncodableValue(100.0));
  const EncodableValue& source = field(tree[3], "source");
  EXPECT_EQ(field(source, "file"), EncodableValue(entry));
  EXPECT_EQ(field(source, "line"), EncodableValue(int64_t(4)));
  EXPECT_EQ(field(source, "column"), EncodableValue(int64_t(6)));
  EXPECT_EQ(field(field(tree[0], "source"), "endLine"), EncodableValue(int64_t(4)));
  // The root has the size that the harness gave to createEngine, not that of any box in the
  // document.
  EXPECT_EQ(field(*reply, "root"), EncodableValue(EncodableMap{{"width", 800.0}, {"height", 600.0}}));
}

TEST_F(GuestPreviewCommands, RepeatedCommitsAtOnePointDrillOutwardAndAFarOneStartsAgain) {
  ASSERT_TRUE(showDocument(entry, kNestedDocument));
  // The first commit at a point takes the innermost element hit: (50, 50) lies in the 100 by 100
  // box, e3.
  EXPECT_EQ(selectedAfterCommit(50, 50), "e3");
  // Four pixels across and two down still count as the same point, so this goes one element
  // outward instead of choosing e3 again.
  EXPECT_EQ(selectedAfterCommit(54, 52), "e2");
  EXPECT_EQ(selectedAfterCommit(50, 50), "e1");
  EXPECT_EQ(selectedAfterCommit(50, 50), "e0");
  // At the outermost element a further commit stays on e0; it neither wraps round to e3 nor clears
  // the selection.
  EXPECT_EQ(selectedAfterCommit(50, 50), "e0");
  // This point is outside the 100 by 100 box but inside the 300 by 200 one. It is also far from
  // the last commit, so drilling starts anew and gives e1, the innermost hit there.
  EXPECT_EQ(selectedAfterCommit(200, 150), "e1");
  const auto state = ask("inspectState", {}, "state");
  ASSERT_TRUE(state);
  const EncodableValue& selection = field(*state, "selection");
  EXPECT_EQ(field(selection, "id"), EncodableValue("e1"));
  // The ancestry runs from the outermost element inward and ends with the selected element itself.
  EXPECT_EQ(field(selection, "ancestry"), EncodableValue(EncodableList{"Align", "Container"}));
  EXPECT_EQ(field(selection, "width"), EncodableValue(300.0));
  EXPECT_EQ(field(*state, "document"), EncodableValue(entry));
}

// The whole state's variables list is there even when empty; the selection's answer has none.
TEST_F(GuestPreviewCommands, InspectSelectionAnswersTheSelectedElementAloneWithoutTheVariables) {
  ASSERT_TRUE(showDocument(entry, kNestedDocument));
  const auto none = ask("inspectSelection", {}, "state");
  ASSERT_TRUE(none);
  // Nothing has been committed yet. This check passes for a null selection as well as for a
  // missing key, since field gives null for both.
  EXPECT_TRUE(field(*none, "selection").isNull());
  EXPECT_EQ(selectedAfterCommit(200, 150), "e1");
  const auto reply = ask("inspectSelection", {}, "state");
  ASSERT_TRUE(reply);
  // These two checks call find directly because the keys must be absent altogether; through field,
  // a key holding null would look the same.
  EXPECT_EQ(reply->data.find("variables"), nullptr);
  EXPECT_EQ(reply->data.find("storage"), nullptr);
  const EncodableValue& selection = field(*reply, "selection");
  EXPECT_EQ(field(selection, "name"), EncodableValue("Container"));
  EXPECT_EQ(field(field(selection, "source"), "file"), EncodableValue(entry));
  EXPECT_EQ(field(field(selection, "source"), "line"), EncodableValue(int64_t(2)));
}

TEST_F(GuestPreviewCommands, HighlightAndClearAnswerByRequestId) {
  ASSERT_TRUE(showDocument(entry, kNestedDocument));
  // Highlighting also selects: the inspectState further down finds e1 as the selection though no
  // commit was sent.
  const auto found = ask("highlightElement", {{"id", "e1"}}, "bounds");
  ASSERT_TRUE(found);
  EXPECT_EQ(field(*found, "ok"), EncodableValue(true));
  EXPECT_EQ(field(*found, "name"), EncodableValue("Container"));
  EXPECT_EQ(field(*found, "left"), EncodableValue(0.0));
  EXPECT_EQ(field(*found, "height"), EncodableValue(200.0));
  const auto missing = ask("highlightElement", {{"id", "e99"}}, "bounds");
  ASSERT_TRUE(missing);
  EXPECT_EQ(field(*missing, "error"), EncodableValue("element not found: e99"));
  // Without an id the command still replies, and the absent value appears in the message as the
  // word null.
  EXPECT_EQ(field(*ask("highlightElement", {}, "bounds"), "error"), EncodableValue("element not found: null"));
  // The failed lookup kept the selection.
  EXPECT_EQ(field(field(*ask("inspectState", {}, "state"), "selection"), "id"), EncodableValue("e1"));
  const auto cleared = ask("clearHighlight", {}, "bounds");
  ASSERT_TRUE(cleared);
  EXPECT_EQ(field(*cleared, "cleared"), EncodableValue(true));
  EXPECT_TRUE(field(*ask("inspectState", {}, "state"), "selection").isNull());
  const auto screen = ask("inspectScreen", {}, "bounds");
  ASSERT_TRUE(screen);
  // The facts come as one JSON text, not as an encoded map. With position 0, rfind tests only the
  // start of the string, so this checks the prefix and leaves the rest open.
  EXPECT_EQ(field(*screen, "facts").get<std::string>()->rfind("{\"v\":1", 0), 0u);
}

// A target may be an id or a name, and the given value is turned into the type that the variable
// already has. The three sets below are read back together, which also shows that none of them
// disturbed another.
TEST_F(GuestPreviewCommands, StateListsVariablesInWalkOrderAndSetStateCoercesOrSaysWhyNot) {
  ASSERT_TRUE(showDocument(entry, kVariablesDocument));
  const auto state = ask("inspectState", {}, "state");
  ASSERT_TRUE(state);
  const auto& variables = *field(*state, "variables").get<EncodableList>();
  ASSERT_EQ(variables.size(), 5u);
  const char* names[] = {"count", "title", "count", "flag", "items"};
  for (size_t i = 0; i < variables.size(); ++i) {
    EXPECT_EQ(field(variables[i], "id"), EncodableValue("v" + std::to_string(i)));
    EXPECT_EQ(field(variables[i], "name"), EncodableValue(names[i]));
  }
  EXPECT_EQ(field(variables[2], "element"), EncodableValue("Container"));
  EXPECT_EQ(field(variables[0], "runtimeType"), EncodableValue("int"));
  // A list variable is reported as text, not as an EncodableList; the pointer from get is null for
  // any other type.
  EXPECT_TRUE(field(variables[4], "value").get<std::string>());

  // The id v2 picks the second count exactly, and the hexadecimal text is read as a number: 0x1F
  // is 1 * 16 + 15 = 31, checked below as after[2].
  EXPECT_EQ(field(*ask("setState", {{"target", "v2"}, {"value", "0x1F"}}, "stateSet"), "ok"), EncodableValue(true));
  // For a bool the text "1" means true.
  EXPECT_EQ(field(*ask("setState", {{"target", "flag"}, {"value", "1"}}, "stateSet"), "ok"), EncodableValue(true));
  // Two variables are named count. The name takes the first in walk order, v0, and 2.9 is cut to 2
  // rather than rounded to 3; v2 keeps its 31.
  EXPECT_EQ(field(*ask("setState", {{"target", "count"}, {"value", 2.9}}, "stateSet"), "ok"), EncodableValue(true));
  // The list is copied because the reply it is read from is a temporary, gone at the end of this
  // statement.
  const auto after = *field(*ask("inspectState", {}, "state"), "variables").get<EncodableList>();
  EXPECT_EQ(field(after[0], "value"), EncodableValue(int64_t(2)));
  EXPECT_EQ(field(after[2], "value"), EncodableValue(int64_t(31)));
  EXPECT_EQ(field(after[3], "value"), EncodableValue(true));

  EXPECT_EQ(field(*ask("setState", {{"target", "nope"}, {"value", 1}}, "stateSet"), "error"),
            EncodableValue("variable not found: nope"));
  EXPECT_EQ(field(*ask("setState", {}, "stateSet"), "error"), EncodableValue("variable not found: null"));
  // A target that is not a string is turned into text for the lookup, so the number 7 is reported
  // as 7.
  EXPECT_EQ(field(*ask("setState", {{"target", 7}}, "stateSet"), "error"), EncodableValue("variable not found: 7"));
}

TEST_F(GuestPreviewCommands, RecordsFillReadListAndClearInTheProjectsStore) {
  ASSERT_TRUE(showDocument(entry, kVariablesDocument));
  // Of the three entries only the two maps are records. The bare string between them is skipped
  // without failing the call, so written is 2.
  const auto filled = ask("records",
                          {{"action", "fill"},
                           {"collection", "notes"},
                           {"records", EncodableList{EncodableMap{{"title", "a"}}, "text", EncodableMap{{"title", "b"}}}}},
                          "records");
  ASSERT_TRUE(filled);
  EXPECT_EQ(field(*filled, "written"), EncodableValue(int64_t(2))) << field(*filled, "error").get<std::string>();
  const auto read = ask("records", {{"action", "read"}, {"collection", "notes"}}, "records");
  ASSERT_TRUE(read);
  EXPECT_EQ(field(*read, "records").get<EncodableList>()->size(), 2u);
  // Without an action the command lists the collections, each with its name and record count.
  const auto listed = ask("records", {}, "records");
  ASSERT_TRUE(listed);
  EXPECT_EQ(field(*listed, "collections"),
            EncodableValue(EncodableList{EncodableMap{{"name", "notes"}, {"count", int64_t(2)}}}));
  // The store lies on disk in the project folder, beside its tovik folder, so the harness removes
  // it with the rest.
  EXPECT_TRUE(std::filesystem::exists(project / ".tovik" / "records"));
  EXPECT_EQ(field(*ask("records", {{"action", "clear"}, {"collection", "notes"}}, "records"), "ok"),
            EncodableValue(true));
  // A read must name its collection; otherwise the reply carries an error text.
  EXPECT_TRUE(field(*ask("records", {{"action", "read"}}, "records"), "error").get<std::string>());
}

TEST_F(GuestPreviewCommands, AnUnknownOrMistypedCommandGetsNoReplyAndTheNextOneIsAnswered) {
  ASSERT_TRUE(showDocument(entry, kNestedDocument));
  const size_t before = events.size();
  // These go through send, as ask would wait out its whole limit for a reply that never comes. The
  // ids 900 and 901 are far above those that ask counts up from 1, so they cannot be mixed up.
  send("noSuchCommand", EncodableMap{{"requestId", 900}});
  // The command is known but its pixelRatio is a string where a number belongs.
  send("captureScreenshot", EncodableMap{{"requestId", 901}, {"pixelRatio", "two"}});
  // A missing reply cannot be waited for, so this answered command ends the wait, and the events
  // gathered up to then are searched. It also shows that the guest still takes commands.
  const auto tree = ask("inspectTree", {}, "bounds");
  ASSERT_TRUE(tree);
  for (size_t i = before; i < events.size(); ++i) {
    EXPECT_NE(field(events[i], "requestId"), EncodableValue(900));
    EXPECT_NE(field(events[i], "requestId"), EncodableValue(901));
  }
}

// A poller that holds the tree of the newest frame is told it is unchanged, not sent it again;
// after a frame the same stamp brings the whole tree.
TEST_F(GuestPreviewCommands, InspectTreeSinceTheShownTreeSaysUnchangedUntilAFrameComes) {
  ASSERT_TRUE(showDocument(entry, kNestedDocument));
  const auto first = ask("inspectTree", {}, "bounds");
  ASSERT_TRUE(first);
  EncodableValue stamp = field(*first, "treeStamp");
  ASSERT_TRUE(stamp.get<std::string>());
  // A loaded machine can show the document's first frames after the first ask: each of those
  // brings a new stamp and its tree, until no frame comes between two asks.
  std::optional<GuestEvent> again;
  for (int tries = 0; tries < 20; ++tries) {
    again = ask("inspectTree", EncodableMap{{"sinceTree", stamp}}, "bounds");
    ASSERT_TRUE(again);
    if (field(*again, "unchanged") == EncodableValue(true)) break;
    EXPECT_NE(field(*again, "treeStamp"), stamp);
    EXPECT_FALSE(field(*again, "tree").isNull());
    // The next ask must name the newest tree, or it would get a whole tree each time and never see
    // unchanged.
    stamp = field(*again, "treeStamp");
  }
  EXPECT_EQ(field(*again, "unchanged"), EncodableValue(true));
  EXPECT_TRUE(field(*again, "tree").isNull());
  EXPECT_EQ(field(*again, "treeStamp"), stamp);

  ASSERT_TRUE(showDocument(entry, kVariablesDocument));
  const auto changed = ask("inspectTree", EncodableMap{{"sinceTree", stamp}}, "bounds");
  ASSERT_TRUE(changed);
  // The key is left out or null when a tree is sent, never false, so a reader should test for
  // true.
  EXPECT_TRUE(field(*changed, "unchanged").isNull());
  EXPECT_NE(field(*changed, "treeStamp"), stamp);
  ASSERT_TRUE(field(*changed, "tree").get<EncodableList>());
  EXPECT_FALSE(field(*changed, "tree").get<EncodableList>()->empty());
}

// A tap that reached the document would set w from 100 to 400, so the variable's value at the end
// tells where the press went.
TEST_F(GuestPreviewCommands, InSelectModeAPressSelectsInsteadOfReachingTheDocument) {
  constexpr char kTapDocument[] =
      "Align alignment: topLeft @w: 100\n"
      "  GestureDetector onTap: (){ w = 400 }\n"
      "    Container width: $w height: 300 color: \"#FFFF0000\"\n";
  ASSERT_TRUE(showDocument(entry, kTapDocument));
  send("setSelectMode", EncodableMap{{"enabled", true}});
  // This and the next three commands have no reply of their own; the list of paths even holds a
  // number among the strings.
  send("setEnvironment", EncodableMap{{"width", 0}});
  send("setAppearance", EncodableMap{{"brightness", "light"}, {"locale", "en"}});
  send("refreshAmbient", EncodableMap{});
  send("refreshAssets", EncodableMap{{"paths", EncodableList{"images/a.png", 3}}});
  // The pointer takes another call, sendPointer, so this reply is awaited first to know that the
  // guest has worked through the commands above, setSelectMode among them.
  ASSERT_TRUE(ask("inspectTree", {}, "bounds"));
  const size_t before = events.size();
  for (const char* kind : {"down", "up"}) {
    // The button is held on down (1) and released on up (0), which together make a full tap.
    engine->invokeMethod("sendPointer", EncodableMap{{"engineHandle", handle}, {"kind", kind}, {"x", 50.0},
                                                     {"y", 50.0}, {"buttons", kind[0] == 'd' ? 1 : 0}});
  }
  ASSERT_TRUE(runUntil([&] { return eventAfter(before, "selected") != nullptr; }));
  const auto variables = *field(*ask("inspectState", {}, "state"), "variables").get<EncodableList>();
  EXPECT_EQ(field(variables.at(0), "value"), EncodableValue(int64_t(100)));
}

}  // namespace guest_preview_commands_test
}  // namespace tovik::preview_engine
