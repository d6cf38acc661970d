#pragma once
// The static solver's spring file (".apu") read into the springs it names,
// with the report of what was chosen and taken over.
//
// Layout, little-endian 32-bit fields: an int32 not used, the int32 count R
// of run blocks; per block the int32 run number, the int32 count K and K
// records of the signed section index, the float32 stiffness (kN/m; 0 none
// chosen, negative: the load exceeds the largest table entry), the float32
// working load (kN) and the int32 catalogue id.
#include <cstdio>

class TPipeline;
class TTextEditWnd;

// Every record's values stored as the spring's selection and, by mode (bit 1
// stiffnesses, bit 2 loads, 3 also the catalogue id), taken over; the lines
// go to the window when there is one. changed tells whether an input value
// changed, also when the file is refused part way: a run or spring the model
// lacks throws "Участок не найден" or "Пружина не найдена", a count the file
// cannot hold or a short file "Ошибка при чтении файла!".
void ReadSpringSelection(const TPipeline& pipeline, std::FILE* file, int mode, TTextEditWnd* window, bool& changed);
