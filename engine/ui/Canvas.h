// Canvas: the root of a screen's widgets, in screen space, scaled to fit the window.
//
// A root canvas has a reference resolution (1920 x 1080 by default). The scale factor is
// min(window width / reference width, window height / reference height), so the reference area always
// fits; the canvas rectangle is the window size divided by the scale factor (on a wider window the
// canvas is wider than the reference). Widget units are canvas units.
//
// The canvas stands in front of the world camera: every pass it places its root object at the
// camera's position, scaled so that one canvas unit covers `scaleFactor` window pixels. Widgets thus
// have real world positions, and a world SpriteRenderer (a live unit look) placed under a widget is
// drawn by the same camera at the right spot inside the card. Without a camera the engine's default
// projection (100 pixels per world unit, origin at the window centre) is used.
//
// Sorting: every widget of a canvas sorts with the canvas's sorting layer and order, grouped by the
// canvas, in hierarchy order (later siblings and children draw on top). A world sprite in the same
// sorting layer with a higher order draws above the canvas; a nested Canvas with overrideSorting gets
// its own layer and order (pop-ups, a dropdown's list, cards that must cover a unit look).
//
// The canvas pass runs twice a frame (before pointer routing and before rendering): it places the
// root, runs content-size fitters and layout groups, re-applies rectangles and gives every widget its
// draw order, group alpha and raycast flags.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class Camera;
}

namespace eng::ui {

class Graphic;
struct CanvasPlan;

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  Vec2 referenceResolution{1920, 1080};
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // A nested canvas sorts on its own (sortingLayerName / sortingOrder) when this is set.
  bool overrideSorting = false;
  // The camera that shows the canvas; null = the main camera.
  Ref<Camera> worldCamera;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas size in canvas units.
  Vec2 size() const;
  RectTransform* rectTransform() { return RT(gameObject()); }

  // Sorting canvas of an object: the nearest canvas above it that is a root or overrides sorting.
  static Canvas* SortingCanvasOf(const GameObject* go);
  static Canvas* RootCanvasOf(const GameObject* go);

  // Runs the pass of every root canvas now (layout, placement, draw order). Screens call this when
  // they must read rectangles laid out in the same frame.
  static void ForceUpdateCanvases();
  // All graphics that can draw or receive the pointer, topmost first (as of the last pass).
  static std::vector<Graphic*> GraphicsTopmostFirst();
  static long PassStamp();

  // World <-> screen through the main camera (or the default projection).
  static Vec2 WorldToScreen(Vec2 world);
  static Vec2 ScreenToWorld(Vec2 screen);
  static Vec2 ScreenSize();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Places the root canvas in front of the camera and sizes it (root canvases only).
  void PlaceRoot();
  // The shape of this canvas's widget tree as the pass last walked it (the pass's own, see Canvas.cpp).
  CanvasPlan& passPlan() { return *plan_; }
  // The index of sortingLayerName among the sorting layers, looked up again when either changes.
  int sortingLayerIndex() const;

 private:
  std::unique_ptr<CanvasPlan> plan_;
  mutable std::string layerSeen_;
  mutable unsigned long long layersSeen_ = ~0ull;
  mutable int layerIndex_ = 0;
};

// Multiplies the alpha of everything below it and can switch off interaction and pointer hits.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Clips the widgets below it (drawing and pointer hits) to its rectangle.
class RectMask2D : public Component {
 public:
  // Extra inset of the clip rectangle in canvas units (left, bottom, right, top).
  float padding[4] = {0, 0, 0, 0};
};

// Group state for an object: product of group alphas, interactable and blocks flags.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* go);
GroupState GroupStateOf(const RectTransform* rt);  // the same for the widget's object
// The screen clip rectangle of the masks above an object (has = false when there are none).
Rect ClipRectOf(const GameObject* go, bool& has);
Rect ClipRectOf(const RectTransform* rt, bool& has);  // the same for the widget's object

}  // namespace eng::ui
