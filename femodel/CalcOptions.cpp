/*
 * Holds the name tables of the calculation settings and moves the settings between the record and
 * three forms: a versioned document stream, an exchange buffer and command text. Each binary form
 * has its field order in one visitor, shared by writer and reader, so the two cannot drift apart.
 * Both readers fill a copy that starts from the current values and then replace the record with
 * it, so a field that the form or version lacks keeps what it had. The text form is written only.
 */
#include "CalcOptions.h"

#include <tuple>

#include "OptionItems.h"
#include "TextTools.h"

// The codes skip 3, so a code is not an index into the table. The closing row repeats code 0 and
// is told apart by its null name.
const TLabelledEntry AnalysisKindTable[] = {
    {0, "elastic", "Линейно-упругий расчёт"},
    {1, "mse", "Формирование матричного СЭ"},
    {2, "temp", "Стационарная задача теплопроводности"},
    {4, "eigp", "Расчёт собственных частот и форм"},
    {5, "plastic", "Расчёт с учётом пластических деформаций"},
    {6, "autofre", "Расчёт с учётом автофретирования"},
    {7, "limitload", "Определение предельной нагрузки"},
    {0, nullptr, nullptr},
};

const TLabelledEntry MatrixFormatTable[] = {
    {0, "none", "Нет"},
    {1, "veltor", "ВЕЛТОР"},
    {2, "petsc", "PETSc"},
    {3, "mm", "Matrix Market"},
    {4, "hb", "Harwell-Boeing"},
    {0, nullptr, nullptr},
};

const TLabelledEntry NonlinearMethodTable[] = {
    {0, "MNR", "Модифицированный Ньютона-Рафсона"},
    {1, "NR", "Ньютона-Рафсона"},
    {0, nullptr, nullptr},
};

// Code 2 has a name here, but the text writer puts the step number in its place.
const TLabelledEntry OutresModeTable[] = {
    {0, "LAST", "Запись последнего шага"},
    {1, "ALL", "Запись каждого шага"},
    {2, "NTH", "Запись каждого N-го шага"},
    {0, nullptr, nullptr},
};

namespace {
constexpr int kFirstVersion = 201306;

// The stored words in the order and under the gates of the document file;
// one walk serves the writer (const record) and the reader.
template <class R, class Io>
void VisitStream(R& r, int v, Io&& io)
{
    // For an older version nothing is stored and nothing is read.
    if (v < kFirstVersion)
        return;
    io(r.optionA, r.optionB, r.solver, r.preconditioner, r.tolerance, r.iterationLimit);
    // Only the version tells the reader which words are present, so moving a gate or a word shifts
    // all that follows. Version 201511 stores LOADSTEP and EQITER; 201605 adds EQEPS and SUBSTEP,
    // 201609 CONSISTENTMTX and NEWTONEPS. Above 201904 LINEARPART comes in right after LOADSTEP,
    // hence the separate list.
    if (v > 201505) {
        io(r.LOADSTEP);
        if (v > 201904) {
            io(r.LINEARPART, r.EQITER, r.EQEPS, r.SUBSTEP, r.CONSISTENTMTX, r.NEWTONEPS);
        } else if (v >= 201511) {
            io(r.EQITER);
            if (v >= 201605) {
                io(r.EQEPS, r.SUBSTEP);
                if (v > 201608)
                    io(r.CONSISTENTMTX, r.NEWTONEPS);
            }
        }
    }
    io(r.outputForm, r.optionE, r.optionF);
    if (v >= 201602)
        io(r.optionG);
    if (v >= 201711)
        io(r.TEXTINP, r.TEXTRES, r.LOADSCALE);
    // The kind of analysis comes last here, since a document up to 201807 has none; reading one
    // leaves the current kind alone.
    if (v > 201807)
        io(r.kind, r.NMETHOD, r.outresMode, r.outresStep);
}

// The buffer form has no version, so packer and unpacker must agree on this exact order. It
// differs from the stream: kind comes first, SUBSTEP precedes EQEPS, and words such as BISECTION
// and SHIFT are carried too.
template <class R, class Io>
void VisitPacked(R& r, Io&& io)
{
    io(r.kind, r.optionA, r.optionB, r.solver, r.preconditioner, r.tolerance, r.iterationLimit, r.NMETHOD,
       r.LOADSTEP, r.LINEARPART, r.EQITER, r.SUBSTEP, r.EQEPS, r.CONSISTENTMTX, r.NEWTONEPS, r.BISECTION,
       r.LINESEARCH, r.LOADSCALE, r.RESULTIFSTOP);
    io(r.LARGEDISPLACEMENT, r.optionC, r.optionD, r.outresMode, r.outresStep);
    io(r.outputForm, r.optionE, r.optionF, r.matrixFormat, r.optionG, r.TEXTINP, r.TEXTRES, r.shiftFlag, r.SHIFT);
}

// The words that IsEqual compares: all but E, F and the run-time words.
constexpr auto kComparedWords = std::make_tuple(
    &CCalcOptions::kind, &CCalcOptions::optionA, &CCalcOptions::optionB, &CCalcOptions::solver,
    &CCalcOptions::preconditioner, &CCalcOptions::tolerance, &CCalcOptions::iterationLimit, &CCalcOptions::NMETHOD,
    &CCalcOptions::LOADSTEP, &CCalcOptions::LINEARPART, &CCalcOptions::EQITER, &CCalcOptions::SUBSTEP,
    &CCalcOptions::EQEPS, &CCalcOptions::CONSISTENTMTX, &CCalcOptions::NEWTONEPS, &CCalcOptions::BISECTION,
    &CCalcOptions::LINESEARCH, &CCalcOptions::LOADSCALE, &CCalcOptions::RESULTIFSTOP, &CCalcOptions::outresMode,
    &CCalcOptions::outresStep, &CCalcOptions::LARGEDISPLACEMENT, &CCalcOptions::optionC, &CCalcOptions::optionD,
    &CCalcOptions::outputForm, &CCalcOptions::matrixFormat, &CCalcOptions::optionG, &CCalcOptions::TEXTINP,
    &CCalcOptions::TEXTRES);

// An unknown code gives an empty string, because the result goes straight to a %s.
const char* KeyOf(std::int32_t code, const TLabelledEntry* table)
{
    const char* key = FindLabelByCode(code, table);
    return key != nullptr ? key : "";
}
} // namespace

// Copies everything and then puts back four words, so E, F and the two shift words stay with the
// target.
CCalcOptions& CCalcOptions::Assign(const CCalcOptions& other)
{
    const CCalcOptions kept = *this;
    *this = other;
    optionE = kept.optionE;
    optionF = kept.optionF;
    shiftFlag = kept.shiftFlag;
    SHIFT = kept.SHIFT;
    return *this;
}

// Walks the list of member pointers and stops at the first difference. A new field counts only
// once it is added to that list.
bool CCalcOptions::IsEqual(const CCalcOptions& other) const
{
    // Floats compare as floats, so a NaN is never equal.
    return std::apply([&](auto... word) { return ((this->*word == other.*word) && ...); }, kComparedWords);
}

void CCalcOptions::WriteStream(std::FILE* stream, int version) const
{
    VisitStream(*this, version, [&](const auto&... x) { PutItems(stream, x...); });
}

void CCalcOptions::ReadStream(std::FILE* stream, int version)
{
    // Reading version 201510, for example, takes LOADSTEP from the stream while EQITER keeps the
    // value copied here.
    CCalcOptions read = *this;
    VisitStream(read, version, [&](auto&... x) { GetItems(stream, x...); });
    *this = read;
}

void CCalcOptions::PackToBuffer(CByteBuffer& buffer) const
{
    VisitPacked(*this, [&](const auto&... x) { PackItems(buffer, x...); });
}

void CCalcOptions::UnpackFromBuffer(CByteBuffer& buffer)
{
    CCalcOptions read = *this;
    VisitPacked(read, [&](auto&... x) { UnpackItems(buffer, x...); });
    *this = read;
}

void CCalcOptions::WriteText(std::FILE* file) const
{
    FilePrintf(file, "CALCOPT, NMETHOD, %s\n", KeyOf(NMETHOD, NonlinearMethodTable));
    FilePrintf(file, "CALCOPT, LOADSTEP, %d\n", LOADSTEP);
    FilePrintf(file, "CALCOPT, LINEARPART, %d\n", LINEARPART);
    FilePrintf(file, "CALCOPT, EQEPS, %G\n", static_cast<double>(EQEPS));
    FilePrintf(file, "CALCOPT, NEWTONEPS, %G\n", static_cast<double>(NEWTONEPS));
    FilePrintf(file, "CALCOPT, EQITER, %d\n", EQITER);
    FilePrintf(file, "CALCOPT, SUBSTEP, %d\n", SUBSTEP);
    FilePrintf(file, "CALCOPT, CONSISTENTMTX, %d\n", CONSISTENTMTX);
    FilePrintf(file, "CALCOPT, BISECTION, %d\n", BISECTION);
    FilePrintf(file, "CALCOPT, LINESEARCH, %d\n", LINESEARCH);
    FilePrintf(file, "CALCOPT, LOADSCALE, %G\n", static_cast<double>(LOADSCALE));
    FilePrintf(file, "CALCOPT, RESULTIFSTOP, %d\n", RESULTIFSTOP);
    // Written only when set, and any nonzero value goes out as 1.
    if (LARGEDISPLACEMENT != 0)
        FilePrintf(file, "CALCOPT, LARGEDISPLACEMENT, %d\n", 1);
    // The value itself decides whether the line appears; shiftFlag is not consulted.
    if (SHIFT != 0.0f)
        FilePrintf(file, "CALCOPT, SHIFT, %G\n", static_cast<double>(SHIFT));
    // Every N-th step is written as its number: mode 2 with step 5 gives "OUTRES, ALL, 5", while
    // mode 0 gives "OUTRES, ALL, LAST".
    if (outresMode == 2)
        FilePrintf(file, "OUTRES, ALL, %d\n", outresStep);
    else
        FilePrintf(file, "OUTRES, ALL, %s\n", KeyOf(outresMode, OutresModeTable));
    FilePrintf(file, "OUTRES, ALL, TEXTINP, %d\n", TEXTINP);
    FilePrintf(file, "OUTRES, ALL, TEXTRES, %d\n", TEXTRES);
}

void TCalcOptionsExchange::PackToBuffer(CByteBuffer& buffer) const
{
    calc.PackToBuffer(buffer);
    form.PackToBuffer(buffer);
    buffer.Write(resultFlags);
    buffer.Write(mode);
}

// Must read in the order the packer wrote: the calculation words, the form, then the two closing
// fields. Nothing written here marks where one part ends.
void TCalcOptionsExchange::UnpackFromBuffer(CByteBuffer& buffer)
{
    calc.UnpackFromBuffer(buffer);
    form.UnpackFromBuffer(buffer);
    buffer.Read(resultFlags);
    buffer.Read(mode);
}
