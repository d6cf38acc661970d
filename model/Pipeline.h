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
#include <memory>
#include <unordered_map>
#include <vector>

#include "ElementList.h"
#include "ExtraSectionSettings.h"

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

inline constexpr std::int32_t ProgramRelease = 202505;
inline constexpr std::int32_t ProgramPatch = 20251003;
inline constexpr std::int32_t ProgramBuild = 0;
inline std::int32_t GetProgramRelease() { return ProgramRelease; }
inline std::int32_t GetProgramPatch() { return ProgramPatch; }

// One entry of the damping frequencies (DEMP_FOR_FREQ_SEI).
struct TFrequencyRecord {
    std::int32_t Number = 0;
    float Frequency = 0.0f;
};

// An entry of the rolled-steel profile assortment; its content belongs to the
// assortment dialog. The pipeline only owns the entries.
struct TRolledSteelSection {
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
    // Whether any end segment at the node is visible; through the node index
    // where it has the node, else over the runs.
    bool IsNodeVisible(std::int32_t nodeNumber) const;

    // --- reference lists ---------------------------------------------------
    // Whether a segment refers to the temperature history (0-based).
    bool IsTHistoryUsed(std::int32_t index) const;
    // Deletes the history at the 0-based position and lowers every segment
    // reference not below it; callers ask IsTHistoryUsed first.
    void DeleteTHistory(std::int32_t position);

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
    TElementList<TFrequencyRecord> FrequencyList; // owned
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
