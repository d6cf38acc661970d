#pragma once
// The program's release and patch numbers: written into every project file,
// compared by the update check and shown by the about box.
#include <cstdint>

inline constexpr std::int32_t ProgramRelease = 202505;
inline constexpr std::int32_t ProgramPatch = 20251003;
inline constexpr std::int32_t ProgramBuild = 0;
inline std::int32_t GetProgramRelease() { return ProgramRelease; }
inline std::int32_t GetProgramPatch() { return ProgramPatch; }
