#pragma once

#include "dialogs/CDlgBase.h"
#include "model/PackedDate.h"

class CBtnCate;
class CBtnDate;
class QLabel;

// Moves the open tasks of one day to another ("Reschedule Tasks"): the day
// they leave, the day they go to (today to begin with) and the category
// whose tasks go (or all). The caller moves them on OK.
class CDlgReschedule : public CDlgBase
{
    Q_OBJECT

public:
    enum ControlId : int {
        kCategoryLabelId = 1111,
        kCategoryId = 1118,
        kFromLabelId = 1124,
        kFromId = 1082,
        kToLabelId = 1125,
        kToId = 1053,
    };

    // category: an index, or CalendarStore::kAllCategories.
    CDlgReschedule(ViewContext& context, PackedDate from, qint32 category, QWidget* parent = nullptr);

    // Once the dialog ended with OK: the day to move to and the category
    // chosen; before, the day to move from and the category given.
    PackedDate Date() const { return m_date; }
    qint32 Category() const { return m_category; }

    CBtnCate* CategoryButton() const { return m_categoryButton; }
    QLabel* FromText() const { return m_fromText; }
    CBtnDate* DateButton() const { return m_dateButton; }

protected:
    void LayoutControls(const QSize& size, bool large) override;
    QSize LayoutSizeHint(bool large) const override;
    QSize LayoutMinimumSize(bool large) const override;
    void OnOk() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int LabelColumnWidth() const;

    PackedDate m_date;
    qint32 m_category;
    QLabel* m_categoryLabel;
    CBtnCate* m_categoryButton;
    QLabel* m_fromLabel;
    QLabel* m_fromText;
    QLabel* m_toLabel;
    CBtnDate* m_dateButton;
};
