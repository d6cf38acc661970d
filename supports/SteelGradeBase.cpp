// Loading grades from the material base and comparing them with it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "DbfTable.h"
#include "Mat.h"
#include "MaterialBase.h"

namespace {
const char GradeListName[] = "stlabel.dbf";
const char FactorTableName[] = "KOEFF.DBF";
// Fields 0 to 13 of a coefficient record: type, then A1 ... K4.
constexpr int FactorFieldCount = 14;

// The stlabel.dbf record of a grade as the base gives it.
struct TGradeListRecord {
    std::string Name;       // field 0, trimmed
    std::string RawName;    // field 0 as read
    std::string Standard;   // field 1
    std::string TableFile;  // field 2
    std::string Comment;    // field 3
    int Class = 0;          // field 4
    int FactorRecord = 0;   // field 5, norm 202 only
};

bool ReadGradeListRecord(int normCode, int record, TGradeListRecord& out)
{
    if (record < 1)
        return false;
    CDbfTable table;
    if (!OpenMaterialTable(table, MaterialBaseFile(normCode, GradeListName)))
        return false;
    if (table.GoToRecord(record - 1) == nullptr)
        return false;
    out.Name = MaterialFieldText(table, 0);
    out.RawName = MaterialFieldText(table, 0, false);
    out.Standard = MaterialFieldText(table, 1);
    out.TableFile = MaterialFieldText(table, 2);
    out.Comment = MaterialFieldText(table, 3);
    out.Class = MaterialFieldInteger(table, 4);
    out.FactorRecord = normCode == 202 ? MaterialFieldInteger(table, 5) : 0;
    return true;
}

int LayoutColumns(int normCode, int materialClass)
{
    return materialClass > 5 ? PolymerLayoutColumns : NormMaterialLayout(normCode).Count;
}

// The row column of a table field; fields from the Poisson column on move up
// by one when the table has no Poisson field.
int ColumnOfField(int field, int shiftFrom)
{
    return shiftFrom >= 0 && field >= shiftFrom ? field + 1 : field;
}

bool SameValue(float value, double number)
{
    return value == static_cast<float>(number);
}

// The factors of one coefficient record: A1, B1, G1, J1, A2, B2, G2, J2, K1 to K4.
struct TFactorRecord {
    int Type = 0;
    float Values[12] = {};
};

// 0, 253 when the record cannot be read, 255 when the table does not open.
int ReadFactorRecord(const std::string& path, int record, TFactorRecord& out)
{
    CDbfTable table;
    if (!OpenMaterialTable(table, path))
        return 255;
    if (record < 1 || table.GetFieldCount() < FactorFieldCount || table.GoToRecord(record - 1) == nullptr)
        return 253;
    out.Type = MaterialFieldInteger(table, 1);
    for (int i = 0; i < 12; ++i)
        out.Values[i] = static_cast<float>(MaterialFieldNumber(table, 2 + i));
    return 0;
}
} // namespace

bool TMat::LoadRows(const std::string& path)
{
    if (Code == -1)
        return false;
    CDbfTable table;
    if (!OpenMaterialTable(table, path))
        return false;
    const std::uint32_t records = table.GetRecordCount();
    if (records == 0 || records > 0x7FFFFFFFu)
        return false;
    const bool hasPoisson = HasPoissonField(table);
    const int poisson = PoissonColumn();
    const int shiftFrom = hasPoisson ? -1 : poisson;

    TMat read(NormCode);
    for (std::uint32_t r = 0; r < records; ++r) {
        if (table.GoToRecord(static_cast<int>(r)) == nullptr)
            return false;
        THarmat* row = read.AddRow();
        for (int field = 0; field < table.GetFieldCount(); ++field) {
            const int column = ColumnOfField(field, shiftFrom);
            if (column < MaterialColumnLimit)
                row->Values[column] = static_cast<float>(MaterialFieldNumber(table, field));
        }
        if (!hasPoisson && poisson >= 0)
            row->Values[poisson] = 0.3f;
    }
    DeleteRows();
    std::fill(std::begin(CurrentPropertyRow), std::end(CurrentPropertyRow), 0.0f);
    while (!read.IsEmpty()) {
        THarmat* row = read.RemoveFirst();
        row->Owner = this;
        Append(row);
    }
    return true;
}

int TMat::LoadPolymerFactors(const std::string& path, int record)
{
    TFactorRecord factors;
    const int result = ReadFactorRecord(path, record, factors);
    if (result != 0)
        return result;
    const float* v = factors.Values;
    A1 = v[0];
    B1 = v[1];
    G1 = v[2];
    J1 = v[3];
    if (factors.Type == 2) {
        A2 = v[4];
        B2 = v[5];
        G2 = v[6];
        J2 = v[7];
    }
    K1 = v[8];
    K2 = v[9];
    K3 = v[10];
    K4 = v[11];
    return 0;
}

bool TMat::LoadFromDatabase(int record, std::string* failedFile)
{
    // The file to name when a step fails: its path, or the name as the list
    // gives it when that name is refused.
    const auto fail = [&](const std::string& name) {
        if (failedFile != nullptr) {
            const std::string path = MaterialBaseFile(NormCode, name);
            *failedFile = path.empty() ? name : path;
        }
        return false;
    };
    TGradeListRecord base;
    if (!ReadGradeListRecord(NormCode, record, base))
        return fail(GradeListName);
    // Everything is loaded into a copy first, so that a failure leaves the grade as it was.
    TMat read(NormCode);
    read.Code = Code;
    read.A1 = A1, read.A2 = A2, read.B1 = B1, read.B2 = B2, read.G1 = G1, read.G2 = G2, read.J1 = J1, read.J2 = J2;
    read.K1 = K1, read.K2 = K2, read.K3 = K3, read.K4 = K4;
    read.Name = base.Name;
    read.Standard = base.Standard;
    read.Comment = base.Comment;
    read.Class = base.Class;
    read.PolymerFlag = base.Class > 5;
    read.ColumnCount = LayoutColumns(NormCode, base.Class);
    if (!read.LoadRows(MaterialBaseFile(NormCode, base.TableFile)))
        return fail(base.TableFile);
    if (base.FactorRecord != 0 &&
        read.LoadPolymerFactors(MaterialBaseFile(NormCode, FactorTableName), base.FactorRecord) != 0)
        return fail(FactorTableName);
    SwapContents(read);
    if (failedFile != nullptr)
        failedFile->clear();
    return true;
}

bool TMat::MatchesDatabase(bool existenceOnly)
{
    // Grades not taken from the base (own ones and those kept by content) have nothing to match.
    if (Code < 1)
        return true;
    TGradeListRecord base;
    if (!ReadGradeListRecord(NormCode, Code, base))
        return false;
    if (existenceOnly)
        return true;
    if (base.Name != Name || base.Standard != Standard || base.Comment != Comment || base.Class != Class)
        return false;

    ColumnCount = LayoutColumns(NormCode, Class);
    const int columns = ColumnCount;
    CDbfTable table;
    if (!OpenMaterialTable(table, MaterialBaseFile(NormCode, base.TableFile)))
        return false;
    const std::uint32_t records = table.GetRecordCount();
    if (records == 0 || records != static_cast<std::uint32_t>(GetCount()))
        return false;
    const bool hasPoisson = HasPoissonField(table);
    if (table.GetFieldCount() != (hasPoisson ? columns : columns - 1))
        return false;
    const int shiftFrom = hasPoisson ? -1 : MaterialColumnIndex(NormCode, TMatColumn::Poisson, base.Class > 5);
    int r = 0;
    for (const THarmat* row : *this) {
        if (table.GoToRecord(r++) == nullptr)
            return false;
        for (int field = 0; field < table.GetFieldCount(); ++field) {
            const int column = ColumnOfField(field, shiftFrom);
            if (column >= MaterialColumnLimit)
                continue;
            if (!SameValue(row->Values[column], MaterialFieldNumber(table, field)))
                return false;
        }
    }

    if (base.FactorRecord != 0) {
        TFactorRecord factors;
        const int result = ReadFactorRecord(MaterialBaseFile(NormCode, FactorTableName), base.FactorRecord, factors);
        if (result == 255)
            return true;
        if (result != 0)
            return false;
        const float* v = factors.Values;
        const float first[4] = {A1, B1, G1, J1};
        const float second[4] = {A2, B2, G2, J2};
        const float safety[4] = {K1, K2, K3, K4};
        for (int i = 0; i < 4; ++i) {
            if (!(first[i] == v[i]) || !(safety[i] == v[8 + i]))
                return false;
            // The second set is loaded only from records of type 2.
            if (factors.Type == 2 && !(second[i] == v[4 + i]))
                return false;
        }
    }
    return true;
}
