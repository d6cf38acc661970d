// The expansion joint and the joint: their stored layouts, buffer images,
// option checks, builder choice and result-set mapping.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "ByteBuffer.h"
#include "FileBlocks.h"
#include "Cp1251Assert.h"
#include "TextError.h"
#include "GridModel.h"
#include "OrvJoint.h"
#include "Show.h"
#include "ShowSE.h"

namespace {

// Builds joints and expansion joints in memory, sends them through a temporary file or a byte
// buffer, and checks which values come back. ThroughFile writes a fitting, lets the caller
// overwrite bytes, and reads the result into a new object, so a value that returns came from the
// file or from the constructor. The other tests set type, model form and flags by hand and check
// what follows from them: accepted options, the builder, the source of each result set and the
// mirrored images. The tests share no fitting, so their order is free.
constexpr int Version = 202505;

// Writes the fitting, lets the bytes be changed, and reads them back.
template <class Fitting, class Patch>
std::unique_ptr<Fitting> ThroughFile(const Fitting& written, Patch patch)
{
    std::FILE* file = std::tmpfile();
    written.WriteToStream(file, Version);
    WriteFileValue(file, std::int32_t{0}); // the file's empty display block
    patch(file);
    // Needed twice over: the patch may leave the position anywhere, and a stream open for both
    // writing and reading must be repositioned before it changes from one to the other.
    std::rewind(file);
    auto read = std::make_unique<Fitting>();
    const bool ok = read->ReadFromStream(file, Version);
    std::fclose(file);
    // A null result means the reader refused the file, so callers assert on it before they use it.
    // The move is written out because a conditional expression would otherwise try to copy the
    // unique_ptr.
    return ok ? std::move(read) : nullptr;
}

template <class Fitting>
std::unique_ptr<Fitting> ThroughFile(const Fitting& written)
{
    return ThroughFile(written, [](std::FILE*) {});
}

// Overwrites in place, counting the offset from the start of the file. The type of the value sets
// the width, so a caller must pass exactly the stored type: std::uint8_t changes one byte, a float
// four.
template <class T>
void PutAt(std::FILE* file, long offset, const T& value)
{
    std::fseek(file, offset, SEEK_SET);
    std::fwrite(&value, sizeof value, 1, file);
}

TEST(OrvJointRecord, TheSecondCopyOfTheDoubledFieldsStandsAndWhatIsNotStoredReturnsToItsDefault)
{
    TOrvJoint joint;
    joint.JointType = 0;
    joint.Diameter2 = 0.325f;
    joint.JointAngle = 150.0f;
    joint.ShellSection = 1;
    joint.StiffeningFactor = 7.0f;
    joint.EndMode = 5;
    joint.FaceParam1 = 600.0f;
    joint.FaceParam2 = 33.0f;
    joint.Side1A = 0.5f;
    joint.SeamMode = 4;
    joint.Material6.properties[CMaterialIso::E] = 1.0f;
    joint.Material7.SetPosition(17);
    joint.Material5.properties[CMaterialIso::E] = 150000.0f;
    joint.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    joint.StaticLoads.back()->Pressure = 3.5f;
    // The first copy of the place-536 byte, the second and the third
    // setting lies right after the first mesh settings.
    constexpr long FirstCopy = 49;
    // The three writes cover offsets 49, 50 to 53 and 54 to 57. Their values 0, 99 and 9 all
    // differ from the 1, 7 and 5 that were written, so a reader that kept the first copy would
    // fail below.
    auto read = ThroughFile(joint, [](std::FILE* file) {
        PutAt(file, FirstCopy, std::uint8_t{0});
        PutAt(file, FirstCopy + 1, 99.0f);
        PutAt(file, FirstCopy + 5, std::int32_t{9});
    });
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(1, read->ShellSection);
    EXPECT_FLOAT_EQ(7.0f, read->StiffeningFactor);
    EXPECT_EQ(5, read->EndMode);
    EXPECT_EQ(0, read->JointType);
    EXPECT_FLOAT_EQ(0.325f, read->Diameter2);
    EXPECT_FLOAT_EQ(150.0f, read->JointAngle);
    EXPECT_FLOAT_EQ(33.0f, read->FaceParam2);
    EXPECT_EQ(4, read->SeamMode);
    EXPECT_FLOAT_EQ(150000.0f, read->Material5.properties[CMaterialIso::E]);
    ASSERT_EQ(1u, read->StaticLoads.size());
    EXPECT_FLOAT_EQ(3.5f, read->StaticLoads[0]->Pressure);
    // Not stored: the constructor's values come back; the flags follow A.
    const TOrvJoint fresh;
    // 600 was set before writing, yet 750 returns. The changed modulus of Material6 and the
    // position 17 of Material7 are lost in the same way.
    EXPECT_FLOAT_EQ(750.0f, read->FaceParam1);
    EXPECT_TRUE(read->Material6.IsEqual(fresh.Material6));
    EXPECT_TRUE(read->Material7.IsEqual(fresh.Material7));
    EXPECT_EQ(7, read->Material7.GetPosition());
    // Side1On was not set above: the 1 comes from Side1A being 0.5.
    EXPECT_EQ(1, read->Side1On);
    EXPECT_EQ(0, read->Side2On);

    // The opposite case: a flag set by hand to 1 does not survive when its A value is 0.
    joint.Side1A = 0.0f;
    joint.Side1On = 1;
    read = ThroughFile(joint);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(0, read->Side1On);
}

// Writes a default fitting once and offers the reader four shortened copies, from 10 bytes up to
// all but the last. The function must return void, because ASSERT_EQ leaves it with a plain
// return.
template <class Fitting>
void ExpectCutsRefused()
{
    Fitting fitting;
    std::FILE* file = std::tmpfile();
    fitting.WriteToStream(file, Version);
    // The stream started empty, so the position after writing is the full length. It has to be at
    // least 100, or the fixed cut of 100 could not be read in full and the assertion below would
    // stop the test.
    const long size = std::ftell(file);
    for (const long cut : {10L, 100L, size / 2, size - 1}) {
        std::rewind(file);
        std::vector<char> bytes(static_cast<std::size_t>(cut));
        ASSERT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), file));
        std::FILE* shortFile = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), shortFile);
        std::rewind(shortFile);
        // A new object for each cut, so nothing half read from a shorter copy is carried into the
        // next attempt.
        Fitting read;
        EXPECT_FALSE(read.ReadFromStream(shortFile, Version)) << cut;
        std::fclose(shortFile);
    }
    std::fclose(file);
    // Files before 201705 need the old block reader, not built: refused.
    Fitting old;
    std::FILE* empty = std::tmpfile();
    EXPECT_FALSE(old.ReadFromStream(empty, 201704));
    std::fclose(empty);
}

TEST(OrvJointRecord, ATruncatedOrOldFileIsRefused)
{
    // The type is named explicitly because the helper has no parameter to deduce it from.
    ExpectCutsRefused<TOrvJoint>();
    ExpectCutsRefused<TOrvCompense>();
}

TEST(OrvJointRecord, MaterialDefaultsFollowTheConstructorsCopies)
{
    TOrvJoint joint;
    // Index and material number are not the same order: index 0 is number 2, index 1 is number 1
    // and index 2 is number 4. Code that goes from one to the other has to keep this table.
    const struct {
        int index;
        int number;
        float capacity;
    } cases[] = {{0, 2, 52.0f}, {1, 1, 0.0f}, {2, 4, 52.0f}, {3, 3, 52.0f}, {4, 5, 52.0f}, {5, 6, 52.0f}, {6, 7, 52.0f}};
    for (const auto& c : cases) {
        const CMaterialIso& m = *joint.Materials(c.index);
        EXPECT_EQ(c.number, m.GetPosition()) << c.index;
        EXPECT_FLOAT_EQ(c.capacity, m.properties[CMaterialIso::CAPACITY]) << c.index;
        // The conduction is derived from the capacity column: the one row with capacity 0, index
        // 1, expects 0 here as well, and the other six expect 480.
        EXPECT_FLOAT_EQ(c.capacity == 0.0f ? 0.0f : 480.0f, m.properties[CMaterialIso::CONDUCTION]) << c.index;
        EXPECT_FLOAT_EQ(200000.0f, m.properties[CMaterialIso::E]) << c.index;
    }
    // The colour is one integer with the first component in the lowest byte: 128, 255, 128 gives
    // 8454016, and three times 128 gives 8421504.
    EXPECT_EQ(128 + 256 * 255 + 65536 * 128, joint.Material2.colour);
    EXPECT_EQ(128 + 256 * 128 + 65536 * 128, joint.Material7.colour);
}

TEST(OrvJointRecord, TheBufferImageCarriesAllSevenMaterialsAndAShortBufferThrows)
{
    TOrvJoint joint;
    // Material6 and FaceParam1 are dropped by the file format, so the buffer image is the wider of
    // the two and must not be replaced by it.
    joint.Material6.properties[CMaterialIso::E] = 123.0f;
    joint.Material3.properties[CMaterialIso::NU] = 0.25f;
    joint.FaceParam1 = 640.0f;
    joint.ComputedPoint = {{1.0f, 2.0f, 3.0f}};
    joint.Side2A = 0.2f;
    joint.Side2On = 1;
    joint.SeamSizeD = 0.004f;
    CByteBuffer buffer(static_cast<std::uint32_t>(joint.GetPackedSize()));
    joint.PackToBuffer(buffer);
    // Packing leaves the cursor behind the last byte, and unpacking reads from the cursor on.
    buffer.Rewind();
    TOrvJoint copy;
    copy.UnpackFromBuffer(buffer);
    EXPECT_TRUE(copy.Equals(joint));
    EXPECT_FLOAT_EQ(123.0f, copy.Material6.properties[CMaterialIso::E]);
    EXPECT_FLOAT_EQ(0.25f, copy.Material3.properties[CMaterialIso::NU]);
    // Checked on its own because Equals does not look at ComputedPoint and would pass without it.
    EXPECT_FLOAT_EQ(3.0f, copy.ComputedPoint.v[2]);

    // The cursor counts the buffer's header but the constructor's capacity does not, so the header
    // is taken off first. One byte less than the image then needs is enough to make packing throw.
    const std::uint32_t used = buffer.GetCursor();
    CByteBuffer tight(used - CByteBuffer::kHeaderSize - 1);
    EXPECT_THROW_TEXT(joint.PackToBuffer(tight), "Не достаточная длина буфера");
}

TEST(OrvJointRecord, AChangeOfOnlyTheSecondOrThirdSettingIsAChange)
{
    TOrvJoint a;
    TOrvJoint b;
    EXPECT_TRUE(a.Equals(b));
    b.StiffeningFactor = 3.0f;
    EXPECT_FALSE(a.Equals(b));
    a.CopyFrom(b);
    EXPECT_TRUE(a.Equals(b));
    b.EndMode = 0;
    EXPECT_FALSE(a.Equals(b));
    // The spare values are neither compared nor copied.
    a.CopyFrom(b);
    // The two were made equal just before, so ComputedPoint is their only difference at the next
    // check.
    b.ComputedPoint = {{5.0f, 0.0f, 0.0f}};
    EXPECT_TRUE(a.Equals(b));
    a.CopyFrom(b);
    // The copy leaves the target's own 0 in place and does not bring over the 5.
    EXPECT_FLOAT_EQ(0.0f, a.ComputedPoint.v[0]);
    b.Material4.properties[CMaterialIso::E] = 1.0f;
    EXPECT_FALSE(a.Equals(b));
}

TEST(OrvJointChecks, AcceptsOptionByAnalysisKindAndTheSeamAndZoneFlags)
{
    // Rows are best read in pairs. For kind 0 without seam or thermal, the zone decides: with it
    // off 0 and 5 pass, with it on 1 and 2 pass but 0 and 3 do not. Thermal alone turns the
    // accepted 0 of kind 0 into a refusal. Kind 3 with the seam takes 2 and refuses 1.
    const struct {
        int kind;
        int thermal;
        int seam;
        int zone;
        int value;
        bool accepted;
    } cases[] = {
        {3, 0, 1, 0, 2, true},  {3, 0, 1, 0, 1, false}, {3, 0, 1, 1, 0, false}, {0, 0, 0, 1, 1, true},
        {0, 0, 0, 1, 2, true},  {0, 0, 0, 1, 0, false}, {0, 0, 0, 1, 3, false}, {0, 0, 0, 0, 0, true},
        {0, 0, 0, 0, 5, true},  {2, 0, 1, 0, 0, false}, {2, 0, 1, 0, 1, true},  {0, 1, 1, 0, 1, true},
        {0, 1, 0, 0, 0, false}, {6, 0, 0, 0, 0, false}, {7, 0, 1, 1, 3, true},
    };
    for (const auto& c : cases) {
        TOrvJoint joint;
        joint.CalcOptions.kind = c.kind;
        joint.CalcOptions.WithThermal = c.thermal;
        joint.WeldSeamOn = static_cast<std::uint8_t>(c.seam);
        joint.ZoneOn = static_cast<std::uint8_t>(c.zone);
        EXPECT_EQ(c.accepted, joint.AcceptsOption(c.value))
            << c.kind << " " << c.thermal << " " << c.seam << " " << c.zone << " " << c.value;
    }
    TOrvJoint joint;
    EXPECT_TRUE(joint.AcceptsAnalysisKind(2));
    EXPECT_FALSE(joint.AcceptsAnalysisKind(1));
    EXPECT_TRUE(joint.AcceptsModelForm(1));
    EXPECT_FALSE(joint.AcceptsModelForm(2));
}

TEST(OrvJointChecks, TheSeamOrTheZoneSwitchesAnElasticShellToTheFullModel)
{
    TOrvJoint joint;
    joint.CalcOptions.kind = 0;
    // The result tells whether the form was changed, not whether the full model is in use: it is
    // false here with form 0, and false again at the end with form 2.
    EXPECT_FALSE(joint.SwitchToFullModel());
    EXPECT_EQ(0, joint.ModelForm);
    joint.WeldSeamOn = 1;
    EXPECT_TRUE(joint.SwitchToFullModel());
    EXPECT_EQ(2, joint.ModelForm);
    EXPECT_FALSE(joint.SwitchToFullModel()) << "already the full model";
}

TEST(OrvJointChecks, AWeldSeamIsTheWeldModelForEveryVariant)
{
    // Type 1 gives Weld whatever the form and seam in its rows. For type 0 the form decides: form
    // 0 stays Shell even with the seam on, form 1 is Solid, and form 2 with the seam is SolidSeam.
    const struct {
        int type;
        int form;
        int seam;
        TJointBuilder builder;
    } cases[] = {
        {1, 0, 0, TJointBuilder::Weld},  {1, 2, 1, TJointBuilder::Weld},       {0, 0, 1, TJointBuilder::Shell},
        {0, 1, 0, TJointBuilder::Solid}, {0, 2, 1, TJointBuilder::SolidSeam},
    };
    for (const auto& c : cases) {
        TOrvJoint joint;
        joint.JointType = c.type;
        joint.ModelForm = c.form;
        joint.WeldSeamOn = static_cast<std::uint8_t>(c.seam);
        // Both loading settings must choose the same builder. The loop ends with FullLoading true,
        // so the meshes below are built in that state.
        for (const bool full : {false, true}) {
            joint.FullLoading = full;
            EXPECT_EQ(c.builder, joint.ChooseBuilder()) << c.type << c.form << c.seam;
        }
        // Each builder makes its mesh for the variant.
        for (int variant = -1; variant < 3; ++variant) {
            // The caller owns the returned model, and the unique_ptr frees it on every pass.
            // Variant -1 has to yield a mesh too.
            std::unique_ptr<CGridModel> model(joint.BuildModel(variant));
            ASSERT_NE(nullptr, model) << c.type << c.form << c.seam << variant;
            EXPECT_GT(model->elements.GetCount(), 0);
        }
    }
}

TEST(OrvJointResults, SetsMapToVariantsAndBlocksAsTheElbowsDo)
{
    TOrvJoint joint;
    EXPECT_EQ(3, joint.GetVariantCount());
    EXPECT_STREQ("_as", joint.GetVariantSuffix(1));
    EXPECT_TEXT_EQ("<< АНТИСИММЕТРИЧНО-АНТИСИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>", joint.GetVariantCaption(2));
    // Sets 4 and 5 are read from source 0 of variants 1 and 2. The others stay in variant 0 under
    // their own number, so set 6 has mirror 0 and source 6.
    const int mirror[7] = {0, 0, 0, 0, 1, 2, 0};
    const int source[7] = {0, 1, 2, 3, 0, 0, 6};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(mirror[k], joint.GetPartMirror(k)) << k;
        EXPECT_EQ(source[k], joint.GetPartSource(k)) << k;
    }
    // With full loading set 5 is no longer taken from another variant: its mirror falls from 2 to
    // 0 and its source becomes 5.
    joint.FullLoading = 1;
    EXPECT_EQ(0, joint.GetPartMirror(5));
    EXPECT_EQ(5, joint.GetPartSource(5));
}

TEST(OrvCompenseRecord, EveryStoredFieldComesBackAndTheWaveElementCountIsEightAgain)
{
    TOrvCompense compense;
    compense.WaveOuterDiameter = 0.5f;
    compense.WaveRadius = 0.04f;
    compense.WaveCount = 5;
    compense.MeshRingCount = 12;
    compense.WaveElementCount = 3;
    compense.StiffeningFactor = 4.0f;
    compense.EndMode = 1;
    compense.ShellSection = 1;
    compense.Material2.properties[CMaterialIso::NU] = 0.28f;
    compense.StaticLoads.push_back(std::make_unique<STAC_LOAD2>());
    // The second end's components start at index 6, so index 8 is its component 2.
    compense.StaticLoads.back()->Components[8] = 2.0f;
    auto read = ThroughFile(compense);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(8, read->WaveElementCount);
    // The file brings back 8 instead of the 3 that was written. Putting 3 back lets Equals judge
    // the remaining fields.
    read->WaveElementCount = 3;
    EXPECT_TRUE(read->Equals(compense));
    ASSERT_EQ(1u, read->StaticLoads.size());
    EXPECT_FLOAT_EQ(2.0f, read->StaticLoads[0]->Components[8]);

    // The buffer image keeps the element count.
    CByteBuffer buffer(static_cast<std::uint32_t>(compense.GetPackedSize()));
    compense.PackToBuffer(buffer);
    buffer.Rewind();
    TOrvCompense copy;
    copy.UnpackFromBuffer(buffer);
    EXPECT_EQ(3, copy.WaveElementCount);
    EXPECT_TRUE(copy.Equals(compense));
}

TEST(OrvCompenseResults, SixSetsOverFourVariants)
{
    TOrvCompense compense;
    // Here three sets come from other variants: 3, 4 and 5 use variants 1, 2 and 3, each from
    // source 0.
    const int mirror[7] = {0, 0, 0, 1, 2, 3, 0};
    const int source[7] = {0, 1, 2, 0, 0, 0, 6};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(mirror[k], compense.GetPartMirror(k)) << k;
        EXPECT_EQ(source[k], compense.GetPartSource(k)) << k;
    }
    // Variant 1 is "_sa" here but "_as" for the joint, so variant numbers cannot be exchanged
    // between the two fittings.
    EXPECT_STREQ("_sa", compense.GetVariantSuffix(compense.GetPartMirror(3)));
    EXPECT_STREQ("_aa", compense.GetVariantSuffix(compense.GetPartMirror(5)));
    compense.FullLoading = 1;
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(0, compense.GetPartMirror(k));
        EXPECT_EQ(k, compense.GetPartSource(k));
    }

    // Factors: the ends' means of components 2 to 5.
    STAC_LOAD2 load;
    load.Pressure = 2.0f;
    load.Temperature = 30.0f;
    // The ends get c and 3c, whose mean is 2c: components 2 to 5 give 4, 6, 8 and 10. Sets 0 and 1
    // take the pressure 2 and the temperature 30 unchanged.
    for (int c = 0; c < 6; ++c) {
        load.Components[c] = static_cast<float>(c);
        load.Components[6 + c] = static_cast<float>(3 * c);
    }
    const float expected[6] = {2.0f, 30.0f, 4.0f, 6.0f, 8.0f, 10.0f};
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(expected[k], compense.GetSetFactor(k, &load)) << k;
    compense.ModelForm = 2;
    // In model form 2 the temperature's 30 gives way to a factor of 1. A null load is allowed and
    // gives 1 as well.
    EXPECT_FLOAT_EQ(1.0f, compense.GetSetFactor(1, &load));
    EXPECT_FLOAT_EQ(1.0f, compense.GetSetFactor(2, nullptr));

    // For each value from -1 to 2 exactly one of the two checks says yes.
    for (int value = -1; value < 3; ++value)
        EXPECT_NE(compense.AcceptsAnalysisKind(value), compense.AcceptsOption(value)) << value;
}

TEST(OrvCompenseResults, TheSymmetricModelIsShownWithSevenMirroredImages)
{
    TOrvCompense compense;
    CShow none;
    compense.ShowResults(none);
    EXPECT_EQ(0, none.GetCount()) << "no model, nothing shown";
    auto* model = new CGridModel;
    compense.AddModel(model);
    CShow show;
    compense.ShowResults(show);
    ASSERT_EQ(8, show.GetCount());
    // The first four images go round the x and y signs with z at 1, and the last four repeat that
    // order with z at -1. Image 0 is the model itself, unmirrored.
    const float expected[8][3] = {{1, 1, 1},  {-1, 1, 1},  {-1, -1, 1}, {1, -1, 1},
                                  {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
    for (int i = 0; i < 8; ++i) {
        const CShowSE* image = show.GetAt(i);
        EXPECT_EQ(model, image->GetModel()) << i;
        EXPECT_EQ(expected[i][0], image->scale.x) << i;
        EXPECT_EQ(expected[i][1], image->scale.y) << i;
        EXPECT_EQ(expected[i][2], image->scale.z) << i;
    }
    compense.FullLoading = 1;
    CShow full;
    compense.ShowResults(full);
    EXPECT_EQ(1, full.GetCount());
}

} // namespace
