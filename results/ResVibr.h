#pragma once
// The vibration results of a project (forced harmonic response): item k is
// the amplitudes at the k-th excitation frequency.
//
// Layout of ".rvib" (little-endian int32 and floats): int32 release (not
// read), int32 n (at least 3), n header words: [0] displacement steps (the
// frequency steps), [1] force steps, [2] stress steps, 0 for a kind not
// written. Then one block per frequency step: the point records (P x 24)
// when [0] is at least 1, the element forces (E x 48) when [1] is above 0,
// the element and tee stresses (E x 16 + T x 8) when [2] is above 0.
// ".prtv", the protocol, is only held open.
#include <cstdint>
#include <string>
#include <vector>

#include "ResAsStac.h"
#include "ResultSeries.h"

class TResVibr : public TResAsStac {
public:
    // The set of the document's folder and name.
    explicit TResVibr(TPipelineDoc* document);
    // The set at the base path (folder and name, no extension), laid out for
    // the document's model. Frequencies that do not match the steps leave
    // no step; a file whose steps do not fit its length says so.
    explicit TResVibr(std::string basePath, TPipelineDoc* document = nullptr);
    const std::string& GetBasePath() const { return BasePath; }

    TResAsStac* CreateNew() const override;
    char* GetDisplacementItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetVelocityItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetAccelerationItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetStressItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetForceItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    char* GetSupportLoadItemName(const TResultSelector& item, char* buffer, bool detailed) override;
    // Item: the frequency step. False, the arrays as they were, for a step
    // or a kind the file does not hold.
    bool ReadDisplacements(const TResultSelector& item) override;
    // The displacements of the step, and in the second arrays the same
    // amplitudes times 2 pi f (velocities) or its square (accelerations).
    bool ReadVelocities(const TResultSelector& item) override;
    bool ReadAccelerations(const TResultSelector& item) override;
    bool ReadForces(const TResultSelector& item) override;
    bool ReadStresses(const TResultSelector& item) override;
    bool HasAllowables(const TResultSelector& item) override;
    virtual std::int32_t GetAnalysisKind() const { return 4; }
    // Appends the vibration exceedance section to the listing when the
    // solver left no list of its own (".prv"): the amplitudes have no
    // permissible values here, so the section says they were not checked.
    // False when the list exists or the listing cannot be opened.
    bool WriteUncheckedSection(const char* listingPath);

    // The offset of the step's record of a kind (0 points, 1 forces, 2
    // stresses) in ".rvib"; -1 when it holds none.
    std::int64_t GetRecordOffset(int kind, std::int32_t step) const;
    std::int64_t GetStepSize() const;
    // The frequency of a step in hertz; 0 outside the list.
    float GetFrequency(std::int32_t step) const;

    // --- series over the frequency steps, read straight from the file ---
    // With local, each record in the run's frame at the section's point.
    std::vector<TSixValues> ReadSectionSeries(const TSection* section, bool local);
    std::vector<TSixValues> ReadSectionSeriesDouble(const TSection* section, bool local);
    std::vector<TSixValues> ReadSectionSeriesQuadruple(const TSection* section, bool local);
    // Signed section index; unless global, each half in its element end's frame.
    std::vector<TSectionForces> ReadSectionForceSeries(const TSuperElement* run, std::int32_t section, bool global);
    // (stress, allowable) left and right of the point.
    std::vector<TStressPairs> ReadElementSeries(const TSuperElement* run, std::int32_t section);
    // Empty for a node that is not a tee node.
    std::vector<float> ReadTeeStressSeries(std::int32_t node);
    // The loads on the support at the section, in the support's own axes.
    std::vector<TSixValues> ReadSupportLoadSeries(const TSection* section);
    // The left element's force record in step 0, and the step size; -1
    // without force steps.
    std::int64_t SectionForceOffset(const TSection* section, std::int64_t& stepSize) const;
    // At a node the sum over the runs meeting there, else the jump of the
    // forces; in the run's frame at the section.
    std::vector<TSixValues> ReadSectionForceDifference(const TSection* section);

    static void DeleteResultFiles(const std::string& basePath);
    static void CopyResultFiles(const std::string& oldBasePath, const std::string& newBasePath);
    void DeleteOwnResultFiles();

    std::int32_t DisplacementSteps = 0;
    std::int32_t ForceSteps = 0;
    std::int32_t StressSteps = 0;
    std::vector<float> Frequencies;
    std::int32_t FrequencyCount = 0;

private:
    bool StepsFitFile() const;
    void FillFrequencies();
    std::int64_t StepsStart() const { return 8 + 4 * static_cast<std::int64_t>(HeaderWords.size()); }
    bool ReadScaledVelocities(const TResultSelector& item, int power);
    char* FormatStepName(const char* quantity, const TResultSelector& item, char* buffer, bool detailed) const;
    TSeriesReader SeriesOf(int kind) const;
    std::vector<TSixValues> ReadScaledSeries(const TSection* section, bool local, float factor);

    std::string BasePath;
};
