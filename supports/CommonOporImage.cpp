// The general-support image of the project file: the rigid and general
// supports of a run, and the support of a node in old node records, each
// stored as a type code and a general-support record.
#include <memory>
#include <vector>

#include "CommonOpor.h"
#include "DocumentGlobals.h"
#include "FileBlocks.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Pipeline.h"
#include "Section.h"
#include "SlideOpor.h"
#include "SuperElement.h"

namespace {
// From this release on every entry carries its type code.
constexpr int TypeCodeRelease = 200510;

// Gives the GetKindCode value a stored type code stands for, 0 for an unknown code. It has to stay
// the inverse of GetCommonOporTypeCode and accept no code that CreateOporForTypeCode refuses:
// ReadNodeCommonOpor tests only this result before it uses the created support.
int KindOfTypeCode(std::int32_t code)
{
    switch (code) {
    case CommonOporTypeGeneral:
        return 206;
    case CommonOporTypeFixed:
        return 203;
    case CommonOporTypeSliding:
        return 204;
    case CommonOporTypeGuide:
        return 205;
    case CommonOporTypeAnchor:
        return 202;
    default:
        return 0;
    }
}

// A general support with every value zero, sized to the pipeline's variants.
std::unique_ptr<TCommonOpor> MakeImage(TPipeline* pipeline)
{
    auto image = std::make_unique<TCommonOpor>();
    image->SetPipeline(pipeline);
    // Without a pipeline the image has no variant records at all.
    image->SetVariantCount(pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0);
    return image;
}

// The support of the code's class at the section, created there when missing.
TOpor* FindOrCreateAt(TSection& section, std::int32_t code, TPipeline* pipeline)
{
    const int kind = KindOfTypeCode(code);
    // A support already there is reused, so two entries with the same section and code end on one
    // support, the later record applied over the earlier.
    for (TElement* element : section.Elements)
        if (element->GetKindCode() == kind)
            if (auto* found = dynamic_cast<TOpor*>(element))
                return found;
    TOpor* created = CreateOporForTypeCode(code);
    if (created == nullptr)
        return nullptr;
    // The variant records are sized before the support joins the section, so they exist when the
    // caller copies the image into it.
    created->SetPipeline(pipeline);
    created->SetVariantCount(pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0);
    section.Elements.Append(created);
    created->AttachToSection(&section);
    return created;
}
} // namespace

// A negative result, also given for null, means the support cannot be stored: the list writer
// passes it over and the node writer stores flag 0.
std::int32_t GetCommonOporTypeCode(const TSupport* support)
{
    if (support == nullptr)
        return -1;
    switch (support->GetKindCode()) {
    case 206:
        return CommonOporTypeGeneral;
    case 203:
        return CommonOporTypeFixed;
    case 204:
        return CommonOporTypeSliding;
    case 205:
        return CommonOporTypeGuide;
    case 202:
        return CommonOporTypeAnchor;
    default:
        return -1;
    }
}

// The caller owns the new support; an unknown code gives null.
TOpor* CreateOporForTypeCode(std::int32_t code)
{
    switch (code) {
    case CommonOporTypeGeneral:
        return new TCommonOpor();
    case CommonOporTypeFixed:
        return new TNepodvOpor();
    case CommonOporTypeSliding:
        return new TSlideOpor();
    case CommonOporTypeGuide:
        return new TNaprOpor();
    case CommonOporTypeAnchor:
        return new TMertvOpor();
    default:
        return nullptr;
    }
}

void WriteCommonOporList(const TSuperElement& run, std::FILE* file, int version)
{
    std::vector<const TOpor*> supports;
    std::vector<std::int32_t> indices;
    int cursor = RunValueNotGiven;
    while (const TOpor* support = run.NextOpor(&cursor)) {
        // Skipped before either vector grows, so count, indices and entries stay in step.
        if (GetCommonOporTypeCode(support) < 0)
            continue;
        supports.push_back(support);
        indices.push_back(cursor);
    }
    const auto count = static_cast<std::int32_t>(supports.size());
    WriteFileBlock(file, &count, sizeof count);
    // All indices come first and the entries follow in the same order: supports at 3 and 7 give 2,
    // 3, 7, entry, entry. An empty list is just the count 0.
    if (count != 0)
        WriteFileBlock(file, indices.data(), indices.size() * sizeof(std::int32_t));
    // One image for the list: what a class leaves alone keeps the previous
    // entry's values, which no reader uses.
    auto image = MakeImage(run.GetPipeline());
    for (const TOpor* support : supports) {
        support->FillCommonOpor(image.get());
        const std::int32_t code = GetCommonOporTypeCode(support);
        // For an earlier version the code is left out and the reader takes the entry as a general
        // support, so an anchor written that way comes back as a general one.
        if (version >= TypeCodeRelease)
            WriteFileBlock(file, &code, sizeof code);
        image->WriteToStream(file, version);
    }
}

bool ReadCommonOporList(TSuperElement& run, std::FILE* file, int version)
{
    try {
        std::int32_t count = 0;
        ReadFileBlock(file, &count, sizeof count);
        const std::int64_t remaining = GetStreamRemaining(file);
        // Refuses a damaged count before memory is taken for it. Each index needs 4 bytes, so a
        // count of 10 with 39 bytes left fails; the product is formed in 64 bits and cannot
        // overflow. When the remaining length is unknown (negative), a fixed limit stands in.
        if (count < 0 || (remaining >= 0 && static_cast<std::int64_t>(count) * 4 > remaining) ||
            (remaining < 0 && count > MaxVariantRecords))
            return false;
        std::vector<std::int32_t> indices(static_cast<std::size_t>(count));
        if (count != 0)
            ReadFileBlock(file, indices.data(), indices.size() * sizeof(std::int32_t));
        auto image = MakeImage(run.GetPipeline());
        for (std::int32_t index : indices) {
            std::int32_t code = CommonOporTypeGeneral;
            if (version >= TypeCodeRelease)
                ReadFileBlock(file, &code, sizeof code);
            if (KindOfTypeCode(code) == 0)
                return false;
            // A refusal from here on leaves the supports of earlier entries in the run.
            if (!image->ReadFromStream(file, version))
                return false;
            if (index >= run.GetSectionCount())
                return false;
            TSection* section = run.GetSection(index);
            if (section == nullptr)
                return false;
            TOpor* support = FindOrCreateAt(*section, code, run.GetPipeline());
            if (support == nullptr)
                return false;
            support->AssignFromCommonOpor(image.get());
        }
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void WriteNodeCommonOpor(const TSupport* support, std::FILE* file, int version)
{
    // Null gives -1 and so flag 0, which returns before the support is used.
    const std::int32_t code = GetCommonOporTypeCode(support);
    const std::int32_t flag = code >= 0 ? 1 : 0;
    WriteFileBlock(file, &flag, sizeof flag);
    if (flag == 0)
        return;
    auto image = MakeImage(support->GetPipeline());
    support->FillCommonOpor(image.get());
    if (version >= TypeCodeRelease)
        WriteFileBlock(file, &code, sizeof code);
    image->WriteToStream(file, version);
}

// True with created null means that the node has no support; false means a bad record, also with
// created null. Otherwise the caller owns the support and has to place it.
bool ReadNodeCommonOpor(std::FILE* file, int version, TOpor*& created)
{
    created = nullptr;
    try {
        std::int32_t flag = 0;
        ReadFileBlock(file, &flag, sizeof flag);
        if (flag == 0)
            return true;
        std::int32_t code = CommonOporTypeGeneral;
        if (version >= TypeCodeRelease)
            ReadFileBlock(file, &code, sizeof code);
        TPipeline* pipeline = CurrentPipeline;
        auto image = MakeImage(pipeline);
        if (KindOfTypeCode(code) == 0 || !image->ReadFromStream(file, version))
            return false;
        // Held by the smart pointer until the values are in, so an exception on the way frees it.
        std::unique_ptr<TOpor> support(CreateOporForTypeCode(code));
        support->AssignFromCommonOpor(image.get());
        created = support.release();
    } catch (const CTextError&) {
        return false;
    }
    return true;
}
