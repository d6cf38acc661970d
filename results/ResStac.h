#pragma once
// The static and cyclic results of a project: the files ".rsta" (points,
// elements, tees), ".lsta" (support loads) and ".apu" (spring selection),
// read one item at a time into the arrays of the base, with the item
// arithmetic over load variants and combinations, the captions, the spring
// records and the exceedance section of the listing.
//
// Layout of ".rsta" (little-endian int32 and IEEE single floats):
//   int32 release (not read), int32 n (at least 3), n header words
//   [0] = D, [1] = F, [2] = S (each word the length of one code array),
//   the code arrays in header order (D displacement, F force, S stress
//   stage codes; arrays past the third are skipped),
//   base block (group 0): D items of P x 24 bytes, F items of E x 48,
//   S items of (E x 16 + T x 8),
//   then per group 1 .. K + L - 1: d, f, s items of the same sizes,
//   d, f, s being the stages whose table row is marked per variant.
// P result points of all runs in run-list order (sections plus three per
// elbow), E elements (points - 1 per run), T tee nodes (ascending numbers).
// Point record: 3 translations, 3 rotations. Element force record: force and
// moment at the start, force and moment at the end, global axes. Element
// stress record: stress, allowable at the start; stress, allowable at the
// end. Tee record: stress, allowable.
//
// Layout of ".lsta": int32 release, int32 Ls, Ls load stage codes, then
// (Ls + (K + L - 1) x l) items of N x 24 bytes: the supports of every run
// in run order (each run's in its support order), then one record per
// support node in ascending node order. Six floats: three forces, three
// moments; the vertical force of a spring is written with the solver's sign
// and turned by the reader.
//
// Layout of ".apu": int32 release, int32 run count; per run int32 run
// number, int32 spring count; per spring int32 section index (negative: the
// elbow middle at the complemented index), float chain stiffness (-1.0 the
// load is above the table, 0 or less no chain chosen), float second value,
// int32 catalogue identifier.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ResAsStac.h"

struct TStageRecord;
class TFlanc;
class TOrvElement;
class TResultItem;

// The stress and allowable stress of one element end.
struct TStressPair {
    float Stress = 0.0f;
    float Allowable = 0.0f;
};
class TPipe;
class TSuperElement;

// The buckling coefficient of a centrally compressed straight pipe at
// slenderness lambda, strength R and modulus E; NaN where the formulas give
// no bound (lambda beyond 34, where the last one turns up again).
double StabilityBucklingCoefficient(double lambda, double R, double E);

// The four item lists of the static results.
enum TStaticItemKind : int { DisplacementItems = 0, ForceItems = 1, StressItems = 2, LoadItems = 3 };

class TResStac : public TResAsStac {
public:
    // The set at the folder and name of the document.
    explicit TResStac(TPipelineDoc* document);
    // The set at the base path (folder and name, no extension), laid out for
    // the document's model. A file whose head or length does not fit, or a
    // spring file the model cannot take, is refused with a message: the
    // object is then refused and holds no items.
    explicit TResStac(std::string basePath, TPipelineDoc* document = nullptr);
    const std::string& GetBasePath() const { return BasePath; }

    TResAsStac* CreateNew() const override;
    char* GetDisplacementItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetStressItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetForceItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetSupportLoadItemName(const TResultSelector& item, char* buffer, bool detailed) override;

    // False, the arrays as they were, for an item out of range, one whose
    // records lie past the end of its file, or a model of another shape.
    bool ReadDisplacements(const TResultSelector& item) override;
    bool ReadForces(const TResultSelector& item) override;
    bool ReadForceItem(std::int32_t item);
    bool ReadStresses(const TResultSelector& item) override;
    bool ReadSupportLoads(const TResultSelector& item) override;
    void CollectSpringLoads() override;
    bool HasAllowables(const TResultSelector& item) override;
    bool IsMaxOverStagesItem(const TResultSelector& item) override;
    bool AccumulateMaxRelativeStress(std::int32_t group, CResult* target) override;

    // --- flange joints (design norm 8) ---
    // Bending and torsion over the two force records at the joint's section,
    // and the operating values of largest magnitude of the segments owning it.
    struct TFlangeJointLoads {
        float Bending = 0.0f, Torsion = 0.0f, P = 0.0f, T = 0.0f, Tx = 0.0f;
        bool HasMoments = false;
    };
    // Reads the operating force item of the joints; false when the set has none.
    bool ReadFlangeForceItem();
    // From the force item read last; throws the range error for a segment
    // without load records.
    TFlangeJointLoads CollectFlangeJointLoads(TSection* section) const;
    static void CollectOperatingLoads(TSection* section, TFlangeJointLoads& loads);
    // The joints of the runs that go to the flange calculation and take their
    // loads automatically are given them once the set is read. Every joint's
    // loads are found before any joint is given them, so the range error of a
    // segment without load records leaves the model as it was.
    using TFlangeUpdates = std::vector<std::pair<TFlanc*, TFlangeJointLoads>>;
    TFlangeUpdates CollectFlangeUpdates();
    static void UpdateFlangeLoads(const TFlangeUpdates& updates);

    // --- the files of the set ---
    static void DeleteResultFiles(const std::string& basePath);
    static void CopyResultFiles(const std::string& oldBasePath, const std::string& newBasePath);
    void DeleteOwnResultFiles();

    // --- items, groups, positions and stages ---
    std::int32_t ItemCount(TStaticItemKind kind) const;
    // -1 for an item out of range.
    std::int32_t ItemGroup(TStaticItemKind kind, std::int32_t item) const;
    std::int32_t ItemIndex(TStaticItemKind kind, std::int32_t position, std::int32_t group) const;
    std::int32_t ItemPosition(TStaticItemKind kind, std::int32_t item, std::int32_t group) const;
    // The stage (index into the kind's code list) of an item; -1 when none.
    std::int32_t ItemToStage(TStaticItemKind kind, std::int32_t item) const;

    std::int32_t DisplacementItemCount() const { return ItemCount(DisplacementItems); }
    std::int32_t CountForceItems() const { return ItemCount(ForceItems); }
    std::int32_t StressItemCount() const { return ItemCount(StressItems); }
    std::int32_t LoadItemCount() const { return ItemCount(LoadItems); }
    std::int32_t DisplacementItemGroup(std::int32_t i) const { return ItemGroup(DisplacementItems, i); }
    std::int32_t ForceItemGroup(std::int32_t i) const { return ItemGroup(ForceItems, i); }
    std::int32_t StressItemGroup(std::int32_t i) const { return ItemGroup(StressItems, i); }
    std::int32_t LoadItemGroup(std::int32_t i) const { return ItemGroup(LoadItems, i); }
    std::int32_t DisplacementItemIndex(std::int32_t p, std::int32_t g) const { return ItemIndex(DisplacementItems, p, g); }
    std::int32_t ForceItemIndex(std::int32_t p, std::int32_t g) const { return ItemIndex(ForceItems, p, g); }
    std::int32_t StressItemIndex(std::int32_t p, std::int32_t g) const { return ItemIndex(StressItems, p, g); }
    std::int32_t LoadItemIndex(std::int32_t p, std::int32_t g) const { return ItemIndex(LoadItems, p, g); }
    std::int32_t DisplacementItemPosition(std::int32_t i, std::int32_t g) const { return ItemPosition(DisplacementItems, i, g); }
    std::int32_t ForceItemPosition(std::int32_t i, std::int32_t g) const { return ItemPosition(ForceItems, i, g); }
    std::int32_t StressItemPosition(std::int32_t i, std::int32_t g) const { return ItemPosition(StressItems, i, g); }
    std::int32_t LoadItemPosition(std::int32_t i, std::int32_t g) const { return ItemPosition(LoadItems, i, g); }
    std::int32_t DisplacementItemToStage(std::int32_t i) const { return ItemToStage(DisplacementItems, i); }
    std::int32_t ForceItemToStage(std::int32_t i) const { return ItemToStage(ForceItems, i); }
    std::int32_t StressItemToStage(std::int32_t i) const { return ItemToStage(StressItems, i); }
    std::int32_t LoadItemToStage(std::int32_t i) const { return ItemToStage(LoadItems, i); }

    std::int32_t StressItemToDisplacementItem(std::int32_t item) const { return StressItemToStaticItem(item, false); }
    std::int32_t StressItemToForceItem(std::int32_t item) const { return StressItemToStaticItem(item, true); }
    std::int32_t FindReferenceStressStage() const;
    // The bracket text of a stress item; null (buffer emptied) below S.
    char* StressGroupCaption(std::int32_t item, char* buffer) const;
    // The norm's stress table and design norm of the model (1 without one).
    const TStageRecord* GetStressTable() const;
    std::int32_t GetNorm() const;
    // Whether the stress stage test of the norm excludes the item's stage.
    bool IsExcludedStressItem(std::int32_t item) const;
    // The allowable stress under the seismic action of reference n.
    float SeismicAllowableStress(float allowable, std::int32_t category, std::int32_t action) const;

    // --- result items of a fitting (ResStacFittings.cpp) ---
    // Appends an item for every stress item whose stage the norm marks for
    // fittings (coating stages only, or only the others); answers how many
    // of them belong to group 0.
    std::int32_t BuildResultItems(std::vector<TResultItem>& items, bool coating) const;
    // The largest stress and smallest allowable of every item at the fitting.
    void FillFittingResultItems(TOrvElement& fitting);
    // The pairs left and right of a result point of the run, of a stress
    // item (of group 0 its stage); false when the run, item or records are
    // not there.
    bool ReadStressPairAtPoint(std::int32_t item, std::int32_t runNumber, std::int32_t point, TStressPair pairs[2]);
    // An item takes the stresses of its stage in the group of its load case.
    void FillTeeItem(TResultItem& item, std::int32_t nodeNumber);
    void FillRunItem(TResultItem& item, std::int32_t runNumber, std::int32_t sectionIndex);
    // The force item of the load state (force code) in the stress item's
    // group; -1 when that group has no such stage.
    std::int32_t ForceItemOfStressItem(std::int32_t item, std::int32_t forceCode) const;
    // The stress item of a fitting's item: its stage (by code) in the group
    // of its load case; -1 when there is none.
    std::int32_t StressItemOfFittingItem(const TResultItem& item) const;

    // --- springs ---
    void ComputeSpringRecord(TSpringResult& record) const;

    // --- the exceedance section appended to the listing ---
    // Appends the section to the file at the path; false when it cannot
    // be opened. The stream form writes the same lines to an open stream.
    bool WriteExceedances(const char* listingPath);
    void WriteExceedances(std::FILE* listing, bool existed);

    // --- the section report and the text export ---
    // Appends the report of the section (negative: the elbow middle at the
    // complemented index) to the file, made when missing.
    void WriteRunReport(const char* fileName, const TSuperElement* run, std::int32_t section);
    void WriteSectionTables(std::FILE* out, const TSuperElement* run, std::int32_t section);
    void ExportDisplacements(std::FILE* out, std::int32_t item);
    void ExportForces(std::FILE* out, std::int32_t item);
    // The static stress read ignores sub; both files get the same lines.
    void ExportStresses(std::FILE* out, std::int32_t item, std::int32_t sub);

    // --- the longitudinal stability of a fragment of straight pipes ---
    // The document's selected segments are the fragment.
    void CheckStability(std::FILE* out, float psi, float mu);
    // The pipe against the forces read last; true when every end passed.
    bool CheckPipeStability(std::FILE* out, std::int32_t code, const TPipe* pipe, float length, float psi, float mu);

    // Per group counts (stages marked per variant) and item counts.
    std::int32_t DisplacementItemsPerGroup = 0;
    std::int32_t ForceItemsPerGroup = 0;
    std::int32_t StressItemsPerGroup = 0;
    std::int32_t LoadItemsPerGroup = 0;
    std::int32_t DisplacementItemTotal = 0;
    std::int32_t ForceItemTotal = 0;
    std::int32_t StressItemTotal = 0;
    std::int32_t LoadItemTotal = 0;

private:
    // The records whose support is a spring, by run and record, then among
    // the support nodes' records: listed again only after the model changed.
    void ListSpringRecords();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> SpringRecords;
    std::vector<std::uint32_t> SpringNodeRecords;
    std::uint64_t SpringsListedAt = 0;

    std::int32_t StressItemToStaticItem(std::int32_t item, bool forces) const;
    void Load();
    // False when the file is there and was refused.
    bool ReadMainHead();
    bool ReadLoadHead();
    void CheckFileSizes();
    void CountItems();
    std::int32_t VariantCount() const;
    std::int32_t CombinationCount() const;
    std::int32_t ExtraGroups() const;
    const std::vector<std::int32_t>& StagesOf(TStaticItemKind kind) const;
    std::int32_t PerGroupOf(TStaticItemKind kind) const;
    bool IsPerVariant(TStaticItemKind kind, std::int32_t code) const;
    // The byte offset of the item in ".rsta" (".lsta" for loads); -1 out of range.
    std::int64_t ItemOffset(TStaticItemKind kind, std::int32_t item) const;
    bool ShapeMatches(bool withSupports) const;
    // Positions the main file at the item when its size bytes lie in the file.
    bool SeekMainItem(TStaticItemKind kind, std::int32_t item, std::int64_t size);
    char* ItemCaption(TStaticItemKind kind, const TStageRecord* table, const char* missing,
                      const TResultSelector& item, char* buffer) const;
    void WriteSpringChecks(std::FILE* listing);
    void WriteSlideChecks(std::FILE* listing);
    void WriteStressChecks(std::FILE* listing);
    void WriteLoadChecks(std::FILE* listing);
    // The stage of group 0 with the code; -1 when none.
    std::int32_t FindStressStageByCode(std::int32_t code) const;
    // Every element end pair of a run for a stress item, in element order.
    bool ReadRunStressPairs(std::int32_t item, std::int32_t runNumber, std::vector<TStressPair>& pairs);

    void WriteExportHead(std::FILE* out, const char* caption) const;
    // Every run's export head, then line(run index, running number,
    // section, result point) for its points with elbows through the middle.
    template <class Line> void ExportPoints(std::FILE* out, Line line) const;

    std::string BasePath;
};
