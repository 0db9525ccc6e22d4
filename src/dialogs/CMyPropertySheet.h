#pragma once

#include "dialogs/CDlgBase.h"
#include "dialogs/CPageData.h"

#include <vector>

class CPageContainer;
class CPageGeneral;
class CPagePrefColor;
class CPagePrefFont;
class CPageView;
class CPropertyPage;
class QTabBar;

// The preferences ("Preference"): five pages in a scrolling container, the
// tabs that choose them at the bottom and the page's title in the banner.
// The pages start from the settings; OK checks the page shown and writes
// every page's values into the settings in the pages' order. A page whose
// fields fail their check is not left.
class CMyPropertySheet : public CDlgBase
{
    Q_OBJECT

public:
    static constexpr int kTabsId = 1185;
    enum PageIndex : int { General = 0, View, Data, Font, Color, PageCount };

    CMyPropertySheet(ViewContext& context, CPageData::RestoreAssociation restoreAssociation,
                     QWidget* parent = nullptr);

    // Runs the sheet; true on OK, with the values in the settings.
    // completedDeleted tells, on OK and Cancel alike, that "Clear Complete"
    // deleted the completed tasks.
    static bool Edit(ViewContext& context, CPageData::RestoreAssociation restoreAssociation, bool& completedDeleted,
                     QWidget* parent);

    QTabBar* Tabs() const { return m_tabs; }
    CPageContainer* Container() const { return m_container; }
    CPropertyPage* Page(int index) const;
    CPageGeneral* GeneralPage() const { return m_general; }
    CPageView* ViewPage() const { return m_view; }
    CPageData* DataPage() const { return m_data; }
    CPagePrefFont* FontPage() const { return m_font; }
    CPagePrefColor* ColorPage() const { return m_color; }
    int CurrentPage() const { return m_current; }

protected:
    void LayoutControls(const QSize& size, bool large) override;
    void OnOk() override;

private:
    // The tabs chose another page: the shown one is read back first and
    // stays when its fields fail their check.
    void OnTabChanged(int index);
    void ShowPage(int index);
    // Ctrl+Tab and Ctrl+Shift+Tab.
    void StepPage(int step);

    std::vector<CPropertyPage*> m_pages;
    CPageGeneral* m_general;
    CPageView* m_view;
    CPageData* m_data;
    CPagePrefFont* m_font;
    CPagePrefColor* m_color;
    CPageContainer* m_container;
    QTabBar* m_tabs;
    int m_current = -1;
};
