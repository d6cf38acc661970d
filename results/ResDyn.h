#pragma once
// The dynamic (time-history) results of a project: the time steps and the
// maximum of one load history (".rdyn"), the support loads of the maximum
// (".ldyn"), the protocol (".prtd"), only held open.
//
// Layout of ".rdyn" (little-endian int32 and floats):
//   int32 release (above 202505 refused), int32 n, n header words;
//   from 202505 (14 words): [0] leading displacement sets, [1] leading
//   force sets, [2] displacement, [3] velocity, [4] acceleration, [5] force
//   steps, [6] .. [8] stress kind 0 .. 2 steps, [9] .. [13] maximum
//   displacement, velocity, acceleration, force, stress records; before it
//   (10 words) the velocity and acceleration words are absent.
//   Then the leading sets (P x 24 and E x 48 each, skipped), Nt time steps
//   of size H (displacement, velocity, acceleration, force records and one
//   stress record per kind present, each present when its steps are not 0)
//   and the maximum part: the maximum point records, the maximum force
//   records, one stress record per stress kind present in the steps.
// Layout of ".ldyn": int32 release, int32 set count, one set of 24 bytes per
// support on the runs (run order, each run's support order), then one per
// support node.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ResAsStac.h"
#include "ResultSeries.h"

// The record kinds of a time step, in their order within the step.
enum TDynRecordKind : int { DynDisplacements, DynVelocities, DynAccelerations, DynForces, DynStresses };

class TResDyn : public TResAsStac {
public:
    // The set of the document's folder and name.
    explicit TResDyn(TPipelineDoc* document);
    // The set at the base path (folder and name, no extension), laid out for
    // the document's model. A file of a newer release, or one whose counts
    // do not fit its length, offers no step; the user is told why.
    explicit TResDyn(std::string basePath, TPipelineDoc* document = nullptr);
    const std::string& GetBasePath() const { return BasePath; }

    TResAsStac* CreateNew() const override;
    char* GetDisplacementItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetVelocityItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetAccelerationItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetStressItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetForceItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetSupportLoadItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    // Item: the time step from 0, the step count the maximum; sub the stress
    // kind. False, the arrays as they were, for an item the file does not hold.
    bool ReadDisplacements(const TResultSelector& item) override;
    bool ReadVelocities(const TResultSelector& item) override;
    bool ReadAccelerations(const TResultSelector& item) override;
    bool ReadForces(const TResultSelector& item) override;
    bool ReadStresses(const TResultSelector& item) override;
    // The maximum's from ".ldyn"; a time step's from its forces.
    bool ReadSupportLoads(const TResultSelector& item) override;
    bool HasAllowables(const TResultSelector& item) override;
    virtual std::int32_t GetAnalysisKind() const { return 5; }

    // The offset of the item's record in ".rdyn"; -1 when it holds none.
    std::int64_t GetRecordOffset(TDynRecordKind kind, const TResultSelector& item) const;
    // Nt: the common step count of every kind present.
    std::int32_t GetStepCount() const { return StepCount; }

    // --- series over the time steps, read straight from the file ---
    std::vector<TSixValues> ReadDisplacementSeries(const TSection* section, bool local);
    std::vector<TSixValues> ReadVelocitySeries(const TSection* section, bool local);
    std::vector<TSixValues> ReadAccelerationSeries(const TSection* section, bool local);
    // Signed section index; unless global, each half in its element's frame.
    std::vector<TSectionForces> ReadElementForceSeries(const TSuperElement* run, std::int32_t section, bool global);
    // A tee at the section's node gives its own record.
    std::vector<TStressPairs> ReadStressSeries(std::int32_t kind, const TSection* section);
    // The left element's force record in step 0, and the step size H; -1
    // when there are no force steps.
    std::int64_t SectionForceOffset(const TSection* section, std::int64_t& stepSize) const;
    // At a node the sum over the runs meeting there, else the jump of the
    // forces; in the support's axes when there is a support.
    std::vector<TSixValues> ReadSupportReactionSeries(const TSection* section);

    // --- tables of a section, written to an open stream ---
    void WriteDisplacementTable(std::FILE* stream, const TSection* section);
    void WriteForceTable(std::FILE* stream, const TSection* section);
    void WriteStressTable(std::FILE* stream, const TSection* section);

    // --- the exceedance section appended to the listing ---
    // Nothing is written when the listing cannot be opened.
    void WriteExceedanceSection(const char* listingPath);
    void WriteStressExceedances(std::FILE* stream);

    static void DeleteResultFiles(const std::string& basePath);
    static void CopyResultFiles(const std::string& oldBasePath, const std::string& newBasePath);
    void DeleteOwnResultFiles();

    std::int32_t DisplacementSteps = 0;
    std::int32_t VelocitySteps = 0;
    std::int32_t AccelerationSteps = 0;
    std::int32_t ForceSteps = 0;
    std::int32_t StressSteps[3] = {};
    std::int32_t MaxDisplacement = 0;
    std::int32_t MaxVelocity = 0;
    std::int32_t MaxAcceleration = 0;
    std::int32_t MaxForce = 0;
    std::int32_t MaxStress = 0;
    std::int32_t SupportLoadSetCount = 0;
    // Lines of the exceedance section.
    std::int32_t ExceedanceCount = 0;

private:
    // False (nothing offered) when the words do not fit the file.
    bool ReadCounts();
    void ClearCounts();
    std::int64_t PointRecord() const { return 24 * std::int64_t{PointTotal}; }
    std::int64_t ElementRecord() const { return 48 * std::int64_t{ElementTotal}; }
    std::int64_t StressRecord() const;
    std::int64_t StepSize() const;
    std::int64_t StepsStart() const;
    // The record of a kind in time step j, whatever the selector rule.
    std::int64_t StepRecordOffset(TDynRecordKind kind, std::int32_t sub, std::int32_t step) const;
    std::int32_t KindSteps(TDynRecordKind kind, std::int32_t sub) const;
    TSeriesReader SeriesOf(TDynRecordKind kind, std::int32_t sub) const;
    char* FormatTimeName(std::int32_t item, std::int32_t steps, char* buffer, bool detailed) const;
    bool WriteTableHead(std::FILE* stream, const TSection* section, const char* title, const char* quantity);
    double StepTime(std::int32_t step) const;

    std::string BasePath;
    std::int32_t StepCount = 0;
    std::int32_t LeadingDisplacementSets = 0;
    std::int32_t LeadingForceSets = 0;
};
