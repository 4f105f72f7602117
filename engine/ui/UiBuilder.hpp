#pragma once
// Shorthands that build UI objects with the components they need.
//   Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
//   Image& panel = UiBuilder::CreateImage(canvas.Rect(), "Panel", Sprite::RoundedRect(48), Color::FromHex(0x2b3a67));
//   panel.Rect().Place({0.5f, 0.5f}, {900, 600});
//   Text& title = UiBuilder::CreateText(panel.Rect(), "Title", "LEVEL 1", 96);
//   Button& play = UiBuilder::CreateButton(panel.Rect(), "Play", Sprite::RoundedRect(40), Color::FromHex(0x5bd35b));
//   play.OnClick().Subscribe(play, [] { ... });
#include <string>

#include "engine/core/Math.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

class Scene;
class Canvas;
class RectTransform;
class Image;
class Text;
class Button;

class UiBuilder {
 public:
  // A root object with RectTransform, Canvas and GraphicRaycaster.
  static Canvas& CreateCanvas(Scene& scene, std::string name, int sortOrder = 0);
  // A child object with only a RectTransform (centred, 100×100).
  static RectTransform& CreateRect(RectTransform& parent, std::string name);
  static Image& CreateImage(RectTransform& parent, std::string name, const Sprite& sprite = {}, Color color = Color::White());
  // A label filling its parent, centred.
  static Text& CreateText(RectTransform& parent, std::string name, std::string text, float size, Color color = Color::White());
  // An image with a button on it; the image is the button's tint target.
  static Button& CreateButton(RectTransform& parent, std::string name, const Sprite& sprite = {}, Color color = Color::White());
};

}  // namespace engine
