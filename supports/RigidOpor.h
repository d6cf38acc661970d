#pragma once
// What the anchor, fixed, sliding and guide supports share: own
// displacements per load variant beside one block of values, handled alike
// by the project file, the buffer image, the data file, the multiple
// selection and the load variants. The support class names its parts:
// Displacements, OwnValues() (the block as the image keeps it), FileValues
// (the block's project-file layout by release), Scalars (its values for the
// multiple selection), DatKeyword and ImageSize; it may hide the hooks
// below. The steps live in RigidOporMembers.h. Include Support.h, which
// includes this after the support base classes.
#include <cstddef>
#include <cstdio>

#include "RigidOporParts.h"
#include "Support.h"

class TDatRecordLine;

// One walk over a block's values, reading or writing a project file.
struct TFileValueWalk {
    std::FILE* File;
    int Version;
    bool Writing;
    void Field(void* value, std::size_t size) const;
};

namespace rigidopor {
// The permissible loads of an anchor or fixed support, {static, seismic}
// per direction: the whole array from pairsRelease on, the static values
// alone from staticRelease on, nothing before.
template <std::size_t N>
void WalkLimitPairs(const TFileValueWalk& walk, float (&limits)[N][2], int pairsRelease, int staticRelease)
{
    if (walk.Version >= pairsRelease) {
        walk.Field(limits, sizeof limits);
    } else if (walk.Version >= staticRelease) {
        for (auto& pair : limits)
            walk.Field(&pair[0], sizeof(float));
    }
}

template <std::size_t N>
TScalarList LimitPairScalars(float (&limits)[N][2])
{
    TScalarList list;
    for (auto& pair : limits)
        for (float& value : pair)
            list.push_back(Real(value));
    return list;
}
} // namespace rigidopor

template <class Self>
class TRigidOporOf : public TOpor {
public:
    TElement* CreateNew() const override { return new Self(); }
    TElement* Clone() const override;

    // Read into copies first: a failed record leaves the support as it was.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    // Refused ("Не достаточная длина буфера") when the image would run past
    // the available bytes; the support is unchanged then.
    void LoadFromBuffer(const char*& cursor, std::size_t available);
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    bool ReadDatRecords(std::FILE* stream) override;
    bool CheckModel(std::FILE* stream, int type) override;

    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;
    bool IsUndefined() const override;
    void SetUndefined() override;

    void ClearVariant(int index) override;
    void SetVariantCount(int count) override;
    int AppendVariant(TUndoRecord* undo) override;
    int InsertVariant(int index, TUndoRecord* undo) override;
    void DeleteVariant(int index, TUndoRecord* undo) override;
    void CopyVariant(int target, int source) override;
    void LoadVariantFromBuffer(const char*& cursor, int index) override;

    // The own displacements of the current variant; the class's own texts
    // otherwise.
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;
    // The directions the own displacements name.
    void GetActiveDirections(bool directions[6]) const override;

    // Hooks: data-file lines after the "DISP" lines, a data-file key other
    // than "DISP" and "END", and edit texts of the class's own quantities.
    void WriteDatValues(std::FILE*) const {}
    void ReadDatValue(TDatRecordLine&) {}
    const char* GetOwnEditFormat(const TQuantityInfo*) const { return nullptr; }

protected:
    // As many own displacements as the pipeline has load variants.
    void ResetDisplacements();
    // At most one line per load case: the first load over its limit.
    // The three own translations of each variant into a general support,
    // with stiffness 1 in its first stiffDirections directions; and back.
    void FillCommonTranslations(TCommonOpor* target, int stiffDirections) const;
    void TakeCommonTranslations(const TCommonOpor* source);
    template <std::size_t N>
    void CheckLimitPairs(const float (&limits)[N][2], int loadCase, TResAsStac* result, TResAsStac* marking,
                         std::FILE* listing);

private:
    Self& Me() { return static_cast<Self&>(*this); }
    const Self& Me() const { return static_cast<const Self&>(*this); }
};

// The sliding and guide supports beside that: a one-sided flag (Oneway,
// named quantity Self::OnewayQuantity, "Да"/"Нет") and two frictions (the
// members Self::AlongFriction and Self::AcrossFriction name), read from the
// data file's "ONEWAY" and "CF_FRIC" lines, and axes of their own.
template <class Self>
class TFrictionOporOf : public TRigidOporOf<Self> {
public:
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;
    bool HasFriction() const override { return Along() != 0.0f || Across() != 0.0f; }
    bool IsOneSided() const override { return Me().Oneway != 0; }
    bool HasTurnedAxes() const override;

    // "(along, across)" for the friction view; nothing without friction.
    const char* GetOwnEditFormat(const TQuantityInfo* quantity) const;
    void ReadDatValue(TDatRecordLine& line);

protected:
    // An upward vertical load: a lift-off of a one-sided support, otherwise
    // the upward load itself.
    void ReportUpwardLoad(const TSupport::TResultCheck& check, TResAsStac* result, std::FILE* listing) const;
    // The frictions and the one-sided flag into a general support; and back.
    void FillCommonFriction(TCommonOpor* target) const;
    void TakeCommonFriction(const TCommonOpor* source);

private:
    const Self& Me() const { return static_cast<const Self&>(*this); }
    float Along() const { return Me().*Self::AlongFriction; }
    float Across() const { return Me().*Self::AcrossFriction; }
};

// The anchor is the first rigid support; includers of Support.h find it here,
// after the template it derives from.
#include "MertvOpor.h"
