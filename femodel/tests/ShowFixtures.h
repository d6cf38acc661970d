#pragma once
// Small models for the result show tests and a tiny explicit writer of the
// solver's result files (little-endian int32 and float32, field by field).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "BeamFE.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "Show.h"

// Bytes of a result file as the solver writes them.
class ResultBytes {
public:
    ResultBytes& Int(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            bytes.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
        return *this;
    }
    ResultBytes& Float(float f)
    {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return Int(static_cast<std::int32_t>(u));
    }
    // One nodal record: code and six values.
    ResultBytes& Node(std::int32_t code, std::initializer_list<float> values)
    {
        Int(code);
        for (const float v : values)
            Float(v);
        return *this;
    }
    // One element point: xi, eta, zeta and six components.
    ResultBytes& Point(const float local[3], const float components[6])
    {
        for (int k = 0; k < 3; ++k)
            Float(local[k]);
        for (int k = 0; k < 6; ++k)
            Float(components[k]);
        return *this;
    }
    void Save(const std::string& path) const
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string bytes;
};

// A new temporary folder for the files of a document stem; the folders go
// when the test program ends.
inline std::string TempStem(const char* name)
{
    struct Root {
        Root()
        {
            char pattern[] = "/tmp/kestrune-show-XXXXXX";
            const char* dir = ::mkdtemp(pattern);
            path = dir != nullptr ? dir : "";
        }
        ~Root()
        {
            std::error_code ignored;
            if (!path.empty())
                std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static Root root;
    static int count = 0;
    const std::string dir = root.path + "/" + std::to_string(++count);
    std::filesystem::create_directory(dir);
    return dir + "/" + name;
}

// A chain of beams along X: n beams, n + 1 nodes, one material.
struct BeamChain {
    explicit BeamChain(int n, int variants = 1)
    {
        for (int i = 0; i <= n; ++i)
            model.GetOrCreateNode(0)->SetCoords(static_cast<float>(i), 0, 0);
        model.AddMaterial(new CMaterialIso);
        for (int i = 0; i < n; ++i) {
            auto* beam = new CBeamFE;
            beam->nodeNumbers = {i + 1, i + 2};
            beam->materialNumber = 1;
            model.AddElement(beam);
        }
        for (int v = 0; v < variants; ++v)
            model.loadVariants.Append(new CGridLoadVariant);
        model.LinkAndNumber();
    }
    CGridModel model;
};
