#pragma once
// A count of structural changes to the models in memory: section lists,
// the segments sections hold and every element list. Result records that
// have checked their arrays against a run's shape skip that walk while the
// count stands; any change makes the next read walk the run again.
#include <atomic>
#include <cstdint>

inline std::atomic<std::uint64_t> ModelShapeRevision{1};

inline void NoteShapeChange()
{
    ModelShapeRevision.fetch_add(1, std::memory_order_relaxed);
}

inline std::uint64_t GetShapeRevision()
{
    return ModelShapeRevision.load(std::memory_order_relaxed);
}
