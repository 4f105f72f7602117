#pragma once
// One tab header of the shop: opening it shows its grid and paints the header in the active
// colours; closing hides the grid and paints the passive ones.
#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace coldsnap {

class ShopTab : public engine::Behaviour {
 public:
  void Open() { Paint(true); }
  void Close() { Paint(false); }
  bool IsOpened = false;

  // Authored by the layout.
  engine::Handle<engine::GameObject> _targetContent;
  engine::Handle<engine::Image> _imgTabBg;
  engine::Handle<engine::Text> _txtTitle;
  engine::Color _activeBgColor = engine::Color::White();
  engine::Color _passiveBgColor = engine::Color::White();
  engine::Color _txtActiveColor = engine::Color::White();
  engine::Color _txtPassiveColor = engine::Color::White();

 private:
  void Paint(bool open) {
    if (engine::Image* bg = _imgTabBg.Get()) bg->SetColor(open ? _activeBgColor : _passiveBgColor);
    if (engine::Text* t = _txtTitle.Get()) t->SetColor(open ? _txtActiveColor : _txtPassiveColor);
    if (engine::GameObject* content = _targetContent.Get()) content->SetActive(open);
    IsOpened = open;
  }
};

}  // namespace coldsnap
