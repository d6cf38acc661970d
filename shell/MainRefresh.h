#pragma once
// The navigation boxes of the main window and the refresh of what shows the
// model after an edit. Every function checks that its toolbar exists.

void UpdateSuperElementBox();
// The run box's item (the run number); 0 without the box.
int GetSelectedSuperElement();
void SelectSuperElement(int number);
void UpdateSegmentBox();
void UpdateSectionBox();
// For an elbow: item 1 for a negative index (its middle), 0 its start, else 2.
void SelectSection(int index);
// -1 without the box or a current segment; an elbow's middle is minus its end index.
int GetSelectedSection();
void UpdateLoadVariantBox();
void UpdateRazbivkaBox();
void SelectRazbivka(int index);
void UpdateNavigationBoxes();
void PlaceElementSheet();
// The sheet placed and its page in front: the input panel shown, and its
// "Детали" tab chosen when the sheet lies there.
void ShowElementPage();
// The section tab of the input panel with the current section's support page
// in sight.
void ShowSupportPage();
void UpdateInputPanel();
void SyncFragmentWindow(bool refill);
void UpdateDocumentScenes();
// Commands 0 to 8 of the fragment window; target 0 visibility, 1 selection.
void ApplySelectionCommand(int command, int target);
void RefreshUnitDisplays();
