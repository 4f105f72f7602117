#pragma once
// A runtime with input (scripted pointer) and the UI system, and a canvas on a 540×960 screen
// (scale 0.5: one canvas unit is half a pixel).
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedPointerSource.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/UiSystem.hpp"

struct UiWorld {
  engine::Runtime rt;  // declared first: everything below lives in it
  UiWorld()
      : input(rt.Emplace<engine::Input>(rt)),
        pointer(input.SetSource(std::make_unique<engine::ScriptedPointerSource>(engine::Vec2{540, 960}))),
        ui(rt.Emplace<engine::UiSystem>(rt)),
        canvas(engine::UiBuilder::CreateCanvas(rt.ActiveScene(), "Canvas")) {
    Frame();
  }
  void Frame(float dt = 1 / 60.0f) { rt.Frame(dt); }
  void SetScreen(engine::Vec2 size) {
    pointer.SetScreenSize(size);
    Frame();
  }
  // A child image placed by centre and size in canvas units of the 1080×1920 reference.
  engine::Image& Box(engine::RectTransform& parent, const char* name, engine::Vec2 centre, engine::Vec2 size) {
    engine::Image& img = engine::UiBuilder::CreateImage(parent, name);
    img.Rect().Place({0, 0}, size, centre);
    return img;
  }
  // Screen pixels of a point in canvas units (scale 0.5 at 540×960).
  static engine::Vec2 Px(engine::Vec2 canvasUnits) { return canvasUnits * 0.5f; }
  void Tap(engine::Vec2 at) {
    pointer.PressAt(at);
    Frame();
    pointer.Release();
    Frame();
  }

  engine::Input& input;
  engine::ScriptedPointerSource& pointer;
  engine::UiSystem& ui;
  engine::Canvas& canvas;
};

class UiTest : public ::testing::Test, public UiWorld {};
