#pragma once
// The spring file the static solver writes beside the project ("%s%s.apu")
// with its selection for the springs it was asked to select, and how the
// selection is taken into the springs of the runs.
//
// Layout, all values 4 bytes little-endian: an int32 not used, the int32
// count of runs; per run the int32 run number and the int32 count of its
// springs; per spring the int32 signed section index, the float32 chain
// stiffness (-1: the load exceeds the largest table load, 0: no chain
// selected), the float32 working load and the int32 chain number.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class TBasePrug;
class TPipeline;

struct TSpringFileEntry {
    std::int32_t Run = 0;
    std::int32_t Section = 0;
    float Stiffness = 0.0f;
    float Load = 0.0f;
    std::int32_t Number = 0;
};

// What the user accepted of the selection.
inline constexpr int SpringStiffnessAccepted = 1;
inline constexpr int SpringLoadAccepted = 2;

// Reads the whole file. A file that cannot be opened throws "Ошибка при
// открытии файла"; a short file, or a count the file cannot hold, throws
// "Ошибка при чтении файла!" and nothing is returned. By path, bytes after
// the last spring are refused the same way, and the text names the file:
// "... (файл <path>)".
std::vector<TSpringFileEntry> ReadSpringFile(const char* path);
std::vector<TSpringFileEntry> ReadSpringFile(std::FILE* file);

// The selection into one spring: always its last selection; with accepted
// loads the working load (0 unless positive), with accepted stiffnesses the
// chain stiffness (0 unless positive), with both the chain number (0 when no
// chain was selected). Answers whether a working value changed.
bool AcceptSpringFileEntry(TBasePrug& spring, const TSpringFileEntry& entry, int accepted);

// The spring each entry names, in entry order. A run or spring that does
// not exist throws "Участок не найден" or "Пружина не найдена".
std::vector<TBasePrug*> FindSpringFileSprings(const TPipeline& pipeline, const std::vector<TSpringFileEntry>& entries);

// Every entry into the spring it names. A run or spring that does not exist
// throws "Участок не найден" or "Пружина не найдена" before any spring is
// changed. Answers whether a working value changed.
bool ApplySpringFile(TPipeline& pipeline, const std::vector<TSpringFileEntry>& entries, int accepted);
