// Line breaking rules shared by the plain and the rich text layouts.
#pragma once

namespace eng {

// Closing punctuation (，。！？、；：）」』》” and the like) that a wrapped line must not start with;
// the character before it moves down with it.
bool NoLineStart(char32_t c);

}  // namespace eng
