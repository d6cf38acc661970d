#pragma once
// The root of the pipeline model: release words, design norm, identification
// texts, the common and analysis settings, and the lists that own the model's
// objects. One per document; CurrentPipeline points at it.
//
// Runs and nodes are reached by number through indexes kept beside their
// lists, so the two lists change only through the operations below; a run's
// or node's number changes through SetRunNumber / SetNodeNumber /
// RenumberRuns while it is listed.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ElementList.h"
#include "ExtraSectionSettings.h"
#include "ProgramVersion.h"
#include "SeismParams.h"

class TElement;
class TSuperElement;
class TNode;
class TSegment;
class TSection;
class TPart;
class TMSE;
class TSeismAffect;
class TVibrAffect;
class TDynAffect;
class TTHistory;
class TGroundProps;
class TMat;
class TLoadVariant;
class TLoadCombination;
class TRazbivka;
class TSeismParams;
class CVector3D;
class TSupport;


// An entry of the rolled-steel profile assortment: a name and the values a
// non-circular section takes from it. No element refers to an entry, and
// the list lives for the session only.
struct TRolledSteelSection {
    std::string Name;
    float Qmat = 0.0f; // weight per length
    float Area = 0.0f;
    float Ix = 0.0f;
    float Iy = 0.0f;
    float Ik = 0.0f;
    float ShearX = 0.0f;
    float ShearY = 0.0f;
};

inline constexpr std::size_t IdentTextSize = 256;

class TPipeline {
public:
    // Norm code -1 gives 1.
    explicit TPipeline(std::int32_t normCode = -1);
    TPipeline(const TPipeline&) = delete;
    TPipeline& operator=(const TPipeline&) = delete;
    virtual ~TPipeline();

    // Deletes the model, makes the one default load variant and sets every
    // setting to its default. The norm code, patch and build words and the
    // extra-section settings are kept. Answers whether the norm code is 0.
    bool Reset();

    // --- nodes that carry elements -------------------------------------
    const TElementList<TNode>& GetNodes() const { return Nodes; }
    TNode* FindNode(std::int32_t number) const;
    TNode* GetOrCreateNode(std::int32_t number);
    // The list takes ownership; the node keeps its number.
    void AppendNode(TNode* node);
    // Unlinks the node; the caller owns it. False when it is not listed.
    bool TakeNode(TNode* node);
    void DeleteNode(TNode* node);
    // Deletes every node that carries no element and where no run starts or ends.
    void RemoveUnusedNodes();
    void SetNodeNumber(TNode* node, std::int32_t number);

    // --- node index: entry k-1 is the node numbered k where a run ends ---
    std::int32_t GetNodeIndexLength() const { return static_cast<std::int32_t>(NodeIndex.size()); }
    // Null outside 1 .. length and where no run ends.
    TNode* GetIndexNode(std::int32_t number) const;
    // Deletes every entry, then gives length empty entries.
    void ResetNodeIndex(std::int32_t length);
    // Replaces (and deletes) the entry; false for a number outside the index.
    bool SetIndexNode(std::int32_t number, std::unique_ptr<TNode> node);

    // --- runs ------------------------------------------------------------
    const TElementList<TSuperElement>& GetRuns() const { return Runs; }
    TSuperElement* FindRun(std::int32_t number) const;
    TSuperElement* FindRunBetween(std::int32_t startNode, std::int32_t endNode) const;
    // Whether the point may not be split: a run end (or any point with
    // atEnd) where a node stands, an inner point that is a valve's middle;
    // every index outside the run.
    bool IsPointBlocked(const TSuperElement* run, std::int32_t index, bool atEnd) const;
    // The list takes ownership; the run keeps its number.
    void AppendRun(TSuperElement* run);
    // Inserts before the 0-based position (at or past the count: appends).
    void InsertRun(std::int32_t position, TSuperElement* run);
    bool TakeRun(TSuperElement* run);
    void DeleteRun(TSuperElement* run);
    void SetRunNumber(TSuperElement* run, std::int32_t number);
    // Numbers the runs 1, 2, ... in list order.
    void RenumberRuns();
    // Runs that start or end at the node; a run from the node to itself counts once.
    std::int32_t CountRunEnds(std::int32_t nodeNumber) const;
    TSuperElement* FirstRunAtNode(std::int32_t nodeNumber) const;
    TSuperElement* FirstVisibleRunAtNode(std::int32_t nodeNumber) const;

    // --- run ends at a node ---------------------------------------------------
    // For the first run that starts or ends at the node: its first section
    // (start) or its last section (end); null when none.
    TSection* FindNodeSection(std::int32_t nodeNumber) const;
    // Likewise the segment of the first section, or of the last vertex before
    // the last section; throws "Нарушение дипазона" when there is none.
    TSegment* FindNodeSegment(std::int32_t nodeNumber) const;
    // Appends per run the first segment where it starts at the node and the
    // last where it ends there; answers the list's count.
    std::int32_t CollectSegmentsAtNode(std::int32_t nodeNumber, std::vector<TSegment*>& list) const;
    TSegment* FindVisibleSegmentAtNode(std::int32_t nodeNumber) const;
    // The distinct node numbers at which runs start or end, in the order the
    // runs meet them; answers the count.
    std::int32_t CollectRunEndNodes(std::vector<std::int32_t>& list) const;
    // Whether any end segment at the node is visible; through the node index
    // where it has the node, else over the runs.
    bool IsNodeVisible(std::int32_t nodeNumber) const;
    // The first flange joint or force at a section point of the run: at the
    // start node for index 0, at the end node for the last index, else among
    // the section's own elements (an elbow middle by ~i); null when none.
    class TFlanc* FindFlangeAt(const TSuperElement* run, std::int32_t index) const;
    class TPower* FindForceAt(const TSuperElement* run, std::int32_t index) const;
    // The view's name for GetNodeSymbol: 5 a vessel, 19 a cut-in branch, 4 another tee, 0 none.
    int GetJunctionKind(std::int32_t nodeNumber) const;

    // --- reference lists ---------------------------------------------------
    // Whether a segment refers to the temperature history (0-based).
    bool IsTHistoryUsed(std::int32_t index) const;
    // Deletes the history at the 0-based position and lowers every segment
    // reference not below it; callers ask IsTHistoryUsed first.
    void DeleteTHistory(std::int32_t position);

    // --- soil and dynamic degrees of freedom (PipelineSoil.cpp) ---
    bool HasBuriedRuns() const;
    // True when a run's end node lies on an elbow, or two elbows of a run
    // follow each other with no straight length between (releases up to
    // 201409 cannot hold either).
    bool HasElbowNodesOrAdjacentElbows() const;
    bool IsSoilRecordUsed(std::int32_t n) const;
    bool HasDynamicDofs() const;
    // Whether a soil element refers to the 1-based soil record index.
    bool IsGroundPropsUsed(std::int32_t index) const;
    // Removes the soil record at the 1-based index (nothing out of range) and
    // lowers every soil reference above it; a reference to the record itself
    // becomes 0 (none). Callers ask IsGroundPropsUsed first.
    void DeleteGroundProps(std::int32_t index);
    void DeleteAllDynamicDofs();
    void DeleteAllGroundElements();
    void SetDynamicDofsOnAllRuns(int flags);
    // --- end of soil and dynamic degrees of freedom ---

    // --- layout grids (PipelineGrids.cpp) -----------------------------------
    // Null for a negative index or past the end.
    TRazbivka* GetGrid(std::int32_t index) const;
    // Whether a visible grid has level marks or a plan origin at another
    // height than the current grid's.
    bool NeedsLevelChoice() const;
    // The current grid when it is visible, else the first visible one.
    TRazbivka* FindVisibleGrid() const;

    // --- typed element access ---
    // Over a node list (TNodeCursor, ElementIterators.h): node by node the
    // first element of the class of each node that has one; null after the
    // last node.
    static class TSupport* NextSupportOnNodes(struct TNodeCursor& cursor);
    static class TMertvOpor* NextMertvOporOnNodes(TNodeCursor& cursor);
    static class TBasePrug* NextSpringOnNodes(TNodeCursor& cursor);
    static class TPrug* NextPrugOnNodes(TNodeCursor& cursor);
    static class TUpOpor* NextUpOporOnNodes(TNodeCursor& cursor);
    static class TVibr* NextVibrOnNodes(TNodeCursor& cursor);
    static class TDyn* NextDynOnNodes(TNodeCursor& cursor);
    static class TVibrMeterage* NextVibrMeterageOnNodes(TNodeCursor& cursor);
    static class TTroinik* NextTroinikOnNodes(TNodeCursor& cursor);
    static class TVessel* NextVesselOnNodes(TNodeCursor& cursor);
    static class TCap* NextCapOnNodes(TNodeCursor& cursor);
    // The walks of the node tables of the oldest project files: anchors,
    // tees, vessel nozzles and end caps, as the iterators above.
    static TMertvOpor* NextNodeAnchor(TNodeCursor& cursor) { return NextMertvOporOnNodes(cursor); }
    static TTroinik* NextNodeTee(TNodeCursor& cursor) { return NextTroinikOnNodes(cursor); }
    static TVessel* NextNodeVessel(TNodeCursor& cursor) { return NextVesselOnNodes(cursor); }
    static TCap* NextNodeCap(TNodeCursor& cursor) { return NextCapOnNodes(cursor); }
    // The node a node iterator has just answered from.
    static const TNode* CursorNode(const TNodeCursor& cursor);

    // Elements of the class in the model: one per node that holds any, and
    // every one on the runs; with visibleOnly only visible nodes and elements.
    int CountSupport(bool visibleOnly) const;
    int CountOpor(bool visibleOnly) const;
    int CountLinksOpor(bool visibleOnly) const;
    int CountBasePrug(bool visibleOnly) const;
    int CountPrug(bool visibleOnly) const;
    int CountUpOpor(bool visibleOnly) const;
    int CountPodvesk(bool visibleOnly) const;
    int CountAmort(bool visibleOnly) const;
    int CountDamper(bool visibleOnly) const;
    int CountTroinik(bool visibleOnly) const;
    int CountTroiniks(bool visibleOnly) const { return CountTroinik(visibleOnly); }
    // --- end of typed element access ---

    // Distinct sortaments, appended in first-occurrence order
    // (PipelineSortaments.cpp).
    void CollectPipeSortaments(std::vector<struct PipeSortament>& list) const;
    void CollectElbowSortaments(std::vector<struct ElbowSortament>& list) const;
    void CollectTeeSortaments(std::vector<struct TeeSortament>& list) const;

    // --- project file and solver data file (ProjectFile*.cpp, DatFile*.cpp)
    // Replaces the model and the settings by the file's; every failure is
    // thrown as its message, and then the model stays as it was.
    void LoadFromFile(const char* path);
    // The layout after the release word (Release holds it), from 201003 on;
    // false on any failure, the pipeline then partly filled.
    // The project document reads and writes its other parts after it.
    virtual bool ReadFromStream(std::FILE* file);
    // Why the last stream read failed, when the part that failed told; the
    // refusal of the file then names it.
    std::string ReadFailure;
    // False for a release that cannot be written or a file that cannot be
    // made; a failed write throws, and the previous file stays intact.
    bool SaveToFile(const char* path, std::int32_t release);
    virtual void WriteToStream(std::FILE* file, std::int32_t release) const;

    bool WriteDatFileByName(const char* path, int analysisKind);
    void WriteDatFile(std::FILE* stream, int analysisKind, const char* filePrefix);
    void WriteVariantBlocks(std::FILE* stream) const;
    void WriteTHistoryBlocks(std::FILE* stream) const;
    void WriteMSEBlocks(std::FILE* stream, const char* filePrefix) const;
    void WriteMaterialBlocks(std::FILE* stream) const;
    void WriteGroundBlocks(std::FILE* stream) const;
    // Replaces the model by the file's: true when the file was read to its
    // final END; otherwise the model stays as it was. Skipped blocks are
    // reported in the warnings.
    bool ReadDatFile(const char* path, std::vector<std::string>* warnings = nullptr);

    // Exchanges the model and every setting with the other pipeline; the
    // elements keep their owner pointers. Lists every data member.
    void SwapContents(TPipeline& other);
    // --- end of project file and solver data file ---

    // --- run checks, processing and data records ---
    // Rebuilds the node index from the runs, places every node by walking
    // the runs from the lowest-numbered node of each connected piece, sets
    // each run's start point and reports to the listing (when given; always
    // counted in CheckWarningCount) the runs that do not close and the nodes
    // that coincide. False when cancelled or when it warned; true at once
    // without runs. Node numbers outside 1 .. MaxIndexedNodeNumber throw
    // "Нарушение дипазона" before anything changes.
    bool ProcessRuns(std::FILE* listing);
    // The node index holds one slot per number up to the highest one.
    static constexpr std::int32_t MaxIndexedNodeNumber = 10000000;
    // "NODES,n," with the filled slots of the node index, a "NODE" line each,
    // "END".
    void WriteNodeBlock(std::FILE* stream) const;
    // Centre of the box around every run's start and end point; zero
    // without runs. Also stored in out.
    CVector3D GetRunEndsCentre(CVector3D& out) const;
    // The first element of the list with the number; a null entry ends the
    // search and is answered.
    static TElement* FindByNumber(const TElementList<TElement>& list, std::int32_t number);
    // Where block readers of the data file note the lines they skip; set by
    // the file reader for the time of a read, else null (nothing noted).
    std::vector<std::string>* DatReadWarnings = nullptr;
    // --- end of run checks, processing and data records ---

    // --- load variant operations ---
    // Appends a variant named so and gives every element whose arrays
    // follow the variants (CollectVariantElements) a new entry copied from the
    // source variant, and every combination the factor 1.0. A source that is
    // not a variant throws "Нарушение дипазона" before anything changes.
    // With an undo record: kind 0 for the variant (its Index set to its
    // position), kind 7 for every entry and factor.
    class TLoadVariant* AddLoadVariant(const char* name, std::int32_t source, class TUndoRecord* undo);
    // Unlinks the variant, deletes its entry from every element and its
    // factor from every combination; the last variant takes every
    // combination with it. With an undo record the variant (and those
    // combinations) go into it as kind 1 entries, each entry and factor as
    // kind 8; without one they are destroyed. The current variant stays on
    // the same variant, or on its successor (the last one) when it was the
    // deleted one; 0 when none is left. False when the variant is not listed.
    bool DeleteLoadVariant(class TLoadVariant* variant, class TUndoRecord* undo);
    // Applies a kind 0 or 1 entry of those operations (a variant or a
    // combination added or removed), recording its inverse into redo when
    // given: an added one is unlinked (the current variant kept in range),
    // a removed one linked again at its Index (a variant becomes current).
    // Kinds 7 and 8 (a per-variant entry of an element inserted or
    // deleted) go to the element. False, nothing done, for any other entry.
    bool ApplyLoadVariantUndo(const class TUndoEntry* entry, class TUndoRecord* redo);
    // Every element whose per-variant arrays follow the variant list: run by
    // run the segments of the sections, then every element of the sections'
    // lists; then every element of every node (a node's second support too).
    // Answers the list's count.
    std::int32_t CollectVariantElements(std::vector<TElement*>& list) const;
    // --- end of load variant operations ---

    // --- release words, norm, identification ------------------------------
    std::int32_t Release = ProgramRelease;
    std::int32_t Patch = ProgramPatch;
    std::int32_t Build = ProgramBuild;
    std::int32_t NormCode = 1;
    char IdentCode[IdentTextSize] = {};
    char IdentObject[IdentTextSize] = {};
    char IdentSystem[IdentTextSize] = {};
    char IdentData[IdentTextSize] = {};

    // --- common settings (the data-file key is the field's name); set by Reset
    std::int32_t NRSta;
    std::int32_t TypeTemp;
    std::int32_t cExtNode;
    std::int32_t cItPoPr;
    float KP;
    float CommonWordA;
    float CommonWordB;
    std::int32_t uOtrZazPodb;
    std::int32_t CommonWordC;
    std::int32_t PodbPruIsp;
    std::int32_t uBokJePodv4;
    std::int32_t TypTre;
    std::int32_t cDopRe;
    std::int32_t CurrentVariant;
    std::int32_t CurrentGrid;
    std::int32_t CommonWordD;
    std::int32_t uRaspor;
    std::int32_t uRasporComp;
    std::int32_t uRasporPuass;
    std::int32_t uRazgibGib;
    std::int32_t uTrenIsp;
    std::int32_t uTempIsp;
    std::int32_t uPro;
    float CommonWordE;
    float CommonWordF;
    std::int32_t AutoGroundSections;
    std::int32_t CommonWordG;

    TExtraSectionSettings ExtraSections;

    // --- analysis settings, likewise
    std::int32_t cForm;
    std::int32_t EdIzmFreq;
    float MinFre;
    float MaxFre;
    std::int32_t MetFre;
    std::int32_t cBlock;
    std::int32_t cFormIter;
    float TolerFre;
    float Shift;
    std::int32_t uTrenOtrZaz;
    float ScaleKx;
    float ScaleKy;
    float ScaleKz;
    std::int32_t uStaSei;
    std::int32_t SeiWordA;
    std::int32_t cFormSei;
    std::int32_t SeiWordB;
    std::int32_t SeiWordC;
    std::int32_t SeiWordD;
    std::int32_t TypSumSpec;
    std::int32_t SeiWordE;
    std::int32_t SeiWordF;
    float LogDSei;
    float TimeSeiTotal;
    float DelTimeSeiStep;
    std::int32_t uOtbrFre;
    std::int32_t OutIntPtSei;
    float PGArle;
    float Fmiu;
    float UrZatuh;
    float LimFreq;
    float ZPGA;
    std::int32_t TypSumForm;
    float TimeDsum;
    float DempForFreqSei;
    TElementList<TSeismDamping> FrequencyList; // owned
    std::int32_t NRVib;
    std::int32_t VibWordA;
    float SrokVib;
    std::int32_t cFormVib;
    CCellList<std::int32_t> VibrModes;
    std::int32_t VibWordB;
    std::int32_t VibWordC;
    float LogDVib;
    float AlfaD;
    float BetaD;
    std::int32_t uStaDyn;
    std::int32_t DynWordA;
    std::int32_t cFormDyn;
    std::int32_t DynWordB;
    float LogDDyn;
    float DelTimeDyn;
    float TimeDyn;
    std::int32_t OutIntPtDyn;
    std::int32_t MetSeism;
    std::int32_t MetIntSeism;
    float AlphaSeism;
    float DeltaSeism;
    std::int32_t uTrenSeism;
    std::int32_t TypeMmSeism;
    std::int32_t MetVibr;
    std::int32_t MetIntVibr;
    float AlphaVibr;
    float DeltaVibr;
    std::int32_t uTrenVibr;
    std::int32_t TypeMmVibr;
    std::int32_t MetDyn;
    std::int32_t MetIntDyn;
    float AlphaDyn;
    float DeltaDyn;
    std::int32_t uTrenDyn;
    std::int32_t TypeMmDyn;
    std::int32_t SolverSta;
    std::int32_t SolverFre;
    std::int32_t SolverSei;
    std::int32_t SolverVib;
    std::int32_t SolverDyn;

    // --- owned object lists ------------------------------------------------
    TElementList<TMSE> UMSEList;   // matrix superelements that are used
    TElementList<TMSE> FMSEList;   // matrix superelements that are formed
    TElementList<TSeismAffect> SeismAffects;
    TElementList<TVibrAffect> VibrAffects;
    TElementList<TDynAffect> DynAffects;
    TElementList<TTHistory> THistories;
    TElementList<TGroundProps> GroundPropsList;
    TElementList<TPart> Parts;
    TElementList<TMat> Materials;
    TElementList<TLoadVariant> LoadVariants;
    TElementList<TLoadCombination> LoadCombinations;
    TElementList<TRolledSteelSection> RolledSections; // not stored in the project file
    TElementList<TRazbivka> Razbivki;
    TElementList<TSeismParams> SeismParamsList;

private:
    template <class T>
    struct TNumberIndex {
        std::unordered_map<std::int32_t, T*> ByNumber;
        // Listed items whose number an earlier item already holds.
        std::int32_t Shadowed = 0;
        bool Stale = false;
    };

    void DeleteModel();
    void SetDefaultSettings();
    void IndexNode(TNode* node);
    void UnindexNode(TNode* node);
    void RebuildNodeNumbers() const;
    void IndexRun(TSuperElement* run);
    void UnindexRun(TSuperElement* run);
    void RebuildRunNumbers() const;

    TElementList<TSuperElement> Runs;
    TElementList<TNode> Nodes;
    std::vector<std::unique_ptr<TNode>> NodeIndex;
    // Rebuilt lazily from the lists, hence mutable.
    mutable TNumberIndex<TNode> NodeNumbers;
    mutable TNumberIndex<TSuperElement> RunNumbers;

public:
    // --- tee junctions, node numbers and lookups, node upkeep, materials, node insertion ---
    // The node of the number holds a tee modelled by its own stub segments.
    bool IsType2TeeAtNode(std::int32_t node) const;
    // Junction flags of a node: 1 not a three-run junction, 2 no straight main
    // line, 4 branch not square to it, 8 main pipes of different size, 16 an
    // end segment missing, not a pipe or an elbow; 0 a regular tee junction.
    // Runs are appended main line first, branch last; segments likewise, each
    // only when there is one (so fewer than three may be appended).
    int FindTeeRunsAtNode(std::int32_t node, std::vector<TSuperElement*>* runs,
                          std::vector<TSegment*>* segments) const;
    // Radians between the main line and the branch; 0 when not a junction.
    float GetTeeMainBranchAngle(std::int32_t node) const;
    // The three end pipes of a usable junction (flags 0 or 4) whose main
    // pipes match; their data go into the templates, the branch template is
    // attached to the branch pipe's section. found, when given, gets the three.
    bool FindTeeAdjacentPipes(std::int32_t node, class TPipe* mainPipe, TPipe* branchPipe, TSegment** found) const;
    // Whether section i lies on an end leg owned by a tee with stub pieces;
    // with endSections the run's end sections count too.
    bool IsOnTeeStubLeg(const TSuperElement* run, std::int32_t i, bool endSections) const;
    bool IsRegularTeeNode(std::int32_t node) const;
    // Flags neither 0 nor 4.
    bool IsUnusableTeeNode(std::int32_t node) const;
    bool HasRegularTeeAtExternalNode() const;
    // 5 vessel nozzle, 19 tee of the insert form, 4 other tee, 0 otherwise.
    int GetNodeSymbol(std::int32_t node) const;
    // Whether the tee's stub pieces (half its main-line length on each main
    // pipe, its branch height on the branch) fit strictly inside the pipes.
    bool CanPlaceTee(std::int32_t node, const class TTroinik* tee) const;
    // Cuts the stub pieces, gives them the tee's sizes and puts a copy of the
    // tee on the node; null when it does not fit. Cuts made before a failure
    // stay, recorded in the undo record.
    TTroinik* PlaceTee(std::int32_t node, const TTroinik* tee, TUndoRecord* undo);
    // The edited tee (attached to its node) goes to the node's tee; the stubs
    // take its lengths and sizes. False, nothing changed, when a stub's far
    // vertex has no room to move or a stub is not a straight pipe.
    bool ApplyTeeProperties(const TTroinik* tee, TUndoRecord* undo);
    // Takes the node's tee away and merges its stubs into the pipes beyond;
    // at a junction that is not usable (flags other than 0, 4, 8) nothing
    // changes.
    void RemoveTee(std::int32_t node, TUndoRecord* undo);
    // Tees at nodes that are no regular junction, vessel nozzles at nodes
    // that are not usable ones; nodes left bare go too. Not recorded for undo.
    bool RemoveInvalidJunctionElements();

    // Rewrites every run end, superelement node entry and the node object
    // numbered from to the number to; with a point only the run ends within
    // 0.01 of it. A number that another run end or node object already holds
    // is refused (false, nothing changes). Leaving the external range leaves
    // the node with an anchor only.
    bool RenumberNode(std::int32_t from, std::int32_t to, const float* point, TUndoRecord* undo);
    // Gives the node the lowest number within the external count that no run
    // end or node object holds, or widens the count by one to make room.
    // Nothing happens without a count or for a node already external.
    void MakeNodeExternal(std::int32_t node, TUndoRecord* undo);
    std::int32_t FirstFreeNodeNumber(std::int32_t from) const;
    std::int32_t GetMaxNodeNumber() const;
    // The node of the first run end within tolerance on each axis; 0 when none.
    std::int32_t FindNodeAtPoint(const CVector3D& point, float tolerance) const;
    bool IsExternalNode(std::int32_t node) const { return cExtNode >= node; }
    int NodeHasRuns(std::int32_t node) const;
    std::int32_t CountRunsAtNodeInList(std::int32_t node, const std::vector<TSuperElement*>& list) const;
    // The runs that start or end at the node (CountRunEnds).
    std::int32_t CountRunsAtNode(std::int32_t node) const { return CountRunEnds(node); }
    // A run from the node to itself is appended twice; answers the list's count.
    std::int32_t CollectRunsAtNode(std::int32_t node, std::vector<TSuperElement*>& list) const;
    std::int32_t CollectRunEndSectionsAtNode(std::int32_t node, std::vector<TSection*>& list) const;
    // The first segment of the first run that starts at the node, else the
    // segment from the last vertex of the first run that ends there; null
    // when neither has one.
    TSegment* FindEndSegmentAtNode(std::int32_t node) const;
    TSection* FindVisibleEndSectionAtNode(std::int32_t node) const;
    // As FindNodeSection over the given runs.
    static TSection* FindRunEndSection(std::int32_t node, const std::vector<TSuperElement*>& list);
    TMSE* FindMSEAtNode(std::int32_t node) const;
    bool TouchesExternalNode() const;
    bool TouchesInternalNode() const;
    bool HasReversedRun() const;

    // The distinct run-end node numbers, ascending; answers their count.
    std::int32_t CollectRunEndNodeNumbers(std::vector<std::int32_t>& numbers) const;
    // Numbers of the index nodes fit for a tee (flags 0 or 4) added to the
    // list, which is then sorted as a whole.
    std::int32_t CollectTeeNodeNumbers(std::vector<std::int32_t>& numbers) const;
    // Signed angle of the branch about the first main run's axis.
    float GetTeeBranchAngle(std::int32_t node) const;
    // Between the two segments meeting at the node; pi straight on, 0 unless two.
    float GetAngleAtNode(std::int32_t node) const;
    bool CanPlaceElbowAtNode(std::int32_t node, const class TElbow* elbow) const;
    bool IsPlainJoint(std::int32_t node) const;
    std::int32_t CollectSegmentsAtType2Tee(const TSegment* segment, std::vector<TSegment*>& list) const;
    std::int32_t CountRunEndNodes(bool visibleOnly) const;
    // Moves every run end at the node by the displacement; with apply false
    // only answers whether all of them can move (none moves unless all can).
    bool SetEndIncrementsAtNode(std::int32_t node, float dx, float dy, float dz, TUndoRecord* undo, bool apply);
    // Upkeep after reading a project of an older release.
    void MoveRunEndMarkersToNodes();
    void DeleteBareNodes();
    void ShiftPointsAfterElbows();

    // Materials: segments name one by its 1-based list position, 0 none.
    bool IsMaterialUsed(std::int32_t number) const;
    TMat* FindMaterial(std::int32_t record, std::int32_t normCode) const;
    std::int32_t IndexOfMaterial(const TMat* material) const;
    // The catalogue number of the grade at the list position, which some
    // releases store in its place; 0 below 1 or past the list.
    std::int32_t GetMaterialCatalogueNumber(std::int32_t number) const;
    // Segments naming the deleted material fall to 0, those above it move
    // down by one; a position outside the list changes nothing.
    void DeleteMaterial(std::int32_t number);
    // For projects whose segments hold base record numbers.
    void BuildMaterialsFromSegments();
    std::int32_t CollectUsedMaterials(const std::vector<TSuperElement*>& runs, std::vector<std::int32_t>& numbers) const;
    bool HasMaterialOfPipelineNorm() const;
    // "Что-то пошло не так" for a material that is not listed, "Нарушение
    // дипазона" for a variant the segment has no record of.
    bool FillSegmentMaterialValues(TSegment* segment, std::int32_t variant) const;

    // Cuts the run at the section into two runs meeting at a new node.
    void SplitRunAtSection(std::int32_t node, TSection* section, TUndoRecord* undo);
    bool JoinRunsAtNode(std::int32_t node, TSuperElement* first, TSuperElement* second, TUndoRecord* undo);
    // An elbow of the pattern's radius at the section: at an inner vertex of
    // its run, or at the node where the section's run ends and one other run
    // end meets it; it takes the pattern's given values. Null when none fits.
    TElbow* InsertElbowAtSection(TSection* section, const TElbow* pattern, TUndoRecord* undo);
    // The two legs at the node are shortened by the elbow's tangent length and
    // a new run holding only the elbow joins them; the second leg's run moves
    // to a new node at the elbow's end. Null unless exactly two run ends meet.
    TElbow* InsertElbowAtNode(std::int32_t node, float radius, TUndoRecord* undo);
    // The lowest number that neither a run end nor a node object holds.
    std::int32_t FirstUnusedNodeNumber() const;

    // The branch of a junction of three runs whose main pipes match and are
    // at least ratioLimit times the branch's diameter; distance gets the
    // length along the branch from the node to the main pipe's surface.
    // Null at a tee with stub pieces, a valve or non-circular end piece, or
    // without a straight main line.
    TSuperElement* FindBranchRun(std::int32_t node, float ratioLimit, float* distance) const;
    // That first piece of the branch becomes a rigid element.
    bool InsertBranchRigid(std::int32_t node, float ratioLimit, TUndoRecord* undo);
    bool InsertBranchRigidDirect(std::int32_t node, float ratioLimit);
    // The three run ends of a regular tee junction move to new node numbers
    // of their own, joined by a new matrix superelement; null otherwise.
    TMSE* ReplaceTeeByMSE(std::int32_t node, TUndoRecord* undo);
    TNode* DetachNode(std::int32_t number);
    void DeleteNode(std::int32_t number);

private:
    // Whether a node numbered so may exist that the index does not know of:
    // undoing a recorded renumbering writes the old number straight back.
    bool NumberRestoredBehindIndex(std::int32_t number) const;
    // Renumberings recorded for undo, as {from, to}.
    std::vector<std::pair<std::int32_t, std::int32_t>> RecordedRenumberings;

public:
    // --- end of tee junctions, node numbers and lookups, node upkeep, materials, node insertion ---

    // --- model queries and marker search ---
    // Counts over every section of every run: the segment that starts there
    // or the elements attached (elbow middles included; node lists not).
    // The numbers of the nodes that carry a tee, in node list order; the count.
    int ListTeeNodes(std::vector<std::int32_t>& list) const;
    int CountElbows() const;
    int CountReducers() const;
    int CountCompensators() const;
    // Expansion joints whose stress evaluation ("CALCSTRESS") is not 0.
    int CountCompensatorsWithStress() const;
    int CountValves() const;
    int CountBends() const;
    // Springs on the runs (the spring file names them by run and section):
    // hangers with the selection flag ("CASTING") and a type ("SORT") other
    // than 10, 11 and 12; supports with the selection flag; either of type 10.
    int CountSpringHangersToSelect() const;
    int CountSpringSupportsToSelect() const;
    int CountSpringHangersSort10() const;
    int CountSpringSupportsSort10() const;
    int CountFlanges() const;
    int CountMarkers() const;
    int CountDynLibs() const;

    // Over the section segments' insulation type ("TYPEISO").
    bool HasInsulation() const;
    bool HasInsulationType(std::int32_t type) const;
    bool HasInsulationTypeFrom2() const;
    bool HasSegmentOfKind(int kind) const;
    // Kind 16: a part exists; kind 1: a run exists; else an element of the
    // kind on a run or on a node.
    bool HasElementOfKind(int kind) const;
    bool NodesHaveElementOfKind(int kind) const;
    TElement* FindNodeElementOfKind(std::int32_t node, int kind) const;
    // Node by node the first element of the kind, as NextSupportOnNodes;
    // a cursor without a list throws "Нулевой список".
    static TElement* NextNodeElementOfKind(int kind, TNodeCursor& cursor);
    // The elements of the node at an end section, else of the section, appended
    // in list order; answers the list's count.
    std::int32_t CollectElementsAtSection(const TSuperElement* run, std::int32_t i,
                                          std::vector<TElement*>& list) const;
    // The first support at a section of the run: at its start or end node for
    // the first or last index, else among the section's elements; null when none.
    TSupport* FindSupportAt(const TSuperElement* run, std::int32_t i) const;
    bool HasDetailMarks() const;
    bool HasDetailMarkAt(const TSuperElement* run, std::int32_t i) const;
    bool SetDetailMark(TSuperElement* run, std::int32_t i);
    void ClearDetailMark(TSuperElement* run, std::int32_t i);
    // Through the 0-based entry of the design action list, whose action
    // number (from 1) names the record of the seismic action list; null when
    // either is missing.
    TSeismAffect* FindSeismicAction(std::int32_t index) const;
    float GetMaxPipeDiameter() const;
    // Turns every reducer so that its larger end faces the larger pipe; 0.
    int OrientReducers();
    // Appends the report of the markers whose name holds the text to the file
    // (runs first, then each node's first marker); the number found, 0 when
    // the file cannot be opened.
    int SearchMarkers(const char* path, const char* text, bool matchCase, bool wholeWord) const;
    // The marker at the run's section: its start node's for index 0, its end
    // node's for the last index, the section's own otherwise; null when none.
    class TMarker* FindMarkerAt(const TSuperElement* run, std::int32_t index) const;
    // --- end of model queries and marker search ---

    // --- material checks, reference lists, model-wide queries, suitable fittings ---
    // Mode 1: every grade's base record exists; mode 0: it still equals it.
    bool CheckMaterialsAgainstDatabase(int mode);
    // Tries every grade; false when any could not be reloaded.
    bool ReloadMaterialsFromDatabase();
    // Each segment's material block against the base at its first load
    // record; "Нарушение дипазона" for a segment without load records.
    bool CheckSegmentMaterials() const;
    // Segments failing that test keep their values but follow no grade.
    void UnlinkFailingMaterials();
    // The segment's material values from its grade for the variant;
    // "Нарушение дипазона" for a variant it has no record of, false when
    // the grade is missing.
    bool RefreshSegmentMaterial(TSegment& segment, int variant) const;
    // Refreshes the segments of the kind (0: any) for the variant; into
    // merged, when given, the first one's block merged with the others'
    // (values that differ become 0x7FFFFFFF). Always true.
    bool MergeSegmentMaterials(int kind, int variant, const std::vector<TSegment*>& segments,
                               class TMaterial* merged) const;
    // The same with each segment's own pipeline.
    static bool MergeSegmentMaterialsFree(int kind, int variant, const std::vector<TSegment*>& segments,
                                          TMaterial* merged);

    // Null for a negative index or past the end.
    TGroundProps* GetGroundProps(std::int32_t index) const;
    std::int32_t IndexOfGroundProps(const TGroundProps& record) const;
    // The used numbers go into numbers (emptied first); answer their count.
    std::int32_t CollectUsedGroundProps(const std::vector<TSuperElement*>& runs,
                                        std::vector<std::int32_t>& numbers) const;
    // On the runs, and the first load of the class of every node.
    bool IsVibrAffectUsed(std::int32_t number) const;
    bool IsDynAffectUsed(std::int32_t number) const;
    // Exactly count distinct (within 1 %) frequencies of the used vibration
    // actions, ascending, into values; false for any other number of them.
    bool CollectVibrFrequencies(float* values, std::int32_t count) const;
    std::int32_t CollectUsedVibrAffects(const std::vector<TSuperElement*>& runs,
                                        std::vector<std::int32_t>& numbers) const;
    std::int32_t CollectUsedDynAffects(const std::vector<TSuperElement*>& runs,
                                       std::vector<std::int32_t>& numbers) const;
    std::int32_t IndexOfVibrAffect(const TVibrAffect& action) const;
    std::int32_t IndexOfDynAffect(const TDynAffect& action) const;
    bool UsesAccelerogramAction() const;
    bool UsesSpectrumAction() const;
    // Names compare byte for byte.
    TLoadVariant* FindLoadVariant(const char* name) const;
    // "Нарушение дипазона" for an index outside a combination's factors.
    bool IsLoadVariantInCombinations(std::int32_t index) const;
    // Destroys the variants and every segment's load records.
    void ClearLoadVariants();
    TPart* FindPart(const char* name) const;

    bool HasElbowAtRunEndOrPair() const;
    // Type 0: any elbow.
    bool HasElbowOfType(std::int32_t type) const;
    bool HasAfrePipe() const;
    // Spring hangers on the runs only; sort 0: any.
    bool HasSpring(std::int32_t sort) const;
    // A run holds a flange joint with that option (2, 7 or 8) set.
    bool HasFlangeWithOption(int code) const;
    bool HasSpringSupportWithFriction() const;
    // Rebuilds each run's segment list first.
    bool HasSpringForSelection();
    // Type 0: a base grade (material type up to 5) / a user grade (above 5).
    bool HasBaseGradeSegment(std::int32_t type) const;
    bool HasUserGradeSegment(std::int32_t type) const;
    bool HasVisiblePointLoads() const;
    bool HasVisibleNodeSupports() const;
    bool HasVibrMeterage() const;
    void SetDampingCoefficients(float alpha, float beta);

    // One fitting of each distinct size next to a pipe of the template's
    // size, into the list (emptied first); answer the list's count. The
    // fittings stay the model's. Reducers and expansion joints remember the
    // length they were compared with.
    std::int32_t CollectSuitableElbows(const TPipe& pipe, std::vector<TElbow*>& list) const;
    std::int32_t CollectSuitableReducers(const TPipe& first, const TPipe& second,
                                         std::vector<class TReducer*>& list) const;
    std::int32_t CollectSuitableValves(const TPipe& pipe, std::vector<class TArmature*>& list) const;
    std::int32_t CollectSuitableCompensators(const TPipe& pipe, std::vector<class TCompense*>& list) const;
    std::int32_t CollectSuitableTees(const TTroinik& tee, std::vector<TTroinik*>& list) const;
    std::int32_t CollectSuitableFlangeJoints(const TPipe& pipe, std::vector<class TFlanc*>& list) const;
    // --- end of material checks, reference lists, model-wide queries, suitable fittings ---

    // --- calculation preparation and spring results ---
    // The extra sections of every run before a calculation
    // (AddExtraSectionsToRuns); true when any run changed.
    bool AddExtraSections(const char* listingPath, TUndoRecord* undo);
    // Nodes numbered above the count at run ends are held by an anchor and
    // carry nothing else. The same count changes nothing.
    void SetExternalNodeCount(std::int32_t count, TUndoRecord* undo);
    bool IsNRStaAbove9() const { return NRSta > 9; }
    bool IsNRSta1or10() const { return NRSta == 1 || NRSta == 10; }
    bool IsNRSta8or12() const { return NRSta == 8 || NRSta == 12; }
    // The temperature type meaning 1: its value 2 under norm 202.
    bool IsTypeTempOne() const { return TypeTemp == (NormCode == 202 ? 2 : 1); }
    // Flange joints on the runs take the temperature type; those on nodes not.
    void ApplyTypeTempToFlangeJoints();
    // Every spring's selection := its input stiffness, load and number.
    void InitSpringResults();
    // Takes the solver's spring file: under NRSta 1 or 10 all three selection
    // values, under 8 or 12 the load only. A file that cannot be opened or
    // read, or that names a run or spring the model lacks, changes nothing;
    // false then, with the message in error when given.
    bool ReadSpringResults(const char* path, std::string* error = nullptr);
    // Hangers of spring type 2 start at the mean cold temperature of their
    // segments. "Нарушение дипазона" for such a hanger without
    // spring-material records or a segment without load records, and then
    // no hanger changes.
    void SetSpringStartTemperatures();
    // --- end of calculation preparation and spring results ---

    // --- collision search between runs ---
    // The collision program's input: run-end nodes, every run's result points
    // (with the result set's displacements, 0 without one) and its elements
    // with their radii. False, with the error shown, when it was not written.
    bool WriteCollisionInput(const char* path, const class TResAsStac* result,
                             class TCollisionMessages* messages) const;
    // Clears the result set's collision marks, reads the program's pairs
    // (runs named by their place in the run list, as in the input) and lists
    // and marks those the model has. The count read, or -1 with the error
    // shown when the file cannot be opened or is damaged; a damaged file adds
    // no line and no mark.
    int ReadCollisionResult(const char* path, class TResAsStac& result,
                            class TCollisionMessages* messages) const;
    // --- end of collision search between runs ---
};

// The settings in file order with their data-file keys; for
// the data-file reader and writer. Each table ends with a null key.
struct TPipelineSetting {
    const char* Key;
    std::int32_t TPipeline::*IntField; // one of the two is set
    float TPipeline::*FloatField;
    std::int32_t DefaultBits; // integer value or float bit pattern
};
const TPipelineSetting* GetCommonSettings();
const TPipelineSetting* GetAnalysisSettings();
