// The material block's values from its grade, and their agreement with the
// material base, both chosen by the project's design norm.
#include <cstring>

#include "CaseTables.h"
#include "DbfTable.h"
#include "DocumentGlobals.h"
#include "Mat.h"
#include "MaterialBase.h"
#include "Material.h"
#include "Pipeline.h"

namespace {
using C = TMatColumn;

// Serves the norm lists below: several norms share a group of columns, so each list shows which
// norms read or compare that group.
bool OneOf(int n, std::initializer_list<int> codes)
{
    for (int code : codes)
        if (n == code)
            return true;
    return false;
}

// Grade numbers are one-based while the list is zero-based, so number 1 reads At(0). A null
// pipeline falls back to the current one, and a number below 1 gives null, which both callers turn
// into a failure.
const TMat* GradeAt(const TPipeline* pipeline, std::int32_t number)
{
    if (pipeline == nullptr)
        pipeline = CurrentPipeline;
    if (pipeline == nullptr || number < 1)
        return nullptr;
    return pipeline->Materials.At(number - 1);
}

// The current value of a column of the grade's layout.
float Now(const TMat& grade, C column)
{
    return grade.CurrentValue(column);
}

// The current value of a column by a norm, read after a table interpolation.
float TableNow(int normCode, C column, bool polymer = false)
{
    return CurrentColumnValue(normCode, column, polymer);
}
} // namespace

// Interpolates the grade at the cold, operating and test temperatures in turn and copies the
// columns the norm needs after each step. Every at() replaces the current values that Now reads,
// so each group of reads must stay directly behind its own at(): R2 lands in R2x, R2n and R2i
// purely by its position. The result is false only when MatDB names a grade that is not found, and
// the block is then unchanged.
bool TMaterial::UpdateFromGrade(float coldTemperature, float operatingTemperature, float testTemperature,
                                float resource, const TPipeline* pipeline)
{
    // A block without a grade number keeps its values and counts as updated.
    if (MatDB < 1)
        return true;
    // Resolved here as well as in GradeAt, because the norm code is read from this pipeline
    // further down. A grade that was found implies the pipeline is not null.
    if (pipeline == nullptr)
        pipeline = CurrentPipeline;
    const TMat* found = GradeAt(pipeline, MatDB);
    if (found == nullptr)
        return false;
    const TMat& grade = *found;
    const int n = pipeline->NormCode;
    const auto at = [&](float t) { grade.Interpolate(t, nullptr, n); };

    MatType = grade.Class;
    // Clearing first and copying at most size minus one bytes keeps the name terminated; a longer
    // grade name is cut.
    std::memset(MatName, 0, sizeof MatName);
    std::strncpy(MatName, grade.Name.c_str(), sizeof MatName - 1);

    // Norm 202's classes above 5 are polymers. They take Poisson and Beta at the operating
    // temperature plus the coefficients stored with the grade, and return before the strength
    // columns are read, so those fields keep their earlier contents.
    if (n == 202 && grade.Class > 5) {
        PolymerFlag = 1;
        at(operatingTemperature);
        Puass = Now(grade, C::Poisson);
        Beta = Now(grade, C::Beta);
        A1 = grade.A1;
        B1 = grade.B1;
        G1 = grade.G1;
        J1 = grade.J1;
        // The second coefficient set is taken for class 7 alone, and MatchesDatabase compares it
        // under the same condition.
        if (grade.Class == 7) {
            A2 = grade.A2;
            B2 = grade.B2;
            G2 = grade.G2;
            J2 = grade.J2;
        }
        K1 = grade.K1;
        K2 = grade.K2;
        K3 = grade.K3;
        K4 = grade.K4;
        return true;
    }
    PolymerFlag = 0;

    at(coldTemperature);
    Ex = Now(grade, C::E);
    // AllowableForResource is given no temperature. The same call fills Sigx, SigD and GG, one
    // after each interpolation, so moving it past another at() would change which temperature it
    // stands for.
    if (n == 1 || n == 3)
        Sigx = AllowableForResource(resource);
    if (OneOf(n, {4, 7, 202, 302, 402, 403, 404, 702})) {
        R2x = Now(grade, C::R2);
        R1x = Now(grade, C::R1);
    }
    if (n == 7) {
        Zx = Now(grade, C::Z);
        Ax = Now(grade, C::A);
    }
    if (n == 202) {
        R21x = Now(grade, C::R21);
        R202x = Now(grade, C::R202);
        Eb20 = Now(grade, C::Eps);
        Sigx = Now(grade, C::Sig);
    }

    at(operatingTemperature);
    Er = Now(grade, C::E);
    Beta = Now(grade, C::Beta);
    Xi = Now(grade, C::Xi);
    Delm = Now(grade, C::Delta);
    Puass = Now(grade, C::Poisson);
    // Cases that return do their own test-temperature step. Cases that break share the one after
    // the switch, so a new norm has to do one or the other.
    switch (n) {
    case 0:
    case 8:
        Rpt = Now(grade, C::Rpt);
        Rmt = Now(grade, C::Rmt);
        Rmtt = Now(grade, C::Rmtt);
        break;
    case 1:
    case 3:
        SigD = AllowableForResource(resource);
        break;
    case 2:
        Slim = Now(grade, C::Slim);
        AT = Now(grade, C::At);
        Rmt = Now(grade, C::Rmt);
        at(testTemperature);
        return true;
    case 4:
    case 7:
    case 302:
    case 402:
    case 403:
    case 404:
        R2n = Now(grade, C::R2);
        R1n = Now(grade, C::R1);
        // Z and A have to be read before the test-temperature step overwrites the operating
        // values.
        if (n == 7) {
            Zr = Now(grade, C::Z);
            Ar = Now(grade, C::A);
            at(testTemperature);
            R2i = Now(grade, C::R2);
            R1i = Now(grade, C::R1);
            return true;
        }
        break;
    case 202:
        R2n = Now(grade, C::R2);
        R1n = Now(grade, C::R1);
        Rmtt = Now(grade, C::Rmtt);
        R21 = Now(grade, C::R21);
        R202 = Now(grade, C::R202);
        Rp = Now(grade, C::Rp);
        R1c = Now(grade, C::R1c);
        R2c = Now(grade, C::R2c);
        Tau1 = Now(grade, C::Tau1);
        Tau2 = Now(grade, C::Tau2);
        Ebt = Now(grade, C::Eps);
        // Sig is stored three times for this norm: Sigx cold, SigD operating and, below, GG at the
        // test temperature.
        SigD = Now(grade, C::Sig);
        XIP = Now(grade, C::Xip);
        at(testTemperature);
        R2i = Now(grade, C::R2);
        R1i = Now(grade, C::R1);
        GG = Now(grade, C::Sig);
        return true;
    case 702:
        R2n = Now(grade, C::R2);
        R1n = Now(grade, C::R1);
        R1d = Now(grade, C::R1d);
        R1p = Now(grade, C::R1p);
        at(testTemperature);
        R2i = Now(grade, C::R2);
        R1i = Now(grade, C::R1);
        return true;
    default:
        break;
    }

    at(testTemperature);
    if (n == 0 || n == 8) {
        Rptg = Now(grade, C::Rpt);
        Rmtg = Now(grade, C::Rmt);
    } else if (n == 1 || n == 3) {
        GG = AllowableForResource(resource);
    } else if (OneOf(n, {4, 302, 402, 403, 404})) {
        R2i = Now(grade, C::R2);
        R1i = Now(grade, C::R1);
    }
    return true;
}

// Reads the grade list and property table again from the base and compares them with the block,
// changing nothing in it. An unreadable file or missing record counts as a mismatch, the same as a
// differing value. The norm comes from the argument, while the pipeline serves just to find the
// grade.
bool TMaterial::MatchesDatabase(int normCode, float coldTemperature, float operatingTemperature,
                                float testTemperature, float resource, const TPipeline* pipeline) const
{
    if (MatDB < 1)
        return true;
    const TMat* grade = GradeAt(pipeline, MatDB);
    if (grade == nullptr)
        return false;
    const int n = normCode;

    CDbfTable list;
    if (!OpenMaterialTable(list, MaterialBaseFile(n, "stlabel.dbf")))
        return false;
    // Code is a one-based record number in the grade list, so code 1 is record 0.
    if (grade->Code < 1 || list.GoToRecord(grade->Code - 1) == nullptr)
        return false;
    if (MaterialFieldInteger(list, 4) != MatType)
        return false;
    // Field 2 names the grade's property table and field 5 its record in the coefficient file.
    // Both are copied out here because the list is closed before they are used.
    const std::string tablePath = MaterialBaseFile(n, MaterialFieldText(list, 2));
    const int factorRecord = n == 202 && MatType > 5 ? MaterialFieldInteger(list, 5) : 0;
    // dBase pads its character fields; the block may hold the name either way.
    char name[sizeof MatName];
    // The copy is terminated by force, so a name filling the whole array cannot run on into the
    // next field.
    std::memcpy(name, MatName, sizeof name);
    name[sizeof name - 1] = '\0';
    std::string own(name);
    while (!own.empty() && own.back() == ' ')
        own.pop_back();
    // Read untrimmed and stripped at the end only, like the block's name, so leading blanks still
    // count in the comparison.
    std::string based = MaterialFieldText(list, 0, false);
    while (!based.empty() && based.back() == ' ')
        based.pop_back();
    if (CompareNoCase(based.c_str(), own.c_str()) != 0)
        return false;
    list.Close();

    if (PolymerFlag == 1) {
        // A temporary grade receives the coefficients from the file; a nonzero result means they
        // could not be loaded.
        TMat factors(n);
        if (factors.LoadPolymerFactors(MaterialBaseFile(n, "koeff.dbf"), factorRecord) != 0)
            return false;
        // Values are compared exactly, without a tolerance. Writing the test as a negated equality
        // also makes a NaN a mismatch.
        if (!(A1 == factors.A1 && B1 == factors.B1 && G1 == factors.G1 && J1 == factors.J1))
            return false;
        if (MatType == 7 && !(A2 == factors.A2 && B2 == factors.B2 && G2 == factors.G2 && J2 == factors.J2))
            return false;
        if (!(K1 == factors.K1 && K2 == factors.K2 && K3 == factors.K3 && K4 == factors.K4))
            return false;
        // The column position must come from the polymer layout, which is shorter than the steel
        // ones; hence the true here and in both TableNow calls.
        const int poisson = MaterialColumnIndex(202, C::Poisson, true);
        if (InterpolateMaterialTable(tablePath, operatingTemperature, poisson) < 0)
            return false;
        return Beta == TableNow(202, C::Beta, true) && Puass == TableNow(202, C::Poisson, true);
    }

    const int poisson = MaterialColumnIndex(n, C::Poisson);
    // Loads the table's values for one temperature, which same then compares with a field. As in
    // UpdateFromGrade, the comparisons must follow their own at().
    const auto at = [&](float t) { return InterpolateMaterialTable(tablePath, t, poisson) >= 0; };
    const auto same = [&](float value, C column) { return value == TableNow(n, column); };

    // The short circuit matters: same runs only once the table has been interpolated successfully.
    if (!at(coldTemperature) || !same(Ex, C::E))
        return false;
    if ((n == 1 || n == 3) && !(Sigx == AllowableForResource(resource)))
        return false;
    if (OneOf(n, {4, 7, 302, 402, 403, 404}) && !(same(R2x, C::R2) && same(R1x, C::R1)))
        return false;
    if (n == 7 && !(same(Zx, C::Z) && same(Ax, C::A)))
        return false;

    if (!at(operatingTemperature))
        return false;
    if (!(same(Er, C::E) && same(Beta, C::Beta) && same(Xi, C::Xi) && same(Delm, C::Delta)))
        return false;
    if (n == 202 || n == 702)
        return true;
    if ((n == 0 || n == 8) && !(same(Rpt, C::Rpt) && same(Rmt, C::Rmt) && same(Rmtt, C::Rmtt)))
        return false;
    if ((n == 1 || n == 3) && !(SigD == AllowableForResource(resource)))
        return false;
    if (n == 2 && !(same(Slim, C::Slim) && same(AT, C::At) && same(Rmt, C::Rmt)))
        return false;
    if (OneOf(n, {4, 7, 302, 402, 403, 404}) && !(same(R2n, C::R2) && same(R1n, C::R1)))
        return false;
    if (n == 7 && !(same(Zr, C::Z) && same(Ar, C::A)))
        return false;

    // This step runs for norm 2 too, which compares nothing at the test temperature, so a table
    // that cannot be read there is still a mismatch.
    if (!at(testTemperature))
        return false;
    if ((n == 0 || n == 8) && !(same(Rptg, C::Rpt) && same(Rmtg, C::Rmt)))
        return false;
    if ((n == 1 || n == 3) && !(GG == AllowableForResource(resource)))
        return false;
    if (OneOf(n, {4, 7, 302, 402, 403, 404}) && !(same(R2i, C::R2) && same(R1i, C::R1)))
        return false;
    return true;
}
