// A count that moves whenever a GameObject is destroyed or freed. A cache of object pointers found
// alive at one count holds only live objects while the count stays the same: it may skip asking
// each one again (a frame of the battle usually destroys nothing).
#pragma once

namespace eng {

namespace detail {
extern unsigned long long g_objectTeardowns;
}
inline unsigned long long ObjectTeardowns() { return detail::g_objectTeardowns; }

}  // namespace eng
