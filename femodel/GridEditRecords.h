#pragma once
// Records that carry an FE material or a cross-section to the element
// library's editors (codes 6 and 7) and back. The library is a module of its
// own: it reads these fixed layouts, never the program's objects, and checks
// the size word before it touches the rest.
#include <cstdint>

// Material classes as the record names them.
enum : std::int32_t { kEditMaterialIso = 1, kEditMaterialOrtho = 2, kEditMaterialFluid = 5 };

struct TFEMaterialEditRecord {
    std::int32_t Size = sizeof(TFEMaterialEditRecord);
    std::int32_t Class = kEditMaterialIso;
    std::int32_t Number = 0;
    // The property words in the class's own order: ten of an isotropic
    // material, twenty of an orthotropic one, six of a fluid.
    float Words[20] = {};
};

struct TFESectionEditRecord {
    std::int32_t Size = sizeof(TFESectionEditRecord);
    std::int32_t Kind = 100;
    std::int32_t Number = 0;
    float Data[14] = {}; // the section's data words, by keyword order
};
