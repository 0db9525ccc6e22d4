#pragma once

#include "ViewFixture.h"

#include "dialogs/DialogRunner.h"
#include "views/CMainFrame.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <functional>

// Runs a command of the frame with the dialog it opens answered by fill,
// which leaves it to OK: the real dialog, shown, driven by key and pen.
template <class Dialog>
void RunFrameCommandWithDialog(CMainFrame& frame, int command, const std::function<void(Dialog&)>& fill)
{
    bool shown = false;
    DialogRunner::SetScript([&](QDialog& dialog) {
        auto* opened = dynamic_cast<Dialog*>(&dialog);
        EXPECT_NE(opened, nullptr);
        if (!opened)
            return int(QDialog::Rejected);
        shown = true;
        EXPECT_TRUE(opened->isVisible());
        fill(*opened);
        QTest::mouseClick(opened->OkButton(), Qt::LeftButton);
        return opened->result();
    });
    ASSERT_TRUE(frame.StateOf(command).enabled);
    frame.Action(command)->trigger();
    RunPostedMessages();
    EXPECT_TRUE(shown);
    DialogRunner::ClearScript();
}
