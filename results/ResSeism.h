#pragma once
// The seismic results of a project: per action the records of its steps
// (modes or time steps) and of its maximum, then the maximum over all
// actions (".rsei"); the support loads of the maxima (".lsei"); the forces
// at listed sections per step (".smlf"), written when the per-step output
// is off; the protocol (".prts"), only held open.
#include <cstdint>
#include <string>
#include <vector>

#include "ResAsStac.h"
#include "ResultSeries.h"

// The descriptor words of one action (record counts of each kind) or, in
// its maximum fields, of the maximum over all actions.
struct TSeismDescriptor {
    std::int32_t Displacement = 0;
    std::int32_t Velocity = 0;
    std::int32_t Acceleration = 0;
    std::int32_t Force = 0;
    std::int32_t Stress[6] = {};
    std::int32_t MaxDisplacement = 0;
    std::int32_t MaxVelocity = 0;
    std::int32_t MaxAcceleration = 0;
    std::int32_t MaxForce = 0;
    std::int32_t MaxStress1 = 0;
    std::int32_t MaxStress2 = 0;
};

// The record kinds of an item, in their order within a step.
enum TSeismRecordKind : int { SeismDisplacements, SeismVelocities, SeismAccelerations, SeismForces, SeismStresses };

class TSegment;

class TResSeism : public TResAsStac {
public:
    // The set of the document's folder and name.
    explicit TResSeism(TPipelineDoc* document);
    // The set at the base path (folder and name, no extension), laid out for
    // the document's model.
    explicit TResSeism(std::string basePath, TPipelineDoc* document = nullptr);
    const std::string& GetBasePath() const { return BasePath; }

    void CloseFiles() override;
    TResAsStac* CreateNew() const override;
    char* GetDisplacementItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetVelocityItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetAccelerationItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetStressItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetForceItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetSupportLoadItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    // False, with the arrays as they were, for an item the file does not
    // hold (an absent record kind, a step past the action, a short file).
    bool ReadDisplacements(const TResultSelector& item) override;
    bool ReadVelocities(const TResultSelector& item) override;
    bool ReadAccelerations(const TResultSelector& item) override;
    bool ReadForces(const TResultSelector& item) override;
    bool ReadStresses(const TResultSelector& item) override;
    // Group N: set item of ".lsei"; otherwise from the forces of the item.
    bool ReadSupportLoads(const TResultSelector& item) override;
    // Allowables are given only with the first static stage.
    bool HasAllowables(const TResultSelector& item) override;

    // --- series over the steps of one action (from 0), read straight from
    // the files without touching the arrays; empty when there is none ---
    // With local, each record in the run's frame at the section's point.
    std::vector<TSixValues> ReadDisplacementSeries(std::int32_t action, const TSection* section, bool local);
    std::vector<TSixValues> ReadVelocitySeries(std::int32_t action, const TSection* section, bool local);
    std::vector<TSixValues> ReadAccelerationSeries(std::int32_t action, const TSection* section, bool local);
    // A tee at the section's node gives its own record.
    std::vector<TStressPairs> ReadStressSeries(std::int32_t action, std::int32_t kind, const TSection* section);
    // Signed section index; unless global, each half in its element's frame.
    std::vector<TSectionForces> ReadElementForceSeries(std::int32_t action, const TSuperElement* run,
                                                       std::int32_t section, bool global);
    // Run number and action from 1; global axes. From ".smlf" when the
    // per-step output is off, for listed sections only.
    std::vector<TSectionForces> ReadRawSectionForceSeries(std::int32_t runNumber, std::int32_t section,
                                                          std::int32_t action);
    std::vector<TSixValues> ReadRawLeftForceSeries(std::int32_t runNumber, std::int32_t section, std::int32_t action);
    // Left: the start forces, right: the end forces, in the element frames.
    std::vector<TSectionForces> ReadSegmentForceSeries(const TSegment* segment, std::int32_t action);
    // Action from 1: the left forces at the node section of each of the
    // tee's three runs (main line first, branch last) in the tee frame,
    // signs turned for runs ending at the node; false when the node is no
    // regular tee of three runs or a run gives no series.
    bool ReadTeeForceSeries(std::int32_t node, std::int32_t action, std::vector<TSixValues> out[3]);
    // The support reaction at the section per step: at a node the sum over
    // the runs meeting there, else the jump of the forces; in the support's
    // axes when there is a support.
    std::vector<TSixValues> ReadSupportReactionSeries(std::int32_t action, const TSection* section);
    // The left element's force record in step 0, and the step size; -1
    // when the action has no forces.
    std::int64_t SectionForceOffset(std::int32_t action, const TSection* section, std::int64_t& stepSize) const;

    // --- tables of one action, or of every action in turn ---
    void WriteDisplacementTable(std::FILE* stream, std::int32_t action, const TSection* section);
    void WriteVelocityTable(std::FILE* stream, std::int32_t action, const TSection* section);
    void WriteAccelerationTable(std::FILE* stream, std::int32_t action, const TSection* section);
    void WriteForceTable(std::FILE* stream, std::int32_t action, const TSection* section);
    void WriteStressTable(std::FILE* stream, std::int32_t action, const TSection* section);
    void WriteDisplacementTables(std::FILE* stream, const TSection* section);
    void WriteVelocityTables(std::FILE* stream, const TSection* section);
    void WriteAccelerationTables(std::FILE* stream, const TSection* section);
    void WriteForceTables(std::FILE* stream, const TSection* section);
    void WriteStressTables(std::FILE* stream, const TSection* section);

    // --- the exceedance sections appended to the listing; nothing is
    // written when it cannot be opened ---
    void WriteExceedanceSection(const char* listingPath);
    // The check by the seismic margin method (МГС) against the static results.
    void WriteMarginCheckSection(const char* listingPath);
    void WriteStressExceedances(std::FILE* stream);
    void WriteMarginExceedances(std::FILE* stream, std::int32_t action);
    // Lines of the last section.
    std::int32_t ExceedanceCount = 0;

    static void DeleteResultFiles(const std::string& basePath);
    static void CopyResultFiles(const std::string& oldBasePath, const std::string& newBasePath);
    void DeleteOwnResultFiles();

    // The offset of the item's record in ".rsei"; -1 when it holds none.
    std::int64_t GetRecordOffset(TSeismRecordKind kind, const TResultSelector& item) const;
    // Steps of action a (the most of its per-step words); 0 outside.
    std::int32_t GetStepCount(std::int32_t action) const;
    std::int32_t GetActionCount() const { return ActionCount; }
    const std::vector<TSeismDescriptor>& GetDescriptors() const { return Actions; }
    const TSeismDescriptor& GetGlobalDescriptor() const { return Global; }

    // ".smlf": (run number << 16) | ((point number - 1) & 0xFFFF) per
    // listed section, and the step count of each of its actions.
    std::vector<std::int32_t> ListedSections;
    std::vector<std::int32_t> ListedStepCounts;
    TResultFile ListedFile;
    std::int32_t LeadingDisplacementSets = 0;
    std::int32_t LeadingForceSets = 0;
    std::int32_t SupportLoadSetCount = 0;

private:
    void ReadListedSections();
    // False (no action offered) when the words or blocks do not fit.
    bool ReadDescriptors();
    std::int64_t PointRecord() const { return 24 * std::int64_t{PointTotal}; }
    std::int64_t ElementRecord() const { return 48 * std::int64_t{ElementTotal}; }
    std::int64_t StressRecord() const;
    std::int64_t StepSize(const TSeismDescriptor& d) const;
    std::int64_t StepsPartSize(const TSeismDescriptor& d) const;
    std::int64_t BlockSize(const TSeismDescriptor& d) const;
    std::int64_t ActionStart(std::int32_t action) const;
    // The offset within a maximum part laid out by d.
    std::int64_t MaximumOffset(TSeismRecordKind kind, const TSeismDescriptor& d, std::int32_t sub) const;
    // The caption of a step or maximum; kindText null for the point kinds.
    char* FormatItemName(const TResultSelector& item, char* buffer, bool detailed, const char* kindText,
                         bool spaceBeforeTime, bool actionMaximum) const;
    const char* StressKindText(const TResultSelector& item) const;

    // The steps of the action's records of a kind (stress kind sub).
    TSeriesReader SeriesOf(TSeismRecordKind kind, std::int32_t action, std::int32_t sub) const;
    std::vector<TSixValues> ReadPointSeries(TSeismRecordKind kind, std::int32_t action, const TSection* section,
                                            bool local);
    std::vector<TSectionForces> ReadListedSeries(std::int32_t runNumber, std::int32_t point, std::int32_t action);
    // The abscissa of step j: the time, or the frequency of the mode (0
    // where the modal results give none).
    double GetStepAbscissa(std::int32_t action, std::int32_t step) const;
    // Title, project and section line; false when the section has no run.
    bool WriteTableHead(std::FILE* stream, std::int32_t action, const TSection* section, const char* quantity);
    void WritePointTable(std::FILE* stream, TSeismRecordKind kind, std::int32_t action, const TSection* section,
                         const char* quantity);

    std::string BasePath;
    std::int32_t ActionCount = 0;
    std::vector<TSeismDescriptor> Actions;
    TSeismDescriptor Global;
};
