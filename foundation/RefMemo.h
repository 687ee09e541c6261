// RefMemo: the answer of a Ref's get() for code that asks the same Ref every frame.
//
// Ref::get locks a weak pointer (two atomic operations) on every call. A memo keeps the raw pointer
// it found together with the owner the Ref named then. While the Ref still names that owner, the
// owner's use count is not zero and the object is not destroyed, the raw pointer is the answer,
// exactly as get() would give it; a Ref pointed elsewhere or reset is looked up again. A dead or
// destroyed object is never handed out.
#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace GameScripts {

template <class T>
class RefMemo {
 public:
  T* get(const eng::Ref<T>& r) const {
    const std::weak_ptr<T>& w = r.weak();
    if (w.owner_before(owner_) || owner_.owner_before(w)) {
      owner_ = w;
      raw_ = r.get();
    }
    if (!raw_ || owner_.expired() || raw_->IsDestroyed()) return nullptr;
    return raw_;
  }

 private:
  mutable std::weak_ptr<T> owner_;
  mutable T* raw_ = nullptr;
};

}  // namespace GameScripts
