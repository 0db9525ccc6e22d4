#pragma once

#include <functional>

class CMainView;
class FileWorkflow;
class QWidget;

// The preferences as the program runs them for the main view: the sheet,
// with "Restore File Association" registering this program.
std::function<bool(bool& completedDeleted, QWidget* parent)> ProgramPreferences(CMainView& view);

// Registers the running program for data files, with its icons.
bool RestoreProgramFileAssociation(FileWorkflow& workflow);
