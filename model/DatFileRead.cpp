// Reading a solvers' data file back into a pipeline. Every keyword that the
// writers put out is known; a block that cannot be read yet is skipped with a
// warning, and a file that ends before its final END is refused.
#include <charconv>
#include <filesystem>
#include <concepts>
#include <cstring>
#include <stdio_ext.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Affects.h"
#include "AddStress.h"
#include "Amort.h"
#include "Cap.h"
#include "CommonOpor.h"
#include "Cp1251.h"
#include "Damper.h"
#include "DecimalText.h"
#include "DatFile.h"
#include "DatKeyTable.h"
#include "Dyn.h"
#include "DynLib.h"
#include "Flanc.h"
#include "GroundProps.h"
#include "LoadVariant.h"
#include "Mass.h"
#include "Mat.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "MSE.h"
#include "Node.h"
#include "Pipeline.h"
#include "Podvesk.h"
#include "Power.h"
#include "ProjectFileRecords.h"
#include "Prug.h"
#include "Rastag.h"
#include "SeismParams.h"
#include "Section.h"
#include "SlideOpor.h"
#include "SuperElement.h"
#include "Support.h"
#include "THistory.h"
#include "TextError.h"
#include "TextLines.h"
#include "TextTools.h"
#include "Troinik.h"
#include "UpOpor.h"
#include "Vessel.h"
#include "Vibr.h"

namespace {
const char DatErrorText[] = "Ошибка в дат-файле";

// One line split at commas; a field in double quotes may hold commas.
struct TDatLine {
    std::vector<std::string> Fields;
    std::int32_t Key = DK_NONE;

    const std::string& Field(std::size_t i) const
    {
        static const std::string empty;
        return i < Fields.size() ? Fields[i] : empty;
    }
    // A missing or unreadable value reads as 0.
    std::int32_t Int(std::size_t i) const
    {
        const std::string& text = Field(i);
        std::int32_t value = 0;
        const char* begin = text.data();
        if (!text.empty() && *begin == '+')
            ++begin;
        std::from_chars(begin, text.data() + text.size(), value);
        return value;
    }
    float Float(std::size_t i) const
    {
        const std::string& text = Field(i);
        double value = 0.0;
        const char* begin = text.data();
        if (!text.empty() && *begin == '+')
            ++begin;
        ReadDecimal(begin, text.data() + text.size(), value);
        return static_cast<float>(value);
    }
    // The field without a pair of enclosing quotes.
    std::string Text(std::size_t i) const
    {
        std::string text = Field(i);
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
            text = text.substr(1, text.size() - 2);
        return text;
    }
};


void SplitLine(const char* text, TDatLine& line)
{
    line.Fields.clear();
    std::string_view rest(text);
    for (;;) {
        std::size_t start = 0;
        while (start < rest.size() && IsBlankChar(rest[start]))
            ++start;
        std::size_t comma;
        if (start < rest.size() && rest[start] == '"') {
            const std::size_t close = rest.find('"', start + 1);
            comma = rest.find(',', close == std::string_view::npos ? start : close);
        } else {
            comma = rest.find(',');
        }
        line.Fields.push_back(TrimmedText(rest.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    line.Key = line.Fields.empty() ? DK_NONE : FindDatKey(line.Fields[0].c_str());
}

class CDatReader {
public:
    CDatReader(std::FILE* stream, std::vector<std::string>* warnings) : Stream(stream), Warnings(warnings) {}

    // The next line that is neither empty nor a comment; false at the end of the file.
    bool Next(TDatLine& line)
    {
        if (HasPending) {
            HasPending = false;
            line = std::move(Pending);
            return true;
        }
        std::string text;
        while (ReadDatLine(Stream, text)) {
            ++LineNumber;
            TrimSpaces(text.data());
            if (text[0] == '\0' || text[0] == '*')
                continue;
            SplitLine(text.c_str(), line);
            return true;
        }
        return false;
    }

    // Skips to the END of a block that is not read here; false at the end of the file.
    bool SkipBlock(const TDatLine& head)
    {
        // The node block is the solvers' own: the runs give the nodes back.
        if (head.Key != DK_NODES)
            Warn(head);
        TDatLine line;
        while (Next(line))
            if (line.Key == DK_END)
                return true;
        return false;
    }

    void Warn(const TDatLine& head)
    {
        if (Warnings == nullptr)
            return;
        std::string text;
        FormatToString(text, "[Предупреждение] Строка %d: блок \"%s\" пропущен", LineNumber,
                       head.Field(0).c_str());
        Warnings->push_back(std::move(text));
    }

    // An element read its block when it says so; one that cannot read yet
    // answers false with the file still before its lines, which are skipped.
    bool ReadElementBlock(TElement* element, const TDatLine& head)
    {
        if (element->ReadDatRecords(Stream))
            return true;
        if (AtEndOfFile(Stream))
            return false;
        return SkipBlock(head);
    }

    // The line comes again from the next Next; only the top level uses it,
    // before any reader takes the stream itself.
    void PutBack(TDatLine line)
    {
        Pending = std::move(line);
        HasPending = true;
    }

    std::FILE* GetStream() const { return Stream; }
    std::vector<std::string>* GetWarnings() const { return Warnings; }

private:
    TDatLine Pending;
    bool HasPending = false;
    std::FILE* Stream;
    std::vector<std::string>* Warnings;
    int LineNumber = 0;
};

// The point element of a block key at a node or a section; null for a key
// that names no point element or an element the place cannot hold.
template <class Place>
TElement* GetOrCreatePointElement(Place& place, const TDatLine& line)
{
    switch (line.Key) {
    case DK_FORCE: return place.GetOrCreatePower();
    case DK_MASS: return place.GetOrCreateMass();
    case DK_ADDSTRESS: return place.GetOrCreateAddStress();
    case DK_RASTAG:
    case DK_RASTYAG: return place.GetOrCreateRastag();
    case DK_DYNLIB: return place.GetOrCreateDynLib();
    case DK_FLANGE: return place.GetOrCreateFlanc();
    case DK_FIXED_SUPPORT: return place.GetOrCreateMertvOpor();
    case DK_ANC_SUPPORT: return place.GetOrCreateNepodvOpor();
    case DK_SLIDE_SUPPORT: return place.GetOrCreateSlideOpor();
    case DK_GUIDE_SUPPORT: return place.GetOrCreateNaprOpor();
    case DK_SPRING_HANGER: return place.GetOrCreatePrug();
    case DK_SPRING_SUPPOR_:
    case DK_SPRING_SUPPORT: return place.GetOrCreateUpOpor();
    case DK_RIGID_HANGER: return place.GetOrCreatePodvesk();
    case DK_AMORT_SUPPORT: return place.GetOrCreateAmort();
    case DK_DEMPFER_SUPPORT: return place.GetOrCreateDamper();
    case DK_VIBRAFFECT:
    case DK_VIBR: return place.GetOrCreateVibr();
    case DK_DYNAFFECT: return place.GetOrCreateDyn();
    case DK_SUPPORT:
        // Common supports stand at nodes only.
        if constexpr (std::is_same_v<Place, TNode>)
            if (line.Int(2) == 1)
                return place.GetOrCreateCommonOpor();
        return place.GetOrCreateLinksOpor();
    default:
        break;
    }
    if constexpr (std::is_same_v<Place, TNode>) {
        switch (line.Key) {
        case DK_TEE: return place.GetOrCreateTroinik();
        case DK_VESSEL: return place.GetOrCreateVessel();
        case DK_CAP: return place.GetOrCreateCap();
        default: break;
        }
    }
    return nullptr;
}

bool IsPointElementKey(std::int32_t key)
{
    switch (key) {
    case DK_FORCE: case DK_MASS: case DK_ADDSTRESS: case DK_RASTAG: case DK_RASTYAG: case DK_DYNLIB:
    case DK_FLANGE: case DK_FIXED_SUPPORT: case DK_ANC_SUPPORT: case DK_SLIDE_SUPPORT:
    case DK_GUIDE_SUPPORT: case DK_SUPPORT: case DK_SPRING_HANGER: case DK_SPRING_SUPPOR_:
    case DK_SPRING_SUPPORT: case DK_RIGID_HANGER: case DK_AMORT_SUPPORT: case DK_DEMPFER_SUPPORT:
    case DK_VIBRAFFECT: case DK_DYNAFFECT: case DK_TEE: case DK_VESSEL: case DK_CAP:
        return true;
    default:
        return false;
    }
}

// A block of one of the pipeline's lists, read by a new object of the list's
// class.
template <class T>
bool ReadListBlock(TElementList<T>& list, CDatReader& reader)
{
    auto item = std::make_unique<T>();
    if (!item->ReadDatRecords(reader.GetStream()))
        return false;
    list.Append(item.release());
    return true;
}

bool IsField(const TDatLine& line, const char* name)
{
    return CompareNoCase(line.Field(0).c_str(), name) == 0;
}

// A "UMSE" or "FMSE" block: what the writer put of the superelement. A used
// one's matrices come back from the matrix file the line names; its name is
// the data file's own and is not kept. The external nodes' places come from
// the runs once they are processed.
bool ReadMSEBlock(TPipeline& p, CDatReader& reader, const TDatLine& head)
{
    const bool used = head.Key == DK_UMSE;
    auto mse = std::make_unique<TMSE>();
    mse->SetPipeline(&p);
    mse->Active = static_cast<std::uint8_t>(head.Int(2));
    std::string fileName;
    std::int32_t nodeCount = -1;
    TDatLine line;
    for (;;) {
        if (!reader.Next(line))
            return false;
        if (line.Key == DK_END)
            break;
        switch (line.Key) {
        case DK_FILENAME: fileName = line.Text(1); break;
        case DK_SCALESTIFF: mse->ScaleStiff = line.Float(1); break;
        case DK_SCALEMASS: mse->ScaleMass = line.Float(1); break;
        case DK_SCALELOAD: mse->ScaleLoad = line.Float(1); break;
        case DK_ANGLE:
            for (std::size_t i = 0; i < 3; ++i)
                mse->Angles[i] = line.Float(i + 1);
            break;
        case DK_CUCHFRE: mse->ModeCount = line.Int(1); break;
        case DK_CVNEUZ: nodeCount = line.Int(1); break;
        case DK_NVNEUZ: mse->Nodes.push_back(TMSENode{line.Int(1), 0.0f, 0.0f, 0.0f}); break;
        default: break;
        }
    }
    // The node lines must be as many as the count says.
    if (nodeCount >= 0 && static_cast<std::size_t>(nodeCount) != mse->Nodes.size())
        ThrowText(DatErrorText);
    if (used) {
        // Only a plain file: a name from the file must not make the reader
        // wait on a device or a pipe.
        std::error_code error;
        const bool plain = std::filesystem::is_regular_file(Cp1251ToUtf8(fileName), error);
        if (!fileName.empty() && !(plain && mse->ReadMatrixFile(fileName.c_str())) &&
            reader.GetWarnings() != nullptr) {
            std::string text;
            FormatToString(text, "[Предупреждение] Файл матриц \"%s\" не прочитан", fileName.c_str());
            reader.GetWarnings()->push_back(std::move(text));
        }
        p.UMSEList.Append(mse.release());
    } else {
        mse->SetMatrixFileName(fileName.empty() ? nullptr : fileName.c_str());
        p.FMSEList.Append(mse.release());
    }
    return true;
}

// A "MATERIAL" block: the grade's records up to its own END, which the
// pipeline's END follows. Rows keep as many columns as their line holds.
bool ReadMaterialBlock(TPipeline& p, CDatReader& reader)
{
    auto grade = std::make_unique<TMat>(p.NormCode);
    grade->Code = 0;
    bool columnsSet = false;
    TDatLine line;
    for (;;) {
        if (!reader.Next(line))
            return false;
        if (line.Key == DK_END)
            break;
        if (IsField(line, "NORM")) {
            grade->NormCode = line.Int(1);
        } else if (IsField(line, "NAME")) {
            grade->SetName(line.Text(1).c_str());
        } else if (IsField(line, "GOST")) {
            grade->SetStandard(line.Text(1).c_str());
        } else if (IsField(line, "COMM")) {
            grade->SetComment(line.Text(1).c_str());
        } else if (IsField(line, "TYPE")) {
            grade->Class = line.Int(1);
            grade->PolymerFlag = grade->Class > 5;
        } else if (IsField(line, "ABGJ")) {
            grade->A1 = line.Float(1);
            grade->B1 = line.Float(2);
            grade->G1 = line.Float(3);
            grade->J1 = line.Float(4);
            grade->A2 = line.Float(5);
            grade->B2 = line.Float(6);
            grade->G2 = line.Float(7);
            grade->J2 = line.Float(8);
        } else if (IsField(line, "K")) {
            grade->K1 = line.Float(1);
            grade->K2 = line.Float(2);
            grade->K3 = line.Float(3);
            grade->K4 = line.Float(4);
        } else if (IsField(line, "XAPM")) {
            // The trailing comma leaves an empty last field.
            std::size_t values = line.Fields.size() - 1;
            if (values > 0 && line.Fields.back().empty())
                --values;
            if (values > std::size_t(MaterialColumnLimit))
                ThrowText(DatErrorText);
            if (!columnsSet) {
                grade->ColumnCount = static_cast<std::int32_t>(values);
                columnsSet = true;
            }
            THarmat* row = grade->AddRow();
            for (std::size_t i = 0; i < values; ++i)
                row->Values[i] = line.Float(i + 1);
        } else if (line.Key != DK_COUNT) {
            ThrowText(DatErrorText);
        }
    }
    p.Materials.Append(grade.release());
    // The pipeline closes the block once more.
    if (reader.Next(line) && line.Key != DK_END)
        reader.PutBack(std::move(line));
    return true;
}

// A header keyword stores its value into the setting of the same name.
bool StoreSetting(TPipeline& p, const TDatLine& line)
{
    const char* key = line.Field(0).c_str();
    for (const TPipelineSetting* table : {GetCommonSettings(), GetAnalysisSettings()}) {
        for (const TPipelineSetting* s = table; s->Key; ++s) {
            if (CompareNoCase(s->Key, key) != 0)
                continue;
            if (s->IntField)
                p.*(s->IntField) = line.Int(1);
            else
                p.*(s->FloatField) = line.Float(1);
            return true;
        }
    }
    return false;
}

// Lines of the header and of the option block that follows it.
bool ReadHeaderLine(TPipeline& p, const TDatLine& line)
{
    switch (line.Key) {
    case DK_DATA:
    case DK_VERSION:
    case DK_CITERTRE:
    case DK_USTAVIB:
    case DK_NUMOFF_MATERIALS:
        return true;
    case DK_NORM:
        p.NormCode = line.Int(1);
        return true;
    case DK_TYPETEMP:
        p.TypeTemp = line.Int(1);
        if (p.NormCode == 202 && p.TypeTemp >= 0 && p.TypeTemp <= 2) {
            static const int FromNorm202[] = {1, 2, 0};
            p.TypeTemp = FromNorm202[p.TypeTemp];
        }
        return true;
    case DK_DEMP_FOR_FREQ_SEI:
        p.DempForFreqSei = line.Float(2);
        return true;
    case DK_FREQ: {
        auto record = std::make_unique<TSeismDamping>();
        record->ModeNumber = line.Int(1);
        record->Damping = line.Float(2);
        p.FrequencyList.Append(record.release());
        return true;
    }
    default:
        if (line.Key >= DK_NUMOFF_SE && line.Key <= DK_NUMOFF_LOADCOMBINATIONS)
            return true;
        return line.Key != DK_NONE && line.Key != DK_END && StoreSetting(p, line);
    }
}

bool ReadBody(TPipeline& p, CDatReader& reader)
{
    TDatLine line;
    // The header is DATA ... END, followed by the option block ... END.
    int headerEnds = 0;
    bool seenData = false;
    while (reader.Next(line)) {
        if (line.Key == DK_DATA)
            seenData = true;
        if (seenData && headerEnds < 2) {
            if (line.Key == DK_END) {
                ++headerEnds;
                continue;
            }
            if (ReadHeaderLine(p, line))
                continue;
            headerEnds = 2; // a file without the option block
        }
        switch (line.Key) {
        case DK_END:
            return true;
        case DK_LOADVARIANT:
            if (line.Int(1) != 1) {
                TLoadVariant* variant = new TLoadVariant(&p);
                variant->SetName(line.Text(2).c_str());
                p.LoadVariants.Append(variant);
            }
            break;
        case DK_LOADCOMBINATION: {
            TLoadCombination* combination = new TLoadCombination(&p);
            combination->SetName(line.Text(2).c_str());
            p.LoadCombinations.Append(combination);
            if (!reader.ReadElementBlock(combination, line))
                return false;
            break;
        }
        case DK_SE: {
            auto run = std::make_unique<TSuperElement>(&p);
            run->SetNumber(line.Int(1));
            run->SetStartNode(line.Int(2));
            run->SetEndNode(line.Int(3));
            TSuperElement* listed = run.release();
            p.AppendRun(listed);
            if (!listed->ReadDatRecords(reader.GetStream()))
                return false;
            break;
        }
        case DK_THISTORY:
            if (!ReadListBlock(p.THistories, reader))
                return false;
            break;
        case DK_GROUND:
            if (!ReadListBlock(p.GroundPropsList, reader))
                return false;
            break;
        case DK_MATERIAL:
            if (!ReadMaterialBlock(p, reader))
                return false;
            break;
        case DK_UMSE:
        case DK_FMSE:
            if (!ReadMSEBlock(p, reader, line))
                return false;
            break;
        case DK_SPECTR:
        case DK_ACS: {
            auto action =
                std::make_unique<TSeismAffect>(TSeismAffect::KindFromDatHeader(line.Key == DK_ACS, line.Int(3)));
            action->CF1 = line.Float(4);
            action->CF2 = line.Float(5);
            TSeismAffect* listed = action.release();
            p.SeismAffects.Append(listed);
            if (!listed->ReadDatPoints(reader.GetStream(), line.Int(2)))
                return false;
            break;
        }
        case DK_USE_SEISM:
            if (!ReadSeismParams(p, reader.GetStream(), line.Int(1)))
                return false;
            break;
        case DK_DYNPRESS:
        case DK_DYNFORCE:
            if (!ReadDatDynAffect(p, line.Key, line.Int(2), line.Int(3), reader.GetStream()))
                return false;
            break;
        case DK_VIBR:
            if (!ReadDatVibrAffect(p, line.Int(2), reader.GetStream()))
                return false;
            break;
        case DK_FREQ_FOR_VIBR:
            if (!ReadVibrModes(p, reader.GetStream()))
                return false;
            break;
        default:
            if (IsPointElementKey(line.Key)) {
                TNode* node = p.GetOrCreateNode(line.Int(1));
                TElement* element = node ? GetOrCreatePointElement(*node, line) : nullptr;
                if (element == nullptr)
                    ThrowText(DatErrorText);
                if (!reader.ReadElementBlock(element, line))
                    return false;
            } else if (!reader.SkipBlock(line)) {
                // NODES and anything unknown: up to their END.
                return false;
            }
            break;
        }
    }
    return false;
}
} // namespace

bool IsDatFile(const char* path)
{
    if (path == nullptr)
        return false;
    std::FILE* stream = std::fopen(Cp1251ToUtf8(path).c_str(), "r");
    if (stream == nullptr)
        return false;
    char line[101] = {};
    const bool read = std::fgets(line, sizeof line, stream) != nullptr;
    std::fclose(stream);
    if (!read)
        return false;
    line[std::strcspn(line, "\r\n")] = '\0';
    return std::strcmp(line, "DATA") == 0;
}

namespace {
// A segment that names a grade carries no material values in the file: it
// takes the grade's at its first load's temperatures, as the segment that
// was written held them.
void TakeGradeValues(TPipeline& p)
{
    for (TSuperElement* run : p.GetRuns())
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (TSegment* segment = run->GetSection(i)->Segment;
                segment != nullptr && segment->MatDB > 0 && !segment->Loads.IsEmpty())
                p.RefreshSegmentMaterial(*segment, 0);
}
} // namespace

bool TPipeline::ReadDatFile(const char* path, std::vector<std::string>* warnings)
{
    if (path == nullptr)
        return false;
    std::FILE* stream = std::fopen(Cp1251ToUtf8(path).c_str(), "r");
    if (stream == nullptr)
        return false;

    // The old model waits aside until the file has been read.
    TPipeline spare(NormCode);
    spare.ExtraSections = ExtraSections;
    SwapContents(spare);
    for (TLoadVariant* variant : LoadVariants)
        variant->SetPipeline(this);

    bool read = false;
    DatReadWarnings = warnings;
    // The stream is this read's alone: the C library's calls take no lock
    // of their own. Its lines are cut in place from a window of its bytes.
    __fsetlocking(stream, FSETLOCKING_BYCALLER);
    auto lines = std::make_unique<CFileLinesInMemory>(stream);
    auto close = [&] {
        lines.reset();
        std::fclose(stream);
    };
    try {
        CCurrentPipelineScope scope(this);
        CDatReader reader(stream, warnings);
        read = ReadOutsideBytes([&] { return ReadBody(*this, reader); });
        if (read)
            TakeGradeValues(*this);
    } catch (const CTextError& error) {
        // Whichever reader refused, the line is where the stream stopped.
        const int line = LineNumberAtPosition(stream);
        DatReadWarnings = nullptr;
        close();
        SwapContents(spare);
        ThrowText(FileErrorText(error.Text(), path, line));
    } catch (...) {
        DatReadWarnings = nullptr;
        close();
        SwapContents(spare);
        throw;
    }
    DatReadWarnings = nullptr;
    close();
    if (!read)
        SwapContents(spare);
    return read;
}
