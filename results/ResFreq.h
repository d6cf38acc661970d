#pragma once
// The natural frequencies and modes of a project (".hfr" header, ".frm"
// modes). Stand-in: it reads the header's counts and the frequency list;
// masses and mode shapes grow here.
#include <cstdint>
#include <string>
#include <vector>

class TPipelineDoc;

class TResFreq {
public:
    // The set of the project at the base path (folder and name, no
    // extension), for the document's model.
    explicit TResFreq(std::string basePath, TPipelineDoc* document = nullptr);
    TResFreq(const TResFreq&) = delete;
    TResFreq& operator=(const TResFreq&) = delete;
    virtual ~TResFreq() = default;

    // Reads the header and, when asked, the frequency list. False, with no
    // mode offered, when a file is missing, short or its counts do not fit.
    bool ReadHeader(bool readFrequencies);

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

    std::int32_t Version = 0;
    std::int32_t DofCount = 0;
    std::int32_t MassNodeCount = 0;

private:
    std::string BasePath;
    TPipelineDoc* Document = nullptr;
    std::int32_t FrequencyCount = 0;
    std::vector<float> Frequencies;
};
