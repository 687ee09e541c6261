// The reactive value cells the stored records use (a squad's train cost, an equipment stack's
// counts and unlock state, a history's unlock flag, a talent's level and countdown): the engine's
// ReactiveProperty, held by shared_ptr so that screens can hold and subscribe to the same cell.
// Stored as {"Value": v, "HasValue": true} (RecordJson.h).
#pragma once
#include "engine/rx/ReactiveProperty.h"

namespace GameScripts::GameData {

template <class T>
using Reactive = eng::ReactiveProperty<T>;
using ReactiveInt = Reactive<int>;
using ReactiveBool = Reactive<bool>;

}  // namespace GameScripts::GameData
