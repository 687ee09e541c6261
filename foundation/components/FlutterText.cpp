/*
 * Fills a floating label with text, wrapped if a limiter is set, and schedules the label's
 * removal.
 */
#include "foundation/components/FlutterText.h"

#include "engine/render/Font.h"

namespace GameScripts {

std::string TextMeshLimitter::Convert(const std::string& content) const {
  if (limitLength <= 0) return content;
  std::string out;
  int n = 0;
  for (size_t i = 0; i < content.size();) {
    unsigned char c = (unsigned char)content[i];
    // The lead byte gives the length of a UTF-8 character, so a break never splits one: 0xE4 >> 4
    // is 14, hence three bytes. A byte that fits no pattern counts as one character.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (n > 0 && n % limitLength == 0) out += '\n';
    out.append(content, i, len);
    i += len;
    ++n;
  }
  return out;
}

void FlutterText::Show(const std::string& content, eng::Vec2 dir, float duration) {
  auto* t = text.get();
  if (t) t->text = meshLimitter ? meshLimitter->Convert(content) : content;
  transform().localScale = {dir.x, dir.y, 0};
  if (t && t->gameObject() != gameObject()) t->transform().localScale = {dir.x, dir.y, 0};
  eng::GameObject::Destroy(gameObject(), duration);
}

}  // namespace GameScripts
