#pragma once
// A steel grade of the pipeline's material list: a row of the material base
// with its own copy of the property table (one row per temperature,
// temperatures ascending), so that a project carries its materials with it.
// Segments and rigid rings name a grade by its 1-based list position and take
// their values from it by interpolation in temperature.
#include <cstdint>
#include <cstdio>
#include <string>

#include "ElementList.h"

class CByteBuffer;
class TMat;

// Values a property row keeps; further table fields are not kept.
inline constexpr int MaterialColumnLimit = 19;

// One property row of a grade: column 0 the temperature in °C, then the
// columns of the grade's layout.
class THarmat {
public:
    explicit THarmat(TMat* owner = nullptr) : Owner(owner) {}
    TMat* Owner;
    float Values[MaterialColumnLimit] = {};
};

// The one shared row that every interpolation fills and the current-value
// accessors read. User-interface thread only.
extern float CurrentPropertyRow[MaterialColumnLimit];

// The named columns of the layouts; where a norm's layout has no such column
// its value is 0.
enum class TMatColumn {
    T, E, Poisson, Beta, Xi, Delta, Rpt, Rmt, Rmtt, At, Slim, Z, A,
    R2,  // yield: R2, RPT (norm 7), SIGT (302)
    R1,  // tensile: R1, RMT (norm 7), SIGV (302)
    R1d, R1p, R21, R202, Rp, R1c, R2c, Tau1, Tau2, Eps, Sig, Xip
};

// Index of a column in the layout of a norm (the polymer layout when asked);
// -1 when the layout has none.
int MaterialColumnIndex(int normCode, TMatColumn column, bool polymer = false);
// The current row's value of a column; the Poisson ratio reads 0 as 0.3.
float CurrentColumnValue(int normCode, TMatColumn column, bool polymer = false);

// Interpolates a property table file straight into the current row, column 0
// included: -1 when it does not open or holds no record, 1 below its first
// temperature, 2 above its last, 0 inside. No message and no norm check. A
// table without a Poisson field has its fields from poissonColumn on moved up
// by one, as the grades load them (-1: fields taken as they stand).
int InterpolateMaterialTable(const std::string& path, float t, int poissonColumn = -1);

// The allowable stress for a design resource in hours from the current row's
// columns 5 to 9 (10 000, 100 000, 200 000, 300 000, 400 000 hours); 0 outside.
float AllowableForResource(float resource);

class TMat : public CPointerList<THarmat> {
public:
    explicit TMat(int normCode = 0);
    TMat(const TMat&) = delete;
    TMat& operator=(const TMat&) = delete;
    virtual ~TMat();

    // Class 0 with the column count of the norm's layout.
    static TMat* CreateForNorm(int normCode);
    // Class 6 with the polymer layout.
    static TMat* CreatePolymerGrade(int normCode);

    virtual bool IsValid() const;
    // The block of "MATERIAL,%d"; the pipeline writes that line and the "END" after it.
    virtual void WriteDatRecords(std::FILE* stream, int number = 0) const;

    void SetName(const char* text);
    void SetStandard(const char* text);
    void SetComment(const char* text);
    // Appends a zeroed row and answers it.
    THarmat* AddRow();

    bool IsPolymer() const { return Class > 5; }
    float MinTemperature() const;
    float MaxTemperature() const;
    // Column of the Poisson ratio in this grade's rows; -1 when none.
    int PoissonColumn() const;

    // Loads record r (from 1) of the branch's grade list with its rows and
    // polymer factors. False, with the grade as it was, when the list, the
    // record, the property table or a named coefficient record cannot be read;
    // failedFile then gets the path of the file that failed.
    bool LoadFromDatabase(int record, std::string* failedFile = nullptr);
    // False for code -1, a table that does not open or has no records; the
    // rows stay as they were then.
    bool LoadRows(const std::string& path);
    // 0, 253 when the record cannot be read, 255 when the table does not open.
    int LoadPolymerFactors(const std::string& path, int record);
    // Whether the grade is still the base's: with existenceOnly only that its
    // record is there. The column count is set again from the class on the way.
    bool MatchesDatabase(bool existenceOnly);

    bool Differs(const TMat& other) const;

    // "n. name (code)" with the governing document of the grade's norm when it
    // is not the project's; the project's norm is the current pipeline's.
    std::string FormatCaption(int number) const;
    std::string FormatCaption(int number, int projectNorm) const;

    // Fills the current row at temperature t: -1 without rows, -4 when the
    // grade belongs to another industry branch (values 0), 1 below the table,
    // 2 above it, 0 inside; messages go to the caller's text.
    int Interpolate(float t, std::string* message = nullptr) const;
    int Interpolate(float t, std::string* message, int projectNorm) const;
    // The current row's value of a column by this grade's norm.
    float CurrentValue(TMatColumn column) const;

    // The project-file record (after the tag 18 the pipeline writes); the
    // release is not looked at. A failed read keeps the grade as it was.
    bool ReadFromStream(std::FILE* file, int release = 0);
    void WriteToStream(std::FILE* file, int release = 0) const;

    // The clipboard image; a read that fails throws the buffer's text and
    // keeps the grade as it was.
    std::uint32_t PackedSize() const;
    void WriteToBuffer(CByteBuffer& buffer) const;
    void ReadFromBuffer(CByteBuffer& buffer);

    std::int32_t NormCode;
    // Record number (from 1) in the branch's grade list; 0 own grade; -1 kept by content only.
    std::int32_t Code = 0;
    std::string Name;
    std::string Standard;
    std::string Comment;
    std::int32_t Class = 0;
    bool PolymerFlag = false;
    std::int32_t ColumnCount = 0;
    float A1 = 0.0f, A2 = 0.0f, B1 = 0.0f, B2 = 0.0f, G1 = 0.0f, G2 = 0.0f, J1 = 0.0f, J2 = 0.0f;
    float K1 = 1.0f, K2 = 1.0f, K3 = 1.0f, K4 = 1.0f;

private:
    void DeleteRows();
    // Exchanges everything but the identity of the object; rows change owner.
    void SwapContents(TMat& other);
    template <class Reader>
    void ReadImage(Reader& in, bool poissonCorrection);
};
