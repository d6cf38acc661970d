/*
 * Checks the option records kept with a model, the fitting settings block, the solver name tables
 * and external nodes. An option record can take up to three outward forms: a stream whose fields
 * depend on the version, a packed image in a byte buffer, and text command lines. Writer and
 * reader can agree and both be wrong, so next to the round trips stand tests that compare the
 * bytes with an image built word by word. A field added to a record has to be added to these
 * images, sizes and version tables too. Where a read is refused, the target record must stay as it
 * was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "ByteBuffer.h"
#include "CalcOptions.h"
#include "Cp1251Assert.h"
#include "FittingSettingsBlock.h"
#include "GridModel.h"
#include "SolverMethods.h"
#include "TestStreams.h"
#include "TextError.h"

namespace {
// Every word away from its default.
CCalcOptions ChangedCalcOptions()
{
    // A new word of the record has to be set here too; otherwise a round trip would compare one
    // default with another and miss a word that was not stored.
    CCalcOptions o;
    o.kind = 5;
    o.optionA = 11;
    o.optionB = 12;
    o.solver = 100;
    o.preconditioner = 1;
    o.tolerance = 2e-6f;
    o.iterationLimit = 77;
    o.NMETHOD = 1;
    o.LOADSTEP = 20;
    o.LINEARPART = 0;
    o.EQITER = 55;
    o.SUBSTEP = 3;
    o.EQEPS = 1e-4f;
    o.CONSISTENTMTX = 0;
    o.NEWTONEPS = 1e-3f;
    o.BISECTION = 1;
    o.LINESEARCH = 1;
    o.LOADSCALE = 1.5f;
    o.RESULTIFSTOP = 0;
    o.outresMode = 2;
    o.outresStep = 5;
    o.LARGEDISPLACEMENT = 1;
    o.optionC = 7;
    o.optionD = 8;
    o.outputForm = 2;
    o.optionE = 9;
    o.optionF = 10;
    o.matrixFormat = 3;
    o.optionG = 13;
    o.TEXTINP = 1;
    o.TEXTRES = 1;
    o.shiftFlag = 1;
    o.SHIFT = 12.5f;
    return o;
}

// Expected bytes of a record: 4-byte little-endian words appended in order.
struct WordImage {
    std::string bytes;
    // Takes ints and floats, both of 4 bytes; a double or a size_t passed by mistake stops the
    // build. Arguments are appended from left to right, so a call reads in the order of the
    // record.
    template <class... T>
    WordImage& Put(T... values)
    {
        static_assert(((sizeof(T) == 4) && ...));
        (bytes.append(reinterpret_cast<const char*>(&values), 4), ...);
        return *this;
    }
};

// Every word of CCalcOptions distinct, so that no two can trade places unseen.
CCalcOptions DistinctCalcOptions()
{
    CCalcOptions o;
    // The 28 ints run from 101 to 128 and the five floats from 1.5 to 5.5, together the 33 words
    // of the packed image.
    std::int32_t i = 101;
    float f = 0.5f;
    for (std::int32_t* w : {&o.kind, &o.optionA, &o.optionB, &o.solver, &o.preconditioner, &o.iterationLimit,
                            &o.NMETHOD, &o.LOADSTEP, &o.LINEARPART, &o.EQITER, &o.SUBSTEP, &o.CONSISTENTMTX,
                            &o.BISECTION, &o.LINESEARCH, &o.RESULTIFSTOP, &o.outresMode, &o.outresStep,
                            &o.LARGEDISPLACEMENT, &o.optionC, &o.optionD, &o.outputForm, &o.optionE, &o.optionF,
                            &o.matrixFormat, &o.optionG, &o.TEXTINP, &o.TEXTRES, &o.shiftFlag})
        *w = i++;
    for (float* w : {&o.tolerance, &o.EQEPS, &o.NEWTONEPS, &o.LOADSCALE, &o.SHIFT})
        *w = f += 1.0f;
    return o;
}

// The stored words of the current release by their places: writer and
// reader share one walk, so a swap of two words would pass a round trip.
TEST(CalcOptions, StreamWordsStandInTheirPlaces)
{
    const CCalcOptions o = ChangedCalcOptions();
    TestStream stream;
    o.WriteStream(stream, 202411);
    const std::string bytes = stream.Contents();
    std::string expected;
    // Copies exactly 4 bytes, which fits because the words passed to it are std::int32_t or float.
    auto put = [&](const auto& value) { expected.append(reinterpret_cast<const char*>(&value), 4); };
    for (std::int32_t v : {o.optionA, o.optionB, o.solver, o.preconditioner})
        put(v);
    put(o.tolerance);
    put(o.iterationLimit);
    put(o.LOADSTEP);
    put(o.LINEARPART);
    put(o.EQITER);
    put(o.EQEPS);
    put(o.SUBSTEP);
    put(o.CONSISTENTMTX);
    put(o.NEWTONEPS);
    for (std::int32_t v : {o.outputForm, o.optionE, o.optionF, o.optionG, o.TEXTINP, o.TEXTRES})
        put(v);
    put(o.LOADSCALE);
    for (std::int32_t v : {o.kind, o.NMETHOD, o.outresMode, o.outresStep})
        put(v);
    // 24 words make 96 bytes. BISECTION, LINESEARCH, RESULTIFSTOP, the shift and some others are
    // set in the source record but have no place in the stream.
    ASSERT_EQ(expected.size(), 24u * 4);
    EXPECT_EQ(bytes, expected);
}

TEST(CalcOptions, StreamGatesByRelease)
{
    const CCalcOptions changed = ChangedCalcOptions();
    struct Case {
        int version;
        std::size_t words;
        bool loadStep, eqIter, eqEps, newtonEps, optionG, textWords, kindWords;
    };
    // Each row gives the number of words stored at a version and which fields are among them. The
    // count grows by what the release adds: 201605 brings EQEPS and SUBSTEP, 12 + 2 = 14, and
    // 201808 brings kind, NMETHOD and the OUTRES pair, 19 + 4 = 23.
    const Case cases[] = {
        {201305, 0, false, false, false, false, false, false, false},
        {201306, 9, false, false, false, false, false, false, false},
        {201506, 10, true, false, false, false, false, false, false},
        {201511, 11, true, true, false, false, false, false, false},
        {201604, 12, true, true, false, false, true, false, false},
        {201605, 14, true, true, true, false, true, false, false},
        {201609, 16, true, true, true, true, true, false, false},
        {201711, 19, true, true, true, true, true, true, false},
        {201808, 23, true, true, true, true, true, true, true},
        {201905, 24, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TestStream stream;
        changed.WriteStream(stream, c.version);
        EXPECT_EQ(stream.Contents().size(), c.words * 4);
        CCalcOptions read;
        read.ReadStream(stream, c.version);
        // Shows that the reader took exactly what the writer put out. A gate that differed between
        // the two would leave words over or run short.
        EXPECT_TRUE(stream.AtEnd());
        const CCalcOptions defaults;
        // A word missing from the stream keeps the value of the constructor, here solver 2, and
        // does not become 0.
        EXPECT_EQ(read.solver, c.words > 0 ? 100 : 2);
        EXPECT_EQ(read.LOADSTEP, c.loadStep ? 20 : defaults.LOADSTEP);
        EXPECT_EQ(read.EQITER, c.eqIter ? 55 : defaults.EQITER);
        EXPECT_EQ(read.SUBSTEP, c.eqEps ? 3 : defaults.SUBSTEP);
        EXPECT_EQ(read.NEWTONEPS, c.newtonEps ? 1e-3f : defaults.NEWTONEPS);
        EXPECT_EQ(read.optionG, c.optionG ? 13 : 0);
        EXPECT_EQ(read.LOADSCALE, c.textWords ? 1.5f : 1.0f);
        EXPECT_EQ(read.outresStep, c.kindWords ? 5 : 1);
        // LINEARPART comes last, with 201905, yet stands eighth in the record. New words are not
        // simply appended, so a stream read with another version than it was written with would
        // shift the words behind the gap.
        EXPECT_EQ(read.LINEARPART, c.version > 201904 ? 0 : 1);
        // Never stored.
        EXPECT_EQ(read.BISECTION, 0);
        EXPECT_EQ(read.matrixFormat, 0);
        EXPECT_EQ(read.SHIFT, 0.0f);
    }
    // A short stream throws and leaves the record as it was.
    TestStream shortStream;
    // The single word 3 sits where optionA is stored. That optionA is still 1 afterwards shows
    // that words already read are not passed on when a later one is missing.
    shortStream.PutInt(3);
    shortStream.Rewind();
    CCalcOptions kept;
    EXPECT_THROW_TEXT(kept.ReadStream(shortStream, 202411), "Ошибка при чтении файла!");
    EXPECT_EQ(kept.optionA, 1);
}

TEST(CalcOptions, AssignCompareAndPackedImage)
{
    const CCalcOptions changed = ChangedCalcOptions();
    CCalcOptions copy;
    copy.Assign(changed);
    // E, F and the run-time words keep their values and play no part in equality.
    EXPECT_EQ(copy.optionE, 1);
    EXPECT_EQ(copy.optionF, 1);
    EXPECT_EQ(copy.shiftFlag, 0);
    EXPECT_EQ(copy.SHIFT, 0.0f);
    EXPECT_EQ(copy.matrixFormat, 3);
    EXPECT_TRUE(copy.IsEqual(changed));
    // NaN is unequal to itself, so a record with a NaN tolerance differs even from its own copy.
    copy.tolerance = NAN;
    CCalcOptions nan = copy;
    EXPECT_TRUE(copy.Differs(nan));

    // The buffer is made to the packed size, so nothing remaining means that GetPackedSize and the
    // writer agree. Rewind is needed before the same buffer can be read.
    CByteBuffer buffer(changed.GetPackedSize());
    changed.PackToBuffer(buffer);
    EXPECT_EQ(buffer.GetRemaining(), 0u);
    buffer.Rewind();
    CCalcOptions unpacked;
    unpacked.UnpackFromBuffer(buffer);
    EXPECT_TRUE(unpacked.IsEqual(changed));
    EXPECT_EQ(unpacked.SHIFT, 12.5f);
    EXPECT_EQ(unpacked.optionE, 9);

    // 40 bytes cannot hold the 132-byte image. Both directions throw, and the record being
    // unpacked still equals a default one.
    CByteBuffer small(40);
    CCalcOptions untouched;
    EXPECT_THROW_TEXT(untouched.UnpackFromBuffer(small), "Не достаточная длина буфера");
    EXPECT_TRUE(untouched.IsEqual(CCalcOptions()));
    EXPECT_THROW_TEXT(changed.PackToBuffer(small), "Не достаточная длина буфера");
}

// The packed image that the fitting file and the parameter exchange carry:
// words 1-19, LARGEDISPLACEMENT, C, D, the OUTRES pair, then words 25-33.
TEST(CalcOptions, PackedImageWordsStandInTheirPlaces)
{
    const CCalcOptions o = DistinctCalcOptions();
    CByteBuffer buffer(o.GetPackedSize());
    o.PackToBuffer(buffer);
    WordImage expected;
    expected.Put(o.kind, o.optionA, o.optionB, o.solver, o.preconditioner, o.tolerance, o.iterationLimit)
        .Put(o.NMETHOD, o.LOADSTEP, o.LINEARPART, o.EQITER, o.SUBSTEP, o.EQEPS, o.CONSISTENTMTX, o.NEWTONEPS)
        .Put(o.BISECTION, o.LINESEARCH, o.LOADSCALE, o.RESULTIFSTOP)
        .Put(o.LARGEDISPLACEMENT, o.optionC, o.optionD, o.outresMode, o.outresStep)
        .Put(o.outputForm, o.optionE, o.optionF, o.matrixFormat, o.optionG, o.TEXTINP, o.TEXTRES, o.shiftFlag, o.SHIFT);
    ASSERT_EQ(expected.bytes.size(), 33u * 4);
    // The cursor and GetData count from the start of the buffer's own header, so its size is taken
    // off: 33 words are 132 bytes.
    ASSERT_EQ(buffer.GetCursor() - CByteBuffer::kHeaderSize, 132u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData() + CByteBuffer::kHeaderSize), 132),
              expected.bytes);
}

TEST(CalcOptions, TextRecords)
{
    CCalcOptions o;
    const auto text = [](const CCalcOptions& r) {
        TestStream stream;
        r.WriteText(stream);
        return stream.Contents();
    };
    // With the defaults there is no LARGEDISPLACEMENT line and no SHIFT line; both turn up in the
    // second text, once they are set.
    EXPECT_EQ(text(o), "CALCOPT, NMETHOD, MNR\nCALCOPT, LOADSTEP, 10\nCALCOPT, LINEARPART, 1\n"
                       "CALCOPT, EQEPS, 1E-07\nCALCOPT, NEWTONEPS, 1E-07\nCALCOPT, EQITER, 1000\n"
                       "CALCOPT, SUBSTEP, 1\nCALCOPT, CONSISTENTMTX, 1\nCALCOPT, BISECTION, 0\n"
                       "CALCOPT, LINESEARCH, 0\nCALCOPT, LOADSCALE, 1\nCALCOPT, RESULTIFSTOP, 1\n"
                       "OUTRES, ALL, LAST\nOUTRES, ALL, TEXTINP, 0\nOUTRES, ALL, TEXTRES, 0\n");
    // The 4 comes out as 1 in the text. Mode 2 with step 5 turns the OUTRES line from LAST into 5.
    o.LARGEDISPLACEMENT = 4;
    o.SHIFT = 2.5f;
    o.outresMode = 2;
    o.outresStep = 5;
    const std::string changed = text(o);
    EXPECT_NE(changed.find("CALCOPT, LARGEDISPLACEMENT, 1\nCALCOPT, SHIFT, 2.5\nOUTRES, ALL, 5\n"), std::string::npos);
}

TEST(FormOptions, StreamGatesAndName)
{
    CFormOptions o;
    o.MET = 4;
    o.EpsFre = 2e-5f;
    o.RangeFre[1] = 300.0f;
    o.MCMS = 2;
    std::strcpy(o.name, "CMS-1");
    o.cmsMET = 2;
    o.CFIX = 6;
    o.TOLERRB = 0.5f;
    o.MaxIt = 5; // not stored
    // The record can shrink with a newer version: 201106 takes 106 bytes but 201111 only 102,
    // because the flag word after MCMS is gone. The name takes a length word and 6 bytes, five
    // characters and the terminator.
    struct Case {
        int version;
        std::size_t bytes;
    };
    // 15 words, then MCMS (+ flag), FRMT, the name, the CMS words, the rigid-body words.
    const Case cases[] = {{201005, 60}, {201006, 60 + 12 + 4 + 6}, {201106, 60 + 12 + 4 + 6 + 24},
                          {201111, 60 + 8 + 4 + 6 + 24}, {201301, 60 + 8 + 4 + 6 + 24 + 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TestStream stream;
        o.WriteStream(stream, c.version);
        EXPECT_EQ(stream.Contents().size(), c.bytes);
        CFormOptions read;
        ASSERT_TRUE(read.ReadStream(stream, c.version));
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_EQ(read.MET, 4);
        EXPECT_FLOAT_EQ(read.RangeFre[1], 300.0f);
        EXPECT_STREQ(read.GetName(), c.version >= 201006 ? "CMS-1" : "");
        EXPECT_EQ(read.CFIX, c.version >= 201106 ? 6 : 0);
        EXPECT_FLOAT_EQ(read.TOLERRB, c.version >= 201301 ? 0.5f : 0.01f);
        EXPECT_EQ(read.MaxIt, 10000);
    }

    // Without MCMS no name is stored, and reading leaves the old one.
    CFormOptions plain;
    TestStream stream;
    plain.WriteStream(stream, 202411);
    stream.Rewind();
    CFormOptions named;
    std::strcpy(named.name, "OLD");
    ASSERT_TRUE(named.ReadStream(stream, 202411));
    EXPECT_STREQ(named.GetName(), "OLD");

    // A name longer than its field is refused and changes nothing.
    TestStream bad;
    for (int i = 0; i < 15; ++i)
        bad.PutInt(0);
    // MCMS 1 announces a name, FRMT is 0, and the length word claims 1000. The 15 zeros in front
    // come before the bad length, so MET still being 2 shows that the head is not passed on
    // either.
    for (const std::int32_t word : {1, 0, 1000})
        bad.PutInt(word);
    bad.Rewind();
    EXPECT_FALSE(named.ReadStream(bad, 202411));
    EXPECT_STREQ(named.GetName(), "OLD");
    EXPECT_EQ(named.MET, 2);
}

// The stored record of the current release, word by word: the head, MCMS and
// FRMT (no flag word after 201110), the name with its length and terminator,
// the CMS words and the rigid-body words.
TEST(FormOptions, StreamWordsStandInTheirPlaces)
{
    CFormOptions o;
    // The ints run from 201 to 220 and the floats from 1.5 to 6.5. MaxIt, EpsIt and the three SCL
    // values are left alone because the stream does not carry them.
    std::int32_t i = 201;
    for (std::int32_t* w : {&o.MET, &o.cProVec, &o.cBlock, &o.Solver, &o.PCType, &o.uAddm, &o.cFreIter, &o.cFreOut,
                            &o.cFreMax, &o.TypNorm, &o.optionWord, &o.MCMS, &o.FRMT, &o.cmsMET, &o.cmsWord1,
                            &o.cmsWord2, &o.CFREE, &o.CFIX, &o.DEFRB, &o.CRB})
        *w = i++;
    float f = 0.5f;
    for (float* w : {&o.EpsFre, &o.RangeFre[0], &o.RangeFre[1], &o.SHIFT, &o.cmsWord3, &o.TOLERRB})
        *w = f += 1.0f;
    std::strcpy(o.name, "CMS-7");
    TestStream stream;
    o.WriteStream(stream, 202411);
    WordImage expected;
    expected.Put(o.MET, o.cProVec, o.cBlock, o.Solver, o.PCType, o.uAddm, o.cFreIter, o.cFreOut, o.cFreMax)
        .Put(o.EpsFre, o.RangeFre[0], o.RangeFre[1], o.TypNorm, o.optionWord, o.SHIFT, o.MCMS, o.FRMT, 6);
    // The length 6 makes append copy the terminator along, as the stored name includes it.
    expected.bytes.append("CMS-7", 6);
    expected.Put(o.cmsMET, o.cmsWord1, o.cmsWord2, o.cmsWord3, o.CFREE, o.CFIX, o.DEFRB, o.CRB, o.TOLERRB);
    EXPECT_EQ(stream.Contents(), expected.bytes);
}

TEST(FormOptions, AssignCompareAndPackedImage)
{
    CFormOptions source;
    source.RangeFre[1] = 50.0f;
    source.SCLM = 2.0f;
    std::strcpy(source.name, "NEW");
    CFormOptions target;
    std::strcpy(target.name, "KEEP");
    // MCMS is 0 here, so the name stays behind and KEEP survives. Once MCMS is 1, the name is both
    // copied and compared.
    target.Assign(source);
    EXPECT_STREQ(target.GetName(), "KEEP");
    EXPECT_TRUE(target.IsEqual(source)); // names count only with MCMS
    source.MCMS = 1;
    target.Assign(source);
    EXPECT_STREQ(target.GetName(), "NEW");
    std::strcpy(target.name, "OTHER");
    EXPECT_TRUE(target.Differs(source));

    CByteBuffer buffer(source.GetPackedSize());
    source.PackToBuffer(buffer);
    // 260 bytes of name and 30 words of 4 bytes: 260 + 120 = 380.
    EXPECT_EQ(buffer.GetCursor() - CByteBuffer::kHeaderSize, 380u);
    {
        // After the 260-byte name: MaxIt is word 5, the lower frequency word 12, SCLF the last.
        source.MaxIt = 321;
        source.RangeFre[0] = 2.5f;
        source.SCLF = 7.25f;
        CByteBuffer placed(source.GetPackedSize());
        source.PackToBuffer(placed);
        const std::uint8_t* image = placed.GetData() + CByteBuffer::kHeaderSize;
        std::int32_t maxIt = 0;
        float low = 0.0f, sclf = 0.0f;
        // Words are counted from 0 after the name: MaxIt is at 260 + 5 * 4 = 280, the lower bound
        // at 260 + 12 * 4 = 308 and SCLF at 260 + 29 * 4 = 376.
        std::memcpy(&maxIt, image + 280, 4);
        std::memcpy(&low, image + 308, 4);
        std::memcpy(&sclf, image + 376, 4);
        EXPECT_EQ(maxIt, 321);
        EXPECT_EQ(low, 2.5f);
        EXPECT_EQ(sclf, 7.25f);
        // The three fields go back to their defaults because buffer was packed before they
        // changed, and what is unpacked from it is compared with source at the end.
        source.MaxIt = CFormOptions().MaxIt;
        source.RangeFre[0] = CFormOptions().RangeFre[0];
        source.SCLF = CFormOptions().SCLF;
    }
    {
        // After the name, the 30 items each with a value of its own, so that no
        // two can trade places unseen; the upper frequency bound is left out.
        CFormOptions o;
        std::strcpy(o.name, "CMS1");
        std::int32_t i = 501;
        for (std::int32_t* w : {&o.MET, &o.cProVec, &o.cBlock, &o.Solver, &o.PCType, &o.MaxIt, &o.uAddm, &o.cFreIter,
                                &o.cFreOut, &o.cFreMax, &o.TypNorm, &o.optionWord, &o.MCMS, &o.CFREE, &o.CFIX, &o.FRMT,
                                &o.cmsMET, &o.cmsWord1, &o.cmsWord2, &o.DEFRB, &o.CRB})
            *w = i++;
        float f = 0.25f;
        // The floats run from 1.25 to 10.25. RangeFre[1] gets 4.25, the one value that does not
        // appear in the expected image.
        for (float* w : {&o.EpsIt, &o.EpsFre, &o.RangeFre[0], &o.RangeFre[1], &o.SHIFT, &o.cmsWord3, &o.TOLERRB, &o.SCLK,
                         &o.SCLM, &o.SCLF})
            *w = (f += 1.0f);
        CByteBuffer placed(o.GetPackedSize());
        o.PackToBuffer(placed);
        ASSERT_EQ(placed.GetCursor() - CByteBuffer::kHeaderSize, 380u);
        const char* image = reinterpret_cast<const char*>(placed.GetData() + CByteBuffer::kHeaderSize);
        // The length is given because a string made from the bare literal would stop at the first
        // zero and lose the terminator.
        EXPECT_EQ(std::string(image, 5), std::string("CMS1\0", 5));
        WordImage expected;
        expected.Put(o.MET, o.cProVec, o.cBlock, o.Solver, o.PCType, o.MaxIt, 1.25f, o.uAddm, o.cFreIter, o.cFreOut)
            .Put(o.cFreMax, 2.25f, 3.25f, o.TypNorm, o.optionWord, 5.25f, o.MCMS, o.CFREE, o.CFIX, o.FRMT)
            .Put(o.cmsMET, o.cmsWord1, o.cmsWord2, 6.25f, o.DEFRB, o.CRB, 7.25f, 8.25f, 9.25f, 10.25f);
        EXPECT_EQ(std::string(image + 260, 120), expected.bytes);
        EXPECT_EQ(o.MET, 501);
        EXPECT_EQ(o.CRB, 521);
    }
    buffer.Rewind();
    CFormOptions unpacked;
    unpacked.UnpackFromBuffer(buffer);
    EXPECT_EQ(unpacked.RangeFre[1], 0.0f); // not in the image
    // The upper bound has to be put back by hand; after that the rest of the record must match the
    // source.
    unpacked.RangeFre[1] = 50.0f;
    EXPECT_TRUE(unpacked.IsEqual(source));
}

TEST(FormOptions, TextRecords)
{
    CFormOptions o;
    TestStream stream;
    o.WriteText(stream);
    EXPECT_EQ(stream.Contents(), "FORMOPT,MET,2\nFORMOPT,cProVec,2\nFORMOPT,cBlock,10\nFORMOPT,Solver,0\n"
                                 "FORMOPT,PCType,0\nFORMOPT,MaxIt,10000\nFORMOPT,EpsIt,1E-06\nFORMOPT,uAddm,0\n"
                                 "FORMOPT,cFreIter,1000\nFORMOPT,cFreOut,1\nFORMOPT,cFreMax,0\n"
                                 "FORMOPT,EpsFre,1E-05\nFORMOPT,RangeFre,0,0\nFORMOPT,TypNorm,0\n");
}

TEST(DynOptions, StreamAssignAndText)
{
    CDynOptions o;
    o.MET = 1;
    o.NStep = 4;
    o.Param[0] = 0.3f;
    o.dt = 0.02f;
    // Each row holds a pair of numbers. The two rows come out in the text as cStep 2 and two STEP
    // lines.
    o.steps.SetRowCount(2);
    o.steps[0][0] = 0.5;
    o.steps[0][1] = 1.5;
    o.steps[1][0] = 2.0;
    o.steps[1][1] = 3.0;
    o.Damp[0] = 0.05f;
    o.Damp[1] = 0.07f;
    TestStream stream;
    o.WriteStream(stream, 202411);
    // Nine words, DispInc..mDec, then Newmark's beta and gamma before the damping.
    const std::string bytes = stream.Contents();
    // Thirteen words, 52 bytes, stand before Param; Param and Damp take 16 more, up to 68.
    // Param[1] was not set, so the 0.5 found there is its default.
    ASSERT_GE(bytes.size(), 68u);
    float words[4];
    std::memcpy(words, bytes.data() + 52, sizeof(words));
    EXPECT_EQ(words[0], 0.3f);
    EXPECT_EQ(words[1], 0.5f);
    EXPECT_EQ(words[2], 0.05f);
    EXPECT_EQ(words[3], 0.07f);
    stream.Rewind();
    CDynOptions read;
    read.ReadStream(stream, 202411);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_TRUE(read.IsEqual(o));
    CDynOptions copy;
    // The copy gets a step table of its own: changing its last cell makes the two records differ.
    copy.Assign(o);
    EXPECT_TRUE(copy.IsEqual(o));
    copy.steps[1][1] = 3.5;
    EXPECT_TRUE(copy.Differs(o));

    TestStream text;
    o.WriteText(text);
    const std::string lines = text.Contents();
    EXPECT_EQ(lines.substr(0, 14), "DYNOPT,MET,1\nD");
    EXPECT_NE(lines.find("DYNOPT,Param,0.3,0.5\nDYNOPT,Damp,0.05,0.07\nDYNOPT,Time,10\nDYNOPT,dt,0.02\n"
                         "DYNOPT,cStep,2\nDYNOPT,STEP,0.5,1.5\nDYNOPT,STEP,2,3\n"),
              std::string::npos);

    // A row count the file cannot hold is refused and changes nothing.
    TestStream bad;
    // Nineteen words stand before the row count. A million rows with no data behind them must be
    // refused before the record is altered, since it has to equal o afterwards.
    for (int i = 0; i < 19; ++i)
        bad.PutInt(0);
    bad.PutInt(1000000);
    bad.Rewind();
    EXPECT_THROW_TEXT(read.ReadStream(bad, 202411), "Нарушение дипазона");
    EXPECT_TRUE(read.IsEqual(o));
}

// The nine leading ints and the floats after them each with a value of its
// own, so that no two can trade places unseen.
TEST(DynOptions, StreamWordsStandInTheirPlaces)
{
    CDynOptions o;
    // The ints run from 401 to 409. With no steps in the table the record ends at the row count,
    // the single 0 expected last.
    std::int32_t i = 401;
    for (std::int32_t* w : {&o.MET, &o.TypStep, &o.TypAcel, &o.TypForce, &o.DynAsSta, &o.TypNeli, &o.OutRes, &o.NStep,
                            &o.NCheck})
        *w = i++;
    o.DispInc = 1.5f;
    o.DispDec = 2.5f;
    o.mInc = 3.5f;
    o.mDec = 4.5f;
    o.Param[0] = 0.2f;
    o.Param[1] = 0.6f;
    o.Damp[0] = 0.01f;
    o.Damp[1] = 0.02f;
    o.Time = 7.5f;
    o.dt = 0.05f;
    TestStream stream;
    o.WriteStream(stream, 202411);
    WordImage expected;
    expected.Put(401, 402, 403, 404, 405, 406, 407, 408, 409)
        .Put(1.5f, 2.5f, 3.5f, 4.5f, 0.2f, 0.6f, 0.01f, 0.02f, 7.5f, 0.05f)
        .Put(0);
    EXPECT_EQ(stream.Contents(), expected.bytes);
}

TEST(SeismOptions, StreamAssignAndText)
{
    CSeismOptions o;
    o.SetFormCount(3);
    // The number of coefficients has to match the form count set before, three and three here,
    // because the count is stored in front of them.
    o.KCorr = {1.0f, 0.5f, 0.25f};
    o.cDir = 2;
    o.Time = 20.0f;
    TestStream stream;
    o.WriteStream(stream, 202411);
    stream.Rewind();
    CSeismOptions read;
    read.ReadStream(stream, 202411);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_TRUE(read.IsEqual(o));
    CSeismOptions copy;
    copy.Assign(o);
    EXPECT_EQ(copy.GetFormCount(), 3);
    EXPECT_TRUE(copy.IsEqual(o));
    copy.KCorr[2] = 0.0f;
    EXPECT_TRUE(copy.Differs(o));

    CSeismOptions none;
    TestStream text;
    none.WriteText(text);
    EXPECT_EQ(text.Contents(), "SEISMOPT,TypSpe,0\nSEISMOPT,cDir,0\nSEISMOPT,TypCor,0\nSEISMOPT,OutRes,0\n"
                               "SEISMOPT,uSta,0\nSEISMOPT,uYash,0\nSEISMOPT,uOtbrFre,0\nSEISMOPT,RangeFre,0,0\n"
                               "SEISMOPT,Time,0\nSEISMOPT,cForm,0\n");
}

// The stored record: the count, the coefficients, seven ints, the range, Time.
TEST(SeismOptions, StreamWordsStandInTheirPlaces)
{
    CSeismOptions o;
    o.SetFormCount(2);
    o.KCorr = {0.75f, 0.25f};
    std::int32_t i = 301;
    for (std::int32_t* w : {&o.TypSpe, &o.cDir, &o.TypCor, &o.OutRes, &o.uSta, &o.uYash, &o.uOtbrFre})
        *w = i++;
    o.RangeFre[0] = 1.5f;
    o.RangeFre[1] = 40.0f;
    o.Time = 12.5f;
    TestStream stream;
    o.WriteStream(stream, 202411);
    WordImage expected;
    // With two forms TypSpe is word 3, counted from 0. Each further form would move it and all
    // that follows by 4 bytes.
    expected.Put(2, 0.75f, 0.25f, o.TypSpe, o.cDir, o.TypCor, o.OutRes, o.uSta, o.uYash, o.uOtbrFre)
        .Put(1.5f, 40.0f, 12.5f);
    EXPECT_EQ(stream.Contents(), expected.bytes);
}

// The fields after the path, each with a value of its own: old fitting
// files are read by this order, which a round trip does not fix.
TEST(FittingSettingsBlock, FieldsAfterThePathInTheirOrder)
{
    CCalcSettings block;
    block.kind = 3;
    block.word1 = 101;
    block.word2 = 102;
    block.value3 = 0.5f;
    block.word4 = 104;
    block.word5 = 105;
    block.flag6 = 106;
    block.flag7 = 0;
    block.flag8 = 108;
    block.word9 = 109;
    block.word10 = 110;
    block.word11 = 111;
    block.word12 = 112;
    block.word13 = 113;
    block.word14 = 114;
    block.word15 = 115;
    block.word16 = 116;
    block.value17 = 1.25f;
    block.word18 = 118;
    block.value22 = 2.5f;
    block.value23 = 3.5f;
    block.value24 = 4.5f;
    // Appends the bytes of the value itself, so the type of the argument fixes the width. A plain
    // 0.5 would go in as a double of 8 bytes.
    const auto word = [](std::string& out, auto value) {
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    std::string head;
    for (const std::int32_t w : {101, 102})
        word(head, w);
    word(head, 0.5f);
    // The 0 is the path flag: the path is empty, so neither a length nor a text follows.
    for (const std::int32_t w : {104, 0})
        word(head, w);

    // The numbers in the field names do not give the stored order. word9 comes right after the
    // path flag and ahead of word5, and kind stands between word11 and word12.
    std::string current = head;
    for (const std::int32_t w : {109, 105, 106, 0, 108, 113, 115, 116})
        word(current, w);
    word(current, 1.25f);
    for (const std::int32_t w : {110, 111, 3, 112, 114})
        word(current, w);
    for (const float v : {2.5f, 3.5f, 4.5f})
        word(current, v);
    word(current, std::int32_t{118});

    // Up to 201003 the three flags and field 12 are single bytes.
    std::string old = head + std::string("\1\0\1", 3);
    // In the old form the flags 106, 0 and 108 have shrunk to the bytes 1, 0 and 1, and word12 to
    // a last byte of 1. word5, word9, word13 to word16 and the values at the end are missing.
    for (const std::int32_t w : {110, 111, 3})
        word(old, w);
    old += '\1';

    for (const auto& [version, bytes] : {std::pair{202505, current}, std::pair{201003, old}}) {
        TestStream stream;
        block.Write(stream, version);
        EXPECT_EQ(bytes, stream.Contents()) << version;
    }
}

TEST(FittingSettingsBlock, PathFlagVersionsAndBuffer)
{
    CCalcSettings block;
    block.kind = 1;
    std::strcpy(block.path, "C:\\a1");
    // 300 does not fit into a byte. It comes back as 1 from 200909 to 201003, whole from 201004
    // on, and not at all from 200908.
    block.word12 = 300;
    block.word14 = 4;
    block.value22 = 2.0f;
    block.word9 = 9;
    for (const int version : {200908, 201003, 201004, 201209, 201212}) {
        SCOPED_TRACE(version);
        TestStream stream;
        block.Write(stream, version);
        const std::string bytes = stream.Contents();
        // Words 1 to 4, the path flag 1, its length 6 and the six bytes.
        std::int32_t flagAndLength[2];
        // Four words come first, so the flag is at byte 16, the length at 20 and the text at 24.
        // The length 6 counts five characters and the terminator.
        std::memcpy(flagAndLength, bytes.data() + 16, 8);
        EXPECT_EQ(flagAndLength[0], 1);
        EXPECT_EQ(flagAndLength[1], 6);
        EXPECT_EQ(std::memcmp(bytes.data() + 24, "C:\\a1", 6), 0);
        CCalcSettings read;
        ASSERT_TRUE(read.Read(stream, version));
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_STREQ(read.path, "C:\\a1");
        EXPECT_EQ(read.kind, version >= 200909 ? 1 : 0);
        // A byte keeps its flag as 0 or 1 before 201004.
        EXPECT_EQ(read.word12, version < 200909 ? 0 : version <= 201003 ? 1 : 300);
        EXPECT_EQ(read.word9, version >= 201004 ? 9 : 0);
        EXPECT_EQ(read.word14, version >= 201209 ? 4 : 0);
        EXPECT_EQ(read.value22, version >= 201212 ? 2.0f : 1.0f);
    }

    CCalcSettings plain;
    TestStream stream;
    plain.Write(stream, 202505);
    std::int32_t flag = -1;
    std::memcpy(&flag, stream.Contents().data() + 16, 4);
    EXPECT_EQ(flag, 0);

    // A path longer than its field is refused and the block kept.
    TestStream bad;
    for (const std::int32_t word : {1, 0, 0, 1000, 1, 261})
        bad.PutInt(word);
    // 300 bytes really follow, so the refusal comes from the length 261 against the 260-byte path
    // field and not from the stream running out.
    for (int i = 0; i < 300; ++i)
        bad.PutByte('x');
    bad.Rewind();
    CCalcSettings kept;
    EXPECT_FALSE(kept.Read(bad, 202505));
    EXPECT_TRUE(kept.IsEqual(CCalcSettings()));

    // 20 words, the 260-byte path and 4 more words make 356 bytes; nothing remaining after packing
    // confirms that size.
    CByteBuffer buffer(20 * 4 + 260 + 4 * 4);
    block.PackToBuffer(buffer);
    EXPECT_EQ(buffer.GetRemaining(), 0u);
    buffer.Rewind();
    CCalcSettings unpacked;
    unpacked.UnpackFromBuffer(buffer);
    EXPECT_TRUE(unpacked.IsEqual(block));
    EXPECT_TRUE(block.HasKind5To7() == false);
    CByteBuffer small(100);
    EXPECT_THROW_TEXT(block.PackToBuffer(small), "Не достаточная длина буфера");

    CCalcSettings copy;
    // plain has an empty path. Assign then leaves the path of the target alone but still copies
    // kind, which is why HasKind5To7 holds for the copy.
    std::strcpy(copy.path, "keep");
    plain.kind = 6;
    copy.Assign(plain);
    EXPECT_STREQ(copy.path, "keep");
    EXPECT_TRUE(copy.HasKind5To7());
}

// The codes have gaps. For an unknown one SolverMethodName and SolverOptionName give an empty
// string, whereas FindLabelByCode returns null, so its callers have to check the result before
// using it as text.
TEST(SolverMethods, NamesAndKinds)
{
    EXPECT_STREQ(SolverMethodName(0), "veltor");
    EXPECT_STREQ(SolverMethodName(2), "pardiso");
    EXPECT_STREQ(SolverMethodName(100), "cg");
    EXPECT_STREQ(SolverMethodName(3), "");
    EXPECT_TEXT_EQ("Прямой (MUMPS)", SolverMethodCaption(1));
    EXPECT_TRUE(IsDirectSolverMethod(2));
    EXPECT_TRUE(IsIterativeSolverMethod(100));
    EXPECT_FALSE(IsIterativeSolverMethod(99));
    EXPECT_STREQ(SolverOptionName(1), "icc");
    EXPECT_STREQ(SolverOptionName(2), "");
    EXPECT_STREQ(SolverOptionName(10), "nastran");
    EXPECT_STREQ(SolverOptionName(12), "");
    EXPECT_STREQ(FindLabelByCode(4, MatrixFormatTable), "hb");
    EXPECT_STREQ(FindLabelByCode(7, AnalysisKindTable), "limitload");
    EXPECT_EQ(FindLabelByCode(3, AnalysisKindTable), nullptr);
}

TEST(ExternalNode, WordsFrom201307)
{
    CExternalNode node;
    node.nodeNumber = 12;
    node.words[5] = 6;
    // From 201307 a node is stored as its number and six words, 7 * 4 = 28 bytes. Before that it
    // is the bare number, and the words read back as 0.
    for (const int version : {201306, 201307}) {
        TestStream stream;
        node.Write(stream, version);
        EXPECT_EQ(stream.Contents().size(), version >= 201307 ? 28u : 4u);
        CExternalNode read;
        EXPECT_TRUE(read.Read(stream, version));
        EXPECT_EQ(read.nodeNumber, 12);
        EXPECT_EQ(read.words[5], version >= 201307 ? 6 : 0);
    }
}
} // namespace
