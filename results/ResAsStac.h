#pragma once
// The base of the results of the static, seismic, vibration and dynamic
// analyses: the open result files, the head of the main file, the stage-code
// lists and the operations through which views, dialogs, reports and checks
// ask for one result item at a time.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Result.h"
#include "ResultFile.h"
#include "ResultListing.h"
#include "SupportResultRecord.h"
#include "Vector3D.h"

class TSection;
class TSegment;

// Names one result item: the caller's analysis kind (0 in an object's own
// selectors), the item index, a sub-index (-1 unused) and the group.
struct TResultSelector {
    std::int32_t Kind = 0;
    std::int32_t Item = 0;
    std::int32_t Sub = -1;
    std::int32_t Group = 0;
};

// Caption buffers handed to the item-name operations hold this much.
inline constexpr std::size_t ItemNameSize = 256;

class TResAsStac : public CResult {
public:
    explicit TResAsStac(TPipelineDoc* document);
    TResAsStac(TPipelineDoc* document, TPipeline* pipeline);
    ~TResAsStac() override = 0;

    virtual void CloseFiles();
    virtual TResAsStac* CreateNew() const = 0;
    // Captions: NUL-terminated CP1251 text of at most ItemNameSize bytes in
    // the buffer, which is answered; null when the item has none.
    virtual char* GetDisplacementItemName(const TResultSelector& item, char* buffer, bool detailed) = 0;
    virtual char* GetVelocityItemName(const TResultSelector& item, char* buffer, bool detailed);
    virtual char* GetAccelerationItemName(const TResultSelector& item, char* buffer, bool detailed);
    virtual char* GetStressItemName(const TResultSelector& item, char* buffer, bool detailed) = 0;
    virtual char* GetReservedItemName(const TResultSelector& item, char* buffer, bool detailed);
    virtual char* GetForceItemName(const TResultSelector& item, char* buffer, bool detailed) = 0;
    virtual char* GetSupportLoadItemName(const TResultSelector& item, char* buffer, bool detailed) = 0;
    // Reads the support loads of the item and lets every visible support on
    // the runs, then the first support of every support node, check them.
    virtual void CheckSupportCriteria(const TResultSelector& item, const char* caption, std::FILE* listing);
    // Reads the item's support loads, copies them into the container (in
    // the supports' own axes) and lets every visible support check them,
    // its warning code going into the container's record.
    void CheckSupports(const TResultSelector& item, TResAsStac& container);
    // False when the item cannot be read; the arrays then keep what they held.
    virtual bool ReadDisplacements(const TResultSelector& item);
    virtual bool ReadVelocities(const TResultSelector& item);
    virtual bool ReadAccelerations(const TResultSelector& item);
    virtual bool ReadForces(const TResultSelector& item);
    virtual bool ReadStresses(const TResultSelector& item);
    // Clears the support records and reads the item's forces.
    virtual bool ReadSupportLoads(const TResultSelector& item);
    // Text reports of the item read last, every run in run-list order; the
    // item only names the title. A file that cannot be made gets nothing.
    virtual void WriteDisplacementReport(const char* path, const TResultSelector& item, bool global);
    virtual void WriteForceReport(const char* path, const TResultSelector& item, bool global);
    virtual void WriteStressReport(const char* path, const TResultSelector& item);
    virtual void WriteReservedReport();
    virtual void WriteSupportLoadReport(const char* path, const TResultSelector& item);
    virtual void CollectSpringLoads();
    virtual bool HasAllowables(const TResultSelector& item);
    virtual bool IsMaxOverStagesItem(const TResultSelector& item);
    virtual bool AccumulateMaxRelativeStress(std::int32_t group, CResult* target);

    // --- the common head of the result files ---
    // Release number and header words from the start of the file into
    // Version and HeaderWords; false, with both as they were, for a file too
    // short for the count it gives.
    bool ReadFileHead(TResultFile& file);
    // Every run's support records, then one per support node, 24 bytes
    // each from the offset; false, the records partly read, when the file
    // is short or the runs no longer have the supports counted.
    bool ReadSupportRecords(TResultFile& file, std::int64_t offset);
    // The stress records of every run, then those of the tees, from where the
    // main file stands.
    bool ReadRunAndTeeStresses();
    // The points (into the second arrays when asked) or the element forces
    // of every run, from where the main file stands, run by run.
    bool ReadRunPoints(bool second);
    bool ReadRunForces();
    // One record of the whole model at the offset of the main file: the
    // points (into the second arrays when asked), the element forces, or
    // the element and tee stresses. False, the arrays as they were, for a
    // negative offset, a record past the end or a model of another shape.
    bool ReadPointRecordAt(std::int64_t offset, bool second);
    bool ReadForceRecordAt(std::int64_t offset);
    bool ReadStressRecordAt(std::int64_t offset);

    // --- accessors; run index from 0 in run-list order ---
    // Null outside the arrays.
    const TSixValues* GetPointDisplacement(std::int32_t run, std::int32_t point) const;
    // Zeros outside the arrays.
    CVector3D GetScaledDisplacement(std::int32_t run, std::int32_t point, float sx, float sy, float sz) const;
    const TSixValues* GetPointVelocity(std::int32_t run, std::int32_t point) const;
    const TSixValues* GetPointAcceleration(std::int32_t run, std::int32_t point) const;
    // Runs of equal point counts only; the others are left alone.
    void CopyDisplacementsTo(CResult& target) const;
    void CopyVelocitiesTo(CResult& target) const;
    void CopyAccelerationsTo(CResult& target) const;
    // The (value, allowable) pair of the element ending at the point and of
    // the element starting there; false outside the arrays.
    bool GetPointStressPairs(std::int32_t run, std::int32_t point, float left[2], float right[2]) const;
    std::int32_t FindDisplacementStage(std::int32_t code) const;
    std::int32_t FindForceStage(std::int32_t code) const;

    // --- what the supports' result checks read ---
    // Inline, so that the supports' checks need no link to this library.
    // A run's support records in its support order, by run number; null
    // past the end or for an unknown run.
    TSupportResult* FindRunRecord(std::int32_t runNumber, std::int32_t position)
    {
        TRunResult* run = FindRun(runNumber - 1);
        if (run == nullptr || position < 0 || static_cast<std::size_t>(position) >= run->Supports.size())
            return nullptr;
        return &run->Supports[static_cast<std::size_t>(position)];
    }
    // The record of a support node; null for a node that is not listed.
    TSupportResult* FindNodeRecord(std::int32_t nodeNumber)
    {
        const std::int32_t k = FindSupportNode(nodeNumber);
        if (k < 0 || static_cast<std::size_t>(k) >= NodeSupports.size())
            return nullptr;
        return &NodeSupports[static_cast<std::size_t>(k)];
    }
    // The caption of a support-load item, as the check lines print it.
    std::string GetLoadItemName(int loadCase)
    {
        char buffer[ItemNameSize] = "";
        const char* name = GetSupportLoadItemName(TResultSelector{0, loadCase, -1, 0}, buffer, false);
        return name != nullptr ? std::string(name) : std::string();
    }
    // --- frames, section forces and support loads (on the arrays as read) ---
    // Run index from 0: the forces of the element ending at the point and
    // of the one starting there (both the same at the run's ends).
    bool GetSectionEndForces(std::int32_t run, std::int32_t point, float left[6], float right[6]) const;
    // At a node one record per run meeting there (those ending there with
    // their signs turned), else the two at the section; 0 when out has
    // fewer than capacity places for them.
    int CollectSectionForces(const TSection* section, bool local, TSixValues* out, int capacity) const;
    // Every element's end forces into the same element of target, as they
    // are or each end turned into its element frame; target may be this.
    void ConvertElementForces(CResult& target, bool asTheyAre) const;
    // The loads on the three ends of the tee at the node in its frame
    // (normal, branch, main line); false when the node is no junction.
    // Kind 2 takes them at the far ends of the adjacent segments.
    bool GetTeeLoads(const TResultSelector& item, std::int32_t node, TSixValues out[3], int kind);
    bool GetSectionForcesAtElbow(const TResultSelector& item, const TSection* section, TSixValues& out);
    // The forces at the segment's two ends, each in its element frame.
    bool GetSegmentEndForces(TSixValues out[2], const TResultSelector& item, const TSegment* segment);
    void ClearSupportStates();
    // Every support record into target; with ownAxes turned into the axes
    // of sliding and vertical spring supports whose axes are skew, and back
    // to the global axes for guides given in aligned axes.
    void CopySupportLoadsTo(CResult& target, bool ownAxes) const;

    // --- display values (this object is the source) ---
    // Both display values of every element to 0.
    void ClearElementTail();
    // Left: the end display value of the element before the point, right:
    // the start one of the element at it (at the run's ends both the same);
    // false outside the arrays.
    bool GetPointDisplayValues(std::int32_t run, std::int32_t point, float& left, float& right) const;
    // Per point of the displacements (array 0) or the second arrays (1, 2):
    // component 0 the translation's length, 1 to 6 one value, with local in
    // the element frame (elementFrame) or the run frame at the point.
    // Runs whose point counts differ in target are left alone.
    void FillDisplayFromDisplacements(CResult& target, int array, int component, bool local, bool elementFrame) const;
    // Component 1 to 6 of the start and end forces; any other: unchanged.
    void FillDisplayFromForces(int component);
    // The stresses, or the ratios to a non-zero allowable; the tee values
    // combined at tee nodes: mode -1 the larger, 1 the smaller, 0 the tee's.
    // "Несовпадение длины участков" when a run's point counts differ.
    void FillDisplayFromStresses(CResult& target, bool relative, int teeMode) const;
    // FLT_MAX on non-circular sections, valves, rigid elements and
    // expansion joints without stress evaluation, up to the next vertex.
    void MarkUnstressedSegments();
    // FLT_MAX on segments without soil or coating (with onlyType1, without
    // coating of type 1).
    void MarkSegmentsWithoutCoating(bool onlyType1);
    // Bits 1, 2, 4: some start display value is exactly 0, 0.5, 1.0.
    int ClassifyDisplayValues() const;
    // 5 x size / largest displacement at the point of the largest one among
    // points of a size above 0, above 1 rounded up; 1.0 without such a point.
    float ComputeDisplacementScale() const;

    TResultFile MainFile;
    TResultFile SecondFile;
    TResultFile ThirdFile;
    std::int32_t Version = 0;
    char AnalysisKindLabel[40] = {};
    // 1 statics, 3 seismic, 4 vibration, 5 dynamics; 0 in the base.
    std::int32_t AnalysisKind = 0;
    std::int32_t GroupCount = 0;
    std::vector<std::int32_t> HeaderWords;
    std::vector<std::int32_t> DisplacementStages;
    std::vector<std::int32_t> ForceStages;
    std::vector<std::int32_t> StressStages;
    std::vector<std::int32_t> SupportLoadStages;
    // Lines the support checks wrote.
    int CheckLineCount = 0;
    // The stage groups the last exceedance section tested against their
    // allowables and those it could not (allowables all 0).
    TCheckTally StageTally;

    // A set whose files failed their checks: the user was told, and the
    // object holds no items, so the loader keeps none of it.
    bool IsRefused() const { return Refused; }

protected:
    // Tells the user why the file of the set is refused and drops every
    // head word and stage, so that no item of the set can be read.
    void Refuse(const std::string& basePath, const char* extension, const char* reason);
    // The kind code and the label of the check lines.
    void SetAnalysisKind(std::int32_t kind, const char* label);
    // The main file of the set at the base path, found ignoring case, with
    // its common head; a file that is missing or whose head does not fit
    // is not kept.
    bool OpenMainFile(const std::string& basePath, const char* extension);

private:
    // size bytes from the file's position into ItemBytes, which is kept for
    // the next item; false when the file holds fewer.
    bool ReadItemBytes(TResultFile& file, std::size_t size);

    bool Refused = false;
    std::vector<unsigned char> ItemBytes;
    void CopyPointArraysTo(CResult& target, bool second) const;
    // Every visible support on the runs, then the first support of every
    // support node, checks the item's loads, marking into marking.
    void CheckVisibleSupports(const TResultSelector& item, TResAsStac* marking, std::FILE* listing);
    // The run's elements when the point lies on the run (0 .. elements).
    const std::vector<TElementResult>* ElementsAtPoint(std::int32_t run, std::int32_t point) const;
};
