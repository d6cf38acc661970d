#pragma once
// The frame of the program's tests: a folder for one document's files, an
// FE document whose first model a test builds (blocks of hexahedra on a
// lattice of their natural coordinates), the inputs the modal run writes,
// Fennick run as the runner runs it, and its files read back through the
// document's own reader.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "CalcOptions.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "HexBlock.h"
#include "IPFE.h"
#include "NodeType.h"
#include "ProgramRun.h"

namespace modal {
namespace fs = std::filesystem;

struct TNodeRecord {
    std::int32_t code = 0;
    float v[6] = {};
};

class ModalRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrune-fennick-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        folder = pattern;
        stem = (folder / "m").string();
        doc.PathStem = stem;
        model = doc.AddModel();
        doc.FormOptions.cProVec = 4;
        // Under the sanitizers the programs keep every check but the leak
        // check (Open MPI's unloaded plugins leave memory no suppression can
        // name); this process read its options at its start.
        if (const char* asan = std::getenv("ASAN_OPTIONS"))
            setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(folder); }

    CNodeType* AddNodeType(int dofs)
    {
        auto* type = new CNodeType(model);
        type->digits[0] = dofs;
        model->AddNodeType(type);
        return type;
    }
    CMaterialIso* AddSteel() { return modal::AddSteel(*model); }

    // A block of n[0] x n[1] x n[2] hexahedra of the given class over
    // [0, size] with its nodes on the lattice of doubled cell indices; the
    // lattice point of every node is kept.
    template <class Hexa>
    void BuildBlock(std::array<int, 3> n, std::array<double, 3> size, std::int32_t code, std::int32_t rule = 333)
    {
        CNodeType* three = AddNodeType(3);
        CMaterialIso* steel = AddSteel();
        auto* type = new CElementType(code, model);
        type->SetOptions(rule, 3, 0);
        model->AddElementType(type);
        AddHexBlock<Hexa>(*model, three, type, steel, n, size, nodeAt, lattice);
    }
    static void Fix(CGridNode* node, std::initializer_list<int> dofs)
    {
        for (int d : dofs)
            node->GetOrAddConstraints()->values[d] = 0.0f;
    }
    // Clamps the block's face at x = 0.
    void ClampStart()
    {
        for (const auto& [at, number] : nodeAt)
            if (at[0] == 0)
                Fix(model->GetNode(number), {0, 1, 2});
    }

    // The data file and the eigenproblem tables as the modal run writes them.
    void WriteInputs()
    {
        ASSERT_TRUE(model->LinkAndNumber());
        std::FILE* data = std::fopen((stem + ".dat").c_str(), "w");
        ASSERT_NE(nullptr, data);
        ASSERT_TRUE(doc.WriteAllTables(data));
        ASSERT_EQ(0, std::fclose(data));
        ASSERT_TRUE(doc.WriteModalTables(stem + ".met"));
    }
    // Runs Fennick as the runner does; answers the runner's code (status 232
    // is 1000). The launcher goes in front (mpirun).
    int RunFennick(const std::string& method = "veltor", const std::string& launcher = {},
                   const std::string& input = "/dev/null")
    {
        const std::string q = "\"" + stem + "\"";
        return Run(launcher + " '" + std::string(FENNICK_PROGRAM) + "' -prjname " + q + " -datname \"" + stem +
                   ".met\" -feature 72 -method " + method + "  -method_cms veltor", input);
    }
    int Run(const std::string& command, const std::string& input = "/dev/null")
    {
        // The test process is an MPI process itself: its own MPI variables
        // would confuse the program's (and mpirun's) start.
        const std::string clean = "for v in $(env | sed -n 's/^\\(OMPI_[^=]*\\|PMIX_[^=]*\\|OPAL_[^=]*\\)=.*/\\1/p'); "
                                  "do unset $v; done; ";
        const std::string line =
            clean + "cd '" + folder.string() + "' && " + command + " < '" + input + "' > run.log 2>&1";
        return RunProgramLine(line);
    }
    std::string Log() const { return ReadWholeFile(folder / "run.log"); }
    // The frequencies as the document reads them: circular, rad/s.
    std::vector<float> Frequencies()
    {
        doc.Frequencies.clear();
        EXPECT_TRUE(doc.ReadFrequencies());
        return doc.Frequencies;
    }
    // The same in Hz, as the closed forms and the range are given.
    std::vector<float> FrequenciesHz()
    {
        std::vector<float> f = Frequencies();
        for (float& value : f)
            value = static_cast<float>(value / (2.0 * std::numbers::pi));
        return f;
    }
    // Mode m (0-based) of the shape file: one record per node serial.
    std::vector<TNodeRecord> Shape(int m) const
    {
        std::vector<TNodeRecord> records(static_cast<std::size_t>(model->nodes.GetCount()));
        std::FILE* file = std::fopen(doc.GetResultFileName("EIGFORM", 1).c_str(), "rb");
        if (file == nullptr)
            return {};
        std::fseek(file, static_cast<long>(m) * static_cast<long>(records.size()) * 28, SEEK_SET);
        for (TNodeRecord& r : records)
            if (std::fread(&r.code, 4, 1, file) != 1 || std::fread(r.v, 4, 6, file) != 6) {
                records.clear();
                break;
            }
        std::fclose(file);
        return records;
    }

    fs::path folder;
    std::string stem;
    TGridDoc doc;
    CGridModel* model = nullptr;
    std::map<TLattice, int> nodeAt;
    std::vector<TLattice> lattice; // by node number
};
} // namespace modal
