// The direct dynamic and the response-spectrum seismic option records.
#include "CalcOptions.h"
#include "OptionItems.h"
#include "RecordIO.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// The one list of the plain fields, shared by writing, reading and comparing. R is deduced as
// const or not, so the same list serves all three. Its order is the order in the stream: moving or
// adding a field changes the binary format.
template <class R, class Io>
void VisitDynWords(R& r, Io&& io)
{
    io(r.MET, r.TypStep, r.TypAcel, r.TypForce, r.DynAsSta, r.TypNeli, r.OutRes, r.NStep, r.NCheck);
    io(r.DispInc, r.DispDec, r.mInc, r.mDec, r.Param[0], r.Param[1], r.Damp[0], r.Damp[1], r.Time, r.dt);
}

// Works like VisitDynWords. cForm and KCorr are left out because the count must be known before
// the coefficients can be read.
template <class R, class Io>
void VisitSeismWords(R& r, Io&& io)
{
    io(r.TypSpe, r.cDir, r.TypCor, r.OutRes, r.uSta, r.uYash, r.uOtbrFre, r.RangeFre[0], r.RangeFre[1], r.Time);
}

// itemSize is the least number of bytes one item takes. The count is tested against the file
// before the caller sizes anything by it, so a damaged count throws instead of causing a huge
// allocation.
std::int32_t ReadCount(std::FILE* stream, std::int64_t itemSize)
{
    std::int32_t count = 0;
    GetItems(stream, count);
    if (!CountFitsInFile(stream, count, itemSize))
        ThrowText("Нарушение дипазона");
    return count;
}
} // namespace

CDynOptions& CDynOptions::Assign(const CDynOptions& other)
{
    if (&other != this)
        *this = other;
    return *this;
}

bool CDynOptions::IsEqual(const CDynOptions& other) const
{
    const auto words = [](const CDynOptions& r, auto&& io) { VisitDynWords(r, io); };
    // The steps are not in the word list, so they are compared on their own.
    return CollectWords(*this, words) == CollectWords(other, words) && steps == other.steps;
}

// Layout: the plain fields, the number of rows, then the rows. ReadStream must follow the same
// order.
void CDynOptions::WriteStream(std::FILE* stream, int) const
{
    VisitDynWords(*this, [&](const auto&... x) { PutItems(stream, x...); });
    PutItems(stream, steps.GetRowCount());
    for (std::int32_t i = 0; i < steps.GetRowCount(); ++i)
        steps[i].WriteToFile(stream);
}

// Reads into a copy and assigns it only at the end, so a throw halfway leaves this object as it
// was.
void CDynOptions::ReadStream(std::FILE* stream, int)
{
    CDynOptions read = *this;
    VisitDynWords(read, [&](auto&... x) { GetItems(stream, x...); });
    // Every row takes at least its count word.
    read.steps.SetRowCount(ReadCount(stream, 4));
    for (std::int32_t i = 0; i < read.steps.GetRowCount(); ++i)
        if (!read.steps[i].ReadFromFile(stream))
            ThrowText("Ошибка при чтении файла!");
    *this = read;
}

void CDynOptions::WriteText(std::FILE* file) const
{
    // Widens a float to the double that %G expects.
    const auto g = [](float x) { return static_cast<double>(x); };
    FilePrintf(file, "DYNOPT,MET,%d\n", MET);
    FilePrintf(file, "DYNOPT,TypStep,%d\n", TypStep);
    FilePrintf(file, "DYNOPT,TypAcel,%d\n", TypAcel);
    FilePrintf(file, "DYNOPT,TypForce,%d\n", TypForce);
    FilePrintf(file, "DYNOPT,DynAsSta,%d\n", DynAsSta);
    FilePrintf(file, "DYNOPT,TypNeli,%d\n", TypNeli);
    FilePrintf(file, "DYNOPT,OutRes,%d\n", OutRes);
    FilePrintf(file, "DYNOPT,NStep,%d\n", NStep);
    FilePrintf(file, "DYNOPT,NCheck,%d\n", NCheck);
    FilePrintf(file, "DYNOPT,DispInc,%G\n", g(DispInc));
    FilePrintf(file, "DYNOPT,DispDec,%G\n", g(DispDec));
    FilePrintf(file, "DYNOPT,mInc,%G\n", g(mInc));
    FilePrintf(file, "DYNOPT,mDec,%G\n", g(mDec));
    // %G keeps six significant digits, so the text is less exact than the stream: 0.1234567 is
    // written as 0.123457.
    FilePrintf(file, "DYNOPT,Param,%G,%G\n", g(Param[0]), g(Param[1]));
    FilePrintf(file, "DYNOPT,Damp,%G,%G\n", g(Damp[0]), g(Damp[1]));
    FilePrintf(file, "DYNOPT,Time,%G\n", g(Time));
    FilePrintf(file, "DYNOPT,dt,%G\n", g(dt));
    FilePrintf(file, "DYNOPT,cStep,%d\n", steps.GetRowCount());
    for (std::int32_t i = 0; i < steps.GetRowCount(); ++i) {
        const CDoubleArray& row = steps[i];
        // A text step has exactly two values: a shorter row is filled up with 0, and values after
        // the second are not written.
        FilePrintf(file, "DYNOPT,STEP,%G,%G\n", row.GetCount() > 0 ? row[0] : 0.0, row.GetCount() > 1 ? row[1] : 0.0);
    }
}

// Keeps cForm and the length of KCorr in step. The same count leaves the coefficients alone; a new
// one resets them all, so going from 3 to 5 gives five zeros and not three old values and two
// zeros.
void CSeismOptions::SetFormCount(std::int32_t n)
{
    if (n == cForm)
        return;
    cForm = n;
    // A negative count gives an empty list instead of being turned into a huge unsigned size.
    KCorr.assign(static_cast<std::size_t>(n > 0 ? n : 0), 0.0f);
}

CSeismOptions& CSeismOptions::Assign(const CSeismOptions& other)
{
    if (&other != this)
        *this = other;
    return *this;
}

bool CSeismOptions::IsEqual(const CSeismOptions& other) const
{
    const auto words = [](const CSeismOptions& r, auto&& io) {
        // The count and the coefficients join the word list here, so one comparison covers the
        // whole record.
        io(r.cForm);
        VisitSeismWords(r, io);
        for (const float k : r.KCorr)
            io(k);
    };
    return CollectWords(*this, words) == CollectWords(other, words);
}

// Unlike in CDynOptions, the variable part comes first: count, coefficients, then the plain
// fields.
void CSeismOptions::WriteStream(std::FILE* stream, int) const
{
    PutItems(stream, cForm);
    for (const float k : KCorr)
        PutItems(stream, k);
    VisitSeismWords(*this, [&](const auto&... x) { PutItems(stream, x...); });
}

void CSeismOptions::ReadStream(std::FILE* stream, int)
{
    CSeismOptions read = *this;
    // Sizes KCorr before the loop fills it. As in CDynOptions, the copy protects this object from
    // a failed read.
    read.SetFormCount(ReadCount(stream, 4));
    for (float& k : read.KCorr)
        GetItems(stream, k);
    VisitSeismWords(read, [&](auto&... x) { GetItems(stream, x...); });
    *this = read;
}

void CSeismOptions::WriteText(std::FILE* file) const
{
    FilePrintf(file, "SEISMOPT,TypSpe,%d\n", TypSpe);
    FilePrintf(file, "SEISMOPT,cDir,%d\n", cDir);
    FilePrintf(file, "SEISMOPT,TypCor,%d\n", TypCor);
    FilePrintf(file, "SEISMOPT,OutRes,%d\n", OutRes);
    FilePrintf(file, "SEISMOPT,uSta,%d\n", uSta);
    FilePrintf(file, "SEISMOPT,uYash,%d\n", uYash);
    FilePrintf(file, "SEISMOPT,uOtbrFre,%d\n", uOtbrFre);
    FilePrintf(file, "SEISMOPT,RangeFre,%G,%G\n", static_cast<double>(RangeFre[0]), static_cast<double>(RangeFre[1]));
    FilePrintf(file, "SEISMOPT,Time,%G\n", static_cast<double>(Time));
    // The KCorr lines after this one carry no index, so only their order ties a coefficient to its
    // place.
    FilePrintf(file, "SEISMOPT,cForm,%d\n", cForm);
    for (const float k : KCorr)
        FilePrintf(file, "SEISMOPT,KCorr,%G\n", static_cast<double>(k));
}
