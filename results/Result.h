#pragma once
// Result arrays laid out along the runs of a pipeline model: per run the
// point records and the elements between consecutive result points, plus the
// model's tee, support and spring nodes with their records. The arrays are
// sized for the model as it was when the object was built; every reader and
// copy checks the shape it writes into.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "SupportResultRecord.h"
#include "VariantArray.h"
#include "Vector3D.h"

class CResult;
class TBasePrug;
class TPipeline;
class TPipelineDoc;
class TResStac;
class TResultFile;
class TRunResult;
class TSegment;
class TSuperElement;

// Six loads of a support and the state word that the checks set.
using TSupportResult = TSupportResultRecord;

// The record of one spring in the static results: the vertical-support
// forces of the three load states, two displacements at its point and the
// values the spring tables show.
struct TSpringResult {
    TBasePrug* Spring = nullptr;
    float ColdLoad[3] = {};
    float WorkingLoad[3] = {};
    float TestLoad[3] = {};
    float TransitionDisplacement[3] = {};
    float WorkingDisplacement[3] = {};
    float ColdDeflection = 0.0f;
    float ColdDeflection2 = 0.0f;
    float WorkingDeflection = 0.0f;
    float WorkingDeflection2 = 0.0f;
    char WorkingText[80] = {};
    char ColdText[80] = {};
    float LoadChange = 0.0f;
    float ColdReserve = 0.0f;
    float WorkingReserve = 0.0f;
    float ThirdReserve = 0.0f;
    float ThermalElongation = 0.0f;
};

// The forces and stresses that every item read writes share one cache line
// of their own, so a read touches one line an element.
struct alignas(64) TElementResult {
    // The element's frame at its start (end 0) or end (end 1): across,
    // across, along; an elbow's frame is radial in its plane.
    void GetAxes(int end, CVector3D& e1, CVector3D& e2, CVector3D& e3) const;
    // False on valves, non-circular sections, rigid elements and expansion
    // joints, and without a segment.
    bool HasStressCheck() const;
    // The equivalent stress of a straight pipe at radius r (mm) and angle
    // phi (radians) round the section into both ends' stress values.
    void ComputeEquivalentStress(float radius, float angle);

    float StartForces[6] = {};
    float EndForces[6] = {};
    float StartStress = 0.0f;
    float StartAllowable = 0.0f;
    float EndStress = 0.0f;
    float EndAllowable = 0.0f;
    TSegment* Segment = nullptr;
    TRunResult* Owner = nullptr;
    std::int32_t Index = 0;
    // Filled by the display operations; FLT_MAX: nothing to show.
    float StartDisplay = 0.0f;
    float EndDisplay = 0.0f;
};

struct TTeeResult {
    CResult* Owner = nullptr;
    std::int32_t NodeNumber = 0;
    float Value = 0.0f;
    float Allowable = 0.0f;

    TPipelineDoc* GetDocument() const;
    bool Read(TResultFile& file);
};

class TRunResult {
public:
    TRunResult() = default;
    // Elements point back at their record: a copy would point at the old
    // one, a move takes them along and points them at the new place.
    TRunResult(const TRunResult&) = delete;
    TRunResult& operator=(const TRunResult&) = delete;
    TRunResult(TRunResult&& other) noexcept;
    TRunResult& operator=(TRunResult&& other) noexcept;

    void SetOwner(CResult* owner) { Owner = owner; }
    // Allocates every array for the run as it is now; null empties them.
    void SetRun(TSuperElement* run);

    // "Несовпадение количества сечений на участках" when the point counts differ.
    void CopyFrom(const TRunResult& other);
    void CopyStressesFrom(const TRunResult& other);

    // One item of the run at the file's position. False, with every array as
    // it was, when the bytes fall short or the run no longer has the shape
    // the arrays were made for.
    bool ReadDisplacements(TResultFile& file);
    bool ReadSecondArray(TResultFile& file);
    bool ReadForces(TResultFile& file);
    // Then each elbow's inner ends take the stress of their outer ends.
    bool ReadStresses(TResultFile& file);
    bool ReadSupportLoads(TResultFile& file);
    // The same for an owner that has checked the shape of all its runs once
    // for the item: counting a run's points walks all its sections.
    bool ReadCheckedDisplacements(TResultFile& file);
    bool ReadCheckedSecondArray(TResultFile& file);
    bool ReadCheckedForces(TResultFile& file);
    bool ReadCheckedStresses(TResultFile& file);
    bool ReadCheckedSupportLoads(TResultFile& file);
    // The same from an item already read whole: the run's share starts at
    // the cursor, which moves past it; false, the arrays as they were, when
    // fewer bytes than that share are left before the end.
    bool DecodeDisplacements(const unsigned char*& at, const unsigned char* end);
    bool DecodeSecondArray(const unsigned char*& at, const unsigned char* end);
    bool DecodeForces(const unsigned char*& at, const unsigned char* end);
    bool DecodeStresses(const unsigned char*& at, const unsigned char* end);
    bool DecodeSupportLoads(const unsigned char*& at, const unsigned char* end);

    // The element's frame, or with elementFrame false the run's frame at the
    // result point at the element's start or end.
    void GetAxesAtPoint(std::int32_t element, int end, CVector3D& e1, CVector3D& e2, CVector3D& e3,
                        bool elementFrame) const;
    // Adds factor x the jump of the internal forces at every support of the
    // run to its record, and the run's end forces to the records of
    // supports on its end nodes, in the directions each support holds.
    void AddSupportLoadsFromForces(float factor);
    void ClearSupports();
    void ClearDisplacements();
    void ClearDisplayValues();
    // The start display value of the element at the point and the end
    // display value of the one before it, where they exist.
    void SetPointDisplayValue(std::int32_t point, float value);
    // Every stress pair to (x, 1).
    void ResetRelativeValues(float x);
    // value = max(value, source value / source allowable) at every element
    // end both runs have; an end whose source allowable is 0 has no ratio.
    void KeepMaxRatios(const TRunResult& source);

    // Whether the run still has the result points (and, when asked, the
    // supports) counted when the arrays were made.
    bool MatchesRun(bool withSupports = true) const;

    std::int32_t PointCount = 0;
    TSuperElement* Run = nullptr;
    CResult* Owner = nullptr;
    std::vector<TSixValues> Displacements;
    // Velocities or accelerations of the item read last.
    std::vector<TSixValues> SecondValues;
    std::vector<TElementResult> Elements;
    std::vector<TSpringResult> Springs;
    std::vector<TSupportResult> Supports;
    // The first element of every elbow, counted with the points.
    std::vector<std::int32_t> ElbowStarts;

private:
    bool ReadPointArray(TResultFile& file, std::vector<TSixValues>& target) const;
    // The model's shape revision at which the run last matched its arrays,
    // without and with its supports; 0: not since the arrays were made.
    mutable std::uint64_t MatchedAt[2] = {};
    void CheckSameShape(const TRunResult& other) const;
};

class CResult {
public:
    // For the document's model as it is now; null or no runs: no records.
    explicit CResult(TPipelineDoc* document);
    // For a model that may have no document (fitting items, test doubles).
    CResult(TPipelineDoc* document, TPipeline* pipeline);
    virtual ~CResult();
    CResult(const CResult&) = delete;
    CResult& operator=(const CResult&) = delete;

    TPipelineDoc* GetDocument() const { return Document; }
    TPipeline* GetPipeline() const { return Pipeline; }

    // Nothing unless both belong to the same document.
    void CopyFrom(const CResult& other);
    // "Несовпадение количества элементов" for other run or tee counts.
    void CopyRelativeFrom(const CResult& other);
    // Per element end and tee: value = max(value, source value / source
    // allowable); ends whose allowable is 0 have no ratio and are skipped.
    // Runs and tees the two do not share are left alone.
    void KeepMaxRatios(const CResult& source);
    // Every element and tee pair to (x, 1).
    void ResetRelativeValues(float x);
    // The seismic resistance parameter of every element end and tee as
    // (margin, limit): margin = k (A - S) / |Q| x scale with A the seismic
    // allowable of the static allowable, S the static and Q the seismic
    // stress (without Q: -1.1 when A < S, else 1.1 limit). Ends and tees
    // without stress check or static allowable get (0, 0). The three must
    // have the same shape; action is the index of the seismic action.
    void ComputeSeismicMargins(const TResStac& statics, const CResult& seismic, float scale, std::int32_t action);

    // Inline for the supports' checks, which do not link this library.
    TRunResult* FindRun(std::int32_t index)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= RunResults.size())
            return nullptr;
        return &RunResults[static_cast<std::size_t>(index)];
    }
    TTeeResult* FindTee(std::int32_t nodeNumber);
    // The record laid out for the run (by its number, else by a search);
    // null for a run the object does not know.
    const TRunResult* FindRunRecordOf(const TSuperElement* run) const;
    void ClearSupportLoads();
    // The position of the node in the support node list, -1 when absent.
    std::int32_t FindSupportNode(std::int32_t nodeNumber) const
    {
        const auto it = std::lower_bound(SupportNodeNumbers.begin(), SupportNodeNumbers.end(), nodeNumber);
        if (it == SupportNodeNumbers.end() || *it != nodeNumber)
            return -1;
        return static_cast<std::int32_t>(it - SupportNodeNumbers.begin());
    }

    std::int32_t RunCount = 0;
    TPipelineDoc* Document = nullptr;
    // The model the arrays were laid out for: the document's own.
    TPipeline* Pipeline = nullptr;
    std::int32_t PointTotal = 0;
    std::int32_t ElementTotal = 0;
    std::vector<std::int32_t> TeeNodeNumbers;
    bool HasTeeValues = false;
    std::vector<std::int32_t> SupportNodeNumbers;
    std::int32_t SpringCount = 0;
    std::vector<TSpringResult> NodeSprings;
    std::vector<TRunResult> RunResults;
    std::vector<TTeeResult> Tees;
    std::vector<TSupportResult> NodeSupports;

private:
    void CheckSameShape(const CResult& other) const;
    void CopyTeeValues(const CResult& other);
};

// Six values (a force and a moment triple) into a frame, each triple turned
// on its own: (e1.v, e2.v, e3.v).
CVector3D ToLocalVector(const CVector3D& v, const CVector3D& e1, const CVector3D& e2, const CVector3D& e3);
void ToLocalSixValues(float values[6], const CVector3D& e1, const CVector3D& e2, const CVector3D& e3);
void ScaleSixValues(float values[6], float factor);

// Per result point of the run: the larger stress of the two elements at it.
// Empty for a run with fewer than two points.
void GetRunStressProfile(const TRunResult& run, std::vector<float>& values);
