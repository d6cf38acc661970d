#pragma once
// The main window's file actions: import (single and group), export, save in
// an earlier release, open project, the recent-file lists and the save
// commands of the text windows, handed to TFileCommands.
class TMainForm;

// Binds the actions of the form's frame list and the recent-file clicks.
void BindFileCommands(TMainForm& form);
