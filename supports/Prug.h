#pragma once
// Spring hanger: a chain of springs on rods that carries a run at one section
// from above. Besides the values every spring holds it keeps a test
// temperature and, per load variant, the material of a special spring.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "BasePrug.h"
#include "VariantArray.h"

// Per-variant spring-material records of a hanger.
using TSpringMaterials = TVariantSpringMaterials;

class TPrug : public TBasePrug {
public:
    using TSupport::CheckModel;

    // Values of a new hanger: two rods of 15 m, type 0, one zero displacement
    // and one default spring-material record per load variant.
    TPrug();
    ~TPrug() override;

    // Copies every value and both arrays.
    void Assign(const TPrug& other);

    TElement* CreateNew() const override { return new TPrug(); }
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool bodies) const override;
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    // 156 + 12 n + 4 + 24 m, an upper bound of the image.
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    // The same image, refused ("Не достаточная длина буфера") when it would
    // run past the available bytes; the hanger is unchanged then.
    void LoadFromBuffer(const char*& cursor, std::size_t available);
    int GetKindCode() const override { return 207; }
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;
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
    bool CanEdit(const TQuantityInfo* quantity) const override;

    void FillCommonOpor(TCommonOpor* target) const override;

    float GetChainMaxLoad(bool current) const override;
    float GetSingleSpringHeight(bool current) const override;
    float GetDoubleSpringHeight(bool current) const override;
    int FormatChainTravel(bool current, std::string* text) const override;
    int FindChainByStiffness() const override;
    int GetSelectionMode() const override;
    bool MatchesTable(bool checkLoad) const override;

    // Average cold temperature of the first operating-data record of the
    // segments at the place; 20 without segments.
    float GetAdjacentColdTemperature() const;
    // First-row permissible load of the chain's column, types 0 to 3.
    float GetTableMaxLoad(bool current) const;

    float TestTemperature = 0.0f;    // °C, special springs
    TSpringMaterials SpringMaterials; // TX, TP, BETAX, BETAP, GX, GP per variant

    // Named quantities of the hanger.
    static constexpr std::uint32_t StiffnessQuantity = 1388;
    static constexpr std::uint32_t SortQuantity = 1393;
    static constexpr std::uint32_t LoadChangeQuantity = 1395;
    static constexpr std::uint32_t CastingQuantity = 1396;
    static constexpr std::uint32_t FirstSpecialQuantity = 1398;
    static constexpr std::uint32_t LastSpecialQuantity = 1404;

    // Bytes of one variant in undo entries after the index.
    static constexpr std::size_t VariantSlotSize = sizeof(TTripleValues) + sizeof(TSpringMaterialValues);

protected:
    rigidopor::TScalarList KindValues() const override;
    rigidopor::TScalarList KindImageHead() const override;
    rigidopor::TScalarList KindImageMiddle() const override;
    int KindVariantCount() const override { return SpringMaterials.GetCount(); }
    rigidopor::TScalarList KindVariantValues(int count) const override;

private:
    // Takes over every value of a hanger read into a scratch copy.
    void TakeOver(TPrug& loaded);
};
