// Floating texts.
//   TextMeshLimitter.Convert breaks a text after every `limitLength` characters (no break after the
//   last piece): ten characters with limit 5 give two lines, eleven give three.
//   FlutterText.Show(content, dir, duration): the converted text, the object and its text scaled to
//   (dir.x, dir.y), the object destroyed `duration` seconds later.
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace eng {
class TextMesh;
}

namespace GameScripts {

class TextMeshLimitter : public eng::Component {
 public:
  int limitLength = 8;
  std::string Convert(const std::string& content) const;
};

class FlutterText : public eng::Component {
 public:
  eng::Ref<eng::TextMesh> text;
  eng::Ref<TextMeshLimitter> meshLimitter;
  void Show(const std::string& content, eng::Vec2 dir, float duration);
};

}  // namespace GameScripts
