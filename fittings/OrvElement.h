#pragma once
// Base of the single-fitting models (tee, elbow, reducer, expansion joint,
// joint, straight pipe) that the fitting analysis opens. It holds the common
// data every kind carries: material, operating data, test and additional
// modes, norm coefficients, a temperature history and the seismic actions.
// The kinds add their geometry.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CalcOptions.h"
#include "OrvLayout.h"
#include "StrengthReportSettings.h"
#include "SuperElementRef.h"
#include "ResultItem.h"
#include "StacLoad.h"

class CGridModel;
class CShow;

// Fitting kinds (GetKind).
enum : int {
    FittingTee = 1,
    FittingElbow = 2,
    FittingReducer = 3,
    FittingExpansionJoint = 4,
    FittingJoint = 5,
    FittingPipe = 6,
};

// The seismic action a load case of factor source 4 names: its kind (11, 12
// spectra; 21, 22 accelerograms) and its abscissas (Hz or s); none when
// Values is null. It is also the fitting's result series, one item a value.
struct TFittingSeries {
    std::int32_t Kind = 0;
    const std::vector<float>* Values = nullptr;
    int GetItemCount() const { return Values != nullptr ? static_cast<int>(Values->size()) : 0; }
};

// The end forces of a static load case as the legends name them (forces in
// MN, moments in MN m). One end: Nz, Mx, My, Mz (components 2 to 5 of the
// end, its z the end's axis). Two ends: Ny, Mx, My, Mz of the first end.
// The tee: run N, run M in plane, run M out of plane, run torque of end 0,
// then branch N, branch M in plane, branch torque, branch M out of plane of
// end 2.
void UnpackEndForces(const STAC_LOAD1& load, float out[4]);
void UnpackEndForces(const STAC_LOAD2& load, float out[4]);
void UnpackEndForces(const STAC_LOAD3& load, float out[8]);

// The two norm-dependent tests of a strength item's kind: whether the norm
// shows the item under its own name.
bool StrengthKindTestA(std::int32_t norm, std::int32_t kind);
bool StrengthKindTestB(std::int32_t norm, std::int32_t kind);

// What the fragment dialog reads of a tee: its sub-kind, its two optional
// weld parts, whether its branch is a fitting of its own kind, and the
// branch flag that adds two more material parts.
struct TTeeParts {
    std::int32_t SubKind = 0;
    bool WeldParts[2] = {false, false};
    bool OwnBranchKind = false;
    std::int32_t BranchFlag = 0;
};

// One row of the fitting's temperature history, as the pipeline keeps it.
struct TOrvTHistoryPoint {
    float Value = 0.0f;       // range (metal) or temperature (polymer)
    std::int32_t Count = 0;   // cycles per interval (metal) or hours (polymer)
    std::int32_t Code = 0;    // interval (metal) or kind (polymer)
};

// The fitting's own copy of a temperature history: the model lives apart
// from the pipeline that it was exported from.
class TOrvTHistory {
public:
    // No points, service life 25 years, metal.
    void Init();
    // Above 201704 the service life, the kind and any number of points;
    // older files three columns of at most ten. Read appends; false when
    // the record cannot be read.
    void Write(std::FILE* file, int version) const;
    bool Read(std::FILE* file, int version);
    std::int32_t GetPointCount() const { return static_cast<std::int32_t>(Points.size()); }
    // "Нарушение дипазона" outside 0..count-1.
    const TOrvTHistoryPoint& GetPoint(int index) const;
    void AppendPoint(const TOrvTHistoryPoint& point) { Points.push_back(point); }

    std::int32_t SROK = 25;    // service life in years (metal)
    std::int32_t Polymer = 0;  // 0 metal, else polymer

private:
    std::vector<TOrvTHistoryPoint> Points;
};

class CByteBuffer;
class CShowSE;

class TOrvElement {
public:
    TOrvElement();
    TOrvElement(const TOrvElement&) = delete;
    TOrvElement& operator=(const TOrvElement&) = delete;
    virtual ~TOrvElement();

    // Allocates the kind (1 tee ... 6 pipe) without a document; null for any
    // other code.
    static TOrvElement* CreateByKind(int kind);

    // --- the 42 operations of the record ---
    // 0 here; the kinds answer 1 to 6.
    virtual int GetKind() const { return 0; }
    virtual bool IsLayered() const { return false; }
    // The base part of the record; the kinds write theirs around it. A short
    // write throws the block writer's text.
    virtual void WriteToStream(std::FILE* file, int version) const;
    // False when a value could not be read; what was read stays.
    virtual bool ReadFromStream(std::FILE* file, int version);
    virtual std::int32_t GetPackedSize() const;
    // A short buffer throws "Не достаточная длина буфера".
    virtual void UnpackFromBuffer(CByteBuffer& buffer);
    virtual void PackToBuffer(CByteBuffer& buffer) const;
    // The kinds copy their load lists from a fitting of their own kind.
    virtual void Assign(const TOrvElement& other) { (void)other; }
    virtual float GetLoadPressure() { return 0.0f; }
    virtual void SetLoadPressure(float value) { (void)value; }
    // The current static load case, untyped; none here.
    virtual STAC_LOAD* GetCurrentLoad() { return nullptr; }
    // Copies the case into the current one.
    virtual void SetCurrentLoad(const STAC_LOAD& load) { (void)load; }
    // The current case of the kind's end count; null for another count.
    virtual STAC_LOAD1* GetCurrentLoad1() { return nullptr; }
    virtual STAC_LOAD2* GetCurrentLoad2() { return nullptr; }
    virtual STAC_LOAD3* GetCurrentLoad3() { return nullptr; }
    virtual TStacLoadList<STAC_LOAD1>* GetStaticLoads1() { return nullptr; }
    virtual TStacLoadList<STAC_LOAD2>* GetStaticLoads2() { return nullptr; }
    virtual TStacLoadList<STAC_LOAD3>* GetStaticLoads3() { return nullptr; }
    virtual TSeismLoadList<SEISM_LOAD1>* GetSeismicLoads1() { return nullptr; }
    virtual TSeismLoadList<SEISM_LOAD2>* GetSeismicLoads2() { return nullptr; }
    virtual TSeismLoadList<SEISM_LOAD3>* GetSeismicLoads3() { return nullptr; }
    // Loading variants: the full model alone, or four symmetric variants of
    // a part model, each with its caption and file suffix.
    virtual int GetVariantCount() const { return FullLoading ? 1 : 4; }
    virtual const char* GetVariantCaption(int variant) const;
    virtual const char* GetVariantSuffix(int variant) const;
    virtual std::int32_t GetPartMirror(int part) const { (void)part; return 0; }
    virtual std::int32_t GetPartSource(int part) const { (void)part; return 0; }
    // Unit load cases per variant.
    virtual std::int32_t GetResultPartCount() const;
    // Slots 29 to 32 answer the element library's questions.
    virtual bool SwitchToFullModel();
    virtual bool AcceptsAnalysisKind(int kind) const = 0;
    virtual bool AcceptsOption(int value) const;
    virtual bool AcceptsModelForm(int form) const { return form == 0; }
    virtual bool CanBuildModel() const { return true; }
    // The FE model of a variant (-1 the thermal model); null when no mesh
    // can be made. The kinds build through their mesh builders.
    virtual CGridModel* BuildModel(int variant);
    virtual CGridModel* BuildAlternativeModel() { return nullptr; }
    // False, the models built so far kept, when a model cannot be built.
    virtual bool RebuildModels();
    virtual std::int32_t ReadStressResults(std::vector<CShowSE*>& shows, const char* fileName)
    {
        (void)shows, (void)fileName;
        return 0;
    }
    virtual bool CombineDisplacements(const STAC_LOAD* load, const float* factors, CShow& show)
    {
        (void)load, (void)factors, (void)show;
        return false;
    }
    virtual std::int32_t CombineStresses(const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b)
    {
        (void)load, (void)factors, (void)show, (void)a, (void)b;
        return 0;
    }
    virtual bool SyncMaterialColors() { return false; }
    // Shows the results through the show's superelements; the kinds that
    // have results do, and apply the display state last.
    virtual void ShowResults(CShow& show) { (void)show; }

    // --- base operations ---
    // The kind's parameter dialog of the element library (codes 12 to 17)
    // over the fitting's image with the result-file mask and the two flags;
    // on a non-zero answer the parameters and options come back and the
    // mask holds the library's word; changed tells whether the accepted image
    // differs from the one sent. False when refused or for no kind.
    bool EditParams(std::int32_t (*execute)(std::int32_t, void*, std::int32_t, std::int32_t), std::int32_t& mask,
                    bool forAnalysis, bool isNew, bool* changed = nullptr);
    // The packed form of that block: the fitting's image, the mask and the
    // two flags; its size is the packed size and 6.
    std::int32_t GetDialogBlockSize() const { return GetPackedSize() + 6; }
    void PackDialogBlock(CByteBuffer& buffer, std::int32_t mask, bool forAnalysis, bool isNew) const;
    void UnpackDialogBlock(CByteBuffer& buffer, std::int32_t& mask, bool& forAnalysis, bool& isNew);
    // What a kind whose record is not yet built answers a file writer.
    [[noreturn]] static void RefuseRecord();
    // The tail of every record: superelement reference, the shared settings
    // and form blocks, the calculation options, the report settings, and on
    // reading the display state. A failed record throws "Ошибка при чтении
    // файла".
    void WriteTail(std::FILE* file, int version) const;
    void ReadTail(std::FILE* file, int version);
    void CopyParams(const TOrvElement& other);
    bool ParamsDiffer(const TOrvElement& other) const;
    bool ParamsEqual(const TOrvElement& other) const { return !ParamsDiffer(other); }
    // The class's own comparison of the parameters a dialog edits: another
    // kind always differs.
    virtual bool ClassParamsDiffer(const TOrvElement& other) const { return ParamsDiffer(other); }
    // The class's own copy of those parameters, from a fitting of the same kind.
    virtual void CopyClassParams(const TOrvElement& other) { CopyParams(other); }
    void ApplyDisplayState(CShow& show) const;
    // The first model shown, and unless the model is full, one image of it
    // per mirror (scale signs by axis); then the display state. No model
    // shows nothing.
    void ShowMirroredImages(CShow& show, const float (*mirrors)[3], int count) const;
    void ClearDisplayState() { DisplayState.clear(); }
    // Under factor source 4 the set at the case's stage code (from 1).
    SEISM_LOAD* GetCurrentSeismicSet();
    bool HasStaticLoads() { return StaticLoadCount() > 0; }
    bool HasSeismicLoads() { return SeismicLoadCount() > 0; }
    int StaticLoadCount();
    int SeismicLoadCount();
    // The factor of each unit case for the load (null: unit factors) times
    // the caller's unit values; answers how many.
    int GetUnitFactors(const STAC_LOAD* load, const float* unitValues, float* out) const;

    // The results of a static load case as the sum of the unit-case results
    // (the project's "_displ.001" and "_stress.001", names in any case), a
    // factor of 0 leaving its case out. Without a file nothing is added and
    // the answer is false; a block that cannot be read throws "Ошибка при
    // чтении файла".
    bool SuperposeDisplacements(const float* factors, CShow& show);
    // The unit presentations given, or read from the file onto the model of
    // the first variant.
    bool SuperposeStresses(std::vector<CShowSE*>* parts, const float* factors, CShow& show, bool a, bool b);
    // Clears the show and fills it with the combination for the load and the
    // caller's unit values; the symmetric variants go through the kind's
    // own combination.
    bool ShowCombinedResults(const STAC_LOAD* load, const float* unitValues, CShow& show, bool a, bool b);
    // Every unit case of the full model into its part; 0 on any failure,
    // else the unit count.
    std::int32_t ReadUnitStresses(std::vector<CShowSE*>& parts, const CShow& show);
    // The same read for a document whose result files begin with stem.
    std::int32_t ReadUnitStresses(std::vector<CShowSE*>& parts, const std::string& stem) const;

    // The result files beside the fitting file, named from base (its folder
    // and name without extension), a variant prefix and a suffix; names are
    // found in any letter case. Bit 0 static results, bit 5 (32) the
    // temperature model's displacements.
    std::int32_t HasResults(const std::string& base) const;
    // The displacement and stress files of the full model, or of every
    // loading variant the kind has.
    bool HasStaticResults(const std::string& base) const;
    // The 35 work files of every prefix; the results stay.
    void DeleteWorkFiles(const std::string& base) const;
    // The 40 work and result files of every prefix, then the report.
    void DeleteAllResultFiles(const std::string& base) const;

    // The FE models built from the fitting, owned, in model-index order.
    const std::vector<CGridModel*>& GetModels() const { return Models; }
    // Takes ownership; null is ignored.
    void AddModel(CGridModel* model);
    void ClearModels();
    // Forgets the models without deleting them: the document that shares
    // them deletes them itself.
    void DetachModels() { Models.clear(); }
    // The model of a variant: the first for the kinds that have one model,
    // else model i, shifted by one when a thermal model leads (-1 then names
    // it); null outside the list.
    CGridModel* GetModel(int variant) const;

    // Bit 0x20 when "<stem>_therm_DISPL.001" exists (stem: the project's
    // folder and name), with the fitting's own result bits.
    virtual std::int32_t GetResultFlags(const std::string& stem) const;
    // The current result item, which is the current static load case too.
    virtual int GetCurrentItem() const { return CurrentItem; }
    virtual void SetCurrentItem(int item) { CurrentItem = item; }
    // The seismic action the current load case names under factor source 4.
    virtual TFittingSeries GetResultSeries();
    // Ten for the tee, six for the other kinds.
    virtual int GetLoadFactorCount() const { return GetKind() == FittingTee ? 10 : 6; }
    // A shown loading variant to its load-variant index and back; the same
    // index here.
    virtual int GetVariantMap(int variant) const { return variant; }
    virtual int GetVariantMapBack(int index) const { return index; }
    // Fills the show with a result item's values under the load factors
    // (ten); false when there is nothing to show.
    // Here the current case through the unit-case sum, the factors being
    // the view's weights of the unit cases.
    virtual bool ShowResultItem(int item, const float* factors, CShow& show, bool midSurface, bool optionA)
    {
        (void)item;
        return ShowCombinedResults(GetCurrentLoad(), factors, show, midSurface, optionA);
    }
    // The tee's two values of the load dialog's record; none for the other
    // kinds.
    virtual void FillTeeValues(float values[2]) const { (void)values; }
    // The tee's parts; null for the other kinds.
    virtual const TTeeParts* GetTeeParts() const { return nullptr; }
    // The static-load-case dialog of the element library (code 20 three
    // ends, 21 two, 22 one) on an image of the lists and the current case;
    // on a non-zero answer the image's case replaces the current one. False
    // when refused or without a case.
    bool EditLoadCase(std::int32_t (*execute)(std::int32_t, void*, std::int32_t, std::int32_t));
    // One result item's equivalent stress, cycles or damage into the view's
    // show, divided by its allowable when relative (damage always). False
    // without complete unit-load results, with a weld factor of 0 under norm
    // 2, or when a relative value is asked of an item whose allowable is 0.
    virtual bool ShowStrengthResult(CShow& show, int item, bool relative, bool option, bool masked);
    // The envelope of one seismic action (130 alone, 131 static plus, 132
    // static minus) into the view's show. False for no such action, a
    // relative value without an allowable, no results, a weld factor of 0
    // under norm 2, or when the user stops it through the progress callback.
    virtual bool ShowSeismicStrength(CShow& show, int action, bool relative, int combination, bool option,
                                     bool masked, bool operating, int signMode);
    // Whether a strength item passes either test under the fitting's norm.
    bool ShowsItemUnderOwnName(int index) const;
    // The predicates that enable the strength command: some item passes
    // test A, or test B, under the fitting's norm.
    virtual bool HasStrengthCheckA() const;
    virtual bool HasStrengthCheckB() const;
    // The case the fitting's models are built from: the current case of
    // the list, unless the kind keeps one of its own.
    virtual STAC_LOAD* GetModelLoad() { return GetCurrentLoad(); }
    // The pressure of the case the models are built from (1.0 without one).
    float GetLoadValue();
    void SetLoadValue(float value);

    // One value per seismic set of the fitting, in their order.
    void ClearSeismValues() { SeismicValues.clear(); }
    void AppendSeismValue(float value) { SeismicValues.push_back(value); }
    std::int32_t GetSeismValueCount() const { return static_cast<std::int32_t>(SeismicValues.size()); }
    // "Нарушение дипазона" outside 0..count-1.
    float GetSeismValue(int index) const;

    // The place of a base parameter and its size; null for a place that is
    // not one.
    void* PlaceOf(int offset, int& size);
    const void* PlaceOf(int offset, int& size) const;
    // The base record's image, field by field, and back.
    void FillImage(TOrvBaseImage& image) const;
    void TakeImage(const TOrvBaseImage& image);
    // The class's own places of the parameter dialog's record, which starts
    // with the base image; kinds whose places are not laid out leave them zero.
    virtual void FillClassImage(std::uint8_t* record) const { (void)record; }
    virtual void TakeClassImage(const std::uint8_t* record) { (void)record; }

    // Every static load case and seismic set of the kind's typed lists.
    template <class F>
    void ForEachStaticLoad(F&& each)
    {
        ForEachIn(GetStaticLoads1(), each);
        ForEachIn(GetStaticLoads2(), each);
        ForEachIn(GetStaticLoads3(), each);
    }
    template <class F>
    void ForEachSeismicSet(F&& each)
    {
        ForEachIn(GetSeismicLoads1(), each);
        ForEachIn(GetSeismicLoads2(), each);
        ForEachIn(GetSeismicLoads3(), each);
    }
    // What the temperature history and the lists add to the packed size.
    std::int32_t BaseListsPackedSize() const;

    void* Document = nullptr; // the owning FE document; none for a working copy
    // The springs or the foundation of a model's run end (EndMode 2, 3).
    float endSupportStiffness = 0.0f;
    // Non-zero: the shell models' elastic end supports act in the elements'
    // local axes.
    std::int32_t supportLocalAxes = 0;
    std::int32_t NormCode = 0;
    std::int32_t NormOption = 0;
    // The fitting's text (the export puts the material's name here).
    char Title[40] = {};
    void SetTitle(const char* text);

#define ORV_DECLARE_PLACE(type, name, offset, def) type name = def;
    ORV_BASE_PARAMS(ORV_DECLARE_PLACE)
#undef ORV_DECLARE_PLACE

    std::vector<float> SeismicValues;
    TOrvTHistory THistory;
    CSuperElementRef SuperElementRef;
    TStrengthReportSettings ReportSettings;
    CCalcOptions CalcOptions;
    CFormOptions FormOptions;
    // Per result part one shown flag per element.
    std::vector<std::vector<std::uint8_t>> DisplayState;

    // Of the pipeline exported from: its type and the setting kept beside
    // it; the model kind (2 a solid model of a thick wall, else 0).
    std::int32_t PipelineType = 0;
    float PipelineFactor = 0.0f;
    std::int32_t ModelKind = 0;
    // The place in the pipeline: run and section; a tee its node.
    std::int32_t RunNumber = 0;
    std::int32_t SectionIndex = 0;
    std::int32_t NodeNumber = 0;
    std::vector<TResultItem> ResultItems;
    // The form code of a tee or a joint.
    std::int32_t FormCode = 0;
    std::int32_t CurrentItem = 0;

    // --- the strength assessment report ---
    // The stored report may be shown as it is; the current units and display
    // values are taken into the settings on the way (only their rewrite is
    // left to do then).
    bool ReportIsCurrent(const std::string& path, const CShow* view);
    // Computes the assessment and writes the report; false when the file
    // cannot be created or the user stops it (the file is deleted then).
    bool WriteReport(const std::string& path, const CShow* view);
    // The report written, or only its settings rewritten when it is current.
    bool MakeReport(const std::string& path, const CShow* view);
    // Tresca's measure (76) for the norms that assess by it, else von Mises'.
    static std::int32_t GetStressMeasure(std::int32_t norm);
    std::int32_t GetStressMeasure() const { return GetStressMeasure(NormCode); }
    // The measure computed at every point of the shown elements (those near
    // the mid-surface when masked and the model has element groups); the
    // largest value, the lowest float without any superelement.
    float MaxEquivalentStress(std::int32_t measure, bool masked, bool option, CShow& show) const;
    float MaxCombinedStress(float weight, bool masked, CShow& show) const;
    // The weight of the combined criterion of norm 202, variant 2.
    float CombinedWeight() const;
    // Point values turned into cycles (smallest returned) or damage
    // (largest returned), paired with an amplitude show into the damage of
    // fatigue and creep, or divided by an allowable.
    float ComputeCycleCounts(const TResultItem& item, CShow& show) const;
    float ComputeDamage(const TResultItem& item, CShow& show) const;
    float CombineFatigueCreep(CShow& show, CShow& amplitude) const;
    void NormalizeByAllowable(const TResultItem& item, CShow& show, float allowable) const;

    // The ten unit-load result sets on the first model, read from the
    // variant files; false without a model or when a file is missing or short.
    bool ReadComponentResults(std::vector<std::unique_ptr<CShowSE>>& owned, std::vector<CShowSE*>& parts);
    // Steps of one result item into the show: the combined case, its
    // equivalent stress, then cycles or damage by its category; value is the
    // largest stress, the smallest cycles or the largest damage, and divided
    // tells whether its category is always shown relative. False for a weld
    // factor of 0 under norm 2, a missing load case or a failed combination.
    bool EvaluateResultItem(int index, std::vector<CShowSE*>& parts, CShow& show, bool option, bool masked,
                            float& value, bool& divided);
    // While one check runs, the unit sets it read, set k in place k; the
    // kinds' combiners take them instead of reading the files again.
    const std::vector<CShowSE*>* UnitSets = nullptr;
    // One load case under the ten factors into the show, cleared first.
    bool CombineItemLoad(const STAC_LOAD* load, const float* factors, std::vector<CShowSE*>& parts, CShow& show,
                         bool option, bool masked);

    // The allowable value of a result item by the fitting's norm (0: not
    // assessed); the number of cycles reaches the norm-202 and norm-302 rules.
    float GetAllowable(const TResultItem& item, float cycles = 0.0f) const;
    float AllowableNorm0(const TResultItem& item) const;
    float AllowableNorm1(const TResultItem& item) const;
    float AllowableNorm2(const TResultItem& item) const;
    float AllowableNorm3(const TResultItem& item) const;
    float AllowableNorm4(const TResultItem& item) const;
    float AllowableNorm7(const TResultItem& item) const;
    float AllowableNorm202(const TResultItem& item, float cycles) const;
    float AllowableNorm302(const TResultItem& item, float cycles) const;
    float AllowableNorm403(const TResultItem& item) const;
    float GetDopVD(const TResultItem& item) const;
    // The allowable stress of the seismic check of action k.
    float GetSeismicAllowable(int k) const;
    // The pressure of the fitting's model load: the current static case's.
    float GetModelPressure() const;

    // --- what the assessment computes on the fitting ---
    // Items before place 608's count carry the pipeline's values; an item not
    // in the list counts as position -1.
    bool IsPipelineResultItem(const TResultItem& item) const;
    // The static case at a position of the typed lists; null outside them.
    const STAC_LOAD* GetStaticLoad(int position) const;
    // The cases before the position with the stage code of the case at it.
    int CountEarlierSameStage(int position) const;
    // The first (0) or second (1) case of the stage; null else.
    const STAC_LOAD* FindStaticLoadByStage(std::int32_t stage, int occurrence) const;
    // Allowable stress at the design temperature under the option, at 20 C,
    // and the long-term strength of a polymer (classes 6 and 7).
    float GetAllowableStress(std::int32_t option) const;
    float GetAllowableStress20() const;
    float GetPolymerStrength() const;
    // Fatigue of the temperature history, the first point's amplitude given.
    float GetFatigueDamage(std::int32_t norm, float amplitude) const;
    float GetEquivalentCycles(std::int32_t norm, float amplitude) const;
    float GetEquivalentCycles202(const TResultItem& item, std::int32_t option, float amplitude) const;
    float GetEquivalentCycles302(float amplitude) const;
    float GetAllowableAmplitude(const TResultItem& item, std::int32_t norm, std::int32_t option, float cycles) const;
    float GetCyclicUtilization(float stress, float amplitude) const;
    // Cycles of a history point over the service life, in 64 bits (a long
    // life of daily cycles passes 32); 0 for an unknown period code.
    std::int64_t GetPointCycles(int point) const;
    // The temperature factor of the item's reference case of stage 2 (21
    // under option 2); 1 without one.
    float GetTemperatureFactor(const TResultItem& item, std::int32_t option) const;

private:
    template <class List, class F>
    static void ForEachIn(List* list, F& each)
    {
        if (list != nullptr)
            for (auto& entry : *list)
                if (entry != nullptr)
                    each(*entry);
    }

    std::vector<CGridModel*> Models;
};
