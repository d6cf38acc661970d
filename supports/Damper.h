#pragma once
// Damper: up to six links, one per direction X, Y, Z, RX, RY, RZ of its
// coordinate system (global, the place's local frame or three user axes),
// each absent, rigid or visco-elastic with stiffness and damping per load
// variant. Placed at a section point of a run or at a node.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Support.h"
#include "SupportLink.h"

// Values held once, in record order.
struct TDamperData {
    float AllowedDisp[6] = {};  // X, Y, Z (length), RX, RY, RZ (degrees)
    std::int32_t TypeCS = 0;    // 0 global, 1 local, 2 user
    float Angle = 0.0f;         // turn of the local system, degrees
    float Axes[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
};
static_assert(sizeof(TDamperData) == 68);

class TDamper : public TSupport, public TDamperData {
public:
    using TSupport::CheckModel;

    // Six empty links owned by the damper, one pair per load variant of the
    // owner pipeline.
    TDamper();
    ~TDamper() override;

    // Copies every value and the six links.
    void Assign(const TDamper& other);

    TElement* CreateNew() const override { return new TDamper(); }
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool bodies) const override;
    int GetKindCode() const override { return 225; }

    // A failed read (own fields or any link) leaves the damper as it was.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    // Exactly 68 + the six links' images.
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    // Refused ("Не достаточная длина буфера") when the image would run past
    // available bytes; the damper is unchanged on failure.
    void LoadFromBuffer(const char*& cursor, std::size_t available);

    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;
    bool IsUndefined() const override;
    void SetUndefined() override;

    void ClearVariant(int index) override;
    void SetVariantCount(int count) override;
    int AppendVariant(TUndoRecord* undo) override;
    int InsertVariant(int index, TUndoRecord* undo) override;
    void DeleteVariant(int index, TUndoRecord* undo) override;
    void CopyVariant(int target, int source) override;
    void LoadVariantFromBuffer(const char*& cursor, int index) override;

    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;
    // Link quantities as the link support answers its own: a link of type 0
    // makes its other values neither editable nor compared; stiffness and
    // damping are editable only for a visco-elastic link.
    bool CanEdit(const TQuantityInfo* quantity) const override;
    bool IsValueEqual(const TQuantityInfo* quantity) override;

    void GetActiveDirections(bool directions[6]) const override;
    void FillCommonOpor(TCommonOpor* target) const override;
    void GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const override;
    bool UsesLocalAxes() const override { return TypeCS != 0; }
    bool HasTurnedAxes() const override { return TypeCS != 0; }
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;
    bool GetLocalSystemAngle(float& angle) const override;

    TSupportLink& Link(int direction) { return Links[direction]; }
    const TSupportLink& Link(int direction) const { return Links[direction]; }

    // Named quantities the class serves itself.
    static constexpr std::uint32_t TypeCSQuantity = 1438;
    static constexpr std::uint32_t FirstLinkQuantity = 1440; // + 10 per link: type, one-way, stiffness
    // The link (0 to 5) and the place within its ten ids (0 type, 1 one-way,
    // 2 stiffness, 3 damping, 9 allowable load) of a quantity 1440 to 1499.
    static bool LinkOfQuantity(const TQuantityInfo* quantity, int& link, int& offset);

    // The bytes of one load variant in undo entries: one pair per link.
    static constexpr std::size_t VariantSlotSize = 6 * sizeof(TLinkPair);
    static constexpr std::size_t OwnImageSize = sizeof(TDamperData);

private:
    TSupportLink Links[6];
};
