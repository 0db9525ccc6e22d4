/*
 * Tests the font page of the preferences: a list of font entries whose bold, italic, strike, face
 * and size controls edit a working copy that only Apply writes to Settings, plus a button that
 * resets every entry to the screen class's defaults after a question.
 */
#include "dialogs/CPagePrefFont.h"

#include "DialogFixture.h"

#include "controls/CCmbFont.h"
#include "controls/CCmbFontSize.h"
#include "model/LanguageModule.h"
#include "storage/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class CPagePrefFontTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        page = std::make_unique<CPagePrefFont>(objects->context);
        // 460 for the large class and 220 for the small one.
        page->FitToWidth(GetParam() ? 460 : 220);
        page->show();
    }
    void TearDown() override
    {
        page.reset();
        DialogFixture::TearDown();
    }
    // Selecting an item loads that entry's values into the controls.
    void ChooseItem(int item) { page->Item()->setCurrentIndex(item); }
    // A face as the user picks it from the list.
    void ChooseFace(int index)
    {
        page->Face()->setCurrentIndex(index);
        // activated is the signal a user's pick sends and setCurrentIndex alone does not send it,
        // so it is emitted by hand.
        emit page->Face()->activated(index);
    }

    std::unique_ptr<CPagePrefFont> page;
};

TEST_P(CPagePrefFontTest, ListsTheTenEntriesAndHidesItalicForTheControlFont)
{
    ASSERT_EQ(page->Item()->count(), FontSettings::kEntryCount);
    EXPECT_EQ(page->Item()->itemText(0), GetText(TextId::HighPriority));
    EXPECT_EQ(page->Item()->itemText(9), GetText(TextId::FontControls));
    for (int item = 0; item < FontSettings::kEntryCount; ++item) {
        SCOPED_TRACE(item);
        ChooseItem(item);
        EXPECT_EQ(page->CurrentEntry(), FontSettings::Entry(item));
        // The italic box is hidden only for entry 9, the controls font; bold is shown for every
        // entry.
        EXPECT_EQ(page->Italic()->isVisible(), item != 9);
        EXPECT_TRUE(page->Bold()->isVisible());
    }
}

TEST_P(CPagePrefFontTest, ChoosingAnItemShowsItsEntryAndEditsGoToTheWorkingCopyOnly)
{
    const FontSettings before = objects->settings.Fonts();
    ChooseItem(FontSettings::EntryH);
    EXPECT_TRUE(page->Bold()->isChecked()); // High tasks are bold
    // Switching to another entry refreshes the bold box from that entry's values.
    ChooseItem(FontSettings::EntryN);
    EXPECT_FALSE(page->Bold()->isChecked());

    page->Italic()->click();
    page->Size()->lineEdit()->clear();
    QTest::keyClicks(page->Size()->lineEdit(), QStringLiteral("14"));
    // The typed size is turned into a height by the size box, and that height is what the working
    // copy stores.
    const int height = page->Size()->Height();
    EXPECT_TRUE(page->Fonts().FontNItalic);
    EXPECT_EQ(page->Fonts().FontHTitle, height); // the task styles share the title's size
    EXPECT_EQ(page->Sample()->font().pixelSize(), height);
    // The sample font follows the italic and size edits at once.
    EXPECT_TRUE(page->Sample()->font().italic());

    ChooseItem(FontSettings::EntryNote);
    ASSERT_GT(page->Face()->count(), 1);
    const int other = page->Face()->currentIndex() == 0 ? 1 : 0;
    ChooseFace(other);
    EXPECT_EQ(page->Fonts().FontNameNote, page->Face()->itemText(other));
    // Changing the note entry's face leaves the title entry's face alone.
    EXPECT_EQ(page->Fonts().FontNameTitle, before.FontNameTitle);

    page->Strike()->click();
    EXPECT_EQ(page->Fonts().FontStrikeComp, !before.FontStrikeComp);
    // Up to here every edit stayed in the page's copy; Settings still hold the values from before.
    EXPECT_EQ(objects->settings.Fonts(), before);
    page->Apply(objects->settings);
    EXPECT_EQ(objects->settings.Fonts(), page->Fonts());
    // Apply copies the working copy into Settings and marks them changed.
    EXPECT_TRUE(objects->settings.SettingsChanged());
}

TEST_P(CPagePrefFontTest, AFaceThatIsNotInstalledStaysUnlessChanged)
{
    FontSettings fonts = objects->settings.Fonts();
    fonts.FontNameCtrl = QStringLiteral("No Such Face 123");
    objects->settings.SetFonts(fonts);
    // The page is rebuilt so that it reads the face set just above.
    page = std::make_unique<CPagePrefFont>(objects->context);
    ChooseItem(FontSettings::EntryCtrl);
    // The face list cannot show a face that is not installed.
    EXPECT_NE(page->Face()->Face(), fonts.FontNameCtrl);
    page->Bold()->click();
    // Changing only bold keeps the uninstalled face name in the working copy.
    EXPECT_EQ(page->Fonts().FontNameCtrl, fonts.FontNameCtrl);
    EXPECT_TRUE(page->Fonts().FontCtrlBold);
}

TEST_P(CPagePrefFontTest, UseDefaultFontsAsksAndReturnsEveryEntryToItsDefault)
{
    ChooseItem(FontSettings::EntryDateNum);
    page->Bold()->click();
    page->Strike()->click();
    const FontSettings edited = page->Fonts();

    Prompts().messageReplies = {UserPrompts::No};
    page->DefaultsButton()->click();
    EXPECT_EQ(TakeMessages(), QStringList{GetText(TextId::UseDefaultFontsQuestion)});
    // After No the edits stay.
    EXPECT_EQ(page->Fonts(), edited);

    Prompts().messageReplies = {UserPrompts::Yes};
    page->DefaultsButton()->click();
    // The defaults depend on the screen class, and the current entry stays selected with its
    // controls refreshed.
    EXPECT_EQ(page->Fonts(), FontSettings::Defaults(GetParam()));
    EXPECT_TRUE(page->Bold()->isChecked()); // day numbers are bold by default
    EXPECT_TRUE(page->Strike()->isChecked());
    EXPECT_EQ(page->CurrentEntry(), FontSettings::EntryDateNum);
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CPagePrefFontTest, ::testing::Bool(), ScreenClassName);

} // namespace
