// The category and holiday editors as the program runs them: from the main
// frame's commands, with the real dialogs filled in by key and pen.
#include "ViewFixture.h"

#include "controls/CBtnCate.h"
#include "controls/CBtnColor.h"
#include "controls/CBtnMonth.h"
#include "controls/CColorPopup.h"
#include "controls/CEditClr.h"
#include "controls/ControlTestSupport.h"
#include "dialogs/CDlgCategory.h"
#include "dialogs/CDlgHoliday.h"
#include "dialogs/CDlgItem.h"
#include "dialogs/DialogRunner.h"
#include "lists/CCateListCtrl.h"
#include "lists/CTodoTreeCtrl.h"
#include "lists/CTodoTreeWnd.h"
#include "model/CategoryList.h"
#include "model/HolidayList.h"
#include "platform/gui/ColorRef.h"
#include "views/CMainFrame.h"
#include "views/CRenderWnd.h"
#include "views/CTitleWnd.h"
#include "views/MenuCommands.h"
#include "views/ProgramDialogs.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

// Opens a main frame with the program's real dialogs installed, on fresh settings, with today
// selected, and drives the editors through key and mouse events.
class MainFrameEditorsTest : public ViewTestBase
{
protected:
    void SetUp() override
    {
        ViewTestBase::SetUp();
        // Settings and the data file left over from an earlier run are removed so the frame starts
        // from defaults with an empty calendar.
        ForgetSettingsAndDataFile();
        frame = std::make_unique<CMainFrame>(objects->context, QString());
        // With the program's dialogs installed, the frame's commands open the real editors that
        // the scripts then fill in.
        InstallProgramDialogs(*frame->MainView());
        frame->resize(480, 640);
        frame->show();
        RunPostedMessages();
        State().SelectedDate = kTestToday;
        // The refresh makes the month grid show the newly selected date before any test reads its
        // cells.
        frame->MainView()->Refresh();
    }
    void TearDown() override
    {
        // The runners' scripts are static, so clearing them keeps one test's answers from reaching
        // the next.
        DialogRunner::ClearScript();
        MenuRunner::ClearScript();
        // With persistence off, destroying the frame stores neither its place nor its settings.
        if (frame)
            frame->SetPersistent(false);
        frame.reset();
        // Once the frame is gone, no category editor may remain registered with the buttons.
        EXPECT_FALSE(CBtnCate::HasCategoryEditor()) << "the buttons' editor goes with the view";
        ViewTestBase::TearDown();
    }

    ViewState& State() { return objects->view; }
    CalendarStore& Store() { return objects->store; }
    CRenderWnd* Surface() { return frame->MainView()->RenderWnd(); }

    // Runs a command of the frame with the dialog it opens answered by fill.
    template <class Dialog>
    void RunWithDialog(int command, std::function<void(Dialog&)> fill)
    {
        bool shown = false;
        DialogRunner::SetScript([&](QDialog& dialog) {
            // A dialog of another type fails the test and is rejected, so none of its changes are
            // applied.
            auto* editor = dynamic_cast<Dialog*>(&dialog);
            EXPECT_NE(editor, nullptr);
            if (!editor)
                return int(QDialog::Rejected);
            shown = true;
            EXPECT_TRUE(editor->isVisible());
            fill(*editor);
            // OK is pressed with the mouse so the dialog's own accept path runs, and its result is
            // what the runner hands back to the frame.
            QTest::mouseClick(editor->OkButton(), Qt::LeftButton);
            return editor->result();
        });
        // A disabled action's trigger does nothing, which would surface later only as a dialog
        // that was never shown.
        ASSERT_TRUE(frame->StateOf(command).enabled);
        frame->Action(command)->trigger();
        RunPostedMessages();
        EXPECT_TRUE(shown);
        DialogRunner::ClearScript();
    }

    // Finds the day's cell in the surface's current layout; a date the grid does not show fails
    // the test and yields an empty rectangle.
    QRect CellOf(PackedDate date)
    {
        const CalendarLayout layout = Surface()->Layout();
        for (const CalendarLayout::Cell& cell : layout.Cells())
            if (cell.date == date)
                return cell.rect;
        ADD_FAILURE() << "no cell for " << date;
        return {};
    }
    // Converting to RGB32 lets pixels be compared as plain colour values.
    QImage SurfaceShot() { return Surface()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The right half of a day's cell, where its count goes, holds only the
    // background (inside the frame the selected day may have).
    bool ShowsNoCount(PackedDate date)
    {
        const QImage shot = SurfaceShot();
        // Shrinking the cell by 3 pixels on each side leaves out the frame drawn around a selected
        // day.
        const QRect cell = CellOf(date).adjusted(3, 3, -3, -3);
        // The background colour is taken from just inside the top-right corner, where no count is
        // ever drawn.
        const QRgb background = shot.pixel(cell.right() - 1, cell.top() + 1);
        // Any pixel in the right half that differs from that colour means something, such as a
        // count, is drawn there.
        for (int y = cell.top() + 1; y < cell.bottom(); ++y)
            for (int x = cell.center().x(); x < cell.right(); ++x)
                if (shot.pixel(x, y) != background)
                    return false;
        return true;
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameEditorsTest, AddedCategoryCanBePickedForATaskAndTheMonthGridCountsIt)
{
    // The chosen swatch's colour is recorded so it can be compared with the stored category
    // afterwards.
    quint32 colour = 0;
    RunWithDialog<CDlgCategory>(ID_CATEGORIES, [&](CDlgCategory& editor) {
        QTest::keyClicks(editor.NameField(), QStringLiteral("Errands"));
        Tap(editor.ColorButton());
        RunPostedMessages();
        CColorPopup* popup = editor.ColorButton()->Popup();
        ASSERT_NE(popup, nullptr);
        // Swatch 12 is pressed and released with the pen at its centre, just as a user would pick
        // it.
        const QPoint swatch = popup->SwatchRect(12).center();
        Pen(popup, QEvent::MouseButtonPress, swatch);
        Pen(popup, QEvent::MouseButtonRelease, swatch);
        RunPostedMessages(); // the grid's choice reaches the button,
        RunPostedMessages(); // the button's the editor
        // The colour is read from the same palette slot the pen picked, rather than from the
        // button.
        colour = CColorPopup::Palette()[12];
        QTest::mouseClick(editor.AddButton(), Qt::LeftButton);
    });

    const int errands = Store().FindCategory(QStringLiteral("Errands"));
    ASSERT_GT(errands, 2);
    EXPECT_EQ(Store().Categories().Get(errands)->Color, colour);
    // Adding a category marks the calendar as modified.
    EXPECT_TRUE(Store().Modified());

    // New Task: the editor's category button (no "all categories") offers
    // it, and the task is filed there.
    const int errandsCommand = errands + CalendarStore::kCategoryCommandBase;
    bool offered = false;
    // The menu script notes whether the new category is offered under the right id, and it always
    // picks that category.
    MenuRunner::SetScript([&](const MenuDesc& items) {
        for (const MenuItemDesc& item : items)
            offered = offered || (!item.separator && item.label == QStringLiteral("Errands") &&
                                  item.commandId == errandsCommand);
        return errandsCommand;
    });
    // Before the task exists, today's cell shows no count.
    EXPECT_TRUE(ShowsNoCount(kTestToday));
    RunWithDialog<CDlgItem>(ID_NEW_TASK, [&](CDlgItem& editor) {
        EXPECT_EQ(editor.CategoryButton()->Category(), 0) << "all categories shown: the default one";
        QTest::keyClicks(editor.TitleEdit(), QStringLiteral("Post office"));
        Tap(editor.CategoryButton());
        RunPostedMessages();
        // The category button shows the picked category as soon as the menu's choice has been
        // handled.
        EXPECT_EQ(editor.CategoryButton()->Category(), errands);
    });
    MenuRunner::ClearScript();
    EXPECT_TRUE(offered);
    ASSERT_EQ(Store().TaskCount(), 1);
    // The new task is index 0, filed under the new category on the selected day, and today's cell
    // now shows a count.
    EXPECT_EQ(Store().GetCategory(0), errands);
    EXPECT_EQ(Store().GetDate(0), kTestToday);
    EXPECT_FALSE(ShowsNoCount(kTestToday));

    // The grid counts it with the view narrowed to the new category, and not
    // with another one.
    const auto narrowTo = [&](qint32 category) {
        MenuRunner::SetScript([&](const MenuDesc&) { return category + CalendarStore::kCategoryCommandBase; });
        Tap(frame->MainView()->TitleWnd()->CategoryButton());
        RunPostedMessages();
        RunPostedMessages();
        MenuRunner::ClearScript();
        EXPECT_EQ(Store().CategorySelection(), category);
    };
    narrowTo(errands);
    EXPECT_FALSE(ShowsNoCount(kTestToday));
    // The task is not in category 1, so narrowing to that category leaves today's cell without a
    // count.
    narrowTo(1);
    EXPECT_TRUE(ShowsNoCount(kTestToday));
}

TEST_F(MainFrameEditorsTest, DeletedCategorysTasksShowUnderTheDefaultCategory)
{
    TaskRecord task;
    task.Title = QStringLiteral("Report");
    task.Date = kTestToday;
    task.Category = 1;
    // All three tasks are added in category 1, so deleting that category finds three tasks using
    // it.
    const QList<int> tasks{Store().AddTask(task, true), Store().AddTask(task, true), Store().AddTask(task, true)};
    frame->MainView()->SelectCategory(1);

    // The Yes reply confirms deleting a category that tasks still use.
    objects->prompts.messageReplies = {UserPrompts::Yes};
    RunWithDialog<CDlgCategory>(ID_CATEGORIES, [&](CDlgCategory& editor) {
        // The list needs focus for the Delete key to reach it; row 1 is the category being
        // removed.
        editor.List()->setFocus();
        editor.List()->SelectRow(1);
        QTest::keyClick(editor.List(), Qt::Key_Delete);
    });
    ASSERT_EQ(objects->prompts.messages.size(), 1);
    // The question names how many tasks use the category: 3.
    EXPECT_EQ(objects->prompts.messages.first().text, GetText(TextId::DeleteCategoryInUse).arg(3));
    EXPECT_FALSE(Store().Categories().IsLive(1));
    // Each task of the deleted category is moved to category 0.
    for (int index : tasks)
        EXPECT_EQ(Store().GetCategory(index), 0);
    // The filter on the deleted category gives way to all categories once the
    // title bar's button shows it, and the tree lists the tasks again.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        RunPostedMessages();
    }
    EXPECT_EQ(Store().CategorySelection(), CalendarStore::kAllCategories);
    EXPECT_EQ(frame->MainView()->TodoTreeWnd()->TodoTree()->Model().RowCount(TaskTreeModel::kRootNode) > 0, true);
}

TEST_F(MainFrameEditorsTest, TheTreesCategoryMenuOpensTheEditor)
{
    int opened = 0;
    // Each category editor opened is counted and then cancelled, so neither route changes any
    // data.
    DialogRunner::SetScript([&](QDialog& dialog) {
        opened += dynamic_cast<CDlgCategory*>(&dialog) != nullptr;
        static_cast<CDlgBase&>(dialog).PressCancel();
        return dialog.result();
    });
    // The signal is emitted directly, as the tree's context menu would emit it.
    emit frame->MainView()->TodoTreeWnd()->TodoTree()->EditCategoriesRequested();
    RunPostedMessages();
    EXPECT_EQ(opened, 1);

    // The title bar's category button opens it from its menu as well.
    MenuRunner::SetScript([](const MenuDesc&) { return CalendarStore::kEditCategoriesCommand; });
    Tap(frame->MainView()->TitleWnd()->CategoryButton());
    RunPostedMessages();
    EXPECT_EQ(opened, 2);
}

TEST_F(MainFrameEditorsTest, AddedHolidayShowsInTheMonthGridAtOnce)
{
    const PackedDate day = MakeDate(2024, 5, 21);
    const QRgb vacation = ColorFromRef(objects->settings.VacationBk()).rgb();
    // The sample point lies inside the day's cell near its bottom, and before the holiday exists
    // it must not have the vacation colour.
    EXPECT_NE(SurfaceShot().pixel(CellOf(day).center().x() - 2, CellOf(day).bottom() - 2), vacation);
    // The modified flag is cleared so the check after the edit shows that adding the holiday set
    // it.
    Store().SetModified(false);

    RunWithDialog<CDlgHoliday>(ID_HOLIDAYS, [&](CDlgHoliday& editor) {
        QTest::keyClicks(editor.NameField(), QStringLiteral("Town fair"));
        // The month menu answers 5, matching the month of the day checked above.
        MenuRunner::SetScript([](const MenuDesc&) { return 5; });
        Tap(editor.MonthButton());
        RunPostedMessages();
        MenuRunner::ClearScript();
        // The day field is cleared first so the typed 21 replaces its text rather than being added
        // to it.
        editor.DayField()->SetText(QString());
        QTest::keyClicks(editor.DayField(), QStringLiteral("21"));
        QTest::mouseClick(editor.AddButton(), Qt::LeftButton);
    });

    EXPECT_EQ(objects->holidays.Count(), 1);
    EXPECT_TRUE(objects->holidays.IsHoliday(day));
    EXPECT_TRUE(Store().Modified());
    // With no refresh called by the test, the grid already paints the new holiday's day in the
    // vacation colour.
    EXPECT_EQ(SurfaceShot().pixel(CellOf(day).center().x() - 2, CellOf(day).bottom() - 2), vacation);
}

} // namespace
