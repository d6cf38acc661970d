#pragma once
// Spring support: a chain of springs under the pipe that carries a run at one
// section from below; the pipe rests on it with friction along and across
// its horizontal direction, so the support has axes of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "BasePrug.h"
#include "VariantArray.h"

class TUpOpor : public TBasePrug {
public:
    using TSupport::CheckModel;

    // Values of a new support: type 5275, friction 0.3 both ways, one zero
    // displacement record per load variant.
    TUpOpor();
    ~TUpOpor() override;

    // Copies what the property page edits: neither the rod length nor the
    // solver's last selection.
    void Assign(const TUpOpor& other);

    TElement* CreateNew() const override { return new TUpOpor(); }
    TElement* Clone() const override;
    CVector3D GetDisplayColor(bool bodies) const override;
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    // 140 + 12 n, an upper bound of the image.
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    // The same image, refused ("Не достаточная длина буфера") when it would
    // run past the available bytes; the support is unchanged then.
    void LoadFromBuffer(const char*& cursor, std::size_t available);
    int GetKindCode() const override { return 220; }
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;
    // The rod length too, which the support keeps but does not compare.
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
    bool CanEdit(const TQuantityInfo* quantity) const override;

    bool HasFriction() const override;
    bool IsOneSided() const override { return false; }
    void FillCommonOpor(TCommonOpor* target) const override;
    // x along the horizontal projection of the pipe, y across it, z up.
    void GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const override;
    bool UsesLocalAxes() const override { return false; }
    bool IsInLocalSystem() const override { return false; }
    bool HasTurnedAxes() const override;

    float GetChainMaxLoad(bool current) const override;
    float GetSingleSpringHeight(bool current) const override;
    float GetDoubleSpringHeight(bool current) const override;
    int FormatChainTravel(bool current, std::string* text) const override;
    int FindChainByStiffness() const override;
    int GetSelectionMode() const override;
    bool MatchesTable(bool checkLoad) const override;

    float AxialFriction = 0.3f;   // along the pipe
    float LateralFriction = 0.3f; // across it

    // Named quantities of the support.
    static constexpr std::uint32_t SortQuantity = 1416;
    static constexpr std::uint32_t CastingQuantity = 1419;

protected:
    rigidopor::TScalarList KindValues() const override;

private:
    void TakeOver(TUpOpor& loaded);
};
