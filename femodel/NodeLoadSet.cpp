/*
 * Stores the loads of one node as a chain of tagged records, so that absent loads take no space
 * and the reader needs no fixed order. Write puts out the variant number, a record for each load
 * present and a closing tag 0; Read loops over the tags and replaces the load each one names. The
 * version decides which fields of a temperature or pressure follow its tag, so both directions
 * must test the same thresholds.
 */
#include "NodeLoadSet.h"

#include "FileBlocks.h"
#include "RecordIO.h"

namespace {
constexpr int kValueVersion = 201602;
constexpr int kWordVersion = 202411;

constexpr std::int32_t kTagPressure = 1;
constexpr std::int32_t kTagTemperature = 2;
constexpr std::int32_t kTagStress = 3;

// Temperature and pressure share one layout.
template <class R>
void WriteScalar(std::FILE* stream, std::int32_t tag, const R& record, int version)
{
    WriteRecordInt(stream, tag);
    if (version >= kValueVersion)
        WriteFileBlock(stream, &record.value, 8);
    if (version >= kWordVersion)
        WriteFileBlock(stream, &record.word, 4);
}

// The new record is filled completely before the old one is deleted, so a throwing read leaves the
// set's pointer valid and unchanged. A repeated tag replaces the earlier record. The new record's
// node is null, since the stream carries no node.
template <class R>
void ReadScalar(std::FILE* stream, R*& record, int version)
{
    R* fresh = new R(nullptr);
    try {
        if (version >= kValueVersion)
            ReadFileBlock(stream, &fresh->value, 8);
        if (version >= kWordVersion)
            ReadFileBlock(stream, &fresh->word, 4);
    } catch (...) {
        delete fresh;
        throw;
    }
    delete record;
    record = fresh;
}
} // namespace

std::int32_t CNodeInitialStress::GetCode() const
{
    static const std::int32_t codes[] = {3, 10, 20, 30, 40};
    // Indices 2 to 6 are shifted to table places 0 to 4; index 4 gives 20, or -20 with the sign
    // flag set.
    const std::int32_t code = codeIndex >= 2 && codeIndex <= 6 ? codes[codeIndex - 2] : 1;
    return signFlag == 1 ? -code : code;
}

void CNodeInitialStress::SetCode(std::int32_t code)
{
    if (code < 0) {
        signFlag = 1;
        code = -code;
    }
    // This table starts with 1, so the place plus one is the index: -20 sets the flag, is found at
    // place 3 and stores index 4, which GetCode turns back into -20.
    static const std::int32_t codes[] = {1, 3, 10, 20, 30, 40};
    for (int i = 0; i < 6; ++i)
        if (codes[i] == code)
            codeIndex = i + 1;
}

CNodeLoadSet::~CNodeLoadSet()
{
    delete temperature;
    delete pressure;
    delete stress;
}

void CNodeLoadSet::Write(std::FILE* stream, int version) const
{
    WriteRecordInt(stream, variant);
    if (temperature != nullptr)
        WriteScalar(stream, kTagTemperature, *temperature, version);
    if (pressure != nullptr)
        WriteScalar(stream, kTagPressure, *pressure, version);
    if (stress != nullptr) {
        WriteRecordInt(stream, kTagStress);
        // The stress layout is the same in all versions: three doubles, the index and the flag.
        // The kind is not stored.
        WriteFileBlock(stream, stress->values, sizeof(stress->values));
        WriteRecordInt(stream, stress->codeIndex);
        WriteRecordInt(stream, stress->signFlag);
    }
    WriteRecordInt(stream, 0);
}

bool CNodeLoadSet::Read(std::FILE* stream, int version)
{
    ReadFileBlock(stream, &variant, 4);
    for (;;) {
        std::int32_t tag = 0;
        ReadFileBlock(stream, &tag, 4);
        if (tag == 0)
            break;
        if (tag == kTagPressure) {
            ReadScalar(stream, pressure, version);
        } else if (tag == kTagTemperature) {
            ReadScalar(stream, temperature, version);
        } else if (tag == kTagStress) {
            auto* fresh = new CNodeInitialStress(nullptr);
            try {
                ReadFileBlock(stream, fresh->values, sizeof(fresh->values));
                ReadFileBlock(stream, &fresh->codeIndex, 4);
                ReadFileBlock(stream, &fresh->signFlag, 4);
            } catch (...) {
                delete fresh;
                throw;
            }
            delete stress;
            stress = fresh;
        }
    }
    return true;
}
