// Tween helpers for UI widgets: colour and alpha of images and texts, fill amount, anchored
// position and canvas-group alpha. Each is linked to its widget and stops with it.
#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

namespace ui {
class Graphic;
class Image;
class RectTransform;
class CanvasGroup;
}  // namespace ui

TweenPtr DoColor(ui::Graphic* g, Color to, float duration);
TweenPtr DoFade(ui::Graphic* g, float alpha, float duration);
TweenPtr DoFillAmount(ui::Image* img, float to, float duration);
TweenPtr DoAnchorPos(ui::RectTransform* rt, Vec2 to, float duration);
TweenPtr DoFade(ui::CanvasGroup* group, float alpha, float duration);

}  // namespace eng
