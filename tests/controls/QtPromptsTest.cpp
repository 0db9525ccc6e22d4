/*
 * Checks that BuildChoiceBox turns a list of answers into a message box. The box has the given
 * title and text, one button per answer named choice0 onward in order, the first answer as its
 * default, and the last answer as its escape. It then shows the box and presses Escape to confirm
 * that the last button is the one clicked.
 */
#include "platform/gui/QtPrompts.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(QtPromptsTest, AChoiceBoxHasAButtonPerAnswerInOrderEnterTakesTheFirstEscapeTheLast)
{
    const QStringList choices{u"Reload"_s, u"Keep Mine"_s, u"Save Mine As..."_s, u"Cancel"_s};
    auto box = QtPrompts::BuildChoiceBox(u"Changed"_s, u"Caption"_s, choices, UserPrompts::Warning, nullptr);
    EXPECT_EQ(box->windowTitle(), u"Caption"_s);
    EXPECT_EQ(box->text(), u"Changed"_s);
    for (int i = 0; i < choices.size(); ++i) {
        auto* button = box->findChild<QPushButton*>(u"choice%1"_s.arg(i));
        ASSERT_TRUE(button) << i;
        EXPECT_EQ(button->text(), choices.at(i));
    }
    // The box has no buttons beyond the answers.
    EXPECT_EQ(box->buttons().size(), choices.size());
    EXPECT_EQ(box->defaultButton()->objectName(), u"choice0"_s);
    EXPECT_EQ(box->escapeButton()->objectName(), u"choice3"_s);

    // Escape presses the last answer.
    box->show();
    // With the box shown, Escape is taken as a click on its escape button, choice3.
    QTest::keyClick(box.get(), Qt::Key_Escape);
    ASSERT_TRUE(box->clickedButton());
    EXPECT_EQ(box->clickedButton()->objectName(), u"choice3"_s);
}

} // namespace
