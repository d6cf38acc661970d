#pragma once
// Shared by the project-file reader and writer: the record tags and the
// record transfer of the listed classes.
#include <concepts>
#include <cstdint>
#include <cstdio>

#include "DocumentGlobals.h"
#include "TextError.h"

inline constexpr std::int32_t ProjectTagEnd = 0;
inline constexpr std::int32_t ProjectTagRun = 1;
inline constexpr std::int32_t ProjectTagNode = 3;
inline constexpr std::int32_t ProjectTagSeismAffect = 9;
inline constexpr std::int32_t ProjectTagVibrAffect = 10;
inline constexpr std::int32_t ProjectTagDynAffect = 11;
inline constexpr std::int32_t ProjectTagTHistory = 12;
inline constexpr std::int32_t ProjectTagGroundProps = 13;
inline constexpr std::int32_t ProjectTagUMSE = 14;
inline constexpr std::int32_t ProjectTagFMSE = 15;
inline constexpr std::int32_t ProjectTagPart = 16;
inline constexpr std::int32_t ProjectTagSeismParams = 17;
inline constexpr std::int32_t ProjectTagMaterial = 18;
inline constexpr std::int32_t ProjectTagLoadVariant = 20;
inline constexpr std::int32_t ProjectTagLoadCombination = 21;
inline constexpr std::int32_t ProjectTagRazbivka = 22;

// A class of the lists carries its record as ReadFromStream (file, release)
// and WriteToStream (file, release); some name the pair Read and Write.
template <class T>
concept ProjectRecordClassRW = requires(T& item, const T& constItem, std::FILE* file, int release) {
    { item.Read(file, release) } -> std::convertible_to<bool>;
    constItem.Write(file, release);
};

template <class T>
void WriteProjectRecord(const T& item, std::FILE* file, int release)
{
    if constexpr (ProjectRecordClassRW<T>)
        item.Write(file, release);
    else
        item.WriteToStream(file, release);
}

template <class T>
bool ReadProjectRecord(T& item, std::FILE* file, int release)
{
    try {
        if constexpr (ProjectRecordClassRW<T>)
            return item.Read(file, release);
        else
            return item.ReadFromStream(file, release);
    } catch (const CTextError&) {
        return false;
    }
}

// Sets the current pipeline for the time of a read: new elements take it as
// their owner and their defaults from it.
class CCurrentPipelineScope {
public:
    explicit CCurrentPipelineScope(TPipeline* pipeline) : Saved(CurrentPipeline) { CurrentPipeline = pipeline; }
    ~CCurrentPipelineScope() { CurrentPipeline = Saved; }
    CCurrentPipelineScope(const CCurrentPipelineScope&) = delete;
    CCurrentPipelineScope& operator=(const CCurrentPipelineScope&) = delete;

private:
    TPipeline* Saved;
};
