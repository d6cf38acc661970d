// The marker search of the find dialog: a short report of the markers whose
// name holds the search text, appended to the messages listing; the marker
// at a section of a run.
#include <cstdio>
#include <string>

#include "Cp1251.h"
#include "Marker.h"
#include "Node.h"
#include "Pipeline.h"
#include "SuperElement.h"

namespace {

// Gives an empty string for a missing name, since printing null through %s is undefined.
const char* NameOf(const TMarker& marker)
{
    const char* name = marker.GetName();
    return name != nullptr ? name : "";
}

// A node is represented by its first marker alone; further ones are neither searched nor returned.
const TMarker* FirstMarker(const TNode& node)
{
    for (const TElement* element : node.Elements)
        if (const auto* marker = dynamic_cast<const TMarker*>(element))
            return marker;
    return nullptr;
}

} // namespace

// Returns the number of hits; 0 also stands for a null argument or a listing that could not be
// opened.
int TPipeline::SearchMarkers(const char* path, const char* text, bool matchCase, bool wholeWord) const
{
    if (path == nullptr || text == nullptr)
        return 0;
    // Append mode keeps what the listing already holds.
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "a");
    if (file == nullptr)
        return 0;
    std::fputs("-----------------------  ПОИСК ПО МАРКЕРУ   ---------------------\n\n", file);
    int found = 0;
    for (const TSuperElement* run : Runs) {
        // The cursor starts the walk and is moved on by each NextMarker call; its value after a
        // hit is printed as the marker's place in the run.
        int cursor = RunValueNotGiven;
        while (const TMarker* marker = run->NextMarker(&cursor)) {
            if (!marker->MatchesText(text, matchCase, wholeWord))
                continue;
            std::fprintf(file, "[Найдено] Участок №%d(%d). %s\n", run->GetNumber(), cursor, NameOf(*marker));
            ++found;
        }
    }
    for (const TNode* node : Nodes) {
        const TMarker* marker = FirstMarker(*node);
        if (marker == nullptr || !marker->MatchesText(text, matchCase, wholeWord))
            continue;
        std::fprintf(file, "[Найдено] Узел №%d. %s\n", node->GetNumber(), NameOf(*marker));
        ++found;
    }
    std::fprintf(file, "\n-----------------------------   Найдено %d  -----------------------------\n\n", found);
    std::fclose(file);
    return found;
}

TMarker* TPipeline::FindMarkerAt(const TSuperElement* run, std::int32_t index) const
{
    if (run == nullptr || index < 0 || index >= run->GetSectionCount())
        return nullptr;
    // Markers at the ends of a run belong to the nodes, so both end sections are looked up there
    // and only inner ones in the run. In a run of a single section the start node wins.
    const bool first = index == 0, last = index == run->GetSectionCount() - 1;
    if (first || last) {
        const TNode* node = FindNode(first ? run->GetStartNode() : run->GetEndNode());
        // FirstMarker works on const nodes; the cast gives the caller back an editable marker.
        return node != nullptr ? const_cast<TMarker*>(FirstMarker(*node)) : nullptr;
    }
    return run->FindMarkerAtSection(index);
}
