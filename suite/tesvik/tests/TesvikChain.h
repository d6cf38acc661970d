#pragma once
// Pipelines built in code, written as a data file, solved by the Tesvik
// program, and its result files read back item by item.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DocumentGlobals.h"
#include "Elbow.h"
#include "Support.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "ResStac.h"
#include "Section.h"
#include "SuperElement.h"

// Pipe data of the checks: 219 x 8, E 2e5 MPa, nu 0.3.
struct TPipeSize {
    float D = 219.0f;
    float S = 8.0f;
    float E = 2.0e5f;
    float Nu = 0.3f;
    float Qmat = 0.0f; // kN/m
};

inline void SetPipeData(TPipe& pipe, const TPipeSize& size)
{
    pipe.Dh = size.D;
    pipe.S = size.S;
    pipe.Ex = pipe.Er = size.E;
    pipe.Puass = size.Nu;
    pipe.Qmat = size.Qmat;
    for (int v = 0; v < pipe.Loads.GetCount(); ++v) {
        pipe.Loads[v].Kmat = 1.0f;
        pipe.Loads[v].Kiso = 1.0f;
        pipe.Loads[v].Kpro = 1.0f;
    }
}

// A run of straight pipes through the points (mm).
TSuperElement* AddRun(TPipeline& p, std::int32_t number, std::int32_t from, std::int32_t to,
                      const std::vector<CVector3D>& points, const TPipeSize& size);

// Makes every inner section of a run of straight pipes a point on one leg,
// the model's own way: the first section's pipe then spans the run, and the
// inner sections start no segment.
void MergeIntoOneLeg(TSuperElement& run);

// The displacements of every result point, the end forces of every element
// and the loads of every support record of one item of each kind, in one
// list (runs in order).
std::vector<float> ResultValues(TResAsStac& results, const TResultSelector& displacements, const TResultSelector& forces,
                                const TResultSelector& loads);
// Two lists of ResultValues equal to the precision of the files.
void ExpectSameValues(const std::vector<float>& expected, const std::vector<float>& actual, const char* what);

// Material weight of the size per metre of its steel (7.85 t/m^3), kN/m.
double SteelWeight(const TPipeSize& size);

class TesvikChain : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the data file, runs the program and answers its exit code as
    // the 8-bit code the system leaves (-1 when a signal ended it). The
    // environment is put before the command: "NAME=value ...".
    int Run(const char* input = nullptr, const std::string& environment = std::string());
    std::string Base() const { return (Dir / "model").string(); }
    bool Exists(const char* extension) const { return std::filesystem::exists(Base() + extension); }

    // Item i of the results as the program's reader gives them, over all
    // runs: 6 values per point, 12 per element, 6 per support record (run
    // supports, then support nodes).
    std::vector<float> Displacements(int item);
    std::vector<float> Forces(int item);
    std::vector<float> SupportLoads(int item);
    std::vector<float> Stresses(int item);
    std::unique_ptr<TResStac> Results();

    TPipelineDoc Document;
    TPipeline& Pipeline = Document;
    std::filesystem::path Dir;
    std::string Output;

};
