// Index switchers: each keeps a list set in its template and shows list entry `Index` on its target.
// An index outside the list clears the target (image/renderer sprite cleared, text emptied, colour
// white, every object inactive) without failing.
//
//   alter->Index(2);      // shows entry 2
//   alter->Increase();    // next entry, wrapping (index + 1 with an empty list)
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace eng {
class SpriteRenderer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace GameScripts::UI {

// The shared shape: a stored index (0 at creation) and the list length.
class AlterBase : public eng::Component {
 public:
  int Index() const { return _index; }
  void Index(int value) {
    _index = value;
    Apply(value >= 0 && value < Count());
  }
  void Increase() {
    int n = Count();
    Index(n > 0 ? (_index + 1) % n : _index + 1);
  }
  virtual int Count() const = 0;

 protected:
  // Shows entry _index (inRange) or clears the target.
  virtual void Apply(bool inRange) = 0;
  int _index = 0;
};

class AlterImage : public AlterBase {
 public:
  std::vector<std::shared_ptr<eng::Sprite>> sprites;
  eng::Ref<eng::ui::Image> image;
  int Count() const override { return (int)sprites.size(); }
  // A uniform random entry of the list.
  void Random();

 protected:
  void Apply(bool inRange) override;
};

class AlterText : public AlterBase {
 public:
  std::vector<std::string> contents;
  eng::Ref<eng::ui::Text> text;
  int Count() const override { return (int)contents.size(); }

 protected:
  void Apply(bool inRange) override;
};

class AlterSpriteRenderer : public AlterBase {
 public:
  std::vector<std::shared_ptr<eng::Sprite>> sprites;
  eng::Ref<eng::SpriteRenderer> image;
  int Count() const override { return (int)sprites.size(); }

 protected:
  void Apply(bool inRange) override;
};

class AlterSpriteColor : public AlterBase {
 public:
  std::vector<eng::Color> colors;
  eng::Ref<eng::SpriteRenderer> spriteRen;
  int Count() const override { return (int)colors.size(); }

 protected:
  void Apply(bool inRange) override;
};

// The object switch: exactly the listed object at the index is active; -1 hides them all.
class AlterGameObject : public AlterBase {
 public:
  std::vector<eng::Ref<eng::GameObject>> gameObjects;
  int Count() const override { return (int)gameObjects.size(); }
  // Shows the first listed object of that name; nothing when none has it.
  void ChangeByName(const std::string& name);

 protected:
  void Apply(bool inRange) override;
};

}  // namespace GameScripts::UI
