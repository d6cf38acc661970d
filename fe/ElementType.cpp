/*
 * Carries an element type's code and options to and from the model file, prints them for the
 * solver and finds the elements that use the type. The point count is derived from the code and
 * options, so it is recomputed after SetOptions and after a read. Code that assigns these fields
 * directly must call UpdatePointCount itself.
 */
#include "ElementType.h"

#include <exception>

#include "BaseFE.h"
#include "GridModel.h"
#include "IntegrationRules.h"
#include "RecordIO.h"
#include "TextTools.h"

namespace {
constexpr int kOptionsVersion = 200802;
constexpr int kNumberedVersion = 201307;
constexpr int kKeyOptVersion = 201712;
// The solvers tell element-type codes by this offset.
constexpr std::int32_t kSolverCodeOffset = 9900000;
} // namespace

void CElementType::SetOptions(std::int32_t in1, std::int32_t in2, std::int32_t sig)
{
    IN1 = in1;
    IN2 = in2;
    nSIG = sig;
    UpdatePointCount();
}

void CElementType::UpdatePointCount()
{
    pointCount = GetResultPointCount();
}

std::int32_t CElementType::GetResultPointCount() const
{
    return ResultPointCount(code, IN1, nSIG, pointCount);
}

// The reader must apply the same version gates in the same order. Version 201500, for example,
// writes the type number, the code and the eight words, but no KEYOPT.
void CElementType::WriteToStream(std::FILE* stream, int version) const
{
    if (version >= kNumberedVersion)
        WriteRecordInt(stream, typeNumber);
    WriteRecordInt(stream, code);
    if (version < kOptionsVersion)
        return;
    const std::int32_t words[8] = {KMAT, IN1, IN2, nSIG, KEY1, KEY2, KEY3, pointCount};
    WriteFileBlock(stream, words, sizeof(words));
    if (version >= kKeyOptVersion)
        WriteRecordInt(stream, KEYOPT);
}

// Fields that the version lacks keep their present values. After a false answer some fields may
// already be overwritten.
bool CElementType::ReadFromStream(std::FILE* stream, int version)
{
    try {
        if (version >= kNumberedVersion)
            typeNumber = ReadRecordInt(stream);
        code = ReadRecordInt(stream);
        if (version >= kOptionsVersion) {
            std::int32_t words[8];
            ReadFileBlock(stream, words, sizeof(words));
            KMAT = words[0];
            IN1 = words[1];
            IN2 = words[2];
            nSIG = words[3];
            KEY1 = words[4];
            KEY2 = words[5];
            KEY3 = words[6];
            pointCount = words[7];
            if (version >= kKeyOptVersion)
                KEYOPT = ReadRecordInt(stream);
        }
        // A stored count that the code and options do not give would size the
        // elements' point results apart from the solvers' stress files.
        UpdatePointCount();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CElementType::WriteSolverLines(std::FILE* file)
{
    FilePrintf(file, "* KCOD  KMAT  IN1  IN2 nSIG KEY1 KEY2 KEY3\n");
    FilePrintf(file, "*-----|----|----|----|----|----|----|----|\n");
    KEY1 = 0;
    KEY2 = 0;
    KEY3 = 0;
    // Code 4440 prints as 9904440, which fills the seven columns.
    FilePrintf(file, "%7d%5d%5d%5d%5d%5d%5d%5d\n", code + kSolverCodeOffset, KMAT, IN1, IN2, nSIG, KEY1, KEY2, KEY3);
}

int CElementType::CollectElements(CRingList<CBaseFE>& list) const
{
    list.Clear();
    if (model == nullptr)
        return 0;
    // Elements match by the identity of their type object, so another type with the same code does
    // not count. Null entries are skipped, and without a model the list stays empty.
    for (CBaseFE* element : model->elements)
        if (element != nullptr && element->GetElementType() == this)
            list.Append(element);
    return list.GetCount();
}
