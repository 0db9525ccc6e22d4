/*
 * Scrolls one property page at a time inside a scroll area's viewport. Pages are parented to the
 * viewport and hidden as they are added. ShowPage hides the previous page, fits the new one to the
 * width left beside a vertical scroll bar, sets the scroll ranges from the page's size and moves
 * the page by the negative offset. Resizes, scrolling and a page reporting its size rerun the same
 * range and placement steps. Moving focus to a field in the page scrolls just far enough to show
 * it.
 */
#include "dialogs/CPageContainer.h"

#include "controls/ControlName.h"
#include "dialogs/CPropertyPage.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

CPageContainer::CPageContainer(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(ControlName(u"CPageContainer", kControlId));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setSingleStep(kLineStep);
    connect(qApp, &QApplication::focusChanged, this, &CPageContainer::OnFocusChanged);
}

void CPageContainer::AddPage(CPropertyPage* page)
{
    page->setParent(viewport());
    page->hide();
    // Queued, so a size reported during a page's own layout updates the ranges only after control
    // returns to the event loop.
    connect(page, &CPropertyPage::SizeReported, this, &CPageContainer::OnPageSizeReported, Qt::QueuedConnection);
}

void CPageContainer::ShowPage(CPropertyPage* page)
{
    if (m_page && m_page != page)
        m_page->hide();
    m_page = page;
    // The offsets are reset before the new page is measured, so it opens at its top-left.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (!page)
        return;
    page->FitToWidth(PageWidth());
    UpdateRanges();
    PlacePage();
    page->show();
}

QPoint CPageContainer::ScrollOffset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

int CPageContainer::PageWidth() const
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    // Room is always kept for a vertical bar, shown or not, plus 2 pixels, so the fitted width
    // does not depend on whether the bar is showing.
    return std::max(0, width() - bar - 2);
}

void CPageContainer::OnPageSizeReported()
{
    UpdateRanges();
    PlacePage();
}

void CPageContainer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_page)
        m_page->FitToWidth(PageWidth());
    UpdateRanges();
    PlacePage();
}

void CPageContainer::scrollContentsBy(int, int)
{
    // The deltas are ignored; PlacePage reads the absolute offset from the bars.
    PlacePage();
}

void CPageContainer::UpdateRanges()
{
    const QSize page = m_page ? m_page->size() : QSize();
    const QSize visible = viewport()->size();
    // A range of 0 also puts the offset back to 0 where the page fits.
    QScrollBar* across = horizontalScrollBar();
    across->setRange(0, std::max(0, page.width() - visible.width()));
    across->setPageStep(visible.width());
    QScrollBar* down = verticalScrollBar();
    down->setRange(0, std::max(0, page.height() - visible.height()));
    down->setPageStep(visible.height());
}

void CPageContainer::PlacePage()
{
    // Moving by the negative offset scrolls the page: an offset of (0, 120) puts its top at y
    // -120.
    if (m_page)
        m_page->move(-ScrollOffset());
}

void CPageContainer::OnFocusChanged(QWidget*, QWidget* now)
{
    // Focus outside the shown page, or no focus at all, leaves the scrolling alone.
    if (!m_page || !now || !m_page->isAncestorOf(now))
        return;
    const QRect field(now->mapTo(m_page, QPoint(0, 0)), now->size());
    const QPoint offset = ScrollOffset();
    const QSize visible = viewport()->size();
    // Gives the new offset on one axis. It stays unchanged when the field is in view and takes the
    // field's start when the field begins before the view. Otherwise it takes the smallest shift
    // that shows the field's end, but never past its start. For a view 0..200 and a field at 180
    // with length 50, it gives min(180, 30) = 30.
    const auto into = [](int start, int length, int at, int span) {
        if (start < at)
            return start;
        if (start + length > at + span)
            return std::min(start, start + length - span);
        return at;
    };
    horizontalScrollBar()->setValue(into(field.left(), field.width(), offset.x(), visible.width()));
    verticalScrollBar()->setValue(into(field.top(), field.height(), offset.y(), visible.height()));
}
