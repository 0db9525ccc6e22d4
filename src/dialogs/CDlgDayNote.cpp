#include "dialogs/CDlgDayNote.h"

#include "controls/CStaticClr.h"
#include "controls/CTabEditClr.h"
#include "model/DateFormat.h"
#include "model/HolidayList.h"
#include "model/LanguageModule.h"
#include "storage/Settings.h"

CDlgDayNote::CDlgDayNote(ViewContext& context, PackedDate date, DayMark& mark, QWidget* parent)
    : CDlgBase(context, Buttons::OkCancel, parent), m_date(date), m_mark(mark)
{
    setObjectName(QStringLiteral("CDlgDayNote"));
    setWindowTitle(QStringLiteral("Day Note"));
    Planner& planner = context.planner;

    m_holidayId = planner.holidays.Find(date);
    if (m_holidayId >= 0)
        m_holidayName = planner.holidays.Get(m_holidayId).Name;

    m_note = new CTabEditClr(kNoteId, planner.settings, this);
    m_note->setFont(context.fonts.Note());
    m_note->SetWordWrap(planner.settings.WordWrap());
    m_note->SetText(mark.Note);
    m_note->moveCursor(QTextCursor::End);

    const QString prefix = GetText(TextId::DailyNote) + QStringLiteral(" - ");
    if (m_holidayId >= 0)
        SetBanner(prefix + FormatDateShown(date) + QStringLiteral(" (") + m_holidayName + QStringLiteral(")"));
    else
        SetBanner(prefix + FormatDateRelative(date, true));

    // A long holiday name may not fit a narrow banner.
    Banner()->setToolTip(Banner()->Text());
    RaiseInputPanel();
    m_note->setFocus();
}

void CDlgDayNote::LayoutControls(const QSize& size, bool large)
{
    const int w = size.width();
    const int h = size.height();
    if (large)
        m_note->setGeometry(4, 48, std::max(0, w - 8), std::max(0, h - 52));
    else
        m_note->setGeometry(2, 24, std::max(0, w - 4), std::max(0, h - 26));
}

QSize CDlgDayNote::LayoutMinimumSize(bool large) const
{
    // A few lines of the note.
    const int lines = 3 * m_note->fontMetrics().lineSpacing() + 2 * int(m_note->document()->documentMargin()) +
                      2 * m_note->frameWidth();
    return {0, (large ? 52 : 26) + lines};
}

void CDlgDayNote::OnOk()
{
    m_mark.Note = m_note->Text();
    CDlgBase::OnOk();
}
