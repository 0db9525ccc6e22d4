#pragma once

#include "dialogs/CDlgBase.h"
#include "model/PackedDate.h"

#include <QRect>

class CMyDateCtrl;
class CStaticClr;
class QCheckBox;
class QTabBar;

// Picks a date range whose ends may be open ("Select Date Range"). Two tabs
// choose which end the calendar sets; "No Limit" leaves that end open. The
// end being set shows in blue, the other in grey. An end before the start
// is refused.
class CDlgSelDateRange : public CDlgBase
{
    Q_OBJECT

public:
    enum ControlId : int {
        kTabId = 1168,
        kCalendarId = 1049,
        kNoLimitId = 1135,
        kStartCaptionId = 1174,
        kStartValueId = 1170,
        kEndCaptionId = 1176,
        kEndValueId = 1172,
    };
    static constexpr quint32 kActiveColor = 0xFF0000;   // RGB(0, 0, 255) as 0x00BBGGRR
    static constexpr quint32 kInactiveColor = 0xBBBBBB; // RGB(187, 187, 187)
    enum Side : int { StartSide = 0, EndSide = 1 };

    // 0 for an open end.
    CDlgSelDateRange(ViewContext& context, PackedDate start, PackedDate end, QWidget* parent = nullptr);

    PackedDate Start() const { return m_start; }
    PackedDate End() const { return m_end; }
    Side ActiveSide() const;

    QTabBar* Tabs() const { return m_tabs; }
    CMyDateCtrl* Calendar() const { return m_calendar; }
    QCheckBox* NoLimit() const { return m_noLimit; }
    CStaticClr* StartCaption() const { return m_startCaption; }
    CStaticClr* StartValue() const { return m_startValue; }
    CStaticClr* EndCaption() const { return m_endCaption; }
    CStaticClr* EndValue() const { return m_endValue; }

protected:
    void LayoutControls(const QSize& size, bool large) override;
    QSize LayoutMinimumSize(bool large) const override;
    void OnOk() override;

private:
    // Where the controls go at a width: beside the calendar when there is
    // room, else under it; with the room they need.
    struct Places
    {
        QRect tabs;
        QRect calendar;
        QRect noLimit;
        QRect startCaption;
        QRect startValue;
        QRect endCaption;
        QRect endValue;
        int minimumWidth = 0;
        int bottom = 0;
    };
    Places ComputePlaces(int width, bool large) const;
    PackedDate& Bound(Side side) { return side == StartSide ? m_start : m_end; }
    CStaticClr* ValueOf(Side side) const { return side == StartSide ? m_startValue : m_endValue; }
    void ShowValue(Side side);
    // The calendar, "No Limit" and the colours for the side being set.
    void ShowSide();
    void OnCalendarChanged();
    void OnNoLimitClicked(bool checked);

    PackedDate m_start;
    PackedDate m_end;
    QTabBar* m_tabs;
    CMyDateCtrl* m_calendar;
    QCheckBox* m_noLimit;
    CStaticClr* m_startCaption;
    CStaticClr* m_startValue;
    CStaticClr* m_endCaption;
    CStaticClr* m_endValue;
};
