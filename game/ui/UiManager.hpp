#pragma once
// The view registry of the gameplay scene: every view authored in the scene, in order. Views are
// found by their exact class (a subclass does not match); with two of one class the earlier wins.
// Asking for a class with no registered view yields none and does nothing.
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.hpp"
#include "game/ui/UIView.hpp"

namespace coldsnap {

class UiManager : public engine::Behaviour {
 public:
  // Initialize of every view, in list order, through its own operation.
  void Initialize();

  template <class T> T* GetView() const {
    for (const auto& h : _allViews) {
      UIView* view = h.Get();
      if (!view) continue;
      const UIView& ref = *view;
      if (typeid(ref) == typeid(T)) return static_cast<T*>(view);
    }
    return nullptr;
  }
  template <class T> void ShowView(UIView::Callback openCallback = {}) {
    if (T* view = GetView<T>()) view->Open(std::move(openCallback));
  }
  template <class T> bool HasView() const { return GetView<T>() != nullptr; }

  // Authoring: the scene's views, set once when the scene is built.
  void SetViews(std::vector<engine::Handle<UIView>> views) { _allViews = std::move(views); }
  const std::vector<engine::Handle<UIView>>& Views() const { return _allViews; }

 private:
  std::vector<engine::Handle<UIView>> _allViews;
};

}  // namespace coldsnap
