#pragma once
// The program's side of the single-instance channel (InstanceChannel.h):
// the user's socket name and the hand-over of `kestrune --dde FILE`.
#include <QString>
#include <string>
#include <vector>

// The user's socket: in XDG_RUNTIME_DIR, else the temporary folder with the user id.
QString InstanceChannelName();
// Takes `--dde` off the command line; true when its file went to a running
// instance, so this start ends. Else the file stays as argument 1 and is opened here.
bool HandOverToRunningInstance(std::vector<std::string>& arguments, const QString& name = InstanceChannelName());
// `--dde FILE` off the command line: true with the file's absolute path
// (empty when none follows); the other arguments stay in order.
bool TakeDdeSwitch(std::vector<std::string>& arguments, std::string& file);
