#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "AnsysModel.h"
#include "GeometryTestFiles.h"
#include "ProgressCallback.h"
#include "TextError.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

bool ReadText(CAnsysModel& model, const std::string& text)
{
    TTempStream stream(Bytes(text));
    return model.ReadCdb(stream.Get());
}

std::string RefusalOf(const std::string& text)
{
    CAnsysModel model;
    try {
        ReadText(model, text);
    } catch (const CTextError& e) {
        return e.Text();
    }
    return {};
}

std::string Fixture(const char* name) { return std::string(KESTRUNE_TEST_DATA) + "/" + name; }

// Records the stage texts and answers 0 once the given text is shown.
struct TRecordingProgress {
    static inline std::vector<std::string> texts;
    static inline std::string cancelAt;
    static std::int32_t Callback(const char*, const char* text, std::int32_t, std::int32_t)
    {
        if (text == nullptr)
            return 1;
        texts.emplace_back(text);
        return cancelAt == text ? 0 : 1;
    }
    TRecordingProgress(const char* cancel)
    {
        texts.clear();
        cancelAt = cancel;
        ProgressCallback = &Callback;
    }
    ~TRecordingProgress() { ProgressCallback = nullptr; }
};

class CdbFixture : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(CdbFixture, ReadsThePublishedLayout)
{
    std::FILE* file = std::fopen(Fixture(GetParam()).c_str(), "rb");
    ASSERT_NE(nullptr, file);
    CAnsysModel m;
    const bool read = m.ReadCdb(file);
    std::fclose(file);
    ASSERT_TRUE(read);

    EXPECT_EQ(22, m.nodeCount);
    EXPECT_EQ(3, m.elementCount);
    EXPECT_EQ(1, m.realCount);
    EXPECT_EQ(2, m.sectionCount);
    ASSERT_EQ(22u, m.nodes.size());
    EXPECT_FLOAT_EQ(0.5f, m.nodes[20 - 1]->z);
    EXPECT_FLOAT_EQ(3.0f, m.nodes[21]->x);
    EXPECT_FLOAT_EQ(0.25f, m.nodes[21]->z);

    ASSERT_EQ(3u, m.elementTypes.size());
    EXPECT_EQ(186, m.elementTypes[0]->ansysType);
    EXPECT_EQ(1, m.elementTypes[0]->keyopt[1]);
    EXPECT_EQ(2, m.elementTypes[1]->keyopt[2]);
    EXPECT_EQ(21, m.elementTypes[2]->ansysType);

    const CAnsysElement& brick = *m.elements[0];
    EXPECT_EQ(20, brick.nodeCount);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(k + 1, brick.nodes[k]);
    EXPECT_EQ(1, brick.type);
    EXPECT_EQ(1, brick.section);
    EXPECT_EQ(2, m.elements[1]->type);
    EXPECT_EQ(22, m.elements[1]->nodes[1]);
    EXPECT_EQ(1, m.elements[2]->nodeCount);

    ASSERT_EQ(1u, m.realSets.size());
    const std::vector<float> real = {10, 20, 30, 1, 2, 3, 4, 5};
    EXPECT_EQ(real, m.realSets[0]->values);

    ASSERT_EQ(1u, m.materials.size());
    const CAnsysMaterial& steel = *m.materials[0];
    EXPECT_FLOAT_EQ(2e11f, steel.property[kEX]);
    EXPECT_FLOAT_EQ(0.3f, steel.property[kNUXY]);
    EXPECT_FLOAT_EQ(7850.0f, steel.property[kDENS]);
    EXPECT_EQ(4, steel.diagramKind);
    ASSERT_EQ(3u, steel.points.size());
    EXPECT_FLOAT_EQ(0.02f, steel.points[1].x);
    EXPECT_FLOAT_EQ(3.5e8f, steel.points[2].y);

    ASSERT_EQ(2u, m.sections.size());
    EXPECT_EQ(1, m.sections[0]->kind);
    EXPECT_EQ(kSecRect, m.sections[0]->subtype);
    EXPECT_FLOAT_EQ(0.2f, m.sections[0]->data[1]);
    EXPECT_EQ(2, m.sections[1]->kind);
    EXPECT_FLOAT_EQ(0.005f, m.sections[1]->data[0]);

    ASSERT_EQ(1u, m.constraints.size()); // the ALL line stores nothing
    EXPECT_EQ(0.0f, m.constraints[0]->values[0]);
    EXPECT_EQ(kCdbFree, m.constraints[0]->values[1]);
    EXPECT_EQ(0.0f, m.constraints[0]->values[5]);
    ASSERT_NE(nullptr, m.FindForce(7));
    EXPECT_FLOAT_EQ(-1000.0f, m.FindForce(7)->values[1]);

    ASSERT_EQ(1u, m.equations.size());
    EXPECT_EQ((std::vector<std::int32_t>{21, 22}), m.equations[0]->nodes);
    EXPECT_EQ((std::vector<std::int32_t>{1, 1}), m.equations[0]->dofs);
    EXPECT_FLOAT_EQ(-1.0f, m.equations[0]->coefficients[1]);
    ASSERT_EQ(1u, m.couplings.size());
    EXPECT_EQ(3, m.couplings[0]->dof);
    EXPECT_EQ((std::vector<std::int32_t>{6, 7, 8}), m.couplings[0]->nodes);

    ASSERT_EQ(1u, m.components.size());
    EXPECT_STREQ("FIXED", m.components[0]->GetName());
    EXPECT_EQ(CGridComponent::kNodes, m.components[0]->kind);
    EXPECT_EQ((std::vector<std::int32_t>{1, -4, 20}), m.components[0]->numbers);

    EXPECT_EQ(1, m.nodes[1]->hasTemperature);
    EXPECT_FLOAT_EQ(55.0f, m.nodes[1]->temperature);
    EXPECT_EQ(0, m.nodes[0]->hasTemperature); // the block's lines are not read
    EXPECT_FLOAT_EQ(-9.80665f, m.accelZ);
    EXPECT_EQ(0.0f, m.accelX);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, CdbFixture, ::testing::Values("published_lf.cdb", "published_crlf.cdb"));

TEST(CdbReader, ReadsTheEdgesOfItsBlocks)
{
    CAnsysModel empty;
    EXPECT_TRUE(ReadText(empty, ""));
    EXPECT_TRUE(empty.nodes.empty());
    EXPECT_EQ(0x7FFFFFFF, empty.realCount);

    // Lines stopping after x; widths from a format line of other repeats.
    CAnsysModel short_;
    ASSERT_TRUE(ReadText(short_, "nblock,6,solid\n(1i8,2i8,3e16.9)\n       4       0       0  1.500000000E+00\nn,unbl\n"
                                 "NBLOCK,6\n(3i8,6e16.9)\n       5       0       0-2.000000000E+00-3.000000000E+00\n"));
    ASSERT_EQ(5u, short_.nodes.size());
    EXPECT_FLOAT_EQ(1.5f, short_.nodes[3]->x);
    EXPECT_EQ(0.0f, short_.nodes[3]->y);
    EXPECT_EQ(0.0f, short_.nodes[3]->z);
    EXPECT_FLOAT_EQ(-3.0f, short_.nodes[4]->y); // adjacent fields by their widths

    // Ten nodes over two lines; a real set of 13 values with seven a line.
    CAnsysModel blocks;
    ASSERT_TRUE(ReadText(blocks, "EBLOCK,19,SOLID\n(19i8)\n"
                                 "       1       1       1       1       0       0       0       0      10       0       7"
                                 "       1       2       3       4       5       6       7       8\n"
                                 "       9      10\n      -1\n"
                                 "RLBLOCK,       2,       2,      13,       7\n(2i8,6g16.9)\n(7g16.9)\n"
                                 "       1      13 1.0             2.0             3.0             4.0             5.0     "
                                 "        6.0\n"
                                 " 7.0             8.0             9.0             10.0            11.0            12.0   "
                                 "         13.0\n"
                                 "       2       1 99.0\n"));
    ASSERT_EQ(7u, blocks.elements.size());
    EXPECT_EQ(10, blocks.elements[6]->nodes[9]);
    EXPECT_EQ(8, blocks.elements[6]->nodes[7]);
    ASSERT_EQ(2u, blocks.realSets.size());
    EXPECT_FLOAT_EQ(13.0f, blocks.realSets[0]->values[12]);
    EXPECT_FLOAT_EQ(7.0f, blocks.realSets[0]->values[6]);
    EXPECT_FLOAT_EQ(99.0f, blocks.realSets[1]->values[0]);

    // Lower case, a KEYOP of another type, a TB without points, BF closing lines.
    CAnsysModel misc;
    ASSERT_TRUE(ReadText(misc, "et,1,185\nkeyop,2,1,5\nkeyop,1,13,5\nkeyop,1,3,4\n"
                               "tb,biso,3\ntbpt,,1,2\ntbdat,1,250e6,2e9\n"
                               "NBLOCK\n(3i8,6e16.9)\n       1       0       0 1.0\nN\n"
                               "BF,1,TEMP,42.5\nBF,end,LOC,       -1,\nbf,1,pres,3\nsecdata,1\nce,r5.0,node,1,ux,1\n"));
    EXPECT_EQ(185, misc.elementTypes[0]->ansysType);
    EXPECT_EQ(4, misc.elementTypes[0]->keyopt[2]);
    EXPECT_EQ(0, misc.elementTypes[0]->keyopt[0]);
    ASSERT_EQ(1u, misc.materials.size());
    EXPECT_EQ(2, misc.materials[0]->diagramKind);
    EXPECT_TRUE(misc.materials[0]->points.empty());
    EXPECT_FLOAT_EQ(2.5e8f, misc.materials[0]->C1);
    EXPECT_EQ(0, misc.nodes[0]->hasTemperature); // the PRES line clears the flag
    EXPECT_FLOAT_EQ(42.5f, misc.nodes[0]->temperature);

    // Resetting the types drops the current one: a later KEYOP has no place.
    CAnsysModel reset;
    ASSERT_TRUE(ReadText(reset, "ET,1,188\nNUMOFF,TYPE,2\nKEYOP,1,1,5\nET,2,181\n"));
    ASSERT_EQ(2u, reset.elementTypes.size());
    EXPECT_EQ(nullptr, reset.elementTypes[0]);
    EXPECT_EQ(181, reset.elementTypes[1]->ansysType);
}

TEST(CdbReader, RefusesCountsAndNumbersTheFileCannotHold)
{
    const std::string tooMany = "Неверное число записей в файле CDB";
    const std::string tooLarge = "Номер узла или элемента в файле CDB больше 9999999";
    const struct {
        const char* text;
        std::string message;
    } cases[] = {
        {"NUMOFF,NODE,-1\n", tooMany},
        {"NUMOFF,ELEM,20000000\n", tooLarge},
        {"RLBLOCK,-2,1,1,7\n", tooMany},
        {"RLBLOCK,1,1,1,7\n(2i8)\n(7g)\n       1 9999999\n", tooMany},
        {"RLBLOCK,1,1,1,0\n(2i8)\n(7g)\n       1       8\n1 2 3 4 5 6 7 8\n", "Неверное число значений в строке RLBLOCK в файле CDB"},
        {"TB,MISO,1,1,100000000\n", tooMany},
        {"CE,R5.0,DEFI,90000000,1,0\n", tooMany},
        {"CP,R5.0,-3,1,UX,1,2\n", tooMany},
        {"CMBLOCK,A,NODE,50000\n(8i10)\n1\n", tooMany},
        {"NBLOCK\n(3i8,6e16.9)\n12345678       0       0\n", tooLarge},
        {"NBLOCK\n(3i8,6e16.9)\n       0       0       0\n", "Отрицательный индекс"},
        {"NBLOCK\n(3x,7f)\n       1\n", "Неверная строка формата NBLOCK в файле CDB"},
        {"EBLOCK\n(19i8)\n 1 1 1 1 0 0 0 0 1 0 10000000 5\n", tooLarge},
        {"EBLOCK\n(19i8)\n 1 1 1 1 0 0 0 0 1 0 3 5\n 1 1 1 1 0 0 0 0 1 0 3 5\n", "Место занято"},
        {"ET,99999999,188\n", tooLarge},
        {"NUMOFF,NODE,2\nBF,3,TEMP,20\n", "Нарушение дипазона"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.message, RefusalOf(c.text)) << c.text;
}

TEST(CdbReader, ShowsEachStageOnceAndStopsWhenCancelled)
{
    const std::string text = "D,1,UX,0\nD,2,UY,0\nF,1,FX,5\nD,3,UZ,0\n";
    {
        TRecordingProgress progress("");
        CAnsysModel model;
        ASSERT_TRUE(ReadText(model, text));
        EXPECT_EQ((std::vector<std::string>{"Чтение граничных условий (D)", "Чтение сосредоточенных нагрузок (F)",
                                            "Чтение граничных условий (D)"}),
                  TRecordingProgress::texts);
        EXPECT_EQ(3u, model.constraints.size());
    }
    TRecordingProgress progress("Чтение сосредоточенных нагрузок (F)");
    CAnsysModel model;
    EXPECT_FALSE(ReadText(model, text));
    EXPECT_EQ(2u, model.constraints.size());
    EXPECT_TRUE(model.forces.empty());
}
