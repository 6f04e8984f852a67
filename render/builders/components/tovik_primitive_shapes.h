/*
 * Declares the primitives that differ only in what they draw. A shape gets its constructors from
 * the shared base, names itself through typeName and supplies its drawing in paintShape, which
 * receives the frame to draw in. colorMeans is the second point of variation: line, points and
 * path answer stroke here, the arc decides in its own definition, and rect, circle and polygon
 * keep the base's answer.
 */
#pragma once

// The seven drawing leaves over the primitive base: each knows its geometry, its fill and the
// key of its trimmed outline.

#include <vector>

#include "render/builders/components/tovik_primitive_component.h"

namespace tovik::render {

class TovikLine : public TovikPrimitiveComponent {
 public:
  using TovikPrimitiveComponent::TovikPrimitiveComponent;
  std::string typeName() const override { return "TovikLine"; }

 protected:
  // A line encloses no area, so its colour can only mean the stroke.
  TovikColorMeans colorMeans() const override { return TovikColorMeans::stroke; }
  void paintShape(const ShapeFrame& frame) override;
};

class TovikRect : public TovikPrimitiveComponent {
 public:
  using TovikPrimitiveComponent::TovikPrimitiveComponent;
  std::string typeName() const override { return "TovikRect"; }

 protected:
  void paintShape(const ShapeFrame& frame) override;
};

class TovikCircle : public TovikPrimitiveComponent {
 public:
  using TovikPrimitiveComponent::TovikPrimitiveComponent;
  std::string typeName() const override { return "TovikCircle"; }

 protected:
  void paintShape(const ShapeFrame& frame) override;
};

class TovikArc : public TovikPrimitiveComponent {
 public:
  using TovikPrimitiveComponent::TovikPrimitiveComponent;
  std::string typeName() const override { return "TovikArc"; }

 protected:
  // Declared without a body, unlike the fixed answers of the line, points and path, because an
  // arc's answer is worked out in its definition.
  TovikColorMeans colorMeans() const override;
  void paintShape(const ShapeFrame& frame) override;
};

class TovikPolygon : public TovikPrimitiveComponent {
 public:
  using TovikPrimitiveComponent::TovikPrimitiveComponent;
  std::string typeName() const override { return "TovikPolygon"; }

 protected:
  void paintShape(const ShapeFrame& frame) override;
};

// resolvePoints is public and const, so the resolved points can be read without painting.
class TovikPoints : public TovikPrimitiveComponent {
 public:
  using TovikPrimitiveComponent::TovikPrimitiveComponent;
  std::string typeName() const override { return "TovikPoints"; }
  // The points in document units: "points" when it has any, else "values" spread over 0..1.
  std::vector<quillon::Offset> resolvePoints() const;

 protected:
  TovikColorMeans colorMeans() const override { return TovikColorMeans::stroke; }
  void paintShape(const ShapeFrame& frame) override;
};

class TovikPathComponent : public TovikPrimitiveComponent {
 public:
  using TovikPrimitiveComponent::TovikPrimitiveComponent;
  std::string typeName() const override { return "TovikPathComponent"; }

 protected:
  // Fixed to stroke, so a plain colour draws the path's outline instead of filling it.
  TovikColorMeans colorMeans() const override { return TovikColorMeans::stroke; }
  void paintShape(const ShapeFrame& frame) override;
};

}  // namespace tovik::render
