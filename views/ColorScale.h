#pragma once
// Colour scale of distinct values found in a model (diameters, materials...),
// each with a label, a colour and a shown flag. The sibling element library
// edits a copy of this record as it stands (Execute code 5), so the field
// order and layout are fixed; the lists and the entries are plain owned
// blocks for the same reason.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Vector3D.h"

inline constexpr int ColorScaleLabelSize = 64;

struct TColorScaleValueNode {
    TColorScaleValueNode* Next;
    float Value;
};

struct TColorScaleRecordNode {
    TColorScaleRecordNode* Next;
    char Label[ColorScaleLabelSize];
    uint32_t Color;
};

struct TColorScaleEntry {
    float Value;
    uint32_t Color;
    char Label[ColorScaleLabelSize];
    uint8_t Shown;
};

struct TColorScale {
    // Staged values and their records: circular singly linked lists kept by
    // their last node, which links to the first.
    int32_t ValueCount;
    TColorScaleValueNode* LastValue;
    int32_t RecordCount;
    TColorScaleRecordNode* LastRecord;
    TColorScaleEntry* Entries;
    int32_t Count;
    uint32_t Flags; // low byte: the scale is shown
    uint32_t DefaultColor;

    TColorScale();
    TColorScale(const TColorScale& other);
    TColorScale& operator=(const TColorScale& other);
    ~TColorScale();

    void AddValue(float value, const char* label, uint32_t color);
    void AddLabel(const char* label, float value, uint32_t color);
    int StagedLabelIndex(const char* label) const;
    void Commit(bool gradient);
    void Clear();
    int StagedCount() const { return ValueCount; }
    int EntryCount() const { return Count; }
    int HiddenCount() const;
    TColorScaleEntry& EntryAt(int i);
    const TColorScaleEntry& EntryAt(int i) const;
    int IndexOfValue(float x) const;
    int IndexOfLabel(const char* label) const;
    uint32_t ColorOf(float x) const;
    CVector3D ColorVectorOf(float x) const;
    uint32_t ColorOfLabel(const char* label) const;
    CVector3D ColorVectorOfLabel(const char* label) const;
    void SetColorOfLabel(const char* label, uint32_t color);
    void SortAscending();
    void SortDescending();

    bool IsShown() const { return (Flags & 0xFF) != 0; }
    void SetShown(bool shown) { Flags = (Flags & ~0xFFu) | (shown ? 1u : 0u); }

private:
    void Stage(float value, const char* label, uint32_t color);
    void FreeStaged();
    void Resize(int count);
    void Sort(bool ascending);
};

static_assert(std::is_standard_layout_v<TColorScale>);
static_assert(std::is_standard_layout_v<TColorScaleEntry>);
static_assert(offsetof(TColorScaleEntry, Label) == 8);
static_assert(offsetof(TColorScaleEntry, Shown) == 72);
static_assert(sizeof(TColorScaleEntry) == 76);
static_assert(offsetof(TColorScale, LastValue) == 8);
static_assert(offsetof(TColorScale, RecordCount) == 16);
static_assert(offsetof(TColorScale, LastRecord) == 24);
static_assert(offsetof(TColorScale, Entries) == 32);
static_assert(offsetof(TColorScale, Count) == 40);
static_assert(offsetof(TColorScale, Flags) == 44);
static_assert(offsetof(TColorScale, DefaultColor) == 48);
