#include "Razbivka.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "FileBlocks.h"
#include "Pipeline.h"
#include "TextError.h"

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;
constexpr char LatinLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char CyrillicLetters[] = "АБВГДЕЖИКЛМНПРСТУФШЭЮЯ";
constexpr char BadRecordText[] = "Неверная запись координационных осей";

// Texts are read in pieces of this size when the source cannot tell how
// much is left, so a bad length never allocates more than was really read.
constexpr std::size_t TextChunk = 4096;

// The smallest record of a mark: its step and a text length of 0.
constexpr std::int64_t MinMarkRecord = 8;

// ---- record sources and sinks: one layout for files and buffers ----------

class CRecordReader {
public:
    virtual ~CRecordReader() = default;
    // Reads exactly size bytes or throws.
    virtual void Read(void* target, std::size_t size) = 0;
    // Bytes left, or -1 when the source cannot tell.
    virtual std::int64_t Remaining() const = 0;

    template <class T>
    T Get()
    {
        T value;
        Read(&value, sizeof value);
        return value;
    }
};

class CFileReader : public CRecordReader {
public:
    explicit CFileReader(std::FILE* file) : m_File(file), m_Left(GetStreamRemaining(file)) {}
    void Read(void* target, std::size_t size) override
    {
        ReadFileBlock(m_File, target, size);
        if (m_Left >= 0)
            m_Left -= static_cast<std::int64_t>(size);
    }
    std::int64_t Remaining() const override { return m_Left; }

private:
    std::FILE* m_File;
    std::int64_t m_Left;
};

class CMemoryReader : public CRecordReader {
public:
    CMemoryReader(const char* data, std::size_t size) : m_Cursor(data), m_Left(size) {}
    void Read(void* target, std::size_t size) override
    {
        if (size > m_Left)
            ThrowText("Не достаточная длина буфера");
        ReadMemoryBlock(m_Cursor, target, size);
        m_Left -= size;
    }
    std::int64_t Remaining() const override { return static_cast<std::int64_t>(m_Left); }

private:
    const char* m_Cursor;
    std::size_t m_Left;
};

class CRecordWriter {
public:
    virtual ~CRecordWriter() = default;
    virtual void Write(const void* source, std::size_t size) = 0;

    template <class T>
    void Put(const T& value)
    {
        Write(&value, sizeof value);
    }
};

class CFileWriter : public CRecordWriter {
public:
    explicit CFileWriter(std::FILE* file) : m_File(file) {}
    void Write(const void* source, std::size_t size) override { WriteFileBlock(m_File, source, size); }

private:
    std::FILE* m_File;
};

class CMemoryWriter : public CRecordWriter {
public:
    explicit CMemoryWriter(char*& cursor) : m_Cursor(cursor) {}
    void Write(const void* source, std::size_t size) override { WriteMemoryBlock(m_Cursor, source, size); }

private:
    char*& m_Cursor;
};

class CSizeCounter : public CRecordWriter {
public:
    void Write(const void*, std::size_t size) override { m_Size += size; }
    std::size_t Size() const { return m_Size; }

private:
    std::size_t m_Size = 0;
};

// ---- field forms ------------------------------------------------------------

std::uint32_t SwapRedBlue(std::uint32_t color)
{
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

void PutColor(CRecordWriter& out, std::uint32_t color, int release)
{
    out.Put(release <= RazbivkaRgbColorRelease ? SwapRedBlue(color) : color);
}

std::uint32_t GetColor(CRecordReader& in, int release)
{
    const std::uint32_t color = in.Get<std::uint32_t>();
    return release <= RazbivkaRgbColorRelease ? SwapRedBlue(color) : color;
}

// Old releases kept these codes in one byte; the rest of the word is noise.
std::int32_t GetCode(CRecordReader& in, int release)
{
    const std::int32_t value = in.Get<std::int32_t>();
    if (release <= RazbivkaByteCodeRelease)
        return static_cast<std::int8_t>(static_cast<std::uint8_t>(value & 0xFF));
    return value;
}

void PutText(CRecordWriter& out, const char* text)
{
    const std::size_t n = text != nullptr ? std::strlen(text) : 0;
    out.Put(static_cast<std::int32_t>(n));
    out.Write(text, n);
}

// A counted text, checked against what is left before it is allocated.
std::string GetText(CRecordReader& in)
{
    const std::int32_t n = in.Get<std::int32_t>();
    const std::int64_t left = in.Remaining();
    if (n < 0 || (left >= 0 && n > left))
        ThrowText(BadRecordText);
    std::string text;
    std::size_t pending = static_cast<std::size_t>(n);
    while (pending != 0) {
        const std::size_t piece = pending < TextChunk ? pending : TextChunk;
        const std::size_t done = text.size();
        text.resize(done + piece);
        in.Read(text.data() + done, piece);
        pending -= piece;
    }
    return text;
}

const char* TextOrNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

bool SameText(const char* a, const char* b)
{
    return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

void PutBool(CRecordWriter& out, bool value)
{
    out.Put(static_cast<std::uint8_t>(value ? 1 : 0));
}

bool GetBool(CRecordReader& in)
{
    return in.Get<std::uint8_t>() != 0;
}

char* CopyToBuffer(const char* text, char* buffer, std::size_t size)
{
    if (size == 0)
        return buffer;
    std::snprintf(buffer, size, "%s", text != nullptr ? text : "");
    return buffer;
}

// ---- records ---------------------------------------------------------------------

// One layout for the file record and the buffer form.
struct CRazbivkaRecord {
    static void WriteMark(CRecordWriter& out, const TRazbivkaMark& mark)
    {
        out.Put(mark.Step);
        PutText(out, mark.GetText());
    }

    static void ReadMark(CRecordReader& in, TRazbivkaMark& mark)
    {
        mark.Step = in.Get<float>();
        mark.SetText(TextOrNull(GetText(in)));
    }

    static void WriteAxis(CRecordWriter& out, const TRazbivkaAxis& axis, int release)
    {
        out.Put(axis.StartMark);
        out.Put(axis.EndMark);
        out.Put(axis.StartExtension);
        out.Put(axis.EndExtension);
        out.Put(axis.Naming);
        PutColor(out, axis.BackgroundColor, release);
        PutColor(out, axis.LineColor, release);
        PutColor(out, axis.TextColor, release);
        out.Put(axis.GetMarkCount());
        for (const TRazbivkaMark* mark : axis.GetMarks())
            WriteMark(out, *mark);
    }

    // Into a fresh axis set; the caller keeps the old one until all is read.
    static void ReadAxis(CRecordReader& in, TRazbivkaAxis& axis, int release)
    {
        axis.StartMark = GetCode(in, release);
        axis.EndMark = GetCode(in, release);
        axis.StartExtension = in.Get<float>();
        axis.EndExtension = in.Get<float>();
        axis.Naming = GetCode(in, release);
        axis.BackgroundColor = GetColor(in, release);
        axis.LineColor = GetColor(in, release);
        axis.TextColor = GetColor(in, release);
        const std::int32_t count = in.Get<std::int32_t>();
        const std::int64_t left = in.Remaining();
        if (count < 0 || (left >= 0 && count > left / MinMarkRecord))
            ThrowText(BadRecordText);
        for (std::int32_t i = 0; i < count; ++i) {
            TRazbivkaMark* mark = axis.AppendMark(nullptr, 0.0f);
            ReadMark(in, *mark);
        }
    }

    static void WriteGrid(CRecordWriter& out, const TRazbivka& grid, int release)
    {
        PutText(out, grid.GetName());
        out.Put(grid.Kind);
        out.Put(grid.PlanOrigin);
        out.Put(grid.LevelOrigin);
        out.Put(grid.DirectionAngle);
        out.Put(grid.AxisAngle);
        out.Put(grid.InnerRadius);
        PutColor(out, grid.NodeColor, release);
        PutBool(out, grid.ShowNodes);
        PutBool(out, grid.ShowAxesBetweenMarks);
        PutBool(out, grid.ShowAxesInSideView);
        PutBool(out, grid.TransparentMarkBackground);
        PutBool(out, grid.IsVisible());
        WriteAxis(out, grid.LongAxes, release);
        WriteAxis(out, grid.CrossAxes, release);
        WriteAxis(out, grid.Levels, release);
    }

    // Reads the whole record into a scratch grid and only then takes it over,
    // so a bad or short record leaves the grid as it was. False on failure.
    static bool ReadGrid(CRecordReader& in, TRazbivka& grid, int release)
    {
        TRazbivka read;
        try {
            read.SetName(TextOrNull(GetText(in)));
            read.Kind = GetCode(in, release);
            read.PlanOrigin = in.Get<CVector3D>();
            read.LevelOrigin = in.Get<CVector3D>();
            read.DirectionAngle = in.Get<float>();
            read.AxisAngle = in.Get<float>();
            read.InnerRadius = in.Get<float>();
            read.NodeColor = GetColor(in, release);
            read.ShowNodes = GetBool(in);
            read.ShowAxesBetweenMarks = GetBool(in);
            read.ShowAxesInSideView = GetBool(in);
            read.TransparentMarkBackground = GetBool(in);
            read.SetVisible(GetBool(in));
            ReadAxis(in, read.LongAxes, release);
            ReadAxis(in, read.CrossAxes, release);
            ReadAxis(in, read.Levels, release);
        } catch (const CTextError&) {
            return false;
        }
        grid.Assign(read);
        return true;
    }
};

} // namespace

// ---- marks -------------------------------------------------------------------------

TRazbivkaMark::TRazbivkaMark(const char* text, float step) : Step(step)
{
    SetText(text);
}

TRazbivkaMark::~TRazbivkaMark()
{
    delete[] Text;
}

void TRazbivkaMark::SetText(const char* text)
{
    char* copy = nullptr;
    if (text != nullptr) {
        const std::size_t n = std::strlen(text);
        copy = new char[n + 1];
        std::memcpy(copy, text, n + 1);
    }
    delete[] Text;
    Text = copy;
}

void TRazbivkaMark::Assign(const TRazbivkaMark& other)
{
    if (this == &other)
        return;
    SetText(other.Text);
    Step = other.Step;
}

bool TRazbivkaMark::Equals(const TRazbivkaMark& other) const
{
    return SameText(Text, other.Text) && Step == other.Step;
}

void TRazbivkaMark::WriteToStream(std::FILE* file) const
{
    CFileWriter out(file);
    CRazbivkaRecord::WriteMark(out, *this);
}

bool TRazbivkaMark::ReadFromStream(std::FILE* file)
{
    CFileReader in(file);
    TRazbivkaMark read;
    try {
        CRazbivkaRecord::ReadMark(in, read);
    } catch (const CTextError&) {
        return false;
    }
    Assign(read);
    return true;
}

// ---- axis sets -------------------------------------------------------------------

TRazbivkaAxis::TRazbivkaAxis(TRazbivkaAxis&& other) noexcept
    : StartMark(other.StartMark), EndMark(other.EndMark), Naming(other.Naming),
      StartExtension(other.StartExtension), EndExtension(other.EndExtension),
      BackgroundColor(other.BackgroundColor), LineColor(other.LineColor), TextColor(other.TextColor),
      Marks(std::move(other.Marks))
{
}

TRazbivkaAxis& TRazbivkaAxis::operator=(TRazbivkaAxis&& other) noexcept
{
    if (this != &other) {
        Marks.DeleteAll();
        Marks = std::move(other.Marks);
        StartMark = other.StartMark;
        EndMark = other.EndMark;
        Naming = other.Naming;
        StartExtension = other.StartExtension;
        EndExtension = other.EndExtension;
        BackgroundColor = other.BackgroundColor;
        LineColor = other.LineColor;
        TextColor = other.TextColor;
    }
    return *this;
}

TRazbivkaAxis::~TRazbivkaAxis()
{
    Marks.DeleteAll();
}

TRazbivkaMark* TRazbivkaAxis::AppendMark(const char* text, float step)
{
    TRazbivkaMark* mark = new TRazbivkaMark(text, step);
    Marks.Append(mark);
    return mark;
}

void TRazbivkaAxis::SetNaming(std::int32_t type)
{
    Naming = type;
    char text[16];
    std::int32_t i = 0;
    for (TRazbivkaMark* mark : Marks)
        mark->SetText(FormatAxisMark(type, i++, text, sizeof text));
}

float TRazbivkaAxis::GetLength() const
{
    float sum = 0.0f;
    for (const TRazbivkaMark* mark : Marks)
        sum += mark->Step;
    return sum;
}

float TRazbivkaAxis::GetPosition(std::int32_t k) const
{
    float sum = 0.0f;
    std::int32_t i = 0;
    for (const TRazbivkaMark* mark : Marks) {
        if (i++ > k)
            break;
        sum += mark->Step;
    }
    return sum;
}

std::int32_t TRazbivkaAxis::FindMarkAt(float value, float tolerance) const
{
    float position = 0.0f;
    std::int32_t i = 0;
    for (const TRazbivkaMark* mark : Marks) {
        position += mark->Step;
        if (std::fabs(position - value) <= tolerance)
            return i;
        ++i;
    }
    return -1;
}

void TRazbivkaAxis::Assign(const TRazbivkaAxis& other)
{
    if (this == &other)
        return;
    Marks.DeleteAll();
    for (const TRazbivkaMark* mark : other.Marks)
        AppendMark(mark->GetText(), mark->Step);
    StartMark = other.StartMark;
    EndMark = other.EndMark;
    Naming = other.Naming;
    StartExtension = other.StartExtension;
    EndExtension = other.EndExtension;
    BackgroundColor = other.BackgroundColor;
    LineColor = other.LineColor;
    TextColor = other.TextColor;
}

bool TRazbivkaAxis::Equals(const TRazbivkaAxis& other) const
{
    if (Marks.GetCount() != other.Marks.GetCount())
        return false;
    auto theirs = other.Marks.begin();
    for (const TRazbivkaMark* mark : Marks) {
        if (mark->DiffersFrom(**theirs))
            return false;
        ++theirs;
    }
    return StartMark == other.StartMark && EndMark == other.EndMark && Naming == other.Naming &&
           StartExtension == other.StartExtension && EndExtension == other.EndExtension &&
           BackgroundColor == other.BackgroundColor && LineColor == other.LineColor &&
           TextColor == other.TextColor;
}

void TRazbivkaAxis::WriteToStream(std::FILE* file, int release) const
{
    CFileWriter out(file);
    CRazbivkaRecord::WriteAxis(out, *this, release);
}

bool TRazbivkaAxis::ReadFromStream(std::FILE* file, int release)
{
    CFileReader in(file);
    TRazbivkaAxis read;
    try {
        CRazbivkaRecord::ReadAxis(in, read, release);
    } catch (const CTextError&) {
        return false;
    }
    *this = std::move(read);
    return true;
}

// ---- automatic texts --------------------------------------------------------------

char* FormatAxisMark(std::int32_t naming, std::int32_t index, char* buffer, std::size_t size)
{
    if (size == 0)
        return buffer;
    buffer[0] = '\0';
    if (index < 0)
        return buffer;
    const char* letters = nullptr;
    std::int32_t count = 0;
    switch (naming) {
    case RazbivkaNamingNumbers:
        std::snprintf(buffer, size, "%d", index + 1);
        return buffer;
    case RazbivkaNamingCyrillic:
        letters = CyrillicLetters;
        count = static_cast<std::int32_t>(sizeof CyrillicLetters - 1);
        break;
    case RazbivkaNamingLatin:
        letters = LatinLetters;
        count = static_cast<std::int32_t>(sizeof LatinLetters - 1);
        break;
    default:
        return buffer;
    }
    // Named as spreadsheet columns: index i names column i + 1, so the names
    // go on past two letters and stay unique.
    char reversed[16] = {};
    std::size_t length = 0;
    for (std::int64_t n = static_cast<std::int64_t>(index) + 1; n > 0 && length < sizeof reversed - 1;
         n = (n - 1) / count)
        reversed[length++] = letters[(n - 1) % count];
    char text[16] = {};
    for (std::size_t k = 0; k < length; ++k)
        text[k] = reversed[length - 1 - k];
    return CopyToBuffer(text, buffer, size);
}

char* FormatAxisMark(const TRazbivkaAxis& axis, std::int32_t index, char* buffer, std::size_t size)
{
    return FormatAxisMark(axis.Naming, index, buffer, size);
}

// ---- grid -------------------------------------------------------------------------

TRazbivka::TRazbivka() = default;

TRazbivka::~TRazbivka() = default;

TElement* TRazbivka::CreateNew() const
{
    return new TRazbivka();
}

TElement* TRazbivka::Clone() const
{
    TRazbivka* copy = new TRazbivka();
    copy->Assign(*this);
    return copy;
}

bool TRazbivka::ReadFromStream(std::FILE* file, int version)
{
    CFileReader in(file);
    return CRazbivkaRecord::ReadGrid(in, *this, version);
}

void TRazbivka::WriteToStream(std::FILE* file, int version) const
{
    CFileWriter out(file);
    CRazbivkaRecord::WriteGrid(out, *this, version);
}

int TRazbivka::GetDataSize() const
{
    CSizeCounter counter;
    CRazbivkaRecord::WriteGrid(counter, *this, ProgramRelease);
    return static_cast<int>(sizeof(std::int32_t) + counter.Size());
}

void TRazbivka::SaveToBuffer(char*& cursor) const
{
    CSizeCounter counter;
    CRazbivkaRecord::WriteGrid(counter, *this, ProgramRelease);
    CMemoryWriter out(cursor);
    out.Put(static_cast<std::int32_t>(counter.Size()));
    CRazbivkaRecord::WriteGrid(out, *this, ProgramRelease);
}

void TRazbivka::LoadFromBuffer(const char*& cursor)
{
    // The slot's caller sized the memory; the record's own length bounds it.
    std::int32_t length = 0;
    std::memcpy(&length, cursor, sizeof length);
    if (length >= 0)
        LoadFromBuffer(cursor, sizeof length + static_cast<std::size_t>(length));
}

bool TRazbivka::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    std::int32_t length = 0;
    if (available < sizeof length)
        return false;
    std::memcpy(&length, cursor, sizeof length);
    if (length < 0 || static_cast<std::size_t>(length) > available - sizeof length)
        return false;
    CMemoryReader in(cursor + sizeof length, static_cast<std::size_t>(length));
    if (!CRazbivkaRecord::ReadGrid(in, *this, ProgramRelease))
        return false;
    // A record shorter than its stated length is still taken; the cursor
    // goes past the stated length, where the next record starts.
    cursor += sizeof length + static_cast<std::size_t>(length);
    return true;
}

void TRazbivka::Assign(const TRazbivka& other)
{
    if (this == &other)
        return;
    SetName(other.GetName());
    Kind = other.Kind;
    PlanOrigin = other.PlanOrigin;
    LevelOrigin = other.LevelOrigin;
    DirectionAngle = other.DirectionAngle;
    AxisAngle = other.AxisAngle;
    InnerRadius = other.InnerRadius;
    NodeColor = other.NodeColor;
    ShowNodes = other.ShowNodes;
    ShowAxesBetweenMarks = other.ShowAxesBetweenMarks;
    ShowAxesInSideView = other.ShowAxesInSideView;
    TransparentMarkBackground = other.TransparentMarkBackground;
    visible = other.visible;
    LongAxes.Assign(other.LongAxes);
    CrossAxes.Assign(other.CrossAxes);
    Levels.Assign(other.Levels);
}

bool TRazbivka::Equals(const TRazbivka& other) const
{
    auto sameVector = [](const CVector3D& a, const CVector3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    return SameText(GetName(), other.GetName()) && Kind == other.Kind && sameVector(PlanOrigin, other.PlanOrigin) &&
           sameVector(LevelOrigin, other.LevelOrigin) && DirectionAngle == other.DirectionAngle &&
           AxisAngle == other.AxisAngle && InnerRadius == other.InnerRadius && ShowNodes == other.ShowNodes &&
           ShowAxesBetweenMarks == other.ShowAxesBetweenMarks && ShowAxesInSideView == other.ShowAxesInSideView &&
           TransparentMarkBackground == other.TransparentMarkBackground && visible == other.visible &&
           NodeColor == other.NodeColor && LongAxes.Equals(other.LongAxes) && CrossAxes.Equals(other.CrossAxes) &&
           Levels.Equals(other.Levels);
}

void TRazbivka::ApplyDefaultNaming()
{
    LongAxes.SetNaming(RazbivkaNamingNumbers);
    CrossAxes.SetNaming(RazbivkaNamingCyrillic);
}

void TRazbivka::GetAxes(CVector3D& origin, CVector3D& first, CVector3D& second, CVector3D& third) const
{
    const double a = DirectionAngle * DegreesToRadians;
    const double ab = a + AxisAngle * DegreesToRadians;
    origin = PlanOrigin;
    first = CVector3D(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f);
    second = CVector3D(static_cast<float>(std::cos(ab)), static_cast<float>(std::sin(ab)), 0.0f);
    third = CVector3D(0.0f, 0.0f, 1.0f);
}

CVector3D TRazbivka::GetPoint(std::int32_t i, std::int32_t j, std::int32_t k) const
{
    const float s1 = LongAxes.GetPosition(i);
    const float s2 = CrossAxes.GetPosition(j);
    const float s3 = Levels.GetPosition(k);
    const double a = DirectionAngle * DegreesToRadians;
    const CVector3D origin(PlanOrigin.x, PlanOrigin.y, LevelOrigin.z);
    auto direction = [](double angle) {
        return CVector3D(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)), 0.0f);
    };
    const CVector3D up(0.0f, 0.0f, 1.0f);
    switch (Kind) {
    case RazbivkaRectangular:
        return origin + direction(a) * s1 + direction(a + 3.14159265358979323846 / 2) * s2 + up * s3;
    case RazbivkaOblique:
        return origin + direction(a) * s1 + direction(a + AxisAngle * DegreesToRadians) * s2 + up * s3;
    case RazbivkaPolar:
        return origin + direction(a + s2 * DegreesToRadians) * (s1 + InnerRadius) + up * s3;
    default:
        return CVector3D();
    }
}

char* TRazbivka::FormatMark(int axis, std::int32_t index, char* buffer, std::size_t size, float unitFactor,
                            const char* unitText) const
{
    if (size == 0)
        return buffer;
    buffer[0] = '\0';
    const TRazbivkaAxis* set = GetAxisSet(axis);
    if (set == nullptr)
        return buffer;
    if (set->Naming == RazbivkaNamingGiven) {
        const TRazbivkaMark* mark = set->GetMark(index);
        return CopyToBuffer(mark != nullptr ? mark->GetText() : nullptr, buffer, size);
    }
    if (axis != RazbivkaLevelAxis)
        return FormatAxisMark(*set, index, buffer, size);
    // A zero factor would show nothing useful; the level stays in mm then.
    const float factor = unitFactor != 0.0f ? unitFactor : 1.0f;
    const double level = (LevelOrigin.z + set->GetPosition(index)) / factor;
    if (unitText != nullptr && unitText[0] != '\0')
        std::snprintf(buffer, size, "%G %s", level, unitText);
    else
        std::snprintf(buffer, size, "%G", level);
    return buffer;
}

TRazbivkaAxis* TRazbivka::GetAxisSet(int axis)
{
    return const_cast<TRazbivkaAxis*>(std::as_const(*this).GetAxisSet(axis));
}

const TRazbivkaAxis* TRazbivka::GetAxisSet(int axis) const
{
    switch (axis) {
    case RazbivkaLongAxis:
        return &LongAxes;
    case RazbivkaCrossAxis:
        return &CrossAxes;
    case RazbivkaLevelAxis:
        return &Levels;
    default:
        return nullptr;
    }
}

TRazbivka* FirstVisibleGrid(const TElementList<TRazbivka>& grids)
{
    for (TRazbivka* grid : grids) {
        if (grid == nullptr || grid->IsVisible())
            return grid;
    }
    return nullptr;
}
