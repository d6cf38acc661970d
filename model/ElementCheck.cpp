// The default model check of the element base: point elements that may not
// stand at either end of a run.
#include "DocumentGlobals.h"
#include "Element.h"
#include "ElementKindTable.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextTools.h"

bool TElement::CheckModel(std::FILE* stream, int)
{
    if (section == nullptr)
        return true;
    const TSuperElement* run = section->GetRun();
    if (run == nullptr)
        return true;
    const char* kindName = GetElementKindName(GetKindCode());
    if (kindName == nullptr)
        kindName = "";
    const int index = section->GetIndex();
    bool passed = true;
    if (index == 0) {
        FilePrintf(stream, "[Ошибка] Участок №%d(%d). %s: элемент задан в начале участка.\n", run->GetNumber(), 0,
                   kindName);
        ++CheckErrorCount;
        passed = false;
    }
    if (index == run->GetSectionCount() - 1) {
        FilePrintf(stream, "[Ошибка] Участок №%d(%d). %s: элемент задан в конце участка.\n", run->GetNumber(), index,
                   kindName);
        ++CheckErrorCount;
        passed = false;
    }
    return passed;
}
