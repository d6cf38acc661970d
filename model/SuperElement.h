#pragma once
// A run: one chain of pipe between two nodes, an ordered array of section
// points from the start node to the end node with the segment that starts at
// each point. The run owns its sections; each section owns its segment and the
// point elements attached to it.
//
// Section indices are signed: i >= 0 is the i-th section, a negative i (~i,
// that is -1 - i, read as a start index) the middle section of the elbow whose
// segment starts at section ~i.
//
// Distances of intermediate points are counted from the section where their
// straight leg begins: the previous vertex, or the elbow end when the leg
// follows an elbow. Every operation here keeps to that one rule.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Element.h"
#include "Section.h"
#include "TextError.h"
#include "Vector3D.h"

class TElbow;
class TNkolc;
class TPipe;
class TUndoRecord;

// Not-given mark of the run's number, node numbers and attribute; also the
// cursor value that restarts a run iteration.
inline constexpr std::int32_t RunValueNotGiven = 0x7FFFFFFF;
// The named quantity of the run label "Участок №%d (%d - %d)".
inline constexpr std::uint32_t RunLabelQuantity = 1589;

// Coordinate modes in which vertex vectors may be held.
enum TVertexVectorMode : int {
    VertexAccumulated = 0,
    VertexAccumulatedCylindrical = 1,
    VertexAccumulatedSpherical = 2,
    VertexIncrements = 10,
    VertexIncrementsCylindrical = 11,
    VertexIncrementsSpherical = 12,
};

// The pipe values the project-file writer takes from a run's pipes: the
// pipe's own and those of its first load variant.
struct TRunPipeData {
    float Dh = 0.0f;
    float S = 0.0f;
    float C1 = 0.0f;
    float Qmat = 0.0f;
    float Qiso = 0.0f;
    float Siso = 0.0f;
    float Q1 = 0.0f;
    float Q2 = 0.0f;
    float Q3 = 0.0f;
    float M3 = 0.0f;
    float Qpro = 0.0f;
};

// The share of a valve on one interval of its leg.
struct TValvePiece {
    float Wmat = 0.0f;
    float Wiso = 0.0f;
    float Qpro = 0.0f;
    float AllowedLoads[6] = {};
};

class TSuperElement : public TElement {
public:
    TSuperElement();
    explicit TSuperElement(TPipeline* pipeline);
    // Destroys the sections, and with them every segment and attached element.
    ~TSuperElement() override;
    TSuperElement(const TSuperElement&) = delete;
    TSuperElement& operator=(const TSuperElement&) = delete;

    // --- element operations ---
    // A new run: no owner, no sections, attribute 1, node numbers 0.
    TElement* CreateNew() const override;
    // Copies the attribute only; sections are copied by CopyFrom.
    TElement* Clone() const override;
    bool IsVisible() const override;
    bool IsSelected() const override;
    // 24 + the sections' images: start node, end node, start point, count.
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    // Reads an image; on any failure the run keeps what it had. A negative
    // or impossible count throws "Не достаточная длина буфера".
    void LoadFromBuffer(const char*& cursor) override;
    // The same with the bytes that remain behind the cursor: a count that
    // cannot fit, or an image that runs past them, is refused.
    void LoadFromBuffer(const char*& cursor, std::size_t available);
    // The run record of the project file. From 201606 on: start and end
    // node, start point, section count and records; older releases go to
    // the body with the run's common data. The run must be empty; a failure
    // answers false and leaves what was read in the run.
    bool ReadFromStream(std::FILE* file, int version) override;
    // Throws "Нарушение ограничений модели" for a run of more than 400
    // sections in a release up to 202210, and "Ошибка при записи в файл" on
    // a short write.
    void WriteToStream(std::FILE* file, int version) const override;
    // The body of releases up to 201605. Reading: failures throw "Ошибка при
    // чтениии геометрии"; the common data go to every segment. Writing:
    // a run of more than 400 sections, or without a first segment, throws.
    bool ReadBodyOld(std::FILE* file, int version);
    void WriteBodyOld(std::FILE* file, int version) const;
    // The run record of the first generation (releases up to 200408), read
    // only; false or a throw on failure. Its mass table, and the
    // degree-of-freedom table of releases up to 200404.
    bool ReadGen1(std::FILE* file, int version);
    bool ReadGen1Masses(std::FILE* file);
    bool ReadGen1DynDofs(std::FILE* file);
    // The run record of the second generation (200409 to 201002); failures
    // throw.
    bool ReadGen2(std::FILE* file, int version);
    void WriteGen2(std::FILE* file, int version) const;
    // The soil table of the old run records: count, section indices, soil
    // records; soil spreads over the vertices up to the next entry.
    bool ReadGroundSpans(std::FILE* file, int version);
    void WriteGroundSpans(std::FILE* file, int version) const;
    int GetKindCode() const override { return 1; }
    void AssignGiven(const TElement*) override {}
    void MarkDifferences(const TElement*) override {}
    bool IsSameClass(const TElement*) const override { return true; }
    // Runs match only when they share the very same section objects.
    bool MatchesGiven(const TElement* other) const override;
    bool ApplyGiven(const TElement*, TUndoRecord*, int) override { return false; }
    bool IsUndefined() const override { return GetNumber() == RunValueNotGiven; }
    void SetUndefined() override { SetNumber(RunValueNotGiven); }
    // Quantity 1589: "Участок №%d (%d - %d)" of number, start and end node.
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;

    // --- structure and navigation ---
    std::int32_t GetStartNode() const { return StartNode; }
    std::int32_t GetEndNode() const { return EndNode; }
    void SetStartNode(std::int32_t value) { StartNode = value; }
    void SetEndNode(std::int32_t value) { EndNode = value; }

    std::int32_t GetSectionCount() const { return static_cast<std::int32_t>(Sections.size()); }
    // Null when out of range or when a negative index names no elbow.
    TSection* GetSection(std::int32_t i) const;
    // Appends a section: the run takes it and sets its run and index.
    void AddSection(TSection* section);

    // Every section, elbow middles included: 0, [~0], 1, [~1], ..., last.
    // Start with the cursor at 0x7FFFFFFF; null at the end.
    TSection* NextSection(std::int32_t* cursor) const;
    // First j > i with distance 0 or an elbow start; -1 when none.
    std::int32_t FindVertexAfter(std::int32_t i) const;
    // Last j < i with distance 0 or an elbow start; -1 for i <= 0 or when
    // none; "Нарушение дипазона" for i above the count.
    std::int32_t FindVertexBefore(std::int32_t i) const;
    bool IsVertex(std::int32_t i) const;
    bool IsElbowAt(std::int32_t i) const;
    TElbow* FindElbowAt(std::int32_t i) const;
    float GetElbowRadius(std::int32_t i) const;
    bool IsIntermediateAt(std::int32_t i) const;
    // Tangent length of the elbow that starts at section i - 1; else 0.
    float ElbowArmBefore(std::int32_t i) const;
    // Zero for i < 0, intermediate points and elbow starts.
    CVector3D GetVertexVector(std::int32_t i) const;
    // 1, or 0 with out untouched when a negative index names no elbow.
    int GetSectionCoords(std::int32_t i, CVector3D& out) const;
    float SectionDistance(std::int32_t i, std::int32_t j) const;
    // Along the run from section i to section i + 1.
    float GetIntervalLength(std::int32_t i) const;

    // Result points: one per section, four for an elbow start (start and the
    // three arc points).
    std::int32_t ResultPointOfSection(std::int32_t i, std::int32_t base) const;
    // -1 when p lies past the run.
    std::int32_t SectionOfResultPoint(std::int32_t p, std::int32_t& sub) const;

    // 0 without change when soil is already there or a negative index names
    // no elbow; "Нарушение дипазона" for an index at or past the count.
    int AttachSoilAt(std::int32_t i, TElement* soil);

    // --- segment list and links ---
    const std::vector<TSegment*>& GetSegments() const { return Segments; }
    void SetSegmentsSelected(bool flag);
    // Rebuilds the segment list and links every section, segment, attached
    // element and elbow middle back to this run.
    void RebuildSegmentList();
    void RenumberSections();
    // The old segment, when there is one, stays with the caller.
    bool SetSectionSegment(std::int32_t index, TSegment* segment);
    TSegment* TakeSegment(std::int32_t index);
    void DeleteSegmentAt(std::int32_t index);

    // --- geometry and section editing ---
    // Coordinates and elbow arc points from the increments; "Нарушение
    // дипазона" for a run without sections.
    bool UpdateGeometry();
    // An empty section before position index (0..count, else "Нарушение
    // диапазона"); renumbers.
    TSection* InsertSection(std::int32_t index);
    // Takes the section out of the array; nothing renumbered or destroyed.
    TSection* RemoveSection(std::int32_t index);
    void DestroySection(std::int32_t index);
    // Deletes a section keeping the rest of the run in place; answers the
    // segment of the vertex before it. A valve middle point is kept (null).
    // The section goes to the undo record; without one it is destroyed.
    TSegment* DeleteSection(std::int32_t index, TUndoRecord* undo);
    TElbow* InsertElbow(std::int32_t vertex, float radius, TUndoRecord* undo);
    void PromotePointToVertex(std::int32_t index);
    bool RemoveIntermediatePoints(std::int32_t mask, TUndoRecord* undo);
    void ConvertVertexVectors(int from, int to);

    // --- queries and services ---
    // The attached elements of one kind code, elbow middles included; it
    // walks with NextElement and so shares that iterator's place.
    TElement* NextAttached(int kind, int* cursor) const;
    int CountAttached(int kind, bool visibleOnly) const;
    bool HasSoil() const;

    bool HasDetailMark(std::int32_t i) const;
    bool NextDetailMark(std::int32_t* cursor) const;
    int CountDetailMarks() const;
    bool SetDetailMark(std::int32_t i);
    void ClearDetailMark(std::int32_t i);
    void ClearAllDetailMarks();

    // Size and insulation take an elbow middle (i < 0) as the elbow's start
    // ~i; the pipe size at or before leaves its outputs alone for it.
    float GetSectionSize(std::int32_t i) const;
    void GetPipeSizeAtOrBefore(std::int32_t i, float& diameter, float& wall) const;
    float GetInsulationThickness(std::int32_t i) const;
    float GetMaxPipeDiameter() const;

    int CountBends() const;
    int CollectBends(std::vector<std::int32_t>& list) const;
    float TanHalfAngleAt(std::int32_t i) const;

    // Local frame: first and second across the run, axis along it; angle
    // (radians) turns the first two about the axis.
    void GetSectionAxes(std::int32_t i, CVector3D& first, CVector3D& second, CVector3D& axis,
                        float angle) const;
    void GetSectionAxesAt(std::int32_t i, CVector3D& first, CVector3D& second, CVector3D& axis) const;

    // Whether a soil element of the run refers to soil record n (1-based) in
    // any of its three soil references.
    bool HasSoilRecord(std::int32_t n) const;
    // The pipe data of the first pipe (elbows included) from section i back
    // to section 0 go into pipe; false, pipe untouched, when there is none.
    // "Нарушение дипазона" when either lacks its first variant record.
    bool CopyPipeDataAtOrBefore(std::int32_t i, TPipe& pipe) const;
    // first := the data of the run's first pipe; then each section whose
    // pipe differs in a value given in both from the one before it is
    // appended. The number appended; -1, first untouched, without a pipe.
    int CollectPipeChanges(std::vector<std::int32_t>& indices, std::vector<struct TRunPipeData>& pipes,
                           TPipe& first) const;
    // One piece per interval of every valve's leg, its weights in proportion
    // to the interval's share of the leg; the end loads on the first and
    // last piece. "Нарушение дипазона" for a valve without a first variant
    // record or a leg without an end. The number of pieces.
    int SplitValvesPerInterval(std::vector<std::int32_t>& indices, std::vector<struct TValvePiece>& valves) const;
    // Dynamic degrees of freedom at the run's inner places: bit 0x100 at
    // elbow starts and ends, bit 1 at elbow middles.
    void SetDynamicDofs(int flags, TUndoRecord* undo);

    // Sections of every leg whose segment is a non-circular profile (with the
    // profile of each) or a rigid element; answer the number of entries.
    int CollectNkolcRanges(std::vector<std::int32_t>& indices, std::vector<const TNkolc*>& profiles) const;
    int CollectRigidRanges(std::vector<std::int32_t>& indices) const;

    // Owner, attribute and copies of the other run's sections; number and
    // node numbers stay. The sections held before are destroyed.
    void CopyFrom(const TSuperElement& other);
    void CopyAttribute(const TSuperElement& other) { Attribute = other.Attribute; }
    // The other's sections after this run's last, which merges with its first.
    void AppendRun(const TSuperElement& other);
    // Multiple selection of the attribute.
    void TakeGivenAttribute(const TSuperElement& other);
    void MarkAttributeDifference(const TSuperElement& other);
    bool AttributeDiffers(const TSuperElement& other) const;

    // --- typed element access ---
    // By class (an element of a derived class matches); indices are signed
    // (~i the middle section of the elbow that starts at section i).
    //
    // Next<class> (cursor): the elements of the class in the lists of the
    // run's sections, elbow middles included, the node lists at the run's
    // ends not. Start with the cursor at 0x7FFFFFFF and call until null;
    // meanwhile the cursor holds the signed index of the element's section.
    // Each class keeps its place in shared state (ElementIterators.h): one
    // iteration per class at a time, on one thread.
    TElement* NextElement(int* cursor) const;
    class TSupport* NextSupport(int* cursor) const;
    class TOpor* NextOpor(int* cursor) const;
    class TMertvOpor* NextMertvOpor(int* cursor) const;
    class TNepodvOpor* NextNepodvOpor(int* cursor) const;
    class TSlideOpor* NextSlideOpor(int* cursor) const;
    class TNaprOpor* NextNaprOpor(int* cursor) const;
    class TCommonOpor* NextCommonOpor(int* cursor) const;
    class TLinksOpor* NextLinksOpor(int* cursor) const;
    class TBasePrug* NextBasePrug(int* cursor) const;
    class TPrug* NextPrug(int* cursor) const;
    class TUpOpor* NextUpOpor(int* cursor) const;
    class TPodvesk* NextPodvesk(int* cursor) const;
    class TAmort* NextAmort(int* cursor) const;
    class TDamper* NextDamper(int* cursor) const;
    class TPower* NextPower(int* cursor) const;
    class TMass* NextMass(int* cursor) const;
    class TVibr* NextVibr(int* cursor) const;
    class TDyn* NextDyn(int* cursor) const;
    class TVibrMeterage* NextVibrMeterage(int* cursor) const;
    class TDynLib* NextDynLib(int* cursor) const;
    class TAddStress* NextAddStress(int* cursor) const;
    class TRastag* NextRastag(int* cursor) const;
    class TFlanc* NextFlanc(int* cursor) const;
    class TMarker* NextMarker(int* cursor) const;
    class TRigidRing* NextRigidRing(int* cursor) const;
    class TGround* NextGround(int* cursor) const;
    class TTroinik* NextTroinik(int* cursor) const;

    // The first element of the class in the section's own list (also at the
    // run's ends); null when none or when the index names no section.
    TSupport* FindSupportAtSection(int index) const;
    TMertvOpor* FindMertvOporAtSection(int index) const;
    TNepodvOpor* FindNepodvOporAtSection(int index) const;
    TSlideOpor* FindSlideOporAtSection(int index) const;
    TNaprOpor* FindNaprOporAtSection(int index) const;
    TCommonOpor* FindCommonOporAtSection(int index) const;
    TBasePrug* FindBasePrugAtSection(int index) const;
    // The spring a file names by a signed section index (negative: the
    // middle of the elbow starting at ~index); an elbow index beyond the
    // run throws, other indexes beyond it answer null.
    TBasePrug* FindSpringAtSection(int index) const;
    TPrug* FindPrugAtSection(int index) const;
    TPodvesk* FindPodveskAtSection(int index) const;
    TAmort* FindAmortAtSection(int index) const;
    TPower* FindPowerAtSection(int index) const;
    TMass* FindMassAtSection(int index) const;
    TVibr* FindVibrAtSection(int index) const;
    TDyn* FindDynAtSection(int index) const;
    TVibrMeterage* FindVibrMeterageAtSection(int index) const;
    TDynLib* FindDynLibAtSection(int index) const;
    TAddStress* FindAddStressAtSection(int index) const;
    TRastag* FindRastagAtSection(int index) const;
    TFlanc* FindFlancAtSection(int index) const;
    TMarker* FindMarkerAtSection(int index) const;
    TRigidRing* FindRigidRingAtSection(int index) const;
    TGround* FindGroundAtSection(int index) const;

    // Puts the element into the section's own list unless one of its class is
    // there (false: the element stays with the caller). False for a negative
    // index without an elbow middle section; "Нарушение дипазона" for an
    // index at or past the count.
    bool AddMertvOporAtSection(int index, TMertvOpor* element);
    bool AddNepodvOporAtSection(int index, TNepodvOpor* element);
    bool AddSlideOporAtSection(int index, TSlideOpor* element);
    bool AddNaprOporAtSection(int index, TNaprOpor* element);
    bool AddCommonOporAtSection(int index, TCommonOpor* element);
    bool AddPrugAtSection(int index, TPrug* element);
    bool AddPodveskAtSection(int index, TPodvesk* element);
    bool AddAmortAtSection(int index, TAmort* element);
    bool AddPowerAtSection(int index, TPower* element);
    bool AddMassAtSection(int index, TMass* element);
    bool AddVibrAtSection(int index, TVibr* element);
    bool AddDynAtSection(int index, TDyn* element);
    bool AddVibrMeterageAtSection(int index, TVibrMeterage* element);
    bool AddDynLibAtSection(int index, TDynLib* element);
    bool AddAddStressAtSection(int index, TAddStress* element);
    bool AddRastagAtSection(int index, TRastag* element);
    bool AddFlancAtSection(int index, TFlanc* element);
    bool AddMarkerAtSection(int index, TMarker* element);

    // TSection::Take<class> of the section at the index (null at a negative
    // index without an elbow); "Нарушение дипазона" when it names no section.
    TSupport* TakeSupportAtSection(int index);
    TMass* TakeMassAtSection(int index);
    TVibr* TakeVibrAtSection(int index);
    TDyn* TakeDynAtSection(int index);
    TVibrMeterage* TakeVibrMeterageAtSection(int index);
    TDynLib* TakeDynLibAtSection(int index);
    TAddStress* TakeAddStressAtSection(int index);
    TRastag* TakeRastagAtSection(int index);
    TMarker* TakeMarkerAtSection(int index);
    TGround* TakeGroundAtSection(int index);

    // On every section and every elbow middle section.
    void DeleteAllDynLib(TUndoRecord* undo = nullptr);
    void DeleteAllGround(TUndoRecord* undo = nullptr);

    // The segment of the class that starts at the section, else a new default
    // one stored there in place of the old segment, which goes to the undo
    // record when one is given and is destroyed otherwise. "Нарушение
    // дипазона" when the index names no section.
    class TPipe* GetPipe(int index, TUndoRecord* undo = nullptr);
    class TElbow* GetElbow(int index, TUndoRecord* undo = nullptr);
    class TReducer* GetReducer(int index, TUndoRecord* undo = nullptr);
    class TArmature* GetArmature(int index, TUndoRecord* undo = nullptr);
    class TCompense* GetCompense(int index, TUndoRecord* undo = nullptr);
    class TNkolc* GetNkolc(int index, TUndoRecord* undo = nullptr);
    class TRigid* GetRigid(int index, TUndoRecord* undo = nullptr);
    // --- end of typed element access ---

    // --- run checks, processing and data records ---
    // Node numbers, the section array and geometry, then every segment and
    // attached element; type 1 checks only the run and its sections, type 2
    // runs with NRSta 2 (restored afterwards). True when no error was found.
    bool CheckModel(std::FILE* stream, int type) override;
    // Section-array and geometry findings; throws "Нарушение дипазона"
    // after its message for a run without sections.
    bool CheckRun(std::FILE* stream) const;
    bool CheckElements(std::FILE* stream, int type);

    // The run block of the solvers' data file: header, counts, geometry from
    // the increments, the segments' and point elements' records, the detail
    // marks, "END".
    void WriteDatRecords(std::FILE* stream, int analysisKind) override;
    // Reads the block after its "SE" line up to the run's closing "END";
    // false when the file ends first. Lines it does not know are skipped and
    // noted in the pipeline's DatReadWarnings; a block that contradicts
    // itself throws "Ошибка в дат-файле", a bad index "Нарушение дипазона".
    bool ReadDatRecords(std::FILE* stream) override;
    // Each section strictly between start and end becomes an intermediate
    // point of the leg that ends at end: its distance from start and a zero
    // increment, the leg's whole increment going to end. "Ошибка в
    // дат-файле" unless 0 <= start < end < count and the sections between
    // are plain points.
    void MakeLegPoints(std::int32_t start, std::int32_t end);
    // The run's shape as a keyword block of coordinate lists (not part of
    // the data file); "Нарушение дипазона" for a run without sections.
    static void WriteGeometryBlock(const TSuperElement& run, std::FILE* stream);
    // --- end of run checks, processing and data records ---

    // --- extra sections ---
    // Extra intermediate points on the straight pipe legs: a uniform
    // subdivision (flag 4), a graded one in soil and points beside supports
    // and run ends in soil (flag 1), a point between two close supports.
    // Nothing of these updates the geometry; the caller does.
    //
    // With apply false nothing changes and a non-zero answer tells that the
    // run would get points; with apply true they are inserted, each recorded
    // as added in the undo record when one is given.
    int AddExtraSections(struct TExtraSectionSettings settings, bool apply, TUndoRecord* undo);
    // The division of the interval from section i to i + 1 into a zone
    // growing from s1, a uniform middle and a zone growing from s2.
    struct TGradedDivision ComputeGradedDivision(std::int32_t i, float s1, float s2,
                                                 const TExtraSectionSettings& settings) const;
    // Inserts the division's points when applying; answers points + 1.
    int InsertGradedPoints(std::int32_t i, float s1, float s2, const TExtraSectionSettings& settings, bool apply,
                           TUndoRecord* undo);
    bool NeedsFineStart(std::int32_t i) const;
    bool NeedsFineEnd(std::int32_t i, float coarse) const;
    // The command's step for one run: removes the points a previous run of it
    // placed (the flags of the settings' mask; an empty mask removes none, so
    // the user's own points stay), places them anew and updates the geometry.
    // True when the run changed.
    bool RenewExtraSections(const TExtraSectionSettings& settings, TUndoRecord* undo);
    // --- end of extra sections ---

    std::int32_t Attribute = 1;

private:
    // The signed index of a section object; the range error when it is not
    // one of this run's.
    void CheckIndex(std::int32_t i) const;
    void SnapshotIncrement(TSection* section, TUndoRecord* undo) const;
    void SnapshotDistance(TSection* section, TUndoRecord* undo) const;
    void DestroySections();
    void TakeSectionsFrom(std::vector<TSection*>& loaded);
    TSection* CopySection(const TSection& source);

    std::vector<TSection*> Sections;
    std::vector<TSegment*> Segments;
    std::int32_t StartNode = 0;
    std::int32_t EndNode = 0;

public:
    // --- segment lengths, run ends, run queries, old-release upgrade, result walks ---
    // Whether the segment's length may change at all: a straight segment
    // whose neighbours are no elbows and, between two, run straight on.
    bool CanChangeSegmentLength(const TSegment* segment) const;
    // A straight segment's length may change when its neighbours run straight
    // on from it, none of them is an elbow or a type-2 tee stub, the new length
    // is positive and the moved ends do not pass a neighbouring point.
    bool CanSetSegmentLength(const TSegment* segment, float length) const;
    // Between two neighbours both ends move by half the change; with one, the
    // end at that neighbour takes all of it and the run end stays. Points on
    // the segment and on its next neighbour keep their places.
    bool SetSegmentLength(TSegment* segment, float length, TUndoRecord* undo);
    bool CanAddRigidEndPiece(std::int32_t node, float length) const;
    // A rigid piece of the length from a new vertex to the run end at the node.
    bool AddRigidEndPiece(std::int32_t node, float length);
    // A pasted fragment joined at the node: the end pipe and the pipe next to
    // it become one, without undo.
    void MergeEndSegment(std::int32_t node);
    // Sections a .. b - 1 go and b takes a's increment; a single elbow (b its
    // end) becomes pipes meeting at its corner instead. The number of
    // sections removed, or 1 for an elbow; the caller updates the geometry
    // after the first.
    int CollapseRange(std::int32_t a, std::int32_t b, TUndoRecord* undo);

    TSection* GetFirstSection() const;
    TSection* GetLastSection() const;
    std::int32_t GetLastIndex() const { return GetSectionCount() - 1; }
    bool IsEndSection(std::int32_t i) const { return i == 0 || i == GetSectionCount() - 1; }
    class TNode* NodeAtSection(std::int32_t i) const;
    class TNode* GetOrCreateEndNode(std::int32_t i);
    TSegment* GetFirstSegment() const;
    TSegment* GetLastSegment() const;
    // A negative index gives the arc middle of the elbow that starts at ~i.
    void GetPointCoords(std::int32_t i, CVector3D& out) const;
    // What TSection::GetSegmentForKind answers at the next section from the
    // cursor (0x7FFFFFFF: from the start); the cursor stays at that section.
    TSegment* NextAttachedPerSection(int kind, std::int32_t* cursor) const;
    TSegment* GetSegmentByOrdinal(int n) const;
    int CountSegmentsOfKind(int kind, bool visibleOnly) const;
    bool HasSegmentOfKind(int kind) const;
    bool HasAttachedOfKind(int kind) const;
    // Type 0 asks for any elbow or spring hanger.
    bool HasElbowOfType(int type) const;
    bool AnyPipeWithAfre() const;
    bool HasSpringOfType(int type) const;
    // A flange joint with the calculation switch of a norm code set: 2 the
    // gasket check (РТМ 38.001-94), 8 the joint after РД5Р.5137-73, 7 the
    // catalogue selection; any other code never matches.
    bool HasFlangeWithOption(int code) const;
    bool HasElbowAtEndOrPair() const;
    bool HasGroundForSection(std::int32_t i) const;
    // The same for any signed index: an elbow middle asks its elbow's start.
    bool HasGroundAt(std::int32_t i) const;
    // Pipe data of the segments before and after a section; records stay
    // untouched where there is no such segment.
    void GetAdjacentPipeData(std::int32_t i, TPipe& before, TPipe& after) const;
    void GetPipeDataAround(std::int32_t i, TPipe& before, TPipe& after) const;
    // Segment data of the same choice; 1 when both sides are one segment.
    int GetAdjacentSegments(std::int32_t i, TSegment& before, TSegment& after) const;
    bool IsStraightThrough(std::int32_t i) const;
    // The outer diameter the view draws the segment at the section with; a
    // valve or expansion joint takes a neighbour's, else a third of its length.
    float GetSymbolDiameter(std::int32_t i) const;
    // Radians, as the input panel shows the plan angle at the segment's start.
    float GetPlanAngle(const TSegment* segment) const;
    // Material numbers found in from become the entry of to at that position.
    void RemapMaterialNumbers(const std::vector<std::int32_t>& from, const std::vector<std::int32_t>& to);
    void RemapSoilNumbers(const std::vector<std::int32_t>& from, const std::vector<std::int32_t>& to);

    // Elbows of the corner layout (the section after the elbow start at the
    // corner, no arms) into the tangent layout; the caller updates geometry.
    void ConvertCornerElbows();
    // Runs of early releases (the pipeline's Release holds the file's) into
    // the current model; templatePipe holds the file's common pipe data. The
    // soil split is never asked for and is not made.
    void UpgradeAfterRead(const TPipe& templatePipe, bool soilSplit);
    // Its last step: general supports whose fixities match a later kind
    // become a support of that kind with their data.
    void ReplaceCommonSupports();

    // One result point per section and three more per elbow.
    std::int32_t ResultPointCount() const;
    std::int32_t LastResultPoint() const { return ResultPointCount() - 1; }
    // Walks of the result points: p section, n point number, q elbow sub-point
    // (0 section, 1 quarter, 2 middle, 3 three-quarter). Modes: 0 every point,
    // 1 elbows in one step, 2 elbows through their middle, 3 as 1 with
    // vertices only, 4 (with positions) vertices with elbow corners. Start
    // with p = -1, or 0x7FFFFFFF for the walk with positions.
    bool NextResultPoint(int mode, std::int32_t& p, std::int32_t& n, std::int32_t& q) const;
    bool NextResultPointPos(int mode, std::int32_t& p, std::int32_t& n, std::int32_t& q, CVector3D& out) const;
    // --- end of segment lengths, run ends, run queries, old-release upgrade, result walks ---

    // --- node numbers, node insertion ---
    // For undo snapshots of the end node numbers.
    std::int32_t* StartNodeAddress() { return &StartNode; }
    std::int32_t* EndNodeAddress() { return &EndNode; }
    // --- end of node numbers, node insertion ---

    // --- moving, turning, mirroring and reversing; bends and elbows; legs and vertices ---
    // From the start point to the end point: the vertex increments and the
    // elbows' first arms. Zero for an empty run.
    CVector3D GetSpanVector() const;
    // Rigid motions. The start point and the vectors change; the coordinates
    // follow at the next UpdateGeometry (which the turn and the mirror call).
    // An empty run throws "Нарушение дипазона". Angles in degrees, about X,
    // then Y, then Z; the mirror plane passes the point with the normal.
    void Translate(float dx, float dy, float dz, TUndoRecord* undo);
    void RotateAbout(const CVector3D& centre, float ax, float ay, float az, TUndoRecord* undo);
    void ReflectAbout(const CVector3D& point, float nx, float ny, float nz, TUndoRecord* undo);
    // The run from its end node to its start node, the same shape in the same
    // place; recorded as one entry whose applying reverses it again.
    void Reverse(TUndoRecord* undo);

    // Radians through which the run turns at the section: 0 straight on, pi
    // for a reversal, 0 at the ends and at intermediate points.
    float GetBendAngle(std::int32_t i) const;
    // Whether an elbow (of the template's size, when given) fits at a vertex
    // between two straight pipes.
    bool CanInsertElbowAt(std::int32_t i, const TElbow* elbow) const;
    // n straight pipes inscribed in the elbow's arc in its place.
    void ReplaceElbowByChords(TElbow* elbow, int n, TUndoRecord* undo);
    // The corner of the legs of the elbow that starts at the section.
    bool GetElbowCornerPoint(std::int32_t i, CVector3D& out) const;
    // The first elbow whose neighbouring pipe has the pipe's diameter and wall.
    TElbow* FindElbowForPipeSize(const TPipe* pipe) const;

    // A new vertex before section i; the run beyond moves on by one leg like
    // the segment's (or of the length, when not 0). False for a zero leg.
    bool InsertLeg(TSegment* segment, std::int32_t i, float length, TUndoRecord* undo);
    // Removes a point or a vertex of the segment; answers the segment that
    // remains there, which takes the given values of a removed one.
    TSegment* DeleteVertexOfSegment(TSegment* segment, std::int32_t i, TUndoRecord* undo);
    // The vertex becomes an intermediate point of one straight leg.
    bool MergeLegsAtVertex(TSegment* segment, std::int32_t i, TUndoRecord* undo);
    // Puts a section removed by DeleteSection back at the index.
    bool RestoreSection(TSection* section, std::int32_t i, TUndoRecord* redo);
    // Moves section k by shift along the leg that ends at vertex legEnd; with
    // apply false only tests that there is room.
    bool ShiftSection(std::int32_t legStart, std::int32_t legEnd, float shift, bool apply, std::int32_t k,
                      TUndoRecord* undo);
    // Whether the section can go without changing the shape or the data.
    bool CanRemoveVertex(std::int32_t i) const;
    // Whether the run turns at the vertex (neither straight on nor back).
    bool IsBendAt(std::int32_t b) const;
    // --- end of moving, bends and elbows, legs and vertices ---

    // --- detail-selection input file ---
    // The run's block: comment, "SE", "NODES" with a "NODE" line per section,
    // a group per pipe, elbow and reducer, "END". A segment without its first
    // load record throws "Нарушение дипазона", the block cut off there.
    bool WriteDetailRecords(std::FILE* file, const struct TDetailFileOptions& options);
    // --- end of detail-selection input file ---
};

// A deep copy with the run's number and node numbers, of the run's owner but
// in no run list: what undo keeps in the place of an edited run.
TSuperElement* CopyOfRun(const TSuperElement& run);

