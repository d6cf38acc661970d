// The run block of the solvers' text data file, written and read back, and
// the run's geometry as a keyword block of coordinate lists.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "AddStress.h"
#include "Amort.h"
#include "Armature.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Damper.h"
#include "DecimalText.h"
#include "Dyn.h"
#include "DynLib.h"
#include "Elbow.h"
#include "ElementAccess.h"
#include "ElementIterators.h"
#include "Flanc.h"
#include "Ground.h"
#include "Mass.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Nkolc.h"
#include "Node.h"
#include "NumberFields.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Podvesk.h"
#include "Power.h"
#include "Prug.h"
#include "Rastag.h"
#include "Reducer.h"
#include "Rigid.h"
#include "RigidRing.h"
#include "Section.h"
#include "SlideOpor.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "TextLines.h"
#include "TextTools.h"
#include "UpOpor.h"
#include "Vibr.h"

namespace {
// Thrown when a block's content is malformed: a field that is no number, a section count that does
// not match its lines, a leg that cannot be formed.
const char DatErrorText[] = "Ошибка в дат-файле";
// Thrown when an index names no section of the run, and by the geometry block when the run has no
// sections.
const char RangeErrorText[] = "Нарушение дипазона";

// ---------------------------------------------------------------- writing

template <class T>
int CountOfClass(const TSuperElement& run, T* (TSuperElement::*next)(int*) const)
{
    // The iterator moves the cursor itself and returns null past the last element, so the number
    // of non-null results is the count.
    int count = 0;
    int cursor = RestartIteration;
    while ((run.*next)(&cursor) != nullptr)
        ++count;
    return count;
}

// A zero count leaves no line at all. That loses nothing on reading, because ReadDatRecords skips
// NUMOFF_ lines and counts the elements it actually reads.
void WriteCountLine(std::FILE* stream, const char* key, int count)
{
    if (count > 0)
        FilePrintf(stream, "%s,%d,\n", key, count);
}

// The label is itself the format string, so it must hold exactly one integer conversion, for the
// index. It must also end in a comma, or the index and x would run together into one field.
void WritePoint(std::FILE* stream, const char* label, std::int32_t index, const CVector3D& p)
{
    FilePrintf(stream, label, index);
    WriteExpE(stream, 16, 9, p.x);
    FilePrintf(stream, ",");
    WriteExpE(stream, 16, 9, p.y);
    FilePrintf(stream, ",");
    WriteExpE(stream, 16, 9, p.z);
    FilePrintf(stream, "\n");
}

// The field order is a contract with the reader, which takes the index with Int(1) and the
// coordinates with Point(2). The blanks that pad the index are trimmed when the line is split.
void WriteSectionLine(std::FILE* stream, std::int32_t index, const CVector3D& p)
{
    WritePoint(stream, "SECTION,%3d,", index, p);
}

// ---------------------------------------------------------------- reading

// The lines of one block: trimmed, upper-cased, split at commas; empty lines
// and comments skipped. A line longer than the reader's limit keeps its
// first 999 characters.
class CDatLineReader {
public:
    // The stream is borrowed and never closed here. ReadDatRecords hands the same stream to
    // segments and elements, which read their own blocks from it before this reader goes on.
    explicit CDatLineReader(std::FILE* stream) : m_Stream(stream) {}

    // False at the end of the file.
    bool Next()
    {
        std::string_view read;
        while (ReadDatLineView(m_Stream, read)) {
            // As a C string: up to a zero byte, without its carriage
            // returns, trimmed.
            read = read.substr(0, strnlen(read.data(), read.size()));
            // Copied into a buffer of its own, since the steps below cut the text in place.
            m_Original.assign(read);
            if (m_Original.find('\r') != std::string::npos)
                std::erase(m_Original, '\r');
            // Both ends are found first, then the tail is cut before the head, because erasing the
            // head first would shift the end. For "  SE,1 " end is 6 and begin is 2: resizing to 6
            // and erasing 2 leaves "SE,1".
            std::size_t end = m_Original.size();
            while (end > 0 && IsBlankChar(m_Original[end - 1]))
                --end;
            std::size_t begin = 0;
            while (begin < end && IsBlankChar(m_Original[begin]))
                ++begin;
            m_Original.resize(end);
            m_Original.erase(0, begin);
            // Tested after trimming, so an indented asterisk also starts a comment. The title line
            // that WriteDatRecords puts before each run is skipped here.
            if (m_Original.empty() || m_Original[0] == '*')
                continue;
            // The upper-case copy is a second buffer: keys and numbers are read from it, while
            // m_Original keeps the letter case for the warnings.
            m_Line.resize(m_Original.size());
            CopyToUpper(m_Original.data(), m_Original.size(), m_Line.data());
            Split();
            return true;
        }
        return false;
    }

    // Views into the line: valid until the next Next.
    std::string_view Key() const { return m_Fields[0]; }
    // The trimmed line in its own letter case, quoted by NoteSkippedLine.
    const std::string& Text() const { return m_Original; }

    // A missing field reads as 0; a field that is not a number is refused.
    std::int32_t Int(std::size_t i) const
    {
        std::string_view field = Field(i);
        if (field.empty())
            return 0;
        // from_chars accepts a minus sign but no leading plus, so "+12" has to lose its sign to
        // read as 12.
        if (field.front() == '+')
            field.remove_prefix(1);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        // The error code catches text that starts with no number and values outside 32 bits; the
        // end test catches trailing characters. "12.5" parses as 12 but stops at the point, so it
        // is refused rather than cut short.
        if (error != std::errc() || end != field.data() + field.size())
            ThrowText(DatErrorText);
        return value;
    }

    // Follows the rules of Int: empty reads as 0, one leading plus is dropped, and the whole field
    // must be used up.
    float Real(std::size_t i) const
    {
        std::string_view field = Field(i);
        if (field.empty())
            return 0.0f;
        if (field.front() == '+')
            field.remove_prefix(1);
        float value = 0.0f;
        const auto [end, error] = ReadDecimal(field.data(), field.data() + field.size(), value);
        if (error != std::errc() || end != field.data() + field.size())
            ThrowText(DatErrorText);
        return value;
    }

    // Takes three neighbouring fields. Trailing coordinates that are left out read as 0, so
    // "SECTION,3,10,20" gives (10, 20, 0).
    CVector3D Point(std::size_t first) const { return CVector3D(Real(first), Real(first + 1), Real(first + 2)); }

private:
    // Pushes at least one field even for a line without commas, which is what lets Key take
    // m_Fields[0] unchecked after a successful Next. A trailing comma adds an empty last field:
    // "SECTIONS,3,1," splits into four.
    void Split()
    {
        m_Fields.clear();
        const std::string_view all(m_Line);
        std::size_t begin = 0;
        for (;;) {
            const std::size_t comma = all.find(',', begin);
            std::size_t end = comma == std::string_view::npos ? all.size() : comma;
            std::size_t first = begin;
            while (first < end && IsBlankChar(all[first]))
                ++first;
            while (end > first && IsBlankChar(all[end - 1]))
                --end;
            // The field is a view into m_Line, not a copy, so m_Line must not change without
            // another Split.
            m_Fields.push_back(all.substr(first, end - first));
            if (comma == std::string_view::npos)
                break;
            begin = comma + 1;
        }
    }

    // An index past the last field gives an empty view, which Int and Real turn into 0. Callers
    // can therefore ask for optional fields without knowing how many the line has.
    std::string_view Field(std::size_t i) const
    {
        return i < m_Fields.size() ? m_Fields[i] : std::string_view();
    }

    std::FILE* m_Stream;
    std::string m_Line;
    std::string m_Original;
    // Views into m_Line, replaced by each line that Next accepts.
    std::vector<std::string_view> m_Fields;
};

using TSegmentMaker = TSegment* (*)();

// Turns a constructor call into a plain function pointer that a table row can hold. The caller
// receives a new object and must hand it on to a section.
template <class T>
TSegment* MakeSegment()
{
    return new T();
}

// Keys are compared with upper-cased text, so a key spelled with small letters would never match.
struct TSegmentKey {
    const char* Key;
    TSegmentMaker Make;
};

const TSegmentKey SegmentKeys[] = {
    {"PIPE", &MakeSegment<TPipe>},         {"ELBOW", &MakeSegment<TElbow>},
    {"COMPENSE", &MakeSegment<TCompense>}, {"ARMATURE", &MakeSegment<TArmature>},
    {"NKOLC", &MakeSegment<TNkolc>},       {"REDUCER", &MakeSegment<TReducer>},
    {"RIGID", &MakeSegment<TRigid>},
};

// Compares the whole field, so a longer word that merely begins with a key does not match. Null
// tells the caller that the line starts no segment block.
const TSegmentKey* FindSegmentKey(std::string_view key)
{
    for (const TSegmentKey& entry : SegmentKeys)
        if (key == entry.Key)
            return &entry;
    return nullptr;
}

// A general support has no get-or-create of its own on a section.
TElement* GetOrCreateCommonOporAt(TSection& section)
{
    // At a node the support belongs to the node, so it is asked for there; elsewhere it sits in
    // the section's own Elements.
    if (section.IsAtNode()) {
        TNode* node = section.GetOrCreateNode();
        return node != nullptr ? node->GetOrCreateCommonOpor() : nullptr;
    }
    // An existing support is reused, so a second block for the same section reads into the same
    // object instead of adding another.
    if (TCommonOpor* found = FindFirstOfClass<TCommonOpor>(section.Elements))
        return found;
    TCommonOpor* created = new TCommonOpor();
    section.Elements.Append(created);
    created->AttachToSection(&section);
    return created;
}

// The GetOrCreate methods differ in return type, so their pointers cannot share one table column.
// This wrapper gives them one signature and converts the result to TElement*.
template <class T, T* (TSection::*GetOrCreate)()>
TElement* GetOrCreateAt(TSection& section)
{
    return (section.*GetOrCreate)();
}

using TPointMaker = TElement* (*)(TSection&);

// Make may return null, which ReadDatRecords refuses as a data error.
struct TPointKey {
    const char* Key;
    TPointMaker Make;
};

// The block keys of the point elements a run writes. The cold spring writes
// "RASTYAG" and the keyword table knows "RASTAG"; the spring support's row
// of the table is "SPRING_SUPPOR_". Both spellings are taken.
const TPointKey PointKeys[] = {
    {"FIXED_SUPPORT", &GetOrCreateAt<TMertvOpor, &TSection::GetOrCreateMertvOpor>},
    {"ANC_SUPPORT", &GetOrCreateAt<TNepodvOpor, &TSection::GetOrCreateNepodvOpor>},
    {"SLIDE_SUPPORT", &GetOrCreateAt<TSlideOpor, &TSection::GetOrCreateSlideOpor>},
    {"GUIDE_SUPPORT", &GetOrCreateAt<TNaprOpor, &TSection::GetOrCreateNaprOpor>},
    {"SPRING_HANGER", &GetOrCreateAt<TPrug, &TSection::GetOrCreatePrug>},
    {"SPRING_SUPPORT", &GetOrCreateAt<TUpOpor, &TSection::GetOrCreateUpOpor>},
    {"SPRING_SUPPOR_", &GetOrCreateAt<TUpOpor, &TSection::GetOrCreateUpOpor>},
    {"RIGID_HANGER", &GetOrCreateAt<TPodvesk, &TSection::GetOrCreatePodvesk>},
    {"AMORT_SUPPORT", &GetOrCreateAt<TAmort, &TSection::GetOrCreateAmort>},
    {"DEMPFER_SUPPORT", &GetOrCreateAt<TDamper, &TSection::GetOrCreateDamper>},
    {"FORCE", &GetOrCreateAt<TPower, &TSection::GetOrCreatePower>},
    {"MASS", &GetOrCreateAt<TMass, &TSection::GetOrCreateMass>},
    {"RASTAG", &GetOrCreateAt<TRastag, &TSection::GetOrCreateRastag>},
    {"RASTYAG", &GetOrCreateAt<TRastag, &TSection::GetOrCreateRastag>},
    {"ADDSTRESS", &GetOrCreateAt<TAddStress, &TSection::GetOrCreateAddStress>},
    {"FLANGE", &GetOrCreateAt<TFlanc, &TSection::GetOrCreateFlanc>},
    {"DYNLIB", &GetOrCreateAt<TDynLib, &TSection::GetOrCreateDynLib>},
    {"VIBRAFFECT", &GetOrCreateAt<TVibr, &TSection::GetOrCreateVibr>},
    {"DYNAFFECT", &GetOrCreateAt<TDyn, &TSection::GetOrCreateDyn>},
};

// The two spellings of the cold spring and of the spring support are separate rows with the same
// maker, so either one leads to the same element of a section.
const TPointKey* FindPointKey(std::string_view key)
{
    for (const TPointKey& entry : PointKeys)
        if (key == entry.Key)
            return &entry;
    return nullptr;
}

// One SECTION line and, when an elbow starts there, its corner point.
struct TSectionLine {
    CVector3D Point;
    // Corner has a meaning only while this is true; an IZLOM line sets both.
    bool HasCorner = false;
    CVector3D Corner;
};

// The SECTION lines of a block by their index. The writer puts them in
// rising order, which a vector holds without a tree node a line; lines out
// of that order move them all to a map.
class CSectionLines {
public:
    // The line of the index, a new one when it has none yet.
    TSectionLine& operator[](std::int32_t index)
    {
        // Indices 0, 1, 2 stay in the vector. If 1 then comes again, or 4 is followed by 3, the
        // entries move to the map and stay there. The reference returned may die with the next new
        // index, because the vector can grow, so it should be used at once.
        if (!InMap) {
            if (Rising.empty() || Rising.back().first < index) {
                Rising.emplace_back(index, TSectionLine());
                return Rising.back().second;
            }
            // A repeat of the last index gets the same entry and does not raise Size, so the
            // reader's count check still sees that another index is missing.
            if (Rising.back().first == index)
                return Rising.back().second;
            // The entries are already in rising order, so the hint at the end makes each insertion
            // cheap.
            for (const auto& [at, line] : Rising)
                Map.emplace_hint(Map.end(), at, line);
            Rising.clear();
            InMap = true;
        }
        return Map[index];
    }

    // Null when the index has no line.
    TSectionLine* Find(std::int32_t index)
    {
        // Unlike operator[], this never creates an entry; the reader relies on that to refuse a
        // corner without its SECTION line.
        if (InMap) {
            auto found = Map.find(index);
            return found != Map.end() ? &found->second : nullptr;
        }
        // The binary search is valid because operator[] appends only indices larger than the last.
        auto found = std::lower_bound(Rising.begin(), Rising.end(), index,
                                      [](const auto& entry, std::int32_t wanted) { return entry.first < wanted; });
        return found != Rising.end() && found->first == index ? &found->second : nullptr;
    }

    // Counts distinct indices, not lines read.
    std::size_t Size() const { return InMap ? Map.size() : Rising.size(); }

    // Every line in the order of the indices.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        // The lines are passed by reference and the containers do not change during the walk, so a
        // visitor may keep a pointer to the line before, as the reader does.
        if (InMap) {
            for (const auto& [index, line] : Map)
                visit(index, line);
        } else {
            for (const auto& [index, line] : Rising)
                visit(index, line);
        }
    }

private:
    // Strictly rising by index, and empty once InMap is true.
    std::vector<std::pair<std::int32_t, TSectionLine>> Rising;
    std::map<std::int32_t, TSectionLine> Map;
    bool InMap = false;
};

// Subtracts in double and rounds to float once, at the end.
CVector3D Difference(const CVector3D& a, const CVector3D& b)
{
    return CVector3D(static_cast<float>(static_cast<double>(a.x) - b.x),
                     static_cast<float>(static_cast<double>(a.y) - b.y),
                     static_cast<float>(static_cast<double>(a.z) - b.z));
}
} // namespace

// ------------------------------------------------------------------ writer

void TSuperElement::WriteDatRecords(std::FILE* stream, int analysisKind)
{
    // ReadDatRecords has no case for the SE key: it expects to start after that line and would
    // otherwise list it as skipped.
    FilePrintf(stream, "*Участок №%d (%d-%d)\n", GetNumber(), StartNode, EndNode);
    FilePrintf(stream, "SE,%d,%d,%d\n", GetNumber(), StartNode, EndNode);

    WriteCountLine(stream, "NUMOFF_FIXED_SUPPORT", CountOfClass(*this, &TSuperElement::NextMertvOpor));
    WriteCountLine(stream, "NUMOFF_ANC_SUPPORT", CountOfClass(*this, &TSuperElement::NextNepodvOpor));
    WriteCountLine(stream, "NUMOFF_SLIDE_SUPPORT", CountOfClass(*this, &TSuperElement::NextSlideOpor));
    WriteCountLine(stream, "NUMOFF_GUIDE_SUPPORT", CountOfClass(*this, &TSuperElement::NextNaprOpor));
    // General supports and those of NextLinksOpor share the SUPPORT block key, so their counts are
    // added into one line.
    WriteCountLine(stream, "NUMOFF_SUPPORT",
                   CountOfClass(*this, &TSuperElement::NextCommonOpor) +
                       CountOfClass(*this, &TSuperElement::NextLinksOpor));
    WriteCountLine(stream, "NUMOFF_SPRING_HANGER", CountOfClass(*this, &TSuperElement::NextPrug));
    WriteCountLine(stream, "NUMOFF_SPRING_SUPPORT", CountOfClass(*this, &TSuperElement::NextUpOpor));
    WriteCountLine(stream, "NUMOFF_RIGID_HANGER", CountOfClass(*this, &TSuperElement::NextPodvesk));
    WriteCountLine(stream, "NUMOFF_AMORT_SUPPORT", CountOfClass(*this, &TSuperElement::NextAmort));
    WriteCountLine(stream, "NUMOFF_DEMPFER_SUPPORT", CountOfClass(*this, &TSuperElement::NextDamper));
    WriteCountLine(stream, "NUMOFF_FORCE", CountOfClass(*this, &TSuperElement::NextPower));
    WriteCountLine(stream, "NUMOFF_MASS", CountOfClass(*this, &TSuperElement::NextMass));
    WriteCountLine(stream, "NUMOFF_RASTYAG", CountOfClass(*this, &TSuperElement::NextRastag));
    WriteCountLine(stream, "NUMOFF_ADDSTRESS", CountOfClass(*this, &TSuperElement::NextAddStress));
    WriteCountLine(stream, "NUMOFF_FLANGE", CountOfClass(*this, &TSuperElement::NextFlanc));
    WriteCountLine(stream, "NUMOFF_DYNLIB", CountOfClass(*this, &TSuperElement::NextDynLib));
    WriteCountLine(stream, "NUMOFF_VIB", CountOfClass(*this, &TSuperElement::NextVibr));
    WriteCountLine(stream, "NUMOFF_DYN", CountOfClass(*this, &TSuperElement::NextDyn));
    WriteCountLine(stream, "NUMOFF_OUTSLF", CountDetailMarks());

    const std::int32_t count = GetSectionCount();
    int elbows = 0;
    for (const TSection* s : Sections)
        if (dynamic_cast<const TElbow*>(s->Segment) != nullptr)
            ++elbows;
    // On reading, only the section count is used; the corners come from the IZLOM lines
    // themselves.
    FilePrintf(stream, "SECTIONS,%d,%d,\n", count, elbows);

    // Coordinates follow from the increments, as the geometry update has them.
    if (count > 0) {
        // Walks the run leg by leg: v is the vertex at the start of the leg, P its position, w the
        // vertex at its end, and -1 from FindVertexAfter means that no vertex is left.
        CVector3D P = Sections[0]->Coordinates;
        WriteSectionLine(stream, 0, P);
        std::int32_t v = 0;
        for (std::int32_t w = FindVertexAfter(0); w != -1;) {
            const std::int32_t n = FindVertexAfter(w);
            CVector3D E;
            if (const TElbow* elbow = dynamic_cast<const TElbow*>(Sections[v]->Segment)) {
                // An elbow leg has two arms: the middle section's increment leads to the corner,
                // and that of w leads on from it. From P = (0, 0, 0) with arms (1000, 0, 0) and
                // (0, 500, 0), the corner is (1000, 0, 0) and E is (1000, 500, 0).
                const CVector3D corner = P + elbow->GetMiddleSection()->Increment;
                // Must come after the SECTION line of v, already written as the end of the leg
                // before or as section 0, because the reader refuses a corner whose section it has
                // not seen.
                WritePoint(stream, "IZLOM,  %3d,", v, corner);
                E = corner + Sections[w]->Increment;
                // An elbow holds no points; a run that has some keeps them.
                for (std::int32_t k = v + 1; k < w; ++k)
                    WriteSectionLine(stream, k, Sections[k]->Coordinates);
            } else {
                // On a straight leg the increment of w spans the whole leg, and each point between
                // lies at its Distance from P. With D = (1000, 0, 0), a Distance of 300 gives P +
                // (300, 0, 0).
                const CVector3D& D = Sections[w]->Increment;
                const CVector3D u = Normalize(D);
                E = P + D;
                for (std::int32_t k = v + 1; k < w; ++k)
                    WriteSectionLine(stream, k, P + u * Sections[k]->Distance);
            }
            WriteSectionLine(stream, w, E);
            // The next leg starts from the position just computed, not from the stored
            // Coordinates, so the block agrees with the increments throughout.
            P = E;
            v = w;
            w = n;
        }
        // Points after the last vertex belong to no leg (the check refuses
        // such a run); they keep their place so the block stays whole.
        for (std::int32_t k = v + 1; k < count; ++k)
            WriteSectionLine(stream, k, Sections[k]->Coordinates);
    }
    // Closes the SECTIONS block only; the END at the bottom of this method closes the run.
    FilePrintf(stream, "END\n");

    // The segment blocks follow each other without a break, which lets the reader rebuild its
    // segment list once for the whole row.
    for (TSection* s : Sections)
        if (s->Segment != nullptr)
            s->Segment->WriteDatRecords(stream, analysisKind);

    // Soil and stiffening rings are written by their segments.
    std::int32_t at = RestartIteration;
    while (TSection* s = NextSection(&at))
        for (TElement* element : s->Elements)
            if (dynamic_cast<TGround*>(element) == nullptr && dynamic_cast<TRigidRing*>(element) == nullptr)
                element->WriteDatRecords(stream, 0);

    // After a successful NextDetailMark the cursor gives the index of the marked section. Each
    // mark is a block with its own END, without which the reader would take the run's END as the
    // end of the mark.
    at = RestartIteration;
    while (NextDetailMark(&at))
        FilePrintf(stream, "OUTSLF,%d,\nEND\n", GetSection(at)->GetIndex());
    FilePrintf(stream, "END\n");
}

// ------------------------------------------------------------------ reader

namespace {
// Does nothing when the run has no pipeline or the pipeline has no warning list, so skipped lines
// are then dropped silently and reading goes on.
void NoteSkippedLine(const TSuperElement& run, const std::string& line)
{
    const TPipeline* pipeline = run.GetPipeline();
    if (pipeline == nullptr || pipeline->DatReadWarnings == nullptr)
        return;
    std::string text;
    FormatToString(text, "Участок №%d: пропущена строка \"%s\"", run.GetNumber(), line.c_str());
    pipeline->DatReadWarnings->push_back(std::move(text));
}
} // namespace

// Returns true at the run's own END and false when the file ends first or a nested block fails to
// read. Malformed data throws instead, and sections or elements read up to that point stay in the
// run.
bool TSuperElement::ReadDatRecords(std::FILE* stream)
{
    CDatLineReader line(stream);
    // The segment list is rebuilt once after a row of segment blocks, not
    // after each: a rebuild walks the whole run.
    bool segmentsStale = false;
    while (line.Next()) {
        // This view dies with the next call of Next, so the nested loops below ask line.Key()
        // afresh instead of using it.
        const std::string_view key = line.Key();
        const TSegmentKey* segmentKind = FindSegmentKey(key);
        // Done before the line is acted on, so point elements, marks and the final geometry update
        // find a current segment list.
        if (segmentsStale && segmentKind == nullptr) {
            RebuildSegmentList();
            segmentsStale = false;
        }
        if (key == "END") {
            // Runs last because the segment blocks change increments and distances through
            // MakeLegPoints, so the positions have to be worked out again.
            if (!Sections.empty())
                UpdateGeometry();
            return true;
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (key.rfind("NUMOFF_", 0) == 0)
            continue; // the counts follow from the elements read

        if (key == "SECTIONS") {
            const std::int32_t count = line.Int(1);
            if (count < 0)
                ThrowText(DatErrorText);
            // Collected first and checked whole, so that no count from the
            // file sizes anything before its lines have been seen.
            CSectionLines lines;
            // The block must reach its own END; until then the run's present sections are not
            // touched.
            bool closed = false;
            while (!closed && line.Next()) {
                if (line.Key() == "END") {
                    closed = true;
                } else if (line.Key() == "SECTION") {
                    const std::int32_t index = line.Int(1);
                    // Together with the size check after the loop, this bound proves that the
                    // indices have no gaps.
                    if (index < 0 || index >= count)
                        ThrowText(RangeErrorText);
                    lines[index].Point = line.Point(2);
                } else if (line.Key() == "IZLOM") {
                    const std::int32_t index = line.Int(1);
                    TSectionLine* found = lines.Find(index);
                    // The last section has no leg after it and so cannot start an elbow; its index
                    // is refused like one whose SECTION line has not come yet.
                    if (found == nullptr || index >= count - 1)
                        ThrowText(DatErrorText);
                    found->HasCorner = true;
                    found->Corner = line.Point(2);
                } else {
                    NoteSkippedLine(*this, line.Text());
                }
            }
            // The file ended inside the block: the collected lines are dropped and the run keeps
            // the sections it had.
            if (!closed)
                return false;
            // Size counts distinct indices, so a gap shows up here: a count of 3 with lines for 0
            // and 2 only gives 2 and is refused.
            if (static_cast<std::int32_t>(lines.Size()) != count)
                ThrowText(DatErrorText);

            // As many lines as the count, each index below it: they are the
            // indices 0 to count - 1, in order.
            DestroySections();
            // Points at the previous line inside the collection, which stays unchanged while
            // ForEach runs.
            const TSectionLine* before = nullptr;
            lines.ForEach([&](std::int32_t index, const TSectionLine& given) {
                TSection* section = new TSection(this);
                section->SetPipeline(GetPipeline());
                AddSection(section);
                section->Coordinates = given.Point;
                // After an elbow the increment starts from the corner, not from the section
                // before. For a start (0, 0, 0), corner (1000, 0, 0) and end (1000, 500, 0), the
                // end gets (0, 500, 0), just as the writer adds it back.
                if (index > 0)
                    section->Increment = Difference(given.Point, before->HasCorner ? before->Corner : before->Point);
                before = &given;
            });
            // A second pass, so that all sections exist before elbows are set on them by index.
            // The middle section receives the first arm, from the section to its corner.
            lines.ForEach([&](std::int32_t index, const TSectionLine& given) {
                if (!given.HasCorner)
                    return;
                TElbow* elbow = new TElbow();
                elbow->SetPipeline(GetPipeline());
                elbow->MiddleSection.SetPipeline(GetPipeline());
                elbow->MiddleSection.Increment = Difference(given.Corner, given.Point);
                SetSectionSegment(index, elbow);
            });
            RebuildSegmentList();
            continue;
        }

        if (const TSegmentKey* kind = segmentKind) {
            const std::int32_t start = line.Int(1);
            const std::int32_t end = line.Int(2);
            // The sign is tested as well because the index is cast to an unsigned type below,
            // where a negative value would become a huge one.
            if (GetSection(start) == nullptr || start < 0)
                ThrowText(RangeErrorText);
            TSection* section = Sections[static_cast<std::size_t>(start)];
            TSegment* segment = section->Segment;
            const bool elbowBlock = key == "ELBOW";
            if (dynamic_cast<TElbow*>(segment) != nullptr) {
                // The elbow of the IZLOM line reads its own block; anything
                // else would lose the corner the geometry was built on.
                if (!elbowBlock)
                    ThrowText(DatErrorText);
            } else {
                // Comes before the new segment is made: if the leg is refused, nothing has been
                // allocated and the section still has its old segment.
                MakeLegPoints(start, end);
                segment = kind->Make();
                segment->SetPipeline(GetPipeline());
                // Removes a segment that an earlier block left at the same start; deleting null
                // does nothing when there was none.
                delete TakeSegment(start);
                SetSectionSegment(start, segment);
                // The list is left out of date on purpose and rebuilt at the first line that
                // starts no segment block.
                segmentsStale = true;
            }
            // The segment reads on from the shared stream, so the next line.Next continues after
            // whatever it has consumed.
            if (!segment->ReadDatRecords(stream))
                return false;
            continue;
        }

        if (const TPointKey* kind = FindPointKey(key)) {
            TSection* section = GetSection(line.Int(1));
            if (section == nullptr)
                ThrowText(RangeErrorText);
            // Gets or creates the element, so two blocks with the same key and section are read
            // into one object.
            TElement* element = kind->Make(*section);
            if (element == nullptr)
                ThrowText(DatErrorText);
            if (!element->ReadDatRecords(stream))
                return false;
            continue;
        }
        if (key == "SUPPORT") {
            // A general support marks itself with a trailing 1; a run's other
            // supports of this block are non-standard ones.
            TSection* section = GetSection(line.Int(1));
            if (section == nullptr)
                ThrowText(RangeErrorText);
            // A missing second field reads as 0, so "SUPPORT,4,1" makes a general support while
            // "SUPPORT,4" goes to GetOrCreateLinksOpor.
            TElement* element = line.Int(2) == 1 ? GetOrCreateCommonOporAt(*section)
                                                  : section->GetOrCreateLinksOpor();
            if (element == nullptr)
                ThrowText(DatErrorText);
            if (!element->ReadDatRecords(stream))
                return false;
            continue;
        }

        if (key == "OUTSLF") {
            TSection* section = GetSection(line.Int(1));
            if (section == nullptr)
                ThrowText(RangeErrorText);
            // The block carries no data besides its section index: the mark is set at once, and
            // lines before the END are only noted as skipped.
            section->DetailMark = 1;
            bool closed = false;
            while (!closed && line.Next()) {
                if (line.Key() == "END")
                    closed = true;
                else
                    NoteSkippedLine(*this, line.Text());
            }
            if (!closed)
                return false;
            continue;
        }

        // An unknown key does not stop the reading. If it opened a block with its own END, that
        // END would close the run.
        NoteSkippedLine(*this, line.Text());
    }
    // Even a block cut off by the end of the file leaves the segment list matching the segments
    // already set.
    if (segmentsStale)
        RebuildSegmentList();
    return false; // the file ended inside the block
}

// Turns the sections between two vertices of a straight leg into points given by distance. With
// start 2, end 5 and increments of 300, 200 and 500 along x, sections 3 and 4 get distances 300
// and 500, and section 5 gets the increment 1000.
void TSuperElement::MakeLegPoints(std::int32_t start, std::int32_t end)
{
    const std::int32_t count = GetSectionCount();
    if (start < 0 || end <= start || end >= count)
        ThrowText(DatErrorText);
    // The whole leg is checked before any of it changes, so a refusal leaves it as it was. A point
    // that carries a segment or already has a distance belongs to another leg or has been
    // converted before.
    for (std::int32_t k = start + 1; k < end; ++k) {
        const TSection* point = Sections[static_cast<std::size_t>(k)];
        if (point->Segment != nullptr || point->Distance != 0.0f)
            ThrowText(DatErrorText);
    }
    // Summed in double: the distances count from the leg's start.
    double sum[3] = {0.0, 0.0, 0.0};
    for (std::int32_t k = start + 1; k < end; ++k) {
        TSection* point = Sections[static_cast<std::size_t>(k)];
        for (int c = 0; c < 3; ++c)
            sum[c] += point->Increment[c];
        point->Distance = static_cast<float>(std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]));
        // The point's step now lives in the end vertex's increment; leaving it here would count it
        // twice.
        point->Increment = CVector3D();
    }
    // The vertex's own increment started at the last point between, so adding the sum makes it
    // span the leg from its start. With no points between, the sum is zero and the increment stays
    // the same.
    TSection* vertex = Sections[static_cast<std::size_t>(end)];
    for (int c = 0; c < 3; ++c)
        vertex->Increment[c] = static_cast<float>(sum[c] + vertex->Increment[c]);
}

// ---------------------------------------------------------- geometry block

void TSuperElement::WriteGeometryBlock(const TSuperElement& run, std::FILE* stream)
{
    const std::int32_t count = run.GetSectionCount();
    if (count == 0)
        ThrowText(RangeErrorText);
    // One column of the five lists. A vertex has its position in X and D = 0, an intermediate
    // point is given by D, and only an elbow's corner gets an R.
    struct TEntry {
        CVector3D X;
        float D = 0.0f;
        float R = 0.0f;
    };
    std::vector<TEntry> entries;
    // A section yields at most two entries, itself and an elbow's corner, so the vector never has
    // to grow.
    entries.reserve(static_cast<std::size_t>(count) * 2);
    for (std::int32_t k = 0; k < count; ++k) {
        const TSection* section = run.GetSection(k);
        TEntry entry;
        entry.D = section->Distance;
        if (entry.D == 0.0f)
            entry.X = section->Coordinates;
        entries.push_back(entry);
        const TElbow* elbow = dynamic_cast<const TElbow*>(section->Segment);
        if (elbow == nullptr)
            continue;
        // The corner on the far side of the arc from its centre.
        const CVector3D S = section->Coordinates;
        const TSection* after = run.GetSection(k + 1);
        const CVector3D E = after != nullptr ? after->Coordinates : S;
        // The formula takes M as the point halfway along the arc. From there g points through the
        // middle of the chord towards the centre, so K, one radius further, is the centre.
        const CVector3D M = elbow->MiddlePoint;
        const float R = elbow->R;
        const CVector3D g = Normalize((S + E) * 0.5f - M);
        const CVector3D K = M + g * R;
        // The cosine is negative because S lies on the side of the centre away from g, so R / t
        // steps back past the arc to the corner. With R = 100, S = (0, 0), E = (100, 100) and
        // centre K = (0, 100), t is about -0.707, the step is -141.4 and the corner is (100, 0).
        const float t = DotProduct(Normalize(S - K), g);
        TEntry corner;
        corner.X = K + g * (R / t);
        corner.R = R;
        entries.push_back(corner);
    }
    // Positions are written relative to the first section, corners included since their D is 0.
    // Entries with a distance are left alone: a distance along a leg does not depend on the
    // origin.
    const CVector3D origin = run.GetSection(0)->Coordinates;
    for (TEntry& entry : entries)
        if (entry.D == 0.0f)
            entry.X -= origin;

    // Larger than the section count by one for each elbow, because corners are entries too.
    const std::size_t L = entries.size();
    FilePrintf(stream, " FK=0,\n");
    FilePrintf(stream, " LGEOM=%d,\n", static_cast<int>(L));
    // Writes one value of each entry, ten to a row: the break comes before the 11th, the 21st and
    // so on, so no row is left empty. The G format keeps six significant digits, so 12345.678
    // appears as 12345.7.
    auto writeList = [&](const char* label, auto value) {
        FilePrintf(stream, "%s", label);
        for (std::size_t i = 0; i < L; ++i) {
            if (i > 0 && i % 10 == 0)
                FilePrintf(stream, "\n");
            FilePrintf(stream, "% G,", static_cast<double>(value(entries[i])));
        }
        if (L > 0)
            FilePrintf(stream, "\n");
    };
    // The five lists are parallel: the same position in each belongs to the same entry, so they
    // must all run over entries in the same order.
    writeList(" X1=", [](const TEntry& e) { return e.X.x; });
    writeList(" X2=", [](const TEntry& e) { return e.X.y; });
    writeList(" X3=", [](const TEntry& e) { return e.X.z; });
    writeList(" D=", [](const TEntry& e) { return e.D; });
    writeList(" R=", [](const TEntry& e) { return e.R; });
}
