#pragma once
// The toolkit-free side of the lists of dynamic and vibration actions: the
// line captions by kind and number, and the import of every action of one
// kind from another project file, whose records move into this pipeline.
#include <cstdint>
#include <string>
#include <vector>

class TPipeline;

// "№%d - динамическое давление" and the others; empty for another kind.
std::string DynAffectCaption(std::int32_t kind, int number);
std::string VibrAffectCaption(int number);
// "%d. Спектр (проекции)" and the others.
std::string SeismAffectCaption(std::int32_t kind, int number);
std::vector<std::string> DynAffectCaptions(const TPipeline& pipeline);
std::vector<std::string> VibrAffectCaptions(const TPipeline& pipeline);
std::vector<std::string> SeismAffectCaptions(const TPipeline& pipeline);

enum class TActionListKind { Dyn, Vibr, Seism };
std::vector<std::string> ActionCaptions(const TPipeline& pipeline, TActionListKind kind);

// Reads the project file into a model of its own and moves its actions of
// the kind to the end of the pipeline's list (the records themselves, none
// left behind); answers the captions of the lines to add, and the caller
// sets the document modified when there are any. A file that cannot be read
// gives error "Ошибки в файле " and the path, and nothing changes.
std::vector<std::string> ImportActionsFromProject(TPipeline& pipeline, TActionListKind kind, const char* path,
                                                  std::string& error);

// The open project dialog of the import, answered by whoever joins it in:
// the chosen path, false when cancelled.
class TOpenProjectPort {
public:
    virtual ~TOpenProjectPort() = default;
    virtual bool ChooseProject(std::string& path) = 0;
};
