#pragma once
// The main window's file actions: import (single and group), export, save in
// an earlier release, open project, the recent-file lists and the save
// commands of the text windows, handed to TFileCommands.
class TFileCommands;
class TMainForm;

// The file commands over the main window's document, the settings in force
// and the text windows.
TFileCommands MainFileCommands(TMainForm& form);

// Binds the actions of the form's frame list and the recent-file clicks.
void BindFileCommands(TMainForm& form);
