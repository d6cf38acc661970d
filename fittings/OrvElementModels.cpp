// The loading variants, the FE models and the static load value of a fitting.
#include <cstdio>

#include "ByteBuffer.h"
#include "GridModel.h"
#include "OrvElement.h"

namespace {
struct TVariant {
    const char* Caption;
    const char* Suffix;
};
constexpr TVariant kVariants[4] = {
    {"<< СИММЕТРИЧНО-СИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>", "_ss"},
    {"<< СИММЕТРИЧНО-АНТИСИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>", "_sa"},
    {"<< АНТИСИММЕТРИЧНО-СИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>", "_as"},
    {"<< АНТИСИММЕТРИЧНО-АНТИСИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>", "_aa"},
};
} // namespace

const char* TOrvElement::GetVariantCaption(int variant) const
{
    if (FullLoading)
        return "<< ПОЛНОЕ НАГРУЖЕНИЕ >>";
    return variant >= 0 && variant < 4 ? kVariants[variant].Caption : "";
}

const char* TOrvElement::GetVariantSuffix(int variant) const
{
    if (FullLoading)
        return "";
    return variant >= 0 && variant < 4 ? kVariants[variant].Suffix : "";
}

void TOrvElement::AddModel(CGridModel* model)
{
    if (model != nullptr)
        Models.push_back(model);
}

void TOrvElement::ClearModels()
{
    for (CGridModel* model : Models)
        delete model;
    Models.clear();
}

CGridModel* TOrvElement::GetModel(int variant) const
{
    int index = variant;
    switch (CalcOptions.kind) {
    case AnalysisMatrix:
    case AnalysisThermal:
    case AnalysisPlastic:
    case AnalysisAutofrettage:
    case AnalysisLimitLoad:
        index = 0;
        break;
    default:
        if (CalcOptions.WithThermal != 0)
            ++index;
        break;
    }
    return index >= 0 && index < static_cast<int>(Models.size()) ? Models[static_cast<std::size_t>(index)] : nullptr;
}

CGridModel* TOrvElement::BuildModel(int) { return nullptr; }

float TOrvElement::GetLoadValue()
{
    const STAC_LOAD* load = GetStaticLoad();
    return load != nullptr ? load->Pressure : 1.0f;
}

void TOrvElement::SetLoadValue(float value)
{
    if (STAC_LOAD* load = GetStaticLoad())
        load->Pressure = value;
}

void TResultItem::SetCaption(const char* text, const char* bracket)
{
    Caption = text != nullptr ? text : "";
    if (bracket != nullptr)
        Caption += std::string(" (") + bracket + ")";
}

std::uint32_t ResultItemBufferSize(const TResultItem& item)
{
    return 4 * 4 + 4 + static_cast<std::uint32_t>(item.GetCaption().size());
}

void WriteResultItem(CByteBuffer& buffer, const TResultItem& item)
{
    buffer.Write(item.Code);
    buffer.Write(item.ForceItem);
    buffer.Write(item.MaxStress);
    buffer.Write(item.MinAllowable);
    buffer.WriteString(item.GetCaption());
}

void ReadResultItem(CByteBuffer& buffer, TResultItem& item)
{
    TResultItem read;
    buffer.Read(read.Code);
    buffer.Read(read.ForceItem);
    buffer.Read(read.MaxStress);
    buffer.Read(read.MinAllowable);
    std::string caption;
    buffer.ReadString(caption);
    read.SetCaption(caption.c_str());
    item = read;
}
