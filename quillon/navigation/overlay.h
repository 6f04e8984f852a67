#pragma once

#include <vector>

#include "quillon/navigation/overlay_entry.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/views/stateful_view.h"

namespace quillon {

// A stack of entries that can be inserted and removed on the fly, drawn above one another
// (later entries on top). Popups, dialogs and the routes of a navigator live in one.
class Overlay : public StatefulView {
 public:
  explicit Overlay(std::vector<OverlayEntryRef> initialEntries = {}, KeyRef key = nullptr)
      : StatefulView(std::move(key)), initialEntries(std::move(initialEntries)) {}
  std::vector<OverlayEntryRef> initialEntries;
  Clip clipBehavior = Clip::hardEdge;

  enum class Which { nearest, root };
  // The overlay around `context` (the outermost one with `root`), or null.
  static OverlayState* maybeOf(const Element& context, Which which = Which::nearest);
  // As maybeOf, but an error when there is none.
  static OverlayState& of(const Element& context, Which which = Which::nearest);
  std::unique_ptr<State> createState() const override;
};

class OverlayState : public StateOf<Overlay> {
 public:
  // Puts `entry` directly above `above`, or directly below `below`, or on top when neither is given.
  void insert(OverlayEntryRef entry, const OverlayEntry* below = nullptr, const OverlayEntry* above = nullptr);
  void insertAll(const std::vector<OverlayEntryRef>& entries, const OverlayEntry* below = nullptr,
                 const OverlayEntry* above = nullptr);
  void remove(const OverlayEntry& entry);
  // Reorders to `order`: listed entries in that order, unlisted ones removed.
  void rearrange(std::vector<OverlayEntryRef> order);
  const std::vector<OverlayEntryRef>& entries() const { return entries_; }
  // Entries drawn and hit tested: those from the topmost opaque one upward.
  int onstageCount() const;

  void initState() override;
  void dispose() override;
  ViewRef build(BuildContext& context) override;

 private:
  friend class OverlayEntry;
  void entryChanged() { setState(); }
  size_t indexOf(const OverlayEntry* entry) const;
  std::vector<OverlayEntryRef> entries_;
};

}  // namespace quillon
