#pragma once
// The option records of the FE analyses: the calculation (kind, solver,
// nonlinear solution, output), the modal and CMS options, the direct
// dynamic options and the response-spectrum seismic options. Each is a
// value with a stream form for the document file and a text form for the
// text model file; the first two also pack into byte buffers. A stream or
// buffer that fails leaves the record as it was.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "CodeTables.h"
#include "DoubleTable.h"

class CByteBuffer;

// {code, key word, caption} ended by a null key word.
extern const TLabelledEntry AnalysisKindTable[];
extern const TLabelledEntry EquationSolverTable[]; // names as SolverMethods.h gives them
extern const TLabelledEntry MatrixFormatTable[];
extern const TLabelledEntry NonlinearMethodTable[];
extern const TLabelledEntry OutresModeTable[];

// Analysis kinds; 8 to 10 are set by the FE commands only for their run.
enum : std::int32_t {
    AnalysisElastic = 0,
    AnalysisMatrix = 1,
    AnalysisThermal = 2,
    AnalysisModal = 4,
    AnalysisPlastic = 5,
    AnalysisAutofrettage = 6,
    AnalysisLimitLoad = 7,
    AnalysisDynamics = 8,
    AnalysisVibration = 9,
    AnalysisSeismic = 10,
};

class CCalcOptions {
public:
    // Words 1 to 25 and 28 to 31; E, F and the run-time words stay.
    CCalcOptions& Assign(const CCalcOptions& other);
    bool IsEqual(const CCalcOptions& other) const;
    bool Differs(const CCalcOptions& other) const { return !IsEqual(other); }

    void WriteStream(std::FILE* stream, int version) const;
    // Throws what the block reader throws.
    void ReadStream(std::FILE* stream, int version);
    int GetPackedSize() const { return 132; }
    void PackToBuffer(CByteBuffer& buffer) const;
    void UnpackFromBuffer(CByteBuffer& buffer);
    // The CALCOPT and OUTRES records.
    void WriteText(std::FILE* file) const;

    std::int32_t kind = 0;
    std::int32_t optionA = 1;
    std::int32_t optionB = 4;
    std::int32_t solver = 2;
    std::int32_t preconditioner = 0;
    float tolerance = 1e-5f;
    std::int32_t iterationLimit = 1000;
    std::int32_t NMETHOD = 0;
    std::int32_t LOADSTEP = 10;
    std::int32_t LINEARPART = 1;
    std::int32_t EQITER = 1000;
    std::int32_t SUBSTEP = 1;
    float EQEPS = 1e-7f;
    std::int32_t CONSISTENTMTX = 1;
    float NEWTONEPS = 1e-7f;
    std::int32_t BISECTION = 0;
    std::int32_t LINESEARCH = 0;
    float LOADSCALE = 1.0f;
    std::int32_t RESULTIFSTOP = 1;
    std::int32_t outresMode = 0; // 0 LAST, 1 ALL, 2 NTH
    std::int32_t outresStep = 1;
    std::int32_t LARGEDISPLACEMENT = 0;
    std::int32_t optionC = 1;
    std::int32_t optionD = 0;
    std::int32_t outputForm = 0; // 0 default, 1 text, 2 binary
    std::int32_t optionE = 1;
    std::int32_t optionF = 1;
    std::int32_t matrixFormat = 0;
    std::int32_t optionG = 0;
    std::int32_t TEXTINP = 0;
    std::int32_t TEXTRES = 0;
    std::int32_t shiftFlag = 0; // run-time
    float SHIFT = 0.0f;         // run-time
    // A fitting's own switch for the heat-conduction step before its static
    // run; none of the stored words carries it, so it lives with the fitting.
    std::int32_t WithThermal = 0;
    // Set by a mesh builder that fixes the fitting's analysis kind; a
    // fitting file's settings block then leaves the kind alone. Run-time.
    std::int32_t KindFixed = 0;
    // Run-time words of the fitting mesh builders: negative integration
    // codes of their element types, and the pipe's mark of a model that
    // carries its own load case.
    std::int32_t IntegrationSignFlag = 1;
    std::int32_t DirectLoadFlag = 0;
};

class CFormOptions {
public:
    static constexpr int kNameSize = 260;

    CFormOptions() { name[0] = '\0'; }
    // Every word; the name only when the source's MCMS is positive.
    CFormOptions& Assign(const CFormOptions& other);
    bool IsEqual(const CFormOptions& other) const;
    bool Differs(const CFormOptions& other) const { return !IsEqual(other); }

    void WriteStream(std::FILE* stream, int version) const;
    // False on a failure, the record then as it was.
    bool ReadStream(std::FILE* stream, int version);
    // The image takes 380 bytes; 384 are reserved.
    int GetPackedSize() const { return 384; }
    void PackToBuffer(CByteBuffer& buffer) const;
    void UnpackFromBuffer(CByteBuffer& buffer);
    void WriteText(std::FILE* file) const;
    const char* GetName() const { return name; }

    char name[kNameSize];
    std::int32_t MET = 2;
    std::int32_t cProVec = 2;
    std::int32_t cBlock = 10;
    std::int32_t Solver = 0;
    std::int32_t PCType = 0;
    std::int32_t MaxIt = 10000;
    float EpsIt = 1e-6f;
    std::int32_t uAddm = 0;
    std::int32_t cFreIter = 1000;
    std::int32_t cFreOut = 1;
    std::int32_t cFreMax = 0;
    float EpsFre = 1e-5f;
    float RangeFre[2] = {0.0f, 0.0f};
    std::int32_t TypNorm = 0;
    std::int32_t optionWord = 0;
    float SHIFT = 0.0f;
    std::int32_t MCMS = 0;
    std::int32_t CFREE = 0;
    std::int32_t CFIX = 0;
    std::int32_t FRMT = 0;
    std::int32_t cmsMET = 1;
    std::int32_t cmsWord1 = 1;
    std::int32_t cmsWord2 = 10000;
    float cmsWord3 = 1e-6f;
    std::int32_t DEFRB = 0;
    std::int32_t CRB = 0;
    float TOLERRB = 0.01f;
    float SCLK = 1.0f;
    float SCLM = 1.0f;
    float SCLF = 1.0f;
};

class CDynOptions {
public:
    CDynOptions& Assign(const CDynOptions& other);
    bool IsEqual(const CDynOptions& other) const;
    bool Differs(const CDynOptions& other) const { return !IsEqual(other); }

    void WriteStream(std::FILE* stream, int version) const;
    void ReadStream(std::FILE* stream, int version);
    void WriteText(std::FILE* file) const;

    std::int32_t MET = 0;
    std::int32_t TypStep = 0;
    std::int32_t TypAcel = 0;
    std::int32_t TypForce = 0;
    std::int32_t DynAsSta = 0;
    std::int32_t TypNeli = 0;
    std::int32_t OutRes = 0;
    std::int32_t NStep = 1;
    std::int32_t NCheck = 0;
    CDoubleTable steps{2};
    float DispInc = 0.0f;
    float DispDec = 0.0f;
    float mInc = 0.0f;
    float mDec = 0.0f;
    float Damp[2] = {0.0f, 0.0f};
    float Param[2] = {0.25f, 0.5f}; // Newmark beta and gamma
    float Time = 10.0f;
    float dt = 0.01f;
};

class CSeismOptions {
public:
    // n zeroed coefficients; nothing when the count is already n.
    void SetFormCount(std::int32_t n);
    std::int32_t GetFormCount() const { return cForm; }

    CSeismOptions& Assign(const CSeismOptions& other);
    bool IsEqual(const CSeismOptions& other) const;
    bool Differs(const CSeismOptions& other) const { return !IsEqual(other); }

    void WriteStream(std::FILE* stream, int version) const;
    void ReadStream(std::FILE* stream, int version);
    void WriteText(std::FILE* file) const;

    std::vector<float> KCorr; // cForm coefficients
    std::int32_t TypSpe = 0;
    std::int32_t cDir = 0;
    std::int32_t TypCor = 0;
    std::int32_t OutRes = 0;
    std::int32_t uSta = 0;
    std::int32_t uYash = 0;
    std::int32_t uOtbrFre = 0;
    float RangeFre[2] = {0.0f, 0.0f};
    float Time = 0.0f;

private:
    std::int32_t cForm = 0;
};

// The records handed to the parameter windows of the element library.
// Code 11: the analysis options and their sub-record, the result-state
// word and the mode byte; its image is the two records' images, the word
// and the byte.
struct TCalcOptionsExchange {
    CCalcOptions calc;
    CFormOptions form;
    std::int32_t resultFlags = 0; // bit 0 results, bit 5 thermal displacements
    std::uint8_t mode = 0;

    int GetPackedSize() const { return calc.GetPackedSize() + form.GetPackedSize() + 5; }
    void PackToBuffer(CByteBuffer& buffer) const;
    void UnpackFromBuffer(CByteBuffer& buffer);
};

// Codes 41 and 42: an option record, the result-state word and the mode byte.
struct TDynOptionsExchange {
    CDynOptions dyn;
    std::int32_t resultFlags = 0;
    std::uint8_t mode = 0;
};

struct TSeismOptionsExchange {
    CSeismOptions seism;
    std::int32_t resultFlags = 0;
    std::uint8_t mode = 0;
};
