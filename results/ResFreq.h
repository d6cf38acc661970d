#pragma once
// The natural frequencies and mode shapes of a project: the header with the
// lumped masses (".hfr"), the frequencies and modes (".frm") and the run
// protocol (".prtf"), held open for the life of the object. Only the masses
// and the frequency list stay in memory; a mode is read when it is shown.
#include <cstdint>
#include <string>
#include <vector>

#include "ResultFile.h"

class CResult;
class TDynLib;
class TPipelineDoc;
class TSuperElement;

// Values per dynamic degree of freedom, X, Y, Z, RX, RY, RZ: per mass node
// of the header, and per run (model order) one per TDynLib of the run. A
// direction without its flag or inertia holds 0.
struct TDynamicDofValues {
    std::vector<float> Nodes[6];
    std::vector<std::vector<float>> Points[6];
};

class TResFreq {
public:
    // The set of the document's folder and name.
    explicit TResFreq(TPipelineDoc* document);
    // The set at the base path (folder and name, no extension), for the
    // document's model.
    explicit TResFreq(std::string basePath, TPipelineDoc* document = nullptr);
    TResFreq(const TResFreq&) = delete;
    TResFreq& operator=(const TResFreq&) = delete;
    ~TResFreq();

    // Header, masses and, when asked, the frequency list. False, with no
    // mode offered, when a file is missing, ends early, its counts do not
    // fit or its DOF count is not the model's; the user is told which.
    bool ReadHeader(bool readFrequencies);
    // The dynamic DOF the current model implies for the header's mass nodes.
    std::int32_t CountDynamicDofs() const;
    void AllocateMassArrays();
    void AllocateModeArrays();
    // The mass vector from the header's current position.
    bool ReadMasses();
    // Mode from 0 into the mode values; false without the file or when its
    // record is short. "Нарашение границ массива" when the model's DOF run
    // past the record.
    bool ReadMode(std::int32_t mode);
    // Straight from the files, for callers that keep no object: -1 when the
    // files do not give a count that fits.
    std::int32_t GetFrequencyCount();
    bool ReadFrequencies(std::vector<float>& out);
    // Mode from 0 spread over every result point of target's runs:
    // translations between the dynamic points and the run-end mass nodes
    // by arc length, rotations at the dynamic points only. False when the
    // mode cannot be read (target then as it was).
    bool FillModeShape(std::int32_t mode, CResult& target);
    // Sums per direction of every lumped mass.
    void GetTotalMass(float out[6]) const;

    static void DeleteFiles(const std::string& basePath);
    static void CopyFiles(const std::string& fromBasePath, const std::string& toBasePath);
    void CloseAndDeleteFiles();
    void FreeArrays();

    const std::string& GetBasePath() const { return BasePath; }
    TPipelineDoc* GetDocument() const { return Document; }
    std::int32_t GetModeCount() const { return FrequencyCount; }
    // Hz; mode from 0.
    float GetFrequency(std::int32_t mode) const
    {
        return mode >= 0 && mode < FrequencyCount ? Frequencies[static_cast<std::size_t>(mode)] : 0.0f;
    }
    // Sets the modes found as a reader would (for callers and tests that
    // hold no files).
    void SetFrequencies(std::vector<float> frequencies);
    const std::vector<std::int32_t>& GetMassNodes() const { return MassNodes; }
    const TDynamicDofValues& GetMasses() const { return Masses; }
    const TDynamicDofValues& GetModeValues() const { return ModeValues; }
    float GetLargestMass() const { return LargestMass; }

    std::int32_t Version = 0;
    std::int32_t DofCount = 0;
    std::int32_t MassNodeCount = 0;

private:
    // Header fields up to the mass vector; false when the header ends
    // early or a count is negative.
    bool ReadHeaderFields(std::int64_t& massOffset);
    bool ReadFrequencyList(std::vector<float>& out) const;
    // The DOF order over values into target; throws when a due value lies
    // past the vector.
    void Distribute(const std::vector<float>& values, TDynamicDofValues& target, bool mode, float* largest) const;
    void Allocate(TDynamicDofValues& target) const;

    std::string BasePath;
    TPipelineDoc* Document = nullptr;
    TResultFile FrequencyFile;
    TResultFile HeaderFile;
    TResultFile ProtocolFile;
    std::vector<std::int32_t> MassNodes;
    TDynamicDofValues Masses;
    std::int32_t FrequencyCount = 0;
    std::vector<float> Frequencies;
    TDynamicDofValues ModeValues;
    float LargestMass = 0.0f;
};

// The TDynLib elements of a run in their order, with the result point of
// each (an elbow's middle included).
struct TDynamicPoint {
    const TDynLib* Element = nullptr;
    std::int32_t ResultPoint = 0;
};
std::vector<TDynamicPoint> CollectDynamicPoints(const TSuperElement& run);
// The result point of a signed section index (negative: the middle of the
// elbow that starts at the complemented index).
std::int32_t ResultPointOfSignedSection(const TSuperElement& run, std::int32_t section);
