/*
 * Holds what the material kinds share: ownership of one optional section, the stress-strain
 * diagram with its check, and helpers that format text records. Two factories build an empty
 * material from a code or a word, to be filled through ReadBinary or SetProperty, while
 * ReadLegacyMaterial builds and fills one straight from an old record. The section pointer is the
 * shared state: SetOwnSection replaces and deletes it, DetachOwnSection gives it away, and the
 * destructor deletes what is left. A material needs its number before a section is attached,
 * because AttachShellSection copies the number at that moment.
 */
#include "FEMaterial.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "CaseTables.h"
#include "FEMaterialText.h"
#include "GridSection.h"
#include "RecordIO.h"
#include "TextError.h"
#include "NumberFields.h"
#include "TextTools.h"

CMaterial::~CMaterial()
{
    delete section;
}

// The base takes no property at all, so a kind without its own override, such as CMaterialFluid,
// answers false for any name.
bool CMaterial::SetProperty(const char*, float, float, float)
{
    return false;
}

void CMaterial::SetOwnSection(CGridSection* value)
{
    // Setting the section already held must do nothing; going on would delete it and keep a
    // dangling pointer.
    if (value == section)
        return;
    delete section;
    section = value;
}

CGridSection* CMaterial::DetachOwnSection()
{
    CGridSection* own = section;
    // Clearing the pointer keeps the destructor from deleting a section that now belongs to the
    // caller.
    section = nullptr;
    return own;
}

float CMaterial::GetOwnThickness() const
{
    // THICK has a meaning here for the shell kind alone, so a bar section reports 0 just as a
    // missing section does.
    return section != nullptr && section->kind == CGridSection::kShell ? section->GetThickness() : 0.0f;
}

bool CMaterial::HasBarSection() const
{
    // Any kind other than kShell counts as a bar, even one the writers do not know, which is why
    // their switches over the kind keep a default branch.
    return section != nullptr && section->kind != CGridSection::kShell;
}

void CMaterial::AttachShellSection(float thickness)
{
    auto* shell = new CGridSection(CGridSection::kShell);
    shell->data[CGridSection::THICK] = thickness;
    // The number is copied once, so a later SetPosition on the material does not reach the
    // section.
    shell->SetPosition(GetPosition());
    SetOwnSection(shell);
}

// Copies the kind, both values and the rows but not the section: sharing that pointer would make
// two owners delete the same object.
void CMaterial::CopyDiagramFrom(const CMaterial& other)
{
    diagramKind = other.diagramKind;
    diagramValue1 = other.diagramValue1;
    diagramValue2 = other.diagramValue2;
    diagram = other.diagram;
}

bool CMaterial::IsDiagramEqual(const CMaterial& other) const
{
    return diagramKind == other.diagramKind && diagramValue1 == other.diagramValue1 &&
           diagramValue2 == other.diagramValue2 && diagram == other.diagram;
}

bool CMaterial::CheckDiagram(const char* prefix, std::string* message) const
{
    if (prefix == nullptr)
        prefix = "";
    // Cleared before the first return, so after a check that passes the caller finds an empty
    // message and not one from an earlier call.
    if (message != nullptr)
        message->clear();
    if (diagramKind != kDiagramMiso)
        return true;
    const auto fail = [&](const std::string& text) {
        if (message != nullptr)
            *message = text;
        return false;
    };
    std::string text;
    if (diagram.GetRowCount() == 0) {
        FormatToString(text, "%s не задана диаграмма деформирования!", prefix);
        return fail(text);
    }
    const CDoubleArray& row = diagram[0];
    // A row shorter than two columns reads as zero in the missing places, so an empty first row is
    // reported as a zero point.
    const double x = row.GetCount() > 0 ? row[0] : 0.0;
    const double y = row.GetCount() > 1 ? row[1] : 0.0;
    if (x == 0.0 && y == 0.0) {
        FormatToString(text, "%s первая точка мультилинейной диаграммы имеет нулевое значение!", prefix);
        return fail(text);
    }
    // Zero strain with a nonzero stress gives no finite slope to compare, and returning here keeps
    // the division below away from zero.
    if (x == 0.0)
        return true;
    const double s = y / x;
    const double e = GetModulus();
    // The first point's slope may differ from the modulus by 0.1% of the larger of the two. With a
    // modulus of 200000 the allowance is 200: a first point of 0.001, 200 gives slope 200000 and
    // passes, while 0.001, 199 gives 199000, is off by 1000 and fails.
    if (std::fabs(e - s) > std::fmax(s, e) * 0.001) {
        FormatToString(text,
                       "%s начальный наклон %G мультилинейной диаграммы деформирования отличен от значения модуля "
                       "упругости %G!",
                       prefix, s, e);
        return fail(text);
    }
    return true;
}

void CMaterial::WriteShellSectionRecords(std::FILE* stream) const
{
    FilePrintf(stream, "SECTYPE,%d,SHELL\n", GetPosition());
    FilePrintf(stream, "SECDATA,%d,%G\n", GetPosition(), static_cast<double>(GetOwnThickness()));
}

void CMaterial::WriteShellSectionLine(std::FILE* stream) const
{
    FilePrintf(stream, "%d ", GetPosition());
    FilePrintf(stream, "%d ", 100);
    FilePrintf(stream, "%G\n", static_cast<double>(GetOwnThickness()));
}

namespace {
// These codes are the case labels of the SetProperty overrides, so a code changed here must change
// there too. H and ? share code 11, and the null name closes the table.
const TNameCodeEntry kPropertyNames[] = {
    {"TYPE", 1}, {"E", 2}, {"NU", 3}, {"ALPHA", 4}, {"RHO", 5}, {"CK", 6}, {"CM", 7},
    {"G", 8}, {"CONDUCTION", 10}, {"CAPACITY", 9}, {"H", 11}, {"?", 11}, {nullptr, 0},
};
} // namespace

std::int32_t MaterialPropertyCode(const char* name)
{
    if (name == nullptr)
        return 0;
    // Works on an upper-cased copy, so "nu" finds NU and gives 3 while the caller's string stays
    // as it was.
    std::string upper(name);
    StringToUpper(upper);
    return FindCodeByName(upper.c_str(), kPropertyNames);
}

// The words are indices into values and may repeat: {8, 8, 8} writes the same value three times
// with two commas between. The line break is written here, so the caller prints just the start of
// the record.
void WriteMaterialValues(std::FILE* stream, const float* values, std::initializer_list<int> words)
{
    bool first = true;
    for (int w : words) {
        if (!first)
            FilePrintf(stream, ",");
        first = false;
        WriteExpE(stream, 10, 3, values[w]);
    }
    FilePrintf(stream, "\n");
}

const TLabelledEntry kDiagramKinds[] = {
    {kDiagramLinear, "LINEAR", "Линейная"},
    {kDiagramBiso, "BISO", "Билинейное изотропное упрочнение"},
    {kDiagramMiso, "MISO", "Мультилинейное изотропное упрочнение"},
    {0, nullptr, nullptr},
};

void WriteDiagramRecords(std::FILE* stream, const CMaterial& material)
{
    const int n = material.GetPosition();
    const char* keyword = FindLabelByCode(material.diagramKind, kDiagramKinds);
    // A kind without a keyword would leave an unfinished TB line.
    if (material.diagramKind == kDiagramLinear || keyword == nullptr)
        return;
    FilePrintf(stream, "TB,%s,%d", keyword, n);
    if (material.diagramKind == kDiagramMiso) {
        const CDoubleTable& table = material.diagram;
        // The row count ends the TB line and must match the TBPT lines that follow. Material 7
        // with two rows gives "TB,MISO,7,2" and two TBPT lines; a bilinear one gives "TB,BISO,7"
        // and one TBDAT line.
        FilePrintf(stream, ",%d\n", table.GetRowCount());
        for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
            const CDoubleArray& row = table[i];
            FilePrintf(stream, "TBPT,%G,%G\n", row.GetCount() > 0 ? row[0] : 0.0, row.GetCount() > 1 ? row[1] : 0.0);
        }
    } else {
        FilePrintf(stream, "\n");
        FilePrintf(stream, "TBDAT,%d,%G,%G\n", n, static_cast<double>(material.diagramValue1),
                   static_cast<double>(material.diagramValue2));
    }
}

CMaterial* CreateMaterialByCode(int code)
{
    switch (code) {
    case 1:
        return new CMaterialIso;
    case 2:
        return new CMaterialOrtho;
    case 3: {
        auto* material = new CMaterialIso;
        // ReadBinary looks at this type to choose the bar layout, since the binary record itself
        // does not store it. It has to be set before reading.
        material->type = 3;
        return material;
    }
    case 5:
        return new CMaterialFluid;
    default:
        return nullptr;
    }
}

CMaterial* CreateMaterialByName(const char* word)
{
    if (word == nullptr)
        return nullptr;
    std::string upper(word);
    StringToUpper(upper);
    if (upper == "ISO")
        return new CMaterialIso;
    if (upper == "ORTHO")
        return new CMaterialOrtho;
    return nullptr;
}

namespace {
constexpr int kLegacyWords = 18;

// The bar section of a legacy record: kind from w14, data over w6..w12.
CGridSection* LegacyBarSection(const float* w)
{
    using S = CGridSection;
    // A marker no integer can hold names no kind (and must not be converted).
    const int marker = w[14] > -1e9f && w[14] < 1e9f ? static_cast<int>(w[14]) : -1;
    // A marker without a case below leaves this kind in place with the data words as constructed.
    // NaN fails both range comparisons and ends up there too.
    auto* bar = new CGridSection(S::kAsec);
    switch (marker) {
    case 0:
        // Relies on F and the five section words after it being consecutive, in the order of w6 to
        // w11.
        for (int i = 0; i < 6; ++i)
            bar->data[S::F + i] = w[6 + i];
        bar->data[S::ANGLE] = w[12];
        break;
    case 1000:
        bar->kind = S::kRect;
        bar->data[S::A] = w[6];
        bar->data[S::B] = w[7];
        bar->data[S::ANGLE] = w[12];
        break;
    case 2000:
        bar->kind = S::kTube;
        bar->data[S::R] = w[6];
        bar->data[S::S] = w[7];
        bar->data[S::kSpare1] = w[8];
        bar->data[S::kSpare2] = w[9];
        break;
    case 3000:
        bar->kind = S::kSolid;
        bar->data[S::R] = w[6];
        break;
    default:
        break;
    }
    return bar;
}
} // namespace

CMaterial* ReadLegacyMaterial(std::FILE* stream)
{
    try {
        const std::int32_t number = ReadRecordInt(stream);
        const std::int32_t colour = ReadRecordInt(stream);
        const std::int32_t kind = ReadRecordInt(stream);
        float w[kLegacyWords];
        ReadFileBlock(stream, w, sizeof(w));
        // Owns the material while it is being filled, so an exception on the way frees it before
        // null is returned.
        std::unique_ptr<CMaterial> material;
        if (kind == 1) {
            auto* iso = new CMaterialIso;
            material.reset(iso);
            float* p = iso->properties;
            p[CMaterialIso::E] = w[0];
            p[CMaterialIso::NU] = w[6];
            p[CMaterialIso::ALPHA] = w[9];
            p[CMaterialIso::RHO] = w[13];
            p[CMaterialIso::CM] = w[15];
            p[CMaterialIso::CK] = w[16];
            // The shear modulus is kept if it differs from the word before it: 200000 and 80000
            // give 80000, while two equal words give 0.
            p[CMaterialIso::G] = w[3] != w[4] ? w[4] : 0.0f;
        } else if (kind == 2) {
            auto* iso = new CMaterialIso;
            material.reset(iso);
            // In this kind the six properties are packed into w0 to w5, unlike kind 1, because the
            // words from w6 on hold the bar section.
            const CMaterialIso::Word words[6] = {CMaterialIso::E,   CMaterialIso::NU, CMaterialIso::ALPHA,
                                                 CMaterialIso::RHO, CMaterialIso::CM, CMaterialIso::CK};
            for (int i = 0; i < 6; ++i)
                iso->properties[words[i]] = w[i];
            iso->SetOwnSection(LegacyBarSection(w));
        } else if (kind == 4) {
            auto* ortho = new CMaterialOrtho;
            material.reset(ortho);
            float* p = ortho->properties;
            // E1 to ALPHA3 are the first twelve enumerators in a row, so one loop fills them;
            // moving one in the enum would shift the values read.
            for (int i = 0; i < 12; ++i)
                p[CMaterialOrtho::E1 + i] = w[i];
            p[CMaterialOrtho::W5] = w[12];
            p[CMaterialOrtho::RHO] = w[13];
            p[CMaterialOrtho::CM] = w[14];
            p[CMaterialOrtho::CK] = w[15];
        } else {
            ThrowText("Ошибка при чтении характеристик материала!");
        }
        material->SetPosition(number);
        material->colour = colour;
        // The number has been set by now, as AttachShellSection needs. Kind 1 gets a shell for a
        // nonzero thickness, kind 4 gets one even for zero, and the bar of kind 2 was made without
        // a number and receives it here.
        if ((kind == 1 && w[17] != 0.0f) || kind == 4)
            material->AttachShellSection(w[17]);
        else if (CGridSection* own = material->GetOwnSection())
            own->SetPosition(number);
        return material.release();
    } catch (const std::exception&) {
        return nullptr;
    }
}
