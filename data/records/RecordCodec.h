// The save codec of a record type, compiled once: the record's header declares it right after the
// record's namespace block, and the record's own .cpp defines it. Every other file that saves or
// loads the record (or a list, map or pointer of it) calls that one definition instead of compiling
// the record's Describe for reading and writing again.
//
//   // EquipItem.h, at file scope after the namespace:
//   GS_RECORD_CODEC(GameScripts::GameData::EquipItem)
//   // EquipItem.cpp, at file scope, after including data/records/RecordJson.h:
//   GS_RECORD_CODEC_DEFINE(GameScripts::GameData::EquipItem)
#pragma once
#include "foundation/save/Json.h"

#define GS_RECORD_CODEC(T)                                        \
  template <>                                                     \
  struct GameScripts::Json::Adapter<T> {                          \
    static void Write(GameScripts::Json::Writer& w, const T& v);  \
    static void Read(const GameScripts::Json::Node& n, T& v);     \
  };

#define GS_RECORD_CODEC_DEFINE(T)                                                     \
  void GameScripts::Json::Adapter<T>::Write(GameScripts::Json::Writer& w, const T& v) { \
    GameScripts::Json::RecordAdapter<T>::Write(w, v);                                  \
  }                                                                                    \
  void GameScripts::Json::Adapter<T>::Read(const GameScripts::Json::Node& n, T& v) {   \
    GameScripts::Json::RecordAdapter<T>::Read(n, v);                                   \
  }
