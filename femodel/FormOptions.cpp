// The modal and CMS option record.
#include <cstring>
#include <exception>

#include "CalcOptions.h"
#include "OptionItems.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// In the span from 201006 to 201110 an extra flag word follows MCMS; from 201106 the CMS solver
// fields are present too, so a file of version 201107 has both.
constexpr int kCmsVersion = 201006;
constexpr int kLastFlagVersion = 201110;
constexpr int kCmsSolverVersion = 201106;
constexpr int kRigidBodyVersion = 201301;

// File order of the fields that every version holds. MaxIt, EpsIt, SCLK, SCLM and SCLF are in
// neither this list nor the tail, so they are compared and packed but not kept in the file.
template <class R, class Io>
void VisitHead(R& r, Io&& io)
{
    io(r.MET, r.cProVec, r.cBlock, r.Solver, r.PCType);
    io(r.uAddm, r.cFreIter, r.cFreOut, r.cFreMax, r.EpsFre);
    io(r.RangeFre[0], r.RangeFre[1], r.TypNorm, r.optionWord, r.SHIFT);
}

// These fields close the record, each group appearing from its own version on; writer and reader
// share the list, so their conditions cannot drift apart.
template <class R, class Io>
void VisitTail(R& r, int v, Io&& io)
{
    if (v >= kCmsSolverVersion)
        io(r.cmsMET, r.cmsWord1, r.cmsWord2, r.cmsWord3, r.CFREE, r.CFIX);
    if (v >= kRigidBodyVersion)
        io(r.DEFRB, r.CRB, r.TOLERRB);
}

// The packed image: the name, then thirty words (no upper frequency bound).
template <class R, class Io>
void VisitPacked(R& r, Io&& io)
{
    io(r.MET, r.cProVec, r.cBlock, r.Solver, r.PCType, r.MaxIt, r.EpsIt, r.uAddm, r.cFreIter, r.cFreOut, r.cFreMax,
       r.EpsFre, r.RangeFre[0], r.TypNorm, r.optionWord, r.SHIFT, r.MCMS, r.CFREE, r.CFIX, r.FRMT, r.cmsMET,
       r.cmsWord1, r.cmsWord2, r.cmsWord3, r.DEFRB, r.CRB, r.TOLERRB, r.SCLK, r.SCLM, r.SCLF);
}

// Used for comparison only: it adds the upper frequency bound, so two records that differ just
// there are unequal although their packed images match.
template <class R, class Io>
void VisitWords(R& r, Io&& io)
{
    VisitPacked(r, io);
    io(r.RangeFre[1]);
}
} // namespace

CFormOptions& CFormOptions::Assign(const CFormOptions& other)
{
    // The copy below takes the name too, so the old one is saved first and restored when the
    // source has no CMS method (MCMS 0 or less).
    char kept[kNameSize];
    std::memcpy(kept, name, kNameSize);
    *this = other;
    if (other.MCMS <= 0)
        std::memcpy(name, kept, kNameSize);
    return *this;
}

bool CFormOptions::IsEqual(const CFormOptions& other) const
{
    const auto words = [](const CFormOptions& r, auto&& io) { VisitWords(r, io); };
    if (CollectWords(*this, words) != CollectWords(other, words))
        return false;
    // MCMS is among the words already found equal, so one side decides whether the names count.
    return MCMS <= 0 || std::strncmp(name, other.name, kNameSize) == 0;
}

void CFormOptions::WriteStream(std::FILE* stream, int version) const
{
    VisitHead(*this, [&](const auto&... x) { PutItems(stream, x...); });
    if (version >= kCmsVersion) {
        PutItems(stream, MCMS);
        // The flag repeats what MCMS already tells; ReadStream consumes it and drops it, but it
        // must be written to keep the later fields in place.
        if (version <= kLastFlagVersion)
            PutItems(stream, static_cast<std::int32_t>(MCMS > 0 ? 1 : 0));
        PutItems(stream, FRMT);
        if (MCMS > 0) {
            // One more than the text, for the closing byte: a name of 5 characters gives 6, and
            // the longest possible gives 260.
            const std::int32_t length = static_cast<std::int32_t>(strnlen(name, kNameSize - 1)) + 1;
            PutItems(stream, length);
            WriteFileBlock(stream, name, static_cast<std::size_t>(length - 1));
            WriteFileBlock(stream, "", 1);
        }
    }
    VisitTail(*this, version, [&](const auto&... x) { PutItems(stream, x...); });
}

bool CFormOptions::ReadStream(std::FILE* stream, int version)
{
    // Reading into a copy keeps the record intact on failure, and fields that the file lacks
    // retain their current values.
    CFormOptions read = *this;
    try {
        VisitHead(read, [&](auto&... x) { GetItems(stream, x...); });
        if (version >= kCmsVersion) {
            GetItems(stream, read.MCMS);
            if (version <= kLastFlagVersion) {
                std::int32_t dropped = 0;
                GetItems(stream, dropped);
            }
            GetItems(stream, read.FRMT);
            if (read.MCMS > 0) {
                std::int32_t length = 0;
                GetItems(stream, length);
                // The name field holds 260 bytes with its terminator.
                if (length < 0 || length > kNameSize)
                    ThrowText("Нарушение дипазона");
                // Clearing the field first ends a short name even if its bytes carry no
                // terminator, and a length of 0 leaves the name empty. The line after the read
                // covers a name that fills all 260 bytes.
                std::memset(read.name, 0, kNameSize);
                ReadFileBlock(stream, read.name, static_cast<std::size_t>(length));
                read.name[kNameSize - 1] = '\0';
            }
        }
        VisitTail(read, version, [&](auto&... x) { GetItems(stream, x...); });
    } catch (const std::exception&) {
        return false;
    }
    *this = read;
    return true;
}

// The name leads the image and is written at full size whatever MCMS is, so the words after it
// have a fixed offset.
void CFormOptions::PackToBuffer(CByteBuffer& buffer) const
{
    buffer.WriteBytes(name, kNameSize);
    VisitPacked(*this, [&](const auto&... x) { PackItems(buffer, x...); });
}

void CFormOptions::UnpackFromBuffer(CByteBuffer& buffer)
{
    // RangeFre[1] is not in the image, so it keeps this record's value; a buffer that throws
    // partway changes nothing.
    CFormOptions read = *this;
    buffer.ReadBytes(read.name, kNameSize);
    read.name[kNameSize - 1] = '\0';
    VisitPacked(read, [&](auto&... x) { UnpackItems(buffer, x...); });
    *this = read;
}

// The text form stops at TypNorm: SHIFT and the CMS fields are not written. %G gives six
// significant digits, so 0.00001 appears as 1E-05 and longer fractions are rounded.
void CFormOptions::WriteText(std::FILE* file) const
{
    FilePrintf(file, "FORMOPT,MET,%d\n", MET);
    FilePrintf(file, "FORMOPT,cProVec,%d\n", cProVec);
    FilePrintf(file, "FORMOPT,cBlock,%d\n", cBlock);
    FilePrintf(file, "FORMOPT,Solver,%d\n", Solver);
    FilePrintf(file, "FORMOPT,PCType,%d\n", PCType);
    FilePrintf(file, "FORMOPT,MaxIt,%d\n", MaxIt);
    FilePrintf(file, "FORMOPT,EpsIt,%G\n", static_cast<double>(EpsIt));
    FilePrintf(file, "FORMOPT,uAddm,%d\n", uAddm);
    FilePrintf(file, "FORMOPT,cFreIter,%d\n", cFreIter);
    FilePrintf(file, "FORMOPT,cFreOut,%d\n", cFreOut);
    FilePrintf(file, "FORMOPT,cFreMax,%d\n", cFreMax);
    FilePrintf(file, "FORMOPT,EpsFre,%G\n", static_cast<double>(EpsFre));
    FilePrintf(file, "FORMOPT,RangeFre,%G,%G\n", static_cast<double>(RangeFre[0]), static_cast<double>(RangeFre[1]));
    FilePrintf(file, "FORMOPT,TypNorm,%d\n", TypNorm);
}
