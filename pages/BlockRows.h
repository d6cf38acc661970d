#pragma once
// What the row blocks of the segment pages share: rows described by tables
// (caption, bound field, unit, range, row words and when the row shows),
// added and refreshed by one pair of functions, the per-variant caption and
// the apply through the document.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

class CHeader;
class CItem;
class TAttributeBox;
class TElement;
class TPipeline;
class TSegment;

// Where a row's field lies in the segment copy.
enum class TRowPlace : std::uint8_t {
    Material,   // TMaterialValues
    Attrib,     // TSegmentAttribValues
    Variant,    // TSegmentLoadValues of the current load variant
    Pipe,       // TPipeAttrib (pipe-like copies only)
    Elbow,      // TElbowAttrib (elbow copies only)
    Soil,       // the soil attached to the copy (TGround)
    Ring,       // the stiffening ring attached to the copy (TRigidRingValues)
    Armature,   // TArmatureAttrib (valve copies only)
    Compense,   // TCompenseAttrib (expansion-joint copies only)
    Stiffness,  // TCompenseStiffness of the current variant (joint copies)
    Nkolc,      // TNkolcAttrib (non-circular section copies only)
    GorVyra,    // TGorVyra (pipe copies only)
    Reducer,    // TReducerAttrib (reducer copies only)
    None,       // not bound
};

// What decides a row's visibility.
struct TRowContext {
    int Norm = 1;
    int Variant = 0;
    // 1 polymer, 0 metal, anything else a mixed selection.
    std::int32_t Polymer = 0;
    std::int32_t MatType = 0;
    int AdditionalModes = 0;
    // The soil copy's presence and cushion, the insulation kind.
    std::int32_t Soil = 0;
    std::int32_t Cushion = 0;
    std::int32_t Insulation = 0;
    bool Tee = false;
    bool Elbow = false;
    bool IsPolymer() const { return Polymer == 1; }
    bool IsMetal() const { return Polymer == 0; }
    bool First() const { return Variant == 0; }
};

// Whether the norm is one of the list; the rows that always show.
inline bool NormIn(int norm, std::initializer_list<int> norms)
{
    for (int n : norms)
        if (n == norm)
            return true;
    return false;
}
inline bool RowAlways(const TRowContext&)
{
    return true;
}

struct TRowDef {
    const char* Caption;
    TRowPlace Place;
    std::size_t Offset;
    std::int32_t Type;       // itReal or itInteger
    std::int32_t Style;      // isEdit unless said
    int UnitGroup;           // pipeline unit group, -1 none
    const char* FixedUnit;   // unit text when no group
    float Min, Max;
    std::int32_t LowKind, HighKind;
    std::int32_t Id;
    std::int32_t Mask;
    bool (*Shown)(const TRowContext&);
    int Precision = -1;
};

// Pipeline unit groups the blocks use.
enum : int {
    ugGeometry = 0,
    ugDiameters = 1,
    ugArea = 2,
    ugInertia = 3,
    ugAngle = 4,
    ugDistributed = 5,
    ugStress = 6,
    ugDensity = 7,
    ugSpecificWeight = 8,
    ugForce = 9,
    ugMoment = 10,
    ugLinearStiffness = 11,
    ugAngularStiffness = 12,
    ugTemperature = 14,
    ugAlfa = 20,
    ugBeta = 21,
};

// The address of a row's field in the copy for the variant; null when the
// copy lacks that part. A variant the copy has no record for throws
// "Нарушение дипазона".
void* RowField(TSegment& segment, const TRowDef& def, int variant);

// Appends the rows to the header, bound to the first variant's record.
void AddDefinedRows(CHeader* header, const TRowDef* defs, std::size_t count, TSegment& segment, int firstIndex = 0);
// A group header that carries a value of its own, described like a row.
CHeader* AddDefinedHeader(TAttributeBox* box, const TRowDef& def, TSegment& segment);
void LoadDefinedHeader(TAttributeBox* box, CHeader* header, const TRowDef& def, TSegment& segment,
                       const TRowContext& context);
// The given product weights and distributed loads of every variant record
// both segments have: what the valve and joint pages edit per variant.
void AssignGivenVariantLoads(TSegment& target, const TSegment& copy);
// Rebinds, loads, sets units and visibility of the rows from the header's
// row firstIndex on; per-variant rows get their captions by SetVariantCaption.
void LoadDefinedRows(TAttributeBox* box, CHeader* header, const TRowDef* defs, std::size_t count, TSegment& segment,
                     const TRowContext& context, int firstIndex = 0);
// The unit text and factor of a pipeline unit group, or the fixed text.
void SetRowUnits(CItem* item, int unitGroup, const char* fixedUnit);

// The caption alone for the first variant, "%s (%d)" with the variant's
// index for any other, highlighted then.
void SetVariantCaption(CItem* item, const char* caption);
void SetVariantCaption(CItem* item, const char* caption, int variant);

// The current pipeline's norm, variant and additional modes, and the copy's
// polymer flag and class.
TRowContext MakeRowContext(const TSegment& segment);
TPipeline* GetRowPipeline();

// The copy applied through the document with the mask (whatever the mode);
// false when nothing was applied.
bool ApplyBlockCopy(TElement* copy, int mask);
// The top-level header with the id, or null.
CHeader* FindHeaderById(TAttributeBox* box, std::int32_t id);
int HeaderIndex(TAttributeBox* box, const CHeader* header);
