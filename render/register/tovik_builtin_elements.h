#pragma once

// The renderer's built-in vocabulary as data: the fixed element names in registration order with
// their group, builder kind and markers, and the host-dependent names.

#include <cstdint>
#include <span>
#include <string_view>

namespace tovik::render {

enum class TovikBuilderKind { oneChild, multiChild, component, childSpec };

enum TovikBuilderMarker : std::uint8_t {
  kTovikNoMarker = 0,
  kTovikNonVisualMarker = 1 << 0,
  kTovikVariantContainerMarker = 1 << 1,
  kTovikSliverMarker = 1 << 2,
  kTovikViewportMarker = 1 << 3,
  kTovikParentDataMarker = 1 << 4,
  kTovikNavigationSourceMarker = 1 << 5,
};

struct TovikBuiltinElement {
  std::string_view name;
  // 1 to 23, the group it is registered with.
  int group = 0;
  TovikBuilderKind kind = TovikBuilderKind::oneChild;
  std::uint8_t markers = kTovikNoMarker;
  // Component builders only: rendered by the multi-child canvas view.
  bool multiChildComponent = false;
};

inline constexpr std::size_t kTovikFixedElementCount = 223;

// The fixed names, in registration order.
std::span<const TovikBuiltinElement> tovikFixedElements();
// Storage, HttpHeaders, JsonData, Records, Actions, AppUpdate, HttpData, Session, in that order;
// which of them a register holds depends on the host's slots.
std::span<const TovikBuiltinElement> tovikHostDependentElements();

}  // namespace tovik::render
