/*
 * Checks the filter dialog, whose eight view check boxes mirror flags of ViewState and whose icon
 * filter box and icon button mirror the store's icon filter. kViewBoxes pairs each box id with a
 * pointer to its ViewState member, so the tests loop over every box without naming flags. The
 * tests cover the starting state, write-back on OK, nothing changed on Escape, mnemonics, and a
 * layout without overlap at two sizes.
 */
#include "dialogs/CDlgFilter.h"

#include "DialogFixture.h"

#include "controls/CBtnIcon.h"
#include "controls/CIconPopup.h"
#include "controls/CStaticClr.h"
#include "controls/ControlTestSupport.h"
#include "model/ViewState.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <utility>
#include <vector>

namespace {

// Every box of the dialog with the state it stands for.
const std::vector<std::pair<int, bool ViewState::*>> kViewBoxes = {
    {CDlgFilter::kHighId, &ViewState::ShowPrioHigh},     {CDlgFilter::kNormalId, &ViewState::ShowPrioNormal},
    {CDlgFilter::kLowId, &ViewState::ShowPrioLow},       {CDlgFilter::kMonthId, &ViewState::HideCompMonth},
    {CDlgFilter::kWeekId, &ViewState::HideCompWeek},     {CDlgFilter::kAllWeekId, &ViewState::HideCompPlan},
    {CDlgFilter::kNoDateId, &ViewState::HideCompNodate}, {CDlgFilter::kAgendaId, &ViewState::HideCompAgenda},
};

class CDlgFilterTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // Every other flag set, so a box wired to the wrong flag shows.
        bool on = true;
        // Alternating values means a box wired to a neighbouring flag would start in the wrong
        // state.
        for (const auto& [id, flag] : kViewBoxes) {
            objects->view.*flag = on;
            on = !on;
        }
        // Turns the icon filter on with icon 7. Clearing the modified flag afterwards leaves
        // Modified() reporting only what the dialog itself does.
        Store().SetIconFilter(CalendarStore::kIconFilterOnBit | 7);
        Store().SetModified(false);
    }
    void TearDown() override
    {
        dialog.reset();
        DialogFixture::TearDown();
    }
    void Open()
    {
        dialog = std::make_unique<CDlgFilter>(objects->context);
        ShowActive(*dialog);
    }
    // The pen on a box's mark.
    static void TapBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // Flips every box with the pen, and picks icon 11 in the icon grid.
    void ChangeEverything()
    {
        // Each box is tapped once, so every view flag flips, and the icon filter box, which SetUp
        // turned on, goes off.
        for (const auto& [id, flag] : kViewBoxes)
            TapBox(dialog->Box(id));
        TapBox(dialog->Box(CDlgFilter::kIconFilterId));
        Tap(dialog->IconButton());
        RunPosted();
        CIconPopup* popup = dialog->IconButton()->Popup();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, Qt::Key_Down); // 7 + 5
        QTest::keyClick(popup, Qt::Key_Left);
        QTest::keyClick(popup, Qt::Key_Space);
        RunPosted();
        // An ASSERT_ failing inside this void helper returns only from the helper; the calling
        // test carries on with its own checks.
        ASSERT_EQ(dialog->IconButton()->Icon(), 11);
    }
    std::vector<bool> Flags() const
    {
        std::vector<bool> flags;
        // Reads the flags in kViewBoxes order, so the vector compares position by position with
        // one taken earlier.
        for (const auto& [id, flag] : kViewBoxes)
            flags.push_back(objects->view.*flag);
        return flags;
    }

    std::unique_ptr<CDlgFilter> dialog;
};

TEST_P(CDlgFilterTest, BoxesStartFromTheViewAndTheIconFilterFromTheStore)
{
    Open();
    for (const auto& [id, flag] : kViewBoxes)
        EXPECT_EQ(dialog->Box(id)->isChecked(), objects->view.*flag) << id;
    EXPECT_TRUE(dialog->Box(CDlgFilter::kIconFilterId)->isChecked());
    EXPECT_EQ(dialog->IconButton()->Icon(), 7);
}

TEST_P(CDlgFilterTest, OkWritesEveryBoxBackAndTheIconFilterIntoTheStore)
{
    std::vector<bool> expected = Flags();
    // ChangeEverything flips every box once, so OK should leave exactly the inverse of the
    // starting flags.
    expected.flip();
    Open();
    ChangeEverything();
    dialog->PressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Flags(), expected);
    // The icon filter box was tapped off, and icon 11 was picked in the popup.
    EXPECT_FALSE(Store().IconFilterOn());
    EXPECT_EQ(Store().IconFilterIcon(), 11u);
    EXPECT_TRUE(Store().Modified()) << "the icon filter is saved with the file";
}

TEST_P(CDlgFilterTest, CancelChangesNothing)
{
    const std::vector<bool> before = Flags();
    Open();
    ChangeEverything();
    // Escape on the dialog acts as Cancel: the flags, the raw icon filter value and the modified
    // flag all stay as SetUp left them.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Flags(), before);
    EXPECT_EQ(Store().IconFilter(), CalendarStore::kIconFilterOnBit | 7);
    EXPECT_FALSE(Store().Modified());
}

TEST_P(CDlgFilterTest, MnemonicsFlipTheirBoxes)
{
    Open();
    const bool before = dialog->Box(CDlgFilter::kAllWeekId)->isChecked();
    QTest::keyClick(dialog.get(), Qt::Key_A, Qt::AltModifier);
    // A mnemonic clicks its button a moment later, as a pen would.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->Box(CDlgFilter::kAllWeekId)->isChecked() != before; }, 2000));
}

TEST_P(CDlgFilterTest, ControlsFitWithoutOverlapAtTheFirstSizeAndOnA240By320Screen)
{
    Open();
    std::vector<QWidget*> controls{dialog->Banner(), dialog->Box(CDlgFilter::kIconFilterId), dialog->IconButton()};
    for (const auto& [id, flag] : kViewBoxes)
        controls.push_back(dialog->Box(id));
    // Labels found as children join the list so that headings are checked for overlap too.
    for (QLabel* heading : dialog->findChildren<QLabel*>())
        controls.push_back(heading);
    // Checks the dialog's own size hint and then a 240 by 320 screen.
    for (const QSize size : {dialog->sizeHint(), QSize(240, 320)}) {
        dialog->resize(size);
        QCoreApplication::processEvents();
        const QRect room(QPoint(0, 0), dialog->LayoutSize());
        for (size_t a = 0; a < controls.size(); ++a) {
            // Each control must lie within the layout area. Each check box must be at least as
            // wide as its size hint, and the inner loop starting at a + 1 tests each pair of
            // controls once for overlap.
            EXPECT_TRUE(room.contains(controls[a]->geometry())) << controls[a]->objectName().toStdString();
            if (auto* box = qobject_cast<QCheckBox*>(controls[a])) {
                EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
            }
            for (size_t b = a + 1; b < controls.size(); ++b)
                EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                    << controls[a]->objectName().toStdString() << " / " << controls[b]->objectName().toStdString();
        }
    }
}

TEST_P(CDlgFilterTest, DISABLED_Screenshots)
{
    // Skipped by googletest unless disabled tests are asked for; when run, it saves shots for the
    // current screen class.
    Open();
    SaveShots(*dialog, QStringLiteral("filter"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CDlgFilterTest, ::testing::Bool(), ScreenClassName);

} // namespace
