// Shared fixture of the UI unit tests: an engine without a window (screen 1280 x 720, so a
// 1920 x 1080 canvas has scale 2/3) and one root canvas.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuild.h"

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::App::InitForTests(false);
    eng::World::Clear();
    eng::Input::Reset();
    eng::ui::EventSystem::Reset();
    canvas = eng::ui::CreateCanvas("uiRoot");
    root = canvas->gameObject();
  }
  void TearDown() override {
    eng::ui::EventSystem::Reset();
    eng::World::Clear();
  }
  void Pass() { eng::ui::Canvas::ForceUpdateCanvases(); }
  // Canvas units (origin at the canvas centre, y up) to screen pixels.
  static eng::Vec2 ToScreen(eng::Vec2 c) { return {640 + c.x * 2 / 3.f, 360 - c.y * 2 / 3.f}; }
  void Down(eng::Vec2 s, int b = 0) { eng::ui::EventSystem::Dispatch(eng::PointerEvent::Down, b, s, {}); }
  void Up(eng::Vec2 s, int b = 0) { eng::ui::EventSystem::Dispatch(eng::PointerEvent::Up, b, s, {}); }
  void Move(eng::Vec2 s) { eng::ui::EventSystem::Dispatch(eng::PointerEvent::Move, 0, s, {}); }
  void Wheel(eng::Vec2 d) { eng::ui::EventSystem::Dispatch(eng::PointerEvent::Wheel, 0, {}, d); }
  void Click(eng::Vec2 s) {
    Move(s);
    Down(s);
    Up(s);
  }
  eng::ui::Canvas* canvas = nullptr;
  eng::GameObject* root = nullptr;
};
