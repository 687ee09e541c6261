// Save store costs: one record write (a record of about 10 KB, crash-safe with a flush to disk)
// and the load of 20 such records.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "foundation/save/AtomicFile.h"
#include "foundation/save/Json.h"
#include "foundation/save/SaveMgr.h"

using GameScripts::SaveMgr;

namespace {
// Times saving, loading and encoding one synthetic record. Entry and Record each list their fields
// once in a Describe template, and the visitor passed in decides what is done with them, so the
// same list serves ToJson and Load. Benchmarks that touch files first create a Dir, which points
// the user folder at a temporary path and deletes it at the end.
struct Entry {
  std::string id;
  int level = 0;
  float ratio = 0;
  bool locked = false;
  template <class V>
  void Describe(V& v) {
    v.Field("id", id);
    v.Field("level", level);
    v.Field("ratio", ratio);
    v.Field("locked", locked);
  }
};
struct Record {
  std::vector<Entry> items;
  std::vector<int> ids;
  template <class V>
  void Describe(V& v) {
    v.Field("items", items);
    v.Field("ids", ids);
  }
};
Record MakeRecord() {
  Record r;
  // Varies the values between entries: i = 31 gives level 1, ratio 11.47 and locked false, while i
  // = 30 gives level 0 and locked true.
  for (int i = 0; i < 160; ++i) r.items.push_back({"装备_" + std::to_string(i), i % 30, i * 0.37f, i % 3 == 0});
  for (int i = 0; i < 200; ++i) r.ids.push_back(1000 + i);
  return r;
}
struct Dir {
  Dir() {
    char t[] = "/tmp/save_bench_XXXXXX";
    path = mkdtemp(t);
    eng::Assets::SetUserDir(path);
    eng::Log::SetQuiet(true);
  }
  ~Dir() { std::filesystem::remove_all(path); }
  std::string path;
};
}  // namespace

static void BM_SaveRecord10KB(benchmark::State& st) {
  Dir d;
  // Argument 1 keeps the flush to disk and 0 skips it. The switch is global, so it is set back to
  // true after the loop for the benchmarks that follow.
  GameScripts::AtomicFile::SetSyncToDisk(st.range(0) != 0);
  Record r = MakeRecord();
  // Encoded once outside the loop, so the reported size costs no measured time.
  st.counters["bytes"] = (double)GameScripts::Json::ToJson(r).size();
  for (auto _ : st) SaveMgr::Save("player/storage/EquipItem", r);
  GameScripts::AtomicFile::SetSyncToDisk(true);
}
BENCHMARK(BM_SaveRecord10KB)->Arg(1)->Arg(0)->ArgName("sync")->Unit(benchmark::kMicrosecond);

static void BM_Load20Records(benchmark::State& st) {
  Dir d;
  Record r = MakeRecord();
  for (int i = 0; i < 20; ++i) SaveMgr::Save("player/storage/r" + std::to_string(i), r);
  for (auto _ : st) {
    size_t n = 0;
    for (int i = 0; i < 20; ++i) n += SaveMgr::Load<Record>("player/storage/r" + std::to_string(i)).Result().items.size();
    // The sum, 20 * 160 = 3200 when all records load in full, is handed over so the compiler
    // cannot drop the work as unused.
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Load20Records)->Unit(benchmark::kMillisecond);

static void BM_EncodeRecord10KB(benchmark::State& st) {
  Record r = MakeRecord();
  for (auto _ : st) benchmark::DoNotOptimize(GameScripts::Json::ToJson(r));
}
BENCHMARK(BM_EncodeRecord10KB)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
