#pragma once

#include "dialogs/CDlgBase.h"
#include "model/DayMark.h"

class CTabEditClr;

// The note of one day ("Day Note"). The banner names the day, and the
// holiday when the day is one. On OK the day's mark takes the note; the
// caller stores the mark.
class CDlgDayNote : public CDlgBase
{
    Q_OBJECT

public:
    static constexpr int kNoteId = 1098;

    // mark is the day's mark, or a blank one for the day.
    CDlgDayNote(ViewContext& context, PackedDate date, DayMark& mark, QWidget* parent = nullptr);

    // The holiday's place in the holiday list, -1 when the day is none.
    int HolidayId() const { return m_holidayId; }
    const QString& HolidayName() const { return m_holidayName; }
    // The banner's whole text; a narrow banner shows it shortened.
    const QString& BannerText() const { return m_bannerText; }
    CTabEditClr* NoteEdit() const { return m_note; }

protected:
    void LayoutControls(const QSize& size, bool large) override;
    QSize LayoutMinimumSize(bool large) const override;
    void OnOk() override;

private:
    static constexpr int kBannerTextMargin = 4;
    int BannerTextRoom() const;

    PackedDate m_date;
    DayMark& m_mark;
    int m_holidayId = -1;
    QString m_holidayName;
    QString m_bannerText;
    CTabEditClr* m_note;
};
