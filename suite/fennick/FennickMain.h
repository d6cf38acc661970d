#pragma once
// Fennick -prjname "stem" -datname "method file" -feature n -method key
//         -method_cms key
// The lowest modes of the model of "stem.dat" by the eigenproblem tables of
// the method file; the frequencies go to "stem.F13", the shapes to
// "stem_EIGFORM.001" and the load-step index to "stem_res.001". Exit 1000
// after a normal run, 999 when "exit" arrives on standard input, a small
// code of the chain for bad input. Under mpirun rank 0 reads the input,
// talks and writes.
int FennickMain(int argc, char** argv);
