// The stored forms of the stats and reactive cells that the records carry, for the save store's
// codec. Include from .cpp files that write or read records.
//   stat:     {"min", "max", "ratio", "properties": [{"type", "value"}...], "Value"}
//   reactive: {"Value": v, "HasValue": true} (reading takes "Value" only)
#pragma once
#include "data/records/Reactive.h"
#include "foundation/save/Json.h"
#include "foundation/save/JsonAdapters.h"
