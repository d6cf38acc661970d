#pragma once
// A double click on a listing line of the messages panel: the element the
// line names becomes the selection of a pipeline view, and a result line
// switches the view to its result.
#include <string>
#include <vector>

#include "ListingLine.h"
#include "SolverListing.h"

class TPipelineView;
class TShellServices;

// What the panel is to show after a jump.
struct TListingNavigation {
    // The line led to an element of the view.
    bool Selected = false;
    // Check lines bring the input panel up.
    bool ShowInputPanel = false;
    TListingPages Pages;
};

// line: the text of the panel line lineIndex (CP1251); view: the pipeline
// view to select in, null when there is none (the target is still checked).
// The notices go through the shell.
TListingNavigation NavigateListingLine(const std::string& line, int lineIndex, const std::vector<TListingTag>& tags,
                                       TPipelineView* view, TShellServices& shell);
