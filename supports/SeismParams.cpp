/*
 * Reads and writes the design actions, entries that name a seismic action by number and give it
 * angles, scales and times. Releases from 201812 store each entry as its own flat record. Older
 * projects take two steps: ReadSeism201811 builds the entries from a grouped layout, then
 * UpdateSeismParams201811 copies in the scales and times, which needs the actions and the
 * pipeline's times to be loaded already. The text data file has its own reader, which fills both
 * the entry and the pipeline's shared times.
 */
#include "SeismParams.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "SeismAffect.h"
#include "TextError.h"

namespace {
constexpr int FirstTaggedRelease = 201812;
const char ReadErrorText[] = "Ошибка при чтении файла!";

// A missing field reads as 0; one that is not a finite number is refused.
float NextDatValue(TDatRecordLine& line)
{
    const double value = line.NextReal(0.0);
    if (!std::isfinite(value) || std::fabs(value) > 3.4e38)
        ThrowText("Ошибка в дат-файле");
    return static_cast<float>(value);
}

void WriteInt(std::FILE* file, std::int32_t value) { WriteFileValue(file, value); }
void WriteFloat(std::FILE* file, float value) { WriteFileValue(file, value); }
std::int32_t ReadInt(std::FILE* file) { return ReadFileValue<std::int32_t>(file); }
float ReadFloat(std::FILE* file) { return ReadFileValue<float>(file); }
} // namespace

void TSeismParams::Init()
{
    // 0 names no action, as GetSeismAffect accepts numbers from 1.
    ActionNumber = 0;
    Angle1 = Angle2 = Angle3 = 0.0f;
    Scale1 = Scale2 = Scale3 = 1.0f;
    Duration = 10.0f;
    TimeStep = 0.001f;
}

bool TSeismParams::Equals(const TSeismParams& other) const
{
    // Floats are compared exactly, so values that differ only by rounding count as different.
    return ActionNumber == other.ActionNumber && Angle1 == other.Angle1 && Angle2 == other.Angle2 &&
           Angle3 == other.Angle3 && Scale1 == other.Scale1 && Scale2 == other.Scale2 &&
           Scale3 == other.Scale3 && Duration == other.Duration && TimeStep == other.TimeStep;
}

void TSeismParams::WriteToStream(std::FILE* file, int release) const
{
    WriteInt(file, ActionNumber);
    if (release >= FirstTaggedRelease) {
        for (float value : {Angle1, Angle2, Angle3, Scale1, Scale2, Scale3, Duration, TimeStep})
            WriteFloat(file, value);
        return;
    }
    // The older layout as ReadSeism201811 expects it: three words it skips, then m = 1, then one
    // value of each angle. Scales and times have no place here; the scales travel with the
    // action's own record.
    WriteInt(file, 0);
    WriteInt(file, 0);
    WriteInt(file, 0);
    WriteInt(file, 1);
    WriteFloat(file, Angle1);
    WriteFloat(file, Angle2);
    WriteFloat(file, Angle3);
}

bool TSeismParams::ReadFromStream(std::FILE* file, int release)
{
    try {
        // Older records are refused here because one of them can expand into up to three entries,
        // which a single object cannot hold.
        if (release < FirstTaggedRelease)
            ThrowText("Чтение реализовано в функции ReadSeism201811");
        TSeismParams read;
        read.ActionNumber = ReadInt(file);
        // The order must match the list in WriteToStream, since the record carries no field names.
        for (float* field : {&read.Angle1, &read.Angle2, &read.Angle3, &read.Scale1, &read.Scale2, &read.Scale3,
                             &read.Duration, &read.TimeStep})
            *field = ReadFloat(file);
        *this = read;
        return true;
    } catch (const CTextError&) {
        return false;
    }
}

void ReadSeism201811(TPipeline& pipeline, std::FILE* file)
{
    // The smallest entry: number, three words, m and one value of each angle.
    constexpr std::int64_t MinEntrySize = 8 * 4;
    const std::int32_t count = ReadInt(file);
    const std::int64_t remaining = GetStreamRemaining(file);
    // Ten entries need at least 320 bytes left. An entry with m = 3 takes 56, so this is a lower
    // bound and later reads can still fail.
    if (count < 0 || (remaining >= 0 && std::int64_t(count) * MinEntrySize > remaining))
        ThrowText(ReadErrorText);
    std::vector<std::unique_ptr<TSeismParams>> read;
    for (std::int32_t entry = 0; entry < count; ++entry) {
        const std::int32_t number = ReadInt(file);
        // The three words are dropped, but must be read to reach m.
        for (int i = 0; i < 3; ++i)
            ReadInt(file);
        const std::int32_t m = ReadInt(file);
        // Also keeps the index i within the 3 by 3 array below.
        if (m < 1 || m > 3)
            ThrowText(ReadErrorText);
        float angles[3][3] = {};
        // Values are grouped by angle, not by entry: with m = 2 the file holds both first angles,
        // then both second, then both third. The loop below regroups them into two entries with
        // the same action number.
        for (int a = 0; a < 3; ++a)
            for (int i = 0; i < m; ++i)
                angles[a][i] = ReadFloat(file);
        for (int i = 0; i < m; ++i) {
            auto params = std::make_unique<TSeismParams>();
            params->ActionNumber = number;
            params->Angle1 = angles[0][i];
            params->Angle2 = angles[1][i];
            params->Angle3 = angles[2][i];
            read.push_back(std::move(params));
        }
    }
    // Entries pass to the pipeline only after the whole block has been read; an exception earlier
    // frees them and leaves its list unchanged.
    for (auto& params : read)
        pipeline.SeismParamsList.Append(params.release());
}

void UpdateSeismParams201811(TPipeline& pipeline)
{
    std::vector<TSeismAffect*> named;
    for (TSeismParams* params : pipeline.SeismParamsList) {
        TSeismAffect* action = GetSeismAffect(pipeline, params->ActionNumber);
        // An action that no entry names is never flagged and goes on applying its own scales.
        if (action == nullptr)
            continue;
        // Takes the raw fields, not GetAppliedScales. With ScaleX 2 the entry now carries 2 and
        // the flagged action applies 1, so the product stays 2 instead of becoming 4.
        params->Scale1 = action->ScaleX;
        params->Scale2 = action->ScaleY;
        params->Scale3 = action->ScaleZ;
        params->Duration = pipeline.TimeSeiTotal;
        params->TimeStep = pipeline.DelTimeSeiStep;
        named.push_back(action);
    }
    // The design actions carry these scales to the solver from now on; the
    // action keeps them as read but no longer applies them itself.
    for (TSeismAffect* action : named)
        action->ScalesInDesignActions = true;
}

bool ReadSeismParams(TPipeline& pipeline, std::FILE* file, std::int32_t n)
{
    auto* params = new TSeismParams();
    params->ActionNumber = n;
    // The entry joins the list before its lines are read, so it stays there even if the block ends
    // without END and false is returned.
    pipeline.SeismParamsList.Append(params);
    TDatRecordLine line;
    while (line.ReadNext(file)) {
        switch (line.GetKey()) {
        case DK_ANGLE:
            // Absent fields become 0, so "angle,30" gives 30, 0, 0. The same holds for scales:
            // "Scale,2," replaces the default 1 of the other two with 0.
            params->Angle1 = NextDatValue(line);
            params->Angle2 = NextDatValue(line);
            params->Angle3 = NextDatValue(line);
            break;
        case DK_SCALE:
            params->Scale1 = NextDatValue(line);
            params->Scale2 = NextDatValue(line);
            params->Scale3 = NextDatValue(line);
            break;
        // These two go to the pipeline, not the entry, so a later block overwrites the values of
        // an earlier one.
        case DK_TIMESEI: pipeline.TimeSeiTotal = NextDatValue(line); break;
        case DK_DELTIMESEI: pipeline.DelTimeSeiStep = NextDatValue(line); break;
        case DK_END: return true;
        default: break;
        }
    }
    return false;
}

TSeismParams* FindSeismParams(const TPipeline& pipeline, std::int32_t n)
{
    // Several entries may name the same action; only the first in list order is returned.
    for (TSeismParams* params : pipeline.SeismParamsList)
        if (params->ActionNumber == n)
            return params;
    return nullptr;
}

void TSeismDamping::WriteToStream(std::FILE* file) const
{
    WriteInt(file, ModeNumber);
    WriteFloat(file, Damping);
}

bool TSeismDamping::ReadFromStream(std::FILE* file)
{
    try {
        // Both values are read before either is stored, so a failed read cannot leave a new mode
        // with an old damping.
        const std::int32_t mode = ReadInt(file);
        const float damping = ReadFloat(file);
        ModeNumber = mode;
        Damping = damping;
        return true;
    } catch (const CTextError&) {
        return false;
    }
}

// The position is the method index that IsDampedSummationMethod tests, so reordering the names
// means changing that function too.
const char* const SeismSummationMethodNames[SeismSummationMethodCount] = {
    "Корень из суммы квадратов (SRSS)",
    "Метод полной квадратичной комбинации (CQC)",
    "Сумма модулей (ABS)",
    "Метод групирования (Grouping)",
    "Метод двойного суммирования (DSUM)",
    "Метод суммирования Розенблюета (Rosenblueth)",
    "Метод суммирования Naval Research Laboratory (NRL)",
};

// Indexes 1, 4 and 5 are CQC, DSUM and Rosenblueth in the table above.
bool IsDampedSummationMethod(int index) { return index == 1 || index == 4 || index == 5; }
