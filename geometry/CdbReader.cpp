// Reading a CDB command file into the ANSYS model.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "AnsysModel.h"
#include "CaseTables.h"
#include "ProgressCallback.h"
#include "TextError.h"

namespace {

// Full scale of the progress bar; BarPosition maps record counts onto 0 to this value.
constexpr std::int32_t kBar = 32767;

struct CCdbKeyword {
    const char* word;
    std::int32_t code;
};

// The codes steer the switch in Run, and those from RECT to MESH (333 to 345) equal kSecRect to
// kSecMesh, so ReadSection can store them as a subtype directly. Changing a number here means
// changing the enum or the switch with it.
constexpr CCdbKeyword CdbKeywords[] = {
    {"NBLOCK", 100},  {"N", 101},       {"EBLOCK", 200},  {"NUMOFF", 301},  {"NODE", 302},   {"ELEM", 303},
    {"MAT", 304},     {"REAL", 305},    {"SECN", 306},    {"TYPE", 307},    {"ET", 308},     {"KEYOP", 309},
    {"SECTYPE", 310}, {"SECDATA", 311}, {"SECBLOCK", 312}, {"RLBLOCK", 412}, {"MPTEMP", 413}, {"MPDATA", 414},
    {"D", 420},       {"F", 421},       {"CE", 446},      {"CP", 447},      {"CECMOD", 448}, {"ACEL", 449},
    {"TB", 450},      {"TBTEMP", 451},  {"TBDAT", 452},   {"TBPT", 453},    {"FINISH", 1000}, {"RECT", 333},
    {"QUAD", 334},    {"CSOL", 335},    {"CTUB", 336},    {"CHAN", 337},    {"I", 338},      {"Z", 339},
    {"L", 340},       {"T", 341},       {"HATS", 342},    {"HREC", 343},    {"ASEC", 344},   {"MESH", 345},
    {"CMBLOCK", 422}, {"SFE", 454},     {"BF", 455},
};

// The comparison is exact and the table is in capitals, so the caller has to pass upper-case text.
// An unknown word gives 0, which Run skips.
std::int32_t KeywordCode(std::string_view word)
{
    for (const CCdbKeyword& k : CdbKeywords)
        if (word == k.word)
            return k.code;
    return 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// An optional sign and the leading digits; 0 without digits. Saturates at
// the int32 range, so that a long run of digits is refused as too large.
std::int32_t ParseInt(const char* p, const char* e, const char** stop = nullptr)
{
    while (p < e && IsBlank(*p))
        ++p;
    bool negative = false;
    if (p < e && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    std::int64_t value = 0;
    while (p < e && *p >= '0' && *p <= '9') {
        // The cap is one above INT32_MAX so that -2147483648 can still be formed; a positive value
        // is clamped at the end. "99999999999" sticks at 2147483648 and is returned as 2147483647.
        value = std::min<std::int64_t>(value * 10 + (*p - '0'), std::int64_t(INT32_MAX) + 1);
        ++p;
    }
    // Lets a caller read numbers one after another, and tell a missing number from a zero: without
    // a sign or digit, stop rests on the first character that is not a blank.
    if (stop)
        *stop = p;
    value = negative ? -value : value;
    return std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The longest leading decimal number in fixed or exponent form; 0 without
// one, and for a value past the range of a float.
double ParseReal(const char* p, const char* e)
{
    while (p < e && IsBlank(*p))
        ++p;
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
    if (p < e && *p == '+')
        ++p;
    const char* q = p < e && *p == '-' ? p + 1 : p;
    // Demands a digit, or a point followed by a digit, after the sign. Without this from_chars
    // would also accept words such as "inf" and "nan".
    const bool starts = q < e && ((*q >= '0' && *q <= '9') || (*q == '.' && q + 1 < e && q[1] >= '0' && q[1] <= '9'));
    if (!starts)
        return 0.0;
    double value = 0.0;
    // from_chars ignores the locale and stops at e, so a number in a fixed column cannot run on
    // into the digits of its neighbour.
    const auto result = std::from_chars(p, e, value, std::chars_format::general);
    if (result.ec != std::errc() || !(value >= -FLT_MAX && value <= FLT_MAX))
        return 0.0;
    return value;
}

float ParseFloat(std::string_view field) { return float(ParseReal(field.data(), field.data() + field.size())); }
std::int32_t ParseInt(std::string_view field) { return ParseInt(field.data(), field.data() + field.size()); }

// Looks only at an optional sign and the first digit, enough to tell a number from a word such as
// "END"; "12A" passes too.
bool IsIntegerField(std::string_view field)
{
    std::size_t k = 0;
    if (k < field.size() && (field[k] == '+' || field[k] == '-'))
        ++k;
    return k < field.size() && field[k] >= '0' && field[k] <= '9';
}

bool EqualsNoCase(std::string_view a, const char* b)
{
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t k = 0; k < n; ++k)
        if (CharToUpper(a[k]) != CharToUpper(b[k]))
            return false;
    return true;
}

// Fields of a line split at a delimiter, blanks around each dropped.
void SplitFields(const char* line, char delimiter, std::vector<std::string_view>& fields)
{
    // The fields are views into the line, so they are good only until NextLine refills the buffer.
    // At least one field is produced even for an empty line, which is why callers may use f[0]
    // untested. "D,,UX" gives "D", an empty field and "UX".
    fields.clear();
    const char* p = line;
    for (;;) {
        const char* end = std::strchr(p, delimiter);
        const char* stop = end ? end : p + std::strlen(p);
        const char* a = p;
        const char* b = stop;
        while (a < b && IsBlank(*a))
            ++a;
        while (b > a && IsBlank(b[-1]))
            --b;
        fields.emplace_back(a, std::size_t(b - a));
        if (!end)
            return;
        p = end + 1;
    }
}

// A field beyond the end reads as empty, and the parsers turn that into 0, so short command lines
// need no separate length tests.
std::string_view Field(const std::vector<std::string_view>& fields, std::size_t k)
{
    return k < fields.size() ? fields[k] : std::string_view();
}

std::int32_t DofCode(std::string_view label)
{
    static const char* const labels[] = {"UX", "UY", "UZ", "ROTX", "ROTY", "ROTZ"};
    for (int k = 0; k < 6; ++k)
        if (EqualsNoCase(label, labels[k]))
            return k + 1;
    return 0;
}

// False means that the user cancelled; with no callback installed the work always goes on.
bool Report(const char* text, std::int32_t max, std::int32_t position)
{
    return ProgressCallback == nullptr || ProgressCallback(nullptr, text, max, position) != 0;
}

std::int32_t BarPosition(std::int64_t ordinal, std::int64_t total)
{
    // The product is formed in 64 bits, and the minimum covers a file with more records than
    // announced. Record 50 of 200 gives 50 * 32767 / 200 = 8191. An unknown total gives 0.
    return total > 0 ? std::int32_t(std::min<std::int64_t>(ordinal * kBar / total, kBar)) : 0;
}

// Reads the stream line by line and fills the model. Since one record can spread over several
// commands, the pointers below remember the record that was opened last and the index where its
// next item goes. They borrow records owned by the model.
class CCdbReader {
public:
    CCdbReader(CAnsysModel& model, std::FILE* stream) : M(model), m_Stream(stream)
    {
        const long start = std::ftell(stream);
        // Measures from the current position to the end and then goes back, so reading may start
        // in the middle of a stream. If ftell fails, the large default of m_Size stays and
        // CheckCount hardly limits anything.
        if (start >= 0 && std::fseek(stream, 0, SEEK_END) == 0) {
            const long end = std::ftell(stream);
            std::fseek(stream, start, SEEK_SET);
            m_Size = end > start ? end - start : 0;
        }
    }

    bool Run();

private:
    bool NextLine();
    // What is left from the start of the current line: a count must not
    // exceed it, as each item takes at least one byte.
    std::int64_t Remaining() const { return m_Size - m_Consumed + std::int64_t(m_Length); }
    void CheckCount(std::int64_t n) const;
    static void CheckNumber(std::int64_t number);

    bool ReadNodes();
    bool ReadElements();
    bool ReadRealSets(const std::vector<std::string_view>& header);
    void ReadNumoff(const std::vector<std::string_view>& f);
    void ReadElementType(const std::vector<std::string_view>& f);
    void ReadSection(const std::vector<std::string_view>& f);
    void ReadSectionLayer();
    void ReadMaterialProperty(const std::vector<std::string_view>& f);
    void ReadDiagram(const std::vector<std::string_view>& f);
    void ReadEquation(const std::vector<std::string_view>& f);
    void ReadCoupling(const std::vector<std::string_view>& f);
    void ReadComponent(const std::vector<std::string_view>& f);
    void ReadTemperature(const std::vector<std::string_view>& f);

    CAnsysModel& M;
    std::FILE* m_Stream;
    char m_Line[1024] = {};
    std::size_t m_Length = 0;
    std::int64_t m_Size = std::int64_t(1) << 40; // an unseekable stream is not measured
    std::int64_t m_Consumed = 0;

    // The type of the last ET line, which KEYOP lines add to; null until there is one.
    CAnsysElementType* m_Type = nullptr;
    CAnsysSection* m_Section = nullptr;
    CAnsysConstraintEq* m_Equation = nullptr;
    // The next free term of m_Equation; it is kept between lines because the terms of one equation
    // can fill several CE lines.
    std::size_t m_TermIndex = 0;
    CAnsysCoupling* m_Coupling = nullptr;
    std::size_t m_CouplingIndex = 0;
    CAnsysMaterial* m_Diagram = nullptr;
    std::size_t m_PointIndex = 0;
};

bool CCdbReader::NextLine()
{
    std::memset(m_Line, 0, sizeof m_Line);
    if (!std::fgets(m_Line, sizeof m_Line, m_Stream))
        return false;
    m_Length = std::strlen(m_Line);
    // Counted before the line end is stripped, so that m_Consumed follows the bytes really taken
    // from the stream.
    m_Consumed += std::int64_t(m_Length);
    while (m_Length > 0 && (m_Line[m_Length - 1] == '\n' || m_Line[m_Length - 1] == '\r'))
        m_Line[--m_Length] = '\0';
    return true;
}

// Meant to run before a container is sized by a count from the file, so that a damaged count is
// refused and not allocated. With 100 bytes left, a count of 500 throws.
void CCdbReader::CheckCount(std::int64_t n) const
{
    if (n < 0 || n > Remaining())
        ThrowText("Неверное число записей в файле CDB");
}

// Tests only the upper limit; zero and negative numbers are refused by the model when the record
// is stored. It has to come before storing, which grows the array up to the number.
void CCdbReader::CheckNumber(std::int64_t number)
{
    if (number > kCdbNumberLimit)
        ThrowText("Номер узла или элемента в файле CDB больше 9999999");
}

// Each pass takes one command line, and block commands read their own following lines before
// control returns here. Only command lines are put in upper case, so text inside a block needs
// comparison without regard to case. End of file counts as success, just like FINISH; false is
// returned only on cancelling.
bool CCdbReader::Run()
{
    M.nodeCount = 0;
    M.elementCount = 0;
    M.materialCount = 0;
    // Stays at the largest value until a NUMOFF line gives the real count; ReadRealSets uses it as
    // the total of its progress bar.
    M.realCount = 0x7FFFFFFF;
    M.sectionCount = 0x7FFFFFFF;
    if (ProgressCallback != nullptr && ProgressCallback("Чтение модели ANSYS", nullptr, 0, 0) == 0)
        return false;
    std::vector<std::string_view> f;
    std::int32_t lastCode = 0;
    while (NextLine()) {
        StrToUpper(m_Line);
        SplitFields(m_Line, ',', f);
        const std::int32_t code = KeywordCode(f[0]);
        const char* stage = nullptr;
        switch (code) {
        case 100: stage = "Чтение узлов (NBLOCK)"; break;
        case 200: stage = "Чтение элементов (EBLOCK)"; break;
        case 308: stage = "Чтение таблицы элементов (ET)"; break;
        case 310: stage = "Чтение типов сечений (SECTYPE)"; break;
        case 311: stage = "Чтение данных сечений (SECDATA)"; break;
        case 312: stage = "Чтение данных сечений (SECBLOCK)"; break;
        case 412: stage = "Чтение реальных констант (RLBLOCK)"; break;
        case 414: stage = "Чтение свойств материалов (MPDATA)"; break;
        case 420: stage = "Чтение граничных условий (D)"; break;
        case 421: stage = "Чтение сосредоточенных нагрузок (F)"; break;
        case 446: stage = "Чтение кинематических связей (CE)"; break;
        case 447: stage = "Чтение связей узлов (CP)"; break;
        default: break;
        }
        // A stage is announced only when the command changes, so a long run of D lines reports
        // once. ET, KEYOP, ET announces the ET stage twice, because KEYOP has a code of its own.
        if (stage != nullptr && code != lastCode && !Report(stage, kBar, 0))
            return false;
        if (code != 0)
            lastCode = code;
        switch (code) {
        case 100:
            if (!ReadNodes())
                return false;
            break;
        case 200:
            if (!ReadElements())
                return false;
            break;
        case 301: ReadNumoff(f); break;
        case 308:
        case 309: ReadElementType(f); break;
        case 310:
        case 311: ReadSection(f); break;
        case 312: ReadSectionLayer(); break;
        case 412: {
            const std::vector<std::string_view> header = f;
            if (!ReadRealSets(header))
                return false;
            break;
        }
        case 414: ReadMaterialProperty(f); break;
        case 450:
        case 452:
        case 453: ReadDiagram(f); break;
        case 420:
        case 421: {
            const std::string_view label = Field(f, 2);
            const std::int32_t node = ParseInt(Field(f, 1));
            static const char* const dLabels[] = {"UX", "UY", "UZ", "ROTX", "ROTY", "ROTZ"};
            static const char* const fLabels[] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};
            const char* const* labels = code == 420 ? dLabels : fLabels;
            for (int k = 0; k < 6; ++k)
                if (EqualsNoCase(label, labels[k])) {
                    // The record is created only once the label has matched, so a line with
                    // another label leaves no empty record behind. "D,12,UZ,0.5" sets values[2] of
                    // node 12 to 0.5 and leaves its other directions as they were.
                    CAnsysDofValues& record = code == 420 ? M.ConstraintFor(node) : M.ForceFor(node);
                    record.values[k] = ParseFloat(Field(f, 3));
                }
            break;
        }
        case 446: ReadEquation(f); break;
        case 447: ReadCoupling(f); break;
        case 422: ReadComponent(f); break;
        case 449:
            // The file gives the acceleration of the frame; the model keeps the load's direction.
            M.accelX = -ParseFloat(Field(f, 1));
            M.accelY = -ParseFloat(Field(f, 2));
            M.accelZ = -ParseFloat(Field(f, 3));
            break;
        case 455: ReadTemperature(f); break;
        // Whatever follows FINISH is not read.
        case 1000: return true;
        default: break;
        }
    }
    return true;
}

void CCdbReader::ReadNumoff(const std::vector<std::string_view>& f)
{
    const std::int32_t n = ParseInt(Field(f, 2));
    const std::string_view what = Field(f, 1);
    if (n < 0)
        ThrowText("Неверное число записей в файле CDB");
    // For NODE, ELEM and TYPE the count replaces the whole array and drops the records stored so
    // far, so these lines must come before the blocks that fill them. MAT, REAL and SECN only set
    // a count, since those records live in lists that grow by appending.
    if (what == "NODE") {
        CheckNumber(n);
        M.ResetNodes(n);
        M.nodeCount = n;
    } else if (what == "ELEM") {
        CheckNumber(n);
        M.ResetElements(n);
        M.elementCount = n;
    } else if (what == "TYPE") {
        CheckNumber(n);
        M.ResetElementTypes(n);
        m_Type = nullptr; // the records it named are gone
    } else if (what == "MAT") {
        M.materialCount = n;
    } else if (what == "REAL") {
        M.realCount = n;
    } else if (what == "SECN") {
        M.sectionCount = n;
    }
}

// Widths of the integer and real fields from the i and e items of the
// format line, such as (3i9,6e21.13e3).
void ParseNodeFormat(const char* line, int& wi, int& wr)
{
    // Zero means not found yet, so the first item of each letter wins. From "(3i9,6e21.13e3)" come
    // wi = 9 and wr = 21, as ParseInt stops at the point.
    wi = wr = 0;
    const char* p = std::strchr(line, '(');
    std::vector<std::string_view> items;
    SplitFields(p ? p + 1 : line, ',', items);
    for (std::string_view item : items) {
        std::size_t k = 0;
        while (k < item.size() && item[k] >= '0' && item[k] <= '9')
            ++k;
        // An item made only of digits has no letter to look at.
        if (k >= item.size())
            continue;
        const char letter = CharToUpper(item[k]);
        const std::int32_t width = ParseInt(item.substr(k + 1));
        if (letter == 'I' && wi == 0 && item.substr(k + 1).size() > 0)
            wi = width;
        else if (letter == 'E' && wr == 0)
            wr = width;
    }
    // A width that was never found is still 0 and is refused here too. The limits keep the column
    // arithmetic in ReadNodes small and moving forward.
    if (wi < 1 || wi > 100 || wr < 1 || wr > 100)
        ThrowText("Неверная строка формата NBLOCK в файле CDB");
}

bool CCdbReader::ReadNodes()
{
    if (!NextLine())
        return true;
    int wi = 0, wr = 0;
    ParseNodeFormat(m_Line, wi, wr);
    const std::int32_t total = M.nodeCount;
    // About ten progress reports for the block; with fewer than ten nodes announced there are
    // none.
    const std::int32_t step = total >= 10 ? total / 10 : 0;
    std::vector<std::string_view> f;
    std::int64_t ordinal = 0;
    while (NextLine()) {
        SplitFields(m_Line, ',', f);
        // The block has no count of its own to stop at: a line whose first comma field is N ends
        // it. Node lines are cut by columns and not by these fields.
        if (EqualsNoCase(f[0], "N"))
            return true;
        const char* end = m_Line + m_Length;
        // Both ends are clamped to the line, so columns missing from a short line come out empty
        // and read as 0.
        auto column = [&](std::int64_t start, int width) {
            const char* a = m_Line + std::min<std::int64_t>(start, std::int64_t(m_Length));
            return std::pair<const char*, const char*>(a, std::min(a + width, end));
        };
        auto [n0, n1] = column(0, wi);
        auto node = std::make_unique<CAnsysNode>();
        node->number = ParseInt(n0, n1);
        float* xyz[3] = {&node->x, &node->y, &node->z};
        for (int k = 0; k < 3; ++k) {
            // Three integer fields come before the coordinates. With widths 9 and 21, x starts at
            // column 27, y at 48 and z at 69.
            auto [a, b] = column(3 * std::int64_t(wi) + k * std::int64_t(wr), wr);
            *xyz[k] = float(ParseReal(a, b));
        }
        CheckNumber(node->number);
        // A line without a number, such as a blank one, gives 0 here, and storing it throws.
        M.StoreNode(std::move(node));
        ++ordinal;
        if (step > 0 && ordinal % step == 0 && !Report(nullptr, kBar, BarPosition(ordinal, total)))
            return false;
    }
    return true;
}

bool CCdbReader::ReadElements()
{
    // The format line is passed over: the fields below are read one after another as integers, not
    // cut by column widths.
    if (!NextLine())
        return true;
    const std::int32_t total = M.elementCount;
    const std::int32_t step = total >= 10 ? total / 10 : 0;
    std::int64_t ordinal = 0;
    while (NextLine()) {
        const char* p = m_Line;
        // Moves p past each number, so the order of the calls below is the order of the fields in
        // the line and must not be changed.
        auto next = [&]() { return ParseInt(p, m_Line + m_Length, &p); };
        auto element = std::make_unique<CAnsysElement>();
        element->material = next();
        // A first field of -1 closes the block.
        if (element->material == -1)
            return true;
        element->type = next();
        element->real = next();
        element->section = next();
        element->esys = next();
        // Three fields the model does not keep; they still have to be read to reach the node
        // count.
        for (int k = 0; k < 3; ++k)
            next();
        element->nodeCount = next();
        next();
        element->number = next();
        // Slots exist for 20 nodes. With any other count no nodes are read and the slots stay 0.
        if (element->nodeCount >= 1 && element->nodeCount <= 20) {
            for (int k = 0; k < element->nodeCount; ++k) {
                // The first line holds eight nodes at most, and the rest stand on the next one: a
                // 20-node element takes slots 0 to 7 here and 8 to 19 from the continuation line.
                if (k == 8) {
                    if (!NextLine())
                        break;
                    // NextLine has refilled the buffer, so reading must restart at its beginning.
                    p = m_Line;
                }
                element->nodes[k] = next();
            }
        }
        // The count rises to the highest material number in use, even if NUMOFF gave a smaller one
        // or none.
        M.materialCount = std::max(M.materialCount, element->material);
        CheckNumber(element->number);
        M.StoreElement(std::move(element));
        ++ordinal;
        if (step > 0 && ordinal % step == 0 && !Report(nullptr, kBar, BarPosition(ordinal, total)))
            return false;
    }
    return true;
}

void CCdbReader::ReadElementType(const std::vector<std::string_view>& f)
{
    const std::int32_t number = ParseInt(Field(f, 1));
    if (f[0] == "ET") {
        auto type = std::make_unique<CAnsysElementType>();
        type->number = number;
        type->ansysType = ParseInt(Field(f, 2));
        CheckNumber(number);
        m_Type = &M.StoreElementType(std::move(type));
        return;
    }
    const std::int32_t k = ParseInt(Field(f, 2));
    // An option is taken only for the type opened last, and dropped if its number differs.
    // "KEYOP,3,2,1" after "ET,3,..." sets keyopt[1] to 1. The bounds guard the array of 12.
    if (m_Type != nullptr && m_Type->number == number && k >= 1 && k <= 12)
        m_Type->keyopt[k - 1] = ParseInt(Field(f, 3));
}

void CCdbReader::ReadSection(const std::vector<std::string_view>& f)
{
    if (f[0] == "SECTYPE") {
        // Adds a record even if the number is taken; the following SECDATA and SECBLOCK go to this
        // newest one, while FindSection answers the first.
        m_Section = &M.AddSection(ParseInt(Field(f, 1)));
        const std::string_view kind = Field(f, 2);
        m_Section->kind = EqualsNoCase(kind, "BEAM") ? 1 : EqualsNoCase(kind, "SHELL") ? 2 : 0;
        const std::int32_t code = KeywordCode(Field(f, 3));
        // KeywordCode also knows command words, so the range test is needed: "D" would give 420,
        // which is no subtype and becomes 0.
        m_Section->subtype = code >= kSecRect && code <= kSecMesh ? code : 0;
        return;
    }
    if (m_Section == nullptr)
        return;
    // Ten values whatever the line holds: missing ones are 0, further ones are ignored, and a
    // second SECDATA replaces the first.
    m_Section->data.assign(10, 0.0f);
    for (std::size_t k = 1; k < f.size() && k <= 10; ++k)
        m_Section->data[k - 1] = ParseFloat(f[k]);
}

void CCdbReader::ReadSectionLayer()
{
    // The line is read before the section is tested, so the data line is consumed even when there
    // is no section to receive it.
    if (!NextLine() || m_Section == nullptr)
        return;
    std::vector<std::string_view> f;
    SplitFields(m_Line, ',', f);
    auto layer = std::make_unique<CAnsysLayer>();
    layer->thickness = ParseFloat(Field(f, 0));
    layer->material = ParseInt(Field(f, 1));
    layer->angle = ParseFloat(Field(f, 2));
    layer->integrationPoints = ParseInt(Field(f, 3));
    m_Section->layer = std::move(layer);
}

bool CCdbReader::ReadRealSets(const std::vector<std::string_view>& header)
{
    // The header fields still point into the line buffer, so both numbers must be taken before the
    // first NextLine.
    const std::int32_t setCount = ParseInt(Field(header, 1));
    const std::int32_t perLine = ParseInt(Field(header, 4));
    CheckCount(setCount);
    // Two format lines are skipped; the column widths are fixed in the code below.
    for (int k = 0; k < 2; ++k)
        if (!NextLine())
            return true;
    // One value from a column 16 characters wide, cut at the end of the line; a column past the
    // end gives 0.
    auto value = [&](std::size_t column) {
        const char* end = m_Line + m_Length;
        const char* a = m_Line + std::min(column, m_Length);
        return float(ParseReal(a, std::min(a + 16, end)));
    };
    for (std::int32_t set = 0; set < setCount; ++set) {
        if (!NextLine())
            return true;
        const char* end = m_Line + m_Length;
        const char* line = m_Line;
        // The first line of a set has the number in columns 0 to 7, the value count in 8 to 15,
        // and up to six values from column 16 on.
        const std::int32_t number = ParseInt(line, std::min(line + 8, end));
        const std::int32_t count = ParseInt(line + std::min<std::size_t>(8, m_Length), std::min(line + 16, end));
        CheckCount(count);
        // With perLine below 1 the counter further down would never reach it, and no continuation
        // line would be fetched.
        if (count > 6 && perLine < 1)
            ThrowText("Неверное число значений в строке RLBLOCK в файле CDB");
        CAnsysRealSet& real = M.AddRealSet(number, std::size_t(count));
        for (std::int32_t v = 0; v < count && v < 6; ++v)
            real.values[std::size_t(v)] = value(16 + 16 * std::size_t(v));
        if (count > 6 && NextLine()) {
            std::int32_t onLine = 0;
            for (std::int32_t v = 6; v < count; ++v) {
                real.values[std::size_t(v)] = value(16 * std::size_t(onLine));
                // The next line is fetched only if values remain; otherwise a set that exactly
                // fills its last line would swallow the first line of the next set. With 14 values
                // and 7 a line, values 6 to 12 come from one line and value 13 from column 0 of
                // the next.
                if (++onLine == perLine && v + 1 < count) {
                    if (!NextLine())
                        break;
                    onLine = 0;
                }
            }
        }
        if (M.realCount > 0 && !Report(nullptr, kBar, BarPosition(set + 1, M.realCount)))
            return false;
    }
    return true;
}

void CCdbReader::ReadMaterialProperty(const std::vector<std::string_view>& f)
{
    const std::string_view label = Field(f, 3);
    // The label is field 3, the material number field 4 and the value field 6; one value a line is
    // kept. An unknown label leaves the model unchanged, and a known one creates the material if
    // needed.
    for (int k = 0; k < kAnsysPropertyCount; ++k)
        if (EqualsNoCase(label, AnsysPropertyLabels[k])) {
            m_Diagram = &M.MaterialFor(ParseInt(Field(f, 4)));
            m_Diagram->property[k] = ParseFloat(Field(f, 6));
            return;
        }
}

void CCdbReader::ReadDiagram(const std::vector<std::string_view>& f)
{
    if (f[0] == "TB") {
        // The material is created if no property line has named it yet, so TB may come before
        // MPDATA.
        CAnsysMaterial& material = M.MaterialFor(ParseInt(Field(f, 2)));
        static const char* const labels[] = {"BISO", "BKIN", "MISO", "MKIN", "KINH"};
        static const std::int32_t kinds[] = {2, 3, 4, 5, 5};
        // MKIN and KINH share kind 5. An unknown label keeps the kind the material already had.
        for (int k = 0; k < 5; ++k)
            if (EqualsNoCase(Field(f, 1), labels[k]))
                material.diagramKind = kinds[k];
        const std::int32_t points = ParseInt(Field(f, 4));
        CheckCount(points);
        // All points are allocated as zeros at once, and the TBPT lines then fill them in order
        // from m_PointIndex.
        material.points.assign(std::size_t(points), CAnsysMaterial::Point{});
        m_Diagram = &material;
        m_PointIndex = 0;
        return;
    }
    if (m_Diagram == nullptr)
        return;
    if (f[0] == "TBDAT") {
        m_Diagram->C1 = ParseFloat(Field(f, 2));
        m_Diagram->C2 = ParseFloat(Field(f, 3));
    } else if (m_PointIndex < m_Diagram->points.size()) {
        m_Diagram->points[m_PointIndex++] = {ParseFloat(Field(f, 2)), ParseFloat(Field(f, 3))};
    }
}

void CCdbReader::ReadEquation(const std::vector<std::string_view>& f)
{
    const std::string_view what = Field(f, 2);
    if (what == "DEFI") {
        const std::int32_t terms = ParseInt(Field(f, 3));
        CheckCount(terms);
        auto equation = std::make_unique<CAnsysConstraintEq>();
        equation->number = ParseInt(Field(f, 4));
        equation->constant = ParseFloat(Field(f, 5));
        // The three arrays get the announced length together, so one index serves them all; terms
        // that never arrive keep node 0.
        equation->nodes.assign(std::size_t(terms), 0);
        equation->dofs.assign(std::size_t(terms), 0);
        equation->coefficients.assign(std::size_t(terms), 0.0f);
        M.equations.push_back(std::move(equation));
        m_Equation = M.equations.back().get();
        m_TermIndex = 0;
        return;
    }
    if (what != "NODE" || m_Equation == nullptr)
        return;
    // Terms are triples of node, direction and coefficient from field 3 on. "7,UX,1" stores node
    // 7, direction 1 and coefficient 1. An empty node field ends the line, an incomplete triple is
    // left out, and terms past the announced count are ignored.
    for (std::size_t k = 3; k + 2 < f.size() && !f[k].empty() && m_TermIndex < m_Equation->nodes.size(); k += 3) {
        m_Equation->nodes[m_TermIndex] = ParseInt(f[k]);
        m_Equation->dofs[m_TermIndex] = DofCode(f[k + 1]);
        m_Equation->coefficients[m_TermIndex] = ParseFloat(f[k + 2]);
        ++m_TermIndex;
    }
}

void CCdbReader::ReadCoupling(const std::vector<std::string_view>& f)
{
    const std::int32_t count = ParseInt(Field(f, 2));
    const std::int32_t set = ParseInt(Field(f, 3));
    // Lines with the set number of the last coupling continue it, and the count matters only when
    // a new one is opened. A set resumed after another set starts a second record.
    if (m_Coupling == nullptr || m_Coupling->setNumber != set) {
        CheckCount(count);
        auto coupling = std::make_unique<CAnsysCoupling>();
        coupling->setNumber = set;
        coupling->nodes.assign(std::size_t(count), 0);
        M.couplings.push_back(std::move(coupling));
        m_Coupling = M.couplings.back().get();
        m_CouplingIndex = 0;
    }
    m_Coupling->dof = DofCode(Field(f, 4));
    // Goes on where the previous line of the set stopped, and never past the announced count.
    for (std::size_t k = 5; k < f.size() && !f[k].empty() && m_CouplingIndex < m_Coupling->nodes.size(); ++k)
        m_Coupling->nodes[m_CouplingIndex++] = ParseInt(f[k]);
}

void CCdbReader::ReadComponent(const std::vector<std::string_view>& f)
{
    const std::int32_t count = ParseInt(Field(f, 3));
    CheckCount(count);
    auto component = std::make_unique<CGridComponent>();
    // Name and kind are views into the line buffer, so both are taken before NextLine below. The
    // temporary string supplies the terminating zero that a view lacks.
    component->SetName(std::string(Field(f, 1)).c_str());
    const std::string_view kind = Field(f, 2);
    component->kind = kind == "NODE" ? CGridComponent::kNodes : kind == "ELEM" ? CGridComponent::kElements : 0;
    // Entries a short block leaves unfilled stay 0, which the members' resolution skips.
    component->SetNumberCount(count);
    std::size_t filled = 0;
    // This first line is the format line and is not used.
    if (NextLine()) {
        // The fill count is tested before reading, so that a complete list does not consume the
        // command line after it.
        while (filled < std::size_t(count) && NextLine()) {
            const char* p = m_Line;
            const char* end = m_Line + m_Length;
            while (filled < std::size_t(count)) {
                while (p < end && IsBlank(*p))
                    ++p;
                if (p == end)
                    break;
                const char* stop = p;
                const std::int32_t value = ParseInt(p, end, &stop);
                if (stop == p)
                    break; // not a number: the list ends here
                component->numbers[filled++] = value;
                p = stop;
            }
            // The inner loop has three ways out. Only text that is not a number leaves p inside
            // the line with entries still missing, and then the whole block ends; at the end of a
            // line reading goes on with the next.
            if (p < m_Line + m_Length && filled < std::size_t(count) && !IsBlank(*p))
                break;
        }
    }
    M.components.push_back(std::move(component));
}

void CCdbReader::ReadTemperature(const std::vector<std::string_view>& f)
{
    // The closing line of a nodal block ("BF,end,...") names no node.
    if (!IsIntegerField(Field(f, 1)))
        return;
    const std::int32_t node = ParseInt(Field(f, 1));
    // The node array must already have been sized by NUMOFF or NBLOCK; a number beyond it throws.
    // An empty slot inside the range is passed over.
    if (node < 1 || std::size_t(node) > M.nodes.size())
        ThrowText("Нарушение дипазона");
    if (CAnsysNode* record = M.nodes[std::size_t(node) - 1].get()) {
        const bool temperature = EqualsNoCase(Field(f, 2), "TEMP");
        record->hasTemperature = temperature ? 1 : 0;
        if (temperature)
            record->temperature = ParseFloat(Field(f, 3));
    }
}

} // namespace

// Run resets the counts but does not drop stored records, so a model in use should be cleared
// first, or a number read again may meet an occupied slot. The reader lives for this one call, and
// its pointers to open records end with it.
bool CAnsysModel::ReadCdb(std::FILE* stream)
{
    return ReadOutsideBytes([&] { return CCdbReader(*this, stream).Run(); });
}
