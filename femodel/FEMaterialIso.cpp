// The isotropic material's forms: binary record (two layouts either side of
// release 200909), packed buffer, text records, solver table and record.
#include <exception>
#include <initializer_list>
#include <string>

#include "ByteBuffer.h"
#include "FEMaterial.h"
#include "FEMaterialText.h"
#include "GridSection.h"
#include "NumberFields.h"
#include "RecordIO.h"
#include "TextTools.h"

namespace {
// Versions up to and including this one use the fixed block of 18 words; anything later uses the
// field-by-field record.
constexpr int kOldLayoutVersion = 200908;
// Compared with "greater than", so a file of exactly this version still lacks the extra tube word,
// while the two diagram limits below include their own version.
constexpr int kTubeSpareVersion = 201002;
// Rows entered the record before the diagram kind did: a file of version 201502 has rows but no
// kind or values, so reading it leaves diagramKind as it was.
constexpr int kDiagramRowsVersion = 201412;
constexpr int kDiagramKindVersion = 201506;
constexpr int kOldWords = 18;

using S = CGridSection;
using I = CMaterialIso;

// The bar words of the binary record, by section kind; false for no bar kind.
bool BarWords(std::int32_t kind, int version, int* words, int& count)
{
    // The longest list, seven words. Callers pass an array of eight, which has to grow if a kind
    // ever needs more.
    static constexpr int kAsec[] = {S::F, S::JX, S::JY, S::JP, S::KX, S::KY, S::ANGLE};
    count = 0;
    const auto put = [&](std::initializer_list<int> list) {
        for (int w : list)
            words[count++] = w;
    };
    // Writer and reader both take their word order from here, so the two cannot drift apart, but
    // reordering a list changes the meaning of existing files.
    switch (kind) {
    case S::kAsec:
        for (int w : kAsec)
            words[count++] = w;
        return true;
    case S::kRect:
        put({S::A, S::B, S::ANGLE});
        return true;
    case S::kTube:
        put({S::R, S::S});
        // The extra word goes in the middle, not at the end: version 201003 stores R, S, kSpare1,
        // kSpare2, and version 201002 stores R, S, kSpare2.
        if (version > kTubeSpareVersion)
            put({S::kSpare1});
        put({S::kSpare2});
        return true;
    case S::kSolid:
        put({S::R});
        return true;
    default:
        return false;
    }
}

} // namespace

CMaterialIso* CMaterialIso::Clone() const
{
    // Starts from a fresh material, so the copy has ANGLE at 0 and no section. Its type is copied
    // all the same, so a type 3 copy still has to be given a bar.
    auto* copy = new CMaterialIso;
    copy->type = type;
    copy->SetPosition(GetPosition());
    copy->colour = colour;
    // CONDUCTION is the last word before ANGLE in the enum, and this loop, Assign and IsEqual all
    // stop there. A word added after it would be neither copied nor compared.
    for (int i = E; i <= CONDUCTION; ++i)
        copy->properties[i] = properties[i];
    copy->CopyDiagramFrom(*this);
    return copy;
}

CMaterialIso& CMaterialIso::Assign(const CMaterialIso& other)
{
    type = other.type;
    colour = other.colour;
    for (int i = E; i <= CONDUCTION; ++i)
        properties[i] = other.properties[i];
    CopyDiagramFrom(other);
    // Position 0 stands for no number yet; a material that has one keeps it, so assigning values
    // does not renumber it.
    if (GetPosition() == 0)
        SetPosition(other.GetPosition());
    return *this;
}

bool CMaterialIso::IsEqual(const CMaterialIso& other) const
{
    // Exact comparison without a tolerance: values that differ in the last bit are unequal, and so
    // is NaN compared with itself.
    for (int i = E; i <= CONDUCTION; ++i)
        if (properties[i] != other.properties[i])
            return false;
    return IsDiagramEqual(other);
}

void CMaterialIso::WriteBinary(std::FILE* stream, int version) const
{
    if (version <= kOldLayoutVersion) {
        WriteOldBinary(stream);
        return;
    }
    WriteRecordInt(stream, GetPosition());
    WriteRecordInt(stream, colour);
    // The stored order is fixed by this list and by headWords in ReadBinary, not by the enum, so
    // both lists must change together.
    const float head[5] = {properties[E], properties[G], properties[NU], properties[ALPHA], properties[RHO]};
    WriteFileBlock(stream, head, sizeof(head));
    // The record does not say which of the two forms follows. The writer goes by the section, the
    // reader by type, so a bar record is read correctly if the material was created with type 3.
    if (HasBarSection()) {
        WriteRecordInt(stream, section->kind);
        int words[8];
        int count = 0;
        // A kind that is no bar ends the record, as the reader expects.
        if (!BarWords(section->kind, version, words, count))
            return;
        for (int i = 0; i < count; ++i)
            WriteFileBlock(stream, &section->data[words[i]], 4);
    } else {
        // Thickness goes last because the reader takes the first five words as properties and
        // leaves the sixth to ReadShellThickness. Without a shell it is 0.
        const float plain[6] = {properties[CM],         properties[CK],    properties[CAPACITY],
                                properties[CONDUCTION], properties[ANGLE], GetOwnThickness()};
        WriteFileBlock(stream, plain, sizeof(plain));
    }
    if (version >= kDiagramKindVersion) {
        // Kind and values come before the rows although they are the newer addition; the reader
        // tests the versions in the same order.
        WriteRecordInt(stream, diagramKind);
        WriteFileBlock(stream, &diagramValue1, 4);
        WriteFileBlock(stream, &diagramValue2, 4);
    }
    if (version >= kDiagramRowsVersion) {
        WriteRecordInt(stream, diagram.GetRowCount());
        for (std::int32_t i = 0; i < diagram.GetRowCount(); ++i)
            diagram[i].WriteToFile(stream);
    }
}

bool CMaterialIso::ReadBarSection(std::FILE* stream, int version)
{
    const std::int32_t kind = ReadRecordInt(stream);
    int words[8];
    int count = 0;
    // Checked before anything is created, so an unknown kind leaves the present section untouched.
    if (!BarWords(kind, version, words, count))
        return false;
    auto* bar = new CGridSection(kind);
    bar->SetPosition(GetPosition());
    // The bar is handed over before its data is read, so if reading throws, the material already
    // owns it and nothing leaks.
    SetOwnSection(bar);
    for (int i = 0; i < count; ++i)
        ReadFileBlock(stream, &bar->data[words[i]], 4);
    return true;
}

void CMaterialIso::ReadShellThickness(std::FILE* stream)
{
    float thickness = 0.0f;
    ReadFileBlock(stream, &thickness, 4);
    // Zero means no shell was stored. The section already held, if there is one, is then kept and
    // not replaced.
    if (thickness != 0.0f)
        AttachShellSection(thickness);
}

bool CMaterialIso::ReadBinary(std::FILE* stream, int version)
{
    try {
        if (version <= kOldLayoutVersion)
            return ReadOldBinary(stream);
        // The number must be set before the section is read, as both the bar and the shell copy it
        // from the material.
        SetPosition(ReadRecordInt(stream));
        colour = ReadRecordInt(stream);
        float head[5];
        ReadFileBlock(stream, head, sizeof(head));
        const Word headWords[5] = {E, G, NU, ALPHA, RHO};
        for (int i = 0; i < 5; ++i)
            properties[headWords[i]] = head[i];
        if (type == 3) {
            // The writer ends the record right after an unknown kind, so there is no diagram left
            // to read and this counts as success.
            if (!ReadBarSection(stream, version))
                return true;
        } else {
            float plain[5];
            ReadFileBlock(stream, plain, sizeof(plain));
            const Word plainWords[5] = {CM, CK, CAPACITY, CONDUCTION, ANGLE};
            for (int i = 0; i < 5; ++i)
                properties[plainWords[i]] = plain[i];
            ReadShellThickness(stream);
        }
        if (version >= kDiagramKindVersion) {
            diagramKind = ReadRecordInt(stream);
            ReadFileBlock(stream, &diagramValue1, 4);
            ReadFileBlock(stream, &diagramValue2, 4);
        }
        if (version >= kDiagramRowsVersion) {
            const std::int32_t rows = ReadRecordInt(stream);
            // Every row takes at least its width word.
            if (!CountFitsInFile(stream, rows, 4))
                return false;
            diagram.SetRowCount(rows);
            // Rows that cannot be read are left as they are.
            for (std::int32_t i = 0; i < rows; ++i)
                if (!diagram[i].ReadFromFile(stream))
                    break;
        }
    } catch (const std::exception&) {
        // Fields read before the failure keep their new values, so after false the material may be
        // partly filled.
        return false;
    }
    return true;
}

void CMaterialIso::WriteOldBinary(std::FILE* stream) const
{
    const bool bar = HasBarSection();
    WriteRecordInt(stream, bar ? 2 : 1);
    // Slots that no property uses are written as 0 thanks to the initializer. The block has a
    // fixed size of 18 floats, 72 bytes, whatever the material holds, and it carries neither
    // number nor colour.
    float w[kOldWords] = {};
    w[0] = properties[E];
    w[3] = properties[G];
    w[6] = properties[NU];
    w[9] = properties[ALPHA];
    w[13] = properties[RHO];
    w[15] = properties[CM];
    w[16] = properties[CK];
    w[17] = GetOwnThickness();
    if (bar) {
        const float* d = section->data;
        w[14] = static_cast<float>(section->kind) * 1000.0f;
        switch (section->kind) {
        case S::kAsec:
            for (int i = 0; i < 6; ++i)
                w[6 + i] = d[S::F + i];
            w[12] = d[S::ANGLE];
            break;
        case S::kRect:
            w[6] = d[S::A];
            w[7] = d[S::B];
            w[12] = d[S::ANGLE];
            break;
        case S::kTube:
            w[6] = d[S::R];
            w[7] = d[S::S];
            w[8] = d[S::kSpare2];
            break;
        case S::kSolid:
            w[6] = d[S::R];
            break;
        default:
            break;
        }
    }
    WriteFileBlock(stream, w, sizeof(w));
}

bool CMaterialIso::ReadOldBinary(std::FILE* stream)
{
    // The value is dropped but the read is needed to move the stream on to the block; type has
    // already settled what the material is.
    ReadRecordInt(stream); // the marker
    float w[kOldWords];
    ReadFileBlock(stream, w, sizeof(w));
    properties[E] = w[0];
    properties[G] = w[3];
    properties[NU] = w[6];
    properties[ALPHA] = w[9];
    properties[RHO] = w[13];
    properties[CM] = w[15];
    properties[CK] = w[16];
    // Unlike ReadShellThickness this attaches a shell even for thickness 0. A type 3 material gets
    // no section here and still waits for its bar.
    if (type != 3)
        AttachShellSection(w[17]);
    return true;
}

// The order of the fields is the whole format, with no tags or version, so UnpackFromBuffer must
// read in exactly this order. Number, type and section are not packed.
void CMaterialIso::PackToBuffer(CByteBuffer& buffer) const
{
    buffer.Write(colour);
    for (float v : properties)
        buffer.Write(v);
    // All ten properties precede this, ANGLE included, which Clone and Assign leave out.
    buffer.Write(diagramKind);
    buffer.Write(diagramValue1);
    buffer.Write(diagramValue2);
    diagram.WriteToBuffer(buffer);
}

void CMaterialIso::UnpackFromBuffer(CByteBuffer& buffer)
{
    // Everything is read before anything is kept, so a short buffer changes nothing.
    std::int32_t newColour = 0;
    float values[10];
    std::int32_t kind = 0;
    float value1 = 0.0f, value2 = 0.0f;
    CDoubleTable table(2);
    // Follows PackToBuffer field by field. The assignments below start after the last read has
    // succeeded.
    buffer.Read(newColour);
    for (float& v : values)
        buffer.Read(v);
    buffer.Read(kind);
    buffer.Read(value1);
    buffer.Read(value2);
    table.ReadFromBuffer(buffer);
    colour = newColour;
    for (int i = 0; i < 10; ++i)
        properties[i] = values[i];
    diagramKind = kind;
    diagramValue1 = value1;
    diagramValue2 = value2;
    diagram = table;
}

void CMaterialIso::WriteTextRecords(std::FILE* stream, int kind) const
{
    const int n = GetPosition();
    // Kinds 2 and 3 are the thermal forms: they write the thermal words and return, so no elastic
    // constants or diagram records follow.
    if (kind == 2 || kind == 3) {
        FilePrintf(stream, "MAT,%d,TYPE,HEAT\n", n);
        FilePrintf(stream, "MAT,%d,CAPACITY,", n);
        // One capacity fills three fields, so material 5 gets "MAT,5,CAPACITY," followed by the
        // same number three times.
        WriteMaterialValues(stream, properties, {CAPACITY, CAPACITY, CAPACITY});
        FilePrintf(stream, "MAT,%d,ANGLE,", n);
        WriteMaterialValues(stream, properties, {ANGLE});
        FilePrintf(stream, "MAT,%d,CONDUCTION,", n);
        WriteMaterialValues(stream, properties, {CONDUCTION});
        return;
    }
    FilePrintf(stream, "MAT,%d,TYPE,ISO\n", n);
    static const struct {
        const char* name;
        Word word;
    } kLines[] = {{"E", E}, {"NU", NU}, {"ALPHA", ALPHA}, {"RHO", RHO}, {"CM", CM}, {"CK", CK}, {"G", G}};
    for (const auto& line : kLines) {
        FilePrintf(stream, "MAT,%d,%s,", n, line.name);
        WriteMaterialValues(stream, properties, {line.word});
    }
    // Adds nothing for a linear diagram, so such a material ends with its G line.
    WriteDiagramRecords(stream, *this);
}

bool CMaterialIso::SetProperty(const char* name, float a, float, float)
{
    // Isotropic words hold one number, so the second and third arguments are ignored. TYPE, H and
    // ? have codes but no case here, and they answer false like an unknown name.
    switch (MaterialPropertyCode(name)) {
    case 2:
        properties[E] = a;
        return true;
    case 3:
        properties[NU] = a;
        return true;
    case 4:
        properties[ALPHA] = a;
        return true;
    case 5:
        properties[RHO] = a;
        return true;
    case 6:
        properties[CK] = a;
        return true;
    case 7:
        properties[CM] = a;
        return true;
    case 8:
        properties[G] = a;
        return true;
    case 9:
    case 10:
        return true;
    default:
        return false;
    }
}

void CMaterialIso::WriteSolverTable(std::FILE* stream, int kind) const
{
    if (kind > 5)
        return;
    // The first value is one column narrower because a one-digit code stands before it: 1 + 9
    // columns line up with the fields of 10 after it. The plain isotropic line thus takes 1 + 9 +
    // 7 * 10 = 80 columns.
    const auto e9 = [&](double v) { WriteExpE(stream, 9, 3, v); };
    const auto e10 = [&](double v) { WriteExpE(stream, 10, 3, v); };
    if (kind == 2 || kind == 3) {
        FilePrintf(stream, "%1d", 0);
        e9(properties[CAPACITY]);
        e10(properties[CAPACITY]);
        e10(properties[CAPACITY]);
        e10(properties[ANGLE]);
        e10(properties[CONDUCTION]);
        FilePrintf(stream, "\n");
        return;
    }
    if (!HasBarSection()) {
        FilePrintf(stream, "* Изотропный материал\n");
        FilePrintf(stream, "%1d", 1);
        e9(properties[E]);
        for (float v : {properties[NU], properties[ALPHA], properties[RHO], properties[CM], properties[CK],
                        GetOwnThickness(), properties[G]})
            e10(v);
        FilePrintf(stream, "\n");
        return;
    }
    // A bar takes two data lines. This one has the elastic words without CM, CK and G, and the
    // next has a digit for the section shape and its dimensions.
    FilePrintf(stream, "%1d", 2);
    e9(properties[E]);
    for (float v : {properties[NU], properties[ALPHA], properties[RHO]})
        e10(v);
    FilePrintf(stream, "\n");
    const float* d = section->data;
    // The leading digit tells the shape, from 0 for the general bar to 3 for the solid round one,
    // and so fixes how many fields follow. A kind without a case leaves an empty line.
    switch (section->kind) {
    case S::kAsec:
        FilePrintf(stream, "* Стержень общего вида\n");
        FilePrintf(stream, "%1d", 0);
        e9(d[S::F]);
        for (int w : {S::JX, S::JY, S::JP, S::KX, S::KY, S::ANGLE})
            e10(d[w]);
        break;
    case S::kRect:
        FilePrintf(stream, "* Стержень прямоугольного сечения\n");
        FilePrintf(stream, "%1d", 1);
        e9(d[S::A]);
        e10(d[S::B]);
        e10(d[S::ANGLE]);
        break;
    case S::kTube:
        FilePrintf(stream, "* Стержень кольцевого сечения\n");
        FilePrintf(stream, "%1d", 2);
        // Tube dimensions are written in fixed notation with four decimals, but in the same 1 + 9
        // and 10 column grid as the other shapes.
        WriteFixed(stream, 9, 4, d[S::R]);
        for (int w : {S::S, S::kSpare1, S::kSpare2})
            WriteFixed(stream, 10, 4, d[w]);
        break;
    case S::kSolid:
        FilePrintf(stream, "* Стержень кругового сечения\n");
        FilePrintf(stream, "%1d", 3);
        e9(d[S::R]);
        break;
    default:
        break;
    }
    FilePrintf(stream, "\n");
}

void CMaterialIso::WriteSolverRecord(std::FILE* stream, int mode) const
{
    // The leading integer tells the two forms apart: 1 before seven elastic words, 4 before five
    // thermal ones. Another mode writes nothing at all, and bar dimensions are not part of either
    // form, so a bar has 0 in the thickness place.
    if (mode == 0 || mode == 1) {
        WriteRecordInt(stream, 1);
        const float words[7] = {properties[E],  properties[NU], properties[ALPHA], properties[RHO],
                                properties[CM], properties[CK], GetOwnThickness()};
        WriteFileBlock(stream, words, sizeof(words));
    } else if (mode == 2 || mode == 3) {
        WriteRecordInt(stream, 4);
        const float words[5] = {properties[CAPACITY], properties[CAPACITY], properties[CAPACITY], properties[ANGLE],
                                properties[CONDUCTION]};
        WriteFileBlock(stream, words, sizeof(words));
    }
}
