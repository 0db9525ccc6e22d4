#pragma once

class CMainView;
struct MainViewDialogs;

// The task editor, the day note, the reschedule dialog and the date, year
// and date-range pickers: handed to the main view's commands (in dialogs)
// and to every date, year and date-range button. The buttons' pickers are
// taken back when view goes.
void InstallTaskDialogs(CMainView& view, MainViewDialogs& dialogs);
