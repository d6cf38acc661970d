#pragma once
// Files that reach the running program besides its own dialogs: dropped on
// the main window, or sent by a second start over the local channel.
// Toolkit-free: the main window answers the port.
#include <string>
#include <string_view>
#include <vector>

class TFileArrivalPort {
public:
    virtual ~TFileArrivalPort() = default;
    // The document's close question (asking allowed).
    virtual bool CanCloseDocument() = 0;
    // Names are CP1251.
    virtual void ImportPcfGroup(const std::vector<std::string>& names) = 0;
    virtual void OpenFile(const std::string& path) = 0;
    // Restores the main window from the taskbar and brings it to the front.
    virtual void BringToFront() = 0;
    // Fragment window, navigation boxes and load-variant box after a drop.
    virtual void RefreshAfterDrop() = 0;
    // Navigation boxes and caption after an open sent by a second start.
    virtual void RefreshAfterOpen() = 0;
};

// Extensions compared lower-cased.
bool AllFilesArePcf(const std::vector<std::string>& names);
// PCF files only: imported as one group; else the last name is opened and
// the others ignored. Names are kept whole, however long.
void OnDropFiles(const std::vector<std::string>& names, TFileArrivalPort& port);
// Carries out a command of the channel (acknowledged before this runs);
// the path of an open is converted from the channel's UTF-8.
void OnDdeExecute(std::string_view command, TFileArrivalPort& port);
