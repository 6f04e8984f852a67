#pragma once

// `*Clip`, `*Opacity` and `*Transform`: bracket the painting of their child with a clip, a
// layer or a transform, restored afterwards even when the child throws. They change neither
// layout nor hit testing.

#include "render/pipeline/canvas/tovik_component.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {

class TovikClip : public TovikEffectComponent {
 public:
  explicit TovikClip(TovikParamsPtr params) : params_(std::move(params)) {}
  std::string typeName() const override { return "TovikClip"; }
  void paintBracketed(quillon::PaintingContext& context, quillon::Offset offset, quillon::Size size,
                      const std::function<void()>& paintChild) override;

 private:
  TovikParamsPtr params_;
};

class TovikOpacity : public TovikEffectComponent {
 public:
  explicit TovikOpacity(TovikParamsPtr params) : params_(std::move(params)) {}
  std::string typeName() const override { return "TovikOpacity"; }
  void paintBracketed(quillon::PaintingContext& context, quillon::Offset offset, quillon::Size size,
                      const std::function<void()>& paintChild) override;

 private:
  TovikParamsPtr params_;
};

class TovikTransform : public TovikEffectComponent {
 public:
  explicit TovikTransform(TovikParamsPtr params) : params_(std::move(params)) {}
  std::string typeName() const override { return "TovikTransform"; }
  void paintBracketed(quillon::PaintingContext& context, quillon::Offset offset, quillon::Size size,
                      const std::function<void()>& paintChild) override;

 private:
  TovikParamsPtr params_;
};

}  // namespace tovik::render
