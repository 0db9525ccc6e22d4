/*
 * Tests how the page container scrolls a page that is larger than its viewport: the scroll ranges,
 * the line and page steps, the page moving against the offset, and a new page starting at the top.
 * Two pages are added and the view page is shown at a size set by the screen class, then posted
 * calls are delivered before each test checks the layout.
 */
#include "dialogs/CPageContainer.h"

#include "DialogFixture.h"

#include "dialogs/CPageGeneral.h"
#include "dialogs/CPageView.h"

#include <QScrollBar>

namespace {

class CPageContainerTest : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        container = std::make_unique<CPageContainer>();
        general = new CPageGeneral(objects->context);
        view = new CPageView(objects->context);
        container->AddPage(general);
        container->AddPage(view);
        // 480 x 200 for the large class and 240 x 100 for the small one, both lower than the view
        // page, which the first test checks.
        container->resize(GetParam() ? 480 : 240, GetParam() ? 200 : 100);
        container->show();
        container->ShowPage(view);
        // Posted calls are delivered so that the scroll bars have their ranges before any test
        // reads them.
        RunPosted();
    }
    void TearDown() override
    {
        // The container is destroyed before the fixture's objects that its pages use.
        container.reset();
        DialogFixture::TearDown();
    }
    QScrollBar* Down() const { return container->verticalScrollBar(); }
    QScrollBar* Across() const { return container->horizontalScrollBar(); }

    std::unique_ptr<CPageContainer> container;
    CPageGeneral* general = nullptr;
    CPageView* view = nullptr;
};

TEST_P(CPageContainerTest, APageTallerThanTheContainerScrollsInStepsOfEightAndPages)
{
    EXPECT_EQ(view->width(), container->PageWidth());
    ASSERT_GT(view->height(), container->viewport()->height());
    // The range is page height minus viewport height, and the page width follows PageWidth, so
    // nothing scrolls sideways.
    EXPECT_EQ(Down()->maximum(), view->height() - container->viewport()->height());
    EXPECT_EQ(Down()->singleStep(), CPageContainer::kLineStep);
    EXPECT_EQ(Down()->pageStep(), container->viewport()->height());
    EXPECT_EQ(Across()->maximum(), 0);

    Down()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(container->ScrollOffset(), QPoint(0, 8));
    // One line step of 8 scrolls the offset down by 8 and moves the page up by 8.
    EXPECT_EQ(view->pos(), QPoint(0, -8));
    Down()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(view->pos().y(), -Down()->maximum());
    // At the largest offset the page's last row lines up with the viewport's last row.
    EXPECT_EQ(view->geometry().bottom(), container->viewport()->rect().bottom());
}

TEST_P(CPageContainerTest, APageThatFitsIsNotScrolledAndAnotherPageStartsAtTheTop)
{
    Down()->triggerAction(QAbstractSlider::SliderToMaximum);
    container->resize(container->width(), view->height() + 40);
    RunPosted();
    EXPECT_EQ(Down()->maximum(), 0);
    // After a taller resize the range drops to 0, and the offset left at the old maximum returns
    // to 0.
    EXPECT_EQ(container->ScrollOffset(), QPoint(0, 0));
    EXPECT_EQ(view->pos(), QPoint(0, 0));

    container->resize(container->width(), 60);
    Down()->triggerAction(QAbstractSlider::SliderToMaximum);
    container->ShowPage(general);
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(general->isVisible());
    // The offset left by the scrolled view page is not kept for the next page.
    EXPECT_EQ(general->pos().y(), 0);
}

TEST_P(CPageContainerTest, ANarrowContainerScrollsThePageSideways)
{
    container->resize(GetParam() ? 200 : 100, container->height());
    RunPosted();
    // The page does not shrink below its minimum width for the screen class, and the extra width
    // becomes the sideways range.
    EXPECT_EQ(view->width(), view->MinimumWidth(GetParam()));
    EXPECT_EQ(Across()->maximum(), view->width() - container->viewport()->width());
    Across()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(view->pos().x(), -Across()->maximum());
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, CPageContainerTest, ::testing::Bool(), ScreenClassName);

} // namespace
