/*
 * NoteDialog is the smallest CDlgBase subclass: one text field placed under the banner. It records
 * the size it was laid out at and counts OK and Cancel calls, and acceptOk lets a test make OK
 * refuse to close. The fixture runs each test twice, once for a small screen and once for a large
 * one, forcing ScreenClass in SetUp and resetting it in TearDown. The tests cover the banner, the
 * button row, Enter and Ctrl+Enter, Escape and Cancel, and the first and smallest sizes. A last
 * test drives a dialog through a DialogRunner script instead of a modal loop.
 */
#include "dialogs/CDlgBase.h"
#include "dialogs/DialogRunner.h"

#include "controls/CStaticClr.h"
#include "platform/gui/ScreenClass.h"
#include "support/PlannerObjects.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The smallest dialog: one note field under the banner, and a record of
// what the frame asked of it.
class NoteDialog : public CDlgBase
{
public:
    NoteDialog(ViewContext& context, Buttons buttons) : CDlgBase(context, buttons)
    {
        note = new QPlainTextEdit(this);
    }

    // Given the layout area, not the whole dialog. On a small screen the banner is 22 tall, so the
    // field starts at 26 and is inset 4 pixels on each side; a 300-wide area gives a 292-wide
    // field.
    void LayoutControls(const QSize& size, bool large) override
    {
        laidOut = size;
        const int top = BannerHeight(large) + 4;
        note->setGeometry(4, top, size.width() - 8, size.height() - top - 4);
    }
    // The base OnOk runs only when acceptOk is set, so with it cleared the dialog stays open.
    void OnOk() override
    {
        ++oks;
        if (acceptOk)
            CDlgBase::OnOk();
    }
    void OnCancel() override
    {
        ++cancels;
        CDlgBase::OnCancel();
    }

    // The same floor applies to both screen sizes; the default 0x0 sets no floor.
    QSize LayoutMinimumSize(bool) const override { return minimum; }

    QPlainTextEdit* note;
    QSize minimum{0, 0};
    QSize laidOut;
    int oks = 0;
    int cancels = 0;
    bool acceptOk = true;
};

class CDlgBaseTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ScreenClass::Force(GetParam()); }
    // Resetting lets later suites see the real screen class again.
    void TearDown() override { ScreenClass::Reset(); }

    // Members are built before SetUp runs, so this takes the parameter directly rather than
    // relying on Force.
    PlannerObjects objects{GetParam()};
};

TEST_P(CDlgBaseTest, BannerInTheBoldControlFontAcrossTheTopAndTheButtonRowBelowTheLayout)
{
    NoteDialog dialog(objects.context, CDlgBase::Buttons::OkCancel);
    dialog.SetBanner(QStringLiteral("Daily Note"));
    dialog.resize(300, 400);
    dialog.show();
    // The banner is 44 tall on a large screen and 22 on a small one.
    const int banner = GetParam() ? 44 : 22;
    EXPECT_EQ(dialog.Banner()->geometry(), QRect(0, 0, 300, banner));
    EXPECT_TRUE(dialog.Banner()->font().bold());
    EXPECT_EQ(dialog.Banner()->Text(), QStringLiteral("Daily Note"));
    EXPECT_TRUE(dialog.Banner()->isReadOnly());
    EXPECT_EQ(dialog.laidOut, dialog.LayoutSize());
    EXPECT_LT(dialog.laidOut.height(), 400);
    // OK sits at or below the bottom of the layout area, so the button row lies under the layout.
    EXPECT_GE(dialog.OkButton()->mapTo(&dialog, QPoint(0, 0)).y(), dialog.laidOut.height());

    // Every size change lays the dialog out again.
    dialog.resize(260, 320);
    EXPECT_EQ(dialog.laidOut.width(), 260);
    EXPECT_EQ(dialog.Banner()->width(), 260);
}

TEST_P(CDlgBaseTest, OkAloneOrOkAndCancel)
{
    NoteDialog both(objects.context, CDlgBase::Buttons::OkCancel);
    NoteDialog okOnly(objects.context, CDlgBase::Buttons::OkOnly);
    ASSERT_NE(both.CancelButton(), nullptr);
    EXPECT_EQ(okOnly.CancelButton(), nullptr);
    EXPECT_NE(okOnly.OkButton(), nullptr);
}

TEST_P(CDlgBaseTest, ControlEnterPressesOkEvenInAMultiLineField)
{
    NoteDialog dialog(objects.context, CDlgBase::Buttons::OkCancel);
    dialog.show();
    dialog.activateWindow();
    // Waiting until the window is active makes sure the key clicks reach the focused field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.note->setFocus();
    QTest::keyClick(dialog.note, Qt::Key_Return);
    EXPECT_EQ(dialog.oks, 0) << "Enter alone is the field's";
    // Enter alone added a line to the field: two blocks.
    EXPECT_EQ(dialog.note->blockCount(), 2);

    dialog.acceptOk = false; // a check that fails keeps it open
    QTest::keyClick(dialog.note, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(dialog.oks, 1);
    EXPECT_TRUE(dialog.isVisible());

    dialog.acceptOk = true;
    // Ctrl with keypad Enter also counts as OK, and this time OK closes the dialog as Accepted.
    QTest::keyClick(dialog.note, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(dialog.oks, 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(CDlgBaseTest, EnterInAOneLineFieldIsNotOk)
{
    NoteDialog dialog(objects.context, CDlgBase::Buttons::OkCancel);
    auto* field = new QLineEdit(&dialog);
    dialog.show();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dialog.oks, 0);
    EXPECT_TRUE(dialog.isVisible());
    // OK is not the default button, so Enter in a one-line field cannot press it.
    EXPECT_FALSE(dialog.OkButton()->isDefault());
}

TEST_P(CDlgBaseTest, EscapeAndTheCancelButtonGoThroughTheDialogsCancel)
{
    NoteDialog dialog(objects.context, CDlgBase::Buttons::OkCancel);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.cancels, 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // The dialog is shown again because Escape hid it.
    dialog.show();
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.cancels, 2);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.oks, 1);
}

TEST_P(CDlgBaseTest, FirstSizeIsTheLayoutsOwnPlusTheButtonRow)
{
    NoteDialog dialog(objects.context, CDlgBase::Buttons::OkOnly);
    const QSize hint = dialog.sizeHint();
    // Width is 240, doubled to 480 on a large screen. Height exceeds 268 (536 large) by the button
    // row.
    EXPECT_EQ(hint.width(), GetParam() ? 480 : 240);
    EXPECT_GT(hint.height(), GetParam() ? 536 : 268);
}

TEST_P(CDlgBaseTest, NeverSmallerThanItsLayoutsSmallestSize)
{
    NoteDialog dialog(objects.context, CDlgBase::Buttons::OkCancel);
    dialog.minimum = QSize(600, 700);
    EXPECT_EQ(dialog.sizeHint().width(), 600) << "the first size too";
    dialog.show();
    // The 600x700 floor overrides the smaller resize, so the layout area stays 600 by 700.
    dialog.resize(240, 320);
    EXPECT_EQ(dialog.width(), 600);
    EXPECT_EQ(dialog.LayoutSize().height(), 700);
    EXPECT_EQ(dialog.laidOut, QSize(600, 700));
}

INSTANTIATE_TEST_SUITE_P(Screens, CDlgBaseTest, ::testing::Bool(),
                         [](const testing::TestParamInfo<bool>& row) { return row.param ? "Large" : "Small"; });

} // namespace

namespace {

TEST(DialogRunnerTest, AScriptDrivesTheShownDialogInPlaceOfTheModalLoop)
{
    PlannerObjects objects(true);
    NoteDialog dialog(objects.context, CDlgBase::Buttons::OkCancel);
    // The script receives the dialog already shown. It types into the field, presses OK, and
    // returns the result, which Run then passes back.
    DialogRunner::SetScript([](QDialog& shown) {
        EXPECT_TRUE(shown.isVisible());
        auto& note = static_cast<NoteDialog&>(shown);
        QTest::keyClicks(note.note, QStringLiteral("buy milk"));
        note.PressOk();
        return note.result();
    });
    EXPECT_EQ(DialogRunner::Run(dialog), QDialog::Accepted);
    // Clearing the script lets later runs use the modal loop again.
    DialogRunner::ClearScript();
    EXPECT_EQ(dialog.note->toPlainText(), QStringLiteral("buy milk"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(DialogRunner::HasScript());
}

} // namespace
