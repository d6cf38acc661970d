/*
 * Stores seismic actions as point tables and moves them between memory, the binary project file
 * and the text data file. The binary path is a pair of mirrored routines whose field order and
 * release thresholds must match; the text path converts units and applies scales on output, while
 * input appends the numbers as they stand. Other pipeline entries refer to an action by its
 * 1-based list position, so writing numbers the blocks by position and deleting renumbers the
 * references. Scales live either on the action or on the entries that name it, and one flag on the
 * action decides which side applies them.
 */
#include "SeismAffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "SeismParams.h"
#include "TextError.h"
#include "TextFields.h"
#include "TextLines.h"
#include "TextTools.h"

namespace {
constexpr int FirstCoefficientRelease = 202011;
// Must stay just below FirstTaggedRelease in SeismParams.cpp: from that release the design actions
// store their own scales, so a gap or overlap between the two would lose the scales or apply them
// twice.
constexpr int LastReleaseWithActionScales = 201811;
constexpr std::size_t DescriptionChunk = 65536;
const char ReadErrorText[] = "Ошибка при чтении файла!";
const char DatErrorText[] = "Ошибка в дат-файле";

void WriteInt(std::FILE* file, std::int32_t value) { WriteFileValue(file, value); }
void WriteFloat(std::FILE* file, float value) { WriteFileValue(file, value); }
std::int32_t ReadInt(std::FILE* file) { return ReadFileValue<std::int32_t>(file); }
float ReadFloat(std::FILE* file) { return ReadFileValue<float>(file); }

// Floats each point carries in the project file.
int StoredPointFloats(std::int32_t kind)
{
    // The result drives both the record layout and the size check on reading: 4 is X, Ax, Ay, Az
    // (16 bytes a point), 2 is X and Ax (8 bytes), and 0 means that the kind stores no points.
    switch (kind) {
    case SeismSpectrumProjections:
    case SeismAccelerogramProjections: return 4;
    case SeismSpectrumModulus:
    case SeismAccelerogramModulus: return 2;
    default: return 0;
    }
}

// A count or length from the file, refused when negative or larger than
// what the file still holds.
std::int32_t ReadCheckedCount(std::FILE* file, std::int64_t itemSize)
{
    const std::int32_t count = ReadInt(file);
    if (count < 0)
        ThrowText(ReadErrorText);
    const std::int64_t remaining = GetStreamRemaining(file);
    // The product is taken in 64 bits so that a large count cannot wrap past the test: 1000 points
    // of 16 bytes need 16000 bytes left. A negative remainder skips the size test, leaving only
    // the sign test.
    if (remaining >= 0 && std::int64_t(count) * itemSize > remaining)
        ThrowText(ReadErrorText);
    return count;
}

void TrimUpper(std::string& line)
{
    line = TrimmedText(line);
    StringToUpper(line);
}

float ParsePointValue(const std::string& token)
{
    const double value = ParseDatReal(token);
    // The limit lies just under the largest float, so the narrowing cast below cannot overflow.
    if (!std::isfinite(value) || std::fabs(value) > 3.4e38)
        ThrowText(DatErrorText);
    return static_cast<float>(value);
}
} // namespace

void TSeismAffect::Init(std::int32_t kind)
{
    Kind = kind;
    Points.clear();
    Description.clear();
    AccelerationUnit = SeismUnitMPerS2;
    FrequencyUnit = SeismFrequencyHz;
    CF1 = 1.4f;
    CF2 = 1.8f;
    ScaleX = 1.0f;
    ScaleY = 1.0f;
    ScaleZ = 1.0f;
}

TSeismAffect::TScales TSeismAffect::GetAppliedScales() const
{
    if (ScalesInDesignActions)
        return {1.0f, 1.0f, 1.0f};
    return {ScaleX, ScaleY, ScaleZ};
}

void TSeismAffect::SetName(const char* text) { Description = text != nullptr ? text : ""; }

std::unique_ptr<TSeismAffect> TSeismAffect::Clone() const { return std::make_unique<TSeismAffect>(*this); }

void TSeismAffect::WriteToStream(std::FILE* file, int release) const
{
    WriteInt(file, Kind);
    // Old releases keep the scales on the action; newer ones on the design
    // actions, which read them from here when the project was old.
    const TScales scales =
        release <= LastReleaseWithActionScales ? TScales{ScaleX, ScaleY, ScaleZ} : GetAppliedScales();
    WriteFloat(file, scales.X);
    WriteFloat(file, scales.Y);
    WriteFloat(file, scales.Z);
    WriteInt(file, AccelerationUnit);
    WriteInt(file, FrequencyUnit);
    if (release >= FirstCoefficientRelease) {
        WriteFloat(file, CF1);
        WriteFloat(file, CF2);
    }
    // The length is in bytes and no terminator follows; the reader relies on this prefix alone.
    WriteInt(file, static_cast<std::int32_t>(Description.size()));
    WriteFileBlock(file, Description.data(), Description.size());
    WriteInt(file, GetPointCount());
    const int floats = StoredPointFloats(Kind);
    // For a kind without stored points the count above is still written, and the reader expects it
    // there.
    for (const TSeismPoint& point : Points) {
        if (floats == 0)
            break;
        WriteFloat(file, point.X);
        WriteFloat(file, point.Ax);
        if (floats == 4) {
            WriteFloat(file, point.Ay);
            WriteFloat(file, point.Az);
        }
    }
}

bool TSeismAffect::ReadFromStream(std::FILE* file, int release)
{
    // Everything is read into a local object and moved over at the end, so an exception midway
    // leaves this action untouched. The move also clears ScalesInDesignActions, as the scales just
    // read have not been handed on yet.
    TSeismAffect read;
    read.Kind = ReadInt(file);
    read.ScaleX = ReadFloat(file);
    read.ScaleY = ReadFloat(file);
    read.ScaleZ = ReadFloat(file);
    read.AccelerationUnit = ReadInt(file);
    read.FrequencyUnit = ReadInt(file);
    if (release >= FirstCoefficientRelease) {
        read.CF1 = ReadFloat(file);
        read.CF2 = ReadFloat(file);
    } else if (CurrentPipeline != nullptr) {
        read.CF1 = CurrentPipeline->CommonWordE;
        read.CF2 = CurrentPipeline->CommonWordF;
    }
    // The description grows with what was really read, never ahead of it.
    std::int32_t length = ReadCheckedCount(file, 1);
    while (length > 0) {
        // A length of 150000 is read as 65536, 65536 and 18928 bytes.
        const std::size_t chunk = std::min<std::size_t>(static_cast<std::size_t>(length), DescriptionChunk);
        const std::size_t old = read.Description.size();
        read.Description.resize(old + chunk);
        ReadFileBlock(file, read.Description.data() + old, chunk);
        length -= static_cast<std::int32_t>(chunk);
    }
    // Points of another kind carry nothing in the file; none are made for them.
    const int floats = StoredPointFloats(read.Kind);
    // The count is consumed for each kind, which keeps the stream in step with the writer. For a
    // kind without stored points the item size is 0, so only a negative count is refused.
    const std::int32_t count = ReadCheckedCount(file, std::int64_t(floats) * 4);
    if (floats != 0) {
        for (std::int32_t i = 0; i < count; ++i) {
            TSeismPoint point;
            point.X = ReadFloat(file);
            point.Ax = ReadFloat(file);
            if (floats == 4) {
                point.Ay = ReadFloat(file);
                point.Az = ReadFloat(file);
            }
            read.Points.push_back(point);
        }
    }
    *this = std::move(read);
    // Failure is reported by exception, so true is the only value returned.
    return true;
}

void TSeismAffect::WriteDat(std::FILE* file, std::int32_t k) const
{
    if (Points.empty())
        return;
    // The fixed 3 or 1 in each header is the component count, from which KindFromDatHeader gets
    // the kind back; the two must agree.
    const char* header = nullptr;
    switch (Kind) {
    case SeismSpectrumProjections: header = "SPECTR,%d,%d,3,%G,%G\n"; break;
    case SeismSpectrumModulus: header = "SPECTR,%d,%d,1,%G,%G\n"; break;
    case SeismAccelerogramProjections: header = "ACS,%d,%d,3,%G,%G\n"; break;
    case SeismAccelerogramModulus: header = "ACS,%d,%d,1,%G,%G\n"; break;
    default: return;
    }
    const double e = SeismAccelerationToMPerS2(AccelerationUnit);
    // Accelerogram times stay in seconds whatever the frequency unit says.
    const double g = IsSpectrum() && FrequencyUnit == SeismFrequencyRadPerS ? 0.15915494 : 1.0;
    const TScales scales = GetAppliedScales();
    FilePrintf(file, header, k, GetPointCount(), double(CF1), double(CF2));
    for (const TSeismPoint& p : Points) {
        const double x = double(p.X) * g;
        // Scale and unit factor multiply together: Ax 0.2 in fractions of g with ScaleX 1.5 gives
        // 0.2 * 9.81 * 1.5 = 2.943 m/s². By modulus only the X scale counts.
        if (IsByProjections())
            FilePrintf(file, "%G,%G,%G,%G\n", x, double(scales.X) * e * p.Ax, double(scales.Y) * e * p.Ay,
                       double(scales.Z) * e * p.Az);
        else
            FilePrintf(file, "%G,%G\n", x, double(scales.X) * e * p.Ax);
    }
    FilePrintf(file, "END\n");
}

std::int32_t TSeismAffect::KindFromDatHeader(bool accelerogram, std::int32_t components)
{
    // Any component count other than 1 is taken as projections.
    if (accelerogram)
        return components == 1 ? SeismAccelerogramModulus : SeismAccelerogramProjections;
    return components == 1 ? SeismSpectrumModulus : SeismSpectrumProjections;
}

bool TSeismAffect::ReadDatPoints(std::FILE* file, std::int32_t count)
{
    std::vector<TSeismPoint> read;
    const int components = IsByProjections() ? 3 : 1;
    std::string line;
    bool haveLine = ReadDatLine(file, line);
    // The loop reads one line ahead, so on leaving it the line holds whatever follows the last
    // point, which is tested for END below. With a count of 0 or less no point is parsed and the
    // first line itself is tested.
    while (std::int64_t(read.size()) < std::int64_t(count) && haveLine) {
        TrimUpper(line);
        TSeismPoint point;
        int position = 0;
        std::string token;
        GetNextToken(line.c_str(), &position, ",", token);
        point.X = ParsePointValue(token);
        float* values[3] = {&point.Ax, &point.Ay, &point.Az};
        for (int i = 0; i < components; ++i) {
            // A token can be usable even when the call returns false, so the row ends only if it
            // is empty too. Components missing from a short row stay 0.
            if (!GetNextToken(line.c_str(), &position, ",", token) && token.empty())
                break;
            *values[i] = ParsePointValue(token);
        }
        read.push_back(point);
        haveLine = ReadDatLine(file, line);
    }
    // Points are appended, not replaced, and only once each row has parsed. They are kept even
    // when the result is false because END was missing.
    Points.insert(Points.end(), read.begin(), read.end());
    if (!haveLine)
        return false;
    TrimUpper(line);
    int position = 0;
    std::string first;
    GetNextToken(line.c_str(), &position, ",", first);
    return FindDatKey(first.c_str()) == DK_END;
}

const char* GetSeismAffectKindName(std::int32_t kind)
{
    switch (kind) {
    case SeismSpectrumProjections: return "Спектр ответов (проекции)";
    case SeismSpectrumModulus: return "Спектр ответов (модуль)";
    case SeismAccelerogramProjections: return "Ответная акселерограмма (проекции)";
    case SeismAccelerogramModulus: return "Ответная акселерограмма (модуль)";
    default: return nullptr;
    }
}

std::int32_t SeismUnitFromItem(int item)
{
    static const std::int32_t units[] = {SeismUnitCmPerS2, SeismUnitMPerS2, SeismUnitG};
    return item >= 0 && item < 3 ? units[item] : -1;
}

int SeismItemFromUnit(std::int32_t unit)
{
    // An unknown code shows as item 0, cm/s², in line with the 0.01 that SeismAccelerationToMPerS2
    // returns for it.
    switch (unit) {
    case SeismUnitCmPerS2: return 0;
    case SeismUnitMPerS2: return 1;
    case SeismUnitG: return 2;
    default: return 0;
    }
}

double SeismAccelerationToMPerS2(std::int32_t unit)
{
    if (unit == SeismUnitG)
        return 9.81;
    if (unit == SeismUnitMPerS2)
        return 1.0;
    return 0.01;
}

TSeismAffect* GetSeismAffect(const TPipeline& pipeline, std::int32_t n)
{
    return n >= 1 ? pipeline.SeismAffects.At(n - 1) : nullptr;
}

void WriteSeismAffects(const TPipeline& pipeline, std::FILE* file)
{
    std::int32_t k = 0;
    // The number advances even for an action that writes no block, so k equals the list position
    // that USE_SEISM refers to.
    for (const TSeismAffect* action : pipeline.SeismAffects)
        action->WriteDat(file, ++k);
    for (const TSeismParams* params : pipeline.SeismParamsList) {
        const TSeismAffect* action = GetSeismAffect(pipeline, params->ActionNumber);
        if (action == nullptr)
            continue;
        FilePrintf(file, "USE_SEISM,%d\n", params->ActionNumber);
        // Projections take three scales and one angle; modulus takes one scale and three angles.
        if (action->IsByProjections()) {
            FilePrintf(file, "Scale,%G,%G,%G\n", double(params->Scale1), double(params->Scale2),
                       double(params->Scale3));
            FilePrintf(file, "angle,%G\n", double(params->Angle1));
        } else {
            FilePrintf(file, "Scale,%G,\n", double(params->Scale1));
            FilePrintf(file, "angle,%G,%G,%G\n", double(params->Angle1), double(params->Angle2),
                       double(params->Angle3));
        }
        // Both times come from the pipeline, where ReadSeismParams stores them, not from the
        // entry's own Duration and TimeStep.
        if (action->Kind != SeismSpectrumProjections && action->Kind != SeismSpectrumModulus) {
            FilePrintf(file, "TimeSei,%G\n", double(pipeline.TimeSeiTotal));
            FilePrintf(file, "DelTimeSei,%G\n", double(pipeline.DelTimeSeiStep));
        }
        FilePrintf(file, "END\n");
    }
}

void DeleteSeismAffect(TPipeline& pipeline, std::int32_t n)
{
    // The entry must leave the list before it is deleted, or the loop below would touch freed
    // memory.
    if (TSeismParams* named = FindSeismParams(pipeline, n)) {
        pipeline.SeismParamsList.Remove(named);
        delete named;
    }
    for (TSeismParams* params : pipeline.SeismParamsList)
        if (params->ActionNumber > n)
            --params->ActionNumber;
    if (n >= 1 && n <= pipeline.SeismAffects.GetCount())
        delete pipeline.SeismAffects.RemoveAt(n - 1);
}
