/*
 * Exercises the edit control in its three kinds: single-line, multi-line, and multi-line that
 * takes Enter. Each test builds its fields with Make, which parents them to the fixture's owner
 * widget and gives them all the one Settings object. A change made through one field can therefore
 * be seen in the next field built in the same test. The tests check the context menu's entries and
 * enabled states, word wrap and its saved setting, key shortcuts, the flattening of line breaks,
 * line counts, Enter and Tab handling, and tab stops.
 */
#include "controls/CEditClr.h"
#include "controls/CTabEditClr.h"

#include "model/LanguageModule.h"
#include "storage/Settings.h"
#include "controls/ControlTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

class CEditClrTest : public ControlTest
{
protected:
    // The field is owned by owner, so it is freed with the fixture. Single-line fields get a
    // 24-pixel height and the others 100, all 200 wide.
    CEditClr* Make(CEditClr::Kind kind)
    {
        auto* edit = new CEditClr(1001, settings, kind, &owner);
        edit->setGeometry(0, 0, 200, kind == CEditClr::Kind::SingleLine ? 24 : 100);
        return edit;
    }

    // Keeps every entry in order, zero ids included, so an expected list must match the menu
    // position for position.
    static QList<int> Commands(const MenuDesc& menu)
    {
        QList<int> commands;
        for (const MenuItemDesc& item : menu)
            commands.append(item.commandId);
        return commands;
    }

    // Shared by every field a test makes; the word wrap test depends on a new field reading what
    // an earlier one saved here.
    Settings settings{true};
    QWidget owner;
};

TEST_F(CEditClrTest, MenuOffersWordWrapOnlyInFieldsThatTakeEnter)
{
    // All three kinds start with these seven entries, zeros included.
    const QList<int> common{32814, 0, 57635, 57634, 57637, 0, 32818};
    EXPECT_EQ(Commands(Make(CEditClr::Kind::SingleLine)->Menu()), common);
    EXPECT_EQ(Commands(Make(CEditClr::Kind::MultiLine)->Menu()), common);
    const MenuDesc notes = Make(CEditClr::Kind::MultiLineEnter)->Menu();
    // The Enter-taking kind appends two entries, making nine in all, so index 8 below is the last
    // one, 32830.
    EXPECT_EQ(Commands(notes), common + QList<int>({0, 32830}));
    EXPECT_EQ(notes[0].label, GetText(110));
    EXPECT_EQ(notes[8].label, GetText(115));
    EXPECT_TRUE(notes[8].checked); // word wrap is on by default
}

TEST_F(CEditClrTest, MenuItemsFollowTheTextAndSelection)
{
    CEditClr* edit = Make(CEditClr::Kind::SingleLine);
    MenuDesc menu = edit->Menu();
    // Indexes here count into the common list: 0 is 32814, 2 is 57634, 3 is 57637, 6 is 32818.
    EXPECT_FALSE(menu[0].enabled); // nothing to clear
    EXPECT_FALSE(menu[2].enabled); // nothing to cut
    EXPECT_FALSE(menu[6].enabled);
    edit->SetText(QStringLiteral("abc"));
    edit->RunCommand(CEditClr::SelectAllCommand);
    menu = edit->Menu();
    EXPECT_TRUE(menu[0].enabled);
    EXPECT_TRUE(menu[2].enabled);
    EXPECT_TRUE(menu[3].enabled);
    // Read-only turns off the entries that would change the text but leaves copying on.
    edit->setReadOnly(true);
    menu = edit->Menu();
    EXPECT_FALSE(menu[0].enabled);
    EXPECT_FALSE(menu[2].enabled);
    EXPECT_TRUE(menu[3].enabled); // copying is still fine
}

TEST_F(CEditClrTest, WordWrapFlipsAndIsRemembered)
{
    CEditClr* notes = Make(CEditClr::Kind::MultiLineEnter);
    ASSERT_TRUE(notes->WordWrap());
    // Ctrl+W flips wrap on the field and also saves the new value to settings for this kind.
    QTest::keyClick(notes, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(notes->WordWrap());
    EXPECT_FALSE(settings.WordWrap());
    EXPECT_FALSE(Make(CEditClr::Kind::MultiLineEnter)->WordWrap()); // a new notes field starts so

    // Ctrl+W flips this kind's own wrap, but settings stay false from the notes toggle above.
    CEditClr* title = Make(CEditClr::Kind::MultiLine);
    QTest::keyClick(title, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(title->WordWrap());
    EXPECT_FALSE(settings.WordWrap());
}

TEST_F(CEditClrTest, TapAndHoldMenuRunsTheChosenCommand)
{
    CEditClr* edit = Make(CEditClr::Kind::MultiLineEnter);
    edit->SetText(QStringLiteral("some text"));
    // The fixture's ChooseFromMenu picks ClearAllCommand from the menu this gesture opens, and
    // menusShown confirms that exactly one menu appeared.
    ChooseFromMenu(CEditClr::ClearAllCommand);
    // A context menu event on the viewport at (10, 10) acts as the tap-and-hold gesture.
    QContextMenuEvent gesture(QContextMenuEvent::Mouse, QPoint(10, 10), edit->viewport()->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(edit->viewport(), &gesture);
    EXPECT_EQ(menusShown, 1);
    EXPECT_EQ(edit->Text(), QString());
    edit->undo();
    EXPECT_EQ(edit->Text(), QStringLiteral("some text")); // clearing can be undone
}

TEST_F(CEditClrTest, KeysClearSelectCutAndPaste)
{
    CEditClr* edit = Make(CEditClr::Kind::MultiLine);
    edit->SetText(QStringLiteral("hello"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("hello"));
    // Ctrl+X empties the field and leaves "hello" on the clipboard, so each Ctrl+V below adds it
    // once more.
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), QString());
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), QStringLiteral("hellohello"));
    // Ctrl+R empties the whole field.
    QTest::keyClick(edit, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), QString());
}

TEST_F(CEditClrTest, SingleLineFieldKeepsToOneLine)
{
    CEditClr* edit = Make(CEditClr::Kind::SingleLine);
    // Both "\n" and "\r\n" count as one break, and each becomes a single space.
    edit->SetText(QStringLiteral("one\ntwo\r\nthree"));
    EXPECT_EQ(edit->Text(), QStringLiteral("one two three"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->LineCount(), 1);
    // Pasted text is flattened the same way, so "a\nb" arrives as "a b".
    QApplication::clipboard()->setText(QStringLiteral("a\nb"));
    edit->moveCursor(QTextCursor::End);
    edit->RunCommand(CEditClr::PasteCommand);
    EXPECT_FALSE(edit->Text().contains(QLatin1Char('\n')));
    EXPECT_TRUE(edit->Text().endsWith(QStringLiteral("a b")));
}

TEST_F(CEditClrTest, LineCountCountsWrappedLinesOfATextSetAtOnce)
{
    CEditClr* title = Make(CEditClr::Kind::MultiLine);
    // The field gets a real width only once it is shown, and wrapping needs that width.
    owner.show();
    // A text set or pasted whole is laid out lazily; the count does not wait
    // for the next paint.
    title->SetText(QStringLiteral("word ").repeated(60));
    // Sixty copies of "word " make 300 characters, which wrap to more than three lines in a
    // 200-pixel field.
    EXPECT_GT(title->LineCount(), 3);
    title->SetText(QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(title->LineCount(), 3);
    title->SetText(QStringLiteral("short"));
    EXPECT_EQ(title->LineCount(), 1);
}

TEST_F(CEditClrTest, EnterGoesIntoNotesButNotIntoTheTitleAndCtrlEnterNeverDoes)
{
    CEditClr* title = Make(CEditClr::Kind::MultiLine);
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(title->Text(), QString());
    CEditClr* notes = Make(CEditClr::Kind::MultiLineEnter);
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(notes->Text(), QStringLiteral("\n"));
    // Ctrl+Enter never becomes a newline, so it stays free for the dialog around the field.
    QTest::keyClick(notes, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(notes->Text(), QStringLiteral("\n"));
}

TEST_F(CEditClrTest, TabStopsFollowTabSize)
{
    // Set before the field is built, so the field reads tab size 8 when it is made.
    settings.SetTabSize(8);
    CEditClr* edit = Make(CEditClr::Kind::MultiLineEnter);
    EXPECT_DOUBLE_EQ(edit->tabStopDistance(), 8.0 * edit->fontMetrics().averageCharWidth());
}

// The tab-keeping kind puts "\t" in its text; a plain multi-line field lets Tab go, and its text
// stays empty.
TEST_F(CEditClrTest, NotesFieldKeepsTabForItselfOtherFieldsPassIt)
{
    CTabEditClr notes(1002, settings, &owner);
    QTest::keyClick(&notes, Qt::Key_Tab);
    EXPECT_EQ(notes.Text(), QStringLiteral("\t"));
    CEditClr* title = Make(CEditClr::Kind::MultiLine);
    QTest::keyClick(title, Qt::Key_Tab);
    EXPECT_EQ(title->Text(), QString());
}

} // namespace
