// The blocks handed to the element library: their defaults, layouts and
// byte images, and the refusal of an image that does not hold its counts.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "ByteBuffer.h"
#include "CalcOptions.h"
#include "Cp1251Assert.h"
#include "GridDocCommandPorts.h"
#include "LibraryBlocks.h"
#include "OrvReducer.h"
#include "StrengthReportSettings.h"
#include "TextError.h"

namespace {

// Fills the library's records with recognisable values, packs them into a CByteBuffer and checks
// the bytes by offset, then mostly unpacks them into a second record and compares. Packing and
// unpacking move one shared cursor, so Rewind has to come between them. The cursor counts the
// buffer's header while the capacity does not, which is why the header size is taken off wherever
// bare image bytes are wanted. Images that are too short, or whose counts exceed them, must end in
// CTextError.
template <class Record>
std::vector<unsigned char> Image(const Record& r, std::uint32_t capacity)
{
    CByteBuffer buffer(capacity);
    PackBlock(r, buffer);
    const std::uint32_t used = buffer.GetCursor() - CByteBuffer::kHeaderSize;
    return std::vector<unsigned char>(buffer.GetData() + CByteBuffer::kHeaderSize,
                                      buffer.GetData() + CByteBuffer::kHeaderSize + used);
}

std::int32_t WordAt(const std::vector<unsigned char>& bytes, std::size_t at)
{
    std::int32_t value = 0;
    // Copied instead of read through a pointer because the offset need not be a multiple of four:
    // one caller asks for the word at 26.
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

TEST(LibraryBlocks, OptionRecordsHaveTheirLayoutsDefaultsAndImages)
{
    // Code 27 to 29: 30 bytes in memory and in the image, the option at 25.
    TResultDisplayRecord display;
    // This views the live record and is no copy, so the assignment to ResultOptionA further down
    // shows up in raw[25] by itself.
    const auto* raw = reinterpret_cast<const unsigned char*>(&display);
    EXPECT_EQ(36, WordAt(std::vector<unsigned char>(raw, raw + 30), 0));
    for (int at = 20; at <= 24; ++at)
        EXPECT_EQ(1, raw[at]) << at;
    EXPECT_EQ(0, raw[25]);
    display.Word = 16;
    display.SurfaceExtrapolation = 0;
    display.ResultOptionA = 7;
    EXPECT_EQ(7, raw[25]);
    const std::vector<unsigned char> displayImage = Image(display, TResultDisplayRecord::ImageSize);
    ASSERT_EQ(30u, displayImage.size());
    EXPECT_EQ(0, displayImage[24]);
    EXPECT_EQ(7, displayImage[25]);
    // The word follows the option byte directly, at 26 to 29, and closes the 30 bytes. Padding in
    // front of it would shift it and break the layout.
    EXPECT_EQ(16, WordAt(displayImage, 26));
    CByteBuffer displayBuffer(TResultDisplayRecord::ImageSize);
    PackBlock(display, displayBuffer);
    displayBuffer.Rewind();
    TResultDisplayRecord displayBack;
    UnpackBlock(displayBack, displayBuffer);
    // A comparison of whole objects works because the record has no padding. The receiver began
    // with defaults, so the changed fields must have come from the image.
    EXPECT_EQ(0, std::memcmp(&displayBack, &display, sizeof display));

    // Code 31: the box (offsets 28 to 48) goes before the bounds.
    TClipVolumeRecord clip;
    clip.Mode = 3;
    clip.Bounds[0] = 1.5f;
    clip.Box[0] = -2.0f;
    const std::vector<unsigned char> clipImage = Image(clip, TClipVolumeRecord::ImageSize);
    ASSERT_EQ(52u, clipImage.size());
    // After the first four bytes come six floats of Box at 4 to 27 and six of Bounds at 28 to 51.
    // In memory the two groups lie the other way round, so this record cannot be sent as a plain
    // memory copy.
    float first = 0, seventh = 0;
    std::memcpy(&first, clipImage.data() + 4, 4);
    std::memcpy(&seventh, clipImage.data() + 28, 4);
    EXPECT_EQ(-2.0f, first);
    EXPECT_EQ(1.5f, seventh);

    // Codes 23, 24 and 25.
    TFragmentRecord fragment;
    fragment.Parts = 7;
    fragment.SuperElements[1] = 1;
    fragment.TeeParts[4] = 1;
    const std::vector<unsigned char> fragmentImage = Image(fragment, TFragmentRecord::ImageSize);
    ASSERT_EQ(13u, fragmentImage.size());
    // Unlike the clip record, this one's image is its memory content byte for byte.
    EXPECT_EQ(0, std::memcmp(fragmentImage.data(), &fragment, 13));
    TImageOptionsRecord images;
    EXPECT_EQ(1, std::int32_t{images.EdgeMode}); // a packed field: compared by value
    EXPECT_EQ(21u, Image(images, TImageOptionsRecord::ImageSize).size());
    EXPECT_EQ(13u, Image(TNumberingRecord{}, TNumberingRecord::ImageSize).size());

    // Each image unpacks into an equal record; a record one byte short is refused.
    CByteBuffer buffer(TClipVolumeRecord::ImageSize);
    PackBlock(clip, buffer);
    buffer.Rewind();
    TClipVolumeRecord back;
    UnpackBlock(back, buffer);
    EXPECT_EQ(0, std::memcmp(&back, &clip, sizeof clip));
    CByteBuffer shortBuffer(TResultDisplayRecord::ImageSize - 1);
    TResultDisplayRecord untouched;
    EXPECT_THROW(UnpackBlock(untouched, shortBuffer), CTextError);
    // Kind still has its default, so the length is checked before the first field is overwritten.
    EXPECT_EQ(36, std::int32_t{untouched.Kind});
    // One byte less than the 13 that the fragment needs.
    CByteBuffer small(12);
    EXPECT_THROW(PackBlock(fragment, small), CTextError);
}

TEST(LibraryBlocks, DocumentRecordsAndTheReportBlock)
{
    // Code 3: three sizes 1.0, three counts 1, the selector and a last word.
    const TGenerationRecord generation;
    std::int32_t words[8];
    // The copy lets the same 32 bytes be looked at as integers, and the first of them as a float,
    // without breaking the aliasing rules.
    std::memcpy(words, &generation, sizeof words);
    float size0 = 0;
    std::memcpy(&size0, &words[0], 4);
    EXPECT_EQ(1.0f, size0);
    EXPECT_EQ(1, words[3]);
    EXPECT_EQ(0, words[6]);
    EXPECT_EQ(0, words[7]);

    // Code 11: the two records' images, the result-state word and the mode.
    TCalcOptionsExchange options;
    options.calc.kind = 4;
    options.resultFlags = 33;
    options.mode = 2;
    // The 5 is a four-byte result-state word and a one-byte mode.
    EXPECT_EQ(options.calc.GetPackedSize() + options.form.GetPackedSize() + 5, options.GetPackedSize());
    CByteBuffer buffer(static_cast<std::uint32_t>(options.GetPackedSize()));
    options.PackToBuffer(buffer);
    // The image is the records' own images one after the other, then 5 bytes.
    CByteBuffer calcAlone(static_cast<std::uint32_t>(options.calc.GetPackedSize()));
    options.calc.PackToBuffer(calcAlone);
    CByteBuffer formAlone(static_cast<std::uint32_t>(options.form.GetPackedSize()));
    options.form.PackToBuffer(formAlone);
    // Each cursor includes one header, so the sum of two holds one too many. With images of a and
    // b bytes and a header of h: (h + a) + (h + b) - h + 5 = h + a + b + 5.
    EXPECT_EQ(calcAlone.GetCursor() + formAlone.GetCursor() - CByteBuffer::kHeaderSize + 5, buffer.GetCursor());
    buffer.Rewind();
    TCalcOptionsExchange back;
    back.UnpackFromBuffer(buffer);
    EXPECT_EQ(4, back.calc.kind);
    EXPECT_EQ(33, back.resultFlags);
    EXPECT_EQ(2, back.mode);

    // Code 32: the image holds bytes 76 to 78 alone.
    TStrengthReportBlock block;
    block.FromReportWindow() = 1;
    block.Bytes[78] = 0;
    CByteBuffer report(TStrengthReportBlock::ImageSize);
    block.PackToBuffer(report);
    report.Rewind();
    TStrengthReportBlock received;
    received.UnpackFromBuffer(report);
    EXPECT_EQ(1, received.Bytes[76]);
    EXPECT_EQ(1, received.Bytes[77]);
    EXPECT_EQ(0, received.Bytes[78]);
    // Bytes 76 to 78 are therefore the last three of the block, and the 76 before them do not
    // travel.
    EXPECT_EQ(79u, sizeof received.Bytes);
}

// Code 14: the reducer's own image, then the result-state word and two bytes.
TEST(LibraryBlocks, FittingBlockEndsWithItsTrailer)
{
    TOrvReducer reducer;
    CByteBuffer own(static_cast<std::uint32_t>(reducer.GetPackedSize()));
    reducer.PackToBuffer(own);
    CByteBuffer block(static_cast<std::uint32_t>(reducer.GetDialogBlockSize()));
    EXPECT_EQ(reducer.GetPackedSize() + 6, reducer.GetDialogBlockSize());
    // The four bytes of the word all differ, so a changed byte order would be noticed. The two
    // flags differ as well, so swapping them would be too.
    reducer.PackDialogBlock(block, 0x01020304, true, false);
    ASSERT_EQ(own.GetCursor() + 6, block.GetCursor());
    // Because the cursor counts the header, this points just past the last byte written. The
    // trailer is read backwards from there: the word at -6, the flags at -2 and -1.
    const std::uint8_t* end = block.GetData() + block.GetCursor();
    EXPECT_EQ(0, std::memcmp(own.GetData() + CByteBuffer::kHeaderSize, block.GetData() + CByteBuffer::kHeaderSize,
                             own.GetCursor() - CByteBuffer::kHeaderSize));
    std::int32_t word = 0;
    std::memcpy(&word, end - 6, 4);
    EXPECT_EQ(0x01020304, word);
    EXPECT_EQ(1, end[-2]);
    EXPECT_EQ(0, end[-1]);
}

// Codes 20 to 22: two static cases and no seismic set give the flag, the
// edited case, 2, both cases' images and 0.
TEST(LibraryBlocks, LoadCaseBlockImage)
{
    TLoadCaseBlock2 block;
    block.Current.StageCode = 3;
    block.Current.Pressure = 2.5f;
    // Different stage codes make the cases distinguishable, so the 11 expected at index 1 after
    // unpacking also proves their order.
    for (const int stage : {1, 11}) {
        block.StaticLoads.push_back(std::make_unique<STAC_LOAD2>());
        block.StaticLoads.back()->StageCode = stage;
        block.StaticLoads.back()->SetName("Нагрузка");
    }
    // Doubling the first case's size holds only because both cases carry the same name.
    const std::uint32_t cases = static_cast<std::uint32_t>(block.StaticLoads[0]->GetPackedSize() * 2);
    // The two fours are the counts of the static and the seismic list. The last number is a
    // constant of this block type; the empty blocks further down have 177 and 121 in its place.
    EXPECT_EQ(4 + cases + 4 + 145, block.GetPackedSize());
    CByteBuffer buffer(block.GetPackedSize());
    block.Pack(buffer);
    // The same bytes written field by field.
    CByteBuffer expected(block.GetPackedSize());
    expected.Write(std::uint8_t(1));
    block.Current.PackToBuffer(expected);
    expected.Write(std::int32_t(2));
    block.StaticLoads[0]->PackToBuffer(expected);
    block.StaticLoads[1]->PackToBuffer(expected);
    expected.Write(std::int32_t(0));
    ASSERT_EQ(expected.GetCursor(), buffer.GetCursor());
    EXPECT_EQ(0, std::memcmp(expected.GetData(), buffer.GetData(), buffer.GetCursor()));

    buffer.Rewind();
    TLoadCaseBlock2 back;
    // Cleared first, so that the 1 checked below can only come from the image.
    back.Flag = 0;
    back.Unpack(buffer);
    EXPECT_EQ(1, back.Flag);
    EXPECT_EQ(3, back.Current.StageCode);
    EXPECT_FLOAT_EQ(2.5f, back.Current.Pressure);
    ASSERT_EQ(2u, back.StaticLoads.size());
    EXPECT_EQ(11, back.StaticLoads[1]->StageCode);
    EXPECT_TEXT_EQ("Нагрузка", back.StaticLoads[1]->Name.c_str());
    EXPECT_TRUE(back.SeismicLoads.empty());

    // A seismic set of two time points comes back with its count.
    block.SeismicLoads.push_back(std::make_unique<SEISM_LOAD2>(2));
    // Two values, to match the two time points given to the constructor.
    block.SeismicLoads.back()->Values = {0.5f, 1.0f};
    // The size is asked for again because the added set makes the image longer than the earlier
    // buffer.
    CByteBuffer withSet(block.GetPackedSize());
    block.Pack(withSet);
    withSet.Rewind();
    TLoadCaseBlock2 backWithSet;
    backWithSet.Unpack(withSet);
    ASSERT_EQ(1u, backWithSet.SeismicLoads.size());
    EXPECT_EQ(2, backWithSet.SeismicLoads[0]->GetCount());
    EXPECT_FLOAT_EQ(1.0f, backWithSet.SeismicLoads[0]->Values[1]);
    // An empty list pair: the two counts and the size constant.
    EXPECT_EQ(4u + 4u + 177u, TLoadCaseBlock3{}.GetPackedSize());
    EXPECT_EQ(4u + 4u + 121u, TLoadCaseBlock1{}.GetPackedSize());

    // A count past the image is refused before anything is made.
    CByteBuffer lying(200);
    lying.Write(std::uint8_t(1));
    STAC_LOAD1().PackToBuffer(lying);
    lying.Write(std::int32_t(1000000));
    lying.Rewind();
    TLoadCaseBlock1 refused;
    EXPECT_THROW(refused.Unpack(lying), CTextError);
    EXPECT_TRUE(refused.StaticLoads.empty());
}

// A filled block for both tests below. Item 0 has a caption and item 1 has none, so both item
// lengths occur. EndZones and TransverseShear are left at their defaults.
TStrengthDisplayBlock SampleDisplay()
{
    TStrengthDisplayBlock block;
    block.NormCode = 202;
    block.NormVariant = 2;
    block.ElementGroup = 1;
    block.HasStage1 = 1;
    block.Items.resize(2);
    block.Items[0].Kind = 1;
    block.Items[0].SetCaption("Этап 1. Эквивалентные напряжения");
    block.Items[1].Kind = 3;
    block.Items[1].LoadIndex = 1;
    block.ActionKinds = {11, 22};
    block.ChosenIndex = 1;
    block.ResultType = 131;
    block.SignMode = 2;
    block.OperatingState = 1;
    block.ViewFlag = 1;
    return block;
}

TEST(StrengthDisplayBlock, ImageReservesItsSizeAndReadsBack)
{
    const TStrengthDisplayBlock empty;
    EXPECT_EQ(129, empty.ResultType);
    EXPECT_EQ(1, empty.EndZones);
    EXPECT_EQ(1, empty.TransverseShear);
    EXPECT_EQ(0, empty.SignMode);
    // An empty block still needs two list counts of four bytes and a fixed 80.
    EXPECT_EQ(4u + 4u + 80u, empty.GetPackedSize());

    const TStrengthDisplayBlock block = SampleDisplay();
    const std::uint32_t captions = static_cast<std::uint32_t>(block.Items[0].GetCaption().size());
    // In order: the item count, item 0 with its caption, item 1 without one, the count of action
    // kinds, two kinds of four bytes each, and the fixed 80. The caption is measured in bytes as
    // stored.
    EXPECT_EQ(4 + (captions + 24) + 24 + 4 + 8 + 80, block.GetPackedSize());
    CByteBuffer buffer(block.GetPackedSize());
    block.Pack(buffer);
    buffer.Rewind();
    // The received lists are appended to, as the caller's are.
    TStrengthDisplayBlock back;
    back.ActionKinds = {99};
    back.Unpack(buffer);
    EXPECT_EQ(202, back.NormCode);
    EXPECT_EQ(2, back.NormVariant);
    EXPECT_EQ(1, back.ElementGroup);
    EXPECT_EQ(1, back.HasStage1);
    ASSERT_EQ(2u, back.Items.size());
    EXPECT_TEXT_EQ("Этап 1. Эквивалентные напряжения", back.Items[0].GetCaption().c_str());
    EXPECT_EQ(1, back.Items[1].LoadIndex);
    // The 99 that was there before stays in front. A caller that wants only the received kinds has
    // to clear the list before unpacking.
    EXPECT_EQ((std::vector<std::int32_t>{99, 11, 22}), back.ActionKinds);
    EXPECT_EQ(1, back.ChosenIndex);
    EXPECT_EQ(131, back.ResultType);
    EXPECT_EQ(2, back.SignMode);
    EXPECT_EQ(1, back.OperatingState);
    EXPECT_EQ(1, back.ViewFlag);
    EXPECT_EQ(1, back.EndZones);
}

TEST(StrengthDisplayBlock, CountsTheImageCannotHoldAreRefused)
{
    const TStrengthDisplayBlock block = SampleDisplay();
    CByteBuffer full(block.GetPackedSize());
    block.Pack(full);
    const std::uint32_t used = full.GetCursor() - CByteBuffer::kHeaderSize;
    // The header is left out, so the offsets in the table count from the first byte of the image.
    std::vector<unsigned char> image(full.GetData() + CByteBuffer::kHeaderSize,
                                     full.GetData() + CByteBuffer::kHeaderSize + used);
    struct TCase {
        const char* Name;
        std::size_t At;
        std::int32_t Count;
        std::size_t Keep; // bytes of the image kept
    };
    // The first two rows spoil only the count at offset 14. The last two write the true count of 2
    // again and shorten the image instead: with 30 bytes kept, 12 remain after the count, which
    // ends at 18.
    const TCase cases[] = {
        {"huge item count", 14, 0x7FFFFFFF, image.size()},
        {"negative item count", 14, -1, image.size()},
        {"cut inside the tail", 14, 2, image.size() - 3},
        {"cut inside an item", 14, 2, 30},
    };
    for (const TCase& c : cases) {
        // Each row starts from the intact image, so the damage of one does not add to the next.
        std::vector<unsigned char> bytes = image;
        std::memcpy(bytes.data() + c.At, &c.Count, 4);
        bytes.resize(c.Keep);
        // The capacity equals the shortened length, so the reader meets the end exactly where the
        // image was cut.
        CByteBuffer buffer(static_cast<std::uint32_t>(bytes.size()));
        buffer.WriteBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        buffer.Rewind();
        TStrengthDisplayBlock received;
        try {
            received.Unpack(buffer);
            // Reached only when Unpack accepts the damaged image.
            ADD_FAILURE() << c.Name;
        } catch (const CTextError& error) {
            EXPECT_TEXT_EQ("Не достаточная длина буфера", error.what()) << c.Name;
        }
        // Reading may have made items before it fails, so the list need not be empty. The limit of
        // 2 shows that the huge count did not size it.
        EXPECT_LE(received.Items.size(), 2u) << c.Name;
    }
}

} // namespace
