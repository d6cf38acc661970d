#pragma once
// The stiffening rings of a straight pipe: rings of one size welded onto the
// pipe at a constant spacing, held in the list of the pipe's start section,
// with the material block of the rings.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Element.h"
#include "Material.h"

// The ring's six values, in the order of its buffer image.
struct TRigidRingValues {
    std::int32_t Exist = 1;   // rings present (quantity 1290)
    float LC = 0.0f;          // distance between the ring axes
    float LK = 0.0f;          // width of the ring cross-section
    float AK = 0.0f;          // area of the ring cross-section
    float IK = 0.0f;          // moment of inertia of the ring cross-section
    float ECC = 0.0f;         // centre of the ring section to the wall's middle surface
};
static_assert(sizeof(TRigidRingValues) == 24, "the ring's values are six words");

class TRigidRing : public TElement, public TMaterial, public TRigidRingValues {
public:
    TRigidRing() = default;
    ~TRigidRing() override;

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    int GetKindCode() const override { return 223; }

    // The material block, five values and, up to release 202110, the weld
    // coefficient of variant 0 of the pipe the ring sits on.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;

    // The material block and the six values, so that a copied or undone ring
    // keeps its material.
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;

    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement*) const override { return false; }
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    // The ring's lines inside the pipe's block; the material is not written.
    // Serves the material block's slot of the same name as well.
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE*) override { return false; }
    bool CheckModel(std::FILE* stream, int type) override;
    // The material block's check is the ring's.
    bool CheckModel(std::FILE* stream) override { return CheckModel(stream, 0); }

    bool IsUndefined() const override;
    void SetUndefined() override;

    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;

    void Assign(const TRigidRing& other);
    bool DiffersFrom(const TRigidRing& other) const;
};

// Bytes of the ring's buffer image.
inline constexpr int RigidRingBufferSize = static_cast<int>(TMaterial::PackedSize + sizeof(TRigidRingValues));
