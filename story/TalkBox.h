// TalkBox: the speech bubble over a unit or a story actor. It says one line at a time.
//
// Say(content, adaptWidth, showBg, hasAni, timeRatio) shows the line and completes (true) when the
// line's time is over:
//   - an empty line completes at once and changes nothing;
//   - the background shows when showBg; the text keeps the bubble's own width unless adaptWidth,
//     which lets the line set its width;
//   - with an emoji frame, a line holding "[name]" (a bare file name) shows the picture "图标/表情包/name.png" instead
//     of its text, with the background hidden, and holds 1000 + 20 x ratio x L ms, L being the
//     length of the text the bubble showed before;
//   - "${player}" becomes the leading character's name;
//   - the rich text shows the line at once and holds it 1000 + 20 x ratio x N ms (N characters);
//     plot lines use ratio 3, so a 10-character line stays 1.6 s;
//   - without rich text, the plain text types one character every 0.03 s with hasAni (done at the
//     tick after the last one, no hold), or shows at once without.
// Times are real time. Two overlapping Says on one bubble both run to their own end; the newer
// text shows. The caller shows the bubble's object before Say and hides it after, where it wants.
//
// FaceTo mirrors the bubble's frame; the text is turned back so that it still reads left to right.
//
// SpriteRenderSizeAdapter: keeps a frame sprite as large as its text plus a border (every frame,
// when the text changed). SpriteRenderAdapter: the emoji frame's data (frame, picture, border).
#pragma once
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
}  // namespace eng

namespace GameScripts::Game {

enum class FaceDirection : int { Left = -1, Right = 1 };

class SpriteRenderAdapter : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> spRen, view;
  eng::Vec2 expand{0, 0};
  std::string _textContent;
};

class SpriteRenderSizeAdapter : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> spRen;
  eng::Ref<eng::TextMesh> richText;
  eng::Vec2 expand{0.4f, 0.3f};
  std::string _textContent;
  void LateUpdate() override;
  // Sizes the frame to the text now.
  void Fit();
};

class TalkBox : public eng::Component {
 public:
  eng::Ref<eng::GameObject> bg;
  eng::Ref<eng::TextMesh> richText;  // may be absent
  eng::Ref<eng::TextMesh> textMesh;  // the plain text, used without rich text
  eng::Ref<SpriteRenderAdapter> emojiSizeFitter;  // may be absent: then no emojis
  eng::Vec2 bgBorderPos{0, 0}, bgBorderSize{0.3f, 0.3f};
  float _initWidth = 0;

  void Awake() override;
  eng::Task<bool> Say(std::string content, bool apdaptWidth, bool showBg, bool hasAni, int timeRatio);
  void FaceTo(FaceDirection face);

  // The text the bubble shows now.
  std::string shownText() const;

  // Builds a bubble (inactive) under `parent`, its tail at the parent's origin raised by `height`.
  static TalkBox* Create(eng::GameObject* parent, float height, float width = 4.2f);
  // The same bubble with a plain text mesh instead of the rich text (lines type themselves in).
  static TalkBox* CreatePlain(eng::GameObject* parent, float height, float width = 4.2f);
  // A name between "[" and "]" that names an emoji picture: a bare file name (no folder, no "..").
  static bool IsEmojiName(const std::string& name);
};

// Gives every unit built from now on its speech bubble over the head (the battle's Role::talkBox).
void RegisterUnitTalkBoxes();

// The hold time of a line of `chars` characters in a rich-text bubble.
inline int TalkHoldMs(size_t chars, int timeRatio) { return 1000 + 20 * timeRatio * (int)chars; }

}  // namespace GameScripts::Game
