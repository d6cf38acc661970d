#pragma once
// The convergence protocol of the static solver's support iterations: the
// binary iteration file (".ite") turned into three readable lists, every
// support per iteration, each support's history per stage, and the
// supports that had not settled at the end of a stage.
//
// Layout of the iteration file, little-endian: an int32 not used, then the
// iteration blocks of every stage in turn; at the end K int32 iteration
// counts, K int32 stage codes (-4 tests, 2 the start of a load variant or
// combination) and the int32 K. A block holds one record per support of the
// model's sequence (the run's one-sided and link supports and spring
// supports, runs in list order): 96 bytes for a link support (accuracies,
// states, closings on the positive and on the negative side, six each),
// 8 for the others (float32 accuracy, int32 state).
#include <cstdint>
#include <cstdio>
#include <vector>

class TPipeline;
class TSupport;

struct TIterationSupport {
    const TSupport* Support = nullptr;
    bool Links = false;           // a link support: a 96-byte record
    std::int64_t Offset = 0;      // inside a block
};

// The sequence in the order of the records.
std::vector<TIterationSupport> CollectIterationSupports(const TPipeline& pipeline);

// The three lists of the iteration file into out (null: nothing written,
// the file is read all the same). Every count is checked against the
// file's size first; a file that does not fit the model's sequence, or a
// short one, throws "Ошибка при чтении файла!" with what was written so far
// left in out.
void WriteConvergenceProtocol(const TPipeline& pipeline, std::FILE* ite, std::FILE* out);
