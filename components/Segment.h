#pragma once
// Base of the segment kinds (pipe, elbow, expansion joint, valve,
// non-circular section, reducer, rigid element): the piece of a run from its
// start section to the next vertex. It carries the material, the common
// attribute values and one operating-data record per load variant.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Element.h"
#include "Material.h"
#include "SegmentLoad.h"

class TSection;
class TSuperElement;
class TTroinik;
class TVessel;
class TRigidRing;
class TPart;

// The 152-byte attribute block, in its stored order.
struct TSegmentAttribValues {
    std::int32_t TypeIso = 0;   // insulation type (GetInsulationTypeName)
    float WinkIso = 0.0f;       // bedding coefficient of the insulation
    float Tmount = 20.0f;       // mounting temperature
    float RhoIso = 0.0f;
    float RhoPro = 1.0f;
    float RhoMat = 7.85f;
    float DGIDR = 0.0f;         // difference of the media's specific weights at test
    float PGIDR = 0.0f;         // test pressure
    float TGIDR = 0.0f;         // test temperature
    float PD1 = 0.0f;
    float PD2 = 0.0f;
    float PD3 = 0.0f;
    float TD1 = 0.0f;
    float TD2 = 0.0f;
    float TD3 = 0.0f;
    std::int32_t TH = -1;       // temperature history from 0, -1 none
    float Acy = 0.0f;
    float Nsig = 2.0f;
    float Nn = 10.0f;
    float Ksig = 1.0f;
    float Mmag = 1.0f;
    float K1mag = 1.0f;
    float K2mag = 1.0f;
    float Nv = 2.4f;
    float Nt = 1.5f;
    float Ndp = 1.5f;
    float Np = 1.0f;
    float Nvi = 1.8f;
    float Nti = 1.1f;
    float Eta1 = 1.0f;
    float Kc = 1.0f;
    float Kp = 1.0f;
    float Kaux = 1.0f;          // kept and stored; nothing here computes with it
    float KU = 1.0f;
    float AlfaSig = 1.0f;
    float ALFAD = 0.0f;
    float BETAD = 0.0f;
    float kZa = 1.15f;
};
static_assert(sizeof(TSegmentAttribValues) == 152, "the attribute block is 152 bytes");

// The material part, the load records and the attribute block of a segment.
class TSegmentAttrib : public TMaterial, public TSegmentAttribValues {
public:
    // The norm decides the defaults of K2mag and Eta1.
    explicit TSegmentAttrib(int normCode = 1);
    TSegmentAttrib(const TSegmentAttrib&) = delete;
    TSegmentAttrib& operator=(const TSegmentAttrib&) = delete;

    // Slot 3: one prepared (trimmed, upper-cased) line of the solvers' data
    // file. True when the key is one of the common segment keys; then the
    // value is stored, unless it is refused by a throw (a variant index out
    // of range: "Нарушение дипазона"; a number that no 32-bit value holds),
    // which leaves every value as it was.
    virtual bool ReadDatRecord(const char* line);
    // The same for a line a block reader has already prepared, its fields
    // read from just after the key: the line is not parsed again.
    bool ReadDatRecord(class TDatRecordLine& line);

    TSegmentLoads Loads;

private:
    // The key of the line read before, so that the two modulus lines of a
    // norm-202 polymer ("EX" after "KE" the cold one, the other the creep
    // one) go back to their own fields.
    std::int32_t LastDatKey = 0;
};

const char* GetInsulationTypeName(int index);
int GetInsulationTypeCount();

class TSegment : public TElement, public TSegmentAttrib {
public:
    TSegment();
    ~TSegment() override;

    TElement* CreateNew() const override;
    TElement* Clone() const override;
    // The segment's own flag: its section asks the segment.
    bool IsVisible() const override;

    // The common record of the project file; the kinds add their own after it.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;

    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    // The block stays as it was when its record count cannot be a real one.
    void LoadFromBuffer(const char*& cursor) override;

    int GetKindCode() const override;

    bool IsUndefined() const override;
    void SetUndefined() override;

    void ClearVariant(int index) override;
    void SetVariantCount(int count) override;
    int AppendVariant(TUndoRecord* undo) override;
    int InsertVariant(int index, TUndoRecord* undo) override;
    void DeleteVariant(int index, TUndoRecord* undo) override;
    void CopyVariant(int target, int source) override;
    void LoadVariantFromBuffer(const char*& cursor, int index) override;

    // Multiple selection over the common values: the material block, the
    // attribute block and the load record of every variant. A kind's
    // overrides cover its own values only and the editor calls these too,
    // qualified. The other must be a segment; a record that the other lacks
    // throws "Нарушение дипазона".
    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    // Snapshots (4 bytes, flags -1) every value that the other's given values
    // would change; changes nothing itself. True when any would change.
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;

    // The common records of the segment's data-file block; the kinds write
    // their head line before and their own lines and "END" after. Overrides
    // the material's writer of the same signature too.
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    void WriteDatRecordsNorm202(std::FILE* stream, int analysisKind);

    // The common check; each "[Ошибка]" line adds to CheckErrorCount, each
    // "[Предупреждение]" line to CheckWarningCount. False when a value check
    // failed or the material cannot be resolved; the load records' findings
    // are counted without changing the answer.
    bool CheckModel(std::FILE* stream, int type) override;
    // The material's own check slot: the common check for a static analysis.
    bool CheckModel(std::FILE* listing) override;
    bool CheckModelNorm202(std::FILE* stream, int type);

    // --- named quantities ---
    // Coded values as words: material number and class, insulation type,
    // working conditions, transported substances, temperature history.
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    // Values that apply only to some materials, modes or attached elements
    // of the model can be edited only while the model has them.
    bool CanEdit(const TQuantityInfo* quantity) const override;
    // Under norm 202 a material value compares by the segment's material
    // class alone; otherwise the element's comparison.
    bool IsValueEqual(const TQuantityInfo* quantity) override;
    bool AssignValue(const TQuantityInfo* quantity, TElement* source, TUndoRecord* undo) override;
    // --- end of named quantities ---

    // Operations the segment adds, in their table order.
    virtual float GetLength() const;
    virtual bool IsAtType2Tee() const;
    virtual TTroinik* FindTee() const;
    virtual TVessel* FindVessel() const;
    virtual int GetSpanCount() const;
    virtual TRigidRing* FindRigidRing() const;
    virtual TRigidRing* GetOrCreateRigidRing();
    virtual TRigidRing* DetachRigidRing();
    virtual float GetInsulatedDiameter() const;
    virtual float GetDiameter() const;

    // Material, attributes and load records; the element part stays.
    void Assign(const TSegment& other);

    TSection* GetStartSection() const { return GetSection(); }
    // 0 for a segment that is not on a section.
    int GetStartIndex() const;
    TSection* GetEndSection() const;
    // -1 when the run has no vertex after the start.
    int GetEndIndex() const;
    TSegment* GetPrevSegment() const;
    TSegment* GetNextSegment() const;
    // Outer diameter and wall of the pipe or reducer end that meets this
    // segment at its start and at its end; 0 where none does. At a run end
    // the other run-end segments of the node are asked.
    void GetNeighbourSizes(float& dhBefore, float& sBefore, float& dhAfter, float& sAfter) const;
    int GetPointCount() const;
    TSection* FindMiddlePoint() const;

    // Empties the list, then the pipeline's named groups that hold the segment.
    int CollectParts(std::vector<TPart*>& list) const;

    // Ke of variant 0 times Ep for polymers under norm 202, else Er.
    float GetElasticModulus() const;
    // The material block refreshed from its grade with the operating data
    // of the variant (cold and operating temperature, resource) and TGIDR;
    // the grade is looked up in the given pipeline, else the own one.
    // Throws "Нарушение дипазона" for an index outside the load records.
    bool CheckMaterialForVariant(int index, const TPipeline* pipeline = nullptr);
    // Whether the block still holds what the material base gives at the
    // operating data of variant 0, under the pipeline's norm; throws
    // "Нарушение дипазона" without load records.
    bool CheckMaterial(const TPipeline* pipeline = nullptr) const;
    // Lower-case kind name; null for a code that is not a segment kind.
    const char* GetKindName() const;

    // --- geometry along the run, neighbours, soil and intermediate points ---
    // Corner to corner: from the elbow before (or the start) to the elbow
    // after (or the end). An elbow answers the leg that leads into it.
    void GetIncrementVector(CVector3D& out) const;
    // The vector is working storage and changed on return. False, with
    // nothing changed, when an adjacent elbow's tangent would not fit.
    bool SetIncrementVector(CVector3D& vector, TUndoRecord* undo);
    bool CanSetLength(float length) const;
    // Length 0: whether the length may change at all; else CanSetLength.
    bool CanChangeLength(float length) const;
    bool SetLength(float length, TUndoRecord* undo);
    void GetDirection(CVector3D& out) const;
    // Axes across and along the segment: z along its corner-to-corner
    // vector, x horizontal where it can be; angle (radians) turns x and y
    // about z.
    void GetLocalAxes(CVector3D& x, CVector3D& y, CVector3D& z, float angle) const;
    // Among the run's segments in section order; -1 when not found.
    int GetIndexInRun() const;
    float GetPrevElbowArmLength() const;
    float GetNextElbowArmLength() const;
    // Same direction only; opposite ones are not parallel.
    bool IsParallel(const TSegment& other) const;
    float GetPointDistance(const TSection& point, float base, bool withArms) const;
    TSection* FindPointNear(float distance, float tolerance) const;
    TSection* InsertPointAt(float distance, TUndoRecord* undo);
    void ConvertPointToVertex(TSection* point, TUndoRecord* undo);
    // Tests the shift first and applies it only when the test passes.
    bool Shift(float distance, int mode, TUndoRecord* undo);
    // The segment is gone afterwards (recorded as removed, or destroyed).
    virtual void RemoveFromRun(TUndoRecord* undo);

    class TGround* FindGround() const;
    class TGround* GetOrCreateGround();
    class TGround* DetachGround();
    bool RemoveIntermediatePoints(int mask, TUndoRecord* undo);
    bool HasIntermediatePoints(int mask) const;
    void DividePoints(int count, TUndoRecord* undo);
    TSection* FindPointBefore(float distance) const;
    bool ContainsPoint(const TSection& point) const;
    int CollectNeighbours(std::vector<TSegment*>& list) const;
    int CollectAttached(int kind, std::vector<TElement*>& list) const;
    bool HasAttached(int kind) const;
    bool HasAllAttached(const std::vector<int>& kinds) const;
    bool HasInvalidIncrement() const;
    int CountIntermediatePoints() const;
    // Outer diameter and wall of the pipe before (its end values) and of the
    // pipe after (its start values); zeros where there is none.
    void GetAdjacentPipeSizes(float& d1, float& t1, float& d2, float& t2) const;
    // The tee at the node of the start (end clear) or of the end section.
    TElement* FindTeeAtEnd(bool end) const;
    // --- end of geometry along the run, neighbours, soil and intermediate points ---

    // --- export to a single-fitting model ---
    // The model's common data from this segment, its load record 0 and the
    // pipeline. Throws "Нарушение дипазона" without a load record and
    // "Не найдено воздействие" for a design seismic action naming no action;
    // what was filled before stays.
    void FillFittingModel(class TOrvElement& model) const;
    // Stage and media values of a static load case for load type 1..10 (any
    // other leaves the case as it was). A group below the pipeline's variant
    // count is a variant; above, a load combination. "Нарушение дипазона"
    // without a load record or for a group that names neither.
    void FillStaticLoad(int group, int loadType, struct STAC_LOAD& loadCase) const;
    // P, Tx, Tr, Te of the result become the combination's factor-weighted
    // sums over the load records; the factor count must match theirs.
    void SumCombination(TSegmentLoad& result, const class TLoadCombination& combination) const;
    // --- end of export to a single-fitting model ---

protected:
    // Throws "Нарушение дипазона" unless the index names a record.
    void CheckVariantIndex(int index) const;
};

bool IsSegmentKindCode(int kind);

// The frame of a straight direction: axis along it, first horizontal where
// it can be, second = axis x first.
void GetStraightAxes(const CVector3D& direction, CVector3D& first, CVector3D& second, CVector3D& axis);

