#pragma once

#include "dialogs/CDlgBase.h"
#include "model/PackedDate.h"

class CMyDateCtrl;

// Picks one day from a month calendar ("Select Date"). It opens on the given
// day, or on today when there is none. Enter or a double tap on a day picks
// it at once.
class CDlgSelDate : public CDlgBase
{
    Q_OBJECT

public:
    static constexpr int kCalendarId = 1049;

    CDlgSelDate(ViewContext& context, PackedDate date, QWidget* parent = nullptr);

    // The chosen day once the dialog ended with OK, else the one it opened on.
    PackedDate Date() const { return m_date; }
    CMyDateCtrl* Calendar() const { return m_calendar; }

protected:
    void LayoutControls(const QSize& size, bool large) override;
    QSize LayoutSizeHint(bool large) const override;
    QSize LayoutMinimumSize(bool large) const override;
    void OnOk() override;

private:
    PackedDate m_date;
    CMyDateCtrl* m_calendar;
};
