#pragma once
// The five navigation boxes of the main window: the texts of their entries,
// which entries cannot be chosen and what a choice selects. The boxes hold no
// model data; every text is asked for when it is drawn.
#include <QObject>
#include <string>

class TSelectBox;

void SEBoxData(const TSelectBox& box, int index, std::string& data);
bool SEBoxDisableItem(const TSelectBox& box, int index);
void SEBoxChange(QObject& sender);
void SegmentBoxData(const TSelectBox& box, int index, std::string& data);
bool SegmentBoxDisableItem(const TSelectBox& box, int index);
void SegmentBoxChange(QObject& sender);
void SectionBoxData(const TSelectBox& box, int index, std::string& data);
void SectionBoxChange(QObject& sender);
void LoadVariantBoxData(const TSelectBox& box, int index, std::string& data);
void LoadVariantBoxChange(QObject& sender);
void RazbivkaBoxData(const TSelectBox& box, int index, std::string& data);
bool RazbivkaBoxDisableItem(const TSelectBox& box, int index);
void RazbivkaBoxChange(QObject& sender);

// The run box: the runs plus the entry for no run, none and disabled
// without runs.
void UpdateRunBoxCount(TSelectBox& box);
// Gives the main window's boxes the handlers above.
void ConnectNavigationBoxes();
