#pragma once
// A matrix superelement: a part of a structure held as reduced matrices at
// its external nodes (model nodes by number), with internal vibration modes
// coupled to them and load vectors. The pipeline keeps two lists: those taken
// into account (matrices imported, written to a matrix file of their own)
// and those the solver is to form.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Element.h"

// One external node; also its 16-byte project-file form.
struct TMSENode {
    std::int32_t Number = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
static_assert(sizeof(TMSENode) == 16, "a node record is 16 bytes");

// Matrix types.
inline constexpr std::int32_t MSEStiffness = 1;
inline constexpr std::int32_t MSEMass = 2;
inline constexpr std::int32_t MSELoads = 3;
inline constexpr std::int32_t MSEAdditionalMass = 20;

// One matrix or load vector. Stiffness and mass hold the upper triangle row
// by row, a load vector one value per degree of freedom, the additional mass
// n rows of c modes and a last row of inverse modal stiffnesses.
class TMSEMatrix {
public:
    // Values zeroed. The caller has checked the count (GetValueCount).
    TMSEMatrix(std::int32_t type, std::int32_t n, std::int32_t second);

    // The value count of a type; -1 for a negative order or mode count.
    static std::int64_t GetValueCount(std::int32_t type, std::int32_t n, std::int32_t second);
    static bool IsKnownType(std::int32_t type);

    std::size_t GetCount() const { return Values.size(); }
    double& operator[](std::size_t i) { return Values[i]; }
    double operator[](std::size_t i) const { return Values[i]; }
    // Element (i, j), j >= i, of a triangle.
    static std::size_t TriangleIndex(std::int32_t n, std::int32_t i, std::int32_t j);

    // int32 type, reserved, n, second word, then the values as doubles.
    void WriteToStream(std::FILE* file) const;
    // Null (and the reason thrown as a text) when the record is malformed
    // or holds more values than the file has left.
    static std::unique_ptr<TMSEMatrix> ReadFromStream(std::FILE* file);

    // The header line and the values six to a line in the D form.
    void WriteMatrixFile(std::FILE* file) const;

    std::int32_t N;
    std::int32_t Second;   // stage (1, 3), modes (20), 2 for imported masses
    std::int32_t Type;
    std::int32_t Reserved = 0;
    std::vector<double> Values;
};

class TMSE : public TElement {
public:
    TMSE();
    ~TMSE() override;

    TElement* CreateNew() const override { return new TMSE(); }
    TElement* Clone() const override;
    int GetKindCode() const override { return 14; }

    // The record at the file's release; a malformed record answers false and
    // leaves the superelement as it was.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;

    bool IsSameClass(const TElement*) const override { return true; }
    bool MatchesGiven(const TElement*) const override { return true; }

    void Assign(const TMSE& other);
    // Null makes the text absent. SetName is the base's.
    void SetMatrixFileName(const char* text);
    const char* GetMatrixFileName() const { return MatrixFileName ? MatrixFileName->c_str() : nullptr; }
    // Everything but the matrices.
    bool IsEqual(const TMSE& other) const;
    bool Differs(const TMSE& other) const { return !IsEqual(other); }

    // The superelement's own text format. Writing when the file cannot be
    // made writes nothing and answers false. Reading and the import append
    // to the matrices only when the whole file is sound; else they answer
    // false and the matrices stay as they were.
    bool WriteMatrixFile(const char* path) const;
    bool ReadMatrixFile(const char* path);
    bool ImportAnsysMatrices(const char* path);
    // The same on open streams (the fuzz targets and tests feed these).
    bool ReadMatrixFile(std::FILE* file);
    bool ImportAnsysMatrices(std::FILE* file);

    // The "UMSE" block of the k-th superelement of the account list: its
    // matrices go to matrixPath ("%s.se%d" beside the data file).
    void WriteAccountRecord(std::FILE* stream, int k, const char* matrixPath) const;
    // The "FMSE" block of the k-th superelement of the formation list.
    void WriteFormationRecord(std::FILE* stream, int k) const;

    // Coordinates of the external nodes from the runs that meet there.
    void UpdateNodeCoordinates();
    bool HasNode(std::int32_t number) const;

    std::vector<TMSENode> Nodes;
    std::optional<std::string> MatrixFileName;
    float ScaleStiff = 1.0f;
    float ScaleMass = 1.0f;
    float ScaleLoad = 1.0f;
    float Angles[3] = {0.0f, 0.0f, 0.0f};
    std::int32_t ModeCount = 0;   // internal vibration modes
    std::uint8_t Active = 1;
    std::vector<std::unique_ptr<TMSEMatrix>> Matrices;
};

// Shared by the matrix-file reader and the import: one physical line without
// its line end (false at the end of the file), and one number of a line in
// the C form, 'D' exponents included (false for anything else).
bool ReadMSETextLine(std::FILE* file, std::string& line);
bool ParseMSENumber(std::string_view token, double& value);
