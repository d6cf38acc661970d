#pragma once
// The frame of the chain's tests: a folder for one document's files, an FE
// document whose first model the test builds, the programs run as the
// runner runs them (stdin closed, output kept), and the readers of the
// displacement and stress files.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "GridDoc.h"
#include "GridModel.h"
#include "IPFE.h"
#include "ProgramRun.h"
#include "TempFolder.h"

namespace chain {
namespace fs = std::filesystem;

// A beam's point record in the stress file: its place (three floats), then
// its section forces Qx', Qy', Nz', Mx', My', Mz' (x', y' the section axes,
// z' along the beam).
enum TBeamRecord { kQx = 3, kQy, kNz, kMx, kMy, kMz };

struct TNodeRecord {
    std::int32_t code;
    float v[6];
};

class ChainTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeTempFolder("kestrune-fechain");
        stem = (folder / "m").string();
        doc.PathStem = stem;
        model = doc.AddModel();
        // Under the sanitizers the programs keep every check but the leak
        // check: OpenMPI and PETSc leave memory of plugins they have already
        // unloaded, which no suppression can name. This process read its
        // options at start; only the children see the change.
        if (const char* asan = std::getenv("ASAN_OPTIONS"))
            setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A model a builder made takes the place of the fixture's empty one.
    void Adopt(CGridModel* built)
    {
        ASSERT_NE(nullptr, built);
        CGridModel* empty = model;
        ASSERT_TRUE(doc.TakeOutModel(empty));
        delete empty;
        doc.AddModel(built);
        model = built;
    }

    // Runs a program of the chain with its arguments (the whole command
    // after the name); answers the runner's code (status 232 is 1000). A
    // launcher ending in a pipe feeds the program's input.
    int Run(const std::string& program, const std::string& args, const std::string& launcher = {})
    {
        const std::string command = "cd '" + folder.string() + "' && " + launcher + " '" + KESTRUNE_FECHAIN_PROGRAMS +
                                    "/" + program + "' " + args +
                                    (launcher.ends_with("|") ? "" : " < /dev/null") + " >> run.log 2>&1";
        return RunProgramLine(command);
    }
    std::string Log() const { return ReadWholeFile(folder / "run.log"); }

    // The table chain as the calculation thread runs it.
    void WriteTables()
    {
        ASSERT_TRUE(doc.WriteModelTables(stem + ".dat", model));
        ASSERT_TRUE(model->WriteTable5(stem + ".tbl5", 0));
        ASSERT_TRUE(doc.WriteMethodFile(stem + ".met"));
    }
    int RunTableChain(const std::string& method, const std::string& launcher = {})
    {
        const std::string q = "\"" + stem + "\"";
        int code = Run("Bramdel", q + " \"" + stem + ".dat\" 65");
        if (code != 1000)
            return code;
        code = Run("Gorrick", "-prjname " + q + " -datname \"" + stem + ".met\" -feature 65 -method " + method, launcher);
        if (code != 1000)
            return code;
        return Run("Juniver", q + " \"" + stem + ".tbl5\" 65");
    }

    std::vector<TNodeRecord> ReadDisplacements(int block = 0) const
    {
        std::vector<TNodeRecord> records;
        std::FILE* file = std::fopen((stem + "_DISPL.001").c_str(), "rb");
        if (file == nullptr)
            return records;
        int count = 0;
        for (const CGridNode* node : model->nodes)
            count += node != nullptr ? 1 : 0;
        records.resize(static_cast<std::size_t>(count));
        std::fseek(file, static_cast<long>(block) * count * 28, SEEK_SET);
        for (TNodeRecord& r : records)
            if (std::fread(&r.code, 4, 1, file) != 1 || std::fread(r.v, 4, 6, file) != 6)
                records.clear();
        std::fclose(file);
        return records;
    }
    std::vector<float> ReadStressFile() const
    {
        std::vector<float> values;
        std::FILE* file = std::fopen((stem + "_STRESS.001").c_str(), "rb");
        if (file == nullptr)
            return values;
        float v;
        while (std::fread(&v, 4, 1, file) == 1)
            values.push_back(v);
        std::fclose(file);
        return values;
    }

    CNodeType* AddNodeType(int dofs)
    {
        auto* type = new CNodeType(model);
        type->digits[0] = dofs;
        model->AddNodeType(type);
        return type;
    }
    CMaterialIso* AddMaterial(float E, float nu)
    {
        auto* material = new CMaterialIso;
        material->properties[CMaterialIso::E] = E;
        material->properties[CMaterialIso::NU] = nu;
        model->AddMaterial(material);
        return material;
    }
    // Fixes the listed DOFs (0-based) of a node at 0.
    static void Fix(CGridNode* node, std::initializer_list<int> dofs)
    {
        for (int d : dofs)
            node->GetOrAddConstraints()->values[d] = 0.0f;
    }

    fs::path folder;
    std::string stem;
    TGridDoc doc;
    CGridModel* model = nullptr;
};

// The face of a solid whose nodes all lie at the natural coordinate `axis`
// = `value`; 0 when none.
inline int FaceAt(const CIPFE& element, int axis, float value)
{
    for (int f = 0; f < element.GetFaceCount(); ++f) {
        const int* rows = element.GetFaceNodes(f);
        bool all = element.GetFaceNodeCount(f) > 0;
        for (int i = 0; i < element.GetFaceNodeCount(f); ++i)
            all = all && element.GetNodeNatural(rows[i])[axis] == value;
        if (all)
            return f + 1;
    }
    return 0;
}
} // namespace chain
