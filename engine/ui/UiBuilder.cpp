/*
 * Assembles UI objects from a scene object plus the components each kind needs, and returns the
 * component callers usually go on to configure. The helpers build on one another: a button starts
 * as an image, and images and texts start as a bare child rectangle.
 */
#include "engine/ui/UiBuilder.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

Canvas& UiBuilder::CreateCanvas(Scene& scene, std::string name, int sortOrder) {
  GameObject& g = scene.CreateObject(std::move(name));
  g.AddComponent<RectTransform>();
  Canvas& c = g.AddComponent<Canvas>();
  c.SetSortOrder(sortOrder);
  g.AddComponent<GraphicRaycaster>();
  return c;
}

RectTransform& UiBuilder::CreateRect(RectTransform& parent, std::string name) {
  // The child is created in the parent's own scene, under its transform.
  GameObject& g = parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
  return g.AddComponent<RectTransform>();
}

Image& UiBuilder::CreateImage(RectTransform& parent, std::string name, const Sprite& sprite, Color color) {
  RectTransform& r = CreateRect(parent, std::move(name));
  Image& img = r.GetGameObject().AddComponent<Image>();
  img.SetSprite(sprite);
  img.SetColor(color);
  return img;
}

Text& UiBuilder::CreateText(RectTransform& parent, std::string name, std::string text, float size, Color color) {
  RectTransform& r = CreateRect(parent, std::move(name));
  // The stretched rectangle is the box Text wraps and aligns in, so the label follows its parent's
  // size.
  r.Stretch();
  Text& t = r.GetGameObject().AddComponent<Text>();
  t.SetText(std::move(text));
  // A size of zero or less is stored as 0, and the label then draws nothing.
  t.SetFontSize(size);
  t.SetColor(color);
  t.SetRaycastTarget(false);  // labels let touches through to what they sit on
  return t;
}

Button& UiBuilder::CreateButton(RectTransform& parent, std::string name, const Sprite& sprite, Color color) {
  Image& img = CreateImage(parent, std::move(name), sprite, color);
  // The button shares the image's object, so the image stays reachable through it.
  return img.GetGameObject().AddComponent<Button>();
}

}  // namespace engine
