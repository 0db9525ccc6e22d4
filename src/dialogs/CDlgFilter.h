#pragma once

#include "dialogs/CDlgBase.h"

#include <array>

class CBtnIcon;
class QCheckBox;
class QLabel;

// The view filter: which priorities the views show, in which views complete
// tasks are hidden, and the icon filter. OK writes the boxes into the view
// state, then the icon filter into the store; Cancel changes nothing. The
// caller refreshes the views.
class CDlgFilter : public CDlgBase
{
    Q_OBJECT

public:
    enum ControlId : int {
        kHighId = 1087,
        kNormalId = 1088,
        kLowId = 1090,
        kMonthId = 1024,
        kWeekId = 1029,
        kAllWeekId = 1031,
        kNoDateId = 1030,
        kAgendaId = 1026,
        kIconFilterId = 1093,
        kIconButtonId = 1094,
        kPriorityHeadingId = 1076,
        kHideHeadingId = 1127,
    };

    explicit CDlgFilter(ViewContext& context, QWidget* parent = nullptr);

    // Runs the dialog; true when it ended with OK (the filter is then stored).
    static bool Run(ViewContext& context, QWidget* parent);

    // The check box of a control id, nullptr for another id.
    QCheckBox* Box(int controlId) const;
    CBtnIcon* IconButton() const { return m_iconButton; }

protected:
    void LayoutControls(const QSize& size, bool large) override;
    QSize LayoutSizeHint(bool large) const override;
    void OnOk() override;

private:
    // The view state's boxes, in the order OK writes them back.
    static constexpr int kViewBoxCount = 8;
    std::array<QCheckBox*, kViewBoxCount> m_boxes{};
    QCheckBox* m_iconFilter;
    CBtnIcon* m_iconButton;
    QLabel* m_priorityHeading;
    QLabel* m_hideHeading;
};
