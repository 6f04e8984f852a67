/*
 * Builds switch, checkbox and radio rows by pairing a selection control with a list tile. Each
 * build sets up its control, makes a tap callback that reports the value to move to, and passes
 * both to controlTile, which places the control and copies the shared look. A tap changes nothing
 * here: the new value shows once the owner rebuilds the tile with it.
 */
#include "quillon/material/selection_list_tiles.h"

#include "quillon/selection/radio.h"
#include "quillon/selection/switch.h"

namespace quillon {
namespace {

// `platformLeading`: where the platform puts this kind of control.
std::shared_ptr<ListTile> controlTile(const ControlTileLook& look, ViewRef control, bool platformLeading,
                                      std::function<void()> onTap) {
  auto tile = std::make_shared<ListTile>();
  // An explicit affinity wins; only the platform setting falls back to platformLeading, which is
  // true for radios and false for switches and checkboxes.
  const bool leading = look.controlAffinity == ListTileControlAffinity::leading ||
                       (look.controlAffinity == ListTileControlAffinity::platform && platformLeading);
  tile->leading = leading ? control : look.secondary;
  tile->trailing = leading ? look.secondary : control;
  tile->title = look.title;
  tile->subtitle = look.subtitle;
  tile->selected = look.selected;
  tile->dense = look.dense;
  tile->contentPadding = look.contentPadding;
  tile->shape = look.shape;
  tile->tileColor = look.tileColor;
  tile->selectedTileColor = look.selectedTileColor;
  // Must be read before onTap is moved from on the next line.
  tile->enabled = static_cast<bool>(onTap);
  tile->onTap = std::move(onTap);
  return tile;
}

}  // namespace

ViewRef SwitchListTile::build(BuildContext&) const {
  auto control = std::make_shared<Switch>(value);
  control->onChanged = onChanged;
  control->activeThumbColor = activeThumbColor;
  control->activeTrackColor = activeTrackColor;
  control->inactiveThumbColor = inactiveThumbColor;
  control->inactiveTrackColor = inactiveTrackColor;
  std::function<void()> tap;
  // The next value is fixed at build time: a tile built with true reports false, and does so again
  // if tapped twice before a rebuild.
  if (onChanged) tap = [changed = onChanged, next = !value] { changed(next); };
  return controlTile(look, control, false, std::move(tap));
}

ViewRef CheckboxListTile::build(BuildContext&) const {
  auto control = std::make_shared<Checkbox>(value);
  control->tristate = tristate;
  control->onChanged = onChanged;
  control->activeColor = activeColor;
  control->checkColor = checkColor;
  control->side = side;
  std::function<void()> tap;
  if (onChanged) tap = [changed = onChanged, next = control->nextValue()] { changed(next); };
  return controlTile(look, control, false, std::move(tap));
}

ViewRef RadioListTile::build(BuildContext&) const {
  auto control = std::make_shared<Radio>(checked);
  control->toggleable = toggleable;
  control->onChanged = onChanged;
  control->activeColor = activeColor;
  std::function<void()> tap;
  // A chosen radio that can't be cleared gets a callback that does nothing rather than none,
  // because an empty one would make controlTile disable the tile.
  if (onChanged) {
    if (!checked)
      tap = [changed = onChanged] { changed(true); };
    else if (toggleable)
      tap = [changed = onChanged] { changed(false); };
    else
      tap = [] {};
  }
  return controlTile(look, control, true, std::move(tap));
}

}  // namespace quillon
