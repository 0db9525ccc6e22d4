/*
 * Builds the preferences dialog from five pages in a scrolling container, with a tab bar at the
 * bottom that picks among them. m_current is the page shown. A tab change goes through
 * OnTabChanged, which asks the shown page to read its fields and puts the tab back if that fails.
 * ShowPage sets the tab under a signal blocker so that its own change does not re-enter
 * OnTabChanged. OnOk reads the shown page once more, then applies each page to the settings in
 * m_pages order and accepts. Edit runs the sheet and reports the data page's deletions whatever
 * the outcome.
 */
#include "dialogs/CMyPropertySheet.h"

#include "controls/ControlName.h"
#include "dialogs/CPageContainer.h"
#include "dialogs/CPageGeneral.h"
#include "dialogs/CPagePrefColor.h"
#include "dialogs/CPagePrefFont.h"
#include "dialogs/CPageView.h"
#include "dialogs/DialogRunner.h"
#include "platform/gui/ScreenClass.h"

#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

CMyPropertySheet::CMyPropertySheet(ViewContext& context, CPageData::RestoreAssociation restoreAssociation,
                                   QWidget* parent)
    : CDlgBase(context, Buttons::OkCancel, parent)
{
    setObjectName(QStringLiteral("CMyPropertySheet"));
    setWindowTitle(QStringLiteral("Preference"));

    m_container = new CPageContainer(this);
    m_general = new CPageGeneral(context);
    m_view = new CPageView(context);
    m_data = new CPageData(context, std::move(restoreAssociation));
    m_font = new CPagePrefFont(context);
    m_color = new CPagePrefColor(context);
    // This order must match PageIndex, since Page(index) and the tab indices both index into
    // m_pages.
    m_pages = {m_general, m_view, m_data, m_font, m_color};

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(ControlName(u"tabs", kTabsId));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    // Five titles fit a small screen's width only with narrow margins.
    if (!ScreenClass::IsLarge())
        m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 5px; border: 1px solid #a0a0a0;"
                                             " border-top: none; background: #e4e4e4; }"
                                             "QTabBar::tab:selected { background: white; }"));
    // Each tab's index equals its page's index in m_pages, which lets one index serve for both.
    for (CPropertyPage* page : m_pages) {
        m_container->AddPage(page);
        m_tabs->addTab(page->Title());
    }
    connect(m_tabs, &QTabBar::currentChanged, this, &CMyPropertySheet::OnTabChanged);

    const auto stepKey = [this](QKeySequence key, int step) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this, step] { StepPage(step); });
    };
    stepKey(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    stepKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    stepKey(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    stepKey(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);

    // ShowPage sets m_current straight from -1, so no fields are read for the first page.
    ShowPage(General);
    RaiseInputPanel(); // the View page takes text
}

bool CMyPropertySheet::Edit(ViewContext& context, CPageData::RestoreAssociation restoreAssociation,
                            bool& completedDeleted, QWidget* parent)
{
    CMyPropertySheet sheet(context, std::move(restoreAssociation), parent);
    const bool ok = DialogRunner::Run(sheet) == QDialog::Accepted;
    // Read after the run whether or not it was accepted; the sheet still exists on the stack.
    completedDeleted = sheet.DataPage()->CompletedTasksDeleted();
    return ok;
}

CPropertyPage* CMyPropertySheet::Page(int index) const
{
    // Any index out of range, including the starting -1, gives nullptr.
    return index >= 0 && index < int(m_pages.size()) ? m_pages[size_t(index)] : nullptr;
}

void CMyPropertySheet::OnTabChanged(int index)
{
    if (index == m_current)
        return;
    if (CPropertyPage* shown = Page(m_current); shown && !shown->ReadFields()) {
        const QSignalBlocker block(m_tabs);
        // Blocked so that putting the tab back does not run OnTabChanged again.
        m_tabs->setCurrentIndex(m_current);
        return;
    }
    ShowPage(index);
}

void CMyPropertySheet::ShowPage(int index)
{
    CPropertyPage* page = Page(index);
    if (!page)
        return;
    m_current = index;
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    SetBanner(page->Title());
    m_container->ShowPage(page);
}

void CMyPropertySheet::StepPage(int step)
{
    // Adding PageCount keeps the result non-negative: from General a step of -1 gives (0 - 1 + 5)
    // % 5 = 4, the Color page. The change goes through the tab bar, so it gets the same field
    // check as a tap.
    m_tabs->setCurrentIndex((m_current + step + PageCount) % PageCount);
}

void CMyPropertySheet::LayoutControls(const QSize& size, bool large)
{
    // The banner is the sheet's title; the tabs take at least the height
    // their text needs.
    const int top = BannerHeight(large);
    const int tabsHeight = std::max(large ? 40 : 20, m_tabs->sizeHint().height());
    // The tabs sit at the bottom but never above the banner when the dialog is too short. The
    // container takes the space between, which can be 0.
    const int tabsTop = std::max(top, size.height() - tabsHeight);
    m_tabs->setGeometry(0, tabsTop, size.width(), tabsHeight);
    m_container->setGeometry(0, top, size.width(), tabsTop - top);
}

void CMyPropertySheet::OnOk()
{
    // Returning keeps the sheet open on the page whose fields failed.
    if (CPropertyPage* shown = Page(m_current); shown && !shown->ReadFields())
        return;
    Settings& settings = Context().planner.settings;
    for (CPropertyPage* page : m_pages)
        page->Apply(settings);
    accept();
}
