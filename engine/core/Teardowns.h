// A count that moves whenever a GameObject or a component is destroyed, or a GameObject freed (its
// components go with it; a component with an object is freed no other way). A cache of object or
// component pointers found alive at one count holds only live ones while the count stays the same:
// it may skip asking each one again (a frame of the battle usually destroys nothing).
#pragma once

namespace eng {

namespace detail {
extern unsigned long long g_objectTeardowns;
}
inline unsigned long long ObjectTeardowns() { return detail::g_objectTeardowns; }

}  // namespace eng
