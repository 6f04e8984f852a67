#pragma once

#include <cstdint>
#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/foundation/geometry.h"
#include "quillon/views/inherited_view.h"

namespace quillon {

enum class Brightness { light, dark };

// What views know of the view they are shown in.
struct MediaQueryData {
  Size size;
  double devicePixelRatio = 1;
  double textScaleFactor = 1;
  Brightness platformBrightness = Brightness::light;
  EdgeInsets padding;
  EdgeInsets viewInsets;
  EdgeInsets viewPadding;
  bool boldText = false;
  bool disableAnimations = false;
  bool alwaysUse24HourFormat = false;
  bool operator==(const MediaQueryData&) const = default;
};

class MediaQuery : public InheritedView {
 public:
  MediaQuery(MediaQueryData data, ViewRef child, KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), data_(data) {}
  const MediaQueryData& data() const { return data_; }
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const MediaQuery&>(old).data_ != data_;
  }
  // The nearest media data, registering a dependency; null outside any MediaQuery.
  static const MediaQueryData* maybeOf(BuildContext& context);
  // As maybeOf, with default data when there is none.
  static MediaQueryData of(BuildContext& context);

 private:
  MediaQueryData data_;
};

// Tells the views below it which platform view (window) they are shown in.
class ViewScope : public InheritedView {
 public:
  ViewScope(int64_t viewId, ViewRef child) : InheritedView(std::move(child)), viewId_(viewId) {}
  int64_t viewId() const { return viewId_; }
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const ViewScope&>(old).viewId_ != viewId_;
  }
  // The id of the view the context is in, registering a dependency; null outside any view.
  static std::optional<int64_t> maybeOf(BuildContext& context);

 private:
  int64_t viewId_;
};

class Directionality : public InheritedView {
 public:
  Directionality(TextDirection direction, ViewRef child, KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), direction_(direction) {}
  TextDirection textDirection() const { return direction_; }
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const Directionality&>(old).direction_ != direction_;
  }
  // Left-to-right when no Directionality encloses the context.
  static TextDirection of(BuildContext& context);

 private:
  TextDirection direction_;
};

}  // namespace quillon
