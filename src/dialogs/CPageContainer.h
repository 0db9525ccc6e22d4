#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QPointer>

class CPropertyPage;

// The middle of the preferences sheet: shows one page at a time and scrolls
// it horizontally and vertically when it is larger than the container. The
// scroll ranges follow the page's size reports (0x42D) and the container's
// own size. Steps are 8 pixels, page steps the visible size; a direction the
// page fits in is not scrolled.
class CPageContainer : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int kControlId = 1028;
    static constexpr int kLineStep = 8;

    explicit CPageContainer(QWidget* parent = nullptr);

    // Takes a page into the container (hidden until shown).
    void AddPage(CPropertyPage* page);
    // Shows page alone, at the top left.
    void ShowPage(CPropertyPage* page);
    CPropertyPage* Page() const { return m_page; }

    // How far the page is scrolled.
    QPoint ScrollOffset() const;
    // The width a page takes: the container's, less a vertical scroll bar and
    // a 2-pixel margin, so the bar never covers the page.
    int PageWidth() const;

    // 0x42D from the page: its size changed.
    void OnPageSizeReported();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateRanges();
    void PlacePage();
    // Scrolls a field that takes the focus into view.
    void OnFocusChanged(QWidget* old, QWidget* now);

    QPointer<CPropertyPage> m_page;
};
