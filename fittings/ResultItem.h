#pragma once
// One line of a fitting's strength assessment: the stress category (its
// kind in the norm's stage table), the static load case it is evaluated
// for, its caption, and the stress and allowable value the pipeline
// analysis found for the category at the fitting's place.
#include <cstdint>
#include <cstdio>
#include <string>

class CByteBuffer;

class TResultItem {
public:
    // "%s (%s)" with a bracket text, else the text alone; no text: no caption.
    void SetCaption(const char* text, const char* bracket = nullptr);
    const std::string& GetCaption() const { return Caption; }
    bool HasCaption() const { return CaptionGiven; }

    // Kind, load index and caption; the pipeline's values stay.
    void Assign(const TResultItem& other);

    // Kind, load index, caption length and characters, the two values. A
    // short write throws the block writer's text; a read gives false.
    void WriteToStream(std::FILE* file) const;
    bool ReadFromStream(std::FILE* file);
    // The caption's length and 24: four bytes more than the image takes.
    std::uint32_t GetPackedSize() const { return static_cast<std::uint32_t>(Caption.size()) + 24; }
    void PackToBuffer(CByteBuffer& buffer) const;
    // A short image throws "Не достаточная длина буфера".
    void UnpackFromBuffer(CByteBuffer& buffer);

    // The families of categories by design norm, from the kind's row in
    // the norm's stage table; false under any norm a family does not name.
    bool IsRangeCategory(std::int32_t norm) const;
    bool IsCycleCountCategory(std::int32_t norm) const;
    bool IsDamageCategory(std::int32_t norm) const;
    bool IsAmplitudeCategory(std::int32_t norm) const;
    bool IsNeutralAxisCategory(std::int32_t norm) const;

    std::int32_t Kind = 0;
    std::int32_t LoadIndex = 0;
    float PipeStress = 0.0f;
    float PipeAllowable = 0.0f;

private:
    std::string Caption;
    bool CaptionGiven = false;
};
